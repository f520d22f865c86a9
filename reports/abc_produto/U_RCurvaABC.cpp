// The "VEN068" screen: its stored form (filters, lookups, name labels), the exit checks and the run that
// writes the companies under key 1, binds the filters and previews or prints the ranking.
#include "reports/abc_produto/U_RCurvaABC.h"

#include "shell/U_FuncoesComuns.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/MessageDlg.h"

#include <QApplication>
#include <QStyle>

#include <cmath>
#include <regex>

using namespace vcl;

// The form's global instance pointer. The destructor resets it only while it still points at the
// object being destroyed, so destroying another instance leaves it alone.
TF_RCurvaABC *F_RCurvaABC = nullptr;

namespace {

// These are the captions shown beside a filter whose field holds 0, meaning no filter. kTodas goes
// with company, head office and region, and kTodos goes with agent and customer, as the
// constructor and the exit checks use them.
constexpr const char *kTodas = "< Todas >";
constexpr const char *kTodos = "< Todos >";

// This is the left-hand caption of a row. It is fixed at 90 by 13, so every caption shares one
// column width.
TLabel *caption(QWidget *parent, const char *name, const char *text, int left, int top) {
  auto *l = new TLabel(parent, name);
  l->setCaption(text);
  l->setBounds(left, top, 90, 13);
  return l;
}

// This is the lookup button placed after a field; the constructor puts it 82 to the right of the
// field's left edge. Its icon is the stock list icon of the running Qt style, not an image
// resource.
TSpeedButton *lookup(QWidget *parent, const char *name, int left, int top) {
  auto *b = new TSpeedButton(parent, name);
  b->setBounds(left, top, 22, 21);
  b->setFlat(true);
  b->setGlyph(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16, 16));
  return b;
}

// This label shows the looked-up name or the all caption. It is bold navy and 380 wide, so long
// names fit on the row.
TLabel *nameLabel(QWidget *parent, const char *name, const char *text, int left, int top) {
  auto *l = new TLabel(parent, name);
  l->setCaption(text);
  l->setBounds(left, top, 380, 13);
  TFontSpec f;
  f.Bold = true;
  f.Color = clNavy;
  l->setFontSpec(f);
  return l;
}

// This is a code field with no decimals and no thousands separator. Its text is plain digits such
// as "12", which is what ExitCodigo and edtMatrizExit compare against "0".
TNumEdit *codeEdit(QWidget *parent, const char *name, int left, int top) {
  auto *e = new TNumEdit(parent, name);
  e->setBounds(left, top, 79, 21);
  e->setDecimals(0);
  e->setShowSeparator(false);
  e->setAlignment(taRightJustify);
  return e;
}

// The sales regions assigned to the session user, for the agent and customer lists and checks.
constexpr const char *kRegioesDoUsuario =
    "select ru.sequencial_regiao_venda from orbex_fin.regiao_usuario ru where ru.usuario = user";

// What the server reads as a number (its implicit conversion): optional sign, digits with at most one
// decimal comma, an optional exponent, blanks around. Anything else would fail the lookup with a
// conversion error instead of the screen's message.
bool LidoComoNumero(const std::string &text) {
  // Worked cases: "12", " 3,5 ", ",5" and "1e3" match, while "1.5", "12a" and "" do not, the last
  // because at least one digit is required. The pattern is static, so it compiles once per
  // process.
  static const std::regex number(R"(^\s*[+-]?(\d+(,\d*)?|,\d+)([eE][+-]?\d+)?\s*$)");
  return std::regex_match(text, number);
}

// Lines of the memo that read as whole numbers: the codes already listed.
std::string CodigosDoMemo(const std::vector<std::string> &lines) {
  // For example, the lines "3", " 7 ", "abc" and "" give "3, 7". Lines that fail TryStrToInt after
  // trimming are dropped, so only integers reach the statement text.
  std::string list;
  for (const std::string &line : lines)
    if (auto code = rtl::TryStrToInt(rtl::Trim(line)))
      list += (list.empty() ? "" : ", ") + std::to_string(*code);
  return list;
}

} // namespace

