// The search dialogs and the export dialog of the test plug-in's search screen, driven through the
// stand-in host as a user would: a lookup opens the dialog, a typed search and Enter accept; each dialog
// is photographed into the test output folder.
#include "HostRun.h"

namespace {

// Fixture that wraps each script in the test plug-in's search screen and keeps the dialogs'
// pictures in one folder for the whole test.
class PesquisaHost : public PluginHost {
protected:
  void SetUp() override {
    PluginHost::SetUp();
    // With CURVA_TEST_OUTPUT unset, the pictures go into the per-test folder dir_, which TearDown
    // removes, so they last only as long as the test.
    const char *out = std::getenv("CURVA_TEST_OUTPUT");
    pictures = out ? fs::path(out) / "pesquisa" : dir_;
    // The pesquisa subfolder may not exist yet, and the grab steps write their files into it.
    fs::create_directories(pictures);
  }

  // Runs the script between loading the test plug-in with its search screen open and unloading it.
  HostRun run(const std::string &steps) {
    // The steps are joined as they are, so each must end with a newline: "click btnAgente" without
    // one would merge with the next line into "click btnAgenteclose F_TestePesquisa". The first
    // run of a test also creates the demo database.
    return PluginHost::run("load " + plugin("curvateste") + "\nsync\n"
                           "open Ex_F_TestePesquisa modal\n" +
                           steps + "close F_TestePesquisa\nlibexit\nunload\n");
  }
  // The same string goes into the grab step and into the fs::exists check, so both name the same
  // file.
  std::string picture(const std::string &name) const { return (pictures / name).string(); }

  fs::path pictures;
};

// The code field's F3 reopens the dialog with the last search. A search with several hits leaves
// the choice to the grid, and Esc must keep the earlier value, 107.
TEST_F(PesquisaHost, LookupTypedSearchAndEnterAccept) {
  const HostRun r = run("click btnAgente\n"
                        "grab F_PesquisaGlobal5 " + picture("pesquisa_global5.png") + "\n"
                        "expect-focus Word_Search\n"
                        "type Word_Search marcos\n"
                        "key Word_Search Return\n"
                        "expect-text edtAgente 101\n"
                        // F3 in the code field; several hits keep the dialog open and the focus in the text.
                        "key edtAgente F3\n"
                        "expect-text Word_Search marcos\n"
                        "type Word_Search representacoes\n"
                        "key Word_Search Return\n"
                        "expect-focus Word_Search\n"
                        "grab F_PesquisaGlobal5 " + picture("pesquisa_global5_varios.png") + "\n"
                        "key DBGrid1 Return\n"
                        "expect-text edtAgente 107\n"
                        // Esc cancels and changes nothing.
                        "click btnAgente\n"
                        "key DBGrid1 Esc\n"
                        "expect-text edtAgente 107\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(r.has("window-shown F_PesquisaGlobal5 caption=\"Pesquisa \"")) << r.output;
  // has is a substring search, so any message box anywhere in the run fails the test.
  EXPECT_FALSE(r.has("message-box")) << r.output;
  // Checked before TearDown, so it holds even when the picture sits inside dir_.
  EXPECT_TRUE(fs::exists(picture("pesquisa_global5.png")));
}

// Select all and OK fill the field with the three companies. Reopening, unticking all and pressing
// Esc must leave "1,2,3" unchanged.
TEST_F(PesquisaHost, MultiSelectReturnsTheTickedCompanies) {
  const HostRun r = run("click btnEmpresa\n"
                        "grab F_PesquisaGlobal5Report " + picture("pesquisa_global5report.png") + "\n"
                        "click b_SelecionarTodos\n"
                        "click B_OK\n"
                        "expect-text edtEmpresas 1,2,3\n"
                        "click btnEmpresa\n"
                        "click b_DesmarcarTodos\n"
                        "key cxGrid1 Esc\n"
                        "expect-text edtEmpresas 1,2,3\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(r.has("message-box")) << r.output;
  EXPECT_TRUE(fs::exists(picture("pesquisa_global5report.png")));
}

// Here Enter after a search only moves the focus to the grid; a second Enter in the grid accepts
// the row.
TEST_F(PesquisaHost, OlderDialogsSearchThenAcceptFromTheList) {
  const HostRun r = run("click btnAgente2\n"
                        "grab F_PesquisaGlobal2 " + picture("pesquisa_global2.png") + "\n"
                        "type Word_Search silva\n"
                        "key Word_Search Return\n"
                        "expect-focus DBGrid1\n"
                        "key DBGrid1 Return\n"
                        "expect-text edtAgente 102\n"
                        "click btnAgente1\n"
                        "grab F_PesquisaGlobal " + picture("pesquisa_global.png") + "\n"
                        "type Word_Search norte\n"
                        "key Word_Search Return\n"
                        "expect-focus DBGrid1\n"
                        "key DBGrid1 Return\n"
                        "expect-text edtAgente 106\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(r.has("message-box")) << r.output;
}

TEST_F(PesquisaHost, ExportDialogWritesTheSpreadsheet) {
  // Inside dir_, so TearDown removes the exported file with the folder.
  const std::string target = (dir_ / "agentes").string();
  const HostRun r = run("click btnExportar\n"
                        "grab F_RelatorioExportar " + picture("relatorio_exportar.png") + "\n"
                        "type caminho " + target + "\n"
                        "click B_Localiza\n"
                        "answer &No\n"
                        "click B_Sair\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(r.has("message-box icon=confirmation caption=\".:: Processo Concluído ::.\"")) << r.output;
  // The file is expected at the typed path itself, with no extension added.
  EXPECT_TRUE(fs::exists(target)) << r.output;
}

} // namespace
