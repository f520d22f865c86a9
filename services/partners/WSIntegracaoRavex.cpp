// Trip-monitoring partner binding: its data classes, interface descriptions and registrations.
#include "services/partners/WSIntegracaoRavex.h"

#include "services/soap/Registration.h"

// The 57 type registrations, in order; eight carry the XML name of a class or array registered beside them.
#define WSIntegracaoRavex_TYPE_REGISTRATIONS(R)                                                                   \
  R(XSClass, sgrRetornaReservasClienteResult2, WSIntegracaoRavex_NAMESPACE, "sgrRetornaReservasClienteResult")    \
  R(XSClass, ReturnDataset, WSIntegracaoRavex_NAMESPACE, "")                                                      \
  R(XSClass, ReturnDataset2, WSIntegracaoRavex_NAMESPACE, "ReturnDataset")                                        \
  R(XSInfo, ArrayOfEntrega, WSIntegracaoRavex_NAMESPACE, "")                                                      \
  R(XSInfo, ArrayOfTable1, WSIntegracaoRavex_NAMESPACE, "")                                                       \
  R(XSClass, sgrRetornaReservasCliente, WSIntegracaoRavex_NAMESPACE, "")                                          \
  R(ExternalPropName, sgrRetornaReservasCliente, Table, R"([ArrayItemName="Table1"])")                            \
  R(XSClass, sgrRetornaReservasClienteResult, WSIntegracaoRavex_NAMESPACE, "")                                    \
  R(XSInfo, ArrayOfDestinatarioProgramacao, WSIntegracaoRavex_NAMESPACE, "")                                      \
  R(XSClass, sgrAdicionarProgramacaoResult, WSIntegracaoRavex_NAMESPACE, "")                                      \
  R(XSClass, Retorno2, WSIntegracaoRavex_NAMESPACE, "Retorno")                                                    \
  R(XSClass, Retorno, WSIntegracaoRavex_NAMESPACE, "")                                                            \
  R(XSClass, Table1, WSIntegracaoRavex_NAMESPACE, "")                                                             \
  R(XSClass, sgrCancelaProgramacaoResult2, WSIntegracaoRavex_NAMESPACE, "sgrCancelaProgramacaoResult")            \
  R(XSClass, sgrCancelaProgramacaoResult, WSIntegracaoRavex_NAMESPACE, "")                                        \
  R(XSClass, sgrEditarProgramacaoResult, WSIntegracaoRavex_NAMESPACE, "")                                         \
  R(XSClass, programacao, WSIntegracaoRavex_NAMESPACE, "")                                                        \
  R(ExternalPropName, programacao, destinatarios, R"([ArrayItemName="DestinatarioProgramacao"])")                 \
  R(XSClass, DestinatarioProgramacao, WSIntegracaoRavex_NAMESPACE, "")                                            \
  R(XSClass, Viagem, WSIntegracaoRavex_NAMESPACE, "")                                                             \
  R(XSInfo, ArrayOfAnomalia2, WSIntegracaoRavex_NAMESPACE, "ArrayOfAnomalia")                                     \
  R(XSInfo, ArrayOfAnomalia, WSIntegracaoRavex_NAMESPACE, "")                                                     \
  R(XSInfo, ArrayOfItemAnomalia, WSIntegracaoRavex_NAMESPACE, "")                                                 \
  R(XSClass, Anomalia, WSIntegracaoRavex_NAMESPACE, "")                                                           \
  R(ExternalPropName, Anomalia, ItensDevolvidos, R"([ArrayItemName="ItemAnomalia"])")                             \
  R(XSClass, CoordenadaRoteiro, WSIntegracaoRavex_NAMESPACE, "")                                                  \
  R(XSClass, Indicadores, WSIntegracaoRavex_NAMESPACE, "")                                                        \
  R(XSInfo, ArrayOfCoordenadaRoteiro, WSIntegracaoRavex_NAMESPACE, "")                                            \
  R(XSClass, RoteiroViagem, WSIntegracaoRavex_NAMESPACE, "")                                                      \
  R(ExternalPropName, RoteiroViagem, Coordenadas, R"([ArrayItemName="CoordenadaRoteiro"])")                       \
  R(XSInfo, ArrayOfEntregaPlanejada, WSIntegracaoRavex_NAMESPACE, "")                                             \
  R(XSClass, ViagemPlanejada, WSIntegracaoRavex_NAMESPACE, "")                                                    \
  R(ExternalPropName, ViagemPlanejada, Entregas, R"([ArrayItemName="EntregaPlanejada"])")                         \
  R(XSClass, EntregaPlanejada, WSIntegracaoRavex_NAMESPACE, "")                                                   \
  R(XSClass, StatusVeiculo2, WSIntegracaoRavex_NAMESPACE, "StatusVeiculo")                                        \
  R(XSClass, StatusVeiculo, WSIntegracaoRavex_NAMESPACE, "")                                                      \
  R(XSClass, ItemAnomalia, WSIntegracaoRavex_NAMESPACE, "")                                                       \
  R(XSInfo, ArrayOfNotaEntregue2, WSIntegracaoRavex_NAMESPACE, "ArrayOfNotaEntregue")                             \
  R(XSInfo, ArrayOfNotaEntregue, WSIntegracaoRavex_NAMESPACE, "")                                                 \
  R(XSClass, NotaEntregue, WSIntegracaoRavex_NAMESPACE, "")                                                       \
  R(XSInfo, ArrayOfIndicadores, WSIntegracaoRavex_NAMESPACE, "")                                                  \
  R(XSClass, Pessoa, WSIntegracaoRavex_NAMESPACE, "")                                                             \
  R(XSClass, Motorista, WSIntegracaoRavex_NAMESPACE, "")                                                          \
  R(XSClass, Item, WSIntegracaoRavex_NAMESPACE, "")                                                               \
  R(XSInfo, ArrayOfNotaFiscal, WSIntegracaoRavex_NAMESPACE, "")                                                   \
  R(XSClass, Entrega, WSIntegracaoRavex_NAMESPACE, "")                                                            \
  R(XSInfo, ArrayOfItem, WSIntegracaoRavex_NAMESPACE, "")                                                         \
  R(XSClass, NotaFiscal, WSIntegracaoRavex_NAMESPACE, "")                                                         \
  R(XSInfo, ArrayOfItemDevolucao, WSIntegracaoRavex_NAMESPACE, "")                                                \
  R(XSClass, RetornoDevolucao, WSIntegracaoRavex_NAMESPACE, "")                                                   \
  R(ExternalPropName, RetornoDevolucao, ItensDevolvidos, R"([ArrayItemName="ItemDevolucao"])")                    \
  R(XSClass, ItemDevolucao, WSIntegracaoRavex_NAMESPACE, "")                                                      \
  R(XSInfo, ArrayOfRetornoDevolucao2, WSIntegracaoRavex_NAMESPACE, "ArrayOfRetornoDevolucao")                     \
  R(XSInfo, ArrayOfRetornoDevolucao, WSIntegracaoRavex_NAMESPACE, "")                                             \
  R(XSClass, Cliente, WSIntegracaoRavex_NAMESPACE, "")                                                            \
  R(XSClass, Transportadora, WSIntegracaoRavex_NAMESPACE, "")                                                     \
  R(XSClass, Produto, WSIntegracaoRavex_NAMESPACE, "")

