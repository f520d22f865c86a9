/* A session-driver module: a shared library that opens sessions behind the session function table,
 * for a database's own connection where ODBC does not reach (the stand-in server). */
#ifndef CURVA_DRIVER_API_H
#define CURVA_DRIVER_API_H

#include "platform/bde/session_api.h"

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define CURVA_DRIVER_MAGIC 0x44525652u /* "DRVR" */
#define CURVA_DRIVER_VERSION 1u

typedef struct curva_connect_args {
  const char *database_name; /* "Data_Base" */
  const char *data_source;   /* may be empty */
  const char *user_name;     /* may be empty */
  const char *password;      /* may be empty; never to be logged or echoed */
  const char *params;        /* the database's parameter lines, "name=value", each ended by '\n' */
} curva_connect_args;

typedef struct curva_driver_api {
  uint32_t magic;   /* CURVA_DRIVER_MAGIC */
  uint32_t version; /* CURVA_DRIVER_VERSION */
  uint32_t size;    /* sizeof(curva_driver_api) of the module's build */
  /* Opens a session; on failure returns NULL and writes the error number and a message (without
   * secrets, NUL-terminated, cut to err_len) into code and err. */
  const curva_session_api *(*connect)(const curva_connect_args *args, int *code, char *err, size_t err_len);
  /* Ends a session that connect returned. */
  void (*disconnect)(const curva_session_api *session);
} curva_driver_api;

#define CURVA_DRIVER_ENTRY "curva_driver_entry"
typedef const curva_driver_api *(*curva_driver_entry_fn)(void);

#ifdef __cplusplus
}
#endif

#endif
