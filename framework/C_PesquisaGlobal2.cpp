// Stored form F_PesquisaGlobal2 and its handlers.
#include "framework/C_PesquisaGlobal2.h"

#include "platform/bde/TDataSource.h"
#include "platform/bde/TQuery.h"
#include "platform/vcl/Screen.h"

using namespace vcl;

// Null until the plug-in creates the dialog at start-up; LibExit frees it.
TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QObject *AOwner) : TForm(AOwner) {
  setClassName("TF_PesquisaGlobal2");
  setName("F_PesquisaGlobal2");
  setCaption("Pesquisa ");
  setClientSize(705, 440);
  setFontSpec({.Name = "MS Sans Serif", .Size = 8});
  setPosition(poScreenCenter);
  // Key preview passes keystrokes to the form before the focused control receives them.
  setKeyPreview(true);

  const TBarraPesquisa barra = CriaBarraPesquisa(this, 705, false);
  Panel_ToolBar = barra.Panel_ToolBar;
  ToolBar1 = barra.ToolBar1;
  B_OK = barra.B_OK;
  B_Cancela = barra.B_Cancela;
  ToolButton1 = barra.ToolButton1;
  ToolButton1->setStyle(tbsSeparator);
  B_Tabela = barra.B_Tabela;

  // The panel is kept whole in painel_ because ValorDoPainel and CaixaSelecionada read it on every
  // search. This dialog's operator list comes from OperadoresContendo.
  painel_ = CriaPainelPesquisa(this, 705, OperadoresContendo());
  Panel1 = painel_.Panel1;
  ComboBox1 = painel_.ComboBox1;
  ComboBox2 = painel_.ComboBox2;
  Word_Search = painel_.Word_Search;
  RadioMinuscula = painel_.RadioMinuscula;
  RadioMaiuscula = painel_.RadioMaiuscula;
  RadioIdentico = painel_.RadioIdentico;
  // The case radio buttons sit at x 262. B_Pesquisa is created here inside Panel1 and sits to
  // their right at x 370, so hiding Panel1 hides it too.
  RadioMinuscula->setBounds(262, 3, 100, 16);
  RadioMaiuscula->setBounds(262, 19, 100, 16);
  B_Pesquisa = new TSpeedButton(Panel1, "B_Pesquisa");
  B_Pesquisa->setCaption("&Pesquisar");
  B_Pesquisa->setBounds(370, 26, 88, 25);

  // The form owns the query and its data source through unique_ptr; the grid only points at
  // DataSource1.
  Query = std::make_unique<bde::TQuery>("Data_Base");
  Query->SetName("Query");
  DataSource1 = std::make_unique<bde::TDataSource>(Query.get());
  DataSource1->SetName("DataSource1");
  DBGrid1 = new grid::TDBGrid(this, "DBGrid1");
  DBGrid1->setBounds(0, 91, 705, 349);
  DBGrid1->setAlign(alClient);
  DBGrid1->View()->setDataSource(DataSource1.get());

  const TMenusPesquisa menus = CriaMenusPesquisa(this, DBGrid1, "&Pesquisar", false, "Localizar1", "&Localizar", Panel1);
  PopupMenu1 = menus.PopupMenu1;
  Pesquisar1 = menus.Pesquisar1;
  OK1 = menus.OK1;
  Cancela1 = menus.Cancela1;
  PopupMenu2 = menus.PopupMenu2;
  Localizar1 = menus.Localizar;

  B_OK->OnClick = [this](TObject *Sender) { B_OKClick(Sender); };
  B_Cancela->OnClick = [this](TObject *Sender) { B_CancelaClick(Sender); };
  B_Pesquisa->OnClick = [this](TObject *Sender) { B_PesquisaClick(Sender); };
  DBGrid1->OnDblClick = [this](TObject *Sender) { DBGrid1DblClick(Sender); };
  DBGrid1->OnKeyDown = [this](TObject *Sender, Word &Key, TShiftState Shift) { DBGrid1KeyDown(Sender, Key, Shift); };
  DBGrid1->OnTitleClick = [this](grid::TColumn *Column) { DBGrid1TitleClick(Column); };
  Word_Search->OnKeyDown = [this](TObject *Sender, Word &Key, TShiftState Shift) {
    Word_SearchKeyDown(Sender, Key, Shift);
  };
  Pesquisar1->OnClick = [this](TObject *Sender) { Pesquisar1Click(Sender); };
  Localizar1->OnClick = [this](TObject *Sender) { Localizar1Click(Sender); };
  OK1->OnClick = [this](TObject *Sender) { OK1Click(Sender); };
  Cancela1->OnClick = [this](TObject *Sender) { Cancela1Click(Sender); };
  OnShow = [this](TObject *Sender) { FormShow(Sender); };
}

