// The print form, root of every report screen: the tool bar of preview, print and exit buttons, the
// busy guard around the derived form's preview and print handlers, Enter navigation and the
// translator of its tool bar and of the standard message boxes.
#pragma once

#include "platform/lang/Translator.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Panels.h"
#include "platform/vcl/PrintDialog.h"
#include "platform/vcl/ToolBar.h"

#include <string>

namespace bde {
class TQuery;
}
namespace report {
class Report;
}

// The print form's spreadsheet component: the file of its last spreadsheet export.
struct TPlanilhaExportada {
  std::string FileName;
};

// Handlers are virtual: a derived form's handler of the same name replaces the base's, as the stored
// descriptions bind them by name. A derived report form binds B_Visualiza (and B_Imprime) to its own
// handler in its constructor and calls the base's handler of the same name first; FormCreate then
// puts the guard in front of whatever the two buttons are bound to.
class TF_Print_Form5 : public vcl::TForm {
public:
  explicit TF_Print_Form5(QObject *AOwner);
  ~TF_Print_Form5() override;

  vcl::TPanel *Panel_ToolBar;
  vcl::TBevel *Bevel_Panel;
  vcl::TPanel *Panel_TopToolBar;
  vcl::TToolBar *ToolBar1;
  vcl::TSpeedButton *B_Visualiza;
  vcl::TSpeedButton *B_Imprime;
  vcl::TSpeedButton *B_Exportar;
  vcl::TSpeedButton *B_Envia;
  vcl::TSpeedButton *B_Sair;
  vcl::TToolButton *ToolButton1;
  vcl::TPrintDialog *PrintDialog1;
  // Linked to the data module's dispatcher when the form is created (a test may link another).
  lang::TsiLang *siLang_F_Print_Form5;

  // Slots for derived forms; nothing here sets or reads them.
  bde::TQuery *MainTable = nullptr;
  report::Report *ppRelatorio = nullptr;
  int QuantidadeColunas = 0;
  int forma_exportar = 0;
  std::string caminho;

  virtual void FormCreate(vcl::TObject *Sender);
  virtual void FormShow(vcl::TObject *Sender);
  virtual void FormKeyPress(vcl::TObject *Sender, vcl::Char &Key);
  virtual void B_VisualizaClick(vcl::TObject *Sender);
  virtual void B_ImprimeClick(vcl::TObject *Sender);
  virtual void B_SairClick(vcl::TObject *Sender);
  virtual void ToolButton6Click(vcl::TObject *Sender);
  virtual void B_ConfiguraClick(vcl::TObject *Sender);

  // Shows Report in a preview window created for the call and released afterwards, also on failure.
  void Preview(vcl::TObject *Sender, report::Report &Report);

  // Exports. exportar_relatorio opens the "Exportar" dialog on the query and the report.
  // exportar_excel2 writes the query to an .xlsx ("Relatório" and an empty second sheet) with typed cells
  // and reports any failure itself; exportar_excel writes one sheet, turning texts that read as numbers
  // or dates into them, and exportar_pdf prints the report to a PDF file; both let failures go on to
  // the error window. An existing file is only replaced by a complete one.
  TPlanilhaExportada XLS;
  void exportar_relatorio(bde::TQuery *Q_Registro, report::Report *ppRelatorio, int NumeroTotalColunas);
  void exportar_excel2(bde::TQuery &Q_Registro, const std::string &caminho);
  void exportar_pdf(report::Report &ppRelatorio, const std::string &caminho);
  void exportar_excel(bde::TQuery &Q_Registro, const std::string &caminho, int NumeroTotalColunas);

  void afterConstruction() override;

private:
  // Opens an exported spreadsheet with the desktop's program for it; warns when nothing can.
  void abrir_planilha(const std::string &arquivo, const std::string &naoUsado);
  void abrir_excel(const std::string &arquivo);
  void abrir_openoffice(const std::string &arquivo);

  void ExecutaVisualizaFilho(vcl::TObject *Sender);
  void ExecutaImprimeFilho(vcl::TObject *Sender);
  void ExecutaFilho(const vcl::TNotifyEvent &Evento, vcl::TObject *Sender);

  bool BotaoClicado = false;
  vcl::TNotifyEvent EventoVisualizaFilho;
  vcl::TNotifyEvent EventoImprimeFilho;
};
