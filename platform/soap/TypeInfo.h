// Descriptions of data classes, arrays, enumerations, aliases and invokable interfaces: what the
// SOAP registries read and what a serializer would walk. All of them are constant data built at compile time.
#pragma once

#include "platform/soap/Guid.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace soap {

class TRemotable;

enum class TypeKind : uint8_t {
  String,       // the reference-counted text kind
  WideString,   // the wide text kind; both are XML Schema string on the wire
  Int,          // 32-bit signed
  Long,         // 64-bit signed
  Short,        // 16-bit signed
  UnsignedByte, // 8-bit unsigned
  Double,
  Boolean,
  Variant,      // anyType and the data-module packets
  Class,        // a data class (TXSDecimal and TXSDateTime included)
  Enumeration,
  Array,
  Alias,        // a named XML type over a scalar
  XmlDocument,  // a shared reference to an XML document of any content
};

// The presence flags of a member, a result or a parameter. Combinations are or-ed.
namespace Presence {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t Optional = 1;
inline constexpr uint32_t Unbounded = 2;
inline constexpr uint32_t Nillable = 4;
inline constexpr uint32_t Unqualified = 8;
inline constexpr uint32_t Attribute = 16;
inline constexpr uint32_t Reference = 128;
} // namespace Presence

struct TypeInfo {
  TypeKind kind;
  std::string_view name; // the binding's own name of the type (the class name for classes)
};

struct MemberInfo {
  std::string_view name; // also the member's element name
  const TypeInfo *type = nullptr;
  uint32_t presence = Presence::None;
  // For a member that holds an object: that object, given the member's field.
  const TRemotable *(*held)(const void *field) = nullptr;

  // Optional members have a presence field and are written only once set.
  constexpr bool optional() const { return (presence & Presence::Optional) != 0; }
};

// A read-only view of one member's value inside an object.
// field points at the value field; its C++ type follows the member's TypeKind (std::string, int32_t, ...;
// for classes the owning pointer, for arrays the array object). object is the held object of a class member.
struct MemberRef {
  const void *field = nullptr;
  const bool *specified = nullptr; // the presence field; null for always-written members
  const TRemotable *object = nullptr; // filled by ForEachMember
  bool nil = false; // a class member holding nothing, or an empty array (filled by ForEachMember)

  bool stored() const { return specified == nullptr || *specified; }
};

struct ClassInfo : TypeInfo {
  const ClassInfo *parent = nullptr;   // null when derived from TRemotable directly
  std::span<const MemberInfo> members; // declared by this class only, in declaration order
  std::unique_ptr<TRemotable> (*create)() = nullptr;
  // Writes the field and presence field of each member this class declares, in order, to out[0 .. members.size()).
  void (*fields)(const TRemotable &object, MemberRef *out) = nullptr;
  bool ownDestructor = false; // frees owned members in its own destructor
};

struct EnumInfo : TypeInfo {
  std::span<const std::string_view> values; // wire names in ordinal order
};

struct ArrayInfo : TypeInfo {
  const TypeInfo *item = nullptr;
  std::size_t (*length)(const void *array) = nullptr;
  // Items of arrays of objects; null for arrays of scalars.
  const TRemotable *(*objectAt)(const void *array, std::size_t index) = nullptr;
};

struct AliasInfo : TypeInfo {
  const TypeInfo *base = nullptr;
};

enum class ParamMode : uint8_t { In, InOut, Out };

struct ParamInfo {
  std::string_view name;
  const TypeInfo *type = nullptr;
  ParamMode mode = ParamMode::In;
  bool secret = false; // a login or password: never to be written to a trace or log
};

struct MethodInfo {
  std::string_view name;
  const TypeInfo *result = nullptr; // null for an operation without result
  std::span<const ParamInfo> params;

  const ParamInfo *findParam(std::string_view param) const {
    for (const ParamInfo &p : params)
      if (p.name == param)
        return &p;
    return nullptr;
  }
};

struct InterfaceInfo {
  std::string_view name;
  TGUID guid;
  std::span<const MethodInfo> methods; // declaration order

  const MethodInfo *findMethod(std::string_view method) const {
    for (const MethodInfo &m : methods)
      if (m.name == method)
        return &m;
    return nullptr;
  }
};

} // namespace soap
