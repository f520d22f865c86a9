// Tests' full disk, or one that refuses every write: a tmpfs of a few pages in a mount namespace of its
// own, which any process of the machine reaches through /proc/<pid>/root of the child that holds it.
#pragma once

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rtl {

// Mounts a tmpfs of the given size (whole pages of 4 KiB) on mountPoint, an empty folder, in a mount
// namespace of its own (and a user namespace when not root), held by a child that only waits until
// the guard ends. Where the machine allows no such mount, path() is empty and reason() says why.
// Mounted read-only it stays empty, and even the superuser can write nothing there (EROFS).
class TestFullFileSystem {
public:
  enum Access { Writable, ReadOnly };
  TestFullFileSystem(const std::string &mountPoint, size_t bytes, Access access = Writable) {
    // Everything the child needs is made before the fork: it may do no more than system calls.
    const std::string uid = "0 " + std::to_string(::getuid()) + " 1";
    const std::string gid = "0 " + std::to_string(::getgid()) + " 1";
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    int ready[2], done[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
      throw std::runtime_error("pipe2 failed");
    if (::pipe2(done, O_CLOEXEC) != 0) {
      ::close(ready[0]);
      ::close(ready[1]);
      throw std::runtime_error("pipe2 failed");
    }
    child_ = ::fork();
    if (child_ < 0)
      throw std::runtime_error("fork failed");
    if (child_ == 0) {
      ::close(ready[0]);
      ::close(done[1]);
      const char error = static_cast<char>(mountPrivately(mountPoint.c_str(), options.c_str(), access, uid, gid));
      (void)!::write(ready[1], &error, 1);
      char c;
      (void)!::read(done[0], &c, 1); // until the guard closes its end
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(done[0]);
    done_ = done[1];
    char error = 0;
    if (::read(ready[0], &error, 1) != 1)
      error = EIO;
    ::close(ready[0]);
    if (error == 0)
      path_ = "/proc/" + std::to_string(child_) + "/root" + mountPoint;
    else
      reason_ = std::strerror(error);
  }
  ~TestFullFileSystem() {
    ::close(done_);
    ::waitpid(child_, nullptr, 0);
  }
  TestFullFileSystem(const TestFullFileSystem &) = delete;
  TestFullFileSystem &operator=(const TestFullFileSystem &) = delete;

  // The mounted folder as any process reaches it.
  const std::string &path() const { return path_; }
  const std::string &reason() const { return reason_; }

private:
  static bool put(const char *file, const std::string &text) {
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0)
      ::close(fd);
    return ok;
  }
  static int mountPrivately(const char *mountPoint, const char *options, Access access, const std::string &uid,
                            const std::string &gid) {
    if (::unshare(CLONE_NEWNS) != 0) {
      if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return errno;
      if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", uid) || !put("/proc/self/gid_map", gid))
        return errno ? errno : EPERM;
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return errno;
    const unsigned long flags = MS_NOSUID | MS_NODEV | (access == ReadOnly ? MS_RDONLY : 0);
    if (::mount("tmpfs", mountPoint, "tmpfs", flags, options) != 0)
      return errno;
    return 0;
  }

  pid_t child_ = -1;
  int done_ = -1;
  std::string path_, reason_;
};

} // namespace rtl
