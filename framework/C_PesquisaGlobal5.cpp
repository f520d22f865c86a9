// Stored form F_PesquisaGlobal5 and its handlers.
#include "framework/C_PesquisaGlobal5.h"

#include "platform/bde/TDataSource.h"
#include "platform/bde/TQuery.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Screen.h"

using namespace vcl;

// Null until the plug-in creates the dialog at start-up; LibExit frees it.
TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QObject *AOwner) : TForm(AOwner) {
  setClassName("TF_PesquisaGlobal5");
  setName("F_PesquisaGlobal5");
  setCaption("Pesquisa ");
  setClientSize(540, 438);
  setFontSpec({.Name = "MS Sans Serif", .Size = 8});
  setPosition(poScreenCenter);

  // Passing true gives the bar the B_Localiza button, which this dialog uses to run its search.
  const TBarraPesquisa barra = CriaBarraPesquisa(this, 540, true);
  Panel_ToolBar = barra.Panel_ToolBar;
  ToolBar1 = barra.ToolBar1;
  B_OK = barra.B_OK;
  B_Cancela = barra.B_Cancela;
  ToolButton1 = barra.ToolButton1;
  B_Localiza = barra.B_Localiza;
  B_Tabela = barra.B_Tabela;

  // Operators here start with "Iniciado", so by the header's order DefaultOperator 3 selects
  // "Contendo".
  painel_ = CriaPainelPesquisa(this, 540, OperadoresIniciado());
  Panel1 = painel_.Panel1;
  ComboBox1 = painel_.ComboBox1;
  ComboBox2 = painel_.ComboBox2;
  Word_Search = painel_.Word_Search;
  RadioMaiuscula = painel_.RadioMaiuscula;
  RadioMinuscula = painel_.RadioMinuscula;
  RadioIdentico = painel_.RadioIdentico;

  Query = std::make_unique<bde::TQuery>("Data_Base");
  Query->SetName("Query");
  // The hook runs after every open of the query: the first one in Open and each reopen after a
  // search or a sort.
  Query->AfterOpen = [this](bde::TQuery *q) { QueryAfterOpen(q); };
  DataSource1 = std::make_unique<bde::TDataSource>(Query.get());
  DataSource1->SetName("DataSource1");
  DBGrid1 = new grid::TDBGrid(this, "DBGrid1");
  DBGrid1->setBounds(0, 91, 540, 347);
  DBGrid1->setAlign(alClient);
  DBGrid1->View()->setDataSource(DataSource1.get());

  const TMenusPesquisa menus = CriaMenusPesquisa(this, DBGrid1, "&Localizar", true, "Localizar1", "Localizar", Word_Search);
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
  DBGrid1->OnDblClick = [this](TObject *Sender) { DBGrid1DblClick(Sender); };
  DBGrid1->OnTitleClick = [this](grid::TColumn *Column) { DBGrid1TitleClick(Column); };
  Pesquisar1->OnClick = [this](TObject *Sender) { Pesquisar1Click(Sender); };
  OK1->OnClick = [this](TObject *Sender) { OK1Click(Sender); };
  Cancela1->OnClick = [this](TObject *Sender) { Cancela1Click(Sender); };
  Localizar1->OnClick = [this](TObject *Sender) { Localizar1Click(Sender); };
  Word_Search->OnChange = [this](TObject *Sender) { Word_SearchChange(Sender); };
  Word_Search->OnKeyDown = [this](TObject *Sender, Word &Key, TShiftState Shift) {
    Word_SearchKeyDown(Sender, Key, Shift);
  };
  OnShow = [this](TObject *Sender) { FormShow(Sender); };
}

// Detaching before the unique_ptr members free the source keeps the grid, which is destroyed later
// with the form, from holding a freed pointer.
TF_PesquisaGlobal5::~TF_PesquisaGlobal5() { DBGrid1->View()->setDataSource(nullptr); }

TPredicado TF_PesquisaGlobal5::Predicado(const std::string &operador, const std::string &valor) const {
  return ::Predicado(operador, valor);
}

