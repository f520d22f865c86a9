// A plug-in built from the shell's sources with one plain form behind a report export, so that the
// form runner, the hand-over and unloading can be tested before and beside the real report screens.
#include "shell/Biblioteca.h"
#include "shell/PluginExports.h"

#include "platform/vcl/Form.h"

namespace {

class TF_Teste : public vcl::TForm {
public:
  explicit TF_Teste(QObject *AOwner) : vcl::TForm(AOwner) {
    setClassName("TF_Teste");
    setName("F_Teste");
    setCaption("Teste");
    setClientSize(200, 100);
  }
};

TF_Teste *F_Teste = nullptr;

} // namespace

CURVA_EXPORT int Ex_F_Teste(void *, uint8_t modal) {
  return biblioteca::RunExport("Ex_F_Teste", [&] {
    vcl::Application().createForm(F_Teste);
    biblioteca::ExecutaFormulario(F_Teste, modal != 0);
  });
}
