// The older search dialog TF_PesquisaGlobal2: one instance per plug-in (F_PesquisaGlobal2), created at
// start-up and freed by LibExit. Called like F_PesquisaGlobal5 without the initial sort column:
// Open(SQL, ResultField, DefaultField, DefaultOperator, Style) gives column ResultField of the accepted
// row or Null; its operators start with "Contendo", and a search never accepts a row by itself.
#pragma once

#include "framework/PesquisaLayout.h"
#include "platform/grid/DBGrid.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"

#include <memory>
#include <string>

namespace bde {
class TDataSource;
class TQuery;
} // namespace bde

class TF_PesquisaGlobal2 : public vcl::TForm {
public:
  // This unit's own style type, apart from that of F_PesquisaGlobal5.
  enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

  explicit TF_PesquisaGlobal2(QObject *AOwner);
  ~TF_PesquisaGlobal2() override;

  int ResultField = 0;
  bool WordSearch = false;
  vcl::TForm *TableForm = nullptr;

  rtl::Variant Open(const std::string &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
  TPredicado Predicado(const std::string &operador, const std::string &valor) const;

  vcl::TPanel *Panel_ToolBar;
  vcl::TToolBar *ToolBar1;
  vcl::TSpeedButton *B_OK;
  vcl::TSpeedButton *B_Cancela;
  vcl::TToolButton *ToolButton1;
  vcl::TSpeedButton *B_Tabela;
  vcl::TPanel *Panel1;
  vcl::TComboBox *ComboBox1;
  vcl::TComboBox *ComboBox2;
  vcl::TEdit *Word_Search;
  vcl::TRadioButton *RadioMinuscula;
  vcl::TRadioButton *RadioMaiuscula;
  vcl::TRadioButton *RadioIdentico;
  vcl::TSpeedButton *B_Pesquisa;
  grid::TDBGrid *DBGrid1;
  std::unique_ptr<bde::TQuery> Query;
  std::unique_ptr<bde::TDataSource> DataSource1;
  vcl::TPopupMenu *PopupMenu1;
  vcl::TMenuItem *Pesquisar1;
  vcl::TMenuItem *OK1;
  vcl::TMenuItem *Cancela1;
  vcl::TPopupMenu *PopupMenu2;
  vcl::TMenuItem *Localizar1;

  void FormShow(vcl::TObject *Sender);
  void B_PesquisaClick(vcl::TObject *Sender);
  void B_OKClick(vcl::TObject *Sender);
  void B_CancelaClick(vcl::TObject *Sender);
  void DBGrid1DblClick(vcl::TObject *Sender);
  void DBGrid3D1DblClick(vcl::TObject *Sender);
  void DBGrid1KeyDown(vcl::TObject *Sender, vcl::Word &Key, vcl::TShiftState Shift);
  void DBGrid1TitleClick(grid::TColumn *Column);
  void Word_SearchKeyDown(vcl::TObject *Sender, vcl::Word &Key, vcl::TShiftState Shift);
  void Word_SearchChange(vcl::TObject *Sender);
  void Pesquisar1Click(vcl::TObject *Sender);
  void Localizar1Click(vcl::TObject *Sender);
  void OK1Click(vcl::TObject *Sender);
  void Cancela1Click(vcl::TObject *Sender);

private:
  TPainelPesquisa painel_;
  TTiposDasColunas tipos_; // of the current call
};

extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
