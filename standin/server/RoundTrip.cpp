// The two sides of the round-trip comparison; kept alike step by step so that the difference is the adapter.
#include "standin/server/RoundTrip.h"

#include "platform/bde/session_api.h"

#include <sqlite3.h>

#include <cstring>

namespace standin::server {

std::int64_t companyNameThroughApi(const curva_session_api *api, double company) {
  static const char sql[] = "select RAZAO_SOCIAL NOME from ORBEX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa";
  curva_stmt *st = nullptr;
  if (api->prepare(api->session, sql, sizeof sql - 1, &st) != CURVA_OK)
    return -1;
  std::int64_t result = -1;
  if (api->bind_float(st, "empresa", company) == CURVA_OK && api->execute(st) == CURVA_OK &&
      api->fetch(st) == CURVA_ROW) {
    size_t len = 0;
    const char *text = api->column_text(st, 0, &len);
    result = text ? static_cast<std::int64_t>(len) : 0;
  }
  api->finalize(st);
  return result;
}

std::int64_t companyNameRawSqlite(sqlite3 *db, double company) {
  static const char sql[] = "SELECT \"RAZAO_SOCIAL\" AS \"NOME\" FROM \"ORBEX_FIS.EMPRESA\" WHERE \"CODIGO_EMPRESA\" = ?1";
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db, sql, sizeof sql - 1, &st, nullptr) != SQLITE_OK)
    return -1;
  std::int64_t result = -1;
  if (sqlite3_bind_double(st, 1, company) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char *text = sqlite3_column_text(st, 0);
    result = text ? sqlite3_column_bytes(st, 0) : 0;
  }
  sqlite3_finalize(st);
  return result;
}

} // namespace standin::server
