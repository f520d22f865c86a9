// Checks a binding's registration steps against the catalogue, so that each binding can show that it
// registers every catalogued type it declares under the right names, namespace and item names.
#pragma once

#include "services/freight/Catalogue.h"
#include "services/soap/Registration.h"

#include <span>
#include <string>
#include <vector>

namespace freight {

// One line per problem, none when the steps register every catalogued type that the binding declares
// exactly once: under the binding's name, its tag's namespace and its XML name (ExtName exactly where the
// two differ); a contract's type class before its element class, directly followed by the item names of its
// array members in member order. Steps of types the catalogue does not know are left alone.
std::vector<std::string> CheckRegistrations(Binding binding, std::span<const binding::Step> steps);

// One line per problem, none when the registries hold the interface as the platform's conventions say: its
// namespace, encoding, document style and SOAP actions; per operation its return name and flags, then the
// parameters that the rule registers, in parameter order, then its result.
std::vector<std::string> CheckInterface(const soap::InterfaceInfo &info);

} // namespace freight
