// Checks on a fiscal binding's registration steps that its figures alone do not show: the interface by the
// platform's conventions, what each step kind counts, the order of item names and of same-named types.
#pragma once

#include "services/freight/BindingCheck.h"
#include "services/soap/Registration.h"

#include "platform/soap/Registries.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <stdexcept>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace fiscal_test {

using soap::RegistrationOp;

using freight::CountKinds;
using freight::IsElementClass;
using freight::KindCounts;

// Class, member and item of every item-name registration, in registration order.
using ItemNameRow = std::tuple<std::string, std::string, std::string>;
inline std::vector<ItemNameRow> ItemNamesInOrder(std::span<const binding::Step> steps) {
  std::vector<ItemNameRow> rows;
  for (const binding::Step &s : steps)
    if (s.op == RegistrationOp::RegisterExternalPropName) {
      std::string text(s.b); // [ArrayItemName="X"]
      rows.emplace_back(std::string(s.type->name), std::string(s.a), text.substr(16, text.size() - 18));
    }
  return rows;
}

// Among the types of one kind and one XML name the numbers follow the registration order: the plain name
// first, then ever larger numbers.
inline void ExpectNumbersFollowRegistrationOrder(std::span<const binding::Step> steps) {
  std::map<std::tuple<int, std::string>, int> last; // (kind, XML name) -> last number
  for (const binding::Step &s : steps) {
    if (s.op != RegistrationOp::RegisterXSClass && s.op != RegistrationOp::RegisterXSInfo)
      continue;
    const std::string name(s.b);
    const std::string xml(s.c.empty() ? s.b : s.c);
    const int kind = s.op == RegistrationOp::RegisterXSInfo ? 0 : IsElementClass(s) ? 1 : 2;
    int number = 1;
    if (name != xml) {
      ASSERT_EQ(name.compare(0, xml.size(), xml), 0) << name;
      number = std::stoi(name.substr(xml.size()));
    }
    auto [it, first] = last.try_emplace({kind, xml}, number);
    if (!first) {
      EXPECT_GT(number, it->second) << name << " registered after a higher number of " << xml;
      it->second = number;
    }
  }
}

// No two types of one binding share a name, compared without regard to case.
inline void ExpectNamesDifferIgnoringCase(std::span<const binding::Step> steps) {
  std::map<std::string, std::string> seen;
  for (const binding::Step &s : steps) {
    if (s.op != RegistrationOp::RegisterXSClass && s.op != RegistrationOp::RegisterXSInfo)
      continue;
    std::string folded(s.b);
    for (char &c : folded)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto [it, fresh] = seen.emplace(folded, std::string(s.b));
    EXPECT_TRUE(fresh) << s.b << " and " << it->second;
  }
}

// The interface registered by the platform's conventions, with the GUID it declares.
inline void ExpectInterfaceFollowsTheConventions(const soap::InterfaceInfo &info, std::string_view guid) {
  EXPECT_EQ(info.guid, soap::TGUID::Parse(guid));
  EXPECT_EQ(freight::CheckInterface(info), std::vector<std::string>{});
}

// The registration of one operation of a registered interface.
inline const soap::MethodEntry &RegisteredMethod(const soap::InterfaceInfo &info, std::string_view name) {
  const soap::InterfaceEntry *e = soap::InvokableRegistry().find(info.name);
  for (std::size_t i = 0; e && i < info.methods.size(); ++i)
    if (info.methods[i].name == name && e->methods[i])
      return *e->methods[i];
  throw std::logic_error("no registration of " + std::string(name));
}

// The registered parameters (results left out) whose flags are 0, as "operation.parameter".
inline std::vector<std::string> ParamsWithoutFlags(const soap::InterfaceInfo &info) {
  std::vector<std::string> out;
  const soap::InterfaceEntry *e = soap::InvokableRegistry().find(info.name);
  for (const auto &m : e->methods)
    for (std::size_t i = 0; m && i + 1 < m->params.size(); ++i)
      if (m->params[i].flags == 0)
        out.push_back(m->internalName + "." + m->params[i].internalName);
  return out;
}

} // namespace fiscal_test
