// The older search dialog TF_PesquisaGlobal: one instance per plug-in (F_PesquisaGlobal), created at
// start-up and freed by LibExit. The caller writes the statement into Query itself, with a parameter
// :WordSearch when WordSearch is set (the dialog binds the search text to it, upper-cased, with "%"
// by the search mode), sets ResultField, and calls Open; GetResults(i) then reads column i of the row.
#pragma once

#include "platform/grid/DBGrid.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Panels.h"
#include "platform/vcl/ToolBar.h"

#include <memory>
#include <vector>

namespace bde {
class TDataSource;
class TQuery;
} // namespace bde

class TF_PesquisaGlobal : public vcl::TForm {
public:
  explicit TF_PesquisaGlobal(QObject *AOwner);
  ~TF_PesquisaGlobal() override;

  int ResultField = 1;
  bool WordSearch = false;
  std::vector<rtl::Variant> Results;
  vcl::TForm *TableForm = nullptr;

  // Column ResultField of the accepted row, or Null on cancel.
  rtl::Variant Open();
  // Column index (1-based) of the accepted row; an index outside the row raises a clear error.
  rtl::Variant GetResults(int index) const;

  vcl::TPanel *Panel_ToolBar;
  vcl::TToolBar *ToolBar1;
  vcl::TSpeedButton *B_OK;
  vcl::TSpeedButton *B_Cancela;
  vcl::TToolButton *ToolButton1;
  vcl::TSpeedButton *B_Tabela;
  vcl::TPanel *Panel1;
  vcl::TLabel *Label1;
  vcl::TRadioButton *RadioButton1;
  vcl::TRadioButton *RadioButton2;
  vcl::TRadioButton *RadioButton3;
  vcl::TEdit *Word_Search;
  vcl::TSpeedButton *B_Pesquisa;
  grid::TDBGrid *DBGrid1;
  std::unique_ptr<bde::TQuery> Query;
  std::unique_ptr<bde::TDataSource> DataSource1;
  vcl::TPopupMenu *PopupMenu1;
  vcl::TMenuItem *Pesquisar1;
  vcl::TMenuItem *N1;
  vcl::TMenuItem *OK1;
  vcl::TMenuItem *Cancela1;
  vcl::TPopupMenu *PopupMenu2;
  vcl::TMenuItem *Pesquisar2;

  void FormShow(vcl::TObject *Sender);
  void B_PesquisaClick(vcl::TObject *Sender);
  void B_OKClick(vcl::TObject *Sender);
  void B_CancelaClick(vcl::TObject *Sender);
  void DBGrid1DblClick(vcl::TObject *Sender);
  void DBGrid3D1DblClick(vcl::TObject *Sender);
  void DBGrid1TitleClick(grid::TColumn *Column);
  void Pesquisar1Click(vcl::TObject *Sender);
  void Pesquisar2Click(vcl::TObject *Sender);
  void OK1Click(vcl::TObject *Sender);
  void Cancela1Click(vcl::TObject *Sender);

private:
  void LigaParametro();
};

// Sorts the grid's query by the column: keeps the statement's condition, sorts ascending, then
// descending on the next click; a statement that fails to open is put back ("Erro no filtro!").
void OrdenaPorColuna(grid::TDBGrid *Grid, grid::TColumn *Column);

extern TF_PesquisaGlobal *F_PesquisaGlobal;
