// A plug-in built from the shell's sources with one plain form behind a report export, so that the
// form runner, the hand-over and unloading can be tested before and beside the real report screens.
#include "shell/Biblioteca.h"
#include "shell/PluginExports.h"

#include "framework/C_Print_Form5.h"
#include "platform/report/DirectPdf.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/MessageDlg.h"

#include <chrono>
#include <stdexcept>
#include <thread>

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

// A report screen in miniature: one code field with an exit check, a second field, a field slow to take
// the focus, and a preview handler that only says it ran.
class TF_TestePrint : public TF_Print_Form5 {
public:
  vcl::TEdit *edtCodigo;
  vcl::TEdit *edtOutro;
  vcl::TEdit *edtLento;

  explicit TF_TestePrint(QObject *AOwner) : TF_Print_Form5(AOwner) {
    setClassName("TF_TestePrint");
    setName("F_TestePrint");
    edtCodigo = new vcl::TEdit(this, "edtCodigo");
    edtCodigo->setBounds(10, 60, 80, 21);
    edtCodigo->OnExit = [this](vcl::TObject *) {
      if (edtCodigo->Text() == "999") {
        vcl::MessageDlg("Código inválido!", vcl::mtWarning, {vcl::mbOK});
        rtl::Abort();
      }
    };
    edtOutro = new vcl::TEdit(this, "edtOutro");
    edtOutro->setBounds(10, 90, 80, 21);
    // Its enter handler outlasts the host's tick, so the next tick is already due when the step that
    // focused it goes on to process events.
    edtLento = new vcl::TEdit(this, "edtLento");
    edtLento->setBounds(100, 90, 80, 21);
    edtLento->OnEnter = [](vcl::TObject *) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    B_Visualiza->OnClick = [this](vcl::TObject *Sender) { B_VisualizaClick(Sender); };
  }

  void B_VisualizaClick(vcl::TObject *Sender) override {
    TF_Print_Form5::B_VisualizaClick(Sender);
    vcl::ShowMessage("Relatório executado");
  }
};

TF_TestePrint *F_TestePrint = nullptr;

} // namespace

CURVA_EXPORT int Ex_F_Teste(void *, uint8_t modal) {
  return biblioteca::RunExport("Ex_F_Teste", [&] {
    vcl::Application().createForm(F_Teste);
    biblioteca::ExecutaFormulario(F_Teste, modal != 0);
  });
}

CURVA_EXPORT int Ex_F_TestePrint(void *, uint8_t modal) {
  return biblioteca::RunExport("Ex_F_TestePrint", [&] {
    vcl::Application().createForm(F_TestePrint);
    biblioteca::ExecutaFormulario(F_TestePrint, modal != 0);
  });
}

// Writes a page through the PDF path that payment slips take, with no window.
CURVA_EXPORT int Ex_F_TestePdf(void *, uint8_t) {
  return biblioteca::RunExport("Ex_F_TestePdf", [] {
    report::Page page;
    page.number = 1;
    page.size = QSizeF(210, 297);
    if (report::standardFacePdf({page}).rfind("%PDF", 0) != 0) throw std::runtime_error("not a PDF file");
  });
}
