// The print dialog: page range, copies and printing to a file. It is shown through a presenter: the real
// one is a QPrintDialog (objectName = the component's name) that a driver sharing the QApplication can
// find as QApplication::activeModalWidget() and accept, the test one a recorder that never blocks.
// A driver that wants the printout in a file sets the dialog's dynamic property "outputFileName" to
// the path before accept(): the printer then writes a PDF file there.
#pragma once

#include "platform/vcl/Types.h"

#include <QObject>

#include <deque>
#include <string>
#include <vector>

class QPrinter;

namespace vcl {

enum TPrintDialogOption : unsigned {
  poPrintToFile = 1,   // offer printing to a file
  poPageNums = 2,      // offer a page range
  poSelection = 4,
  poWarning = 8,
  poDisablePrintToFile = 16,
};
using TPrintDialogOptions = unsigned;
enum class TPrintRange { prAllPages, prSelection, prPageNums };
using enum TPrintRange;

class TPrintDialog : public QObject {
public:
  explicit TPrintDialog(QObject *owner, std::string_view name = {});

  TPrintDialogOptions Options = 0;
  int MinPage = 0, MaxPage = 0;
  int FromPage = 0, ToPage = 0;
  TPrintRange PrintRange = prAllPages;
  bool PrintToFile = false;
  int Copies = 1;
  std::string FileName; // when printing to a file: the file chosen

  std::string Name() const { return objectName().toStdString(); }
  // Shows the dialog for printer (a printer of its own when nullptr); true when the user accepted.
  // On acceptance the range, copies and file fields hold the user's choice and printer is set up.
  bool Execute(QPrinter *printer = nullptr);
};

class PrintDialogPresenter {
public:
  virtual ~PrintDialogPresenter() = default;
  virtual bool present(TPrintDialog &dialog, QPrinter &printer) = 0;
};
PrintDialogPresenter *setPrintDialogPresenter(PrintDialogPresenter *presenter);
PrintDialogPresenter &printDialogPresenter();

// Installs itself while alive. Records each dialog's settings and accepts (or, after reject(), cancels);
// with printToFile(path) it chooses printing to that file (a PDF), as a user would in the dialog.
class PrintDialogRecorder : public PrintDialogPresenter {
public:
  PrintDialogRecorder();
  ~PrintDialogRecorder() override;
  PrintDialogRecorder(const PrintDialogRecorder &) = delete;
  PrintDialogRecorder &operator=(const PrintDialogRecorder &) = delete;

  struct Shown {
    std::string name;
    TPrintDialogOptions options;
    int minPage, maxPage;
  };
  bool present(TPrintDialog &dialog, QPrinter &printer) override;
  void reject() { accept_ = false; }
  void printToFile(std::string path) { file_ = std::move(path); }
  void pageRange(int from, int to) { from_ = from, to_ = to; }
  const std::vector<Shown> &shown() const { return shown_; }
  size_t count() const { return shown_.size(); }

private:
  PrintDialogPresenter *previous_;
  std::vector<Shown> shown_;
  bool accept_ = true;
  std::string file_;
  int from_ = 0, to_ = 0;
};

} // namespace vcl
