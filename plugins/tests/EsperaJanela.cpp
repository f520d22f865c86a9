// A bare plug-in for the host's tests: its LibExit waits, with nothing of it on the stack, until the
// window-modal window that its export showed has been closed.
#include "platform/bde/plugin_api.h"

#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

bool pending = false;

class Janela : public QWidget {
protected:
  void closeEvent(QCloseEvent *e) override {
    e->accept();
    if (pending) {
      pending = false;
      deleteLater();
    }
  }
};

QPointer<Janela> janela;

const char *const kRefused = "refused: the LibExit that was deferred has not run yet";
const char *lastError = "";

} // namespace

// Every export but LibExit waits for the deferred exit, as the shell's do.
EXPORT int DBSync(void *, const curva_session_api *, void *) {
  lastError = pending ? kRefused : "";
  return pending ? CURVA_EXPORT_FAILED : CURVA_EXPORT_OK;
}

EXPORT int LibExit(void) {
  lastError = "";
  if (janela && janela->isVisible()) {
    pending = true;
    lastError = "LibExit deferred until its window is closed";
    return CURVA_EXPORT_DEFERRED;
  }
  delete janela.data();
  return CURVA_EXPORT_OK;
}

EXPORT const char *curva_last_error(void) { return lastError; }

EXPORT const char *curva_plugin_state(void) { return pending ? "window=open " CURVA_STATE_EXIT_PENDING : "idle"; }

EXPORT int Ex_F_Espera(void *, uint8_t) {
  lastError = pending ? kRefused : "";
  if (pending) return CURVA_EXPORT_FAILED;
  janela = new Janela;
  janela->setObjectName("F_Espera");
  janela->setWindowModality(Qt::ApplicationModal);
  janela->show();
  return CURVA_EXPORT_OK;
}
