// The load-management binding's own description of the shared types against the shared lists: for every
// XML type that both describe, the class names, the members (names, order, types, flags), the enumeration
// values and the arrays' items agree.
#include "services/cargas/tests/SharedTypesView.def"
#include "services/freight/Catalogue.h"
#include "services/soap/DataClass.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using freight::Binding;
using freight::Kind;

struct ViewMember {
  std::string_view name, type;
  uint32_t presence;
};

struct ViewContract {
  std::string_view key, type, element;
  std::vector<ViewMember> members;
};

#define VIEW_MEMBER(n, t, p) {#n, #t, SOAP_PRESENCE_##p},
#define VIEW_CONTRACT(key, Type, Element) {#key, #Type, #Element, {CARGAS_VIEW_##key(VIEW_MEMBER)}},
const std::vector<ViewContract> kContracts = {CARGAS_VIEW_CONTRACTS(VIEW_CONTRACT)};

// The catalogue key of each type the load-management binding names.
std::map<std::string_view, std::string_view> KeysByCargasName() {
  std::map<std::string_view, std::string_view> keys;
  for (const freight::Type &t : freight::Types())
    if (t.usedBy(Binding::Cargas))
      keys[t.in(Binding::Cargas).type] = t.key;
  return keys;
}

TEST(CargasSharedTypes, BothDescriptionsOfEachSharedContractAgree) {
  const auto keys = KeysByCargasName();
  EXPECT_EQ(kContracts.size(), 93u);
  for (const ViewContract &c : kContracts) {
    SCOPED_TRACE(std::string(c.key));
    const freight::Type *t = freight::FindKey(c.key);
    ASSERT_TRUE(t && t->kind == Kind::Contract);
    EXPECT_EQ(t->in(Binding::Cargas).type, c.type);
    EXPECT_EQ(t->in(Binding::Cargas).element, c.element);
    ASSERT_EQ(t->members.size(), c.members.size());
    for (std::size_t i = 0; i < c.members.size(); ++i) {
      const ViewMember &v = c.members[i];
      const freight::Member &m = t->members[i];
      EXPECT_EQ(m.name, v.name) << i;
      if (freight::IsScalar(v.type)) {
        EXPECT_EQ(m.type, v.type) << v.name;
      } else {
        auto key = keys.find(v.type);
        ASSERT_NE(key, keys.end()) << v.name << ": " << v.type;
        EXPECT_EQ(m.type, key->second) << v.name;
      }
      EXPECT_EQ(m.presence, v.presence) << v.name;
    }
  }
}

TEST(CargasSharedTypes, BothDescriptionsOfEachSharedEnumerationAgree) {
  int count = 0;
#define VIEW_ENUM(key, Name, Values)                                                                              \
  {                                                                                                               \
    ++count;                                                                                                      \
    const freight::Type *t = freight::FindKey(#key);                                                              \
    ASSERT_TRUE(t) << #key;                                                                                       \
    EXPECT_EQ(t->in(Binding::Cargas).type, #Name);                                                                \
    std::string joined;                                                                                           \
    for (std::string_view v : t->values)                                                                          \
      joined += (joined.empty() ? "" : " ") + std::string(v);                                                     \
    EXPECT_EQ(joined, Values) << #key;                                                                            \
  }
  CARGAS_VIEW_ENUMS(VIEW_ENUM)
  EXPECT_EQ(count, 57);
}

TEST(CargasSharedTypes, BothDescriptionsOfEachSharedArrayAgree) {
  const auto keys = KeysByCargasName();
  int count = 0;
#define VIEW_ARRAY(key, Name, ItemClass, ItemName)                                                                \
  {                                                                                                               \
    ++count;                                                                                                      \
    const freight::Type *t = freight::FindKey(#key);                                                              \
    ASSERT_TRUE(t) << #key;                                                                                       \
    EXPECT_EQ(t->in(Binding::Cargas).type, #Name);                                                                \
    const freight::Type *item = freight::IsScalar(t->item) ? nullptr : freight::FindKey(t->item);                \
    EXPECT_EQ(item ? item->in(Binding::Cargas).type : t->item.substr(3), #ItemClass) << #key;                    \
    EXPECT_EQ(item ? item->xmlName : t->item.substr(3), #ItemName) << #key;                                       \
  }
  CARGAS_VIEW_ARRAYS(VIEW_ARRAY)
  EXPECT_EQ(count, 40);
}

} // namespace
