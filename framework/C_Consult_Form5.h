// The consultation base form: search, detail, print and chart buttons, and a grid sort by a click on
// a column title for grids whose query carries the search dialogs' marker comments.
#pragma once

#include "framework/C_Form5.h"
#include "platform/vcl/PrintDialog.h"

namespace grid {
class TcxGridDBColumn;
}

class TF_Consult_Form5 : public TF_Single_Form5 {
public:
  explicit TF_Consult_Form5(QObject *AOwner);

  vcl::TToolButton *ToolButton1;
  vcl::TSpeedButton *B_Localiza;
  vcl::TSpeedButton *b_detalhe;
  vcl::TSpeedButton *b_imprime;
  vcl::TSpeedButton *b_grafico;
  vcl::TPrintDialog *PrintDialog1;

  // Takes the focus off the current control so that a focused field runs its exit check; a failed
  // check ends the caller with the silent abort. A derived search handler calls it first.
  virtual void B_LocalizaClick(vcl::TObject *Sender);
  // Sorts the column's grid by that column: replaces the lines from the last "/* Clausula ORDER BY */"
  // on (or appends "/* Clausula WHERE */" when there is none) and opens the query again.
  virtual void CliqueTitulo(grid::TcxGridDBColumn *Column);
};
