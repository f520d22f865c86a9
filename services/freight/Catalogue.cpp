// The catalogue's tables, expanded from the same lists that the bindings expand into classes.
#include "services/freight/Catalogue.h"

#include "services/freight/FreightTypes.h"

namespace freight {

namespace {

// Stringizes a catalogue token, where the token none stands for an absent name and becomes an
// empty string_view. For example, FREIGHT_NAME(none) gives {} and FREIGHT_NAME(Empresa2) gives
// "Empresa2". The string_view comparison keeps this usable in constant expressions.
#define FREIGHT_NAME(n) (std::string_view(#n) == "none" ? std::string_view{} : std::string_view(#n))

// Member and item-name tables of every contract.
#define FREIGHT_MEMBER_ROW(n, t, p) {#n, #t, SOAP_PRESENCE_##p},
// The first argument is not used, and FREIGHT_CONTRACT_TABLES passes ~ for it. Each row keeps the
// member name and item name as strings.
#define FREIGHT_ITEM_ROW(C, m, item) {#m, #item},
// Each table gets a trailing {} row, so a contract with no members or item names still gets a
// non-empty array, which C++ requires. Rows then drops that sentinel by taking N - 1. For example,
// two members make an array of 3 and a span of 2.
#define FREIGHT_CONTRACT_TABLES(Tag, Xml, Group, ...)                                                             \
  constexpr Member Tag##_##Xml##_members[] = {FREIGHT_MEMBERS_##Tag##_##Xml(FREIGHT_MEMBER_ROW){}};              \
  constexpr ItemName Tag##_##Xml##_items[] = {FREIGHT_ITEMS_##Tag##_##Xml(FREIGHT_ITEM_ROW, ~){}};
#define FREIGHT_VALUE_ROW(v) #v,
// Value tables have no sentinel, so the enumeration row uses the whole array as its span.
#define FREIGHT_ENUM_TABLE(Tag, Xml, ...)                                                                         \
  constexpr std::string_view Tag##_##Xml##_values[] = {FREIGHT_VALUES_##Tag##_##Xml(FREIGHT_VALUE_ROW)};
// Arrays need no side table, because their item type is stored in the row itself.
#define FREIGHT_NO_TABLE(...)

// FREIGHT_CATALOGUE takes one callback per kind, in the order contract, array, enumeration. This
// expansion declares the tables that the rows below refer to by name, so it must come before them.
FREIGHT_CATALOGUE(FREIGHT_CONTRACT_TABLES, FREIGHT_NO_TABLE, FREIGHT_ENUM_TABLE)

template <class E, std::size_t N> constexpr std::span<const E> Rows(const E (&table)[N]) { return {table, N - 1}; }

// Builds a contract: key Tag_Xml, the tag with its path and URI, the XML name and group, and spans
// over its tables. It has no item type or values, and it carries four type and element name pairs.
#define FREIGHT_CONTRACT_ROW(Tag, Xml, Group, t1, e1, t2, e2, t3, e3, t4, e4)                                     \
  {Kind::Contract,                                                                                                \
   #Tag "_" #Xml,                                                                                                 \
   #Tag,                                                                                                          \
   FREIGHT_PATH_##Tag,                                                                                            \
   FREIGHT_URI_##Tag,                                                                                             \
   #Xml,                                                                                                          \
   #Group,                                                                                                        \
   Rows(Tag##_##Xml##_members),                                                                                   \
   Rows(Tag##_##Xml##_items),                                                                                     \
   {},                                                                                                            \
   {},                                                                                                            \
   {{{FREIGHT_NAME(t1), FREIGHT_NAME(e1)},                                                                        \
     {FREIGHT_NAME(t2), FREIGHT_NAME(e2)},                                                                        \
     {FREIGHT_NAME(t3), FREIGHT_NAME(e3)},                                                                        \
     {FREIGHT_NAME(t4), FREIGHT_NAME(e4)}}}},
// An array stores its item type name and four name slots, with no element names.
#define FREIGHT_ARRAY_ROW(Tag, Xml, Item, n1, n2, n3, n4)                                                         \
  {Kind::Array,                                                                                                   \
   #Tag "_" #Xml,                                                                                                 \
   #Tag,                                                                                                          \
   FREIGHT_PATH_##Tag,                                                                                            \
   FREIGHT_URI_##Tag,                                                                                             \
   #Xml,                                                                                                          \
   {},                                                                                                            \
   {},                                                                                                            \
   {},                                                                                                            \
   #Item,                                                                                                         \
   {},                                                                                                            \
   {{{FREIGHT_NAME(n1), {}}, {FREIGHT_NAME(n2), {}}, {FREIGHT_NAME(n3), {}}, {FREIGHT_NAME(n4), {}}}}},
// An enumeration points to its value table; the member, item and item-type fields stay empty.
#define FREIGHT_ENUM_ROW(Tag, Xml, n1, n2, n3, n4)                                                                \
  {Kind::Enumeration,                                                                                             \
   #Tag "_" #Xml,                                                                                                 \
   #Tag,                                                                                                          \
   FREIGHT_PATH_##Tag,                                                                                            \
   FREIGHT_URI_##Tag,                                                                                             \
   #Xml,                                                                                                          \
   {},                                                                                                            \
   {},                                                                                                            \
   {},                                                                                                            \
   {},                                                                                                            \
   Tag##_##Xml##_values,                                                                                          \
   {{{FREIGHT_NAME(n1), {}}, {FREIGHT_NAME(n2), {}}, {FREIGHT_NAME(n3), {}}, {FREIGHT_NAME(n4), {}}}}},

// Rows come from the same FREIGHT_CATALOGUE list as the tables, so every row finds its Tag_Xml
// tables. A row without declared tables would not compile.
constexpr Type kTypes[] = {FREIGHT_CATALOGUE(FREIGHT_CONTRACT_ROW, FREIGHT_ARRAY_ROW, FREIGHT_ENUM_ROW)};

#define FREIGHT_PATH_ROW(Tag) {#Tag, FREIGHT_PATH_##Tag, FREIGHT_URI_##Tag},
// One entry per tag: its name, path and URI.
constexpr Path kPaths[] = {FREIGHT_PATHS(FREIGHT_PATH_ROW)};

// The scalar type names that IsScalar recognises, written as xs_ plus the XML Schema name.
constexpr std::string_view kScalars[] = {"xs_string",       "xs_int",    "xs_long",    "xs_short",
                                         "xs_unsignedByte", "xs_double", "xs_boolean", "xs_decimal",
                                         "xs_dateTime",     "xs_anyType"};

} // namespace

// Without a default case, each Binding enumerator maps to its own unit name. A value outside the
// enumerators falls through to an empty view.
std::string_view UnitName(Binding b) {
  switch (b) {
  case Binding::Cargas:
    return "WSCargas";
  case Binding::NFe:
    return "WSNFe";
  case Binding::CTe:
    return "WSCTe";
  case Binding::MDFe:
    return "WSMDFe";
  }
  return {};
}

// Both spans view constexpr arrays with static storage, so they stay valid for the whole run.
std::span<const Type> Types() { return kTypes; }
std::span<const Path> Paths() { return kPaths; }

// A linear scan that returns the first type with this key, or nullptr.
const Type *FindKey(std::string_view key) {
  for (const Type &t : kTypes)
    if (t.key == key)
      return &t;
  return nullptr;
}

// Kind, path and XML name are all needed, because one XML name recurs in several paths. Returns
// the first match, or nullptr.
const Type *Find(std::string_view path, std::string_view xmlName, Kind kind) {
  for (const Type &t : kTypes)
    if (t.kind == kind && t.path == path && t.xmlName == xmlName)
      return &t;
  return nullptr;
}

// An exact, case-sensitive match against the list; any other name, including one without the xs_
// prefix, is not scalar.
bool IsScalar(std::string_view type) {
  for (std::string_view s : kScalars)
    if (s == type)
      return true;
  return false;
}

} // namespace freight
