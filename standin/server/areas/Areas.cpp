// The list of schema areas: add a line here for each new areas/<Area>.cpp.
#include "standin/server/Area.h"

namespace standin::server {

const SchemaArea &dualArea();
const SchemaArea &orbexArea();
const SchemaArea &orbexFisArea();
const SchemaArea &orbexMatArea();
const SchemaArea &orbexFinArea();
const SchemaArea &orbexVenArea();
const SchemaArea &recebiveisArea();
const SchemaArea &pedidosArea();
const SchemaArea &erroContabilArea();

std::span<const SchemaArea *const> schemaAreas() {
  static const SchemaArea *const areas[] = {
      &dualArea(),
      &orbexArea(),
      &orbexFisArea(),
      &orbexMatArea(),
      &orbexFinArea(),
      &orbexVenArea(),
      &recebiveisArea(),
      &pedidosArea(),
      &erroContabilArea(),
  };
  return areas;
}

std::span<const std::string_view> schemaNames() {
  static constexpr std::string_view names[] = {"ORBEX", "ORBEX_FIS", "ORBEX_VEN", "ORBEX_FIN", "ORBEX_MAT"};
  return names;
}

} // namespace standin::server
