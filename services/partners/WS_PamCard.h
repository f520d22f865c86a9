// Freight-card partner binding: one generic transaction of key/value fields (interface WSTransacional).
#pragma once

#include "services/soap/Interface.h"

// The partner's service namespace: an http URI on the partner's host, with no path. Configuration.
#define WS_PamCard_NAMESPACE "http://pamcard.partner.invalid"

#define WS_PamCard_TYPES(ENUM, ALIAS, ARRAY, CLASS, ELEMENT)                                                      \
  CLASS(requestTO, WS_PamCard_requestTO_MEMBERS)                                                                  \
  CLASS(fieldTO, WS_PamCard_fieldTO_MEMBERS)                                                                      \
  ARRAY(responseTO, fieldTO)

// The request of a transaction; it owns the items of fields.
#define WS_PamCard_requestTO_MEMBERS(M)                                                                           \
  M(context, xs_string, optional_unqualified)                                                                     \
  M(fields, responseTO, optional_unbounded_nillable_unqualified)

// One field of a transaction.
#define WS_PamCard_fieldTO_MEMBERS(M)                                                                             \
  M(key, xs_string, optional_unqualified)                                                                         \
  M(value, xs_string, optional_unqualified)

#define WS_PamCard_INTERFACES(INTERFACE)                                                                          \
  INTERFACE(WSTransacional, "{A6A849BF-5D18-B19D-674A-39B261FB9539}", WSTransacional_OPERATIONS)
#define WSTransacional_OPERATIONS(OP) OP(execute, responseTO, WSTransacional_execute)
#define WSTransacional_execute(P) P(arg0, requestTO, in)

#define SOAP_UNIT WS_PamCard
namespace WS_PamCard {
SOAP_DECLARE_TYPES(WS_PamCard_TYPES)
SOAP_DECLARE_INTERFACES(WS_PamCard_INTERFACES)

void Initialization();
void Finalization();
int InitializationCounter();
} // namespace WS_PamCard
#undef SOAP_UNIT
