// Stored form F_PesquisaGlobal5Report and its handlers.
#include "framework/C_PesquisaGlobal5Report.h"

#include "framework/C_Form5.h"
#include "platform/bde/Errors.h"
#include "platform/bde/TDataSource.h"
#include "platform/bde/TQuery.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/Screen.h"

using namespace vcl;

TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

namespace {
// Fill colour for the focused row; red marks rows whose status column is not 1.
const QColor kLinhaFocadaFundo{10, 36, 106};
const QColor kVermelho{255, 0, 0};

// Returns the 0-based index of the first field whose upper-cased name equals the argument as
// given, or -1. The argument itself is not upper-cased here.
int PosicaoDoCampo(const bde::TQuery &q, std::string_view nomeMaiusculo) {
  for (int i = 0; i < q.FieldCount(); ++i)
    if (rtl::UpperCase(q.Fields(i).FieldName()) == nomeMaiusculo)
      return i;
  return -1;
}

// Reads the Variant as a 64-bit integer and narrows it to int.
int ComoInteiro(const rtl::Variant &v) { return static_cast<int>(v.toInt64()); }
} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QObject *AOwner) : TForm(AOwner) {
  setClassName("TF_PesquisaGlobal5Report");
  setName("F_PesquisaGlobal5Report");
  setCaption("Pesquisa ");
  setClientSize(526, 380);
  setFontSpec({.Name = "MS Sans Serif", .Size = 8});
  setPosition(poScreenCenter);

  const TBarraPesquisa barra = CriaBarraPesquisa(this, 526, true);
  Panel_ToolBar = barra.Panel_ToolBar;
  ToolBar1 = barra.ToolBar1;
  B_OK = barra.B_OK;
  B_Cancela = barra.B_Cancela;
  ToolButton1 = barra.ToolButton1;
  B_Localiza = barra.B_Localiza;
  B_Tabela = barra.B_Tabela;

  painel_ = CriaPainelPesquisa(this, 526, OperadoresIniciado());
  Panel1 = painel_.Panel1;
  // Panel1 is 74 high here so that pnlAtivo, at top 53 and 18 high, fits inside it.
  Panel1->setBounds(0, 37, 526, 74);
  ComboBox1 = painel_.ComboBox1;
  ComboBox2 = painel_.ComboBox2;
  Word_Search = painel_.Word_Search;
  RadioMaiuscula = painel_.RadioMaiuscula;
  RadioMinuscula = painel_.RadioMinuscula;
  RadioIdentico = painel_.RadioIdentico;
  // The status check boxes live in pnlAtivo, which Open shows only when there is a status column.
  // Ativos starts checked, Inativos unchecked.
  pnlAtivo = new TPanel(Panel1, "pnlAtivo");
  pnlAtivo->setBevelOuter(bvNone);
  pnlAtivo->setBounds(262, 53, 200, 18);
  chkAtivos = new TCheckBox(pnlAtivo, "chkAtivos");
  chkAtivos->setCaption("Ativos");
  chkAtivos->setBounds(0, 1, 70, 16);
  chkAtivos->setChecked(true);
  chkInativos = new TCheckBox(pnlAtivo, "chkInativos");
  chkInativos->setCaption("Inativos");
  chkInativos->setBounds(80, 1, 70, 16);

  Query = std::make_unique<bde::TQuery>("Data_Base");
  Query->SetName("Query");
  Query->SetCachedUpdates(true); // SEL changes stay in the client
  DataSource1 = std::make_unique<bde::TDataSource>(Query.get());
  DataSource1->SetName("DataSource1");

  // Bottom strip of selection buttons, which Open shows only for multiple selection.
  pnlMultiplasSelecao = new TPanel(this, "pnlMultiplasSelecao");
  pnlMultiplasSelecao->setBevelOuter(bvNone);
  pnlMultiplasSelecao->setBounds(0, 350, 526, 30);
  pnlMultiplasSelecao->setAlign(alBottom);
  // Each button is flat and 110 wide, with hint text equal to its caption. Lefts of 4, 118 and 232
  // leave a gap of 4 between neighbours.
  auto botao = [&](const char *name, const char *caption, const char *hint, int left) {
    auto *b = new TSpeedButton(pnlMultiplasSelecao, name);
    b->setCaption(caption);
    b->setHint(hint);
    b->setShowHint(true);
    b->setFlat(true);
    b->setBounds(left, 3, 110, 24);
    return b;
  };
  b_SelecionarTodos = botao("b_SelecionarTodos", "Selecionar Todos", "Selecionar Todos", 4);
  b_DesmarcarTodos = botao("b_DesmarcarTodos", "Desmarcar Todos", "Desmarcar Todos", 118);
  b_InverterSelecao = botao("b_InverterSelecao", "Inverter Seleção", "Inverter Seleção", 232);

  // Column order is fixed here: index 0 is the check column, 1 to ColunasDeDados are the data
  // columns, then the hidden grdAtivo. Open binds fields to them by these indexes.
  cxGrid1 = new grid::TcxGrid(this, "cxGrid1", "cxGrid1DBTableView1");
  cxGrid1->setBounds(0, 111, 526, 239);
  cxGrid1->setAlign(alClient);
  cxGrid1DBTableView1 = cxGrid1->View();
  cxGrid1DBTableView1->setDataSource(DataSource1.get());
  grdColunSelecionado = cxGrid1DBTableView1->CreateColumn("grdColunSelecionado");
  // The check column stores "1" and "0", the values that Open compares and MarcaTodos writes in
  // SEL.
  grdColunSelecionado->setCheckBox("1", "0");
  grdColunSelecionado->setEditing(true);
  grdColunSelecionado->setWidth(41);
  for (int i = 1; i <= ColunasDeDados; ++i)
    cxGrid1DBTableView1->CreateColumn("cxGrid1DBTableView1Column" + std::to_string(i));
  grdAtivo = cxGrid1DBTableView1->CreateColumn("grdAtivo");
  grdAtivo->setVisible(false);

  const TMenusPesquisa menus = CriaMenusPesquisa(this, cxGrid1, "&Localizar", true, "Localizar1", "Localizar", Word_Search);
  PopupMenu1 = menus.PopupMenu1;
  Pesquisar1 = menus.Pesquisar1;
  N1 = menus.N1;
  OK1 = menus.OK1;
  Cancela1 = menus.Cancela1;
  PopupMenu2 = menus.PopupMenu2;
  Localizar1 = menus.Localizar;

  B_OK->OnClick = [this](TObject *Sender) { B_OKClick(Sender); };
  B_Cancela->OnClick = [this](TObject *Sender) { B_CancelaClick(Sender); };
  B_Localiza->OnClick = [this](TObject *Sender) { B_LocalizaClick(Sender); };
  Pesquisar1->OnClick = [this](TObject *Sender) { Pesquisar1Click(Sender); };
  OK1->OnClick = [this](TObject *Sender) { OK1Click(Sender); };
  Cancela1->OnClick = [this](TObject *Sender) { Cancela1Click(Sender); };
  Localizar1->OnClick = [this](TObject *Sender) { Localizar1Click(Sender); };
  Word_Search->OnChange = [this](TObject *Sender) { Word_SearchChange(Sender); };
  Word_Search->OnKeyDown = [this](TObject *Sender, Word &Key, TShiftState Shift) {
    Word_SearchKeyDown(Sender, Key, Shift);
  };
  chkAtivos->OnClick = [this](TObject *Sender) { chkAtivosClick(Sender); };
  chkInativos->OnClick = [this](TObject *Sender) { chkInativosClick(Sender); };
  cxGrid1DBTableView1->OnDblClick = [this](TObject *Sender) { cxGrid1DBTableView1DblClick(Sender); };
  cxGrid1DBTableView1->OnCustomDrawCell = [this](grid::TcxGridDBTableView *Sender, grid::TcxCustomDrawCell &Cell) {
    cxGrid1DBTableView1CustomDrawCell(Sender, Cell);
  };
  b_SelecionarTodos->OnClick = [this](TObject *Sender) { b_SelecionarTodosClick(Sender); };
  b_DesmarcarTodos->OnClick = [this](TObject *Sender) { b_DesmarcarTodosClick(Sender); };
  b_InverterSelecao->OnClick = [this](TObject *Sender) { b_InverterSelecaoClick(Sender); };
  OnCreate = [this](TObject *Sender) { FormCreate(Sender); };
  OnShow = [this](TObject *Sender) { FormShow(Sender); };
  OnCloseQuery = [this](TObject *Sender, bool &CanClose) { FormCloseQuery(Sender, CanClose); };
}

