// Grid over a query: the view's row copy, the Qt model and painting, the footer row and focus sync.
#include "platform/grid/Grid.h"

#include "platform/bde/TDataSource.h"
#include "platform/bde/TQuery.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/grid/GridTexts.h"
#include "platform/rtl/Convert.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <limits>

namespace grid {

namespace {

Qt::Alignment QtAlign(vcl::TAlignment a) {
  // Right and center map to their Qt values. Every other alignment is left.
  switch (a) {
  case vcl::taRightJustify:
    return Qt::AlignRight;
  case vcl::taCenter:
    return Qt::AlignHCenter;
  default:
    return Qt::AlignLeft;
  }
}

// Both strings are upper-cased copies before they are compared.
bool EqualsNoCase(std::string_view a, std::string_view b) { return rtl::UpperCase(a) == rtl::UpperCase(b); }

} // namespace

// ---- Qt model over the view's row copy ----

class GridModel : public QAbstractTableModel {
public:
  // The model is a child of the view object and reads the view's copied rows, never the query
  // itself.
  explicit GridModel(TcxGridDBTableView &view) : QAbstractTableModel(&view), view_(view) {}

  // The table is flat, so any valid parent has no rows or columns under it.
  int rowCount(const QModelIndex &parent = {}) const override {
    return parent.isValid() ? 0 : view_.RecordCount();
  }
  int columnCount(const QModelIndex &parent = {}) const override {
    return parent.isValid() ? 0 : view_.ColumnCount();
  }
  QVariant data(const QModelIndex &index, int role) const override {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) {
      const auto *c = view_.Columns(index.column());
      // Check box columns give no text, because the delegate draws a box for them instead.
      if (c->PropertiesKind() == pkCheckBox) return {};
      return QString::fromStdString(view_.DisplayText(index.row(), index.column()));
    }
    return {};
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    // Only horizontal titles are given, since the grid hides its vertical header.
    if (o != Qt::Horizontal || section < 0 || section >= view_.ColumnCount()) return {};
    const auto *c = view_.Columns(section);
    if (role == Qt::DisplayRole) return QString::fromStdString(c->Caption());
    // As an int: a Qt::Alignment variant would register its type with Qt from this library, and Qt would
    // keep pointing into it after the unload.
    if (role == Qt::TextAlignmentRole) return static_cast<int>(QtAlign(c->HeaderAlignmentHorz()) | Qt::AlignVCenter);
    return {};
  }
  void reset() {
    beginResetModel();
    endResetModel();
  }
  // reset is split in two so that reload can replace both the columns and the rows between the
  // begin and the end.
  void beginReset() { beginResetModel(); }
  void endReset() { endResetModel(); }
  void rowChanged(int row) {
    // A row outside the copy is ignored. For a valid row, every column of that row is reported as
    // changed.
    if (row >= 0 && row < rowCount()) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
  }
  // std::max keeps the range at 0..0 when there are no columns.
  void headersChanged() { emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1)); }

private:
  TcxGridDBTableView &view_;
};

// ---- painting of cells by the view's styles ----

class GridDelegate : public QStyledItemDelegate {
public:
  GridDelegate(TcxGridDBTableView &view, QObject *parent) : QStyledItemDelegate(parent), view_(view) {}

