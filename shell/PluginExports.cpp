// The exports every plug-in carries (DBSync, LibExit and the host's diagnostics) and its load and unload.
// Compiled into each plug-in itself: a static archive would drop objects nothing references.
#include "shell/PluginExports.h"

#include "shell/Biblioteca.h"
#include "shell/UnidadesCarregadas.h"

#include <QCoreApplication>


CURVA_EXPORT int DBSync(void *, const curva_session_api *handle, void *) {
  return biblioteca::RunExport("DBSync", [&] { biblioteca::DBSync(handle); });
}

CURVA_EXPORT int LibExit(void) {
  std::string deferred;
  const int rc = biblioteca::RunExport("LibExit", [&] {
    if (!biblioteca::RequestLibExit(deferred)) biblioteca::SetLastExportError(deferred);
  });
  return rc == CURVA_EXPORT_OK && !deferred.empty() ? CURVA_EXPORT_DEFERRED : rc;
}

CURVA_EXPORT const char *curva_last_error(void) { return biblioteca::LastExportError(); }

CURVA_EXPORT const char *curva_plugin_state(void) {
  static std::string state;
  state = biblioteca::EstadoBiblioteca() + " " + biblioteca::EstadoUnidades() +
          (biblioteca::ExitPending() ? " " CURVA_STATE_EXIT_PENDING : "");
  return state.c_str();
}

namespace {

// Unit initialisation in link order, then the start-up block; the reverse at unload.
__attribute__((constructor)) void carrega() {
  try {
    biblioteca::InicializaUnidades();
    biblioteca::IniciaBiblioteca();
  } catch (const std::exception &e) {
    biblioteca::SetLastExportError(e.what());
  }
}

__attribute__((destructor)) void descarrega() {
  try {
    // A host that unloads without LibExit still gets every object freed once, while Qt is there.
    if (QCoreApplication::instance()) biblioteca::LibExit();
    biblioteca::FinalizaUnidades();
  } catch (...) {
  }
}

} // namespace
