// Expansion of a binding unit's interface lists into service interfaces (abstract classes derived
// from IInvokable) and into the descriptions the interface registry reads.
//
//   #define WS_X_INTERFACES(INTERFACE)
//     INTERFACE(IServico, "{01234567-89AB-CDEF-0123-456789ABCDEF}", IServico_OPERATIONS)
//   #define IServico_OPERATIONS(OP)
//     OP(Consultar, xs_string, IServico_Consultar)      operation, result type, parameter list
//     OP(Gravar, no_result, SOAP_NO_PARAMS)            an operation without result or parameters
//   #define IServico_Consultar(P) P(usuario, xs_string, secret) P(chave, xs_string, in)
//
// A parameter's mode is in (a constant input), secret (a constant input that carries a login or
// password: marked so that nothing ever traces its value), inout or out. The operations are
// declared in list order, which is the order the registry reads.
#pragma once

#include "services/soap/DataClass.h"

#define SOAP_NO_PARAMS(P)

#define SOAP_MODE_in ::soap::ParamMode::In
#define SOAP_MODE_secret ::soap::ParamMode::In
#define SOAP_MODE_inout ::soap::ParamMode::InOut
#define SOAP_MODE_out ::soap::ParamMode::Out
#define SOAP_SECRET_in false
#define SOAP_SECRET_secret true
#define SOAP_SECRET_inout false
#define SOAP_SECRET_out false

// Drops the leading comma of a parameter list written as ", a x, b y".
#define SOAP_DROP_FIRST(...) SOAP_DROP_FIRST_I(__VA_ARGS__)
#define SOAP_DROP_FIRST_I(first, ...) __VA_ARGS__

#define SOAP_PARAM_DECLARE(n, t, mode) , ::binding::Param<SOAP_T(t), SOAP_MODE_##mode> n
#define SOAP_OPERATION_DECLARE(op, result, PARAMS)                                                                \
  virtual ::binding::Result<SOAP_T(result)> op(SOAP_DROP_FIRST(PARAMS(SOAP_PARAM_DECLARE))) = 0;

#define SOAP_INTERFACE_DECLARE(Name, Guid, OPERATIONS)                                                            \
  class Name : public ::soap::IInvokable {                                                                        \
  public:                                                                                                         \
    static const ::soap::InterfaceInfo SoapInfo;                                                                  \
    OPERATIONS(SOAP_OPERATION_DECLARE)                                                                            \
  };

#define SOAP_DECLARE_INTERFACES(LIST) LIST(SOAP_INTERFACE_DECLARE)

#define SOAP_PARAM_INFO(n, t, mode) {#n, ::binding::TypeOf<SOAP_T(t)>(), SOAP_MODE_##mode, SOAP_SECRET_##mode},
#define SOAP_PARAM_TABLE(op, result, PARAMS)                                                                      \
  static constexpr ::soap::ParamInfo op##_params[] = {PARAMS(SOAP_PARAM_INFO){}};
#define SOAP_METHOD_INFO(op, result, PARAMS) {#op, ::binding::TypeOf<SOAP_T(result)>(), ::binding::Listed(op##_params)},

#define SOAP_INTERFACE_DEFINE(Name, Guid, OPERATIONS)                                                             \
  struct Name##_SoapTables_ {                                                                                     \
    OPERATIONS(SOAP_PARAM_TABLE)                                                                                  \
    static constexpr ::soap::MethodInfo methods[] = {OPERATIONS(SOAP_METHOD_INFO){}};                             \
  };                                                                                                              \
  constinit const ::soap::InterfaceInfo Name::SoapInfo{#Name, ::soap::TGUID::Parse(Guid),                        \
                                                       ::binding::Listed(Name##_SoapTables_::methods)};

#define SOAP_DEFINE_INTERFACES(LIST) LIST(SOAP_INTERFACE_DEFINE)
