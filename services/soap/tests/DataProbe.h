// Test support: the names of what interfaces declare and what data objects write, and a data
// context that records the order in which data objects are freed.
#pragma once

#include "platform/soap/Members.h"
#include "platform/soap/Remotable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace binding::testing {

inline std::vector<std::string> OperationNames(const soap::InterfaceInfo &i) {
  std::vector<std::string> out;
  for (const auto &m : i.methods)
    out.emplace_back(m.name);
  return out;
}

inline std::vector<std::string> ParamNames(const soap::MethodInfo &m) {
  std::vector<std::string> out;
  for (const auto &p : m.params)
    out.emplace_back(p.name);
  return out;
}

// The members a serializer would write of the object, in order.
inline std::vector<std::string> Written(const soap::TRemotable &object) {
  std::vector<std::string> out;
  for (const auto &w : soap::MembersToWrite(object))
    out.emplace_back(w.info->name);
  return out;
}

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
