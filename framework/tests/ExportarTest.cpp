// The export routines: workbooks read back from their XML (typed cells, sheets, widths), a PDF read
// back with pdftotext, the questions and messages, and the "Exportar" dialog.
#include "framework/C_Print_Form5.h"
#include "framework/U_RelatorioExportar.h"
#include "platform/bde/TDatabase.h"
#include "platform/bde/TQuery.h"
#include "platform/bde/tests/FakeSession.h"
#include "platform/report/Components.h"
#include "platform/report/Report.h"
#include "platform/report/tests/PdfProbe.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/SaveDialog.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/tests/TestApp.h"
#include "platform/xls/DesktopOpener.h"
#include "platform/xls/tests/XlsxProbe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace vcl;
using bde::test::FakeResult;
using bde::test::FakeValue;

namespace {

// Builds the four-column result that every export reads. Row one has a float, a date-time, a text
// with leading zeros and a plain text. Row two is null in its first three columns. Row three has a
// whole number, a midnight date, a text shaped like a date and a text with a decimal comma. These
// are the shapes where the typed workbook and the text-reading workbook give different cells.
FakeResult Vendas() {
  FakeResult r;
  r.columns = {"VALOR", "DATA", "CODIGO", "NOME"};
  r.rows = {
      {FakeValue::Float(1234.5), FakeValue::Date(bde::test::MakeDateTime(2024, 3, 15, 10, 30)), FakeValue::Text("00123"),
       FakeValue::Text("Picanha")},
      {FakeValue::Null(), FakeValue::Null(), FakeValue::Null(), FakeValue::Text("Alcatra maturada")},
      {FakeValue::Int(7), FakeValue::Date(bde::test::MakeDateTime(2024, 3, 16)), FakeValue::Text("15/03/2024"),
       FakeValue::Text("12,5")},
  };
  return r;
}

// Reads the whole file through its stream buffer, so the test can compare bytes with what it wrote
// before the export.
std::string Contents(const std::string &path) {
  std::stringstream s;
  s << std::ifstream(path).rdbuf();
  return s.str();
}

class ExportarTest : public ::testing::Test {
protected:
  // The application must exist before any widget is made. The database handle is bound to the fake
  // server before the query opens, so the open goes through the handler.
  void SetUp() override {
    vcltest::app();
    db.SetDatabaseName("Data_Base");
    db.SetHandle(server.api());
    // Any statement containing "where 1 = 0" gets the same columns with no rows. The empty-query
    // test depends on this to get a header source with no data.
    server.handler = [](const bde::test::FakeCall &c) {
      if (c.sql.find("where 1 = 0") != std::string::npos) {
        FakeResult r = Vendas();
        r.rows.clear();
        return r;
      }
      return Vendas();
    };
    q.SQL().Add("select * from vendas");
    q.Open();
    // The directory name holds the process id and the test name, so separate runs and separate
    // tests never share files. It is removed first, so files left by an interrupted run cannot
    // answer an "already exists" question.
    dir = fs::temp_directory_path() / ("curva-exportar-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    form = vcl::create<TF_Print_Form5>(&Application());
  }
  // The modal hook is reset first, because the dialog test's hook captures locals of that test; a
  // later modal window must not call it.
  void TearDown() override {
    vcl::setModalHook({});
    vcl::Free(form);
    q.Close();
    db.Close();
    fs::remove_all(dir);
  }
  // Every path a test writes is inside the per-test directory, which TearDown removes.
  std::string file(const std::string &name) const { return (dir / name).string(); }

  bde::test::FakeServer server;
  bde::TDatabase db;
  bde::TQuery q{"Data_Base"};
  // Records each message box, and replies with the answer queued through answer().
  MessageRecorder boxes;
  // Records each request to open a file on the desktop; setting its result to false makes those
  // requests fail.
  xls::OpenerRecorder opener;
  fs::path dir;
  TF_Print_Form5 *form = nullptr;
};

TEST_F(ExportarTest, TypedWorkbookWithTwoSheets) {
  const std::string path = file("vendas.xlsx");
  // "No" to the closing question "view the spreadsheet?", so no opener request is expected.
  boxes.answer(mbNo);
  form->exportar_excel2(q, path);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().caption, ".:: Processo Concluído ::.");
  EXPECT_EQ(boxes.last().text, "Exportação concluída! \nDeseja visualizar a planilha?");
  EXPECT_EQ(boxes.last().buttons, (std::vector<TMsgDlgBtn>{mbYes, mbNo}));
  EXPECT_TRUE(opener.requests.empty());
  EXPECT_TRUE(q.Eof()); // left after its last row

