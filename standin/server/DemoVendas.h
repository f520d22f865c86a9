// Demo sales of a meat packer for the customer report: orders with items, their invoices with IPI,
// their receivables, and the agents' customer portfolios. Seeded: the same options give the same rows.
#pragma once

#include <cstdint>

namespace standin::server {

class Server;

struct SalesDemoOptions {
  int year = 2024;        // orders are invoiced from December of the year before to December of this year
  int ordersPerDay = 12;  // on a working day; about 2.9 items each
  std::uint64_t seed = 0x0C0FFEE15ull;
  int customers = 48;
};

// What the demo holds that tests and the demo script rely on.
struct SalesDemoFacts {
  int agentWithoutOrders = 0;   // has a portfolio but no order at all
  int agentWithOldOrdersOnly = 0; // its only orders lie two years before the demo year
  int permittedCompanyCount = 0;
  const char *sessionUser = "CURVA";
};

// Writes the registers (regions, agents, customers, categories, products, permissions of the session
// user) and the sales into an empty database, in date order, in one transaction.
SalesDemoFacts writeSalesDemo(Server &server, const SalesDemoOptions &options = {});

} // namespace standin::server
