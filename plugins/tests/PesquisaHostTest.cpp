// The search dialogs and the export dialog of the test plug-in's search screen, driven through the
// stand-in host as a user would: a lookup opens the dialog, a typed search and Enter accept; each dialog
// is photographed into the test output folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct HostRun {
  int exitCode = -1;
  std::string output;
  bool has(const std::string &line) const { return output.find(line) != std::string::npos; }
};

class PesquisaHost : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("curva-pesquisa-host-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    const char *out = std::getenv("CURVA_TEST_OUTPUT");
    pictures = out ? fs::path(out) / "pesquisa" : dir;
    fs::create_directories(pictures);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the script between loading the test plug-in with its search screen open and unloading it.
  HostRun run(const std::string &steps) {
    const std::string script = "load " + std::string(PLUGIN_DIR) + "/curvateste.so\nsync\n"
                               "open Ex_F_TestePesquisa modal\n" +
                               steps + "close F_TestePesquisa\nlibexit\nunload\n";
    const fs::path file = dir / "script.txt";
    std::ofstream(file) << script;
    const std::string cmd = std::string(HOST_PATH) + " --database " + (dir / "erp.db").string() +
                            " --create-demo --script " + file.string() + " 2>&1";
    HostRun r;
    FILE *p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
      r.output.append(buf, n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  std::string picture(const std::string &name) const { return (pictures / name).string(); }

  fs::path dir, pictures;
};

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
  EXPECT_FALSE(r.has("message-box")) << r.output;
  EXPECT_TRUE(fs::exists(picture("pesquisa_global5.png")));
}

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
  const std::string target = (dir / "agentes").string();
  const HostRun r = run("click btnExportar\n"
                        "grab F_RelatorioExportar " + picture("relatorio_exportar.png") + "\n"
                        "type caminho " + target + "\n"
                        "click B_Localiza\n"
                        "answer &No\n"
                        "click B_Sair\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(r.has("message-box icon=confirmation caption=\".:: Processo Concluído ::.\"")) << r.output;
  EXPECT_TRUE(fs::exists(target)) << r.output;
}

} // namespace