// Detaching the view first keeps the grid, destroyed later with the form, from pointing at the
// data source that the unique_ptr member frees.
TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() { cxGrid1DBTableView1->setDataSource(nullptr); }

TPredicado TF_PesquisaGlobal5Report::Predicado(const std::string &operador, const std::string &valor) const {
  return ::Predicado(operador, valor);
}

// parametrosPesquisa starts empty. Open reads all its inputs from it, so it must be filled before
// each call.
void TF_PesquisaGlobal5Report::FormCreate(TObject *) { LimpaParametrosPesquisa(); }

void TF_PesquisaGlobal5Report::LimpaParametrosPesquisa() { parametrosPesquisa = TParametrosPesquisa{}; }

// The caller's statement becomes the derived table T, followed by the two marker lines. Every
// search therefore starts again from the caller's statement, not from the previous filter.
void TF_PesquisaGlobal5Report::AbreConsulta() {
  Query->Close();
  Query->SQL().Assign(
      std::vector<std::string>{"SELECT T.*  FROM (", parametrosPesquisa.Sql, ") T ", MarcadorWhere, MarcadorOrderBy});
  Query->Open();
}

// Returns a new list on OK, or nullptr on cancel or error. Parameters are cleared here on OK or
// error, and by FormCloseQuery on cancel.
std::unique_ptr<bde::TStringList> TF_PesquisaGlobal5Report::Open() {
  std::unique_ptr<bde::TStringList> resultado;
  try {
    TFechaConsulta fecha(*Query);
    TParametrosPesquisa &p = parametrosPesquisa;
    const bool multi = p.utilizaMultiplasSelecao;
    // Copied before the ATIVO check below can fill nomeCampoAtivo, so only a status column named
    // by the caller is removed from the search list.
    const std::string ativoDoChamador = p.nomeCampoAtivo;
    pnlMultiplasSelecao->setVisible(multi);
    grdColunSelecionado->setVisible(multi);

    AbreConsulta();
    tipos_.Le(*Query);
    // A statement that mentions ATIVO filters on it only when its result has such a column.
    if (p.nomeCampoAtivo.empty() && rtl::UpperCase(p.Sql).find("ATIVO") != std::string::npos &&
        PosicaoDoCampo(*Query, "ATIVO") >= 0)
      p.nomeCampoAtivo = "ATIVO";
    // Example: with an empty nomeCampoAtivo, SELECT ID, NOME, ATIVO FROM CLIENTES gets "ATIVO".
    // The check boxes then show, and grdAtivo is bound to that column.
    pnlAtivo->setVisible(!p.nomeCampoAtivo.empty());
    grdAtivo->setFieldName(p.nomeCampoAtivo);

    Panel1->setVisible(true);
    B_Localiza->setVisible(true);
    Pesquisar1->setEnabled(true);

    const int campos = Query->FieldCount();
    const int posAtivo = ativoDoChamador.empty() ? -1 : PosicaoDoCampo(*Query, ativoDoChamador);
    // The count leaves out SEL in multiple selection and the caller's status column. For example,
    // 8 fields with both give 6 data columns, which must not exceed ColunasDeDados.
    const int dados = campos - (multi ? 1 : 0) - (posAtivo >= 0 ? 1 : 0);
    if (dados > ColunasDeDados)
      throw bde::EDatabaseError("A pesquisa mostra no máximo " + std::to_string(ColunasDeDados) +
                                " colunas além de SEL e da coluna de situação; a instrução traz " +
                                std::to_string(dados) + ".");
    std::vector<std::string> itens;
    for (int i = 0; i < campos; ++i)
      itens.push_back(Query->Fields(i).FieldName());
    ComboBox1->setItems(itens);
    // Field i in column i with the check column, in column i + 1 without; the last column is the flag's.
    const int deslocamento = multi ? 0 : 1;
    // Example without the check column: deslocamento is 1, so column 0 gets no field, column 1
    // gets field 0 and column 2 gets field 1. Columns past the last field are cleared.
    for (int c = 0; c <= ColunasDeDados; ++c) {
      grid::TcxGridDBColumn *coluna = cxGrid1DBTableView1->Columns(c);
      const int campo = c - deslocamento;
      const bool ligado = campo >= 0 && campo < campos;
      coluna->setFieldName(ligado ? Query->Fields(campo).FieldName() : std::string());
      coluna->setCaption(ligado ? Query->Fields(campo).DisplayLabel() : std::string());
    }
    if (multi)
      grdColunSelecionado->setCaption("");

    if (posAtivo >= 0)
      ComboBox1->deleteItem(posAtivo);
    const int visiveisAte = ComboBox1->ItemCount() + deslocamento; // first hidden column
    // Example: fields ID, NOME, ATIVO, with ATIVO named by the caller and no multiple selection.
    // The list keeps 2 items and visiveisAte is 3, so columns 1 and 2 show and column 3, bound to
    // ATIVO, is hidden.
    for (int c = 1; c <= ColunasDeDados; ++c)
      cxGrid1DBTableView1->Columns(c)->setVisible(c < visiveisAte);

    // With more than 3 search entries each column is best-fitted; otherwise the columns stretch
    // across the grid.
    if (ComboBox1->ItemCount() > 3)
      cxGrid1DBTableView1->ApplyBestFit();
    else
      cxGrid1DBTableView1->setColumnAutoWidth(true);

    // Only the first SEL entry, matched in any case, leaves the list, so it cannot be picked as a
    // search column.
    if (multi) {
      const std::vector<std::string> restantes = ComboBox1->Items();
      for (int i = 0; i < static_cast<int>(restantes.size()); ++i)
        if (rtl::UpperCase(restantes[static_cast<size_t>(i)]) == "SEL") {
          ComboBox1->deleteItem(i);
          break;
        }
    }
    // Both preselections count from 1 over the list as it stands after the removals above.
    ComboBox1->setItemIndex(ComoInteiro(p.DefaultField) - 1);
    ComboBox2->setItemIndex(ComoInteiro(p.DefaultOperator) - 1);
    Tag = 1;

    const int resultField = ComoInteiro(p.ResultField);
    if (ShowModal() == mrOk) {
      auto lista = std::make_unique<bde::TStringList>();
      if (multi) {
        // Starting at the first row, the loop collects the value of every row whose SEL reads "1".
        // With a single row, its value is taken whether it is checked or not.
        Query->First();
        // Here ResultField indexes the fields from 0, while single selection below subtracts 1.
        const bde::TField &valor = Query->Fields(resultField);
        if (Query->RecordCount() == 1) {
          lista->Add(valor.AsString());
        } else {
          const bde::TField &sel = Query->FieldByName("SEL");
          for (; !Query->Eof(); Query->Next())
            if (sel.AsString() == "1")
              lista->Add(valor.AsString());
        }
      } else {
        lista->Add(Query->Fields(resultField - 1).AsString());
      }
      resultado = std::move(lista);
      // Parameters are cleared after a choice, so the next call starts from defaults.
      LimpaParametrosPesquisa();
    }
  } catch (...) {
    // Shown, and no list: a half-read result must not pass for a choice.
    LimpaParametrosPesquisa();
    // handleException reports the error, and the caller gets nullptr, the same as on cancel.
    Application().handleException(this);
    return nullptr;
  }
  return resultado;
}

