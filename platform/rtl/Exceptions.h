// Exception classes of the run-time library: the general exception and the silent abort.
#pragma once

#include <exception>
#include <string>

namespace rtl {

// The general exception: carries a user-readable message (UTF-8).
class Exception : public std::exception {
public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char *what() const noexcept override { return message_.c_str(); }
  const std::string &message() const noexcept { return message_; }

private:
  std::string message_;
};

// The silent abort: ends a handler without telling the user anything.
class EAbort : public Exception {
public:
  EAbort() : Exception("Operation aborted") {}
};

// An invalid conversion of text or a variant.
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

[[noreturn]] inline void Abort() { throw EAbort(); }

} // namespace rtl