  void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    // CellStyle already holds the colours chosen by any OnCustomDrawCell handler.
    const TcxCustomDrawCell cell = view_.CellStyle(index.row(), index.column());
    p->save();
    p->fillRect(option.rect, cell.BrushColor);
    const auto *col = cell.Column;
    if (col->PropertiesKind() == pkCheckBox) {
      QStyleOptionButton box;
      const int s = QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth);
      // The indicator is centred in the cell at the style's indicator size. It shows as checked
      // only when the text equals ValueChecked exactly.
      box.rect = QRect(option.rect.center().x() - s / 2, option.rect.center().y() - s / 2, s, s);
      box.state = QStyle::State_Enabled | (cell.DisplayText == col->ValueChecked() ? QStyle::State_On : QStyle::State_Off);
      QApplication::style()->drawControl(QStyle::CE_CheckBox, &box, p);
    } else {
      p->setPen(cell.TextColor);
      p->setFont(option.font);
      // The text keeps 3 pixels on each side and is cut with an ellipsis on the right when it does
      // not fit.
      const QRect r = option.rect.adjusted(3, 0, -3, 0);
      const auto align = view_.CellAlignment(index.column());
      p->drawText(r, static_cast<int>(align | Qt::AlignVCenter),
                  option.fontMetrics.elidedText(QString::fromStdString(cell.DisplayText), Qt::ElideRight, r.width()));
    }
    // The focus frame is drawn in one cell only: the focused record's cell in the focused column,
    // while the grid has the keyboard focus.
    if (cell.Focused && index.column() == view_.focusedColumnIndex() && view_.Grid().hasFocus()) {
      QStyleOptionFocusRect fr;
      fr.rect = option.rect.adjusted(1, 1, -1, -1);
      fr.backgroundColor = cell.BrushColor;
      QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fr, p);
    }
    p->restore();
  }

private:
  TcxGridDBTableView &view_;
};

// ---- footer row ----

class GridFooter : public QWidget {
public:
  GridFooter(TcxGrid &grid) : QWidget(&grid), grid_(grid) { setObjectName("Footer"); }

  // One line of the grid font plus 8 pixels.
  int preferredHeight() const { return fontMetrics().height() + 8; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(221, 236, 254));
    p.setPen(QColor(127, 157, 185));
    p.drawLine(0, 0, width(), 0);
    auto *view = grid_.View();
    const int offset = grid_.horizontalHeader()->offset();
    for (int c = 0; c < view->ColumnCount(); ++c) {
      if (grid_.isColumnHidden(c)) continue;
      // Each footer cell takes its header section's position minus the scroll offset, so the
      // footer scrolls with the columns.
      const int x = grid_.horizontalHeader()->sectionPosition(c) - offset;
      const int w = grid_.horizontalHeader()->sectionSize(c);
      const QRect cellRect(x + 1, 2, w - 2, height() - 4);
      std::string text;
      // When several summaries point at one column, the last one's text is shown.
      for (int i = 0; i < view->FooterSummaryCount(); ++i)
        if (view->FooterSummaryItems(i).Column == view->Columns(c)) text = view->FooterSummaryText(i);
      // Columns without a summary text get no box.
      if (text.empty()) continue;
      p.setPen(QColor(127, 157, 185));
      p.drawRect(cellRect.adjusted(0, 0, -1, -1));
      p.setPen(Qt::black);
      p.drawText(cellRect.adjusted(3, 0, -3, 0), static_cast<int>(view->CellAlignment(c) | Qt::AlignVCenter),
                 QString::fromStdString(text));
    }
  }

private:
  TcxGrid &grid_;
};

// ---- column ----

TcxGridDBColumn::TcxGridDBColumn(TcxGridDBTableView &view, std::string name) : view_(&view), name_(std::move(name)) {}

int TcxGridDBColumn::Index() const {
  // The position is found by a linear search over the view's columns. A column not found there
  // gives -1.
  for (int i = 0; i < view_->ColumnCount(); ++i)
    if (view_->Columns(i) == this) return i;
  return -1;
}

void TcxGridDBColumn::setCaption(std::string caption) {
  // columnsChanged refreshes the titles and then reapplies visibility and widths.
  caption_ = std::move(caption);
  view_->columnsChanged();
}

void TcxGridDBColumn::setFieldName(std::string name) {
  // The values are copied per column, so a new field name needs the rows read again.
  fieldName_ = std::move(name);
  view_->reload();
}

void TcxGridDBColumn::setWidth(int width) {
  // A negative width is stored as 0.
  width_ = std::max(0, width);
  view_->columnsChanged();
}