// The SOAP interface in document style with the namespace's action template; the two HTTP interfaces
// with an empty action and no options. No operation or parameter has a registration of its own.
#define WSIntegracaoRavex_REGISTRATIONS(R)                                                                        \
  R(Interface, SiviraFullWebServiceSoap, WSIntegracaoRavex_NAMESPACE, "utf-8")                                    \
  R(DefaultSOAPAction, SiviraFullWebServiceSoap, WSIntegracaoRavex_NAMESPACE "/%operationName%")                  \
  R(InvokeOptions, SiviraFullWebServiceSoap, ioDocument)                                                          \
  R(Interface, SiviraFullWebServiceHttpGet, WSIntegracaoRavex_NAMESPACE, "utf-8")                                 \
  R(DefaultSOAPAction, SiviraFullWebServiceHttpGet, "")                                                           \
  R(Interface, SiviraFullWebServiceHttpPost, WSIntegracaoRavex_NAMESPACE, "utf-8")                                \
  R(DefaultSOAPAction, SiviraFullWebServiceHttpPost, "")                                                          \
  WSIntegracaoRavex_TYPE_REGISTRATIONS(R)

// Defined again here because the header undefines SOAP_UNIT at its end. It is set before the two
// define expansions, just as the header sets it around its declare expansions of the same type and
// interface lists.
#define SOAP_UNIT WSIntegracaoRavex
namespace WSIntegracaoRavex {
// Expands the header's full type list: 31 classes, four elements and 16 arrays. Each of these has
// exactly one XSClass or XSInfo entry in the type registrations above, 35 and 16 respectively.
// Together with the six ExternalPropName entries that makes the 57. Of the eight entries whose
// name ends in 2, seven register under the same name without that 2;
// sgrRetornaReservasClienteResult2 takes the name of its paired element,
// sgrRetornaReservasClienteResult.
SOAP_DEFINE_TYPES(WSIntegracaoRavex_TYPES)
SOAP_DEFINE_INTERFACES(WSIntegracaoRavex_INTERFACES)

namespace {
// Starts at zero. The unnamed namespace gives it internal linkage, so it cannot clash with the
// InitCounter of any other binding unit. Initialization and Finalization hand it to the binding
// run functions, and InitializationCounter reads it.
int InitCounter = 0;
// The registration list expands to seven interface entries, three for the SOAP interface and two
// for each HTTP interface, followed by the 57 type entries: 64 R invocations in that order. Each
// ExternalPropName entry attaches an ArrayItemName matching the element class of the array member
// it names; for example, Table, an ArrayOfTable1, gets Table1.
SOAP_REGISTRATION_TABLE(kRegistrations, WSIntegracaoRavex_REGISTRATIONS)
} // namespace

// Passes the counter, the 64-entry table and the unit's own name, spelled as the namespace is, to
// binding::RunInitialization. Finalization below passes only the counter, so the table and name
// appear in this call alone.
void Initialization() { binding::RunInitialization(InitCounter, kRegistrations, "WSIntegracaoRavex"); }
void Finalization() { binding::RunFinalization(InitCounter); }
// Returns the same counter that Initialization and Finalization pass on, so callers can observe
// its current value between the two.
int InitializationCounter() { return InitCounter; }
} // namespace WSIntegracaoRavex
