// TF_Erro: the plug-in's handler of unhandled exceptions. It shows the server's user message for an
// error, with the raw text to copy, and handles accounting-interface errors ("CTB_ONLINE") by
// recording and listing the inconsistencies and resetting the server's inconsistency store.
#pragma once

#include "platform/vcl/Edits.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Panels.h"
#include "platform/vcl/Buttons.h"

#include <exception>
#include <string>

class TF_Erro : public vcl::TForm {
public:
  explicit TF_Erro(QObject *AOwner);

  vcl::TImage *Image1;
  vcl::TImage *Image2;
  vcl::TMemo *Memo1;
  vcl::TSpeedButton *SpeedButton1;
  vcl::TPopupMenu *PopupMenu1;
  vcl::TMenuItem *Copiarinformaestcnicas1;
  vcl::TMenuItem *Fechar1;

  // The application's exception handler.
  void Translate(vcl::TObject *Sender, const std::exception &E);
  void SpeedButton1Click(vcl::TObject *Sender);
  void Copiarinformaestcnicas1Click(vcl::TObject *Sender);

  // The raw text of the error shown last.
  const std::string &MensagemTecnica() const { return sMensagemTecnica; }

  static constexpr const char *MarcaContabilizacao = "CTB_ONLINE";
  static const char *const SqlMensagemErro;
  static const char *const SqlGravaInconsistencia;
  static const char *const SqlZeraInconsistencia;

private:
  void MostraMensagem(const std::string &mensagem);
  void ProcessaInconsistencias();

  std::string sMensagemTecnica;
};

extern TF_Erro *F_Erro;
