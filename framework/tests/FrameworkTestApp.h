// The QApplication of the framework's test programs and helpers to show a window as the active one.
#pragma once

#include <QApplication>
#include <QWidget>

namespace fwtest {

QApplication &app();
// Shows the window and makes it the active one, so that focus events are delivered.
void showActive(QWidget *w);
void pump(int times = 3);
// Writes a picture of the widget into the test output folder (when one is set); returns the path.
QString savePicture(QWidget *w, const QString &fileName);

} // namespace fwtest