// The constructor builds the controls, wires their handlers, then creates the queries and the
// report. The run, the lookups and the report all use the members set here.
TF_RCurvaABC::TF_RCurvaABC(QObject *AOwner) : TF_Print_Form5(AOwner) {
  setClassName("TF_RCurvaABC");
  setName("F_RCurvaABC");
  setCaption("VEN068 - Curva ABC de Venda de Produto");
  setClientSize(646, 333);

  const int left = 110, top = 60;
  Label1 = caption(this, "Label1", "Empresa", 16, top + 3);
  mEmpresa = new TMemo(this, "mEmpresa");
  mEmpresa->setBounds(left, top, 79, 73);
  mEmpresa->setScrollBars(ssVertical);
  mEmpresa->setWantReturns(false);
  btnEmpresa = lookup(this, "btnEmpresa", left + 82, top);
  txtEmpresa = nameLabel(this, "txtEmpresa", kTodas, left + 108, top + 4);

  // row(k) places the k-th row 27 below the one before it. With top 60 the rows fall at 140, 167,
  // 194, 221, 248 and 275, which leaves 80 for the company memo (73 high) above them. Captions sit
  // 3 lower and name labels 4 lower than their field, so their text lines up with the field's
  // text.
  auto row = [&](int k) { return top + 80 + k * 27; };
  Label2 = caption(this, "Label2", "Agente", 16, row(0) + 3);
  edtAgente = codeEdit(this, "edtAgente", left, row(0));
  btnAgente = lookup(this, "btnAgente", left + 82, row(0));
  txtAgente = nameLabel(this, "txtAgente", kTodos, left + 108, row(0) + 4);
  Label3 = caption(this, "Label3", "Matriz", 16, row(1) + 3);
  edtMatriz = codeEdit(this, "edtMatriz", left, row(1));
  btnMatriz = lookup(this, "btnMatriz", left + 82, row(1));
  txtMatriz = nameLabel(this, "txtMatriz", kTodas, left + 108, row(1) + 4);
  Label4 = caption(this, "Label4", "Cliente", 16, row(2) + 3);
  edtCliente = codeEdit(this, "edtCliente", left, row(2));
  btnCliente = lookup(this, "btnCliente", left + 82, row(2));
  txtCliente = nameLabel(this, "txtCliente", kTodos, left + 108, row(2) + 4);
  Label5 = caption(this, "Label5", "Região Venda", 16, row(3) + 3);
  edtRegiao = codeEdit(this, "edtRegiao", left, row(3));
  btnRegiao = lookup(this, "btnRegiao", left + 82, row(3));
  txtRegiao = nameLabel(this, "txtRegiao", kTodas, left + 108, row(3) + 4);
  Label6 = caption(this, "Label6", "Data Faturamento", 16, row(4) + 3);
  edtInicial = new grid::TcxDateEdit(this, "edtInicial");
  edtInicial->setBounds(left, row(4), 90, 21);
  EdtFinal = new grid::TcxDateEdit(this, "EdtFinal");
  EdtFinal->setBounds(left + 100, row(4), 90, 21);
  cxDeduzirDevolucoes = new TCheckBox(this, "cxDeduzirDevolucoes");
  cxDeduzirDevolucoes->setCaption("Deduzir devoluções ocorridas no período do faturamento");
  cxDeduzirDevolucoes->setBounds(left, row(5), 380, 17);
  // The box starts checked, so the run binds parametro 1 and the report deducts returns unless the
  // user clears it.
  cxDeduzirDevolucoes->setChecked(true);

  // Each code field checks and names itself on exit. The lookup buttons call the same exit
  // handlers after a pick.
  mEmpresa->OnExit = [this](TObject *S) { mEmpresaExit(S); };
  btnEmpresa->OnClick = [this](TObject *S) { btnEmpresaClick(S); };
  edtAgente->OnExit = [this](TObject *S) { edtAgenteExit(S); };
  btnAgente->OnClick = [this](TObject *S) { btnAgenteClick(S); };
  edtMatriz->OnExit = [this](TObject *S) { edtMatrizExit(S); };
  btnMatriz->OnClick = [this](TObject *S) { btnMatrizClick(S); };
  edtCliente->OnExit = [this](TObject *S) { edtClienteExit(S); };
  btnCliente->OnClick = [this](TObject *S) { btnClienteClick(S); };
  edtRegiao->OnExit = [this](TObject *S) { edtRegiaoExit(S); };
  btnRegiao->OnClick = [this](TObject *S) { btnRegiaoClick(S); };
  // Both tool-bar buttons run the one handler, which tells them apart by Sender.
  B_Visualiza->OnClick = [this](TObject *S) { B_VisualizaClick(S); };
  B_Imprime->OnClick = [this](TObject *S) { B_VisualizaClick(S); };

  // The query, its data source and the report pipeline are created in this order because each is
  // built from the one before. The report statement is set once here, and only its parameters
  // change from run to run.
  Q_Relatorio = std::make_unique<bde::TQuery>("Data_Base");
  Q_Relatorio->SetName("Q_Relatorio");
  Q_Relatorio->SQL().SetText(SqlRelatorio);
  DS_Relatorio = std::make_unique<bde::TDataSource>(Q_Relatorio.get());
  DS_Relatorio->SetName("DS_Relatorio");
  ppBDEPipelineRelatorio = std::make_unique<report::QueryPipeline>("BDEPipelineRelatorio", *DS_Relatorio);
  // Q_ValidaEmpresa keeps SqlValidaEmpresa for the form's life. Each company line of a run reuses
  // it, changing only its parameter.
  Q_ValidaEmpresa = std::make_unique<bde::TQuery>("Data_Base");
  Q_ValidaEmpresa->SetName("Q_ValidaEmpresa");
  Q_ValidaEmpresa->SQL().SetText(SqlValidaEmpresa);
  // This call must come last. CriaRelatorio hands ppBDEPipelineRelatorio to the report and to its
  // total fields, and before the pipeline above exists it would pass them a null pointer.
  CriaRelatorio();
}