// Open sets Tag to 1. The check boxes are reset while statusEmAjuste_ is set, so their click
// handlers skip searching. Then one search runs that does not accept a single hit by itself.
void TF_PesquisaGlobal5Report::FormShow(TObject *) {
  if (Tag == 1) {
    Word_Search->SetFocus();
    Word_Search->SelectAll();
  }
  statusEmAjuste_ = true;
  chkAtivos->setChecked(true);
  chkInativos->setChecked(false);
  statusEmAjuste_ = false;
  Pesquisa(true);
}

// Closing any way but OK clears the parameters. After OK, Open reads the choice and then clears
// them.
void TF_PesquisaGlobal5Report::FormCloseQuery(TObject *, bool &) {
  if (ModalResult() != mrOk)
    LimpaParametrosPesquisa();
}

void TF_PesquisaGlobal5Report::B_OKClick(TObject *) { setModalResult(mrOk); }

void TF_PesquisaGlobal5Report::B_CancelaClick(TObject *) { setModalResult(mrCancel); }

void TF_PesquisaGlobal5Report::B_LocalizaClick(TObject *) { Pesquisa(false); }

// Shared by the button, the check boxes and FormShow; primeira is true only when called from
// FormShow.
void TF_PesquisaGlobal5Report::Pesquisa(bool primeira) {
  const bool status = pnlAtivo->isVisibleTo(this);
  // When the status boxes are shown and both are unticked, the search stops with a message and the
  // grid keeps its rows.
  if (status && !chkAtivos->Checked() && !chkInativos->Checked()) {
    MessageDlg("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", mtInformation, {mbOK});
    return;
  }
  const TValorPesquisa valor = ValorDoPainel(painel_, tipos_);
  {
    ScopedCursor hourglass(crHourGlass);
    AbreConsulta();
    std::string situacao;
    // A condition is added only when exactly one box is ticked: Ativos alone gives the quoted name
    // = 1, Inativos alone = 0, and both ticked add none. The name is looked up in the freshly
    // opened result.
    if (status && chkAtivos->Checked() != chkInativos->Checked())
      situacao = NomeEntreAspas(CampoDoResultado(*Query, parametrosPesquisa.nomeCampoAtivo).FieldName()) +
                 (chkAtivos->Checked() ? " = 1" : " = 0");
    AplicaPesquisa(*Query, ComboBox1->Text(), CaixaSelecionada(painel_), ComboBox2->Text(), valor);
    // The status test is appended as its own AND line after AplicaPesquisa has rewritten the
    // statement.
    if (!situacao.empty())
      Query->SQL().Add("AND " + situacao);
    Query->Open();
  }
  // A count of 2 stops the handler silently through Abort. A count of 1 accepts the row, except on
  // the first search from FormShow.
  const int acertos = ContaAcertos(*Query);
  if (acertos == 2)
    rtl::Abort();
  if (acertos == 1 && !primeira)
    B_OKClick(B_OK);
}

