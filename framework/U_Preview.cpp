// The report preview window: its stored layout, rendering on show, paging keys, zoom and printing.
#include "framework/U_Preview.h"

#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"

#include <QApplication>
#include <QGroupBox>
#include <QScrollBar>
#include <QStyle>

#include <climits>
#include <cmath>
#include <cstring>

// Starts empty; nothing in this file assigns it.
TF_Preview *F_Preview = nullptr;

// The order and text of these entries matter: FormShow selects index 0, which matches the viewer's
// starting page-width setting. AdrockComboBox1Change compares the first three texts literally, and
// it parses any entry ending in '%' as an integer, e.g. "25%" gives 25.
const char *const TF_Preview::ZoomEntries[9] = {
    "Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%", "75%", "100%", "150%",
};

namespace {

// Shared font of the two captioned tool buttons that ToolButton builds.
const vcl::TFontSpec kToolFont{"MS Sans Serif", 8, true, false, vcl::clNavy};

// Builds a flat, captioned tool button with its hint shown. Its height of 53 matches the button
// height the constructor gives ToolBar1.
vcl::TSpeedButton *ToolButton(QWidget *parent, const char *name, const char *caption, const char *hint, int width) {
  auto *b = new vcl::TSpeedButton(parent, name);
  b->setCaption(caption);
  b->setHint(hint);
  b->setShowHint(true);
  b->setFlat(true);
  b->setFontSpec(kToolFont);
  b->setBounds(0, 0, width, 53);
  return b;
}

// Builds a flat 26×26 paging button inside a group box, with a standard Qt media icon drawn at
// 16×16. The left offsets the constructor passes (6, 32, 118, 144) leave the gap from 60 to 116
// for NumEdit1.
vcl::TSpeedButton *PageButton(QWidget *parent, const char *name, const char *hint, QStyle::StandardPixmap icon,
                              int left) {
  auto *b = new vcl::TSpeedButton(parent, name);
  b->setHint(hint);
  b->setShowHint(true);
  b->setFlat(true);
  b->setGlyph(QApplication::style()->standardIcon(icon).pixmap(16, 16));
  b->setBounds(left, 18, 26, 26);
  return b;
}

} // namespace

