// The print form's export routines: spreadsheets written as .xlsx files, a report printed to PDF, and
// the "Exportar" dialog.
#include "framework/C_Print_Form5.h"

#include "framework/JanelaDaChamada.h"
#include "framework/U_RelatorioExportar.h"
#include "platform/bde/TQuery.h"
#include "platform/report/Report.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/Screen.h"
#include "platform/xls/DesktopOpener.h"
#include "platform/xls/Workbook.h"

#include <QString>
#include <QUrl>

#include <filesystem>

using namespace vcl;

namespace {

// Shown by both exportar_pdf and exportar_excel, and only after the file has been written.
const char *const kExportado = "Relatório exportado com sucesso";

// Counts UTF-16 code units of the UTF-8 text instead of bytes, so an accented title such as
// "Relatório" measures 9 rather than 10 when column widths are compared.
int Comprimento(const std::string &texto) { return static_cast<int>(QString::fromStdString(texto).size()); }

// Asks before an existing file is replaced; false when the user declines.
bool PodeGravar(const std::string &caminho) {
  // With the error_code overload, a file whose existence cannot be checked counts as absent and is
  // written without asking.
  std::error_code ec;
  if (!std::filesystem::exists(caminho, ec))
    return true;
  return MessageDlg("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?", mtWarning, mbYesNo) ==
         mrYes;
}

// The report's output settings, put back when the export ends, so that the caller's next print goes
// where it went before.
class TSaidaDoRelatorio {
public:
  // Captures device, file name and print-dialog flag now; the destructor writes them back even
  // when print throws.
  explicit TSaidaDoRelatorio(report::Report &r)
      : r_(r), device_(r.device), file_(r.textFileName), dialog_(r.showPrintDialog) {}
  ~TSaidaDoRelatorio() {
    r_.device = device_;
    r_.textFileName = file_;
    r_.showPrintDialog = dialog_;
  }
  TSaidaDoRelatorio(const TSaidaDoRelatorio &) = delete;
  TSaidaDoRelatorio &operator=(const TSaidaDoRelatorio &) = delete;

private:
  report::Report &r_;
  report::Device device_;
  std::string file_;
  bool dialog_;
};

} // namespace

void TF_Print_Form5::exportar_relatorio(bde::TQuery *Q_Registro, report::Report *ppRelatorio, int NumeroTotalColunas) {
  // The dialog is created for this call, gets the query, report and column count before ShowModal,
  // and is released once the modal loop returns.
  ExecutaJanelaDaChamada(F_RelatorioExportar, [&](TF_RelatorioExportar &dialog) {
    dialog.Q_Registro = Q_Registro;
    dialog.ppRelatorio = ppRelatorio;
    dialog.NumeroTotalColunas = NumeroTotalColunas;
    dialog.ShowModal();
  });
}

void TF_Print_Form5::exportar_excel2(bde::TQuery &Q_Registro, const std::string &caminho) {
  // No overwrite question here: any existing file at caminho is written over. Every
  // std::exception, from opening the workbook through saving and opening the spreadsheet, ends in
  // the same informational box and is not passed on.
  try {
    XLS.FileName = caminho;
    xls::Workbook book(caminho);
    xls::Worksheet &sheet = book.addWorksheet("Relatório");
    book.addWorksheet("Sheet2");
    // Rewinds so every record is written; the query is left at Eof afterwards.
    Q_Registro.First();
    const int campos = Q_Registro.FieldCount();
    for (int c = 0; c < campos; ++c) {
      sheet.writeString(0, c, Q_Registro.Fields(c).DisplayName());
      sheet.touchColumn(c);
    }
    // The row counter advances with Next: the first record goes to sheet row 1, under the header
    // row 0.
    for (int linha = 1; !Q_Registro.Eof(); Q_Registro.Next(), ++linha) {
      for (int c = 0; c < campos; ++c) {
        const bde::TField &f = Q_Registro.Fields(c);
        if (f.IsNull())
          continue; // an empty cell, whatever the type
        switch (f.DataType()) {
        case bde::TFieldType::ftFloat:
          sheet.writeNumber(linha, c, f.AsFloat());
          break;
        case bde::TFieldType::ftInteger:
          sheet.writeNumber(linha, c, static_cast<double>(f.AsInteger()));
          break;
        case bde::TFieldType::ftDate:
        case bde::TFieldType::ftDateTime:
          sheet.writeDateTime(linha, c, f.AsDateTime());
          break;
        default:
          sheet.writeString(linha, c, f.DisplayText());
        }
      }
    }
    book.save();
    // The spreadsheet is opened only when the user answers yes.
    if (MessageBox("Exportação concluída! \nDeseja visualizar a planilha?", ".:: Processo Concluído ::.",
                   MB_YESNO | MB_ICONQUESTION) == IDYES)
      abrir_planilha(XLS.FileName, "");
  } catch (const std::exception &) {
    MessageDlg("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.",
               mtInformation, {mbOK});
  }
}