void TcxGridDBColumn::setVisible(bool v) {
  visible_ = v;
  view_->columnsChanged();
}

void TcxGridDBColumn::setHeaderAlignmentHorz(vcl::TAlignment a) {
  headerAlignment_ = a;
  view_->columnsChanged();
}

void TcxGridDBColumn::setAlignment(vcl::TAlignment a) {
  alignment_ = a;
  view_->columnsChanged();
}

void TcxGridDBColumn::setCheckBox(std::string valueChecked, std::string valueUnchecked) {
  // The checked and unchecked values are compared with the cell's text, not with its typed value.
  kind_ = pkCheckBox;
  valueChecked_ = std::move(valueChecked);
  valueUnchecked_ = std::move(valueUnchecked);
  view_->columnsChanged();
}

// ---- view ----

TcxGridDBTableView::TcxGridDBTableView(TcxGrid &grid, std::string name) : QObject(&grid), grid_(&grid) {
  setObjectName(QString::fromStdString(name));
}

TcxGridDBTableView::~TcxGridDBTableView() {
  if (dataSource_) dataSource_->RemoveListener(this);
}

void TcxGridDBTableView::setDataSource(bde::TDataSource *ds) {
  // Setting the same source again does nothing, which avoids a reload.
  if (ds == dataSource_) return;
  if (dataSource_) dataSource_->RemoveListener(this);
  dataSource_ = ds;
  if (dataSource_) dataSource_->AddListener(this);
  // The rows are copied again from the new source, or cleared when there is none.
  reload();
}

bde::TQuery *TcxGridDBTableView::DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }

TcxGridDBColumn *TcxGridDBTableView::CreateColumn(std::string name) {
  // The rows are read again so that the new column gets its values.
  columns_.push_back(std::make_unique<TcxGridDBColumn>(*this, std::move(name)));
  reload();
  return columns_.back().get();
}

TcxGridDBColumn *TcxGridDBTableView::Columns(int i) const {
  // Out of range, including -1, gives null.
  return i >= 0 && i < ColumnCount() ? columns_[i].get() : nullptr;
}

TcxGridDBColumn *TcxGridDBTableView::ColumnByFieldName(std::string_view field) const {
  // The field name matches without regard to case, and the first match wins.
  for (const auto &c : columns_)
    if (EqualsNoCase(c->FieldName(), field)) return c.get();
  return nullptr;
}

void TcxGridDBTableView::setFooter(bool v) {
  footer_ = v;
  // updateGeometries reserves or frees the footer's strip below the rows.
  grid_->updateGeometries();
}

void TcxGridDBTableView::setColumnAutoWidth(bool v) {
  autoWidth_ = v;
  grid_->applyWidths();
}

void TcxGridDBTableView::ApplyBestFit() {
  // Best fit switches automatic widths off, so the measured widths are kept as they are.
  autoWidth_ = false;
  const QFontMetrics fm = grid_->fontMetrics();
  const QFontMetrics hfm = grid_->horizontalHeader()->fontMetrics();
  for (int c = 0; c < ColumnCount(); ++c) {
    auto *col = columns_[c].get();
    // The width is the caption plus 16 pixels or the widest row text plus 10, taken over all rows.
    // Check box columns measure no rows and are at least 24 pixels.
    int w = hfm.horizontalAdvance(QString::fromStdString(col->Caption())) + 16;
    if (col->PropertiesKind() == pkCheckBox) w = std::max(w, 24);
    else
      for (int r = 0; r < RecordCount(); ++r)
        w = std::max(w, fm.horizontalAdvance(QString::fromStdString(DisplayText(r, c))) + 10);
    // width_ is written directly, which skips a header and geometry refresh for each column.
    // applyWidths then runs once.
    col->width_ = w;
  }
  grid_->applyWidths();
}

