// Stored form F_PesquisaGlobal, its handlers and the text-based column sort.
#include "framework/C_PesquisaGlobal.h"

#include "framework/PesquisaLayout.h"
#include "framework/PesquisaSql.h"
#include "platform/bde/TDataSource.h"
#include "platform/bde/TQuery.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/Screen.h"

#include <algorithm>

using namespace vcl;

// This file never assigns the global, which starts null.
TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QObject *AOwner) : TForm(AOwner) {
  setClassName("TF_PesquisaGlobal");
  setName("F_PesquisaGlobal");
  setCaption("Pesquisa ");
  setClientSize(426, 336);
  setFontSpec({.Name = "MS Sans Serif", .Size = 8});
  setPosition(poScreenCenter);

  // The bar is built at the form's client width of 426. Its ToolButton1 is then restyled as a
  // plain separator.
  const TBarraPesquisa barra = CriaBarraPesquisa(this, 426, false);
  Panel_ToolBar = barra.Panel_ToolBar;
  ToolBar1 = barra.ToolBar1;
  B_OK = barra.B_OK;
  B_Cancela = barra.B_Cancela;
  ToolButton1 = barra.ToolButton1;
  ToolButton1->setStyle(tbsSeparator);
  B_Tabela = barra.B_Tabela;

  Panel1 = new TPanel(this, "Panel1");
  Panel1->setBevelOuter(bvNone);
  Panel1->setBounds(0, 37, 426, 54);
  Panel1->setAlign(alTop);
  Label1 = new TLabel(Panel1, "Label1");
  Label1->setCaption("Modo de Pesquisa:");
  Label1->setBounds(6, 6, 104, 13);
  auto modo = [&](const char *name, const char *caption, const char *hint, int left) {
    auto *r = new TRadioButton(Panel1, name);
    r->setCaption(caption);
    r->setHint(hint);
    r->setShowHint(true);
    r->setFontSpec({.Name = "MS Sans Serif", .Size = 8, .Italic = true});
    r->setBounds(left, 5, 95, 16);
    return r;
  };
  RadioButton1 = modo("RadioButton1", "Conteúdo", "Considera o conteúdo do campo para executar a pesquisa", 112);
  RadioButton2 = modo("RadioButton2", "Iniciado por", "Considera o início do campo para executar a pesquisa", 208);
  RadioButton3 = modo("RadioButton3", "Finalizado por", "Considera o final do campo para executar a pesquisa", 310);
  // Conteúdo starts checked, so a search wraps the text on both sides unless the user picks
  // another mode.
  RadioButton1->setChecked(true);
  Word_Search = new TEdit(Panel1, "Word_Search");
  Word_Search->setBounds(6, 28, 320, 21);
  B_Pesquisa = new TSpeedButton(Panel1, "B_Pesquisa");
  B_Pesquisa->setCaption("&Pesquisar");
  B_Pesquisa->setBounds(332, 26, 88, 25);

  // Query and DataSource1 are owned by the form through unique_ptr members rather than by the
  // widget tree.
  Query = std::make_unique<bde::TQuery>("Data_Base");
  Query->SetName("Query");
  DataSource1 = std::make_unique<bde::TDataSource>(Query.get());
  DataSource1->SetName("DataSource1");
  DBGrid1 = new grid::TDBGrid(this, "DBGrid1");
  DBGrid1->setBounds(0, 91, 426, 245);
  DBGrid1->setAlign(alClient);
  DBGrid1->View()->setDataSource(DataSource1.get());

  // The second menu's Localizar item is kept as Pesquisar2.
  const TMenusPesquisa menus = CriaMenusPesquisa(this, DBGrid1, "&Pesquisar", true, "Pesquisar2", "&Localizar", Panel1);
  PopupMenu1 = menus.PopupMenu1;
  Pesquisar1 = menus.Pesquisar1;
  N1 = menus.N1;
  OK1 = menus.OK1;
  Cancela1 = menus.Cancela1;
  PopupMenu2 = menus.PopupMenu2;
  Pesquisar2 = menus.Localizar;

  B_OK->OnClick = [this](TObject *Sender) { B_OKClick(Sender); };
  B_Cancela->OnClick = [this](TObject *Sender) { B_CancelaClick(Sender); };
  B_Pesquisa->OnClick = [this](TObject *Sender) { B_PesquisaClick(Sender); };
  DBGrid1->OnDblClick = [this](TObject *Sender) { DBGrid1DblClick(Sender); };
  DBGrid1->OnTitleClick = [this](grid::TColumn *Column) { DBGrid1TitleClick(Column); };
  Pesquisar1->OnClick = [this](TObject *Sender) { Pesquisar1Click(Sender); };
  Pesquisar2->OnClick = [this](TObject *Sender) { Pesquisar2Click(Sender); };
  OK1->OnClick = [this](TObject *Sender) { OK1Click(Sender); };
  Cancela1->OnClick = [this](TObject *Sender) { Cancela1Click(Sender); };
  OnShow = [this](TObject *Sender) { FormShow(Sender); };
}

