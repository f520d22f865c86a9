// The report export of curvaprod: opens the "VEN068" screen through the shell's form runner.
#include "reports/abc_produto/U_RCurvaABC.h"
#include "shell/Biblioteca.h"
#include "shell/PluginExports.h"

#include "platform/vcl/Application.h"

CURVA_EXPORT int Ex_F_RCurvaABC(void *, uint8_t modal) {
  return biblioteca::RunExport("Ex_F_RCurvaABC", [&] {
    vcl::Application().createForm(F_RCurvaABC);
    biblioteca::ExecutaFormulario(F_RCurvaABC, modal != 0);
  });
}