TcxGridDBTableSummaryItem &TcxGridDBTableView::AddFooterSummary(TcxGridDBColumn *column, TcxSummaryKind kind,
                                                                std::string format) {
  summaries_.push_back({column, kind, std::move(format)});
  grid_->footer_->update();
  return summaries_.back();
}

rtl::Variant TcxGridDBTableView::FooterSummaryValue(int i) const {
  // at throws for a summary index that does not exist.
  const auto &item = summaries_.at(i);
  const int c = item.Column ? item.Column->Index() : -1;
  // A count is the number of copied rows, null cells included, whatever the column.
  if (item.Kind == skCount) return rtl::Variant(static_cast<int32_t>(RecordCount()));
  // A summary with no column, or whose column the view does not hold, has no value.
  if (item.Kind == skNone || c < 0) return rtl::Variant::Null();
  double sum = 0, mn = std::numeric_limits<double>::infinity(), mx = -mn;
  int n = 0;
  // Null cells and text that is not a number are skipped. For 2, null, "x" and 4, the sum is 6,
  // the minimum 2, the maximum 4 and the average 3, with n = 2.
  for (int r = 0; r < RecordCount(); ++r) {
    const auto &v = values_[r][c];
    if (v.isNullOrEmpty()) continue;
    double d = 0;
    try {
      d = v.toDouble();
    } catch (const std::exception &) {
      continue; // text that is no number takes no part in a figure
    }
    sum += d;
    mn = std::min(mn, d);
    mx = std::max(mx, d);
    ++n;
  }
  // With no number at all, a sum is 0 and the other kinds have no value.
  if (n == 0) return item.Kind == skSum ? rtl::Variant(0.0) : rtl::Variant::Null();
  switch (item.Kind) {
  case skSum:
    return rtl::Variant(sum);
  case skMin:
    return rtl::Variant(mn);
  case skMax:
    return rtl::Variant(mx);
  case skAverage:
    return rtl::Variant(sum / n);
  default:
    return rtl::Variant::Null();
  }
}

std::string TcxGridDBTableView::FooterSummaryText(int i) const {
  const rtl::Variant v = FooterSummaryValue(i);
  if (v.isNullOrEmpty()) return {};
  // Every value is formatted as a number with the item's format, counts included.
  return rtl::FormatFloat(summaries_.at(i).Format, v.toDouble());
}

// The rows counted are those of the copy made at the last reload.
int TcxGridDBTableView::RecordCount() const { return static_cast<int>(values_.size()); }

rtl::Variant TcxGridDBTableView::Value(int record, int column) const {
  // Out-of-range positions give Null rather than throwing. DisplayText below gives "" in the same
  // way.
  if (record < 0 || record >= RecordCount() || column < 0 || column >= ColumnCount()) return rtl::Variant::Null();
  return values_[record][column];
}

std::string TcxGridDBTableView::DisplayText(int record, int column) const {
  if (record < 0 || record >= RecordCount() || column < 0 || column >= ColumnCount()) return {};
  return values_[record][column].toString(); // a field's display text is its value's text
}

Qt::Alignment TcxGridDBTableView::CellAlignment(int column) const {
  const auto *c = Columns(column);
  if (!c) return Qt::AlignLeft;
  // An explicit alignment wins. Otherwise the first non-null value of the column decides: right
  // for a number, left for anything else, and left when every value is null.
  if (c->alignment_) return QtAlign(*c->alignment_);
  for (int r = 0; r < RecordCount(); ++r) {
    const auto &v = values_[r][column];
    if (!v.isNullOrEmpty()) return v.isNumeric() ? Qt::AlignRight : Qt::AlignLeft;
  }
  return Qt::AlignLeft;
}

int TcxGridDBTableView::FocusedRecordIndex() const {
  const auto *q = DataSet();
  if (!q || !q->Active() || RecordCount() == 0) return -1;
  // RecNo counts from 1 and records from 0, so RecNo 1 is record 0.
  return q->RecNo() - 1;
}

