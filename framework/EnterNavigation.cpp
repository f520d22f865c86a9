// Enter navigation of the framework's forms.
#include "framework/EnterNavigation.h"

#include "platform/grid/Grid.h"

#include <QPlainTextEdit>
#include <QTextEdit>

void EnterNavigation(vcl::TForm &Form, vcl::Char &Key) {
  if (Key != u'\r')
    return;
  QWidget *active = Form.ActiveControl();
  // In a grid the key stays unchanged, so the grid still receives Enter after its focused column
  // moves.
  if (grid::TcxGrid *g = active ? grid::GridOf(active) : nullptr) {
    g->View()->FocusNextColumnWrapping();
    return;
  }
  // Memos keep Enter for new lines.
  if (qobject_cast<QPlainTextEdit *>(active) || qobject_cast<QTextEdit *>(active))
    return;
  Key = 0;
  Form.SelectNext(active, true);
}
