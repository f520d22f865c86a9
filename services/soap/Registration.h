// A binding unit's registrations as a table of steps written once in the unit's list, and the
// unit initialization and finalization that run them (with the unit's initialization counter).
//
//   #define WS_X_REGISTRATIONS(R)
//     R(Interface, IServico, "urn:x", "utf-8")                   RegisterInterface (Doc and ExtName empty)
//     R(DefaultSOAPAction, IServico, "urn:x#%operationName%")
//     R(InvokeOptions, IServico, ioDocument)
//     R(MethodInfo, IServico, Consultar, "", R"([ReturnName="ConsultarResult"])", optional_nillable)
//     R(ParamInfo, IServico, Consultar, chave, "", R"([Namespace="urn:x"])", nillable)
//     R(XSClass, Item, "urn:x", "")                              class, URI, ExtName (its own name is the Name)
//     R(XSInfo, ArrayOfItem, "urn:x", "")                        array, enumeration or alias
//     R(ExternalPropName, Item, Itens, R"([ArrayItemName="Item"])")
//
// Operation and member names are checked by the compiler against the declared interface and class.
#pragma once

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RegistrationLog.h"
#include "services/soap/DataClass.h"

#include <span>
#include <string_view>

namespace binding {

struct Step {
  soap::RegistrationOp op;
  const soap::InterfaceInfo *intf = nullptr;
  const soap::TypeInfo *type = nullptr;
  std::string_view a, b, c, d; // the text arguments in the operation's order
  uint32_t flags = 0;          // presence flags, or the invoke option
};

// Makes every registration of the table, in order, naming unit as their source in the log.
void Perform(std::span<const Step> steps, std::string_view unit);

// A unit's initialization: decrements the counter and registers only when it was zero before.
void RunInitialization(int &counter, std::span<const Step> steps, std::string_view unit);
// A unit's finalization: increments the counter; nothing is ever unregistered.
void RunFinalization(int &counter);

template <std::size_t> constexpr std::string_view Checked(std::string_view name) { return name; }

} // namespace binding

#define SOAP_REGISTER(op, ...) SOAP_REGISTER_##op(__VA_ARGS__)
#define SOAP_REGISTER_Interface(I, ns, encoding)                                                                  \
  {::soap::RegistrationOp::RegisterInterface, &I::SoapInfo, nullptr, ns, encoding, {}, {}, 0},
#define SOAP_REGISTER_DefaultSOAPAction(I, action)                                                                \
  {::soap::RegistrationOp::RegisterDefaultSOAPAction, &I::SoapInfo, nullptr, action, {}, {}, {}, 0},
#define SOAP_REGISTER_InvokeOptions(I, option)                                                                    \
  {::soap::RegistrationOp::RegisterInvokeOptions, &I::SoapInfo, nullptr, {}, {}, {}, {}, ::soap::option},
#define SOAP_REGISTER_MethodInfo(I, op, ext, ret, presence)                                                       \
  {::soap::RegistrationOp::RegisterMethodInfo,                                                                    \
   &I::SoapInfo,                                                                                                  \
   nullptr,                                                                                                       \
   ::binding::Checked<sizeof(&I::op)>(#op),                                                                       \
   ext,                                                                                                           \
   ret,                                                                                                           \
   {},                                                                                                            \
   SOAP_PRESENCE_##presence},
#define SOAP_REGISTER_ParamInfo(I, op, param, ext, ns, presence)                                                  \
  {::soap::RegistrationOp::RegisterParamInfo,                                                                     \
   &I::SoapInfo,                                                                                                  \
   nullptr,                                                                                                       \
   ::binding::Checked<sizeof(&I::op)>(#op),                                                                       \
   #param,                                                                                                        \
   ext,                                                                                                           \
   ns,                                                                                                            \
   SOAP_PRESENCE_##presence},
#define SOAP_REGISTER_XSClass(C, uri, ext) {::soap::RegistrationOp::RegisterXSClass, nullptr, &C::SoapInfo, uri, #C, ext, {}, 0},
#define SOAP_REGISTER_XSInfo(T, uri, ext)                                                                         \
  {::soap::RegistrationOp::RegisterXSInfo, nullptr, ::binding::TypeOf<T>(), uri, #T, ext, {}, 0},
#define SOAP_REGISTER_ExternalPropName(C, member, ext)                                                            \
  {::soap::RegistrationOp::RegisterExternalPropName,                                                              \
   nullptr,                                                                                                       \
   &C::SoapInfo,                                                                                                  \
   ::binding::Checked<sizeof(&C::member)>(#member),                                                               \
   ext,                                                                                                           \
   {},                                                                                                            \
   {},                                                                                                            \
   0},

// The steps table of a unit, in its source: SOAP_REGISTRATION_TABLE(kRegistrations, WS_X_REGISTRATIONS)
#define SOAP_REGISTRATION_TABLE(Name, LIST) constinit const ::binding::Step Name[] = {LIST(SOAP_REGISTER)};
