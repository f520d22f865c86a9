// The lookup buttons of the "VEN068" screen: each opens a shared search dialog on its pick list and takes
// the picked code into its field.
#include "reports/abc_produto/U_RCurvaABC.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobal5Report.h"

using namespace vcl;

// Focus moves to the memo first. The multi-select dialog returns the picked codes (result column
// 1), or nothing on cancel. Picks are appended after the memo's lines, with the first "0"
// placeholder removed: "0" plus picks 3 and 7 gives the lines "3" and "7". A memo still empty
// afterwards shows "0 - < Todas >".
void TF_RCurvaABC::btnEmpresaClick(TObject *) {
  mEmpresa->SetFocus();
  TParametrosPesquisa &p = F_PesquisaGlobal5Report->parametrosPesquisa;
  p.Sql = SqlPesquisaEmpresa();
  p.utilizaMultiplasSelecao = true;
  p.ResultField = rtl::Variant(int32_t(1));
  if (std::unique_ptr<bde::TStringList> lista = F_PesquisaGlobal5Report->Open()) {
    std::vector<std::string> lines = mEmpresa->Lines();
    for (auto it = lines.begin(); it != lines.end(); ++it)
      if (*it == "0") {
        lines.erase(it);
        break;
      }
    for (int k = 0; k < lista->Count(); ++k)
      lines.push_back(lista->Strings(k));
    mEmpresa->setLines(lines);
    txtEmpresa->setCaption("");
  }
  if (mEmpresa->Text().empty())
    txtEmpresa->setCaption("0 - < Todas >");
}

void TF_RCurvaABC::btnAgenteClick(TObject *Sender) {
  // Column 1 is the result and the default field. A Null or empty result counts as a cancel and
  // changes nothing. A pick is written into the field, focused and passed through the exit check,
  // which names it or rejects it.
  rtl::Variant v = F_PesquisaGlobal5->Open(SqlPesquisaAgente(), 1, 1, 1, pgWordSearch, "");
  if (v.isNullOrEmpty())
    return;
  edtAgente->setText(v.toString());
  edtAgente->SetFocus();
  edtAgenteExit(Sender);
}

void TF_RCurvaABC::btnClienteClick(TObject *Sender) {
  rtl::Variant v = F_PesquisaGlobal5->Open(SqlPesquisaCliente(), 1, 1, 1, pgWordSearch, "");
  if (v.isNullOrEmpty())
    return;
  edtCliente->setText(v.toString());
  edtCliente->SetFocus();
  edtClienteExit(Sender);
}

void TF_RCurvaABC::btnMatrizClick(TObject *Sender) {
  rtl::Variant v = F_PesquisaGlobal5->Open(SqlPesquisaMatriz(), 1, 2, 3, pgWordSearch, "");
  if (v.isNullOrEmpty())
    return;
  edtMatriz->setValue(v.toDouble());
  edtMatrizExit(Sender);
}

void TF_RCurvaABC::btnRegiaoClick(TObject *Sender) {
  rtl::Variant v = F_PesquisaGlobal5->Open(SqlPesquisaRegiao, 1, 2, 2, pgWordSearch, "");
  if (v.isNullOrEmpty())
    return;
  edtRegiao->setValue(v.toDouble());
  edtRegiaoExit(Sender);
}
