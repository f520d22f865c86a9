// How a schema area adds itself to the server: its DDL, its functions and procedures, its demo data.
// One area is one .cpp file in areas/ and one line in areas/Areas.cpp.
#pragma once

#include "standin/server/Value.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace standin::server {

class Server;

// A routine's body; its errors are thrown as OraError (ORA-20nnn for the application's own).
using RoutineBody = std::function<Value(Server &server, std::span<const Value> args)>;

class Registry {
public:
  virtual ~Registry() = default;
  // A function callable in SQL; one without arguments may be called without parentheses.
  virtual void function(std::string_view qualifiedName, int minArgs, int maxArgs, RoutineBody body) = 0;
  // A procedure callable in BEGIN ... END; blocks.
  virtual void procedure(std::string_view qualifiedName, int minArgs, int maxArgs, RoutineBody body) = 0;
};

// Fills tables of the demo database; the same rows on every run.
class DemoWriter {
public:
  explicit DemoWriter(Server &server) : server_(server) {}
  Server &server() { return server_; }
  // One prepared statement for all rows; values go in as they are (dates as DateTime).
  void insert(std::string_view table, std::initializer_list<std::string_view> columns,
              const std::vector<std::vector<Value>> &rows);
  std::uint64_t next();            // deterministic pseudo-random sequence
  int between(int low, int high);  // inclusive

private:
  Server &server_;
  std::uint64_t state_ = 0x5EED2024CAFEull;
};

struct SchemaArea {
  const char *name;
  // Statements separated by ";": CREATE TABLE / CREATE INDEX in the dialect (types NUMBER, VARCHAR2, DATE,
  // BLOB), CREATE VIEW with a query in the dialect, and INSERTs of fixed rows. The script runs on every
  // open: tables and indexes are created when missing, views always anew, and fixed rows are inserted
  // only where they do not clash with a key (give such tables a primary key).
  std::string_view ddl;
  void (*routines)(Registry &registry) = nullptr;
  void (*demo)(DemoWriter &writer) = nullptr;
};

// Every area, in the order their DDL and demo data are applied.
std::span<const SchemaArea *const> schemaAreas();
// The schemas that qualified names may use.
std::span<const std::string_view> schemaNames();

} // namespace standin::server
