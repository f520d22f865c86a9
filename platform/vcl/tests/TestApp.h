// The QApplication of the Qt test programs and helpers to show a window as the active one.
#pragma once

#include <QApplication>
#include <QColor>
#include <QWidget>

namespace vcltest {

QApplication &app();
// Shows the window and makes it the active window, so that focus events are delivered.
void showActive(QWidget *w);
// Lets queued events run.
void pump(int times = 3);
// Pixels of exactly this colour in a picture of the widget.
int countPixels(QWidget *w, const QColor &colour);
// Writes a picture of the widget into the test output folder (when it is set); returns the path.
QString savePicture(QWidget *w, const QString &fileName);

} // namespace vcltest