TF_RCurvaABC::~TF_RCurvaABC() {
  // The base form's ppRelatorio is cleared here. Relatorio, which owns that report, is destroyed
  // with the other members after this body runs.
  ppRelatorio = nullptr;
  if (F_RCurvaABC == this)
    F_RCurvaABC = nullptr;
}

void TF_RCurvaABC::FormShow(TObject *Sender) {
  // The base FormShow runs first. Then the configured registration term is read, falling back to
  // "CNPJ" when it is missing or empty; it titles the head office pick column and the head office
  // warning.
  TF_Print_Form5::FormShow(Sender);
  rtl::Variant nome = LeConfiguracao("NOMENCLATURA_REGISTRO_EXTERIOR");
  nomenclaturaRegistroExterior = nome.isNullOrEmpty() ? "" : nome.toString();
  if (nomenclaturaRegistroExterior.empty())
    nomenclaturaRegistroExterior = "CNPJ";
  // Both dates start on the server's previous day, because floor drops the time of day. For
  // example, 45000.75 becomes 45000, and the date shown is 44999. The server clock is used, not
  // the workstation's.
  edtInicial->setDate(std::floor(DataHoraServidor()) - 1);
  EdtFinal->setDate(std::floor(DataHoraServidor()) - 1);
}

// ---------------------------------------------------------------- companies

std::string TF_RCurvaABC::SqlPesquisaEmpresa() const {
  // Codes below 100 keep the two digits of the "09" picture; longer codes show in full.
  std::string sql = "SELECT 0 SEL, E.CODIGO_EMPRESA \"Código\", "
                    "DECODE(SIGN(E.CODIGO_EMPRESA - 100), -1, TO_CHAR(E.CODIGO_EMPRESA, '09'), "
                    "' ' || TO_CHAR(E.CODIGO_EMPRESA)) || ' - ' || E.RAZAO_SOCIAL \"Empresa\" "
                    "FROM ORBEX_FIS.EMPRESA E WHERE ORBEX.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1";
  // The listed codes are whole numbers read by this code, never the memo's text.
  std::string listed = CodigosDoMemo(mEmpresa->Lines());
  // An empty memo adds no clause, so the statement never carries an empty "NOT IN ()". With the
  // lines "3" and "7" it gets "AND E.CODIGO_EMPRESA NOT IN (3, 7)", so the dialog offers only
  // companies not yet listed.
  if (!listed.empty())
    sql += " AND E.CODIGO_EMPRESA NOT IN (" + listed + ")";
  return sql + " ORDER BY E.CODIGO_EMPRESA";
}

