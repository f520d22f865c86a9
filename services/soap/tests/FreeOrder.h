// Test support: a data context that records the order in which data objects are freed.
#pragma once

#include "platform/soap/Remotable.h"

#include <cstdint>
#include <vector>

namespace binding::testing {

class FreeOrder : public soap::TDataContext {
public:
  std::vector<std::uintptr_t> freed;

protected:
  void RemoveObjectToDestroy(soap::TRemotable *object) override {
    freed.push_back(reinterpret_cast<std::uintptr_t>(object));
    TDataContext::RemoveObjectToDestroy(object);
  }
};

inline std::uintptr_t Id(const void *p) { return reinterpret_cast<std::uintptr_t>(p); }

} // namespace binding::testing
