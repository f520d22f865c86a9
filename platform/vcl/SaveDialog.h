// The save dialog: asks for a file name. Shown through a presenter: the real one is a QFileDialog
// (objectName = the component's name, Qt's own dialog so that a driver sharing the QApplication can
// selectFile() and accept() it through QDialog), the test one a recorder that never blocks.
#pragma once

#include <QObject>

#include <deque>
#include <string>
#include <vector>

namespace vcl {

class TSaveDialog : public QObject {
public:
  explicit TSaveDialog(QObject *owner, std::string_view name = {});

  std::string DefaultExt; // appended (with a dot) to a chosen name that has no extension
  std::string FileName;   // in: proposed name; out: the chosen file
  std::string Filter;     // "Excel (*.xlsx)|*.xlsx|PDF (*.pdf)|*.pdf"
  std::string InitialDir;
  std::string Title;
  bool OverwritePrompt = false;

  std::string Name() const { return objectName().toStdString(); }
  // True when the user chose a file; FileName then holds it.
  bool Execute();
};

class SaveDialogPresenter {
public:
  virtual ~SaveDialogPresenter() = default;
  // The chosen file, or empty when cancelled.
  virtual std::string present(TSaveDialog &dialog) = 0;
};
SaveDialogPresenter *setSaveDialogPresenter(SaveDialogPresenter *presenter);

// Installs itself while alive; answers with the queued file names, then cancels.
class SaveDialogRecorder : public SaveDialogPresenter {
public:
  SaveDialogRecorder();
  ~SaveDialogRecorder() override;
  SaveDialogRecorder(const SaveDialogRecorder &) = delete;
  SaveDialogRecorder &operator=(const SaveDialogRecorder &) = delete;

  std::string present(TSaveDialog &dialog) override;
  void answer(std::string file) { answers_.push_back(std::move(file)); }
  size_t count() const { return shown_.size(); }
  const std::vector<std::string> &shown() const { return shown_; } // names of the dialogs shown

private:
  SaveDialogPresenter *previous_;
  std::deque<std::string> answers_;
  std::vector<std::string> shown_;
};

// The file name a save dialog returns for a choice: the default extension added when it has none.
std::string withDefaultExt(const std::string &file, const std::string &defaultExt);

} // namespace vcl
