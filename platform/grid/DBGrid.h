// The plain data grid: a read-only grid whose columns are the fields of its query, one per field, made
// anew at every open, with bold titles that report a click.
#pragma once

#include "platform/grid/Grid.h"

#include <functional>

namespace grid {

using TColumn = TcxGridDBColumn;
using TDBGridClickEvent = std::function<void(TColumn *Column)>;

class TDBGrid : public TcxGrid {
public:
  explicit TDBGrid(QWidget *parent, std::string_view name = {});

  // The grid's columns (those of its one view): column i shows field i of the open query.
  int ColumnCount() const { return View()->ColumnCount(); }
  TColumn *Columns(int i) const { return View()->Columns(i); }

  // A click on a column's title (dgTitleClick). The column lives until the query opens again.
  TDBGridClickEvent OnTitleClick;
  // Runs the title-click event for column i as a click on its title does.
  void TitleClick(int i);
};

} // namespace grid
