// The search dialog TF_PesquisaGlobal5: one instance per plug-in (F_PesquisaGlobal5), created at start-up
// and freed by LibExit. A lookup hands it a SELECT and gets back one column of the row the user accepts:
//
//   const rtl::Variant v = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, "");
//   if (!v.isNull()) edtCodigo->setText(v.toString());
//
// Open(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField): ResultField is the 1-based
// column returned (with the column's own type), DefaultField the 1-based column preselected for
// searching, DefaultOperator the 1-based operator ("Iniciado", "Finalizado", "Contendo", "=", "<",
// "<=", ">", ">=", "<>"), OrderField a column to sort by at first or empty. Null means cancelled. A search
// that finds one row accepts it at once; a number or date column under a comparison is compared with the
// text read as a number or date. A server error raises out of Open to the error window.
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

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobal5 : public vcl::TForm {
public:
  explicit TF_PesquisaGlobal5(QObject *AOwner);
  ~TF_PesquisaGlobal5() override;

  rtl::Variant Open(const std::string &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                    const std::string &OrderField);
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
  grid::TDBGrid *DBGrid1;
  std::unique_ptr<bde::TQuery> Query;
  std::unique_ptr<bde::TDataSource> DataSource1;
  vcl::TPopupMenu *PopupMenu1;
  vcl::TMenuItem *Pesquisar1;
  vcl::TMenuItem *N1;
  vcl::TMenuItem *OK1;
  vcl::TMenuItem *Cancela1;
  vcl::TPopupMenu *PopupMenu2;
  vcl::TMenuItem *Localizar1;

  void B_OKClick(vcl::TObject *Sender);
  void B_CancelaClick(vcl::TObject *Sender);
  // Runs the search; one hit accepts it, two or more end silently on the first row.
  void B_LocalizaClick(vcl::TObject *Sender);
  void DBGrid1DblClick(vcl::TObject *Sender);
  void DBGrid3D1DblClick(vcl::TObject *Sender);
  void DBGrid1TitleClick(grid::TColumn *Column);
  void Pesquisar1Click(vcl::TObject *Sender);
  void OK1Click(vcl::TObject *Sender);
  void Cancela1Click(vcl::TObject *Sender);
  void Localizar1Click(vcl::TObject *Sender);
  void Word_SearchChange(vcl::TObject *Sender);
  void Word_SearchKeyDown(vcl::TObject *Sender, vcl::Word &Key, vcl::TShiftState Shift);
  void FormShow(vcl::TObject *Sender);
  void QueryAfterOpen(bde::TQuery *DataSet);
  void B_SairClick(vcl::TObject *Sender);
  void B_SairClick2(vcl::TObject *Sender);

private:
  TPainelPesquisa painel_;
  TTiposDasColunas tipos_; // of the current call
};

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
