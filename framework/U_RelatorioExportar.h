// The "Exportar" dialog: the user picks Excel or PDF and a file; its own hidden print form writes it.
#pragma once

#include "framework/C_Consult_Form5.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/Panels.h"
#include "platform/vcl/SaveDialog.h"

#include <QPointer>

namespace bde {
class TQuery;
}
namespace report {
class Report;
}
class TF_Print_Form5;

class TF_RelatorioExportar : public TF_Consult_Form5 {
public:
  explicit TF_RelatorioExportar(QObject *AOwner);

  // Set by exportar_relatorio before the dialog is shown.
  bde::TQuery *Q_Registro = nullptr;
  report::Report *ppRelatorio = nullptr;
  int NumeroTotalColunas = 0;

  vcl::TLabel *Label1;
  vcl::TComboBox *cxComboFormaExportar;
  vcl::TLabel *Label2;
  vcl::TEdit *caminho;
  vcl::TSpeedButton *b_arquivo;
  vcl::TSaveDialog *SaveDialog1;
  // The exporter: created with the dialog, never shown. Owned by the application, which may free it
  // first (LibExit frees the last created first): watched, so that the dialog sees it gone.
  QPointer<TF_Print_Form5> F_Print_Form5;

  void FormCreate(vcl::TObject *Sender) override;
  void FormShow(vcl::TObject *Sender) override;
  void FormDestroy(vcl::TObject *Sender) override;
  void b_arquivoClick(vcl::TObject *Sender);
  void B_LocalizaClick(vcl::TObject *Sender) override;
};

// The PDF export's file name: the chosen path with ".pdf" behind it unless it already ends so.
std::string CaminhoDoPdf(const std::string &caminho);

extern TF_RelatorioExportar *F_RelatorioExportar;
