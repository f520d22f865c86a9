// Helpers for the exports of a plug-in: every export catches at its edge and keeps the failure's text.
#pragma once

#include "shell/plugin_api.h"

#include <exception>
#include <string>

#define CURVA_EXPORT extern "C" __attribute__((visibility("default")))

namespace biblioteca {

void SetLastExportError(std::string message);
const char *LastExportError();

// Runs body; a C++ exception becomes CURVA_EXPORT_FAILED with its message kept for curva_last_error.
template <class F> int RunExport(const char *name, F &&body) noexcept {
  try {
    SetLastExportError({});
    body();
    return CURVA_EXPORT_OK;
  } catch (const std::exception &e) {
    SetLastExportError(e.what());
  } catch (...) {
    SetLastExportError(std::string(name) + ": unknown failure");
  }
  return CURVA_EXPORT_FAILED;
}

} // namespace biblioteca
