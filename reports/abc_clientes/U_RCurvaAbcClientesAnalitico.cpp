// Stored form F_RCurvaAbcClientesAnalitico: its filters, their exit checks and lookups, the report run
// and the report's events.
#include "reports/abc_clientes/U_RCurvaAbcClientesAnalitico.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_Preview.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/MessageDlg.h"
#include "reports/abc_clientes/U_RCurvaAbcClientesAnaliticoSql.h"
#include "shell/Biblioteca.h"
#include "shell/U_FuncoesComuns.h"

#include <QImage>
#include <QPointer>

using namespace vcl;

// createForm in the export body fills this pointer before ExecutaFormulario shows the form.
TF_RCurvaAbcClientesAnalitico *F_RCurvaAbcClientesAnalitico = nullptr;

namespace {

// This is the connection name that every query on the form is built with.
const char *const kDatabase = "Data_Base";
// These are the captions a filter shows when its code is 0. The region uses kTodas and the agent,
// client and product use kTodos.
const char *const kTodas = "< Todas >";
const char *const kTodos = "< Todos >";

TLabel *Rotulo(QWidget *parent, const char *name, const char *caption, int left, int top) {
  auto *l = new TLabel(parent, name);
  l->setCaption(caption);
  l->setBounds(left, top, 90, 13);
  return l;
}

// AutoSize is off, so a long name is cut at 300 pixels instead of widening the label across the
// form.
TLabel *NomeFiltro(QWidget *parent, const char *name, const char *caption, int left, int top) {
  auto *l = new TLabel(parent, name);
  l->setAutoSize(false);
  l->setCaption(caption);
  l->setFontSpec({.Name = "MS Sans Serif", .Size = 8, .Bold = true, .Color = clNavy});
  l->setBounds(left, top, 300, 13);
  return l;
}

// The code edits start empty, and each exit check treats Value() == 0 as "no filter".
TNumEdit *Codigo(QWidget *parent, const char *name, int left, int top) {
  auto *e = new TNumEdit(parent, name);
  e->setAlignment(taRightJustify);
  e->setDecimals(0);
  e->setShowSeparator(true);
  e->setBounds(left, top, 73, 21);
  e->setText("");
  return e;
}

// The tooltip is switched on only when a hint is given; btnCliente and btnProduto pass "" and show
// none.
TSpeedButton *Pesquisa(QWidget *parent, const char *name, const char *hint, int left, int top) {
  auto *b = new TSpeedButton(parent, name);
  b->setCaption("...");
  b->setHint(hint);
  b->setShowHint(hint[0] != '\0');
  b->setBounds(left, top, 23, 22);
  return b;
}

// The dialog's cancel and a picked Null both leave the field as it was.
rtl::Variant AbrePesquisa(const std::string &Sql) { return F_PesquisaGlobal5->Open(Sql, 1, 2, 3, pgWordSearch, ""); }

} // namespace

