// Stored form F_RelatorioExportar and its handlers.
#include "framework/U_RelatorioExportar.h"

#include "framework/C_Print_Form5.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/MessageDlg.h"

#include <QPainter>
#include <QPixmap>

using namespace vcl;

// Starts empty; nothing in this file assigns it.
TF_RelatorioExportar *F_RelatorioExportar = nullptr;

namespace {
// The file button's picture: a magnifier.
QPixmap Lupa() {
  // A transparent 16×16 picture: a navy circle with a brown handle drawn down to the lower right.
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(0, 0, 128), 2));
  g.drawEllipse(QRectF(2, 2, 8, 8));
  g.setPen(QPen(QColor(96, 64, 0), 3, Qt::SolidLine, Qt::RoundCap));
  g.drawLine(QPointF(10, 10), QPointF(14, 14));
  return p;
}
} // namespace

// Compares the last four characters in upper case. "rel.Pdf" is kept as it is, while "rel" (under
// four characters) and "x.xlsx" get ".pdf" appended.
std::string CaminhoDoPdf(const std::string &caminho) {
  const std::string fim = caminho.size() >= 4 ? rtl::UpperCase(caminho.substr(caminho.size() - 4)) : std::string();
  return fim == ".PDF" ? caminho : caminho + ".pdf";
}

// The inherited B_Localiza becomes the "Salvar" button, and the base form's detail and print
// buttons are hidden.
TF_RelatorioExportar::TF_RelatorioExportar(QObject *AOwner) : TF_Consult_Form5(AOwner) {
  setName("F_RelatorioExportar");
  setClassName("TF_RelatorioExportar");
  setCaption("Exportar");
  setClientSize(489, 168);

  Label1 = new TLabel(this, "Label1");
  Label1->setCaption("Formato");
  Label1->setBounds(16, 56, 60, 13);
  cxComboFormaExportar = new TComboBox(this, "cxComboFormaExportar");
  cxComboFormaExportar->setStyle(csDropDownList);
  cxComboFormaExportar->setItems({"Excel", "PDF"});
  cxComboFormaExportar->setBounds(16, 72, 121, 21);
  Label2 = new TLabel(this, "Label2");
  Label2->setCaption("Caminho");
  Label2->setBounds(16, 104, 60, 13);
  caminho = new TEdit(this, "caminho");
  caminho->setBounds(16, 120, 331, 21);
  b_arquivo = new TSpeedButton(this, "b_arquivo");
  b_arquivo->setFlat(true);
  b_arquivo->setGlyph(Lupa());
  b_arquivo->setBounds(350, 119, 23, 23);
  b_arquivo->OnClick = [this](TObject *Sender) { b_arquivoClick(Sender); };
  SaveDialog1 = new TSaveDialog(this, "SaveDialog1");
  // "xlsx" matches the Excel entry that FormShow selects.
  SaveDialog1->DefaultExt = "xlsx";

  B_Localiza->setCaption("&Salvar");
  B_Localiza->setHint("Salvar");
  b_detalhe->setVisible(false);
  b_imprime->setVisible(false);
}

void TF_RelatorioExportar::FormCreate(TObject *Sender) {
  TF_Consult_Form5::FormCreate(Sender);
  // The exporter is owned by the application, not the dialog; F_Print_Form5 watches it.
  F_Print_Form5 = vcl::create<TF_Print_Form5>(&Application());
}

// The exporter is released only if it still exists; the QPointer reads null once the application
// has freed it.
void TF_RelatorioExportar::FormDestroy(TObject *Sender) {
  TF_Consult_Form5::FormDestroy(Sender);
  if (F_Print_Form5) {
    F_Print_Form5->Release();
    F_Print_Form5.clear();
  }
}

// Every show starts on Excel, at index 0.
void TF_RelatorioExportar::FormShow(TObject *Sender) {
  TF_Consult_Form5::FormShow(Sender);
  cxComboFormaExportar->setItemIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick(TObject *) {
  // A name typed without extension gets the chosen format's, never "xlsx" for a PDF.
  SaveDialog1->DefaultExt = cxComboFormaExportar->ItemIndex() == 1 ? "pdf" : "xlsx";
  // The path field changes only when the save dialog is confirmed; a cancel keeps what was typed.
  if (SaveDialog1->Execute())
    caminho->setText(SaveDialog1->FileName);
}

// An empty path stops the export with a message and returns the focus to the field. Index 1
// exports the report as PDF. Any other index, including none selected, exports the query to Excel,
// using the path exactly as typed.
void TF_RelatorioExportar::B_LocalizaClick(TObject *Sender) {
  TF_Consult_Form5::B_LocalizaClick(Sender);
  const std::string arquivo = caminho->Text();
  if (arquivo.empty()) {
    MessageDlg("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!", mtInformation, {mbOK});
    caminho->SetFocus();
    return;
  }
  if (cxComboFormaExportar->ItemIndex() == 1) {
    if (!ppRelatorio)
      throw rtl::Exception("Não há relatório para exportar.");
    F_Print_Form5->exportar_pdf(*ppRelatorio, CaminhoDoPdf(arquivo));
  } else {
    if (!Q_Registro)
      throw rtl::Exception("Não há consulta para exportar.");
    F_Print_Form5->exportar_excel2(*Q_Registro, arquivo);
  }
}
