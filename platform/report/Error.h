// The exception the report engine raises for bad layouts, missing data and failed output.
#pragma once

#include "platform/rtl/Exceptions.h"

namespace report {

class Error : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

} // namespace report