TF_RCurvaAbcClientesAnalitico::TF_RCurvaAbcClientesAnalitico(QObject *AOwner) : TF_Print_Form5(AOwner) {
  setName("F_RCurvaAbcClientesAnalitico");
  setClassName("TF_RCurvaAbcClientesAnalitico");
  setCaption("VEN015 - Curva ABC de Clientes - Analítico");
  setClientSize(571, 322);
  Panel_ToolBar->setBounds(0, 0, 571, 37);

  // Each filter row sits dy below the last. Row 3 (Cliente) is at 52 + 3*28 = 136, and its label
  // is 4 lower at 140. Row 4 is the label-less network checkbox, so Produto's label uses row 5.
  const int x = 112, y = 52, dy = 28;
  Label1 = Rotulo(this, "Label1", "Empresa", 16, y + 4);
  Label2 = Rotulo(this, "Label2", "Região de Vendas", 16, y + dy + 4);
  Label3 = Rotulo(this, "Label3", "Agente de Vendas", 16, y + 2 * dy + 4);
  Label4 = Rotulo(this, "Label4", "Cliente", 16, y + 3 * dy + 4);
  Label5 = Rotulo(this, "Label5", "Produto", 16, y + 5 * dy + 4);
  Label6 = Rotulo(this, "Label6", "Período", 16, y + 6 * dy + 4);
  Label7 = Rotulo(this, "Label7", "a", x + 104, y + 6 * dy + 4);

  DBLookupComboEmpresa = new grid::TDBLookupComboBox(this, "DBLookupComboEmpresa");
  DBLookupComboEmpresa->setBounds(x, y, 440, 21);
  DBLookupComboEmpresa->setKeyField("Código");
  DBLookupComboEmpresa->setListField("Razão Social");

  EdtRegiao = Codigo(this, "EdtRegiao", x, y + dy);
  btnPesquisaRegiao = Pesquisa(this, "btnPesquisaRegiao", "Pesquisa Região de Vendas", x + 76, y + dy);
  lblRegiaoVenda = NomeFiltro(this, "lblRegiaoVenda", kTodas, x + 104, y + dy + 4);

  EdtAgente = Codigo(this, "EdtAgente", x, y + 2 * dy);
  btnPesquisaAgente = Pesquisa(this, "btnPesquisaAgente", "Pesquisa Agente de Vendas", x + 76, y + 2 * dy);
  LblAgenteVenda = NomeFiltro(this, "LblAgenteVenda", kTodos, x + 104, y + 2 * dy + 4);

  EdtCliente = Codigo(this, "EdtCliente", x, y + 3 * dy);
  btnCliente = Pesquisa(this, "btnCliente", "", x + 76, y + 3 * dy);
  txtCliente = NomeFiltro(this, "txtCliente", kTodos, x + 104, y + 3 * dy + 4);

  chkClientesRede = new TCheckBox(this, "chkClientesRede");
  chkClientesRede->setCaption("Incluir Clientes Rede");
  chkClientesRede->setBounds(x, y + 4 * dy, 180, 17);
  chkClientesRede->setEnabled(false);

  EdtProduto = new TEdit(this, "EdtProduto");
  EdtProduto->setBounds(x, y + 5 * dy, 73, 21);
  EdtProduto->setText("0");
  btnProduto = Pesquisa(this, "btnProduto", "", x + 76, y + 5 * dy);
  LblProduto = NomeFiltro(this, "LblProduto", kTodos, x + 104, y + 5 * dy + 4);

  cxDataInicial = new grid::TcxDateEdit(this, "cxDataInicial");
  cxDataInicial->setBounds(x, y + 6 * dy, 97, 21);
  cxDataFinal = new grid::TcxDateEdit(this, "cxDataFinal");
  cxDataFinal->setBounds(x + 116, y + 6 * dy, 97, 21);

  CkQuebra = new TCheckBox(this, "CkQuebra");
  CkQuebra->setCaption("Quebra por Agente de Vendas");
  CkQuebra->setBounds(x, y + 7 * dy, 200, 17);
  CkQuebra->setChecked(true);
  CkCliente = new TCheckBox(this, "CkCliente");
  CkCliente->setCaption("Imprimir clientes não atendidos");
  CkCliente->setBounds(x + 216, y + 7 * dy, 210, 17);
  CkCliente->setChecked(true);

  // Tab order follows the rows from top to bottom rather than the order in which the controls were
  // created.
  SetTabOrder({DBLookupComboEmpresa, EdtRegiao, EdtAgente, EdtCliente, chkClientesRede, EdtProduto, cxDataInicial,
               cxDataFinal, CkQuebra, CkCliente});

  // ---- data
  Q_Empresa = std::make_unique<bde::TQuery>(kDatabase);
  Q_Empresa->SetName("Q_Empresa");
  Q_Empresa->SQL().SetText(curvacli_sql::Empresa);
  Dts_Empresa = std::make_unique<bde::TDataSource>(Q_Empresa.get());
  // The combo lists Q_Empresa directly; the destructor detaches it before the unique_ptr members
  // destroy the query.
  DBLookupComboEmpresa->setListSource(Q_Empresa.get());

  Q_Relatorio = std::make_unique<bde::TQuery>(kDatabase);
  Q_Relatorio->SetName("Q_Relatorio");
  DsRelatorio = std::make_unique<bde::TDataSource>(Q_Relatorio.get());
  Q_Relatorio_Quebra = std::make_unique<bde::TQuery>(kDatabase);
  Q_Relatorio_Quebra->SetName("Q_Relatorio_Quebra");
  // Q_Relatorio gets no SQL here. B_VisualizaClick copies in either this text or the no-break text
  // on each run.
  Q_Relatorio_Quebra->SQL().SetText(curvacli_sql::RelatorioQuebra);
  Q_Relatorio_Sem_Quebra = std::make_unique<bde::TQuery>(kDatabase);
  Q_Relatorio_Sem_Quebra->SetName("Q_Relatorio_Sem_Quebra");
  Q_Relatorio_Sem_Quebra->SQL().SetText(curvacli_sql::RelatorioSemQuebra);
  Q_SubRelatorio = std::make_unique<bde::TQuery>(kDatabase);
  Q_SubRelatorio->SetName("Q_SubRelatorio");
  Q_SubRelatorio->SQL().SetText(curvacli_sql::SubRelatorio);
  DsSubRelatorio = std::make_unique<bde::TDataSource>(Q_SubRelatorio.get());
  ppBDEPipelineRelatorio = std::make_unique<report::QueryPipeline>("BDEPipelineRelatorio", *DsRelatorio);
  ppBDEPipelineSubRelatorio = std::make_unique<report::QueryPipeline>("BDEPipelineSubRelatorio", *DsSubRelatorio);

  MontaRelatorio();

  // ---- handlers, as the stored description binds them
  EdtRegiao->OnExit = [this](TObject *S) { EdtRegiaoExit(S); };
  EdtAgente->OnExit = [this](TObject *S) { EdtAgenteExit(S); };
  EdtCliente->OnExit = [this](TObject *S) { EdtClienteExit(S); };
  EdtProduto->OnExit = [this](TObject *S) { EdtProdutoExit(S); };
  EdtRegiao->OnKeyDown = [this](TObject *S, Word &K, TShiftState Sh) { EdtRegiaoKeyDown(S, K, Sh); };
  EdtAgente->OnKeyDown = [this](TObject *S, Word &K, TShiftState Sh) { EdtAgenteKeyDown(S, K, Sh); };
  EdtCliente->OnKeyDown = [this](TObject *S, Word &K, TShiftState Sh) { EdtClienteKeyDown(S, K, Sh); };
  EdtProduto->OnKeyDown = [this](TObject *S, Word &K, TShiftState Sh) { EdtProdutoKeyDown(S, K, Sh); };
  btnPesquisaRegiao->OnClick = [this](TObject *S) { btnPesquisaRegiaoClick(S); };
  btnPesquisaAgente->OnClick = [this](TObject *S) { btnPesquisaAgenteClick(S); };
  btnCliente->OnClick = [this](TObject *S) { btnClienteClick(S); };
  btnProduto->OnClick = [this](TObject *S) { btnProdutoClick(S); };
  CkQuebra->OnClick = [this](TObject *S) { CkQuebraClick(S); };
  B_Visualiza->OnClick = [this](TObject *S) { B_VisualizaClick(S); };
  // Print and preview share one handler, which uses Sender to choose the printer or the preview
  // window.
  B_Imprime->OnClick = [this](TObject *S) { B_VisualizaClick(S); };
}

