// The multi-select search dialog TF_PesquisaGlobal5Report: one instance per plug-in
// (F_PesquisaGlobal5Report), created at start-up and freed by LibExit. A caller fills parametrosPesquisa
// anew before every call (the fields go back to their defaults after each one) and gets the picked values
// as text, or no list when the user cancels:
//
//   auto &p = F_PesquisaGlobal5Report->parametrosPesquisa;
//   p.Sql = "select 0 sel, codigo \"Código\", nome \"Empresa\" from ...";
//   p.utilizaMultiplasSelecao = true; // the first column must be SEL, holding 0 or 1
//   p.ResultField = 1;                // among the columns after SEL
//   if (std::unique_ptr<bde::TStringList> lista = F_PesquisaGlobal5Report->Open())
//     for (int i = 0; i < lista->Count(); ++i) use((*lista)[i]);
//
// With nomeCampoAtivo (or a statement that mentions ATIVO and has a result column ATIVO) the dialog
// filters on that 0/1 column with its "Ativos" and "Inativos" boxes. A failure inside Open is shown in the error window and gives no list.
#pragma once

#include "framework/C_PesquisaGlobal5.h"
#include "platform/bde/TStringList.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"

#include <memory>
#include <string>

namespace bde {
class TDataSource;
class TQuery;
} // namespace bde

struct TParametrosPesquisa {
  std::string Sql;
  rtl::Variant ResultField = rtl::Variant(int32_t(1));
  rtl::Variant DefaultField = rtl::Variant(int32_t(2));
  rtl::Variant DefaultOperator = rtl::Variant(int32_t(3));
  std::string nomeCampoAtivo;
  pgStyle Style = pgWordSearch;
  bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public vcl::TForm {
public:
  explicit TF_PesquisaGlobal5Report(QObject *AOwner);
  ~TF_PesquisaGlobal5Report() override;

  TParametrosPesquisa parametrosPesquisa;

  // The picked values, owned by the caller; null when cancelled or when the dialog failed.
  std::unique_ptr<bde::TStringList> Open();
  TPredicado Predicado(const std::string &operador, const std::string &valor) const;

  vcl::TPanel *Panel_ToolBar;
  vcl::TToolBar *ToolBar1;
  vcl::TSpeedButton *B_OK;
  vcl::TSpeedButton *B_Cancela;
  vcl::TToolButton *ToolButton1;
  vcl::TSpeedButton *B_Localiza;
  vcl::TSpeedButton *B_Tabela;
  vcl::TPanel *Panel1;
  vcl::TComboBox *ComboBox1;
  vcl::TComboBox *ComboBox2;
  vcl::TEdit *Word_Search;
  vcl::TRadioButton *RadioMaiuscula;
  vcl::TRadioButton *RadioMinuscula;
  vcl::TRadioButton *RadioIdentico;
  vcl::TPanel *pnlAtivo;
  vcl::TCheckBox *chkAtivos;
  vcl::TCheckBox *chkInativos;
  grid::TcxGrid *cxGrid1;
  grid::TcxGridDBTableView *cxGrid1DBTableView1;
  grid::TcxGridDBColumn *grdColunSelecionado;
  grid::TcxGridDBColumn *grdAtivo;
  vcl::TPanel *pnlMultiplasSelecao;
  vcl::TSpeedButton *b_SelecionarTodos;
  vcl::TSpeedButton *b_DesmarcarTodos;
  vcl::TSpeedButton *b_InverterSelecao;
  std::unique_ptr<bde::TQuery> Query;
  std::unique_ptr<bde::TDataSource> DataSource1;
  vcl::TPopupMenu *PopupMenu1;
  vcl::TMenuItem *Pesquisar1;
  vcl::TMenuItem *N1;
  vcl::TMenuItem *OK1;
  vcl::TMenuItem *Cancela1;
  vcl::TPopupMenu *PopupMenu2;
  vcl::TMenuItem *Localizar1;

  // The nine data columns between the check column and the active-flag column.
  static constexpr int ColunasDeDados = 9;

  void FormCreate(vcl::TObject *Sender);
  void FormShow(vcl::TObject *Sender);
  void FormCloseQuery(vcl::TObject *Sender, bool &CanClose);
  void B_OKClick(vcl::TObject *Sender);
  void B_CancelaClick(vcl::TObject *Sender);
  void B_LocalizaClick(vcl::TObject *Sender);
  void Pesquisar1Click(vcl::TObject *Sender);
  void OK1Click(vcl::TObject *Sender);
  void Cancela1Click(vcl::TObject *Sender);
  void Localizar1Click(vcl::TObject *Sender);
  void Word_SearchChange(vcl::TObject *Sender);
  void Word_SearchKeyDown(vcl::TObject *Sender, vcl::Word &Key, vcl::TShiftState Shift);
  void chkAtivosClick(vcl::TObject *Sender);
  void chkInativosClick(vcl::TObject *Sender);
  void cxGrid1DBTableView1DblClick(vcl::TObject *Sender);
  void cxGrid1DBTableView1CustomDrawCell(grid::TcxGridDBTableView *Sender, grid::TcxCustomDrawCell &Cell);
  void b_SelecionarTodosClick(vcl::TObject *Sender);
  void b_DesmarcarTodosClick(vcl::TObject *Sender);
  void b_InverterSelecaoClick(vcl::TObject *Sender);
  void DBGrid1DblClick(vcl::TObject *Sender);
  void DBGrid3D1DblClick(vcl::TObject *Sender);
  void B_SairClick(vcl::TObject *Sender);
  void B_SairClick2(vcl::TObject *Sender);

private:
  void AbreConsulta();
  void LimpaParametrosPesquisa();
  void Pesquisa(bool primeira);
  // Sets SEL of every row from its current value, then returns to the row that was current.
  void MarcaTodos(int (*novo)(int atual));

  TPainelPesquisa painel_;
  TTiposDasColunas tipos_; // of the current call
  bool statusEmAjuste_ = false;
  bool primeiraPesquisa_ = false;
};

extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