rtl::Variant TF_PesquisaGlobal5::Open(const std::string &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                      pgStyle Style, const std::string &OrderField) {
  // Destroyed on every exit from Open, including the server errors the header says rise to the
  // error window.
  TFechaConsulta fecha(*Query);

  Query->Close();
  std::vector<std::string> linhas = LinhasDaPesquisa(SQL);
  // OrderField is trimmed first. "  NOME " adds ORDER BY with the quoted name NOME, and a blank
  // value adds nothing.
  const std::string ordem = rtl::Trim(OrderField);
  if (!ordem.empty())
    linhas.push_back("ORDER BY " + NomeEntreAspas(ordem));
  Query->SQL().Assign(linhas);
  Query->Open();
  if (!ordem.empty())
    CampoDoResultado(*Query, ordem); // the sort column must be one of the result's
  tipos_.Le(*Query);

  if (Style == pgWordSearch) {
    B_Localiza->setVisible(true);
    Panel1->setVisible(true);
    Pesquisar1->setEnabled(true);
    std::vector<std::string> campos;
    // -1 means no ROWID column. Matching ignores case, and if several columns match, the last one
    // wins.
    int rowid = -1;
    for (int i = 0; i < Query->FieldCount(); ++i) {
      campos.push_back(Query->Fields(i).FieldName());
      if (rtl::UpperCase(campos.back()) == "ROWID")
        rowid = i;
    }
    ComboBox1->setItems(campos);
    ComboBox1->setItemIndex(DefaultField - 1);
    if (rowid >= 0) {
      // The preselection counts the ROWID entry; choosing it falls back to the first column shown.
      const int selecionado = ComboBox1->ItemIndex();
      // Example: with columns ID, ROWID, NOME, DefaultField 3 preselects index 2. ROWID at 1 is
      // removed, and NOME moves to index 1. DefaultField 2 would have pointed at ROWID and becomes
      // ID at index 0.
      ComboBox1->deleteItem(rowid);
      ComboBox1->setItemIndex(selecionado == rowid ? 0 : selecionado > rowid ? selecionado - 1 : selecionado);
    }
    ComboBox2->setItemIndex(DefaultOperator - 1);
    Tag = 1;
  } else {
    B_Localiza->setVisible(false);
    Panel1->setVisible(false);
    Pesquisar1->setEnabled(false);
    Tag = 0;
  }

  // Any close but OK returns Null. OK reads field ResultField - 1 of the current row, with the
  // column's own type.
  if (ShowModal() != mrOk)
    return rtl::Variant::Null();
  return Query->Fields(ResultField - 1).Value();
}

void TF_PesquisaGlobal5::B_OKClick(TObject *) { setModalResult(mrOk); }

void TF_PesquisaGlobal5::B_CancelaClick(TObject *) { setModalResult(mrCancel); }

// The typed value is read using tipos_ before any query work. The hourglass is limited to the
// inner block, so it is restored before the count decides whether to stop or accept.
void TF_PesquisaGlobal5::B_LocalizaClick(TObject *) {
  const TValorPesquisa valor = ValorDoPainel(painel_, tipos_);
  {
    ScopedCursor hourglass(crHourGlass);
    AplicaPesquisa(*Query, ComboBox1->Text(), CaixaSelecionada(painel_), ComboBox2->Text(), valor);
    Query->Open();
  }
  const int acertos = ContaAcertos(*Query);
  if (acertos == 2)
    rtl::Abort();
  // B_OKClick sets mrOk, which ends ShowModal in Open and returns the single hit.
  if (acertos == 1)
    B_OKClick(B_OK);
}

void TF_PesquisaGlobal5::DBGrid1DblClick(TObject *) { B_OK->Click(); }

void TF_PesquisaGlobal5::DBGrid3D1DblClick(TObject *) { B_OK->Click(); }

void TF_PesquisaGlobal5::DBGrid1TitleClick(grid::TColumn *Column) {
  const std::string campo = Column->FieldName(); // the column goes when the query opens again
  ScopedCursor hourglass(crHourGlass);
  OrdenaPorCampo(*Query, campo);
}

void TF_PesquisaGlobal5::Pesquisar1Click(TObject *) { B_Localiza->Click(); }

void TF_PesquisaGlobal5::OK1Click(TObject *) { B_OK->Click(); }

void TF_PesquisaGlobal5::Cancela1Click(TObject *) { B_Cancela->Click(); }

// The search's silent stop on several hits ends this handler too, so the focus stays in the text.
void TF_PesquisaGlobal5::Localizar1Click(TObject *) {
  B_LocalizaClick(B_Localiza);
  DBGrid1->SetFocus();
}

// The search button is enabled only while the text box holds text.
void TF_PesquisaGlobal5::Word_SearchChange(TObject *) { B_Localiza->setEnabled(!Word_Search->Text().empty()); }

void TF_PesquisaGlobal5::Word_SearchKeyDown(TObject *, Word &Key, TShiftState) {
  if (Key == VK_RETURN)
    B_Localiza->Click();
}

// Tag was set by Open. With 1, the search text gets the focus with its content selected for
// retyping; otherwise the grid gets it.
void TF_PesquisaGlobal5::FormShow(TObject *) {
  if (Tag == 1) {
    Word_Search->SetFocus();
    Word_Search->SelectAll();
  } else {
    DBGrid1->SetFocus();
  }
}

// Each grid column whose field is ROWID, in any case, is hidden; Open separately removes it from
// the search list.
void TF_PesquisaGlobal5::QueryAfterOpen(bde::TQuery *) {
  for (int i = 0; i < DBGrid1->ColumnCount(); ++i)
    if (rtl::UpperCase(DBGrid1->Columns(i)->FieldName()) == "ROWID")
      DBGrid1->Columns(i)->setVisible(false);
}

void TF_PesquisaGlobal5::B_SairClick(TObject *) { Close(); }

void TF_PesquisaGlobal5::B_SairClick2(TObject *) { Close(); }