TF_RCurvaAbcClientesAnalitico::~TF_RCurvaAbcClientesAnalitico() {
  // The list lets go of its query before the query goes.
  DBLookupComboEmpresa->setListSource(nullptr);
}

// The company list is reopened on every show so it is current, and the current company is then
// selected.
void TF_RCurvaAbcClientesAnalitico::FormShow(TObject *Sender) {
  TF_Print_Form5::FormShow(Sender);
  Q_Empresa->Close();
  Q_Empresa->Open();
  DBLookupComboEmpresa->setKeyValue(EmpresaAtual());
}

// ---- exit checks

void TF_RCurvaAbcClientesAnalitico::EdtRegiaoExit(TObject *) {
  // Region 0 resets the caption to kTodas. An unknown region blanks the caption, whereas the agent
  // and product checks keep their previous caption.
  if (EdtRegiao->Value() == 0) {
    lblRegiaoVenda->setCaption(kTodas);
    return;
  }
  rtl::Variant nome =
      BuscaValor("orbex_fin.regiao_venda", "nome", "sequencial_regiao_venda", "", EdtRegiao->Value());
  lblRegiaoVenda->setCaption(nome.isNullOrEmpty() ? std::string() : nome.toString());
}

void TF_RCurvaAbcClientesAnalitico::EdtAgenteExit(TObject *) {
  if (EdtAgente->Value() == 0) {
    LblAgenteVenda->setCaption(kTodos);
    return;
  }
  rtl::Variant nome =
      BuscaValor("orbex_fin.representante", "razao_social", "codigo_representante", "", EdtAgente->Value());
  if (!nome.isNullOrEmpty())
    LblAgenteVenda->setCaption(nome.toString());
}

