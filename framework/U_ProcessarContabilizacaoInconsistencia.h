// TF_ProcessarContabilizacaoInconsistencia: the list of accounting inconsistencies that the server
// recorded for a failed accounting run, by date and kind, with their count in the footer.
#pragma once

#include "framework/C_Form5.h"
#include "platform/bde/TDataSource.h"
#include "platform/bde/TQuery.h"
#include "platform/grid/Grid.h"

#include <functional>
#include <memory>
#include <string>

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
public:
  explicit TF_ProcessarContabilizacaoInconsistencia(QObject *AOwner);
  ~TF_ProcessarContabilizacaoInconsistencia() override;

  vcl::TToolButton *ToolButton1;
  vcl::TSpeedButton *B_Imprime;

  grid::TcxGrid *cxGrid1;
  grid::TcxGridDBTableView *cxGrid1DBTableView1;
  grid::TcxGridDBColumn *cxGrid1DBTableView1CODIGO_EMPRESA;
  grid::TcxGridDBColumn *cxGrid1DBTableView1DATA;
  grid::TcxGridDBColumn *cxGrid1DBTableView1CHAVE;
  grid::TcxGridDBColumn *cxGrid1DBTableView1ESPECIE;
  grid::TcxGridDBColumn *cxGrid1DBTableView1DOCUMENTO;
  grid::TcxGridDBColumn *cxGrid1DBTableView1DESCRICAO;

  std::unique_ptr<bde::TQuery> Q_Inconsistencia;
  std::unique_ptr<bde::TDataSource> DS_Inconsistencia;

  void FormCreate(vcl::TObject *Sender) override;
  void B_ImprimeClick(vcl::TObject *Sender);
  void RelatorioBeforePrint(vcl::TObject *Sender);

  const std::string &EmpresaContabil() const { return sEmpresaContabil; }
  const std::string &PeriodoContabil() const { return sPeriodoContabil; }
  // Header texts of the printed list ("Empresa:" and "Período:"), as RelatorioBeforePrint sets them.
  std::string pplbEmpresa = "-";
  std::string pplbPeriodo = "-";

  // The printed list "Relação Inconsistências Contabilização" comes with the report engine: it is
  // installed here and receives the window, whose header texts are set and whose data source is
  // DS_Inconsistencia. Without it "&Imprime" prints nothing.
  static std::function<void(TF_ProcessarContabilizacaoInconsistencia &)> ImprimeRelatorio;

  static const char *const SqlInconsistencia[6];

private:
  std::string sEmpresaContabil;
  std::string sPeriodoContabil;
};

extern TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia;
