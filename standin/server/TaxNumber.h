// Company tax numbers (CNPJ) with valid check digits, for the demo data.
#pragma once

#include <string>

namespace standin::server {

// "12.345.678/0001-95" from its first twelve digits.
std::string companyTaxNumber(const std::string &twelve);

} // namespace standin::server
