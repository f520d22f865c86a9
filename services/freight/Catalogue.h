// The freight platform's type catalogue as data: every contract, array and enumeration of the fiscal
// bindings by namespace path and XML name, with the members of each contract as the shared lists give
// them and the names under which each binding declares it. Bindings check their declarations against it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace freight {

enum class Kind : uint8_t { Contract, Array, Enumeration };

// The four bindings of the platform, in the order of the catalogue's name columns.
enum class Binding : uint8_t { Cargas, NFe, CTe, MDFe };
inline constexpr std::array<Binding, 4> kBindings{Binding::Cargas, Binding::NFe, Binding::CTe, Binding::MDFe};
std::string_view UnitName(Binding b); // "WSCargas", "WSNFe", "WSCTe", "WSMDFe"

struct Member {
  std::string_view name;
  std::string_view type; // a scalar (xs_string, ...) or the key of a catalogued type
  uint32_t presence = 0;
};

struct ItemName {
  std::string_view member;
  std::string_view item; // the element name of each item: [ArrayItemName="item"]
};

struct Names {
  std::string_view type;    // the type class, array or enumeration; empty where the binding lacks the type
  std::string_view element; // the element class of a contract
};

struct Type {
  Kind kind;
  std::string_view key; // namespace tag and XML name: Carga_Motorista
  std::string_view tag;
  std::string_view path; // empty for the WCF serialization-arrays and message namespaces
  std::string_view uri;  // the namespace the bindings register the type under
  std::string_view xmlName;
  std::string_view group;               // the list file of a contract's members
  std::span<const Member> members;      // contracts, in wire order
  std::span<const ItemName> itemNames;  // contracts: one per array member, in member order
  std::string_view item;                // arrays: the item's key or scalar
  std::span<const std::string_view> values; // enumerations, in ordinal order
  std::array<Names, 4> names;           // per binding, in the order of kBindings

  const Names &in(Binding b) const { return names[static_cast<std::size_t>(b)]; }
  bool usedBy(Binding b) const { return !in(b).type.empty(); }
};

struct Path {
  std::string_view tag;
  std::string_view path;
  std::string_view uri;
};

// In catalogue order: by namespace path, enumerations, then contracts, then arrays.
std::span<const Type> Types();
std::span<const Path> Paths();

const Type *FindKey(std::string_view key);
const Type *Find(std::string_view path, std::string_view xmlName, Kind kind);
// Whether a member type names a scalar rather than a catalogued type.
bool IsScalar(std::string_view type);

} // namespace freight