void TF_RCurvaAbcClientesAnalitico::EdtClienteExit(TObject *) {
  // Clients' network can be chosen only when a client is set; clearing the client also unchecks it
  // so that a hidden choice cannot reach the query.
  chkClientesRede->setEnabled(EdtCliente->Value() != 0);
  if (EdtCliente->Value() == 0) {
    txtCliente->setCaption(kTodos);
    chkClientesRede->setChecked(false);
    return;
  }
  rtl::Variant nome = BuscaValor("orbex_fin.cliente", "nome_fantazia", "codigo_cliente", "", EdtCliente->Value());
  if (!nome.isNullOrEmpty()) {
    txtCliente->setCaption(nome.toString());
    return;
  }
  // When the client is not found, the user is told, the name is cleared and the focus goes back to
  // the code.
  MessageBox("O cliente informado não foi encontrado!", Caption(), MB_OK | MB_ICONINFORMATION);
  txtCliente->setCaption("");
  EdtCliente->SetFocus();
}

void TF_RCurvaAbcClientesAnalitico::EdtProdutoExit(TObject *) {
  // The product is filtered by its text code, so both "0" and an empty field mean every product.
  const std::string codigo = EdtProduto->Text();
  if (codigo == "0" || codigo.empty()) {
    LblProduto->setCaption(kTodos);
    return;
  }
  rtl::Variant nome = BuscaValor("orbex_ven.produto", "descricao", "codigo_produto", "", codigo);
  if (!nome.isNullOrEmpty())
    LblProduto->setCaption(nome.toString());
}

// ---- F3 and the lookup buttons

void TF_RCurvaAbcClientesAnalitico::EdtRegiaoKeyDown(TObject *, Word &Key, TShiftState) {
  if (Key == VK_F3)
    btnPesquisaRegiao->Click();
}
void TF_RCurvaAbcClientesAnalitico::EdtAgenteKeyDown(TObject *, Word &Key, TShiftState) {
  if (Key == VK_F3)
    btnPesquisaAgente->Click();
}
void TF_RCurvaAbcClientesAnalitico::EdtClienteKeyDown(TObject *, Word &Key, TShiftState) {
  if (Key == VK_F3)
    btnCliente->Click();
}
void TF_RCurvaAbcClientesAnalitico::EdtProdutoKeyDown(TObject *, Word &Key, TShiftState) {
  if (Key == VK_F3)
    btnProduto->Click();
}

// The field takes the focus before the dialog opens. The exit check is then called directly,
// because setting the value does not make the focus leave the field.
void TF_RCurvaAbcClientesAnalitico::btnPesquisaRegiaoClick(TObject *Sender) {
  EdtRegiao->SetFocus();
  rtl::Variant codigo = AbrePesquisa(curvacli_sql::PesquisaRegiao);
  if (codigo.isNullOrEmpty())
    return;
  EdtRegiao->setValue(codigo.toDouble());
  EdtRegiaoExit(Sender);
}

void TF_RCurvaAbcClientesAnalitico::btnPesquisaAgenteClick(TObject *Sender) {
  EdtAgente->SetFocus();
  rtl::Variant codigo = AbrePesquisa(curvacli_sql::PesquisaAgente);
  if (codigo.isNullOrEmpty())
    return;
  EdtAgente->setValue(codigo.toDouble());
  EdtAgenteExit(Sender);
}

// This builds the client search query, with the configured caption as a column title. For example,
// a caption of Tax "ID" becomes the title Tax ID. An empty or quotes-only caption falls back to
// CNPJ.
std::string TF_RCurvaAbcClientesAnalitico::SqlPesquisaCliente(const std::string &Caption) {
  // The caption becomes a quoted column title, which cannot hold a double quote on the server.
  std::string titulo;
  for (char c : Caption)
    if (c != '"')
      titulo += c;
  if (titulo.empty())
    titulo = "CNPJ";
  return std::string(curvacli_sql::PesquisaClienteInicio) + titulo + curvacli_sql::PesquisaClienteFim;
}

void TF_RCurvaAbcClientesAnalitico::btnClienteClick(TObject *Sender) {
  EdtCliente->SetFocus();
  // The setting is read again on every click, so a change shows up without reopening the form.
  rtl::Variant nomenclatura = LeConfiguracao("NOMENCLATURA_REGISTRO_EXTERIOR");
  rtl::Variant codigo = AbrePesquisa(SqlPesquisaCliente(nomenclatura.isNullOrEmpty() ? "" : nomenclatura.toString()));
  if (codigo.isNullOrEmpty())
    return;
  EdtCliente->setText(codigo.toString());
  EdtCliente->SetFocus();
  EdtClienteExit(Sender);
}

