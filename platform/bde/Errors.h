// Exceptions of the database layer: a failure of the layer itself, and an error reported by the server.
#pragma once

#include "platform/rtl/Exceptions.h"

#include <string>

namespace bde {

// A misuse or a failed check of the database layer (closed data set, unknown field, refused handle).
class EDatabaseError : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

// An error that the server (or the driver in front of it) reported, with its number (ORA-nnnnn as nnnnn).
class EDBEngineError : public EDatabaseError {
public:
  EDBEngineError(int nativeError, std::string message)
      : EDatabaseError(std::move(message)), nativeError_(nativeError) {}
  // The server's error number; 0 when it gave none.
  int NativeError() const noexcept { return nativeError_; }

private:
  int nativeError_;
};

} // namespace bde
