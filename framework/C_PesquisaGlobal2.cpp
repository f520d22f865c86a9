// The stored window of TF_PesquisaGlobal2.
#include "framework/C_PesquisaGlobal2.h"

TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QObject *AOwner) : vcl::TForm(AOwner) {
  setClassName("TF_PesquisaGlobal2");
  setName("F_PesquisaGlobal2");
  setCaption("Pesquisa ");
  setClientSize(705, 440);
  setPosition(vcl::poScreenCenter);
}