// The grid view stops pointing at DataSource1 before the members are freed.
TF_PesquisaGlobal::~TF_PesquisaGlobal() { DBGrid1->View()->setDataSource(nullptr); }

void TF_PesquisaGlobal::LigaParametro() {
  // The trimmed box text, cased per cpMaiusculas, becomes the WordSearch parameter. For a text x,
  // Conteúdo gives "%x%", Iniciado por "x%" and Finalizado por "%x". With no mode checked, x is
  // bound bare.
  std::string texto = TextoNaCaixa(TCaixaPesquisa::cpMaiusculas, rtl::Trim(Word_Search->Text()));
  if (RadioButton1->Checked())
    texto = "%" + texto + "%";
  else if (RadioButton2->Checked())
    texto += "%";
  else if (RadioButton3->Checked())
    texto = "%" + texto;
  Query->ParamByName("WordSearch").SetAsString(texto);
}

void TF_PesquisaGlobal::FormShow(TObject *) {
  // When WordSearch is false the panel is hidden and no parameter is bound, yet the query is still
  // reopened. When it is true the box is cleared first, so Conteúdo binds "%%".
  Pesquisar1->setEnabled(WordSearch);
  Word_Search->Clear();
  if (WordSearch) {
    Panel1->setVisible(true);
    Word_Search->SetFocus();
    LigaParametro();
  } else {
    Panel1->setVisible(false);
  }
  Query->Close();
  Query->Open();
}

void TF_PesquisaGlobal::B_PesquisaClick(TObject *) {
  LigaParametro();
  Query->Close();
  Query->Open();
}

rtl::Variant TF_PesquisaGlobal::Open() {
  // The guard built on Query lives until Open returns, on both the cancel path and the OK path.
  TFechaConsulta fecha(*Query);
  if (ShowModal() != mrOk)
    return rtl::Variant::Null();
  // ResultField is 1-based: a ResultField of 2 returns the second field of the current row. The
  // whole row is then copied into Results. A cancel returns Null and leaves Results from the
  // previous pick.
  const rtl::Variant resultado = Query->Fields(ResultField - 1).Value();
  std::vector<rtl::Variant> linha;
  for (int i = 0; i < Query->FieldCount(); ++i)
    linha.push_back(Query->Fields(i).Value());
  Results = std::move(linha);
  return resultado;
}

rtl::Variant TF_PesquisaGlobal::GetResults(int index) const {
  // The index is 1-based like ResultField. After picking a row of 3 fields, GetResults(3) gives
  // the third, while 0 or 4 throws.
  if (index < 1 || index > static_cast<int>(Results.size()))
    throw rtl::Exception("Resultado " + std::to_string(index) + " inexistente: a linha escolhida tem " +
                         std::to_string(Results.size()) + " coluna(s).");
  return Results[static_cast<size_t>(index - 1)];
}

void TF_PesquisaGlobal::B_OKClick(TObject *) { setModalResult(mrOk); }

void TF_PesquisaGlobal::B_CancelaClick(TObject *) { setModalResult(mrCancel); }

void TF_PesquisaGlobal::DBGrid1DblClick(TObject *) { B_OK->Click(); }

