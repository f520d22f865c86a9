// Route-planning partner binding: the routes of a batch of orders for a date or a period, and the
// deletion of a batch's orders (interface VisiLog_Rotas_PRO_WSSoap). No types of its own.
#pragma once

#include "services/soap/Interface.h"
#include "services/soap/Namespaces.h"

// Taken from the shared namespaces header. The .cpp appends %operationName% to it to form each
// operation's action, so its value determines every action string.
#define U_RoterizacaoVisilogWS_NAMESPACE SOAP_NS_WCF_DEFAULT_SERVICE

#define U_RoterizacaoVisilogWS_TYPES(ENUM, ALIAS, ARRAY, CLASS, ELEMENT)

// SeacAut is the caller's authentication key.
#define U_RoterizacaoVisilogWS_INTERFACES(INTERFACE)                                                              \
  INTERFACE(VisiLog_Rotas_PRO_WSSoap, "{9077118E-58D1-808B-0617-66BCB229FBDB}", VisiLog_Rotas_PRO_WSSoap_OPERATIONS)
#define VisiLog_Rotas_PRO_WSSoap_OPERATIONS(OP)                                                                   \
  OP(getRotas, xs_string, VisiLog_Rotas_PRO_WSSoap_getRotas)                                                      \
  OP(deletePedidosLote, xs_string, VisiLog_Rotas_PRO_WSSoap_deletePedidosLote)                                    \
  OP(getRotasPer, xs_string, VisiLog_Rotas_PRO_WSSoap_getRotasPer)
// getRotas takes a single date. getRotasPer keeps the same first four parameters in the same order
// and puts dateI and dateF in place of date, all as strings the caller formats.
#define VisiLog_Rotas_PRO_WSSoap_getRotas(P)                                                                      \
  P(SeacAut, xs_string, secret) P(Lote, xs_string, in) P(status, xs_string, in) P(codRota, xs_string, in)         \
  P(date, xs_string, in)
// Three parameters: the key, the Lote and a Justificativa string that goes with the deletion
// request.
#define VisiLog_Rotas_PRO_WSSoap_deletePedidosLote(P)                                                             \
  P(SeacAut, xs_string, secret) P(Lote, xs_string, in) P(Justificativa, xs_string, in)
#define VisiLog_Rotas_PRO_WSSoap_getRotasPer(P)                                                                   \
  P(SeacAut, xs_string, secret) P(Lote, xs_string, in) P(status, xs_string, in) P(codRota, xs_string, in)         \
  P(dateI, xs_string, in) P(dateF, xs_string, in)

#define SOAP_UNIT U_RoterizacaoVisilogWS
namespace U_RoterizacaoVisilogWS {
SOAP_DECLARE_TYPES(U_RoterizacaoVisilogWS_TYPES)
SOAP_DECLARE_INTERFACES(U_RoterizacaoVisilogWS_INTERFACES)

void Initialization();
void Finalization();
int InitializationCounter();
} // namespace U_RoterizacaoVisilogWS
#undef SOAP_UNIT
