// Tool bar and search panel of the search dialogs' stored forms.
#include "framework/PesquisaLayout.h"

#include "framework/C_Form5.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/MessageDlg.h"

using namespace vcl;

TBarraPesquisa CriaBarraPesquisa(QWidget *form, int width, bool comLocalizar) {
  TBarraPesquisa b{};
  b.Panel_ToolBar = new TPanel(form, "Panel_ToolBar");
  b.Panel_ToolBar->setBevelOuter(bvNone);
  b.Panel_ToolBar->setColor(clWhite);
  b.Panel_ToolBar->setBounds(0, 0, width, 37);
  b.Panel_ToolBar->setAlign(alTop);
  b.ToolBar1 = new TToolBar(b.Panel_ToolBar, "ToolBar1");
  b.ToolBar1->setColor(clWhite);
  b.ToolBar1->setButtonHeight(26);
  b.ToolBar1->setButtonWidth(65);
  b.ToolBar1->setWrapable(false);
  b.ToolBar1->setBounds(0, 5, width, 30);
  b.ToolBar1->setAlign(alTop);
  b.B_OK = NewToolBarButton(b.ToolBar1, "B_OK", "&OK", "");
  b.B_Cancela = NewToolBarButton(b.ToolBar1, "B_Cancela", "&Cancela", "");
  b.ToolButton1 = new TToolButton(b.ToolBar1, "ToolButton1", tbsDivider);
  if (comLocalizar) {
    b.B_Localiza = NewToolBarButton(b.ToolBar1, "B_Localiza", "&Localizar", "Localiza um registro");
    b.B_Localiza->setEnabled(false);
  }
  b.B_Tabela = NewToolBarButton(b.ToolBar1, "B_Tabela", "&Tabela", "");
  b.B_Tabela->setVisible(false);
  return b;
}

TPainelPesquisa CriaPainelPesquisa(QWidget *form, int width, const std::vector<std::string> &operadores) {
  TPainelPesquisa p{};
  p.Panel1 = new TPanel(form, "Panel1");
  p.Panel1->setBevelOuter(bvNone);
  p.Panel1->setBounds(0, 37, width, 54);
  p.Panel1->setAlign(alTop);
  p.ComboBox1 = new TComboBox(p.Panel1, "ComboBox1");
  p.ComboBox1->setStyle(csDropDownList);
  p.ComboBox1->setBounds(6, 5, 150, 21);
  p.ComboBox2 = new TComboBox(p.Panel1, "ComboBox2");
  p.ComboBox2->setStyle(csDropDownList);
  p.ComboBox2->setItems(operadores);
  p.ComboBox2->setBounds(162, 5, 90, 21);
  p.Word_Search = new TEdit(p.Panel1, "Word_Search");
  p.Word_Search->setBounds(6, 29, 246, 21);
  const TFontSpec radio{.Name = "Tahoma", .Size = 7, .Bold = true};
  auto radioButton = [&](const char *name, const char *caption, int top) {
    auto *r = new TRadioButton(p.Panel1, name);
    r->setCaption(caption);
    r->setFontSpec(radio);
    r->setBounds(262, top, 100, 16);
    return r;
  };
  p.RadioMaiuscula = radioButton("RadioMaiuscula", "&Maiúsculas", 3);
  p.RadioMinuscula = radioButton("RadioMinuscula", "Mi&núsculas", 19);
  p.RadioIdentico = radioButton("RadioIdentico", "&Idêntico", 35);
  p.RadioMaiuscula->setChecked(true);
  return p;
}

TMenusPesquisa CriaMenusPesquisa(TControlBase *form, TControlBase *lista, const std::string &pesquisar, bool separador,
                                 std::string_view nomeLocalizar, const std::string &localizar, TControlBase *texto) {
  TMenusPesquisa m{};
  m.PopupMenu1 = new TPopupMenu(form->widget(), "PopupMenu1");
  m.Pesquisar1 = m.PopupMenu1->Add("Pesquisar1", pesquisar, "F3");
  if (separador)
    m.N1 = m.PopupMenu1->Add("N1", "-");
  m.OK1 = m.PopupMenu1->Add("OK1", "OK", "Enter");
  m.Cancela1 = m.PopupMenu1->Add("Cancela1", "Cancela", "Esc");
  form->setPopupMenu(m.PopupMenu1);
  lista->setPopupMenu(m.PopupMenu1);
  m.PopupMenu2 = new TPopupMenu(form->widget(), "PopupMenu2");
  m.Localizar = m.PopupMenu2->Add(nomeLocalizar, localizar, "Enter");
  texto->setPopupMenu(m.PopupMenu2);
  return m;
}

TValorPesquisa ValorDoPainel(const TPainelPesquisa &painel, const TTiposDasColunas &tipos) {
  const std::string coluna = painel.ComboBox1->Text();
  std::string erro;
  const std::optional<TValorPesquisa> valor =
      LeValorPesquisa(tipos.Tipo(coluna), coluna, painel.ComboBox2->Text(), painel.Word_Search->Text(), erro);
  if (!valor) {
    vcl::MessageDlg(erro, vcl::mtInformation, {vcl::mbOK});
    rtl::Abort();
  }
  return *valor;
}

TCaixaPesquisa CaixaSelecionada(const TPainelPesquisa &painel) {
  if (painel.RadioMaiuscula->Checked())
    return TCaixaPesquisa::cpMaiusculas;
  if (painel.RadioMinuscula->Checked())
    return TCaixaPesquisa::cpMinusculas;
  return TCaixaPesquisa::cpIdentico;
}

const std::vector<std::string> &OperadoresIniciado() {
  static const std::vector<std::string> list = {"Iniciado", "Finalizado", "Contendo", "=", "<",
                                                "<=",       ">",          ">=",       "<>"};
  return list;
}

const std::vector<std::string> &OperadoresContendo() {
  static const std::vector<std::string> list = {"Contendo", "Iniciado", "Finalizado", "=", "<",
                                                "<=",       ">",        ">=",         "<>"};
  return list;
}