void TF_RCurvaABC::mEmpresaExit(TObject *) {
  // Any text, including a typed "0", only clears the name caption. An empty memo becomes "0" with
  // the all caption, which B_VisualizaClick reads as every permitted company.
  if (!mEmpresa->Text().empty()) {
    txtEmpresa->setCaption("");
  } else {
    mEmpresa->setText("0");
    txtEmpresa->setCaption(kTodas);
  }
}

// ---------------------------------------------------------------- agent, customer, head office, region

std::string TF_RCurvaABC::SqlPesquisaAgente() const {
  // Agents are reached through their regions and limited to the regions assigned to the session
  // user. DISTINCT folds an agent linked to several of those regions into one row.
  std::string sql = "SELECT DISTINCT R.CODIGO_REPRESENTANTE \"Código\", R.RAZAO_SOCIAL \"Agente\", R.UF "
                    "FROM ORBEX_FIN.REPRESENTANTE R, ORBEX_FIN.REGIAO_REPRESENTANTE RR "
                    "WHERE RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND RR.SEQUENCIAL_REGIAO_VENDA IN (" +
                    std::string(kRegioesDoUsuario) + ")";
  // The region is a whole number of the numeric edit, not typed text.
  auto regiao = static_cast<long long>(edtRegiao->Value());
  // A region of 0 means any region, so the list keeps every agent in the user's regions. With
  // region 12 the statement adds "= 12".
  if (regiao != 0)
    sql += " AND RR.SEQUENCIAL_REGIAO_VENDA = " + std::to_string(regiao);
  return sql + " ORDER BY R.RAZAO_SOCIAL";
}

std::string TF_RCurvaABC::SqlPesquisaCliente() const {
  std::string sql = "SELECT C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Nome\", C.NOME_FANTAZIA \"Fantasia\" "
                    "FROM ORBEX_FIN.CLIENTE C WHERE C.SEQUENCIAL_REGIAO_VENDA IN (" +
                    std::string(kRegioesDoUsuario) + ")";
  auto regiao = static_cast<long long>(edtRegiao->Value());
  if (regiao != 0)
    sql += " AND C.SEQUENCIAL_REGIAO_VENDA = " + std::to_string(regiao);
  return "SELECT * FROM (" + sql + " ORDER BY C.RAZAO_SOCIAL) UNION ALL SELECT 0, '<Todos>', ' ' FROM DUAL";
}

std::string TF_RCurvaABC::SqlPesquisaMatriz() const {
  // A quoted column title cannot hold a double quote on the server: the caption loses them here only.
  std::string titulo;
  for (char c : nomenclaturaRegistroExterior)
    if (c != '"')
      titulo += c;
  if (titulo.empty())
    titulo = "CNPJ";
  // Only customers whose CGC equals their CGC_MATRIZ are offered, and a pick returns their
  // customer code.
  return "SELECT DISTINCT C.CODIGO_CLIENTE \"Código\", E.NOME \"Matriz\", C.CGC_MATRIZ \"" + titulo +
         "\" FROM ORBEX_FIN.CLIENTE C, ORBEX_VEN.ENTIDADE E WHERE C.ID_ENTIDADE = E.ID_ENTIDADE "
         "AND C.CGC = C.CGC_MATRIZ ORDER BY C.CGC_MATRIZ";
}

