/* The host's database session as a plug-in receives it: a versioned C function table.
 * The host owns the table and the session behind it; a plug-in never ends either. */
#ifndef CURVA_SESSION_API_H
#define CURVA_SESSION_API_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define CURVA_SESSION_MAGIC 0x53455353u /* "SESS" */
#define CURVA_SESSION_VERSION 2u
/* Version 1 tables end before column_declared_type; a plug-in still takes them. */
#define CURVA_SESSION_VERSION_MIN 1u

typedef struct curva_session curva_session; /* the host's session, opaque */
typedef struct curva_stmt curva_stmt;       /* one prepared statement, opaque */

/* Value types of binds and columns. */
typedef enum curva_type {
  CURVA_NULL = 0,
  CURVA_INTEGER = 1,
  CURVA_FLOAT = 2,
  CURVA_TEXT = 3,     /* UTF-8 */
  CURVA_DATETIME = 4, /* curva_datetime */
  CURVA_BLOB = 5
} curva_type;

/* Return codes. Errors carry the server's code and message through last_error. */
enum {
  CURVA_OK = 0,
  CURVA_ROW = 1,  /* fetch: a row is current */
  CURVA_DONE = 2, /* fetch: no more rows */
  CURVA_ERROR = -1
};

typedef struct curva_datetime {
  int32_t year, month, day;            /* calendar date */
  int32_t hour, minute, second, msec;  /* time of day */
} curva_datetime;

typedef struct curva_session_api {
  uint32_t magic;   /* CURVA_SESSION_MAGIC */
  uint32_t version; /* CURVA_SESSION_VERSION */
  uint32_t size;    /* sizeof(curva_session_api) of the host's build */
  curva_session *session;

  /* Statements. The text is sent as written; parameters are ":name" or ":1".
   * Every occurrence of one name shares one bound value; names match without regard to case. */
  int (*prepare)(curva_session *s, const char *sql, size_t len, curva_stmt **out);
  int (*bind_null)(curva_stmt *st, const char *name);
  int (*bind_integer)(curva_stmt *st, const char *name, int64_t v);
  int (*bind_float)(curva_stmt *st, const char *name, double v);
  int (*bind_text)(curva_stmt *st, const char *name, const char *utf8, size_t len);
  int (*bind_datetime)(curva_stmt *st, const char *name, const curva_datetime *v);
  int (*bind_blob)(curva_stmt *st, const char *name, const void *data, size_t len);
  /* Runs the statement; a query is then positioned before its first row. */
  int (*execute)(curva_stmt *st);
  /* CURVA_ROW, CURVA_DONE or CURVA_ERROR. */
  int (*fetch)(curva_stmt *st);
  int64_t (*rows_affected)(curva_stmt *st);
  /* Columns of the result, by 0-based index; values of the current row. */
  int (*column_count)(curva_stmt *st);
  const char *(*column_name)(curva_stmt *st, int i);
  int (*column_type)(curva_stmt *st, int i);
  int64_t (*column_integer)(curva_stmt *st, int i);
  double (*column_float)(curva_stmt *st, int i);
  const char *(*column_text)(curva_stmt *st, int i, size_t *len);
  int (*column_datetime)(curva_stmt *st, int i, curva_datetime *out);
  const void *(*column_blob)(curva_stmt *st, int i, size_t *len);
  void (*finalize)(curva_stmt *st);

  /* The last failure of this session: the server's error number (ORA-nnnnn as nnnnn) and its text,
   * valid until the next call on the session. */
  const char *(*last_error)(curva_session *s, int *code);

  /* Version 2. The type the server describes for result column i, whatever its values: CURVA_INTEGER,
   * CURVA_FLOAT, CURVA_TEXT, CURVA_DATETIME or CURVA_BLOB; CURVA_NULL when the server does not know it.
   * Valid after execute, also before the first fetch and on an empty result. */
  int (*column_declared_type)(curva_stmt *st, int i);
} curva_session_api;

/* The size of a version 1 table. */
#define CURVA_SESSION_SIZE_V1 offsetof(curva_session_api, column_declared_type)

#ifdef __cplusplus
}
#endif

#endif
