// Writes one line per event that a scripted run reports: windows, message boxes, export failures.
#pragma once

#include <QObject>

#include <iosfwd>
#include <set>
#include <string>

class QWidget;

namespace standin::host {

// Quotes a text for one output line: double quotes, backslash escapes for quotes and line breaks.
std::string quoted(const std::string &text);

class EventLog : public QObject {
public:
  explicit EventLog(std::ostream &out);
  void line(const std::string &text);
  bool eventFilter(QObject *watched, QEvent *event) override;
  // Starts watching every named top-level window, shown or not, so that its freeing is reported.
  void scan();

private:
  void windowShown(QWidget *w);
  void track(QWidget *w);
  std::ostream &out_;
  std::set<QObject *> tracked_;
};

// Describes a message box the way the log prints it: icon, caption, text and buttons.
std::string describeMessageBox(QWidget *box);

} // namespace standin::host