// This is a fixed list of every sales region, not limited to the session user's regions as the
// agent and customer lists are.
const char *const TF_RCurvaABC::SqlPesquisaRegiao =
    " SELECT r.sequencial_regiao_venda \"Código\" ,          r.nome \"Descrição\"                        FROM "
    "orbex_fin.regiao_venda r                 order by r.nome                               ";

// ExitCodigo is the shared exit check of the agent, customer and region fields. An empty field or
// "0" stands for all: the field is set to "0", the all caption is shown and no query runs.
// Otherwise BuscaValor gets the table, the name column, the key column, the extra condition and
// the field's value, and a non-empty answer becomes the caption. A Null or empty answer shows
// Mensagem, empties the field, returns focus to it and ends with rtl::Abort, so the calling
// handler stops there.
void TF_RCurvaABC::ExitCodigo(TNumEdit *Campo, TLabel *Nome, const char *Todos, const std::string &Tabela,
                              const std::string &Coluna, const std::string &Chave, const std::string &Condicao,
                              const char *Mensagem) {
  if (Campo->Text().empty() || Campo->Text() == "0") {
    Campo->setText("0");
    Nome->setCaption(Todos);
    return;
  }
  rtl::Variant v = BuscaValor(Tabela, Coluna, Chave, Condicao, rtl::Variant(Campo->Value()));
  if (!v.isNullOrEmpty()) {
    Nome->setCaption(v.toString());
    return;
  }
  MessageDlg(Mensagem, mtError, {mbOK});
  Campo->setText("");
  Campo->SetFocus();
  rtl::Abort();
}

void TF_RCurvaABC::edtAgenteExit(TObject *) {
  // An agent is accepted only when it is linked to one of the session user's regions, the same
  // rule as the agent pick list. A code outside those regions gets the not-found message.
  ExitCodigo(edtAgente, txtAgente, kTodos, "orbex_fin.representante", "razao_social", "codigo_representante",
             "codigo_representante in (select rr.codigo_representante from orbex_fin.regiao_representante rr "
             "where rr.sequencial_regiao_venda in (" + std::string(kRegioesDoUsuario) + "))",
             "Agente não encontrado. Por favor, verifique!");
}

void TF_RCurvaABC::edtClienteExit(TObject *) {
  // Customers are checked against the session user's regions and named by nome_fantazia, not by
  // the razao_social the pick list shows first.
  ExitCodigo(edtCliente, txtCliente, kTodos, "orbex_fin.cliente", "nome_fantazia", "codigo_cliente",
             "sequencial_regiao_venda in (" + std::string(kRegioesDoUsuario) + ")",
             "Cliente não encontrado. Por Favor, verifique!");
}

void TF_RCurvaABC::edtRegiaoExit(TObject *) {
  // The region check has no extra condition, so any existing region is accepted.
  ExitCodigo(edtRegiao, txtRegiao, kTodas, "ORBEX_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA", "",
             "Região de Venda não encontrada. Por favor, verifique!");
}

