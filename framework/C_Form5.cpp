// Stored form F_Single_Form5 and its handlers.
#include "framework/C_Form5.h"

#include "framework/EnterNavigation.h"
#include "shell/U_FuncoesComuns.h"

using namespace vcl;

TSpeedButton *NewToolBarButton(QWidget *ToolBar, std::string_view Name, const std::string &Caption,
                               const std::string &Hint) {
  auto *b = new TSpeedButton(ToolBar, Name);
  b->setFlat(true);
  b->resize(65, 26);
  b->setCaption(Caption);
  b->setHint(Hint);
  b->setShowHint(true);
  b->setFontSpec({.Name = "MS Sans Serif", .Size = 8, .Bold = true, .Color = clNavy});
  return b;
}

// B_Sair is made right after the base constructor builds ToolBar1, so it is the first tool bar
// button. Derived forms append theirs after it.
TF_Single_Form5::TF_Single_Form5(QObject *AOwner) : TF_Global_Form5(AOwner) {
  setName("F_Single_Form5");
  setClassName("TF_Single_Form5");
  setBorderStyle(bsSizeable);
  setBorderIcons(biSystemMenu | biMinimize);
  applyFontColor(this, clBlack);
  // Key preview lets FormKeyPress see each key before the focused control does, which
  // EnterNavigation needs to move on with Enter.
  setKeyPreview(true);

  B_Sair = NewToolBarButton(ToolBar1, "B_Sair", "&Sair", "Fechar a tela");
  B_Sair->OnClick = [this](TObject *Sender) { B_SairClick(Sender); };

  PopupMenu3 = new TPopupMenu(this, "PopupMenu3");
  // The menu item carries the Esc shortcut and forwards to B_Sair's click. An override of
  // B_SairClick therefore also changes what Esc does.
  Sair1 = PopupMenu3->Add("Sair1", "&Sair", "Esc");
  Sair1->OnClick = [this](TObject *Sender) { Sair1Click(Sender); };
  setPopupMenu(PopupMenu3);

  OnCreate = [this](TObject *Sender) { FormCreate(Sender); };
  OnDestroy = [this](TObject *Sender) { FormDestroy(Sender); };
  OnKeyPress = [this](TObject *Sender, Char &Key) { FormKeyPress(Sender, Key); };
  OnShow = [this](TObject *Sender) { FormShow(Sender); };
}

void TF_Single_Form5::FormCreate(TObject *) {
  // Pending messages are handled before FormularioCriado is set, so it turns true only after them.
  Application().ProcessMessages();
  FormularioCriado = true;
}

void TF_Single_Form5::FormShow(TObject *) { NomeFormularioAtivo = Name(); }

// Destroying any such form clears the name, even when another form was shown later.
void TF_Single_Form5::FormDestroy(TObject *) { NomeFormularioAtivo.clear(); }

void TF_Single_Form5::FormKeyPress(TObject *, Char &Key) { EnterNavigation(*this, Key); }

void TF_Single_Form5::B_SairClick(TObject *) { Close(); }

void TF_Single_Form5::Sair1Click(TObject *) { B_Sair->Click(); }
