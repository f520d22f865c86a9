// The frame's test unit: its definitions and registrations.
#include "services/soap/tests/FrameSample.h"

#include "services/soap/Registration.h"

// Perform runs each entry as one Step, in this order. Operation and member names are
// compiler-checked through Checked, but parameter names such as carga are only stringized. Item2
// and Carga2 are registered under the external names Item and Carga.
#define FrameSample_REGISTRATIONS(R)                                                                              \
  R(Interface, IFrameSample, "urn:sample", "utf-8")                                                               \
  R(DefaultSOAPAction, IFrameSample, "urn:sample/IFrameSample/%operationName%")                                   \
  R(InvokeOptions, IFrameSample, ioDocument)                                                                      \
  R(MethodInfo, IFrameSample, Enviar, "", R"([ReturnName="EnviarResult"])", optional_nillable)                    \
  R(ParamInfo, IFrameSample, Enviar, carga, "", R"([Namespace="urn:sample"])", nillable)                          \
  R(ParamInfo, IFrameSample, Enviar, numeros, "", R"([Namespace="urn:arrays", ArrayItemName="int"])", nillable)   \
  R(ParamInfo, IFrameSample, Enviar, EnviarResult, "", R"([Namespace="urn:sample"])", nillable)                   \
  R(XSInfo, TipoCarga, "urn:sample", "")                                                                          \
  R(XSInfo, ArrayOfItem, "urn:sample", "")                                                                        \
  R(XSInfo, ArrayOfint, "urn:arrays", "")                                                                         \
  R(XSClass, Item2, "urn:sample", "Item")                                                                         \
  R(XSClass, Item, "urn:sample", "")                                                                              \
  R(XSClass, Carga2, "urn:sample", "Carga")                                                                       \
  R(ExternalPropName, Carga2, Itens, R"([ArrayItemName="Item"])")                                                 \
  R(ExternalPropName, Carga2, Numeros, R"([ArrayItemName="int"])")                                                \
  R(ExternalPropName, Carga2, Outros, R"([ArrayItemName="Item"])")                                                \
  R(XSClass, Carga, "urn:sample", "")                                                                             \
  R(XSInfo, Codigo, "urn:sample", "")

#define SOAP_UNIT FrameSample
namespace FrameSample {
SOAP_DEFINE_TYPES(FrameSample_TYPES)
SOAP_DEFINE_INTERFACES(FrameSample_INTERFACES)

namespace {
// The counter starts at 0, so the first Initialization registers. Every Finalization adds one
// back, so a later Initialization registers again, as the benchmark's repeated loads need.
int InitCounter = 0;
// Because the table is constinit, it is fully built before any Initialization reads it.
SOAP_REGISTRATION_TABLE(kRegistrations, FrameSample_REGISTRATIONS)
} // namespace

void Initialization() { binding::RunInitialization(InitCounter, kRegistrations, "FrameSample"); }
void Finalization() { binding::RunFinalization(InitCounter); }
// Exposes the counter so callers can see how many initializations are still unbalanced.
int InitializationCounter() { return InitCounter; }
} // namespace FrameSample
