// The namespaces the bindings register by role: the WCF default service namespace and the WCF
// data-contract, serialization-arrays and message namespaces. Their values are configuration of the
// bindings, kept here once; the paths after them are the bindings' own.
#pragma once

#define SOAP_NS_WCF_DEFAULT_SERVICE "http://tempuri.org/"
#define SOAP_NS_WCF_DATA_CONTRACT_BASE "http://schemas.datacontract.org"
// A data contract's namespace for a namespace path such as "Dominio.ObjetosDeValor".
#define SOAP_NS_WCF_DATA_CONTRACT(path) SOAP_NS_WCF_DATA_CONTRACT_BASE "/2004/07/" path
#define SOAP_NS_WCF_SERIALIZATION_ARRAYS "http://schemas.microsoft.com/2003/10/Serialization/Arrays"
#define SOAP_NS_WCF_MESSAGE "http://schemas.microsoft.com/Message"