  xlstest::XlsxProbe probe(path);
  // The data goes on the first sheet, named "Relatório"; the second sheet exists but stays empty.
  EXPECT_EQ(probe.sheetNames(), (std::vector<std::string>{"Relatório", "Sheet2"}));
  const auto cells = probe.cells(0);
  EXPECT_EQ(cells.at("A1").value, "VALOR");
  EXPECT_EQ(cells.at("D1").value, "NOME");
  // A number, a date-time, a text that stays text, a text.
  EXPECT_TRUE(cells.at("A2").isNumber());
  EXPECT_EQ(std::stod(cells.at("A2").value), 1234.5);
  EXPECT_TRUE(cells.at("B2").dateFormat);
  // The cell holds days since 30/12/1899 plus the fraction of the day: 10:30 is 10.5 / 24 =
  // 0.4375.
  EXPECT_NEAR(std::stod(cells.at("B2").value), 45366.4375, 1e-9); // 15/03/2024 10:30
  EXPECT_TRUE(cells.at("C2").isText());
  EXPECT_EQ(cells.at("C2").value, "00123");
  // Null is an empty cell in every type, never 0 or 30/12/1899.
  EXPECT_EQ(cells.count("A3") + cells.count("B3") + cells.count("C3"), 0u);
  EXPECT_EQ(cells.at("D3").value, "Alcatra maturada");
  // A whole number is a number; a text that reads as a date or a number stays text here.
  EXPECT_EQ(std::stod(cells.at("A4").value), 7);
  EXPECT_TRUE(cells.at("C4").isText());
  EXPECT_EQ(cells.at("D4").value, "12,5");
  EXPECT_EQ(probe.columnWidths(0).size(), 4u); // every column has its entry
  EXPECT_TRUE(probe.cells(1).empty());
  // The form keeps the path it wrote in XLS.FileName.
  EXPECT_EQ(form->XLS.FileName, path);
}

TEST_F(ExportarTest, OpeningTheSpreadsheetGoesToTheDesktopThenWarns) {
  const std::string path = file("abrir.xlsx");
  boxes.answer(mbYes);
  form->exportar_excel2(q, path);
  ASSERT_EQ(opener.requests.size(), 1u);
  EXPECT_EQ(opener.requests[0], "file " + path);
  EXPECT_EQ(boxes.count(), 1u);

  // Requests are cleared, so index 0 below is the failed "file" attempt and index 1 is the URL
  // fallback.
  opener.result = false;
  opener.requests.clear();
  boxes.clear();
  boxes.answer(mbYes);
  form->exportar_excel2(q, path);
  ASSERT_EQ(opener.requests.size(), 2u);
  EXPECT_EQ(opener.requests[1], "url file://" + path);
  ASSERT_EQ(boxes.count(), 2u);
  EXPECT_EQ(boxes.last().caption, ".:: Advertência ::.");
  EXPECT_EQ(boxes.last().type, mtWarning);
  EXPECT_EQ(boxes.last().text,
            "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\nVerifique se algum destes softwares estão "
            "instalado!");
}

TEST_F(ExportarTest, AFailedWorkbookKeepsTheExistingFileAndSaysSo) {
  const std::string path = file("existente.xlsx");
  std::ofstream(path) << "planilha anterior";
  // Closing the query makes reading the rows fail, which happens after the workbook was started.
  q.Close(); // reading a closed query fails after the workbook was begun
  form->exportar_excel2(q, path);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text,
            "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
  EXPECT_EQ(boxes.last().type, mtInformation);
  // A failed export leaves the earlier contents untouched, and the directory still holds exactly
  // that one file.
  EXPECT_EQ(Contents(path), "planilha anterior");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1); // no temporary file

  boxes.clear();
  q.Open();
  // A path inside a folder that does not exist is reported with the same information box, not
  // thrown.
  form->exportar_excel2(q, file("sem/pasta.xlsx"));
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().type, mtInformation);
}

