// A test screen of the test plug-in whose buttons open the search dialogs and the export dialog on the
// stand-in's agents and companies, so that the host can drive them as a user would.
#include "shell/Biblioteca.h"
#include "shell/PluginExports.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/C_Print_Form5.h"
#include "platform/bde/TQuery.h"
#include "platform/report/Components.h"
#include "platform/report/Report.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Edits.h"

#include <memory>

namespace {

// Shared by the first two agent search buttons and by the export, so all three see the same three
// columns in the same order by name.
const char *const kAgentes =
    "select codigo_representante \"Código\", razao_social \"Agente\", uf from orbex_fin.representante "
    "order by razao_social";

// A report screen that only hosts lookups: each button opens a different search dialog over agents
// or companies and writes what was picked into edtAgente or edtEmpresas, and btnExportar builds
// its own query and report for the export dialog.
class TF_TestePesquisa : public TF_Print_Form5 {
public:
  vcl::TEdit *edtAgente;
  vcl::TEdit *edtEmpresas;
  vcl::TSpeedButton *btnAgente, *btnEmpresa, *btnAgente2, *btnAgente1, *btnExportar;

  explicit TF_TestePesquisa(QObject *AOwner) : TF_Print_Form5(AOwner) {
    setClassName("TF_TestePesquisa");
    setName("F_TestePesquisa");
    edtAgente = new vcl::TEdit(this, "edtAgente");
    edtAgente->setBounds(10, 60, 80, 21);
    // btnAgente is not yet assigned at this point; the lambda reads it only when a key arrives,
    // after the constructor has set it below.
    edtAgente->OnKeyDown = [this](vcl::TObject *, vcl::Word &Key, vcl::TShiftState) {
      if (Key == vcl::VK_F3)
        btnAgente->Click();
    };
    edtEmpresas = new vcl::TEdit(this, "edtEmpresas");
    edtEmpresas->setBounds(10, 90, 200, 21);
    btnAgente = botao("btnAgente", 100, 60, [this] {
      // A cancelled or Null pick leaves edtAgente unchanged; a searched pick such as the agent
      // found by "marcos" writes its code, 101 in the sequence test.
      const rtl::Variant v = F_PesquisaGlobal5->Open(kAgentes, 1, 2, 3, pgWordSearch, "");
      if (!v.isNull())
        edtAgente->setText(v.toString());
    });
    btnEmpresa = botao("btnEmpresa", 220, 90, [this] {
      // The shared dialog's parameters are set again on every click, because they stay on that
      // dialog between uses.
      auto &p = F_PesquisaGlobal5Report->parametrosPesquisa;
      p.Sql = "select 0 sel, codigo_empresa \"Código\", razao_social \"Empresa\" from orbex_fis.empresa "
              "order by codigo_empresa";
      p.utilizaMultiplasSelecao = true;
      p.ResultField = rtl::Variant(int32_t(1));
      if (std::unique_ptr<bde::TStringList> lista = F_PesquisaGlobal5Report->Open()) {
        std::string texto;
        // The picked codes are joined with commas and no spaces, so picking all three companies
        // gives "1,2,3".
        for (int i = 0; i < lista->Count(); ++i)
          texto += (i ? "," : "") + (*lista)[i];
        edtEmpresas->setText(texto);
      }
    });
    btnAgente2 = botao("btnAgente2", 130, 60, [this] {
      const rtl::Variant v = F_PesquisaGlobal2->Open(kAgentes, 1, 2, 1, TF_PesquisaGlobal2::pgWordSearch);
      if (!v.isNull())
        edtAgente->setText(v.toString());
    });
    btnAgente1 = botao("btnAgente1", 160, 60, [this] {
      // This older dialog takes its query through its own Query object, and the :WordSearch
      // parameter is what the typed search text fills.
      F_PesquisaGlobal->Query->SQL().SetText("select codigo_representante \"Código\", razao_social \"Agente\" "
                                             "from orbex_fin.representante where upper(razao_social) like :WordSearch");
      F_PesquisaGlobal->WordSearch = true;
      F_PesquisaGlobal->ResultField = 1;
      const rtl::Variant v = F_PesquisaGlobal->Open();
      if (!v.isNull())
        edtAgente->setText(v.toString());
    });
    btnExportar = botao("btnExportar", 190, 60, [this] {
      // The query and report are members so they stay alive after the click; a second click
      // replaces them and destroys the previous pair.
      consulta = std::make_unique<bde::TQuery>("Data_Base");
      consulta->SQL().Add(kAgentes);
      consulta->Open();
      relatorio = std::make_unique<report::Report>("ppRelatorio");
      relatorio->titleBand().add<report::Label>("lblTitulo", "Agentes").setBounds(10, 10, 60, 8);
      exportar_relatorio(consulta.get(), relatorio.get(), 0);
    });
  }

private:
  // The action is copied into the click handler, so it still exists after botao returns; the form
  // owns each button as its parent.
  template <class F> vcl::TSpeedButton *botao(const char *name, int left, int top, F &&acao) {
    auto *b = new vcl::TSpeedButton(this, name);
    b->setCaption("...");
    b->setBounds(left, top, 23, 21);
    b->OnClick = [acao](vcl::TObject *) { acao(); };
    return b;
  }
  std::unique_ptr<bde::TQuery> consulta;
  std::unique_ptr<report::Report> relatorio;
};

TF_TestePesquisa *F_TestePesquisa = nullptr;

} // namespace

// createForm fills F_TestePesquisa, and ExecutaFormulario then shows it modally only when modal is
// nonzero.
CURVA_EXPORT int Ex_F_TestePesquisa(void *, uint8_t modal) {
  return biblioteca::RunExport("Ex_F_TestePesquisa", [&] {
    vcl::Application().createForm(F_TestePesquisa);
    biblioteca::ExecutaFormulario(F_TestePesquisa, modal != 0);
  });
}
