// The QApplication of the grid suite's tests and a helper to show a window as the active one.
#pragma once

#include <QWidget>

namespace gridtest {

void showActive(QWidget *w);
void pump();

} // namespace gridtest
