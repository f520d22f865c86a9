// One-row statement round trips for timing the function table against raw SQLite on the same database.
#pragma once

#include <cstdint>
#include <string>

struct curva_session_api;
struct sqlite3;

namespace standin::server {

// "select RAZAO_SOCIAL NOME from ORBEX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa" through the table:
// prepare, bind, execute, fetch, read the text, finalize. Returns the text length, or -1 on failure.
std::int64_t companyNameThroughApi(const curva_session_api *api, double company);

// The same lookup written for SQLite directly, with the same steps.
std::int64_t companyNameRawSqlite(sqlite3 *db, double company);

} // namespace standin::server