void TF_PesquisaGlobal5Report::Pesquisar1Click(TObject *) { B_Localiza->Click(); }

void TF_PesquisaGlobal5Report::OK1Click(TObject *) { B_OK->Click(); }

void TF_PesquisaGlobal5Report::Cancela1Click(TObject *) { B_Cancela->Click(); }

void TF_PesquisaGlobal5Report::Localizar1Click(TObject *) {
  B_LocalizaClick(B_Localiza);
  cxGrid1->SetFocus();
}

void TF_PesquisaGlobal5Report::Word_SearchChange(TObject *) { B_Localiza->setEnabled(!Word_Search->Text().empty()); }

void TF_PesquisaGlobal5Report::Word_SearchKeyDown(TObject *, Word &Key, TShiftState) {
  if (Key == VK_RETURN)
    B_Localiza->Click();
}

// statusEmAjuste_ keeps FormShow's own setChecked calls from each starting a search.
void TF_PesquisaGlobal5Report::chkAtivosClick(TObject *) {
  if (!statusEmAjuste_)
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5Report::chkInativosClick(TObject *) {
  if (!statusEmAjuste_)
    B_LocalizaClick(B_Localiza);
}

// Nothing happens on an empty grid. In multiple selection, the clicked row's SEL is set to 1 first
// so that row is part of the result.
void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(TObject *) {
  if (Query->IsEmpty())
    return;
  if (parametrosPesquisa.utilizaMultiplasSelecao)
    Query->FieldByName("SEL").SetValue(rtl::Variant(int32_t(1)));
  B_OK->Click();
}

// Focused cells are white on the fill colour. Otherwise the text is red when the status boxes are
// shown and the row's grdAtivo text is anything but "1", such as 0 or empty.
void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(grid::TcxGridDBTableView *Sender,
                                                                 grid::TcxCustomDrawCell &Cell) {
  if (Cell.Focused) {
    Cell.TextColor = clWhite;
    Cell.BrushColor = kLinhaFocadaFundo;
    return;
  }
  const bool inativa = pnlAtivo->isVisibleTo(this) && Sender->DisplayText(Cell.RecordIndex, grdAtivo->Index()) != "1";
  Cell.TextColor = inativa ? kVermelho : clBlack;
}

// Walks every row writing novo(current SEL) into SEL, then returns to the previous row by RecNo.
// An empty result is left alone.
void TF_PesquisaGlobal5Report::MarcaTodos(int (*novo)(int atual)) {
  if (Query->IsEmpty())
    return;
  const int atual = Query->RecNo();
  bde::TField &sel = Query->FieldByName("SEL");
  for (Query->First(); !Query->Eof(); Query->Next())
    sel.SetValue(rtl::Variant(int32_t(novo(static_cast<int>(sel.AsInteger())))));
  Query->SetRecNo(atual);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(TObject *) {
  MarcaTodos([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(TObject *) {
  MarcaTodos([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(TObject *) {
  // 1 becomes 0, and any other value becomes 1.
  MarcaTodos([](int atual) { return atual == 1 ? 0 : 1; });
}

void TF_PesquisaGlobal5Report::DBGrid1DblClick(TObject *) { B_OK->Click(); }

void TF_PesquisaGlobal5Report::DBGrid3D1DblClick(TObject *) { B_OK->Click(); }

void TF_PesquisaGlobal5Report::B_SairClick(TObject *) { Close(); }

void TF_PesquisaGlobal5Report::B_SairClick2(TObject *) { Close(); }
