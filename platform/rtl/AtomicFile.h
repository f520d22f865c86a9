// Writing a file so that readers, and a writer that dies midway, see either the old file or the whole
// new one: the bytes go to a temporary file in the target's folder, renamed over the target at the end.
#pragma once

#include "platform/rtl/Exceptions.h"

#include <string>
#include <string_view>

namespace rtl {

// "Não foi possível gravar o arquivo <path>: <reason>", the message of every file that could not be written.
std::string fileWriteFailure(const std::string &path, const std::string &reason);

// A file that could not be written, with the system's reason in its message (fileWriteFailure).
class EFileWriteError : public Exception {
public:
  EFileWriteError(std::string path, int error);
  const std::string &path() const noexcept { return path_; }
  // The errno value that stopped the write.
  int error() const noexcept { return error_; }
  // The system's text for error().
  std::string reason() const;

private:
  std::string path_;
  int error_;
};

// One replacement of a file. The constructor refuses an existing file that the user may not write
// before anything is written, then creates the temporary file. Write
// through write() or fd(), or let a library write to tempPath() by name; commit() puts the file in
// place. Without commit() the temporary file is removed and the target stays as it was.
//
// A new file gets mode 0666 less the umask; a replaced file keeps the permissions of the file it
// replaces. A replaced file is flushed to disk before the rename, so that a power loss leaves the old
// or the new one; a new file is not, and after a power loss soon after the rename it may be empty.
// Every failure raises EFileWriteError naming the target.
class AtomicFile {
public:
  explicit AtomicFile(std::string path);
  ~AtomicFile();
  AtomicFile(const AtomicFile &) = delete;
  AtomicFile &operator=(const AtomicFile &) = delete;

  const std::string &path() const noexcept { return path_; }
  const std::string &tempPath() const noexcept { return temp_; }
  // The temporary file's descriptor, open for writing; -1 after commit().
  int fd() const noexcept { return fd_; }
  void write(std::string_view bytes);
  // Renames the temporary file over the target, flushed to disk first when it replaces a file. Once.
  void commit();

private:
  std::string path_;
  std::string temp_;
  int fd_ = -1;
  bool committed_ = false;
  bool replaces_ = false;
  unsigned mode_ = 0; // permissions of the replaced file
};

// The file at path is replaced by (or created with) bytes, as AtomicFile does.
void writeFileAtomically(const std::string &path, std::string_view bytes);

} // namespace rtl