void TF_PesquisaGlobal::DBGrid3D1DblClick(TObject *) { B_OK->Click(); }

void TF_PesquisaGlobal::DBGrid1TitleClick(grid::TColumn *Column) { OrdenaPorColuna(DBGrid1, Column); }

// The button's Click runs B_PesquisaClick through OnClick.
void TF_PesquisaGlobal::Pesquisar1Click(TObject *) { B_Pesquisa->Click(); }

void TF_PesquisaGlobal::Pesquisar2Click(TObject *) {
  // The handler is called directly, then focus moves to the grid so the user can browse the new
  // rows.
  B_PesquisaClick(B_Pesquisa);
  DBGrid1->SetFocus();
}

void TF_PesquisaGlobal::OK1Click(TObject *) { B_OK->Click(); }

void TF_PesquisaGlobal::Cancela1Click(TObject *) { B_Cancela->Click(); }

namespace {
// At most one trailing "\n" and then one "\r" are removed, so "x\r\n" gives "x".
std::string SemQuebraFinal(std::string s) {
  if (!s.empty() && s.back() == '\n')
    s.pop_back();
  if (!s.empty() && s.back() == '\r')
    s.pop_back();
  return s;
}

std::string Minusculas(std::string s) {
  // Only A to Z change, each by 32, so the copy keeps every byte position of the original.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return s;
}
} // namespace

void OrdenaPorColuna(grid::TDBGrid *Grid, grid::TColumn *Column) {
  ScopedCursor hourglass(crHourGlass);
  bde::TQuery *query = Grid ? Grid->View()->DataSet() : nullptr;
  if (!query || !Column)
    return;
  // campo is the quoted name of the result field behind the column, used both to build the order
  // clause and to match it.
  const std::string campo = NomeEntreAspas(CampoDoResultado(*query, Column->FieldName()).FieldName());
  const std::string texto = query->SQL().Text();
  // The parameters are copied before the text changes and assigned back after each new text is
  // set. Bound values such as WordSearch survive the swap.
  const bde::TParams parametros = query->Params();

  // Byte positions match between the text and its lower-cased copy (ASCII letters only change).
  const std::string baixo = Minusculas(texto);
  // Both searches take the first occurrence in the lower-cased copy, and the positions are then
  // applied to the original text.
  const size_t where = baixo.find("where");
  const size_t order = baixo.find("order by");
  std::string condicao, ordemAntiga, base = texto;
  if (where != std::string::npos) {
    const size_t inicio = where + 6;
    if (order == std::string::npos)
      condicao = inicio < texto.size() ? SemQuebraFinal(texto.substr(inicio)) : std::string();
    else if (order > inicio)
      condicao = texto.substr(inicio, order - inicio);
    base = texto.substr(0, where);
  } else if (order != std::string::npos) {
    base = texto.substr(0, order);
  }
  if (order != std::string::npos && order + 9 <= texto.size())
    ordemAntiga = SemQuebraFinal(texto.substr(order + 9));

  std::string novo = base;
  if (!rtl::Trim(condicao).empty())
    novo += " where " + rtl::Trim(condicao);
  // Only a previous ascending clause written exactly in this form flips the sort to descending.
  // Any other text starts again at ascending, so clicks on one column alternate between the two.
  const std::string direcao = texto.find(" order by " + campo + " ASC /* ORDER ASC */") != std::string::npos
                                  ? " DESC /* ORDER DESC */"
                                  : " ASC /* ORDER ASC */";
  // When the old order tail is exactly campo with no direction, no order clause is added and the
  // rows come back unsorted.
  if (ordemAntiga != campo)
    novo += " order by " + campo + direcao;

  try {
    query->Close();
    query->SQL().SetText(novo);
    query->Params().AssignValues(parametros);
    query->Open();
  } catch (const std::exception &) {
    MessageDlg("Erro no filtro!", mtError, {mbOK});
    query->Close();
    query->SQL().SetText(texto);
    query->Params().AssignValues(parametros);
    query->Open();
    rtl::Abort();
  }
}
