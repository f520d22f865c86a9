// The grid suite's grid: a control showing one table view over a query through a data source, with
// columns bound to fields, header alignment, check-box columns, custom cell colours, a footer row of
// summaries and a focused row and column that follow the query's current row.
#pragma once

#include "platform/bde/DataSetListener.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Control.h"

#include <QColor>
#include <QTableView>

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace bde {
class TDataSource;
class TQuery;
} // namespace bde

namespace grid {

class TcxGrid;
class TcxGridDBTableView;
class GridModel;
class GridFooter;

enum class TcxSummaryKind { skNone, skSum, skMin, skMax, skCount, skAverage };
using enum TcxSummaryKind;

// How a column shows and edits its value.
enum class TcxPropertiesKind { pkText, pkCheckBox };
using enum TcxPropertiesKind;

class TcxGridDBColumn {
public:
  TcxGridDBColumn(TcxGridDBTableView &view, std::string name);
  TcxGridDBColumn(const TcxGridDBColumn &) = delete;
  TcxGridDBColumn &operator=(const TcxGridDBColumn &) = delete;

  const std::string &Name() const { return name_; }
  TcxGridDBTableView &GridView() const { return *view_; }
  int Index() const; // position among the view's columns

  const std::string &Caption() const { return caption_; }
  void setCaption(std::string caption);
  // DataBinding.FieldName: the query field shown, matched without regard to case.
  const std::string &FieldName() const { return fieldName_; }
  void setFieldName(std::string name);
  int Width() const { return width_; }
  void setWidth(int width);
  bool Visible() const { return visible_; }
  void setVisible(bool v);
  vcl::TAlignment HeaderAlignmentHorz() const { return headerAlignment_; }
  void setHeaderAlignmentHorz(vcl::TAlignment a);
  // Alignment of the cells and the footer cell; numbers are right-aligned unless set.
  void setAlignment(vcl::TAlignment a);
  // Options.Editing: only an editable column changes the query's client copy.
  bool Editing() const { return editing_; }
  void setEditing(bool v) { editing_ = v; }

  // Check box: the field holds ValueChecked or ValueUnchecked; a click on an editable cell toggles it.
  TcxPropertiesKind PropertiesKind() const { return kind_; }
  void setCheckBox(std::string valueChecked, std::string valueUnchecked);
  const std::string &ValueChecked() const { return valueChecked_; }
  const std::string &ValueUnchecked() const { return valueUnchecked_; }

private:
  friend class GridModel;
  friend class TcxGridDBTableView;
  friend class TcxGrid;
  TcxGridDBTableView *view_;
  std::string name_;
  std::string caption_;
  std::string fieldName_;
  int width_ = 64;
  bool visible_ = true;
  vcl::TAlignment headerAlignment_ = vcl::taLeftJustify;
  std::optional<vcl::TAlignment> alignment_;
  bool editing_ = false;
  TcxPropertiesKind kind_ = pkText;
  std::string valueChecked_ = "1", valueUnchecked_ = "0";
};

// A footer summary: the kind of figure over all rows, shown under its column with a display format.
struct TcxGridDBTableSummaryItem {
  TcxGridDBColumn *Column = nullptr;
  TcxSummaryKind Kind = skNone;
  std::string Format; // display format of the value ("Total:,0")
};

// What a custom-draw handler may change for one cell.
struct TcxCustomDrawCell {
  int RecordIndex = -1;           // 0-based row of the view
  TcxGridDBColumn *Column = nullptr;
  bool Focused = false;           // the row is the focused row
  std::string DisplayText;
  QColor TextColor;
  QColor BrushColor;
};
using TcxCustomDrawCellEvent = std::function<void(TcxGridDBTableView *Sender, TcxCustomDrawCell &Cell)>;

// The table view of a grid: columns, options, summaries, events and the rows read from the query.
class TcxGridDBTableView : public QObject, private bde::DataSetListener {
public:
  TcxGridDBTableView(TcxGrid &grid, std::string name);
  ~TcxGridDBTableView() override;

  TcxGrid &Grid() const { return *grid_; }
  std::string Name() const { return objectName().toStdString(); }

  // DataController.DataSource. Detach (nullptr) before the data source is destroyed.
  bde::TDataSource *DataSource() const { return dataSource_; }
  void setDataSource(bde::TDataSource *ds);
  bde::TQuery *DataSet() const;