void TcxGridDBTableView::setFocusedRecordIndex(int record) {
  auto *q = DataSet();
  // A record outside the copy, or a query that is not open, leaves the current row where it is.
  if (!q || !q->Active() || record < 0 || record >= RecordCount()) return;
  q->SetRecNo(record + 1);
}

TcxGridDBColumn *TcxGridDBTableView::FocusedColumn() const { return Columns(focusedColumn_); }

int TcxGridDBTableView::focusedColumnIndex() const { return focusedColumn_; }

void TcxGridDBTableView::setFocusedColumn(TcxGridDBColumn *column) {
  const int c = column ? column->Index() : -1;
  // A null column, a column of another view or a hidden column is ignored.
  if (c < 0 || !column->Visible()) return;
  focusedColumn_ = c;
  grid_->syncCurrent();
}

void TcxGridDBTableView::FocusNextColumnWrapping() {
  int first = -1, next = -1;
  // The loop finds the first visible column after the focused one and the first visible column
  // overall. Focus wraps to the first when nothing comes after. With column 0 hidden and the focus
  // on 2, it goes to 1.
  for (int c = 0; c < ColumnCount(); ++c) {
    if (!columns_[c]->Visible()) continue;
    if (first < 0) first = c;
    if (c > focusedColumn_ && next < 0) next = c;
  }
  // With no visible column, the focus stays where it is.
  if (first < 0) return;
  focusedColumn_ = next >= 0 ? next : first;
  grid_->syncCurrent();
}

TcxCustomDrawCell TcxGridDBTableView::CellStyle(int record, int column) const {
  TcxCustomDrawCell cell;
  cell.RecordIndex = record;
  cell.Column = Columns(column);
  cell.Focused = record == FocusedRecordIndex();
  cell.DisplayText = DisplayText(record, column);
  const QPalette &pal = grid_->palette();
  // The focused record takes the palette's highlight colours. Every other record is black on
  // white.
  if (cell.Focused) {
    cell.TextColor = pal.color(QPalette::HighlightedText);
    cell.BrushColor = pal.color(QPalette::Highlight);
  } else {
    cell.TextColor = Qt::black;
    cell.BrushColor = Qt::white;
  }
  if (OnCustomDrawCell) {
    // The handler works on a copy, and the copy is taken back only after the handler returns. A
    // handler that throws leaves the default look.
    TcxCustomDrawCell copy = cell;
    // A handler fails like any other event handler, and the cell keeps its plain look.
    vcl::guarded(const_cast<TcxGridDBTableView *>(this), [&] {
      OnCustomDrawCell(const_cast<TcxGridDBTableView *>(this), copy);
      cell = copy;
    });
  }
  return cell;
}

void TcxGridDBTableView::SetEditValue(int record, int column, const rtl::Variant &v) {
  auto *q = DataSet();
  auto *c = Columns(column);
  // A change is made only on an open query, in an editing column, for a row of the copy whose
  // field exists.
  if (!q || !q->Active() || !c || !c->Editing() || record < 0 || record >= RecordCount()) return;
  auto *f = q->FindField(c->FieldName());
  if (!f) return;
  // The query is moved to the record first, since the value is set on its current row.
  q->SetRecNo(record + 1);
  f->SetValue(v);
}

void TcxGridDBTableView::onDataEvent(bde::DataEvent event, bde::TQuery *) {
  // Events raised by reload's own walk over the rows are ignored.
  if (loading_) return;
  switch (event) {
  case bde::DataEvent::Scrolled:
    // A move to another row needs no new copy, only a new current cell.
    grid_->syncCurrent();
    break;
  case bde::DataEvent::RecordChanged:
    // A changed record re-reads only the focused row.
    reloadCurrent();
    break;
  case bde::DataEvent::Destroyed:
    // A destroyed data set leaves no rows to show. The columns stay as they are.
    values_.clear();
    grid_->model_->reset();
    grid_->footer_->update();
    break;
  default:
    reload();
  }
}

