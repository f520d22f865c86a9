// Meat-traceability partner binding: sends an XML document with a company code and a password to the
// partner's meat-reader service (interface LeitorCarnesWS). No types of its own.
#pragma once

#include "services/soap/Interface.h"

// The partner's service namespace: an http URI on the partner's host with the path "/". Configuration.
#define WSIntegracaoSafeTrace_NAMESPACE "http://safetrace.partner.invalid/"

#define WSIntegracaoSafeTrace_TYPES(ENUM, ALIAS, ARRAY, CLASS, ELEMENT)

#define WSIntegracaoSafeTrace_INTERFACES(INTERFACE)                                                               \
  INTERFACE(LeitorCarnesWS, "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}", LeitorCarnesWS_OPERATIONS)
#define LeitorCarnesWS_OPERATIONS(OP) OP(xml, xs_string, LeitorCarnesWS_xml)
#define LeitorCarnesWS_xml(P) P(xml, xs_string, in) P(codigoEmpresa, xs_string, in) P(senha, xs_string, secret)

#define SOAP_UNIT WSIntegracaoSafeTrace
namespace WSIntegracaoSafeTrace {
SOAP_DECLARE_TYPES(WSIntegracaoSafeTrace_TYPES)
SOAP_DECLARE_INTERFACES(WSIntegracaoSafeTrace_INTERFACES)

void Initialization();
void Finalization();
int InitializationCounter();
} // namespace WSIntegracaoSafeTrace
#undef SOAP_UNIT
