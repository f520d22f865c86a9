// The parameter rule and the registration texts of the freight platform's operations.
#include "services/freight/Conventions.h"

#include "platform/soap/RemotableTypeRegistry.h"
#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"

#include <stdexcept>

namespace freight {

namespace {
// The operation and parameter pairs whose decimal, dateTime or boolean parameter is registered,
// nillable; every other parameter of those three types gets no registration. RegisteredScalar
// scans it, and RegisteredScalarParams hands it out as a span, so adding a pair here changes both.
constexpr NamedParam kRegisteredScalarParams[] = {
    {"AtualizarFaixaTemperatura", "faixaInicial"},
    {"AtualizarFaixaTemperatura", "faixaFinal"},
    {"BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares"},
    {"EnviarImagemCanhoto", "dataEntregaNotaCliente"},
};

// The flags value of every nillable registration ParamRule returns; registrations without flags
// carry 0, and ParamRegistration's == compares this value along with the text.
constexpr uint32_t kNillable = 4;

// With uri "U" and no item name this gives [Namespace="U"]; with item name "Veiculo" it gives
// [Namespace="U", ArrayItemName="Veiculo"]. An empty item name leaves the ArrayItemName part out.
std::string NamespaceText(std::string_view uri, std::string_view itemName = {}) {
  std::string text = "[Namespace=\"" + std::string(uri) + "\"";
  if (!itemName.empty())
    text += ", ArrayItemName=\"" + std::string(itemName) + "\"";
  return text + "]";
}

// Both names must match, so a parameter of the same name in another operation stays unregistered.
bool RegisteredScalar(std::string_view operation, std::string_view parameter) {
  for (const NamedParam &p : kRegisteredScalarParams)
    if (p.operation == operation && p.parameter == parameter)
      return true;
  return false;
}

// Throws rather than returning an empty namespace, so ExpectedParamInfo fails on a type the
// binding never registered instead of expecting [Namespace=""].
std::string RegisteredUri(const soap::TypeInfo &type, const soap::TRemotableTypeRegistry &types) {
  std::optional<soap::XmlName> xml = types.xmlType(type);
  if (!xml)
    throw std::logic_error("type " + std::string(type.name) + " is not registered");
  return xml->ns;
}

// Same lookup as RegisteredUri but returns the XML name; ExpectedParamInfo uses it for an array's
// item name.
std::string RegisteredName(const soap::TypeInfo &type, const soap::TRemotableTypeRegistry &types) {
  std::optional<soap::XmlName> xml = types.xmlType(type);
  if (!xml)
    throw std::logic_error("type " + std::string(type.name) + " is not registered");
  return xml->name;
}
} // namespace

std::span<const NamedParam> RegisteredScalarParams() { return kRegisteredScalarParams; }

// std::nullopt means the parameter is expected to have no registration at all, which differs from
// a registration with empty text.
std::optional<ParamRegistration> ParamRule(ParamKind kind, std::string_view uri, std::string_view itemName,
                                           std::string_view operation, std::string_view parameter) {
  switch (kind) {
  case ParamKind::Int:
    return std::nullopt;
  case ParamKind::String:
    return ParamRegistration{{}, kNillable};
  case ParamKind::Contract:
    return ParamRegistration{NamespaceText(uri), kNillable};
  case ParamKind::ContractArray:
  case ParamKind::ScalarArray:
    return ParamRegistration{NamespaceText(uri, itemName), kNillable};
  case ParamKind::Enumeration:
  case ParamKind::StreamBody:
    // Enumerations and stream bodies get the namespace text but flags 0.
    return ParamRegistration{NamespaceText(uri), 0};
  case ParamKind::Decimal:
  case ParamKind::DateTime:
  case ParamKind::Boolean:
    // For example ("AtualizarFaixaTemperatura", "faixaInicial") gives empty text and kNillable,
    // while any decimal, dateTime or boolean parameter not in the table gives no registration.
    if (RegisteredScalar(operation, parameter))
      return ParamRegistration{{}, kNillable};
    return std::nullopt;
  }
  // Reached only for a ParamKind value outside the listed enumerators, such as one made by a cast.
  return std::nullopt;
}

std::optional<ParamRegistration> ExpectedParamInfo(const soap::TypeInfo &type, std::string_view operation,
                                                   std::string_view parameter,
                                                   const soap::TRemotableTypeRegistry &types) {
  switch (type.kind) {
  case soap::TypeKind::Int:
    return ParamRule(ParamKind::Int, {}, {}, operation, parameter);
  case soap::TypeKind::String:
    return ParamRule(ParamKind::String, {}, {}, operation, parameter);
  case soap::TypeKind::Boolean:
    return ParamRule(ParamKind::Boolean, {}, {}, operation, parameter);
  case soap::TypeKind::Enumeration:
    return ParamRule(ParamKind::Enumeration, RegisteredUri(type, types), {}, operation, parameter);
  case soap::TypeKind::Class:
    // The registry's decimal and date-time types have kind Class, so they are recognised by the
    // address of their SoapInfo and must be tested before the contract case below.
    if (&type == &soap::TXSDecimal::SoapInfo)
      return ParamRule(ParamKind::Decimal, {}, {}, operation, parameter);
    if (&type == &soap::TXSDateTime::SoapInfo)
      return ParamRule(ParamKind::DateTime, {}, {}, operation, parameter);
    return ParamRule(ParamKind::Contract, RegisteredUri(type, types), {}, operation, parameter);
  case soap::TypeKind::Array: {
    const auto &array = static_cast<const soap::ArrayInfo &>(type);
    const soap::TypeInfo &item = *array.item;
    // An array of unsigned bytes is treated as the stream body and takes the namespace of the
    // array type itself.
    if (item.kind == soap::TypeKind::UnsignedByte)
      return ParamRule(ParamKind::StreamBody, RegisteredUri(type, types), {}, operation, parameter);
    // For arrays the namespace is the array's own and the item name is the registered XML name of
    // the item type, so both must be registered.
    if (item.kind == soap::TypeKind::Class)
      return ParamRule(ParamKind::ContractArray, RegisteredUri(type, types), RegisteredName(item, types), operation,
                       parameter);
    return ParamRule(ParamKind::ScalarArray, RegisteredUri(type, types), RegisteredName(item, types), operation,
                     parameter);
  }
  default:
    throw std::logic_error("no freight-platform parameter has the type of " + std::string(operation) + "." +
                           std::string(parameter));
  }
}

// For "BuscarNotas" this gives [ReturnName="BuscarNotasResult"], the same text FREIGHT_METHOD_STEP
// writes.
std::string ReturnNameText(std::string_view operation) {
  return "[ReturnName=\"" + ResultName(operation) + "\"]";
}
std::string ResultName(std::string_view operation) { return std::string(operation) + "Result"; }
std::string DefaultSOAPAction(std::string_view interfaceName) {
  // For "INFe" this gives the service namespace followed by "INFe/%operationName%"; the
  // placeholder stays literal here.
  return FREIGHT_SERVICE_NAMESPACE + std::string(interfaceName) + "/%operationName%";
}
std::string ResultNamespaceText() { return NamespaceText(FREIGHT_URI_VUD); }

} // namespace freight
