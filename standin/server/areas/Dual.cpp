// DUAL, the one-row table of the production server.
#include "standin/server/Area.h"

namespace standin::server {

namespace {

constexpr std::string_view kDdl = R"sql(
CREATE TABLE DUAL (DUMMY VARCHAR2(1));
INSERT INTO DUAL (DUMMY) SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM DUAL);
)sql";

} // namespace

const SchemaArea &dualArea() {
  static const SchemaArea area{"DUAL", kDdl, nullptr, nullptr};
  return area;
}

} // namespace standin::server
