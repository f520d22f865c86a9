// The plug-in's life between load and unload: start-up block, DBSync, the form runner and LibExit.
#pragma once

#include "platform/bde/session_api.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Form.h"

#include <functional>
#include <string>

// Creates the long-lived objects once a QApplication exists; later calls do nothing.
namespace biblioteca {

void IniciaBiblioteca();
bool BibliotecaIniciada();

// The export bodies. They throw; the exports catch at the boundary.
void DBSync(const curva_session_api *handle);
void LibExit();

// Shows Form modally after the server-clock check (freeing it afterwards) or modelessly.
// esqueceGlobal runs when the form has been freed, so that its global no longer points at it.
void ExecutaFormulario(vcl::TForm *Form, bool Modal, const std::function<void()> &esqueceGlobal = {});
template <class T> void ExecutaFormulario(T *&Form, bool Modal) {
  ExecutaFormulario(static_cast<vcl::TForm *>(Form), Modal, [&Form] { Form = nullptr; });
}

// The clock check: more than three hours between the server's clock and the local one.
bool RelogioMuitoDiferente(rtl::TDateTime servidor, rtl::TDateTime local);

// The text the clock check shows instead of the form.
extern const char *const MsgRelogioDiferente;

// The interface language a LANGUAGE parameter selects: its integer value when it is 1, 2 or 3, else 1.
int IdiomaDosParametros(const std::string &valor);

// One line describing the hand-over state, for hosts and tests; secret values show as "***".
std::string EstadoBiblioteca();

} // namespace biblioteca
