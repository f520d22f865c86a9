// The stored window of TF_PesquisaGlobal5Report.
#include "framework/C_PesquisaGlobal5Report.h"

TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QObject *AOwner) : vcl::TForm(AOwner) {
  setClassName("TF_PesquisaGlobal5Report");
  setName("F_PesquisaGlobal5Report");
  setCaption("Pesquisa ");
  setClientSize(526, 380);
  setPosition(vcl::poScreenCenter);
}
