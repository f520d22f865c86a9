// The stored window of TF_PesquisaGlobal.
#include "framework/C_PesquisaGlobal.h"

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QObject *AOwner) : vcl::TForm(AOwner) {
  setClassName("TF_PesquisaGlobal");
  setName("F_PesquisaGlobal");
  setCaption("Pesquisa ");
  setClientSize(426, 336);
  setPosition(vcl::poScreenCenter);
}