void TF_RCurvaABC::edtMatrizExit(TObject *) {
  // The head office field has its own check because it must also keep the head office's
  // registration number in cnpjMatriz, which the run binds as CLIENTE_MATRIZ. An empty field or
  // "0" means all head offices.
  if (edtMatriz->Text().empty() || edtMatriz->Text() == "0") {
    edtMatriz->setValue(0);
    txtMatriz->setCaption(kTodas);
    return;
  }
  bde::TQuery q("Data_Base");
  q.SQL().SetText("SELECT DISTINCT C.CGC_MATRIZ \"CNPJ\", E.NOME \"Matriz\", E.ID_ENTIDADE \n"
                  "FROM ORBEX_FIN.CLIENTE C, \n"
                  "ORBEX_VEN.ENTIDADE E \n"
                  "WHERE C.ID_ENTIDADE = E.ID_ENTIDADE \n"
                  "AND C.CGC = C.CGC_MATRIZ \n"
                  "AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE \n");
  // The customer code is bound as a parameter from the numeric value, not spliced into the
  // statement text.
  q.ParamByName("CODIGO_CLIENTE").SetAsFloat(edtMatriz->Value());
  std::string entidade;
  // nome shows the name found for the entity id, or an empty caption when nothing is found, and
  // then shows the all caption instead when the field holds 0. It runs on success, on the
  // not-a-head-office path and before other errors are rethrown.
  auto nome = [&] {
    rtl::Variant v = BuscaValor("ORBEX_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", "", rtl::Variant(entidade));
    txtMatriz->setCaption(v.isNullOrEmpty() ? "" : v.toString());
    if (edtMatriz->Value() == 0)
      txtMatriz->setCaption(kTodas);
  };
  try {
    q.Open();
    if (!q.IsEmpty()) {
      cnpjMatriz = q.FieldByName("CNPJ").AsString();
      entidade = q.FieldByName("ID_ENTIDADE").AsString();
    } else {
      // The warning uses the configured registration term, which is "CNPJ" when none is
      // configured.
      MessageDlg("Este \"" + nomenclaturaRegistroExterior + "\" não pertence a uma matriz!", mtWarning, {mbOK});
      if (edtMatriz->CanFocus())
        edtMatriz->SetFocus();
      // When the code is not a head office, the field goes back to 0 and cnpjMatriz is emptied.
      // nome() then shows the all caption, and the run binds no head office filter.
      edtMatriz->setValue(0);
      cnpjMatriz.clear();
      nome();
      rtl::Abort();
    }
  } catch (const rtl::EAbort &) {
    // The abort raised above passes through unchanged, since the caption was already updated
    // before it. Any other error, for instance from opening the query, first refreshes the caption
    // and is then rethrown.
    throw;
  } catch (...) {
    nome();
    throw;
  }
  nome();
}

// ---------------------------------------------------------------- the run

