// The stored window of TF_PesquisaGlobal5.
#include "framework/C_PesquisaGlobal5.h"

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QObject *AOwner) : vcl::TForm(AOwner) {
  setClassName("TF_PesquisaGlobal5");
  setName("F_PesquisaGlobal5");
  setCaption("Pesquisa ");
  setClientSize(540, 438);
  setPosition(vcl::poScreenCenter);
}
