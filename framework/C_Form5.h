// The single-window base form: an exit button, Esc to close, Enter to the next field, and the unit
// globals NomeFormularioAtivo and FormularioCriado that record the active form.
#pragma once

#include "framework/C_Global_Form5.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Menus.h"

// Handlers are virtual: a derived form's handler of the same name replaces the base's, as the stored
// descriptions bind them by name. A derived handler that extends the base's calls it first.
class TF_Single_Form5 : public TF_Global_Form5 {
public:
  explicit TF_Single_Form5(QObject *AOwner);

  vcl::TSpeedButton *B_Sair;
  vcl::TPopupMenu *PopupMenu3;
  vcl::TMenuItem *Sair1;

  virtual void FormCreate(vcl::TObject *Sender);
  virtual void FormShow(vcl::TObject *Sender);
  virtual void FormDestroy(vcl::TObject *Sender);
  virtual void FormKeyPress(vcl::TObject *Sender, vcl::Char &Key);
  virtual void B_SairClick(vcl::TObject *Sender);
  virtual void Sair1Click(vcl::TObject *Sender);
};

// The tool bar buttons of the framework's forms: flat, no picture, 65 x 26, navy bold captions, hint shown.
vcl::TSpeedButton *NewToolBarButton(QWidget *ToolBar, std::string_view Name, const std::string &Caption,
                                    const std::string &Hint);
