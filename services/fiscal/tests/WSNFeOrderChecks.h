// Checks on a fiscal binding's registration steps that its figures alone do not show: the interface by the
// platform's conventions, what each step kind counts, the order of item names and of same-named types.
#pragma once

#include "services/freight/Conventions.h"
#include "services/soap/Registration.h"

#include "platform/soap/Registries.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace fiscal_test {

using soap::RegistrationOp;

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
  return static_cast<const soap::ClassInfo *>(s.type)->parent != nullptr;
}

inline KindCounts CountKinds(std::span<const binding::Step> steps) {
  KindCounts k;
  for (const binding::Step &s : steps) {
    if (s.op == RegistrationOp::RegisterXSInfo)
      ++(s.type->kind == soap::TypeKind::Array ? k.arrays : k.enumerations);
    else if (s.op == RegistrationOp::RegisterXSClass)
      ++(IsElementClass(s) ? k.elementClasses : k.typeClasses);
    else if (s.op == RegistrationOp::RegisterExternalPropName)
      ++k.itemNames;
  }
  return k;
}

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

// Every operation of an interface registered by the platform's conventions: its method with the return name, its
// parameters by the rule in parameter order, its result last.
inline void ExpectInterfaceFollowsTheConventions(const soap::InterfaceInfo &info, std::string_view guid) {
  const soap::InterfaceEntry *e = soap::InvokableRegistry().find(info.name);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->info->guid, soap::TGUID::Parse(guid));
  EXPECT_EQ(e->ns, FREIGHT_SERVICE_NAMESPACE);
  EXPECT_EQ(e->encoding, "utf-8");
  EXPECT_EQ(e->style, soap::InvokeStyle::Document);
  ASSERT_EQ(e->methods.size(), info.methods.size());
  for (std::size_t i = 0; i < info.methods.size(); ++i) {
    const soap::MethodInfo &m = info.methods[i];
    SCOPED_TRACE(std::string(m.name));
    const soap::MethodEntry &entry = *e->methods[i];
    EXPECT_EQ(entry.internalName, m.name);
    EXPECT_EQ(entry.returnText, "[ReturnName=\"" + std::string(m.name) + "Result\"]");
    EXPECT_EQ(entry.flags, 5u);
    EXPECT_EQ(e->soapAction(m.name), FREIGHT_SERVICE_NAMESPACE + std::string(info.name) + "/" + std::string(m.name));
    ASSERT_FALSE(entry.params.empty());
    EXPECT_EQ(entry.params.back().internalName, std::string(m.name) + "Result");
    EXPECT_EQ(entry.params.back().namespaceText, "[Namespace=\"" SOAP_NS_WCF_DATA_CONTRACT("VUD.WebService") "\"]");
    EXPECT_EQ(entry.params.back().flags, 4u);
    std::size_t next = 0;
    for (const soap::ParamInfo &p : m.params) {
      const auto want = freight::ExpectedParamInfo(*p.type, m.name, p.name, soap::RemotableTypeRegistry());
      if (!want)
        continue;
      ASSERT_LT(next, entry.params.size() - 1) << p.name;
      const soap::ParamEntry &got = entry.params[next++];
      EXPECT_EQ(got.internalName, p.name);
      EXPECT_EQ(got.namespaceText, want->text) << p.name;
      EXPECT_EQ(got.flags, want->flags) << p.name;
    }
    EXPECT_EQ(next, entry.params.size() - 1) << "a parameter the rule leaves out";
  }
}

// The registered parameters (results left out) whose flags are 0, as "operation.parameter".
inline std::vector<std::string> ParamsWithoutFlags(const soap::InterfaceInfo &info) {
  std::vector<std::string> out;
  const soap::InterfaceEntry *e = soap::InvokableRegistry().find(info.name);
  for (const auto &m : e->methods)
    for (std::size_t i = 0; i + 1 < m->params.size(); ++i)
      if (m->params[i].flags == 0)
        out.push_back(m->internalName + "." + m->params[i].internalName);
  return out;
}

} // namespace fiscal_test
