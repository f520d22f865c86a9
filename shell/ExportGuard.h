// The edge of every export: no exception crosses it, its failure is kept for curva_last_error, and the
// exports and event handlers of the plug-in on the stack are counted so that LibExit can wait for them.
#pragma once

#include "platform/bde/plugin_api.h"

#include <exception>
#include <string>

namespace biblioteca {

void SetLastExportError(std::string message);
const char *LastExportError();

// An export entering and leaving. Leaving the outermost one, with no event handler of the plug-in
// running either, runs a deferred exit; its failure turns rc into CURVA_EXPORT_FAILED.
void EnterExport(const char *name);
int LeaveExport(int rc) noexcept;

// LibExit as the host calls it: false, with nothing freed, the exit pending and reason saying what it
// waits for, while another export or an event handler of the plug-in is on the stack.
bool RequestLibExit(std::string &reason);
bool ExitPending();

// Throws, saying why, when the export name may not run now: every export but LibExit while a deferred
// exit has not run.
void CheckExportAllowed(const char *name);

// Runs body; a C++ exception becomes CURVA_EXPORT_FAILED with its message kept for curva_last_error.
template <class F> int RunExport(const char *name, F &&body) noexcept {
  EnterExport(name);
  int rc = CURVA_EXPORT_FAILED;
  try {
    SetLastExportError({});
    CheckExportAllowed(name);
    body();
    rc = CURVA_EXPORT_OK;
  } catch (const std::exception &e) {
    SetLastExportError(e.what());
  } catch (...) {
    SetLastExportError(std::string(name) + ": unknown failure");
  }
  return LeaveExport(rc);
}

} // namespace biblioteca
