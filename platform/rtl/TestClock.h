// The one way tests fix the run-time library's clock: for the life of a guard, then the real clock again.
#pragma once

#include "platform/rtl/DateTime.h"

namespace rtl {

class TestClock {
public:
  explicit TestClock(TDateTime now) { SetClockForTesting([now] { return now; }); }
  ~TestClock() { SetClockForTesting({}); }
  TestClock(const TestClock &) = delete;
  TestClock &operator=(const TestClock &) = delete;
};

} // namespace rtl
