// Grid over a query: rows and columns, footer summaries, focus following the query, check boxes,
// custom cell colours and column widths.
#include "platform/bde/tests/FakeSession.h"
#include "platform/bde/TDataSource.h"
#include "platform/bde/TDatabase.h"
#include "platform/bde/TQuery.h"
#include "platform/grid/Grid.h"
#include "platform/vcl/tests/TestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

#include <memory>

namespace {

using bde::test::FakeResult;
using bde::test::FakeServer;
using bde::test::FakeValue;
using namespace grid;

// Three rows over four fields; the third row holds nulls in ESPECIE and VALOR, which the display
// and average tests rely on.
FakeResult Rows() {
  FakeResult r;
  r.columns = {"CODIGO_EMPRESA", "ESPECIE", "VALOR", "SEL"};
  r.rows = {
      {FakeValue::Int(1), FakeValue::Text("NF"), FakeValue::Float(1000.5), FakeValue::Int(0)},
      {FakeValue::Int(2), FakeValue::Text("CT"), FakeValue::Float(234.25), FakeValue::Int(1)},
      {FakeValue::Int(1), FakeValue::Null(), FakeValue::Null(), FakeValue::Int(0)},
  };
  return r;
}

class GridTest : public ::testing::Test {
protected:
  // The grid shows three columns over the first three fields; SEL stays out until a test adds its
  // own column.
  void SetUp() override {
    db.SetDatabaseName("Data_Base");
    db.SetHandle(server.api());
    server.on("from t", Rows());
    q = std::make_unique<bde::TQuery>("Data_Base");
    q->SQL().Add("select * from t");
    ds = std::make_unique<bde::TDataSource>(q.get());
    grid = std::make_unique<TcxGrid>(nullptr, "cxGrid1");
    grid->resize(600, 300);
    view = grid->View();
    view->setDataSource(ds.get());
    empresa = view->CreateColumn("colEmpresa");
    empresa->setCaption("Empresa");
    empresa->setFieldName("CODIGO_EMPRESA");
    empresa->setHeaderAlignmentHorz(vcl::taCenter);
    especie = view->CreateColumn("colEspecie");
    especie->setCaption("Espécie");
    especie->setFieldName("especie"); // names match without regard to case
    valor = view->CreateColumn("colValor");
    valor->setFieldName("VALOR");
  }
  void TearDown() override {
    // The view is detached before the data source goes, as the view requires, and the grid is
    // destroyed ahead of the query and data source members.
    view->setDataSource(nullptr);
    grid.reset();
  }

  // Cell rectangle in viewport coordinates, which is where click sends its press and release.
  QRect cellRect(int row, int col) { return grid->visualRect(grid->model()->index(row, col)); }
  void click(const QPoint &p) {
    QMouseEvent press(QEvent::MouseButtonPress, p, grid->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, grid->viewport()->mapToGlobal(p), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &release);
  }