void TcxGridDBTableView::columnsChanged() {
  // The titles are refreshed before visibility and widths are reapplied.
  grid_->model_->headersChanged();
  grid_->applyColumns();
}

void TcxGridDBTableView::createFieldColumns() {
  auto *q = DataSet();
  // The old columns go and the focus is reset. A query that is not open leaves the view with no
  // columns.
  columns_.clear();
  focusedColumn_ = -1;
  if (!q || !q->Active()) return;
  columns_.reserve(static_cast<size_t>(q->FieldCount()));
  for (int i = 0; i < q->FieldCount(); ++i) {
    const bde::TField &f = q->Fields(i);
    auto c = std::make_unique<TcxGridDBColumn>(*this, f.FieldName());
    // caption_ and fieldName_ are set directly, so the setters' refresh and reload do not run
    // while columns are being built inside reload.
    c->caption_ = f.DisplayLabel();
    c->fieldName_ = f.FieldName();
    columns_.push_back(std::move(c));
  }
}

// Field columns take the width of their title and of the texts of the first rows, within bounds, so
// that a large result opens as fast as a small one.
void TcxGridDBTableView::fitFieldColumns() {
  // A caption of 40 pixels gives 56. A row text of 330 pixels would give 340 but is held to 320.
  constexpr int kRowsMeasured = 100, kMaxWidth = 320;
  const QFontMetrics fm = grid_->fontMetrics();
  const QFontMetrics hfm = grid_->horizontalHeader()->fontMetrics();
  const int rows = std::min(RecordCount(), kRowsMeasured);
  for (int c = 0; c < ColumnCount(); ++c) {
    auto *col = columns_[c].get();
    int w = hfm.horizontalAdvance(QString::fromStdString(col->Caption())) + 16;
    for (int r = 0; r < rows; ++r)
      w = std::max(w, fm.horizontalAdvance(QString::fromStdString(DisplayText(r, c))) + 10);
    col->width_ = std::min(w, kMaxWidth);
  }
}

void TcxGridDBTableView::reload() {
  auto *q = DataSet();
  // The model reset begins before the columns are replaced, so Qt never sees the old row and
  // column counts with new columns.
  grid_->model_->beginReset();
  if (autoColumns_) createFieldColumns();
  values_.clear();
  if (q && q->Active() && !q->IsEmpty()) {
    std::vector<bde::TField *> fields;
    // Fields are looked up once per column. A column with no field name, or a field the query
    // lacks, gets Null in every row.
    for (const auto &c : columns_) fields.push_back(c->FieldName().empty() ? nullptr : q->FindField(c->FieldName()));
    // The walk moves the query's current row, so its position is saved and restored afterwards.
    const int keep = q->RecNo();
    loading_ = true;
    try {
      values_.reserve(static_cast<size_t>(q->RecordCount()));
      for (q->First(); !q->Eof(); q->Next()) {
        auto &vals = values_.emplace_back();
        vals.reserve(fields.size());
        for (auto *f : fields)
          vals.push_back(f ? f->Value() : rtl::Variant::Null());
      }
      q->SetRecNo(keep);
    } catch (...) {
      loading_ = false;
      grid_->model_->endReset();
      throw;
    }
    loading_ = false;
  }
  if (autoColumns_)
    fitFieldColumns();
  grid_->model_->endReset();
  // The focused column is kept while it is still in range. Otherwise the first visible column
  // takes the focus, or none when no column is visible.
  if (focusedColumn_ < 0 || focusedColumn_ >= ColumnCount()) {
    focusedColumn_ = -1;
    for (int c = 0; c < ColumnCount() && focusedColumn_ < 0; ++c)
      if (columns_[c]->Visible()) focusedColumn_ = c;
  }
  grid_->applyColumns();
  grid_->syncCurrent();
  grid_->footer_->update();
}

