// The printed list "Relação Inconsistências Contabilização" of the accounting-inconsistency window,
// laid out on the report engine over the window's data source.
#pragma once

#include "platform/report/QueryPipeline.h"
#include "platform/report/Report.h"

#include <string>

namespace bde {
class TDataSource;
}
class TF_ProcessarContabilizacaoInconsistencia;

class TRelatorioInconsistencia {
public:
  explicit TRelatorioInconsistencia(bde::TDataSource &DS_Inconsistencia);

  report::QueryPipeline Q_Relatorio;
  report::Report Relatorio;
  report::Label *pplbEmpresa;
  report::Label *pplbPeriodo;
};

// The window's "&Imprime": the list on the printer, through the print dialog (printing to a file
// allowed), with the header texts the window's RelatorioBeforePrint set.
void ImprimeRelatorioInconsistencia(TF_ProcessarContabilizacaoInconsistencia &Form);

// Makes the window print its list with ImprimeRelatorioInconsistencia.
void InstalaRelatorioInconsistencia();
