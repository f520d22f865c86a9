// Opening a file for viewing in the program the desktop associates with it. Behind one replaceable
// opener, so that tests record the requests instead of starting a desktop program.
#pragma once

#include <string>
#include <vector>

namespace xls {

class FileOpener {
public:
  virtual ~FileOpener() = default;
  // Hands a local file (or a file: URL) to the desktop; false when nothing could open it.
  virtual bool openFile(const std::string &path) = 0;
  virtual bool openUrl(const std::string &url) = 0;
};

// The opener in use (the desktop's default application unless a test installed another).
FileOpener &fileOpener();
FileOpener *setFileOpener(FileOpener *opener);

// Installs itself while alive; records each request and answers with `result`.
class OpenerRecorder : public FileOpener {
public:
  explicit OpenerRecorder(bool result = true);
  ~OpenerRecorder() override;
  OpenerRecorder(const OpenerRecorder &) = delete;
  OpenerRecorder &operator=(const OpenerRecorder &) = delete;

  bool openFile(const std::string &path) override;
  bool openUrl(const std::string &url) override;
  bool result;
  std::vector<std::string> requests; // "file PATH" or "url URL"

private:
  FileOpener *previous_;
};

} // namespace xls