void TcxGridDBTableView::reloadCurrent() {
  auto *q = DataSet();
  const int r = FocusedRecordIndex();
  // Only the focused row is read again, and nothing happens when there is none. The other rows
  // keep their earlier copy.
  if (!q || r < 0 || r >= RecordCount()) return;
  for (int c = 0; c < ColumnCount(); ++c) {
    auto *f = columns_[c]->FieldName().empty() ? nullptr : q->FindField(columns_[c]->FieldName());
    values_[r][c] = f ? f->Value() : rtl::Variant::Null();
  }
  grid_->model_->rowChanged(r);
  grid_->footer_->update();
}

// ---- grid control ----

TcxGrid::TcxGrid(QWidget *parent, std::string_view name, std::string_view viewName)
    : vcl::TWinControl<QTableView>(parent, name) {
  // A view name that is not given becomes the grid's name plus "DBTableView1".
  view_ = new TcxGridDBTableView(*this, viewName.empty() ? std::string(name) + "DBTableView1" : std::string(viewName));
  model_ = new GridModel(*view_);
  footer_ = new GridFooter(*this);
  footer_->hide();
  setModel(model_);
  setItemDelegate(new GridDelegate(*view_, this));
  // Qt's own selection and editing are off. The focus follows the query's row, and check boxes
  // toggle in mousePressEvent.
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFocusPolicy(Qt::StrongFocus);
  // Tab leaves the grid instead of moving between cells.
  setTabKeyNavigation(false);
  verticalHeader()->hide();
  // Each row is one line of the grid font plus 6 pixels high.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setMinimumSectionSize(8);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setStyleSheet("QHeaderView::section { background: #DDECFE; border: 0px; border-right: 1px solid #7F9DB9;"
                " border-bottom: 1px solid #7F9DB9; padding: 2px; }");
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    // Only a drag by the user is kept as the column's width. Resizes made by applyWidths, or made
    // while widths are automatic, are not stored.
    if (applying_ || view_->ColumnAutoWidth()) return;
    if (auto *c = view_->Columns(section)) c->width_ = size;
  });
}

TcxGrid::~TcxGrid() = default;

QWidget *TcxGrid::FooterWidget() const { return footer_; }

void TcxGrid::applyColumns() {
  // Qt column c is hidden exactly when view column c is not visible.
  for (int c = 0; c < view_->ColumnCount(); ++c) setColumnHidden(c, !view_->Columns(c)->Visible());
  applyWidths();
  footer_->update();
}

void TcxGrid::applyWidths() {
  applying_ = true;
  const int n = view_->ColumnCount();
  int total = 0;
  for (int c = 0; c < n; ++c)
    if (view_->Columns(c)->Visible()) total += view_->Columns(c)->Width();
  const int available = viewport()->width();
  // With automatic widths, visible columns share the viewport in proportion to their widths.
  // Widths of 100 and 50 in 300 pixels give lround(100×300/150) = 200, and the last column takes
  // 300 − 200 = 100.
  if (view_->ColumnAutoWidth() && total > 0 && available > 0) {
    // Proportional shares; the last visible column takes what rounding leaves.
    int used = 0, last = -1;
    for (int c = 0; c < n; ++c)
      if (view_->Columns(c)->Visible()) last = c;
    for (int c = 0; c < n; ++c) {
      if (!view_->Columns(c)->Visible()) continue;
      int w = c == last ? available - used
                        : static_cast<int>(std::lround(double(view_->Columns(c)->Width()) * available / total));
      // No section is made narrower than 1 pixel.
      horizontalHeader()->resizeSection(c, std::max(1, w));
      used += w;
    }
    // Fixed sections keep the user from dragging widths that the next resize would recompute
    // anyway.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  } else {
    // Without automatic widths, or with no width or viewport to share, every column takes its
    // stored width and can be dragged.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    for (int c = 0; c < n; ++c) horizontalHeader()->resizeSection(c, view_->Columns(c)->Width());
  }
  applying_ = false;
  footer_->update();
}