TEST_F(ExportarTest, OneSheetWithNumbersFromTextAndWidths) {
  const std::string path = file("excel.xlsx");
  // A column count of 0 means every column of the query.
  form->exportar_excel(q, path, 0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Relatório exportado com sucesso");
  // The busy cursor is put back once the export has finished.
  EXPECT_EQ(Screen().Cursor(), crDefault);
  xlstest::XlsxProbe probe(path);
  EXPECT_EQ(probe.sheetNames().size(), 1u);
  const auto cells = probe.cells(0);
  EXPECT_EQ(cells.at("A1").value, "VALOR");
  EXPECT_EQ(cells.at("C1").value, "CODIGO");
  EXPECT_TRUE(cells.at("C2").isNumber());
  // This route reads text as numbers and dates: "00123" becomes 123, "15/03/2024" becomes date
  // 45366, and "12,5" becomes 12.5 through the decimal comma. "Alcatra maturada" cannot be read,
  // so it stays text.
  EXPECT_EQ(cells.at("C2").value, "123"); // "00123" reads as a number
  EXPECT_EQ(std::stod(cells.at("A2").value), 1234.5);
  EXPECT_TRUE(cells.at("B2").dateFormat);
  EXPECT_TRUE(cells.at("C4").dateFormat); // the text 15/03/2024 reads as a date
  EXPECT_NEAR(std::stod(cells.at("C4").value), 45366, 1e-9);
  EXPECT_EQ(std::stod(cells.at("D4").value), 12.5);
  EXPECT_TRUE(cells.at("D3").isText());
  EXPECT_EQ(cells.count("A3"), 0u);
  // Widths: "Alcatra maturada" (16) + 5; "VALOR" fits the default width.
  const auto widths = probe.columnWidths(0);
  // Index 3 is column D, sized from its longest value.
  EXPECT_NEAR(widths.at(3), 21.71, 0.01);
  // Column A has no width entry at all, because its values fit the default width.
  EXPECT_EQ(widths.count(0), 0u);

  // Only the first columns asked for; more than the query has is a clear error.
  form->exportar_excel(q, file("duas.xlsx"), 2);
  EXPECT_EQ(xlstest::XlsxProbe(file("duas.xlsx")).cells(0).count("C1"), 0u);
  // Asking for 5 of 4 columns throws before any file is created, and the cursor is still restored
  // on that throw.
  EXPECT_THROW(form->exportar_excel(q, file("cinco.xlsx"), 5), rtl::Exception);
  EXPECT_FALSE(fs::exists(file("cinco.xlsx")));
  EXPECT_EQ(Screen().Cursor(), crDefault);
}

TEST_F(ExportarTest, AnEmptyQueryHasNoHeaderAndAnExistingFileIsAskedFor) {
  bde::TQuery vazio("Data_Base");
  vazio.SQL().Add("select * from vendas where 1 = 0");
  vazio.Open();
  const std::string path = file("vazio.xlsx");
  form->exportar_excel(vazio, path, 0);
  EXPECT_TRUE(xlstest::XlsxProbe(path).cells(0).empty());

  // Declining to overwrite writes nothing and says nothing more.
  boxes.clear();
  // "No" to the overwrite question writes nothing and shows no further box, so the file keeps its
  // empty sheet.
  boxes.answer(mbNo);
  form->exportar_excel(q, path, 0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?");
  EXPECT_EQ(boxes.last().type, mtWarning);
  EXPECT_TRUE(xlstest::XlsxProbe(path).cells(0).empty());
  // "Yes" replaces the file with the full export.
  boxes.answer(mbYes);
  form->exportar_excel(q, path, 0);
  EXPECT_FALSE(xlstest::XlsxProbe(path).cells(0).empty());
}

// The report gets a title label to find in the PDF text. It is also set to print to the printer,
// with its own file name and print dialog, so the test can check that exporting puts those three
// settings back.
class RelatorioPdf : public ExportarTest {
protected:
  void SetUp() override {
    ExportarTest::SetUp();
    auto &l = rel.titleBand().add<report::Label>("lblTitulo", "Curva ABC exportada");
    l.setBounds(10, 10, 100, 8);
    rel.device = report::Device::Printer;
    rel.textFileName = "anterior.pdf";
    rel.showPrintDialog = true;
  }
  report::Report rel{"ppRelatorio"};
};

TEST_F(RelatorioPdf, PrintsToTheFileAndPutsTheReportBack) {
  const std::string path = file("curva.pdf");
  form->exportar_pdf(rel, path);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Relatório exportado com sucesso");
  // The PDF is read back as text, one entry per page.
  const auto pages = report::testing::readPdf(path);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].joined().contains("Curva ABC exportada")) << pages[0].joined().toStdString();
  // The caller's next print goes where it went before.
  EXPECT_EQ(rel.device, report::Device::Printer);
  EXPECT_EQ(rel.textFileName, "anterior.pdf");
  EXPECT_TRUE(rel.showPrintDialog);

  // Declining to overwrite.
  boxes.clear();
  boxes.answer(mbNo);
  // The write time recorded here proves the declined export did not touch the file.
  const auto before = fs::last_write_time(path);
  form->exportar_pdf(rel, path);
  EXPECT_EQ(boxes.count(), 1u);
  EXPECT_EQ(fs::last_write_time(path), before);
}