// This body runs before the unique_ptr members free DataSource1 and Query. The grid is destroyed
// later with the form, so detaching first leaves it no pointer to a freed source.
TF_PesquisaGlobal2::~TF_PesquisaGlobal2() { DBGrid1->View()->setDataSource(nullptr); }

TPredicado TF_PesquisaGlobal2::Predicado(const std::string &operador, const std::string &valor) const {
  return ::Predicado(operador, valor);
}

// The guard lives for the whole call and is destroyed on every exit, including an exception from
// Open or ShowModal. tipos_ is refreshed from the opened result, so a later search reads the typed
// text by this call's columns.
rtl::Variant TF_PesquisaGlobal2::Open(const std::string &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                      pgStyle Style) {
  TFechaConsulta fecha(*Query);
  Query->Close();
  Query->SQL().Assign(LinhasDaPesquisa(SQL));
  Query->Open();
  tipos_.Le(*Query);
  const bool palavra = Style == pgWordSearch;
  B_Pesquisa->setVisible(palavra);
  Panel1->setVisible(palavra);
  Pesquisar1->setEnabled(palavra);
  // Tag records the style, but FormShow here decides by whether Word_Search is visible.
  Tag = palavra ? 1 : 0;
  if (palavra) {
    std::vector<std::string> campos;
    for (int i = 0; i < Query->FieldCount(); ++i)
      campos.push_back(Query->Fields(i).FieldName());
    ComboBox1->setItems(campos);
    // DefaultField and DefaultOperator count from 1: DefaultField 2 selects item 1, the result's
    // second column.
    ComboBox1->setItemIndex(DefaultField - 1);
    ComboBox2->setItemIndex(DefaultOperator - 1);
  }
  // Any close other than OK returns Null. OK reads field ResultField - 1 of the grid's current
  // row, so ResultField 1 gives field 0.
  if (ShowModal() != mrOk)
    return rtl::Variant::Null();
  return Query->Fields(ResultField - 1).Value();
}

void TF_PesquisaGlobal2::FormShow(TObject *) {
  // In pgSingle Panel1 is hidden, so the text box is skipped and the form's default focus stands.
  if (Word_Search->isVisibleTo(this) && Word_Search->CanFocus()) {
    Word_Search->SetFocus();
    Word_Search->SelectAll();
  }
}

// The typed value is read before the hourglass appears, and the query is reopened after
// AplicaPesquisa rewrites it. No hit count follows, so even a single match waits for OK.
void TF_PesquisaGlobal2::B_PesquisaClick(TObject *) {
  const TValorPesquisa valor = ValorDoPainel(painel_, tipos_);
  ScopedCursor hourglass(crHourGlass);
  AplicaPesquisa(*Query, ComboBox1->Text(), CaixaSelecionada(painel_), ComboBox2->Text(), valor);
  Query->Open();
}

void TF_PesquisaGlobal2::B_OKClick(TObject *) { setModalResult(mrOk); }

void TF_PesquisaGlobal2::B_CancelaClick(TObject *) { setModalResult(mrCancel); }

// Double-click and Enter both go through B_OK->Click, so they take the OK button's path.
void TF_PesquisaGlobal2::DBGrid1DblClick(TObject *) { B_OK->Click(); }

void TF_PesquisaGlobal2::DBGrid3D1DblClick(TObject *) { B_OK->Click(); }

void TF_PesquisaGlobal2::DBGrid1KeyDown(TObject *, Word &Key, TShiftState) {
  if (Key == VK_RETURN)
    B_OK->Click();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(grid::TColumn *Column) {
  const std::string campo = Column->FieldName(); // the column goes when the query opens again
  ScopedCursor hourglass(crHourGlass);
  OrdenaPorCampo(*Query, campo);
}

// Enter in the text box runs the search through the button's own click.
void TF_PesquisaGlobal2::Word_SearchKeyDown(TObject *, Word &Key, TShiftState) {
  if (Key == VK_RETURN)
    B_Pesquisa->Click();
}

void TF_PesquisaGlobal2::Word_SearchChange(TObject *) {}

void TF_PesquisaGlobal2::Pesquisar1Click(TObject *) { B_Pesquisa->Click(); }

// The search handler is called directly, and then the grid takes the focus.
void TF_PesquisaGlobal2::Localizar1Click(TObject *) {
  B_PesquisaClick(B_Pesquisa);
  DBGrid1->SetFocus();
}

void TF_PesquisaGlobal2::OK1Click(TObject *) { B_OK->Click(); }

void TF_PesquisaGlobal2::Cancela1Click(TObject *) { B_Cancela->Click(); }
