// Save dialog through a presenter: QFileDialog for people and drivers, a recorder for tests.
#include "platform/vcl/SaveDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace vcl {

namespace {

// Pairs are read two at a time, so a text left without a pattern is dropped, and an empty filter
// gives an empty Qt filter. A text that already holds "(" is kept as it is. Otherwise the pattern
// is added in brackets with ';' turned into spaces, since Qt separates patterns with spaces.
// Example: "Excel|*.xlsx;*.xls|PDF (*.pdf)|*.pdf" gives "Excel (*.xlsx *.xls);;PDF (*.pdf)".
QString qtFilter(const std::string &filter) {
  // "Text|pattern|Text|pattern" becomes "Text (pattern);;Text (pattern)".
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString text = parts[i];
    if (!text.contains('('))
      text += " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    out << text;
  }
  return out.join(";;");
}

class QtSaveDialogPresenter : public SaveDialogPresenter {
public:
  std::string present(TSaveDialog &d) override {
    QFileDialog dlg(QApplication::activeWindow(), QString::fromStdString(d.Title),
                    QString::fromStdString(d.InitialDir), qtFilter(d.Filter));
    // A component without a name still gets a fixed objectName, so a driver can always find the
    // dialog by name.
    dlg.setObjectName(QString::fromStdString(d.Name().empty() ? "SaveDialog" : d.Name()));
    // Closing this dialog must not count as the last window closing, so it never quits the
    // application.
    dlg.setAttribute(Qt::WA_QuitOnClose, false);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // With OverwritePrompt false, Qt asks nothing when the chosen file already exists.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !d.OverwritePrompt);
    if (!d.FileName.empty())
      dlg.selectFile(QString::fromStdString(d.FileName));
    dlg.setWindowModality(Qt::ApplicationModal);
    // A cancel and an accept with no selected file both give the empty string, which Execute
    // treats as a cancel.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
      return {};
    return dlg.selectedFiles().front().toStdString();
  }
};

QtSaveDialogPresenter g_qtSavePresenter;
// The Qt presenter is active from the start and is put back whenever a null presenter is
// installed.
SaveDialogPresenter *g_savePresenter = &g_qtSavePresenter;

} // namespace

// Returns the presenter that was active, so the caller can put it back later, as the recorder's
// destructor does.
SaveDialogPresenter *setSaveDialogPresenter(SaveDialogPresenter *presenter) {
  SaveDialogPresenter *old = g_savePresenter;
  g_savePresenter = presenter ? presenter : &g_qtSavePresenter;
  return old;
}

// A name is changed only when it is non-empty, a default extension is set and QFileInfo finds no
// suffix. Example: "report" with "pdf" gives "report.pdf", while "report.xlsx" stays as it is.
std::string withDefaultExt(const std::string &file, const std::string &defaultExt) {
  if (file.empty() || defaultExt.empty() || !QFileInfo(QString::fromStdString(file)).suffix().isEmpty())
    return file;
  return file + "." + defaultExt;
}

TSaveDialog::TSaveDialog(QObject *owner, std::string_view name) : QObject(owner) {
  setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

bool TSaveDialog::Execute() {
  // FileName is written only on a non-empty answer, so a cancel leaves the proposed name
  // untouched.
  const std::string chosen = g_savePresenter->present(*this);
  if (chosen.empty())
    return false;
  FileName = withDefaultExt(chosen, DefaultExt);
  return true;
}

// previous_ comes from the install call itself, so the recorder is active once constructed. Its
// destructor reinstalls what was active before, which means nested recorders must be destroyed in
// reverse order.
SaveDialogRecorder::SaveDialogRecorder() : previous_(setSaveDialogPresenter(this)) {}
SaveDialogRecorder::~SaveDialogRecorder() { setSaveDialogPresenter(previous_); }

std::string SaveDialogRecorder::present(TSaveDialog &dialog) {
  // Every showing is recorded, also one that ends as a cancel, so count() counts showings, not
  // answers.
  shown_.push_back(dialog.Name());
  if (answers_.empty())
    return {};
  std::string f = answers_.front();
  answers_.pop_front();
  return f;
}

} // namespace vcl
