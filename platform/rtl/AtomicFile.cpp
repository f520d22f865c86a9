// Replacing a file through a temporary file in its folder and a rename.
#include "platform/rtl/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rtl {

std::string fileWriteFailure(const std::string &path, const std::string &reason) {
  return "Não foi possível gravar o arquivo " + path + ": " + reason;
}

EFileWriteError::EFileWriteError(std::string path, int error)
    : Exception(fileWriteFailure(path, std::strerror(error))), path_(std::move(path)), error_(error) {}

std::string EFileWriteError::reason() const { return std::strerror(error_); }

namespace {

// Why the user may not replace the existing regular file st describes, or 0. The superuser passes
// every permission check, so for him a file without any write permission is one made read-only.
int refusal(const std::string &path, const struct stat &st) {
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
    return errno;
  if (::geteuid() == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return EACCES;
  return 0;
}

} // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
  if (path_.empty())
    throw EFileWriteError(path_, ENOENT);
  // A link in the target's place is replaced, not followed: it is no file of the user's to keep. So
  // is a FIFO, socket or device node: the rename puts the new regular file in its place. Only a folder
  // makes the rename fail (EISDIR).
  struct stat st {};
  if (::lstat(path_.c_str(), &st) != 0) {
    if (errno != ENOENT)
      throw EFileWriteError(path_, errno);
  } else if (S_ISREG(st.st_mode)) {
    if (const int e = refusal(path_, st))
      throw EFileWriteError(path_, e);
    replaces_ = true;
    mode_ = st.st_mode & 0777;
  }
  // A hidden name beside the target keeps the rename on one file system; it ends as the target's
  // name does, for libraries that choose the format by the suffix. Created with 0666, so that the
  // kernel applies the umask (mkstemp would give 0600).
  const size_t slash = path_.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : path_.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string prefix = ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-";
    size_t cut = name.size() + prefix.size() > NAME_MAX ? name.size() + prefix.size() - NAME_MAX : 0;
    while (cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
      ++cut; // never inside a character
    temp_ = folder + prefix + name.substr(cut);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0 || errno != EEXIST)
      break;
  }
  if (fd_ < 0)
    throw EFileWriteError(path_, errno);
  if (replaces_ && ::fchmod(fd_, mode_) != 0) {
    const int e = errno;
    ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
    throw EFileWriteError(path_, e);
  }
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0)
    ::close(fd_);
  if (!committed_)
    ::unlink(temp_.c_str());
}

void AtomicFile::write(std::string_view bytes) {
  if (fd_ < 0)
    throw EFileWriteError(path_, EBADF);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      throw EFileWriteError(path_, errno);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void AtomicFile::commit() {
  if (fd_ < 0)
    throw EFileWriteError(path_, EBADF);
  // A library that wrote by name may have recreated the file; the replaced file's permissions are
  // set again on what is there now.
  if (replaces_)
    ::chmod(temp_.c_str(), mode_);
  const int closed = ::close(fd_);
  const int closeError = errno;
  fd_ = -1;
  if (closed != 0)
    throw EFileWriteError(path_, closeError);
  // A replaced file's old bytes are lost if the system stops after the rename but before the new
  // ones reach the disk, so those are flushed first; a new file has nothing to lose, and slips are
  // written as new files by the thousand. Flushed through its name, which reaches the file a
  // library wrote too.
  if (replaces_) {
    const int sync = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
    if (sync < 0)
      throw EFileWriteError(path_, errno);
    const int synced = ::fsync(sync);
    const int syncError = errno;
    ::close(sync);
    if (synced != 0)
      throw EFileWriteError(path_, syncError);
  }
  if (::rename(temp_.c_str(), path_.c_str()) != 0)
    throw EFileWriteError(path_, errno);
  committed_ = true;
}

void writeFileAtomically(const std::string &path, std::string_view bytes) {
  AtomicFile file(path);
  file.write(bytes);
  file.commit();
}

} // namespace rtl
