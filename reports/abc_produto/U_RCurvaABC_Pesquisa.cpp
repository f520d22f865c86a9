// The lookup buttons of the "VEN068" screen: each opens a shared search dialog on its pick list and takes
// the picked code into its field.
#include "reports/abc_produto/U_RCurvaABC.h"

#include "reports/abc_produto/Pesquisa.h"
#include "platform/rtl/Convert.h"

using namespace vcl;

void TF_RCurvaABC::btnEmpresaClick(TObject *) {
  mEmpresa->SetFocus();
  if (std::optional<std::vector<std::string>> lista = PesquisaVarios(SqlPesquisaEmpresa(), 1)) {
    std::vector<std::string> lines = mEmpresa->Lines();
    for (auto it = lines.begin(); it != lines.end(); ++it)
      if (*it == "0") {
        lines.erase(it);
        break;
      }
    lines.insert(lines.end(), lista->begin(), lista->end());
    mEmpresa->setLines(lines);
    txtEmpresa->setCaption("");
  }
  if (mEmpresa->Text().empty())
    txtEmpresa->setCaption("0 - < Todas >");
}

void TF_RCurvaABC::btnAgenteClick(TObject *Sender) {
  rtl::Variant v = Pesquisa(SqlPesquisaAgente(), 1, 1, 1);
  if (v.isNullOrEmpty())
    return;
  edtAgente->setText(v.toString());
  edtAgente->SetFocus();
  edtAgenteExit(Sender);
}

void TF_RCurvaABC::btnClienteClick(TObject *Sender) {
  rtl::Variant v = Pesquisa(SqlPesquisaCliente(), 1, 1, 1);
  if (v.isNullOrEmpty())
    return;
  edtCliente->setText(v.toString());
  edtCliente->SetFocus();
  edtClienteExit(Sender);
}

void TF_RCurvaABC::btnMatrizClick(TObject *Sender) {
  rtl::Variant v = Pesquisa(SqlPesquisaMatriz(), 1, 2, 3);
  if (v.isNullOrEmpty())
    return;
  edtMatriz->setValue(v.toDouble());
  edtMatrizExit(Sender);
}

void TF_RCurvaABC::btnRegiaoClick(TObject *Sender) {
  rtl::Variant v = Pesquisa(SqlPesquisaRegiao, 1, 2, 2);
  if (v.isNullOrEmpty())
    return;
  edtRegiao->setValue(v.toDouble());
  edtRegiaoExit(Sender);
}
