// Checks a binding's registration steps against the catalogue, so that each binding can show that it
// registers every catalogued type it declares under the right names, namespace and item names.
#pragma once

#include "services/freight/Catalogue.h"
#include "services/soap/Registration.h"

#include "platform/soap/Registries.h"

#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace freight {

// One line per problem, none when the steps register every catalogued type that the binding declares
// exactly once: under the binding's name, its tag's namespace and its XML name (ExtName exactly where the
// two differ); a contract's type class before its element class, directly followed by the item names of its
// array members in member order. Steps of types the catalogue does not know are left alone.
std::vector<std::string> CheckRegistrations(Binding binding, std::span<const binding::Step> steps);

// One line per problem, none when the registries hold the interface as the platform's conventions say: its
// namespace, encoding, document style and SOAP actions; per operation its return name and flags, then the
// parameters that the rule registers, in parameter order, then its result.
std::vector<std::string> CheckInterface(const soap::InterfaceInfo &info);

// What a run of registration steps registers, by kind.
struct KindCounts {
  std::size_t arrays = 0, enumerations = 0, typeClasses = 0, elementClasses = 0, itemNames = 0;
  bool operator==(const KindCounts &) const = default;
};
inline std::ostream &operator<<(std::ostream &os, const KindCounts &k) {
  return os << "{arrays " << k.arrays << ", enumerations " << k.enumerations << ", type classes " << k.typeClasses
            << ", element classes " << k.elementClasses << ", item names " << k.itemNames << "}";
}

// An element class derives from its type class; a type class from TRemotable directly.
inline bool IsElementClass(const binding::Step &s) {
  return s.op == soap::RegistrationOp::RegisterXSClass && static_cast<const soap::ClassInfo *>(s.type)->parent;
}

inline KindCounts CountKinds(std::span<const binding::Step> steps) {
  KindCounts k;
  for (const binding::Step &s : steps) {
    if (s.op == soap::RegistrationOp::RegisterXSInfo)
      ++(s.type->kind == soap::TypeKind::Array ? k.arrays : k.enumerations);
    else if (s.op == soap::RegistrationOp::RegisterXSClass)
      ++(IsElementClass(s) ? k.elementClasses : k.typeClasses);
    else if (s.op == soap::RegistrationOp::RegisterExternalPropName)
      ++k.itemNames;
  }
  return k;
}

} // namespace freight