void TF_RCurvaABC::B_VisualizaClick(TObject *Sender) {
  // The base form's handler runs before anything of this screen is read or written.
  TF_Print_Form5::B_VisualizaClick(Sender);
  // Both dates are read before anything is written, so that an unreadable date leaves key 1 alone.
  const rtl::TDateTime inicial = rtl::StrToDate(edtInicial->Text());
  const rtl::TDateTime final_ = rtl::StrToDate(EdtFinal->Text());
  // Equal dates are allowed. Only a final date earlier than the initial one stops the run, and it
  // stops before key 1 is touched.
  if (final_ < inicial) {
    MessageDlg("Data Inicial não pode ser maior que a Data Final!", mtError, {mbOK});
    rtl::Abort();
  }
  // Key 1 is reset before this run adds its companies, so codes from an earlier run stay out. The
  // report statement reads key 1 through CLAUSULA_IN WHERE CHAVE = 1.
  LimpaClausulaIn(1);
  // A memo of blanks only is emptied, so that after the run the check near the end puts "0" back
  // in it.
  if (rtl::Trim(mEmpresa->Text()).empty())
    mEmpresa->Clear();
  // Empresa is rebuilt below as the report's company caption. Q_Relatorio is closed so the new
  // parameters take effect on the next Open.
  Empresa.clear();
  Q_Relatorio->Close();

  const std::string todas = rtl::Trim(mEmpresa->Text());
  // With an empty memo or "0", every company the permission function allows is added to key 1, and
  // the caption becomes "0 - < Todas >". When no company is allowed, the run stops with the
  // no-data message.
  if (todas.empty() || todas == "0") {
    bde::TQuery q("Data_Base");
    q.SQL().SetText("SELECT E.CODIGO_EMPRESA FROM ORBEX_FIS.EMPRESA E "
                    "WHERE ORBEX.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 ORDER BY E.CODIGO_EMPRESA");
    q.Open();
    if (q.IsEmpty()) {
      MessageDlg("Não há dados para a impressão do relatório! ", mtInformation, {mbOK});
      rtl::Abort();
    }
    for (q.First(); !q.Eof(); q.Next()) {
      auto codigo = static_cast<int32_t>(q.Fields(0).AsInteger());
      InsereClausulaIn(1, rtl::Variant(codigo));
      Q_Relatorio->ParamByName("CODIGO_EMPRESA").SetAsFloat(codigo);
    }
    Empresa = "0 - < Todas >";
  } else {
    // For listed companies, blank lines are skipped, and every other line must read as a number
    // and exist with permission. The code returned by the database, not the typed text, goes into
    // key 1 and the caption. For example, the lines "3", "" and " 07" give key 1 the codes 3 and 7
    // and the caption "3, 7".
    for (const std::string &linha : mEmpresa->Lines()) {
      if (rtl::Trim(linha).empty())
        continue;
      Q_Relatorio->ParamByName("CODIGO_EMPRESA").SetAsString(linha);
      bool encontrada = false;
      // Only text the server can convert reaches Q_ValidaEmpresa. Anything else counts as not
      // found without a query, so "1.5" or "abc" gets the screen's message.
      if (LidoComoNumero(linha)) {
        Q_ValidaEmpresa->Close();
        Q_ValidaEmpresa->ParamByName("CODIGO_EMPRESA").SetAsString(linha);
        Q_ValidaEmpresa->Open();
        encontrada = !Q_ValidaEmpresa->IsEmpty();
      }
      if (!encontrada) {
        Q_ValidaEmpresa->Close();
        MessageDlg("Empresa (" + linha + ") não encontrada!", mtError, {mbOK});
        mEmpresa->SetFocus();
        rtl::Abort();
      }
      auto codigo = static_cast<int32_t>(Q_ValidaEmpresa->FieldByName("CODIGO_EMPRESA").AsInteger());
      Q_ValidaEmpresa->Close();
      InsereClausulaIn(1, rtl::Variant(codigo));
      Empresa += (Empresa.empty() ? "" : ", ") + std::to_string(codigo);
    }
  }

  // A value of 1 makes the statement subtract the period's returns from value, weight and
  // quantity, while 0 sums sales only and drops products with no positive sold weight.
  Q_Relatorio->ParamByName("parametro").SetAsFloat(cxDeduzirDevolucoes->Checked() ? 1 : 0);
  // A code of 0 is bound as 0, and DECODE(:AGENTE,0,R.CODIGO_REPRESENTANTE,:AGENTE) then compares
  // each row with itself, which drops the filter. The customer and region filters work the same
  // way.
  Q_Relatorio->ParamByName("AGENTE").SetAsFloat(edtAgente->Value());
  Q_Relatorio->ParamByName("CODIGO_CLIENTE").SetAsFloat(edtCliente->Value());
  Q_Relatorio->ParamByName("REGIAO_VENDA").SetAsFloat(edtRegiao->Value());
  // When no head office is chosen, an empty string is bound. Oracle treats an empty string as
  // NULL, and the statement's DECODE against NULL then drops the head office filter. cnpjMatriz is
  // used only while the field is non-zero.
  Q_Relatorio->ParamByName("CLIENTE_MATRIZ").SetAsString(edtMatriz->Value() != 0 ? cnpjMatriz : std::string());
  Q_Relatorio->ParamByName("DATA_INI").SetAsDateTime(inicial);
  // The whole last day: sales with a time of day on it are in the period, as the screen promises.
  Q_Relatorio->ParamByName("DATA_FIM").SetAsDateTime(final_ + rtl::EncodeTime(23, 59, 59));
  Q_Relatorio->Open();
  // An empty result shows the message, closes the query and aborts before anything is printed or
  // previewed.
  if (Q_Relatorio->IsEmpty()) {
    MessageDlg("Não há dados para a impressão do relatório! ", mtInformation, {mbOK});
    Q_Relatorio->Close();
    rtl::Abort();
  }
  // This puts back the "0" placeholder when the memo was emptied earlier in the run.
  if (mEmpresa->Text().empty())
    mEmpresa->setText("0");

  // The print button sends the report to the printer with print-to-file allowed. Any other sender,
  // in practice the preview button, shows the report on screen through Preview.
  if (Sender == B_Imprime) {
    Relatorio->allowPrintToFile = true;
    Relatorio->device = report::Device::Printer;
    Relatorio->print();
  } else {
    Relatorio->device = report::Device::Screen;
    Preview(this, *Relatorio);
  }
}
