// The run time's built-in XML Schema types: the descriptions of the scalars and the XML name under
// which each is registered when the registries are created.
#pragma once

#include "platform/soap/TypeInfo.h"

#include <span>
#include <string_view>

namespace soap {

inline constexpr std::string_view kXMLSchemaNamespace = "http://www.w3.org/2001/XMLSchema";

namespace xsd {
extern const TypeInfo String;
extern const TypeInfo WideString;
extern const TypeInfo Int;
extern const TypeInfo Long;
extern const TypeInfo Short;
extern const TypeInfo UnsignedByte;
extern const TypeInfo Double;
extern const TypeInfo Boolean;
extern const TypeInfo Variant;
} // namespace xsd

struct BuiltInType {
  const TypeInfo *type;
  std::string_view xmlName; // in kXMLSchemaNamespace
};

// Every built-in, in the order of its registration (TXSDecimal and TXSDateTime included).
std::span<const BuiltInType> BuiltInTypes();

} // namespace soap