// A file the user made read-only is refused through each route's own failure, and stays as it was.
TEST_F(RelatorioPdf, AReadOnlyFileIsRefusedAndKept) {
  const std::string pdf = file("somente-leitura.pdf");
  const std::string xlsx = file("somente-leitura.xlsx");
  // Each file is given mode 0444, readable by everyone and writable by no one.
  for (const std::string &path : {pdf, xlsx}) {
    std::ofstream(path) << "arquivo anterior";
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  // "Yes" to the overwrite question, which only the PDF and exportar_excel routes ask.
  boxes.answer(mbYes); // overwrite
  try {
    // The PDF route throws an rtl::Exception carrying the path and the system's error text.
    form->exportar_pdf(rel, pdf);
    ADD_FAILURE() << "exported over a read-only file";
  } catch (const rtl::Exception &e) {
    EXPECT_EQ(e.message(), "Não foi possível gravar o arquivo " + pdf + ": Permission denied");
  }
  EXPECT_EQ(boxes.count(), 1u); // the question only, no "exported"
  // The report's printer device is restored even though the export threw.
  EXPECT_EQ(rel.device, report::Device::Printer);

  boxes.clear();
  // exportar_excel2 asks no overwrite question. It reports the failure with its usual generic
  // message instead of throwing.
  form->exportar_excel2(q, xlsx);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text,
            "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");

  boxes.clear();
  boxes.answer(mbYes);
  try {
    // exportar_excel throws something caught as a std::exception, with the same message shape as
    // the PDF route.
    form->exportar_excel(q, xlsx, 0);
    ADD_FAILURE() << "exported over a read-only file";
  } catch (const std::exception &e) {
    EXPECT_EQ(std::string(e.what()), "Não foi possível gravar o arquivo " + xlsx + ": Permission denied");
  }
  for (const std::string &path : {pdf, xlsx}) {
    EXPECT_EQ(Contents(path), "arquivo anterior");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  // Only the two original files remain in the directory.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2); // no temporary file
}

TEST_F(RelatorioPdf, ANewFileFollowsTheUmaskAndAReplacedOneKeepsItsMode) {
  // With umask 027, a new file gets 0666 & ~027 = 0640, which is owner read and write plus group
  // read. The old mask is kept to restore it afterwards.
  const mode_t mask = ::umask(027);
  form->exportar_pdf(rel, file("novo.pdf"));
  form->exportar_excel2(q, file("novo.xlsx"));
  // Mode 0604. Replaced files must keep it, not take 0640 from the umask.
  const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
  for (const char *name : {"velho.pdf", "velho.xlsx"}) {
    std::ofstream(file(name)) << "arquivo anterior";
    fs::permissions(file(name), shared);
  }
  boxes.answer(mbYes);
  form->exportar_pdf(rel, file("velho.pdf"));
  form->exportar_excel2(q, file("velho.xlsx"));
  ::umask(mask);
  const fs::perms group = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  EXPECT_EQ(fs::status(file("novo.pdf")).permissions(), group);
  EXPECT_EQ(fs::status(file("novo.xlsx")).permissions(), group);
  EXPECT_EQ(fs::status(file("velho.pdf")).permissions(), shared);
  EXPECT_EQ(fs::status(file("velho.xlsx")).permissions(), shared);
  // The replaced files hold real exports: a one-page PDF and a two-sheet workbook.
  EXPECT_EQ(report::testing::readPdf(file("velho.pdf")).size(), 1u);
  EXPECT_EQ(xlstest::XlsxProbe(file("velho.xlsx")).sheetNames().size(), 2u);
}

// The extension check ignores case. Only a trailing ".pdf" counts, so "pdf" alone and ".xlsx"
// names get ".pdf" appended.
TEST(CaminhoDoPdf, AppendsTheExtensionOnlyWhenMissing) {
  EXPECT_EQ(CaminhoDoPdf("/tmp/curva"), "/tmp/curva.pdf");
  EXPECT_EQ(CaminhoDoPdf("/tmp/curva.pdf"), "/tmp/curva.pdf");
  EXPECT_EQ(CaminhoDoPdf("/tmp/CURVA.PDF"), "/tmp/CURVA.PDF");
  EXPECT_EQ(CaminhoDoPdf("/tmp/curva.xlsx"), "/tmp/curva.xlsx.pdf");
  EXPECT_EQ(CaminhoDoPdf("pdf"), "pdf.pdf");
}

// Everything inside the hook runs while the dialog is modal. steps proves the hook ran exactly
// once, so the dialog was shown once.
TEST_F(RelatorioPdf, TheExportDialog) {
  SaveDialogRecorder files;
  int steps = 0;
  vcl::setModalHook([&](TForm &f) {
    auto *d = dynamic_cast<TF_RelatorioExportar *>(&f);
    ASSERT_NE(d, nullptr);
    ++steps;
    EXPECT_EQ(d->Caption(), "Exportar");
    EXPECT_EQ(d->ClientWidth(), 489);
    EXPECT_EQ(d->B_Localiza->Caption(), "&Salvar");
    EXPECT_EQ(d->B_Localiza->Hint(), "Salvar");
    // The detail and print buttons are hidden inside the dialog.
    EXPECT_FALSE(d->b_detalhe->isVisibleTo(d));
    EXPECT_FALSE(d->b_imprime->isVisibleTo(d));
    EXPECT_EQ(d->cxComboFormaExportar->Items(), (std::vector<std::string>{"Excel", "PDF"}));
    EXPECT_EQ(d->cxComboFormaExportar->Text(), "Excel");
    // The query, the report and the column count passed to exportar_relatorio reach the dialog's
    // fields unchanged.
    EXPECT_EQ(d->Q_Registro, &q);
    EXPECT_EQ(d->ppRelatorio, &rel);
    EXPECT_EQ(d->NumeroTotalColunas, 4);
    EXPECT_FALSE(d->F_Print_Form5->isVisible());

    // No path: the message, nothing written.
    vcltest::showActive(d);
    d->B_Localiza->Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
    EXPECT_EQ(d->ActiveControl(), d->caminho);

    // Excel: the path as typed.
    files.answer(file("dialogo"));
    d->b_arquivo->Click();
    EXPECT_EQ(d->caminho->Text(), file("dialogo.xlsx"));
    // "No" to viewing the spreadsheet, so nothing is opened.
    boxes.answer(mbNo);
    d->B_Localiza->Click();
    EXPECT_TRUE(fs::exists(file("dialogo.xlsx")));

    // PDF: a name chosen while PDF is selected ends in .pdf once.
    d->cxComboFormaExportar->setItemIndex(1);
    files.answer(file("dialogo"));
    d->b_arquivo->Click();
    EXPECT_EQ(d->caminho->Text(), file("dialogo.pdf"));
    d->B_Localiza->Click();
    EXPECT_TRUE(fs::exists(file("dialogo.pdf")));
    // A path typed without an extension still produces "outro.pdf" when exported as PDF.
    d->caminho->setText(file("outro"));
    d->B_Localiza->Click();
    EXPECT_TRUE(fs::exists(file("outro.pdf")));
    EXPECT_TRUE(d->isVisible()); // the dialog stays open
    // Closing with B_Sair ends the modal call below.
    d->B_Sair->Click();
  });
  form->exportar_relatorio(&q, &rel, 4);
  EXPECT_EQ(steps, 1);
  // The global dialog pointer is cleared once exportar_relatorio returns.
  EXPECT_EQ(F_RelatorioExportar, nullptr);
  // Events are pumped before counting, so pending events have been handled first.
  vcltest::pump();
  // The dialog and its exporter are gone: only the test's print form is left of the application's.
  int printForms = 0;
  for (QObject *o : Application().components())
    printForms += dynamic_cast<TF_Print_Form5 *>(o) != nullptr;
  EXPECT_EQ(printForms, 1);
}

} // namespace