  TcxGridDBColumn *CreateColumn(std::string name);
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  TcxGridDBColumn *Columns(int i) const;
  TcxGridDBColumn *ColumnByFieldName(std::string_view field) const;

  // OptionsView
  bool Footer() const { return footer_; }
  void setFooter(bool v);
  // Columns share the width of the grid in proportion to their widths.
  bool ColumnAutoWidth() const { return autoWidth_; }
  void setColumnAutoWidth(bool v);
  // Fits every visible column to its caption and texts (switches automatic widths off).
  void ApplyBestFit();
  // With automatic columns every open of the query replaces the columns by one per field, in field
  // order, captioned with the field's display label (a plain data grid without stored columns).
  bool AutoCreateColumns() const { return autoColumns_; }
  void setAutoCreateColumns(bool v) { autoColumns_ = v; }

  // DataController.Summary.FooterSummaryItems
  TcxGridDBTableSummaryItem &AddFooterSummary(TcxGridDBColumn *column, TcxSummaryKind kind, std::string format);
  int FooterSummaryCount() const { return static_cast<int>(summaries_.size()); }
  const TcxGridDBTableSummaryItem &FooterSummaryItems(int i) const { return summaries_.at(i); }
  rtl::Variant FooterSummaryValue(int i) const;
  std::string FooterSummaryText(int i) const;

  // Rows as read from the query (DataController).
  int RecordCount() const;
  rtl::Variant Value(int record, int column) const;
  std::string DisplayText(int record, int column) const;

  // Controller: focused row and column.
  int FocusedRecordIndex() const;
  void setFocusedRecordIndex(int record);
  TcxGridDBColumn *FocusedColumn() const;
  void setFocusedColumn(TcxGridDBColumn *column);
  // The next visible column, or the first one when the last is focused.
  void FocusNextColumnWrapping();

  TcxCustomDrawCellEvent OnCustomDrawCell;
  vcl::TNotifyEvent OnDblClick;

  // Colours a cell is drawn with after the custom-draw handler (for painting and for tests).
  TcxCustomDrawCell CellStyle(int record, int column) const;

  // Changes the field of an editable column at a row in the query's client copy.
  void SetEditValue(int record, int column, const rtl::Variant &v);

  // Alignment of a column's cells: as set, else right for numbers and left for the rest.
  Qt::Alignment CellAlignment(int column) const;
  int focusedColumnIndex() const;

private:
  friend class TcxGridDBColumn;
  friend class TcxGrid;
  void onDataEvent(bde::DataEvent event, bde::TQuery *dataSet) override;
  void columnsChanged();
  void createFieldColumns();
  void fitFieldColumns();
  void reload();
  void reloadCurrent();

  TcxGrid *grid_;
  bde::TDataSource *dataSource_ = nullptr;
  std::vector<std::unique_ptr<TcxGridDBColumn>> columns_;
  std::vector<TcxGridDBTableSummaryItem> summaries_;
  bool footer_ = false;
  bool autoWidth_ = false;
  bool autoColumns_ = false;
  bool loading_ = false;
  int focusedColumn_ = -1;
  std::vector<std::vector<rtl::Variant>> values_; // per row, per column
};

// The grid control. It shows one table view, created with it; the view's rows are the query's rows.
class TcxGrid : public vcl::TWinControl<QTableView> {
public:
  explicit TcxGrid(QWidget *parent, std::string_view name = {}, std::string_view viewName = {});
  ~TcxGrid() override;

  TcxGridDBTableView *View() const { return view_; }
  QWidget *FooterWidget() const;

protected:
  void updateGeometries() override;
  void resizeEvent(QResizeEvent *e) override;
  void paintEvent(QPaintEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseDoubleClickEvent(QMouseEvent *e) override;
  void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
  friend class TcxGridDBTableView;
  void applyColumns();
  void applyWidths();
  void syncCurrent();

  TcxGridDBTableView *view_;
  GridModel *model_;
  GridFooter *footer_;
  bool applying_ = false;
  bool syncing_ = false;
};

// The grid a widget belongs to (the grid itself or one of its parts), or nullptr.
TcxGrid *GridOf(QWidget *w);

} // namespace grid