  FakeServer server;
  bde::TDatabase db;
  std::unique_ptr<bde::TQuery> q;
  std::unique_ptr<bde::TDataSource> ds;
  std::unique_ptr<TcxGrid> grid;
  TcxGridDBTableView *view = nullptr;
  TcxGridDBColumn *empresa = nullptr, *especie = nullptr, *valor = nullptr;
};

TEST_F(GridTest, ShowsTheQueryRowsThroughItsColumnsAndForgetsThemOnClose) {
  EXPECT_EQ(view->RecordCount(), 0);
  q->Open();
  ASSERT_EQ(view->RecordCount(), 3);
  EXPECT_EQ(grid->model()->rowCount(), 3);
  EXPECT_EQ(view->DisplayText(0, 0), "1");
  EXPECT_EQ(view->DisplayText(1, 1), "CT");
  // A null field shows as an empty text.
  EXPECT_EQ(view->DisplayText(2, 1), "");
  EXPECT_EQ(view->Value(0, 2).toDouble(), 1000.5);
  EXPECT_EQ(view->ColumnByFieldName("Valor"), valor);
  EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Empresa");
  // A type Qt knows without registering it: a plug-in's registration outlives the plug-in.
  const QVariant align = grid->model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole);
  EXPECT_LT(align.metaType().id(), QMetaType::User);
  EXPECT_EQ(Qt::Alignment(align.toInt()) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(view->CellAlignment(2), Qt::AlignRight); // numbers
  EXPECT_EQ(view->CellAlignment(1), Qt::AlignLeft);
  q->Close();
  // Closing the query empties the view, and reopening reads the rows again.
  EXPECT_EQ(view->RecordCount(), 0);
  q->Open();
  EXPECT_EQ(view->RecordCount(), 3);
  q.reset(); // the query goes away while the grid still shows it
  EXPECT_EQ(view->RecordCount(), 0);
  EXPECT_EQ(view->DataSet(), nullptr);
}

TEST_F(GridTest, FooterSummariesFollowTheirDisplayFormats) {
  struct Case {
    TcxSummaryKind kind;
    TcxGridDBColumn *column;
    const char *format;
    const char *text;
  } cases[] = {
      {skCount, empresa, "Total:,0", "Total:3"},
      {skSum, valor, "#,##0.00", "1.234,75"},
      {skMin, valor, "0.0", "234,3"},
      {skMax, valor, "", "1000,5"},
      {skAverage, valor, "0.000", "617,375"}, // nulls take no part
  };
  view->setFooter(true);
  for (const auto &c : cases) view->AddFooterSummary(c.column, c.kind, c.format);
  q->Open();
  // The sum 1000.5 + 234.25 = 1234.75 shows with a decimal comma and a thousands dot; the min
  // 234.25 rounds to 234,3 with one decimal; the average 1234.75 / 2 = 617.375 divides by two
  // rows, not three.
  for (int i = 0; i < view->FooterSummaryCount(); ++i) EXPECT_EQ(view->FooterSummaryText(i), cases[i].text) << i;
  q->Close();
  // With no rows the count and the sum are zero and still formatted, while the min has no value.
  EXPECT_EQ(view->FooterSummaryText(0), "Total:0");
  EXPECT_EQ(view->FooterSummaryText(1), "0,00");
  EXPECT_EQ(view->FooterSummaryText(2), ""); // no value, no text
}

TEST_F(GridTest, FooterSitsBelowTheRowsAboveTheScrollBar) {
  view->setFooter(true);
  q->Open();
  grid->show();
  QApplication::processEvents();
  QWidget *footer = grid->FooterWidget();
  EXPECT_TRUE(footer->isVisible());
  // The footer starts on the pixel right below the viewport.
  EXPECT_EQ(footer->geometry().top(), grid->viewport()->geometry().bottom() + 1);
  EXPECT_GT(footer->height(), 10);
  view->setFooter(false);
  QApplication::processEvents();
  EXPECT_FALSE(footer->isVisible());
}

TEST_F(GridTest, FocusedRowFollowsTheQueryBothWays) {
  q->Open();
  // Opening focuses the first row; RecNo is 1-based, so record 2 is RecNo 3.
  EXPECT_EQ(view->FocusedRecordIndex(), 0);
  q->Next();
  EXPECT_EQ(view->FocusedRecordIndex(), 1);
  EXPECT_EQ(grid->currentIndex().row(), 1);
  view->setFocusedRecordIndex(2);
  EXPECT_EQ(q->RecNo(), 3);
  // A click on a cell moves the query and focuses that column.
  click(cellRect(0, 1).center());
  EXPECT_EQ(q->RecNo(), 1);
  EXPECT_EQ(view->FocusedColumn(), especie);
}

TEST_F(GridTest, NextColumnWrapsOverVisibleColumns) {
  q->Open();
  especie->setVisible(false);
  // With ESPECIE hidden, the visible order is Empresa then Valor, so each move to the next column
  // switches between them.
  view->setFocusedColumn(empresa);
  view->FocusNextColumnWrapping();
  EXPECT_EQ(view->FocusedColumn(), valor); // the hidden column is skipped
  view->FocusNextColumnWrapping();
  EXPECT_EQ(view->FocusedColumn(), empresa);
  EXPECT_EQ(grid->currentIndex().column(), 0);
  view->setFocusedColumn(especie); // a hidden column cannot take the focus
  EXPECT_EQ(view->FocusedColumn(), empresa);
  q->Close();
  // From Empresa the move goes to Valor again, this time with the query closed.
  view->FocusNextColumnWrapping(); // also without rows
  EXPECT_EQ(view->FocusedColumn(), valor);
}

TEST_F(GridTest, EditableCheckBoxColumnTogglesTheClientCopy) {
  // Cached updates keep the toggles in the query's client copy, so the only server call is the
  // opening select.
  q->SetCachedUpdates(true);
  auto *sel = view->CreateColumn("colSel");
  sel->setFieldName("SEL");
  sel->setCheckBox("1", "0");
  q->Open();
  grid->show();
  QApplication::processEvents();
  // SEL is column 3 of the view, after the three fixture columns.
  click(cellRect(0, 3).center());
  EXPECT_EQ(view->DisplayText(0, 3), "0"); // not editable: nothing changes
  sel->setEditing(true);
  click(cellRect(0, 3).center());
  EXPECT_EQ(view->DisplayText(0, 3), "1");
  EXPECT_EQ(q->RecNo(), 1);
  EXPECT_EQ(q->FieldByName("SEL").AsString(), "1");
  // Row 1 held 1, so the toggle sets it to the unchecked value 0.
  click(cellRect(1, 3).center());
  EXPECT_EQ(view->DisplayText(1, 3), "0");
  EXPECT_EQ(server.calls.size(), 1u); // nothing reached the server
}

TEST_F(GridTest, CustomDrawDecidesCellColours) {
  q->Open();
  // After opening, the focused row is 0, so row 0 gets the dark brush; row 1 has Empresa 2 and
  // turns red, while row 2 has Empresa 1 and keeps black text.
  view->OnCustomDrawCell = [&](TcxGridDBTableView *, TcxCustomDrawCell &cell) {
    if (cell.Focused) {
      cell.TextColor = Qt::white;
      cell.BrushColor = QColor(10, 36, 106);
    } else if (view->DisplayText(cell.RecordIndex, 0) != "1") {
      cell.TextColor = Qt::red;
    }
  };
  EXPECT_EQ(view->CellStyle(0, 1).BrushColor, QColor(10, 36, 106));
  EXPECT_EQ(view->CellStyle(1, 1).TextColor, QColor(Qt::red));
  EXPECT_EQ(view->CellStyle(2, 1).TextColor, QColor(Qt::black));
  // Painting runs the handler for every visible cell.
  int calls = 0;
  // The counting handler wraps the first one, so the colours stay the same while painting.
  auto inner = view->OnCustomDrawCell;
  view->OnCustomDrawCell = [&](TcxGridDBTableView *s, TcxCustomDrawCell &c) {
    ++calls;
    inner(s, c);
  };
  grid->grab();
  // Three rows times three columns means at least nine cells are drawn.
  EXPECT_GE(calls, 9);
}

TEST_F(GridTest, AutoWidthSharesTheGridAndBestFitMeasuresTexts) {
  empresa->setWidth(100);
  especie->setWidth(100);
  valor->setWidth(200);
  // Widths 100, 100 and 200 total 400, so Valor takes half of the viewport and the three sections
  // fill it exactly.
  view->setColumnAutoWidth(true);
  q->Open();
  grid->show();
  QApplication::processEvents();
  const int vw = grid->viewport()->width();
  auto *h = grid->horizontalHeader();
  EXPECT_EQ(h->sectionSize(0) + h->sectionSize(1) + h->sectionSize(2), vw);
  EXPECT_NEAR(h->sectionSize(2), vw / 2, 1);
  // Best fit turns automatic widths off and stores each fitted width back in its column; Empresa's
  // caption and one-digit codes need less than 100.
  view->ApplyBestFit();
  EXPECT_FALSE(view->ColumnAutoWidth());
  EXPECT_LT(h->sectionSize(0), 100);
  EXPECT_EQ(h->sectionSize(0), empresa->Width());
}

TEST_F(GridTest, DoubleClickRunsTheViewsHandler) {
  q->Open();
  int n = 0;
  // The handler receives the view as sender, not the grid.
  view->OnDblClick = [&](QObject *sender) {
    EXPECT_EQ(sender, view);
    ++n;
  };
  const QPoint p = cellRect(1, 0).center();
  QMouseEvent dbl(QEvent::MouseButtonDblClick, p, grid->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(grid->viewport(), &dbl);
  EXPECT_EQ(n, 1);
  // GridOf finds the grid from its viewport and gives nullptr for no widget.
  EXPECT_EQ(GridOf(grid->viewport()), grid.get());
  EXPECT_EQ(GridOf(nullptr), nullptr);
}

} // namespace
