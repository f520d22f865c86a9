// Company tax numbers with their two modulo-11 check digits.
#include "standin/server/TaxNumber.h"

namespace standin::server {

std::string companyTaxNumber(const std::string &twelve) {
  auto digit = [](const std::string &d, const int *weights) {
    int sum = 0;
    for (size_t k = 0; k < d.size(); ++k)
      sum += (d[k] - '0') * weights[k];
    int r = sum % 11;
    return static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
  };
  static constexpr int w1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr int w2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  std::string d = twelve;
  d += digit(d, w1);
  d += digit(d, w2);
  return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
}

} // namespace standin::server
