// Export edge of the plug-in: last error, the exports and handlers on the stack, and the deferred exit.
#include "shell/ExportGuard.h"

#include "platform/vcl/Application.h"
#include "shell/Biblioteca.h"

#include <QTimer>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace biblioteca {

namespace {

std::string &lastError() {
  static std::string text;
  return text;
}

std::vector<const char *> running; // exports on the stack, outermost first
bool pending = false;
bool hookInstalled = false;

bool idle() { return running.empty() && vcl::RunningHandlers() == 0; }

// Runs the exit that LibExit deferred; false (with the failure kept) when it failed.
bool runPending() {
  pending = false;
  try {
    LibExit();
    return true;
  } catch (const std::exception &e) {
    SetLastExportError(std::string("LibExit: ") + e.what());
  } catch (...) {
    SetLastExportError("LibExit: unknown failure");
  }
  return false;
}

void afterHandlers() {
  // Posted: the widget whose signal ran the handler is still on the stack, and the exit frees it.
  if (pending)
    QTimer::singleShot(0, &vcl::Application(), [] {
      if (pending && idle()) runPending();
    });
}

} // namespace

void SetLastExportError(std::string message) { lastError() = std::move(message); }
const char *LastExportError() { return lastError().c_str(); }

void EnterExport(const char *name) { running.push_back(name); }

int LeaveExport(int rc) noexcept {
  running.pop_back();
  if (!pending || !idle()) return rc;
  const std::string own = rc == CURVA_EXPORT_OK ? std::string() : lastError();
  if (runPending()) return rc;
  if (!own.empty()) SetLastExportError(own + "; " + lastError());
  return CURVA_EXPORT_FAILED;
}

bool RequestLibExit(std::string &reason) {
  // The calling LibExit is the innermost export.
  if (running.size() <= 1 && vcl::RunningHandlers() == 0) {
    pending = false;
    LibExit();
    return true;
  }
  pending = true;
  if (!hookInstalled) {
    vcl::setOnHandlersReturned(afterHandlers);
    hookInstalled = true;
  }
  reason = running.size() > 1 ? std::string("LibExit deferred until the export ") + running.front() + " returns"
                              : std::string("LibExit deferred until the running event handler returns");
  return false;
}

bool ExitPending() { return pending; }

void CheckExportAllowed(const char *name) {
  // The exit frees what the export would open or set up as soon as the code below it returns.
  if (pending && std::strcmp(name, CURVA_EXPORT_LIBEXIT) != 0)
    throw std::runtime_error(std::string(name) + " refused: the LibExit that was deferred has not run yet; call " +
                             name + " again once it has");
}

} // namespace biblioteca
