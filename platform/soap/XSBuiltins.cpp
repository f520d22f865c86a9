// The run time's built-in XML Schema types.
#include "platform/soap/XSBuiltins.h"

#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"

namespace soap {

namespace xsd {
// This name is the binding's own name of the type; the XML Schema name under which it is
// registered comes from the table in BuiltInTypes.
constinit const TypeInfo String{TypeKind::String, "string"};
constinit const TypeInfo WideString{TypeKind::WideString, "WideString"};
constinit const TypeInfo Int{TypeKind::Int, "int"};
constinit const TypeInfo Long{TypeKind::Long, "long"};
constinit const TypeInfo Short{TypeKind::Short, "short"};
constinit const TypeInfo UnsignedByte{TypeKind::UnsignedByte, "unsignedByte"};
constinit const TypeInfo Double{TypeKind::Double, "double"};
constinit const TypeInfo Boolean{TypeKind::Boolean, "boolean"};
constinit const TypeInfo Variant{TypeKind::Variant, "Variant"};
} // namespace xsd

std::span<const BuiltInType> BuiltInTypes() {
  // Both text kinds map to string and Variant maps to anyType, so one XML name can stand for more
  // than one type. constinit builds the table at compile time, ready before any dynamic
  // initializer calls this.
  static constinit const BuiltInType kTypes[] = {
      {&xsd::String, "string"},   {&xsd::WideString, "string"},     {&xsd::Int, "int"},
      {&xsd::Long, "long"},       {&xsd::Short, "short"},           {&xsd::UnsignedByte, "unsignedByte"},
      {&xsd::Double, "double"},   {&xsd::Boolean, "boolean"},       {&xsd::Variant, "anyType"},
      {&TXSDecimal::SoapInfo, "decimal"}, {&TXSDateTime::SoapInfo, "dateTime"},
  };
  return kTypes;
}

} // namespace soap
