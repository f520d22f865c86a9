// The units that register classes when a plug-in loads (bank rules, SOAP bindings) and their finalisation.
#pragma once

#include <string>

namespace biblioteca {

void InicializaUnidades();
void FinalizaUnidades();
// Registration counts, for the host's state line.
std::string EstadoUnidades();

} // namespace biblioteca
