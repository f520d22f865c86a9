// Errors of the SOAP run time's registries, data objects, value classes and XML documents.
#pragma once

#include "platform/rtl/Exceptions.h"

namespace soap {

// A registration that cannot be recorded: unknown interface, operation or member, a malformed
// registration text, or a type registered twice.
class ERegistryError : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

// A data object given to one of its own members, which would own and free it.
class EOwnershipError : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

// Text that does not parse as an XML document.
class EXMLDocumentError : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

} // namespace soap
