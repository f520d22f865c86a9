// Plain data grid: automatic field columns and the title click.
#include "platform/grid/DBGrid.h"

#include <QHeaderView>

namespace grid {

// The grid's one view is named after the grid and makes its columns from the query's fields. The
// bold, clickable titles send each click to TitleClick.
TDBGrid::TDBGrid(QWidget *parent, std::string_view name) : TcxGrid(parent, name, std::string(name) + "View") {
  View()->setAutoCreateColumns(true);
  QFont bold = horizontalHeader()->font();
  bold.setBold(true);
  horizontalHeader()->setFont(bold);
  horizontalHeader()->setSectionsClickable(true);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) { TitleClick(section); });
}

void TDBGrid::TitleClick(int i) {
  // Columns gives null for an index with no column, so a click there fires no event.
  TColumn *column = Columns(i);
  if (column && OnTitleClick)
    vcl::guarded(this, [&] { OnTitleClick(column); });
}

} // namespace grid
