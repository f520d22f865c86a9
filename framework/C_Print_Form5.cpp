// Stored form F_Print_Form5, its translation table, the busy guard and the preview helper.
#include "framework/C_Print_Form5.h"

#include "framework/C_Form5.h"
#include "framework/EnterNavigation.h"
#include "framework/JanelaDaChamada.h"
#include "framework/U_Preview.h"
#include "platform/lang/MessageTable.h"
#include "shell/U_Datamodule_Library.h"

#include <QPointer>

using namespace vcl;

namespace {

// Languages 1 Portuguese, 2 Spanish, 3 English. The form's own caption is keyed by its class name,
// so a derived report screen keeps its own caption.
const std::vector<lang::Translation> &PrintFormTranslations() {
  static const std::vector<lang::Translation> table = {
      {"TF_Print_Form5", "Caption", {"Relatorio", "Reporte", "Report"}},
      {"B_Visualiza", "Caption", {"&Visualiza", "&Ver", "&View"}},
      {"B_Imprime", "Caption", {"&Imprime", "&Imprime", "&Print"}},
      {"B_Envia", "Caption", {"&Envia", "&Envia", "&Send"}},
      {"B_Sair", "Caption", {"&Sair", "&Salir", "E&xit"}},
      {"B_Visualiza", "Hint", {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"}},
      {"B_Imprime", "Hint", {"Imprimir o relatório", "Imprimir el informe", "Print the report"}},
      {"B_Envia", "Hint", {"Enviar E-mail", "Enviar correo", "Send E-mail"}},
      {"B_Sair", "Hint", {"Fechar a janela", "Cierre la ventana", "Close the window"}},
  };
  return table;
}

} // namespace

TF_Print_Form5::TF_Print_Form5(QObject *AOwner) : TForm(AOwner) {
  setName("F_Print_Form5");
  setClassName("TF_Print_Form5");
  setCaption("Relatorio");
  setBorderStyle(bsSingle);
  setBorderIcons(biSystemMenu);
  setClientSize(481, 199);
  setColor(clBtnFace);
  setFontSpec({.Name = "MS Sans Serif", .Size = 8});
  setKeyPreview(true);
  setPosition(poScreenCenter);

  Panel_ToolBar = new TPanel(this, "Panel_ToolBar");
  Panel_ToolBar->setBevelOuter(bvNone);
  Panel_ToolBar->setColor(clWhite);
  Panel_ToolBar->setBounds(0, 0, 481, 37);
  Panel_ToolBar->setAlign(alTop);

  Bevel_Panel = new TBevel(Panel_ToolBar, "Bevel_Panel");
  Bevel_Panel->setShape(bsBottomLine);
  Bevel_Panel->setBounds(0, 34, 481, 3);
  Bevel_Panel->setAlign(alBottom);

  Panel_TopToolBar = new TPanel(Panel_ToolBar, "Panel_TopToolBar");
  Panel_TopToolBar->setBevelOuter(bvNone);
  Panel_TopToolBar->setColor(clWhite);
  Panel_TopToolBar->setBounds(0, 0, 481, 5);
  Panel_TopToolBar->setAlign(alTop);

  ToolBar1 = new TToolBar(Panel_ToolBar, "ToolBar1");
  ToolBar1->setColor(clWhite);
  ToolBar1->setButtonHeight(26);
  ToolBar1->setButtonWidth(70);
  ToolBar1->setWrapable(false);
  ToolBar1->setBounds(0, 5, 481, 30);
  ToolBar1->setAlign(alTop);

  B_Visualiza = NewToolBarButton(ToolBar1, "B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo");
  B_Imprime = NewToolBarButton(ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório");
  B_Exportar = NewToolBarButton(ToolBar1, "B_Exportar", "E&xportar", "Exportar");
  B_Exportar->setVisible(false);
  B_Envia = NewToolBarButton(ToolBar1, "B_Envia", "&Envia", "Enviar E-mail");
  B_Envia->setVisible(false);
  B_Sair = NewToolBarButton(ToolBar1, "B_Sair", "&Sair", "Fechar a janela");
  ToolButton1 = new TToolButton(ToolBar1, "ToolButton1", tbsDivider);

  B_Visualiza->OnClick = [this](TObject *Sender) { B_VisualizaClick(Sender); };
  B_Imprime->OnClick = [this](TObject *Sender) { B_ImprimeClick(Sender); };
  B_Sair->OnClick = [this](TObject *Sender) { B_SairClick(Sender); };

  PrintDialog1 = new TPrintDialog(this, "PrintDialog1");
  PrintDialog1->Options = poPageNums;

  siLang_F_Print_Form5 = new lang::TsiLang(this, "siLang_F_Print_Form5");
  siLang_F_Print_Form5->add(PrintFormTranslations());
  siLang_F_Print_Form5->setMessageTable(lang::standardMessageTable());

  OnCreate = [this](TObject *Sender) { FormCreate(Sender); };
  OnKeyPress = [this](TObject *Sender, Char &Key) { FormKeyPress(Sender, Key); };
  OnShow = [this](TObject *Sender) { FormShow(Sender); };
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::afterConstruction() {
  // Linked once the derived form is complete, so the active language also covers what a derived
  // constructor set; then the create event runs.
  if (!siLang_F_Print_Form5->Dispatcher() && DataModule_Library && DataModule_Library->siLangDispatcher_Main)
    siLang_F_Print_Form5->setDispatcher(DataModule_Library->siLangDispatcher_Main.get());
  TForm::afterConstruction();
}

void TF_Print_Form5::FormCreate(TObject *) {
  Application().ProcessMessages();
  EventoVisualizaFilho = B_Visualiza->OnClick;
  EventoImprimeFilho = B_Imprime->OnClick;
  B_Visualiza->OnClick = [this](TObject *Sender) { ExecutaVisualizaFilho(Sender); };
  B_Imprime->OnClick = [this](TObject *Sender) { ExecutaImprimeFilho(Sender); };
  BotaoClicado = false;
}

void TF_Print_Form5::FormShow(TObject *) {}
void TF_Print_Form5::B_VisualizaClick(TObject *) {}
void TF_Print_Form5::B_ImprimeClick(TObject *) {}

void TF_Print_Form5::FormKeyPress(TObject *, Char &Key) { EnterNavigation(*this, Key); }

void TF_Print_Form5::B_SairClick(TObject *) { Close(); }
void TF_Print_Form5::ToolButton6Click(TObject *) { Close(); }
void TF_Print_Form5::B_ConfiguraClick(TObject *) { PrintDialog1->Execute(); }

void TF_Print_Form5::ExecutaVisualizaFilho(TObject *Sender) { ExecutaFilho(EventoVisualizaFilho, Sender); }
void TF_Print_Form5::ExecutaImprimeFilho(TObject *Sender) { ExecutaFilho(EventoImprimeFilho, Sender); }

void TF_Print_Form5::ExecutaFilho(const TNotifyEvent &Evento, TObject *Sender) {
  // The buttons never take the focus, so the field that still has it runs its exit check here; a
  // failed check has told the user and put the focus back, and the click ends.
  if (!DefocusControl())
    return;
  // A click that arrives while a handler runs (through the events a report or a dialog lets run).
  if (BotaoClicado)
    return;
  if (!Evento)
    return;
  const TNotifyEvent handler = Evento;
  QPointer<TF_Print_Form5> self = this;
  BotaoClicado = true;
  try {
    handler(Sender);
  } catch (...) {
    if (self)
      BotaoClicado = false;
    throw;
  }
  if (self)
    BotaoClicado = false;
}

void TF_Print_Form5::Preview(TObject *, report::Report &Report) {
  ExecutaJanelaDaChamada(F_Preview, [&](TF_Preview &window) { window.Execute(Report); });
}