// Each opener reports failure by throwing; the second is tried only when the first fails, and the
// warning appears only when both fail. The second parameter is ignored.
void TF_Print_Form5::abrir_planilha(const std::string &arquivo, const std::string &) {
  try {
    abrir_excel(arquivo);
    return;
  } catch (const std::exception &) {
  }
  try {
    abrir_openoffice(arquivo);
    return;
  } catch (const std::exception &) {
  }
  MessageBox("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\nVerifique se algum destes softwares estão "
             "instalado!",
             ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
}

void TF_Print_Form5::abrir_excel(const std::string &arquivo) {
  if (!xls::fileOpener().openFile(arquivo))
    throw rtl::Exception("no program opens " + arquivo);
}

void TF_Print_Form5::abrir_openoffice(const std::string &arquivo) {
  // A relative name is made absolute first so the file URL points at the same file, e.g.
  // "out.xlsx" becomes a file URL under the current directory.
  const QString absoluto = QString::fromStdString(std::filesystem::absolute(arquivo).string());
  const std::string url = QUrl::fromLocalFile(absoluto).toString().toStdString();
  if (!xls::fileOpener().openUrl(url))
    throw rtl::Exception("no program opens " + url);
}

void TF_Print_Form5::exportar_pdf(report::Report &ppRelatorio, const std::string &caminho) {
  if (!PodeGravar(caminho))
    return;
  {
    TSaidaDoRelatorio saida(ppRelatorio);
    ppRelatorio.device = report::Device::PdfFile;
    ppRelatorio.textFileName = caminho;
    ppRelatorio.showPrintDialog = false;
    ppRelatorio.print();
  }
  MessageDlg(kExportado, mtInformation, {mbOK});
}

void TF_Print_Form5::exportar_excel(bde::TQuery &Q_Registro, const std::string &caminho, int NumeroTotalColunas) {
  if (!PodeGravar(caminho))
    return;
  {
    xls::Workbook book(caminho);
    xls::Worksheet &sheet = book.addWorksheet("Sheet1");
    // Zero means all fields: 0 with a 12-field query exports 12 columns, while 15 with 12 fields
    // throws before any row is read.
    const int colunas = NumeroTotalColunas == 0 ? Q_Registro.FieldCount() : NumeroTotalColunas;
    if (colunas < 0 || colunas > Q_Registro.FieldCount())
      throw rtl::Exception("A exportação pede " + std::to_string(colunas) + " colunas, mas a consulta tem " +
                           std::to_string(Q_Registro.FieldCount()) + ".");
    // The wait cursor lasts until the block ends, through the loop and the save.
    ScopedCursor espera(crSQLWait);
    Q_Registro.First();
    for (; !Q_Registro.Eof(); Q_Registro.Next()) {
      // The header is written only when the record numbered 1 is reached, so the sheet rows follow
      // the query's record numbers.
      const int linha = Q_Registro.RecNo(); // the header takes the first sheet row
      if (linha == 1)
        for (int c = 0; c < colunas; ++c) {
          const std::string titulo = Q_Registro.Fields(c).DisplayName();
          // Widths only grow: a 6-character title in a column 4 wide widens it to 9; data cells
          // add 5 instead of 3.
          if (sheet.columnWidth(c) < Comprimento(titulo))
            sheet.setColumnWidth(c, Comprimento(titulo) + 3);
          sheet.writeString(0, c, titulo);
        }
      for (int c = 0; c < colunas; ++c) {
        const bde::TField &f = Q_Registro.Fields(c);
        if (f.IsNull())
          continue;
        const std::string texto = f.DisplayText();
        if (sheet.columnWidth(c) < Comprimento(texto))
          sheet.setColumnWidth(c, Comprimento(texto) + 5);
        // A number is tried before a date, and only text matching neither stays a string.
        if (const auto numero = rtl::TryStrToFloat(texto))
          sheet.writeNumber(linha, c, *numero);
        else if (const auto data = rtl::TryStrToDateTime(texto))
          sheet.writeDateTime(linha, c, *data);
        else
          sheet.writeString(linha, c, texto);
      }
    }
    // Saved inside the block so the workbook is finished before the success message.
    book.save();
  }
  MessageDlg(kExportado, mtInformation, {mbOK});
}
