// Checks a binding's registration steps against the catalogue, so that each binding can show that it
// registers every catalogued type it declares under the right names, namespace and item names, and its
// interface's registrations against the platform's conventions.
#pragma once

#include "services/freight/Catalogue.h"
#include "services/soap/Registration.h"

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RemotableTypeRegistry.h"

#include <span>
#include <string>
#include <vector>

namespace freight {

// One line per problem, none when the steps register every catalogued type that the binding declares
// exactly once: under the binding's name, its tag's namespace and its XML name (ExtName exactly where the
// two differ); a contract's type class before its element class, directly followed by the item names of its
// array members in member order. Steps of types the catalogue does not know are left alone.
std::vector<std::string> CheckRegistrations(Binding binding, std::span<const binding::Step> steps);

// One line per problem, none when a registered interface follows the conventions (Conventions.h): its service
// namespace, encoding, SOAP action template and document style; for every operation its method registration
// (return name, optional and nillable), the registrations the parameter rule gives, in parameter order and
// nothing else, and the result's last. Namespaces and item names are read from the type registry.
std::vector<std::string> CheckInterfaceRegistrations(const soap::InterfaceEntry &entry,
                                                     const soap::TRemotableTypeRegistry &types);

} // namespace freight