// Builds every control first and wires the handlers only at the end, because each handler lambda
// reaches controls through the members set above.
TF_Preview::TF_Preview(QObject *AOwner) : vcl::TForm(AOwner) {
  setName("F_Preview");
  setClassName("TF_Preview");
  setCaption("Visualização");
  setClientSize(979, 692);
  setPosition(vcl::poScreenCenter);
  setWindowStateMaximized(true);

  ToolBar1 = new vcl::TToolBar(this, "ToolBar1");
  ToolBar1->setAlign(vcl::alTop);
  ToolBar1->setBounds(0, 0, 979, 55);
  ToolBar1->setButtonHeight(53);
  B_Sair = ToolButton(ToolBar1, "B_Sair", "&Sair", "Fechar a janela", 60);
  B_Imprime = ToolButton(ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório", 60);
  ToolButton1 = new vcl::TToolButton(ToolBar1, "ToolButton1", vcl::tbsDivider);
  ToolButton1->resize(8, 53);

  GroupBox1 = new QGroupBox(QString::fromUtf8("Paginação"), ToolBar1);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->resize(176, 53);
  SpeedButton3 = PageButton(GroupBox1, "SpeedButton3", "Primeira página", QStyle::SP_MediaSkipBackward, 6);
  SpeedButton4 = PageButton(GroupBox1, "SpeedButton4", "Página anterior", QStyle::SP_MediaSeekBackward, 32);
  // The page field shows whole numbers only and starts at page 1; ppViewer1PageChange overwrites
  // it whenever the viewer changes page.
  NumEdit1 = new TNumEdit(GroupBox1, "NumEdit1");
  NumEdit1->setBounds(60, 20, 56, 22);
  NumEdit1->setAlignment(vcl::taCenter);
  NumEdit1->setFontSpec({"MS Sans Serif", 8, true, false, vcl::clBlack});
  NumEdit1->setDecimals(0);
  NumEdit1->setShowSeparator(true);
  NumEdit1->setValue(1);
  NumEdit1->setHint("Ir para a página ...");
  NumEdit1->setShowHint(true);
  SpeedButton5 = PageButton(GroupBox1, "SpeedButton5", "Próxima página", QStyle::SP_MediaSeekForward, 118);
  SpeedButton6 = PageButton(GroupBox1, "SpeedButton6", "Última página", QStyle::SP_MediaSkipForward, 144);

  GroupBox2 = new QGroupBox("Zoom", ToolBar1);
  GroupBox2->setObjectName("GroupBox2");
  GroupBox2->resize(150, 53);
  AdrockComboBox1 = new vcl::TComboBox(GroupBox2, "AdrockComboBox1");
  AdrockComboBox1->setStyle(vcl::csDropDownList);
  AdrockComboBox1->setBounds(8, 20, 134, 22);
  AdrockComboBox1->setHint("Zoom");
  AdrockComboBox1->setShowHint(true);
  // Filled from ZoomEntries so that the combo's Text() is exactly one of the literals tested in
  // AdrockComboBox1Change.
  AdrockComboBox1->setItems(std::vector<std::string>(std::begin(ZoomEntries), std::end(ZoomEntries)));

  // The tool bar's border line along its bottom edge.
  Bevel1 = new vcl::TBevel(this, "Bevel1");
  Bevel1->setAlign(vcl::alTop);
  Bevel1->setBounds(0, 55, 979, 2);
  Bevel1->setShape(vcl::bsBottomLine);

  Panel1 = new vcl::TPanel(this, "Panel1");
  Panel1->setAlign(vcl::alBottom);
  Panel1->setBounds(0, 677, 979, 15);
  Panel1->setBevelOuter(vcl::bvNone);
  L_Status = new vcl::TLabel(Panel1, "L_Status");
  L_Status->setBounds(4, 1, 600, 13);
  L_Status->setFontSpec({"MS Sans Serif", 8, true, false, vcl::clBlack});
  L_Status->setCaption("...");

  // Fills the client area left between the top-aligned tool bar and bevel and the bottom-aligned
  // status panel.
  ppViewer1 = new TPageViewer(this, "ppViewer1");
  ppViewer1->setAlign(vcl::alClient);
  // As designed: percentage 100 kept for later, the page width in force.
  ppViewer1->setZoomPercentage(100);
  ppViewer1->setZoomSetting(report::ZoomSetting::PageWidth);

  // The menu items duplicate the tool bar. Imprime1 and Sair1 click the buttons; Irparapgina1 and
  // Zoom1 move the focus to the page field and the zoom list.
  PopupMenu1 = new vcl::TPopupMenu(this, "PopupMenu1");
  Imprime1 = PopupMenu1->Add("Imprime1", "Imprime", "Ctrl+P");
  N1 = PopupMenu1->Add("N1", "-");
  Irparapgina1 = PopupMenu1->Add("Irparapgina1", "Ir para página ...", "Ctrl+G");
  Zoom1 = PopupMenu1->Add("Zoom1", "Zoom", "Ctrl+Z");
  N2 = PopupMenu1->Add("N2", "-");
  Sair1 = PopupMenu1->Add("Sair1", "Sair", "Esc");
  setPopupMenu(PopupMenu1);

  OnShow = [this](vcl::TObject *s) { FormShow(s); };
  B_Sair->OnClick = [this](vcl::TObject *s) { B_SairClick(s); };
  B_Imprime->OnClick = [this](vcl::TObject *s) { B_ImprimeClick(s); };
  SpeedButton3->OnClick = [this](vcl::TObject *s) { SpeedButton3Click(s); };
  SpeedButton4->OnClick = [this](vcl::TObject *s) { SpeedButton4Click(s); };
  SpeedButton5->OnClick = [this](vcl::TObject *s) { SpeedButton5Click(s); };
  SpeedButton6->OnClick = [this](vcl::TObject *s) { SpeedButton6Click(s); };
  NumEdit1->OnEnter = [this](vcl::TObject *s) { NumEdit1Enter(s); };
  NumEdit1->OnExit = [this](vcl::TObject *s) { NumEdit1Exit(s); };
  NumEdit1->OnKeyDown = [this](vcl::TObject *s, vcl::Word &k, vcl::TShiftState sh) { NumEdit1KeyDown(s, k, sh); };
  AdrockComboBox1->OnChange = [this](vcl::TObject *s) { AdrockComboBox1Change(s); };
  // Each page change writes the viewer's page into NumEdit1, and each status change updates
  // L_Status.
  ppViewer1->onPageChange = [this] { vcl::guarded(ppViewer1, [this] { ppViewer1PageChange(ppViewer1); }); };
  ppViewer1->onStatusChange = [this] { vcl::guarded(ppViewer1, [this] { ppViewer1StatusChange(ppViewer1); }); };
  Imprime1->OnClick = [this](vcl::TObject *s) { Imprime1Click(s); };
  Irparapgina1->OnClick = [this](vcl::TObject *s) { Irparapgina1Click(s); };
  Zoom1->OnClick = [this](vcl::TObject *s) { Zoom1Click(s); };
  Sair1->OnClick = [this](vcl::TObject *s) { Sair1Click(s); };
}

// The report belongs to the caller, so the viewer is unbound before the form goes and keeps no
// pointer to it.
TF_Preview::~TF_Preview() { ppViewer1->setReport(nullptr); }

// Binds the report only for the modal run. Unbind's destructor clears it on every way out of
// Execute, including an exception from ShowModal.
void TF_Preview::Execute(report::Report &Report) {
  ppViewer1->setReport(&Report);
  struct Unbind {
    TPageViewer *viewer;
    ~Unbind() { viewer->setReport(nullptr); }
  } unbind{ppViewer1};
  ShowModal();
}

// Does nothing when no report is bound. Executed is set only after print() returns, so a print
// that throws is tried again on the next call.
void TF_Preview::RenderOnce() {
  if (Executed || !ppViewer1->report()) return;
  ppViewer1->report()->print();
  Executed = true;
}

// Executed is cleared on every show, so a window shown again renders its report afresh.
void TF_Preview::FormShow(vcl::TObject *) {
  Executed = false;
  // The viewer already starts at page width: the entry is only selected.
  AdrockComboBox1->setItemIndex(0);
  // Rendered here as well as on entering the page field, so that a window whose page field never
  // gets the focus does not stay blank.
  RenderOnce();
}

// After the first render, Executed makes this a no-op.
void TF_Preview::NumEdit1Enter(vcl::TObject *) { RenderOnce(); }

// Accepts only whole values within int range. For example, 2.5 fails because trunc gives 2, while
// 3.0 goes to page 3.
void TF_Preview::NumEdit1Exit(vcl::TObject *) {
  const double v = NumEdit1->Value();
  if (v != std::trunc(v) || std::fabs(v) > INT_MAX)
    throw rtl::EConvertError("'" + NumEdit1->Text() + "' is not a valid integer value");
  // Clamped by the viewer to the pages that exist; its page change writes the page back.
  ppViewer1->gotoPage(static_cast<int>(v));
}

// The page field doubles as the keyboard handler for the viewer. Arrow keys scroll one step, Page
// Up and Page Down scroll ten steps and turn the page at either end, and Ctrl+Home or Ctrl+End
// jump to the first or last page.
void TF_Preview::NumEdit1KeyDown(vcl::TObject *Sender, vcl::Word &Key, vcl::TShiftState Shift) {
  QScrollBar *v = ppViewer1->verticalScrollBar();
  QScrollBar *h = ppViewer1->horizontalScrollBar();
  const int bottom = v->maximum(); // range - client height
  switch (Key) {
  case vcl::VK_RETURN:
    NumEdit1Exit(Sender);
    break;
  case vcl::VK_DOWN:
    v->setValue(v->value() + v->singleStep());
    break;
  case vcl::VK_UP:
    v->setValue(v->value() - v->singleStep());
    break;
  case vcl::VK_RIGHT:
    h->setValue(h->value() + h->singleStep());
    break;
  case vcl::VK_LEFT:
    h->setValue(h->value() - h->singleStep());
    break;
  case vcl::VK_NEXT:
    // The page turns only when the view is already at the bottom. Otherwise it moves 10 steps;
    // QScrollBar clamps setValue to its range, so a press near the bottom lands exactly on bottom
    // and the next press turns the page.
    if (v->value() == bottom) {
      ppViewer1->nextPage();
      v->setValue(0);
    } else {
      v->setValue(v->value() + 10 * v->singleStep());
    }
    break;
  case vcl::VK_PRIOR:
    if (v->value() == 0) {
      ppViewer1->priorPage();
      // maximum() is read again here rather than using bottom, because the prior page may have a
      // different scroll range.
      v->setValue(v->maximum());
    } else {
      v->setValue(v->value() - 10 * v->singleStep());
    }
    break;
  case vcl::VK_HOME:
    // The comparison is exact, so only Ctrl on its own jumps pages; Ctrl with another modifier
    // scrolls instead.
    if (Shift == vcl::ssCtrl)
      ppViewer1->firstPage();
    else
      v->setValue(0);
    break;
  case vcl::VK_END:
    if (Shift == vcl::ssCtrl)
      ppViewer1->lastPage();
    else
      v->setValue(v->maximum());
    break;
  default:
    break;
  }
}

// Chooses the zoom by the entry's text. For "150%", the text before the '%' is "150", which gives
// 150 percent. Text that matches none of the branches leaves the zoom as it was. Focus then
// returns to the page field so the paging keys work again.
void TF_Preview::AdrockComboBox1Change(vcl::TObject *) {
  const std::string entry = AdrockComboBox1->Text();
  if (entry == "Largura da Página") {
    ppViewer1->setZoomSetting(report::ZoomSetting::PageWidth);
  } else if (entry == "Página Inteira") {
    ppViewer1->setZoomSetting(report::ZoomSetting::WholePage);
  } else if (entry == "Tamanho Normal") {
    ppViewer1->setZoomPercentage(100);
  } else if (!entry.empty() && entry.back() == '%') {
    ppViewer1->setZoomPercentage(static_cast<int>(rtl::StrToInt(entry.substr(0, entry.size() - 1))));
  }
  NumEdit1->SetFocus();
}

// This also corrects the field after gotoPage clamps a page number that does not exist.
void TF_Preview::ppViewer1PageChange(vcl::TObject *) { NumEdit1->setValue(ppViewer1->absolutePageNo()); }

void TF_Preview::ppViewer1StatusChange(vcl::TObject *) { L_Status->setCaption(ppViewer1->status().toStdString()); }

void TF_Preview::B_SairClick(vcl::TObject *) { Close(); }
void TF_Preview::B_ImprimeClick(vcl::TObject *) { ppViewer1->print(); }
void TF_Preview::SpeedButton1Click(vcl::TObject *) { ppViewer1->print(); }
void TF_Preview::SpeedButton2Click(vcl::TObject *) { Close(); }
void TF_Preview::SpeedButton3Click(vcl::TObject *) { ppViewer1->firstPage(); }
void TF_Preview::SpeedButton4Click(vcl::TObject *) { ppViewer1->priorPage(); }
void TF_Preview::SpeedButton5Click(vcl::TObject *) { ppViewer1->nextPage(); }
void TF_Preview::SpeedButton6Click(vcl::TObject *) { ppViewer1->lastPage(); }
// The menu items click the buttons, so each action keeps a single handler.
void TF_Preview::Imprime1Click(vcl::TObject *) { B_Imprime->Click(); }
void TF_Preview::Irparapgina1Click(vcl::TObject *) { NumEdit1->SetFocus(); }
void TF_Preview::Zoom1Click(vcl::TObject *) { AdrockComboBox1->SetFocus(); }
void TF_Preview::Sair1Click(vcl::TObject *) { B_Sair->Click(); }