void TF_RCurvaAbcClientesAnalitico::btnProdutoClick(TObject *Sender) {
  EdtProduto->SetFocus();
  rtl::Variant codigo = AbrePesquisa(curvacli_sql::PesquisaProduto);
  if (codigo.isNullOrEmpty())
    return;
  EdtProduto->setText(codigo.toString());
  EdtProdutoExit(Sender);
}

// Without the agent break, the unserved-clients option is turned off and unchecked. Checking the
// break again re-enables it and turns it back on.
void TF_RCurvaAbcClientesAnalitico::CkQuebraClick(TObject *) {
  CkCliente->setEnabled(CkQuebra->Checked());
  CkCliente->setChecked(CkQuebra->Checked());
}

// ---- the run

std::string TF_RCurvaAbcClientesAnalitico::RetornaCgcMatriz() {
  // An empty string means no network filter. It is returned when the network box is unchecked or
  // when the client has no row.
  if (!chkClientesRede->Checked())
    return {};
  bde::TQuery q(kDatabase);
  q.SQL().SetText(curvacli_sql::CgcMatriz);
  q.ParamByName("codigo_cliente").SetAsFloat(EdtCliente->Value());
  q.Open();
  return q.IsEmpty() ? std::string() : q.FieldByName("cgc_matriz").AsString();
}

namespace {

// Both the main query and each agent's sub-query use this binding, so an empty period date is
// treated the same way in both.
void BindData(bde::TParam &p, const grid::TcxDateEdit &edit) {
  // An empty date edit binds no date: nothing falls in an open period.
  if (edit.IsEmpty())
    p.SetValue(rtl::Variant::Null());
  else
    p.SetAsDate(edit.Date());
}

} // namespace

// Each filter is bound with the value that its exit check treats as "all": region, agent and
// client as numbers, product as text with empty sent as "0", and no chosen company as 0.
void TF_RCurvaAbcClientesAnalitico::BindFiltros(bde::TQuery &Query) {
  BindData(Query.ParamByName("data_inicial"), *cxDataInicial);
  BindData(Query.ParamByName("data_final"), *cxDataFinal);
  Query.ParamByName("sequencial_regiao_venda").SetAsFloat(EdtRegiao->Value());
  Query.ParamByName("codigo_representante").SetAsFloat(EdtAgente->Value());
  Query.ParamByName("codigo_cliente").SetAsFloat(EdtCliente->Value());
  const std::string produto = EdtProduto->Text();
  // This is the same "empty means 0" rule that EdtProdutoExit applies to the caption.
  Query.ParamByName("codigo_produto").SetAsString(produto.empty() ? "0" : produto);
  rtl::Variant empresa = DBLookupComboEmpresa->KeyValue();
  Query.ParamByName("codigo_empresa").SetAsFloat(empresa.isNullOrEmpty() ? 0 : empresa.toDouble());
  Query.ParamByName("rede_clientes").SetAsInteger(chkClientesRede->Checked() ? 1 : 0);
  Query.ParamByName("cgc_matriz").SetAsString(RetornaCgcMatriz());
}

void TF_RCurvaAbcClientesAnalitico::B_VisualizaClick(TObject *Sender) {
  // The base handler runs first and before any query is opened.
  TF_Print_Form5::B_VisualizaClick(Sender);
  Q_Relatorio->Close();
  if (CkQuebra->Checked()) {
    Q_Relatorio->SQL().Assign(Q_Relatorio_Quebra->SQL());
    // Only the break query has the venda parameter: 0 when unserved clients are to be printed, 1
    // otherwise.
    Q_Relatorio->ParamByName("venda").SetAsInteger(CkCliente->Checked() ? 0 : 1);
  } else {
    Q_Relatorio->SQL().Assign(Q_Relatorio_Sem_Quebra->SQL());
  }
  BindFiltros(*Q_Relatorio);
  Q_Relatorio->Open();
  // Abort ends the handler after the message, so nothing is printed or previewed for an empty
  // result.
  if (Q_Relatorio->IsEmpty()) {
    MessageDlg("Atenção! Para os parâmetros informados não existe dados para ser impresso!", mtInformation, {mbOK});
    rtl::Abort();
  }
  // This is reset for each run, because the group header sets it to false whenever an agent's
  // sub-list is empty.
  vGeraSubRelatorio = true;

  if (Sender == B_Imprime) {
    ppReport->allowPrintToFile = true;
    ppReport->device = report::Device::Printer;
    ppReport->print();
    return;
  }
  ppReport->device = report::Device::Screen;
  // F_Preview is global, and janela watches whether the window is deleted during Execute.
  F_Preview = vcl::create<TF_Preview>(this);
  QPointer<TF_Preview> janela = F_Preview;
  // fim runs on both a normal return and an exception. It closes the report query, clears
  // F_Preview only if it still points at this window, and releases the window only if it still
  // exists.
  auto fim = [this, &janela] {
    Q_Relatorio->Close();
    if (F_Preview == janela)
      F_Preview = nullptr;
    if (janela)
      janela->Release();
  };
  try {
    janela->Execute(*ppReport);
  } catch (...) {
    fim();
    throw;
  }
  fim();
}

