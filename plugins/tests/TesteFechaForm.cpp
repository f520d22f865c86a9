// A test screen of the test plug-in whose handlers outlast the host's tick and let events run before they
// return, so that the host's next step comes due while the window a step ended is still going.
#include "shell/Biblioteca.h"
#include "shell/PluginExports.h"

#include "framework/C_Print_Form5.h"
#include "framework/JanelaDaChamada.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/MessageDlg.h"

#include <chrono>
#include <thread>

namespace {

// Slow work that lets events run now and then, as a handler showing its progress does.
void TrabalhoLento() {
  for (int i = 0; i < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    vcl::Application().ProcessMessages();
  }
}

class TF_TesteLenta : public vcl::TForm {
public:
  explicit TF_TesteLenta(QObject *AOwner) : vcl::TForm(AOwner) {
    setClassName("TF_TesteLenta");
    setName("F_TesteLenta");
    setCaption("Lenta");
    setClientSize(160, 80);
    OnClose = [](vcl::TObject *, vcl::TCloseAction &) { TrabalhoLento(); };
  }
};

TF_TesteLenta *F_TesteLenta = nullptr;

// The preview button opens the slow window modally; the print button says it ran, then works on. Both
// run behind the print form's guard, which drops a click that comes while either is on the stack.
class TF_TesteFecha : public TF_Print_Form5 {
public:
  vcl::TEdit *edtDesligado;
  vcl::TSpeedButton *btnDesligado;

  explicit TF_TesteFecha(QObject *AOwner) : TF_Print_Form5(AOwner) {
    setClassName("TF_TesteFecha");
    setName("F_TesteFecha");
    edtDesligado = new vcl::TEdit(this, "edtDesligado");
    edtDesligado->setBounds(10, 60, 80, 21);
    edtDesligado->setEnabled(false);
    btnDesligado = new vcl::TSpeedButton(this, "btnDesligado");
    btnDesligado->setBounds(100, 60, 23, 21);
    btnDesligado->setEnabled(false);
    B_Visualiza->OnClick = [](vcl::TObject *) {
      ExecutaJanelaDaChamada(F_TesteLenta, [](TF_TesteLenta &janela) { janela.ShowModal(); });
    };
    B_Imprime->OnClick = [](vcl::TObject *) {
      vcl::ShowMessage("Impressão executada");
      TrabalhoLento();
    };
  }
};

TF_TesteFecha *F_TesteFecha = nullptr;

} // namespace

CURVA_EXPORT int Ex_F_TesteFecha(void *, uint8_t modal) {
  return biblioteca::RunExport("Ex_F_TesteFecha", [&] {
    vcl::Application().createForm(F_TesteFecha);
    biblioteca::ExecutaFormulario(F_TesteFecha, modal != 0);
  });
}
