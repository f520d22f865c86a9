// The QApplication of the test programs and helpers to show a window as the active one.
#pragma once

#include <QApplication>
#include <QWidget>

namespace vcltest {

QApplication &app();
// Shows the window and makes it the active window, so that focus events are delivered.
void showActive(QWidget *w);
// Lets queued events run.
void pump(int times = 3);
// Writes a picture of the widget into the test output folder (when it is set).
void savePicture(QWidget *w, const char *fileName);

} // namespace vcltest