// ---- report events

void TF_RCurvaAbcClientesAnalitico::ppReportBeforePrint(TObject *) {
  // The logo is loaded only once per form (tag 1). A load that fails is swallowed so the report
  // still prints without it.
  if (ppImageLogo->visible && ppImageLogoTag == 0) {
    ppImageLogoTag = 1;
    try {
      if (std::unique_ptr<QImage> logo = LogotipoEmpresa())
        ppImageLogo->setPicture(std::move(*logo));
    } catch (...) {
      // The report prints without the logo.
    }
  }
  // One setting, CkCliente, both starts a new page per group and shows the sub-report, so the two
  // cannot disagree.
  ppGroup1->newPage = CkCliente->Checked();
  ppSubReport1->visible = CkCliente->Checked();
  ppCheckBoxQuebra->checked = CkQuebra->Checked();
  ppCheckBoxCliente->checked = CkCliente->Checked();
  ppCheckBoxRede->checked = chkClientesRede->Checked();
  // With a client set, the label reads like "123 - Name"; with none, it shows the caption alone,
  // which is kTodos.
  if (EdtCliente->Value() != 0)
    ppLblCliente->caption = EdtCliente->Text() + " - " + txtCliente->Caption();
  else
    ppLblCliente->caption = txtCliente->Caption();
}

// This runs for each agent group. With unserved clients on, it reopens the sub-query with the
// current row's agent, region and active count plus the form's filters.
void TF_RCurvaAbcClientesAnalitico::ppGroupHeaderBand1BeforePrint(TObject *) {
  ppLblAgente->visible = CkQuebra->Checked();
  // Every agent group gets its own list, also after an agent whose list was empty and in a later
  // generation of the same run (printing from the preview).
  if (CkCliente->Checked()) {
    Q_SubRelatorio->Close();
    Q_SubRelatorio->ParamByName("quantidade_ativos").SetValue(Q_Relatorio->FieldByName("quantidade_ativos").Value());
    Q_SubRelatorio->ParamByName("representante").SetValue(Q_Relatorio->FieldByName("codigo_representante").Value());
    Q_SubRelatorio->ParamByName("sequencial_regiao_venda")
        .SetValue(Q_Relatorio->FieldByName("sequencial_regiao_venda").Value());
    rtl::Variant empresa = DBLookupComboEmpresa->KeyValue();
    Q_SubRelatorio->ParamByName("codigo_empresa").SetAsFloat(empresa.isNullOrEmpty() ? 0 : empresa.toDouble());
    BindData(Q_SubRelatorio->ParamByName("data_inicial"), *cxDataInicial);
    BindData(Q_SubRelatorio->ParamByName("data_final"), *cxDataFinal);
    Q_SubRelatorio->ParamByName("codigo_cliente").SetAsFloat(EdtCliente->Value());
    Q_SubRelatorio->ParamByName("rede_clientes").SetAsInteger(chkClientesRede->Checked() ? 1 : 0);
    Q_SubRelatorio->ParamByName("cgc_matriz").SetAsString(RetornaCgcMatriz());
    Q_SubRelatorio->Open();
    // An empty sub-list turns vGeraSubRelatorio off for this group only; the next group sets it
    // again from its own result.
    vGeraSubRelatorio = !Q_SubRelatorio->IsEmpty();
  }
  ppLblTotal->caption = CkQuebra->Checked() ? "Total Agente" : "TOTAL";
}

// The form is created into the global and shown modally only when Modal is true.
void Ex_F_RCurvaAbcClientesAnaliticoBody(bool Modal) {
  Application().createForm(F_RCurvaAbcClientesAnalitico);
  biblioteca::ExecutaFormulario(F_RCurvaAbcClientesAnalitico, Modal);
}
