/* What a host sees of a report plug-in: its exports, resolved by name (ELF has no export ordinals).
 * No C++ exception crosses these calls: each returns 0 on success and otherwise a failure that
 * curva_last_error describes.
 *
 * Re-entrancy. All calls come from the host's user-interface thread, but a window of the plug-in runs
 * a loop of its own (a modal report form, a message box) in which the host keeps working, so the host
 * can call the plug-in again while an export, or an event handler of one of its windows, is still on
 * the stack below. The plug-in counts them. LibExit called then frees nothing: it returns
 * CURVA_EXPORT_DEFERRED, curva_last_error says what it waits for, and the exit runs by itself once the
 * last of them has returned (the outermost export runs it just before it returns to the host). A host
 * whose exports return nothing never reads the status, so the exit is deferred rather than refused.
 * Whatever the status, a host must not unload the library while one of its exports or event handlers is
 * on the stack or one of its windows is running its loop: the call would return into unloaded code; nor
 * while a deferred exit has not run. While a deferred exit has not run, every export but LibExit and the
 * diagnostics (curva_last_error, curva_plugin_state) is refused: DBSync and every report export return
 * CURVA_EXPORT_FAILED, curva_last_error says why, and nothing is opened or changed; the exit still runs,
 * and would free what they opened or set up as soon as it was there. They work again once the exit has
 * run.
 *
 * Unloading. After LibExit and the unload nothing of the plug-in stays in the host's process: no type
 * registered with Qt (the plug-in hands Qt only the types Qt knows without registering them), no
 * translator, event filter, font, style, resource, timer, thread or connection of the plug-in on the
 * host's objects, no thread-local object with a destructor (which would keep the library from
 * unloading), no exit handler left to run after the unload. So a host may load, use and unload the
 * plug-ins one after another, in any order and as often as it likes, and each load starts afresh. */
#ifndef CURVA_PLUGIN_API_H
#define CURVA_PLUGIN_API_H

#include "platform/bde/session_api.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { CURVA_EXPORT_OK = 0, CURVA_EXPORT_FAILED = 1, CURVA_EXPORT_DEFERRED = 2 };

/* DBSync(first, database handle, third): the first and third arguments are never read. */
typedef int (*curva_dbsync_fn)(void *first, const curva_session_api *handle, void *third);
/* LibExit(): frees the report forms and the long-lived objects before the host unloads the library;
 * CURVA_EXPORT_DEFERRED while plug-in code is still on the stack (see above). */
typedef int (*curva_libexit_fn)(void);
/* Report export(first, modal flag): opens the plug-in's report screen. */
typedef int (*curva_report_fn)(void *first, uint8_t modal);
/* The message of the last failed export of this plug-in, "" when none; valid until the next export call. */
typedef const char *(*curva_last_error_fn)(void);
/* A one-line description of the plug-in's state, for hosts that check a hand-over. While an exit that
 * LibExit deferred has not run, the line holds the word CURVA_STATE_EXIT_PENDING: a host that must not
 * unload the library before the exit has run learns from it when it has. */
typedef const char *(*curva_state_fn)(void);

#define CURVA_EXPORT_DBSYNC "DBSync"
#define CURVA_EXPORT_LIBEXIT "LibExit"
#define CURVA_EXPORT_LAST_ERROR "curva_last_error"
#define CURVA_EXPORT_STATE "curva_plugin_state"
#define CURVA_STATE_EXIT_PENDING "exit=pending"

#ifdef __cplusplus
}
#endif

#endif