void TcxGrid::syncCurrent() {
  // setCurrentIndex calls currentChanged. The flag stops that call from moving the query back to a
  // row it is already on.
  if (syncing_) return;
  syncing_ = true;
  const int r = view_->FocusedRecordIndex();
  const int c = view_->focusedColumnIndex();
  // With no focused row or column, the current index is cleared, and nothing is scrolled into
  // view.
  if (r >= 0 && c >= 0) setCurrentIndex(model_->index(r, c));
  else setCurrentIndex({});
  if (r >= 0 && c >= 0) scrollTo(model_->index(r, c));
  viewport()->update();
  syncing_ = false;
}

void TcxGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
  QTableView::currentChanged(current, previous);
  // Only a move made by the user or by Qt reaches here. The column is stored directly and the
  // record moves through the query.
  if (syncing_ || !current.isValid()) return;
  syncing_ = true;
  view_->focusedColumn_ = current.column();
  vcl::guarded(this, [&] { view_->setFocusedRecordIndex(current.row()); });
  syncing_ = false;
  viewport()->update();
}

void TcxGrid::updateGeometries() {
  QTableView::updateGeometries();
  // The footer's height is reserved as the viewport's bottom margin, and the footer is laid out in
  // that strip.
  const int fh = view_->Footer() ? footer_->preferredHeight() : 0;
  QMargins m = viewportMargins();
  // The margins are set only when they differ, because setting them lays the grid out again and
  // would repeat this call.
  if (m.bottom() != fh) {
    m.setBottom(fh);
    setViewportMargins(m);
  }
  const QRect vp = viewport()->geometry();
  footer_->setVisible(view_->Footer());
  footer_->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), fh);
  footer_->update();
}

void TcxGrid::resizeEvent(QResizeEvent *e) {
  QTableView::resizeEvent(e);
  // Automatic widths depend on the viewport's width, so they are recomputed at every resize.
  applyWidths();
}

void TcxGrid::paintEvent(QPaintEvent *e) {
  QTableView::paintEvent(e);
  // With no rows, a grey "no data" line is drawn where the first row would be.
  if (view_->RecordCount() > 0) return;
  QPainter p(viewport());
  p.setPen(QColor(128, 128, 128));
  const int h = verticalHeader()->defaultSectionSize();
  p.drawText(QRect(0, 2, viewport()->width(), h), Qt::AlignHCenter | Qt::AlignVCenter,
             QString::fromStdString(Text(TextId::NoDataToDisplay)));
}

void TcxGrid::mousePressEvent(QMouseEvent *e) {
  QTableView::mousePressEvent(e);
  const QModelIndex ix = indexAt(e->position().toPoint());
  if (!ix.isValid() || e->button() != Qt::LeftButton) return;
  auto *col = view_->Columns(ix.column());
  // A left click on a check box cell of an editing column toggles it. The checked text becomes the
  // unchecked value, and any other text becomes the checked value.
  if (col && col->Editing() && col->PropertiesKind() == pkCheckBox) {
    vcl::guarded(this, [&] {
      const bool on = view_->DisplayText(ix.row(), ix.column()) == col->ValueChecked();
      view_->SetEditValue(ix.row(), ix.column(), rtl::Variant(on ? col->ValueUnchecked() : col->ValueChecked()));
    });
  }
}

void TcxGrid::mouseDoubleClickEvent(QMouseEvent *e) {
  vcl::TWinControl<QTableView>::mouseDoubleClickEvent(e);
  // The base handling runs first, then the view's OnDblClick.
  vcl::fire(view_->OnDblClick, view_);
}

TcxGrid *GridOf(QWidget *w) {
  // The search starts at the widget itself and returns the nearest grid up the parent chain, or
  // null when there is none.
  for (; w; w = w->parentWidget())
    if (auto *g = dynamic_cast<TcxGrid *>(w)) return g;
  return nullptr;
}

} // namespace grid
