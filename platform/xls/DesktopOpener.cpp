// The desktop opener through QDesktopServices, and the recorder of the tests.
#include "platform/xls/DesktopOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace xls {

namespace {
class DesktopOpener : public FileOpener {
public:
  // fromLocalFile turns the path into a file: URL, so characters such as '#' or '?' stay part of
  // the path. openUrl parses its string as given.
  bool openFile(const std::string &path) override {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
  }
  bool openUrl(const std::string &url) override { return QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); }
};

DesktopOpener g_desktop;
// Until setFileOpener installs another opener, requests go to the desktop.
FileOpener *g_opener = &g_desktop;
} // namespace

FileOpener &fileOpener() { return *g_opener; }

FileOpener *setFileOpener(FileOpener *opener) {
  FileOpener *old = g_opener;
  // A null argument restores the desktop opener. The previous opener is returned so the caller can
  // put it back later.
  g_opener = opener ? opener : &g_desktop;
  return old;
}

// previous_ is filled by installing this recorder. The destructor reinstalls it, so nested
// recorders unwind in reverse order.
OpenerRecorder::OpenerRecorder(bool r) : result(r), previous_(setFileOpener(this)) {}
OpenerRecorder::~OpenerRecorder() { setFileOpener(previous_); }

bool OpenerRecorder::openFile(const std::string &path) {
  requests.push_back("file " + path);
  return result;
}

bool OpenerRecorder::openUrl(const std::string &url) {
  requests.push_back("url " + url);
  return result;
}

} // namespace xls
