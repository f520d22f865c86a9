// The freight platform's service conventions, the same in its four bindings: service namespace, encoding,
// SOAP action template and document style of an interface, the method and result registrations of every
// operation, and the rule that decides from a parameter's type alone whether and how it is registered.
//
// Inside a unit's registration list (Registration.h):
//   FREIGHT_INTERFACE_STEPS(INFe)                             RegisterInterface, its SOAP action, document style
//   FREIGHT_METHOD_STEP(INFe, BuscarNotas)                    [ReturnName="BuscarNotasResult"], optional, nillable
//   FREIGHT_PARAM_STEP(INFe, BuscarNotas, chave, string)      one per parameter, by the rule below
//   FREIGHT_RESULT_STEP(INFe, BuscarNotas)                    BuscarNotasResult in the namespace of VUD.WebService
//
// The rule, by parameter type (the kind word of FREIGHT_PARAM_STEP):
//   int, decimal, dateTime, boolean             int, decimal, dateTime, boolean (or none): no registration
//   string                                      string: empty text, nillable
//   contract (passed as its type class)         contract, Tag: [Namespace="U"], nillable
//   array of contracts, ArrayOfint, ArrayOfstring  array, Tag, ArrayXmlName: [Namespace="U", ArrayItemName="X"],
//                                               nillable (X the XML name of the items)
//   enumeration                                 enumeration, Tag: [Namespace="U"], no flags
//   StreamBody                                  stream: [Namespace="U"] of the WCF message namespace, no flags
//   the four named decimal, dateTime and boolean parameters (RegisteredScalarParams): nillable: empty, nillable
// U is the namespace under which the binding registers the parameter's type.
#pragma once

#include "services/freight/lists/Catalogue.def"
#include "services/soap/Registration.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#define FREIGHT_SERVICE_NAMESPACE SOAP_NS_WCF_DEFAULT_SERVICE
#define FREIGHT_ENCODING "utf-8"

#define FREIGHT_INTERFACE_STEPS(I)                                                                                \
  SOAP_REGISTER_Interface(I, FREIGHT_SERVICE_NAMESPACE, FREIGHT_ENCODING)                                        \
  SOAP_REGISTER_DefaultSOAPAction(I, FREIGHT_SERVICE_NAMESPACE #I "/%operationName%")                            \
  SOAP_REGISTER_InvokeOptions(I, ioDocument)

#define FREIGHT_METHOD_STEP(I, op)                                                                                \
  SOAP_REGISTER_MethodInfo(I, op, "", "[ReturnName=\"" #op "Result\"]", optional_nillable)
#define FREIGHT_RESULT_STEP(I, op) FREIGHT_RESULT_STEP_I(I, op, op##Result)
#define FREIGHT_RESULT_STEP_I(I, op, result)                                                                      \
  SOAP_REGISTER_ParamInfo(I, op, result, "", "[Namespace=\"" FREIGHT_URI_VUD "\"]", nillable)

#define FREIGHT_PARAM_STEP(I, op, param, ...) SOAP_CAT(FREIGHT_PARAM_, FREIGHT_FIRST(__VA_ARGS__))(I, op, param, __VA_ARGS__)
#define FREIGHT_FIRST(first, ...) first
#define FREIGHT_PARAM_none(I, op, param, ...)
#define FREIGHT_PARAM_int(I, op, param, ...)
#define FREIGHT_PARAM_decimal(I, op, param, ...)
#define FREIGHT_PARAM_dateTime(I, op, param, ...)
#define FREIGHT_PARAM_boolean(I, op, param, ...)
#define FREIGHT_PARAM_string(I, op, param, ...) SOAP_REGISTER_ParamInfo(I, op, param, "", "", nillable)
#define FREIGHT_PARAM_nillable(I, op, param, ...) SOAP_REGISTER_ParamInfo(I, op, param, "", "", nillable)
#define FREIGHT_PARAM_contract(I, op, param, kind, Tag)                                                           \
  SOAP_REGISTER_ParamInfo(I, op, param, "", "[Namespace=\"" FREIGHT_URI_##Tag "\"]", nillable)
#define FREIGHT_PARAM_enumeration(I, op, param, kind, Tag)                                                        \
  SOAP_REGISTER_ParamInfo(I, op, param, "", "[Namespace=\"" FREIGHT_URI_##Tag "\"]", none)
#define FREIGHT_PARAM_array(I, op, param, kind, Tag, Xml)                                                         \
  SOAP_REGISTER_ParamInfo(I, op, param, "",                                                                       \
                          "[Namespace=\"" FREIGHT_URI_##Tag "\", ArrayItemName=\"" FREIGHT_ITEMXML_##Tag##_##Xml "\"]", \
                          nillable)
#define FREIGHT_PARAM_stream(I, op, param, ...)                                                                   \
  SOAP_REGISTER_ParamInfo(I, op, param, "", "[Namespace=\"" FREIGHT_URI_Message "\"]", none)

namespace soap {
class TRemotableTypeRegistry;
struct TypeInfo;
} // namespace soap

namespace freight {

// What the rule tells apart.
enum class ParamKind : uint8_t {
  Int,
  String,
  Contract,
  ContractArray,
  ScalarArray, // ArrayOfint, ArrayOfstring
  Enumeration,
  StreamBody,
  Decimal,
  DateTime,
  Boolean,
};

struct ParamRegistration {
  std::string text; // the Namespace argument of RegisterParamInfo
  uint32_t flags = 0;
  bool operator==(const ParamRegistration &) const = default;
};

struct NamedParam {
  std::string_view operation;
  std::string_view parameter;
};
// The decimal, dateTime and boolean parameters that are registered, unlike all others of those types.
std::span<const NamedParam> RegisteredScalarParams();

// The registration the rule gives a parameter, or none. uri is the namespace of the parameter's type (of the
// array for arrays); itemName the XML name of an array's items.
std::optional<ParamRegistration> ParamRule(ParamKind kind, std::string_view uri, std::string_view itemName,
                                           std::string_view operation, std::string_view parameter);

// The same for a parameter described by the interface's description, reading namespaces and item names from
// the binding's registrations. Throws std::logic_error for a type the platform's parameters never have.
std::optional<ParamRegistration> ExpectedParamInfo(const soap::TypeInfo &type, std::string_view operation,
                                                   std::string_view parameter,
                                                   const soap::TRemotableTypeRegistry &types);

// The method registration's return text and the result's element name of an operation.
std::string ReturnNameText(std::string_view operation);
std::string ResultName(std::string_view operation);
// The SOAP action template of an interface and the result registration's text.
std::string DefaultSOAPAction(std::string_view interfaceName);
std::string ResultNamespaceText();

} // namespace freight
