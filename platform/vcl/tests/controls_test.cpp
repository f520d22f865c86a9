// Controls: labels, alignment, tool bars, check boxes, radio groups, combo boxes, edits, memos, dates,
// tab order, shortcuts, the text properties translators set and the greyed look of disabled controls.
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Vcl.h"
#include "platform/vcl/tests/TestApp.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <functional>

using namespace vcl;

namespace {

class ControlsTest : public ::testing::Test {
protected:
  // Each test gets a new form owned by the application, with a 400×300 client area; TearDown frees
  // it together with every control the test put on it.
  void SetUp() override {
    vcltest::app();
    form = create<TForm>(&Application());
    form->setName("F_Controles");
    form->setClientSize(400, 300);
  }
  void TearDown() override { Free(form); }
  TForm *form = nullptr;
};

TEST_F(ControlsTest, LabelsHideAcceleratorMarksUnlessTheyFocusAControl) {
  // Without a focus control, the shown text drops the accelerator marks: a single "&" is removed
  // and "&&" becomes one "&". Caption keeps what was set.
  auto *l = new TLabel(form, "Label1");
  l->setCaption("&Empresa && filial");
  EXPECT_EQ(l->text(), "Empresa & filial");
  EXPECT_EQ(l->Caption(), "&Empresa && filial");
  auto *e = new TEdit(form, "edtEmpresa");
  l->setFocusControl(e);
  // With a focus control, the caption goes to Qt unchanged so that the mnemonic works.
  EXPECT_EQ(l->text(), "&Empresa && filial");
  EXPECT_EQ(stripAccelerator("E&xit"), "Exit");
}

TEST_F(ControlsTest, AlignedPanelsShareTheClientArea) {
  auto *client = new TPanel(form, "Panel_Client");
  client->setAlign(alClient);
  auto *top = new TPanel(form, "Panel_ToolBar");
  // Bounds set before the alignment give the heights it keeps: 37 for the top panel, 15 for the
  // bottom one and 3 for the bevel.
  top->setBounds(0, 0, 10, 37);
  top->setAlign(alTop);
  top->setBevelOuter(bvNone);
  auto *bottom = new TPanel(form, "Panel1");
  bottom->setBounds(0, 0, 10, 15);
  bottom->setAlign(alBottom);
  auto *bevel = new TBevel(top, "Bevel_Panel");
  bevel->setBounds(0, 0, 10, 3);
  bevel->setShape(bsBottomLine);
  bevel->setAlign(alBottom);
  form->Show();
  // Worked on the 400×300 client: the top panel takes y 0 to 37 and the bottom one starts at 300 −
  // 15 = 285. The client panel fills the 248 pixels between them. The bevel sits at the bottom of
  // the top panel, at 37 − 3 = 34.
  EXPECT_EQ(top->geometry(), QRect(0, 0, 400, 37));
  EXPECT_EQ(bottom->geometry(), QRect(0, 285, 400, 15));
  EXPECT_EQ(client->geometry(), QRect(0, 37, 400, 248));
  EXPECT_EQ(bevel->geometry(), QRect(0, 34, 400, 3));
  // A sizeable border and lifted size limits let the resize to 500×400 take effect; the client
  // height then becomes 400 − 37 − 15 = 348.
  form->setBorderStyle(bsSizeable);
  form->setMinimumSize(0, 0);
  form->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  form->resize(500, 400);
  vcltest::pump();
  EXPECT_EQ(client->geometry(), QRect(0, 37, 500, 348));
  // Hiding the top panel gives its room back at once: the client runs from 0 to 400 − 15 = 385.
  top->hide();
  EXPECT_EQ(client->geometry(), QRect(0, 0, 500, 385));
}

TEST_F(ControlsTest, ToolBarPlacesVisibleControlsLeftToRight) {
  auto *bar = new TToolBar(form, "ToolBar1");
  bar->setBounds(0, 0, 400, 30);
  std::vector<TSpeedButton *> b;
  for (const char *name : {"B_Visualiza", "B_Imprime", "B_Exportar", "B_Envia", "B_Sair"}) {
    b.push_back(new TSpeedButton(bar, name));
    b.back()->setBounds(0, 0, 65, 26);
  }
  // The divider is the last child created, so it comes after every button.
  auto *divider = new TToolButton(bar, "ToolButton1");
  b[2]->setVisible(false);
  b[3]->setVisible(false);
  // B_Exportar and B_Envia are hidden before showing, so the visible buttons take 0, 65 and 130
  // and the divider 195.
  form->Show();
  vcltest::pump();
  EXPECT_EQ(b[0]->x(), 0);
  EXPECT_EQ(b[1]->x(), 65);
  EXPECT_EQ(b[4]->x(), 130);
  EXPECT_EQ(divider->x(), 195);
  // Showing B_Exportar puts it back in its creation slot at 130 and pushes B_Sair to 195; B_Envia
  // stays hidden and takes no room.
  b[2]->setVisible(true);
  vcltest::pump();
  EXPECT_EQ(b[2]->x(), 130);
  EXPECT_EQ(b[4]->x(), 195);
}

TEST_F(ControlsTest, CheckBoxesAndRadioGroupsReportChanges) {
  auto *c = new TCheckBox(form, "cxDeduzirDevolucoes");
  c->setCaption("Deduzir devoluções ocorridas no período do faturamento");
  int clicks = 0;
  c->OnClick = [&](TObject *) { ++clicks; };
  c->setChecked(true);
  // Setting the same value again fires nothing, so there is only one click.
  c->setChecked(true);
  EXPECT_TRUE(c->Checked());
  EXPECT_EQ(clicks, 1);
  auto *g = new TRadioGroup(form, "rgTipo");
  g->setBounds(10, 10, 200, 80);
  g->setItems({"PDF", "Excel"});
  int groupClicks = 0;
  g->OnClick = [&](TObject *) { ++groupClicks; };
  // A radio group starts with no selection.
  EXPECT_EQ(g->ItemIndex(), -1);
  g->setItemIndex(1);
  EXPECT_EQ(g->ItemIndex(), 1);
  EXPECT_EQ(groupClicks, 1);
  // A user click both selects the button and fires OnClick.
  g->button(0)->click();
  EXPECT_EQ(g->ItemIndex(), 0);
  EXPECT_EQ(groupClicks, 2);
  // -1 clears the selection.
  g->setItemIndex(-1);
  EXPECT_EQ(g->ItemIndex(), -1);
}

TEST_F(ControlsTest, ComboBoxChangesOnlyByTheUser) {
  auto *c = new TComboBox(form, "ComboBox2");
  c->setStyle(csDropDownList);
  c->setItems({"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"});
  int changes = 0;
  c->OnChange = [&](TObject *) { ++changes; };
  EXPECT_EQ(c->ItemIndex(), -1);
  // A selection made by code fires no OnChange; only user input does.
  c->setItemIndex(2);
  EXPECT_EQ(c->Text(), "Contendo");
  EXPECT_EQ(changes, 0);
  vcltest::showActive(form);
  c->SetFocus();
  // The Down key moves from index 2 to index 3, "=", and fires OnChange once.
  QTest::keyClick(c, Qt::Key_Down);
  EXPECT_EQ(c->Text(), "=");
  EXPECT_EQ(changes, 1);
  // Setting text on a list-style combo selects the matching item ("<>" is index 8); text matching
  // no item gives -1.
  c->setText("<>");
  EXPECT_EQ(c->ItemIndex(), 8);
  c->setText("nada");
  EXPECT_EQ(c->ItemIndex(), -1);
  // With the default style, free text is kept and the index stays -1.
  auto *free = new TComboBox(form, "cbLivre");
  free->addItem("a");
  free->setText("texto livre");
  EXPECT_EQ(free->Text(), "texto livre");
  EXPECT_EQ(free->ItemIndex(), -1);
}

TEST_F(ControlsTest, EditCaseLengthAndChange) {
  auto *e = new TEdit(form, "Word_Search");
  int changes = 0;
  e->OnChange = [&](TObject *) { ++changes; };
  // Unlike the combo box, the edit fires OnChange on text set by code.
  e->setText("abc");
  EXPECT_EQ(changes, 1);
  // Switching to upper case also converts the text already there.
  e->setCharCase(ecUpperCase);
  EXPECT_EQ(e->Text(), "ABC");
  vcltest::showActive(form);
  e->SetFocus();
  e->setSelStart(3);
  for (QChar ch : QString("ção")) { // typed as text: QTest knows only ASCII keys
    // A key press with Key_unknown and the text as payload still gets upper-cased, so "ção"
    // arrives as "ÇÃO".
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(e, &press);
  }
  EXPECT_EQ(e->Text(), "ABCÇÃO");
  e->setCharCase(ecNormal);
  e->setMaxLength(4);
  e->setText("");
  // With MaxLength 4, only the first four of the six typed keys land.
  QTest::keyClicks(e, "123456");
  EXPECT_EQ(e->Text(), "1234");
  e->SelectAll();
  EXPECT_EQ(e->SelStart(), 0);
  EXPECT_EQ(e->SelLength(), 4);
}

TEST_F(ControlsTest, MemoLinesAndText) {
  auto *m = new TMemo(form, "Memo1");
  // CRLF separates the lines, and Text joins them back with CRLF.
  m->setText("linha 1\r\nlinha 2");
  EXPECT_EQ(m->Lines(), (std::vector<std::string>{"linha 1", "linha 2"}));
  EXPECT_EQ(m->Text(), "linha 1\r\nlinha 2");
  m->addLine("3");
  EXPECT_EQ(m->LineCount(), 3);
  m->Clear();
  EXPECT_TRUE(m->Lines().empty());
  m->setLines({"0"});
  EXPECT_EQ(m->Text(), "0");
}

TEST_F(ControlsTest, DateEditUsesTheShortDateFormat) {
  auto *d = new TDateEdit(form, "edtInicial");
  EXPECT_EQ(d->displayFormat(), "dd/MM/yyyy");
  d->setDate(fromQDate(QDate(2024, 3, 15)));
  EXPECT_EQ(d->Text(), "15/03/2024");
  // The date is held as a day count in a double: 45366.0 for this day.
  EXPECT_DOUBLE_EQ(d->Date(), 45366.0);
  d->setText("01/02/2023");
  EXPECT_EQ(toQDate(d->Date()), QDate(2023, 2, 1));
  // An impossible date is ignored, so the previous date stays.
  d->setText("31/02/2023"); // not a date: ignored
  EXPECT_EQ(toQDate(d->Date()), QDate(2023, 2, 1));
  // toQDate drops the fraction of a day: 2.75 gives 1 January 1900.
  EXPECT_EQ(toQDate(2.75), QDate(1900, 1, 1));
}

TEST_F(ControlsTest, TabOrderFollowsCreationOrExplicitOrderIntoContainers) {
  auto *a = new TEdit(form, "a");
  auto *panel = new TPanel(form, "p");
  auto *b = new TEdit(panel, "b");
  auto *c = new TEdit(panel, "c");
  auto *d = new TEdit(form, "d");
  // Speed buttons never take focus, so they never appear in the tab order.
  new TSpeedButton(form, "btn"); // never a tab stop
  auto names = [&] {
    std::string s;
    for (QWidget *w : tabOrderList(form))
      s += w->objectName().toStdString();
    return s;
  };
  // Creation order, going into the panel: a, then the panel's b and c, then d.
  EXPECT_EQ(names(), "abcd");
  // Worked: index 0 in the panel puts c before b, and index 0 on the form puts d before a and the
  // panel, which gives d, a, c, b.
  c->setTabIndex(0);
  d->setTabIndex(0);
  EXPECT_EQ(names(), "dacb");
  // b stays in the list but stops being a stop; from c the search skips b and wraps to d.
  b->setTabStop(false);
  vcltest::showActive(form);
  EXPECT_EQ(form->FindNextControl(d), a);
  EXPECT_EQ(form->FindNextControl(a), c);
  EXPECT_EQ(form->FindNextControl(c), d); // b is no tab stop; wraps
  // Backwards from d, the search wraps to b, skips it and lands on c.
  EXPECT_EQ(form->FindNextControl(d, false), c);
  // A real Tab key press follows the same order, from d to a.
  QTest::keyClick(d, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), a);
}

TEST_F(ControlsTest, ShortcutsFromTextAndKeys) {
  struct Case {
    QKeySequence shortcut;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    // Each row holds a shortcut, the key press sent, its modifiers and whether the two must match.
    bool matches;
  } cases[] = {
      {TextToShortCut("Enter"), Qt::Key_Return, Qt::NoModifier, true},
      {TextToShortCut("Enter"), Qt::Key_Enter, Qt::KeypadModifier, true},
      {TextToShortCut("Esc"), Qt::Key_Escape, Qt::NoModifier, true},
      {TextToShortCut("F3"), Qt::Key_F3, Qt::NoModifier, true},
      {ShortCut(VK_F3), Qt::Key_F3, Qt::NoModifier, true},
      {TextToShortCut("Ctrl+P"), Qt::Key_P, Qt::ControlModifier, true},
      {ShortCut('P', ssCtrl), Qt::Key_P, Qt::ControlModifier, true},
      {TextToShortCut("Ctrl+P"), Qt::Key_P, Qt::NoModifier, false},
      {TextToShortCut("Ctrl+G"), Qt::Key_Z, Qt::ControlModifier, false},
      {QKeySequence(), Qt::Key_Escape, Qt::NoModifier, false},
  };
  // Keypad Enter with the keypad modifier matches "Enter" like Return does. Ctrl+P needs the
  // Control modifier, and an empty sequence matches nothing.
  for (const auto &c : cases) {
    QKeyEvent e(QEvent::KeyPress, c.key, c.mods);
    // The shortcut's text is streamed out so that a failing row can be identified.
    EXPECT_EQ(matchesShortCut(c.shortcut, e), c.matches) << c.shortcut.toString().toStdString();
  }
}

TEST_F(ControlsTest, DisabledOrInvisibleMenuItemsDoNotFire) {
  auto *menu = new TPopupMenu(form, "PopupMenu1");
  int hits = 0;
  // The arguments are the item's name, caption and shortcut text.
  TMenuItem *ok = menu->Add("OK1", "OK", "Enter");
  ok->OnClick = [&](TObject *) { ++hits; };
  // A "-" caption makes the item a separator.
  menu->Add("N1", "-");
  EXPECT_TRUE(menu->Items()[1]->isSeparator());
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  EXPECT_EQ(menu->findShortCut(enter), ok);
  ok->setEnabled(false);
  // A disabled item is not found by its shortcut, and Click on it fires nothing.
  EXPECT_EQ(menu->findShortCut(enter), nullptr);
  ok->Click();
  EXPECT_EQ(hits, 0);
  ok->setEnabled(true);
  ok->Click();
  EXPECT_EQ(hits, 1);
}

TEST_F(ControlsTest, AMenuSeparatorIsABareLine) {
  // Drawn against a menu whose separator Qt made itself: a "-" title would show in the picture.
  auto *menu = new TPopupMenu(form, "PopupMenu1");
  menu->Add("Imprime1", "Imprime");
  TMenuItem *n1 = menu->Add("N1", "-");
  menu->Add("Sair1", "Sair");
  EXPECT_TRUE(n1->isSeparator());
  // The separator's Qt text is empty while Caption still gives "-".
  EXPECT_TRUE(n1->text().isEmpty());
  EXPECT_EQ(n1->Caption(), "-");
  // Any caption other than "-" turns it back into a normal item, and "-" makes it a separator
  // again.
  n1->setCaption("Zoom");
  EXPECT_FALSE(n1->isSeparator());
  EXPECT_EQ(n1->text(), "Zoom");
  n1->setCaption("-");
  // A plain Qt menu with Qt's own separator serves as the reference picture.
  QMenu bare(form);
  bare.addAction("Imprime");
  bare.addSeparator();
  bare.addAction("Sair");
  for (QMenu *m : {static_cast<QMenu *>(menu), &bare}) {
    m->ensurePolished();
    m->resize(m->sizeHint());
  }
  // The sizes must agree first, otherwise the pixel comparison below cannot match.
  ASSERT_EQ(menu->size(), bare.size());
  // Written only when the output folder variable is set.
  vcltest::savePicture(menu, "menu-separator.png");
  EXPECT_TRUE(menu->grab().toImage() == bare.grab().toImage());
}

TEST_F(ControlsTest, TextPropertiesByName) {
  auto *b = new TSpeedButton(form, "B_Sair");
  auto *l = new TLabel(form, "txtEmpresa");
  auto *e = new TEdit(form, "edtAgente");
  auto *c = new TCheckBox(form, "chk");
  EXPECT_TRUE(SetTextProperty(b, "Caption", "E&xit"));
  EXPECT_TRUE(SetTextProperty(b, "Hint", "Close the window"));
  EXPECT_TRUE(SetTextProperty(l, "Caption", "< Todas >"));
  EXPECT_TRUE(SetTextProperty(e, "Text", "0"));
  EXPECT_TRUE(SetTextProperty(c, "Caption", "x"));
  EXPECT_TRUE(SetTextProperty(form, "Caption", "Report"));
  EXPECT_FALSE(SetTextProperty(e, "Caption", "no such property"));
  EXPECT_FALSE(SetTextProperty(nullptr, "Caption", "x"));
  QObject plain;
  EXPECT_FALSE(SetTextProperty(&plain, "Caption", "x"));
  EXPECT_EQ(b->text(), "E&xit");
  EXPECT_EQ(b->toolTip(), "Close the window");
  EXPECT_EQ(GetTextProperty(l, "Caption"), "< Todas >");
  EXPECT_EQ(e->Text(), "0");
  EXPECT_EQ(form->windowTitle(), "Report");
  b->setShowHint(false);
  EXPECT_EQ(b->toolTip(), "");
  EXPECT_EQ(b->Hint(), "Close the window");
}

// Where the picture has pixels of exactly this colour (an empty rectangle when it has none).
QRect pixelsOf(const QImage &picture, const QColor &colour, const QRect &within = {}) {
  // A null rectangle searches the whole picture; any other one is cut to the picture. found grows
  // as a bounding box, not as an exact set: pixels at (2,3) and (5,7) give QRect(2,3,4,5).
  const QImage img = picture.convertToFormat(QImage::Format_RGB32);
  const QRect area = within.isNull() ? img.rect() : within & img.rect();
  QRect found;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (img.pixel(x, y) == colour.rgb())
        found |= QRect(x, y, 1, 1);
  return found;
}

TEST_F(ControlsTest, DisabledControlsDrawTheirCaptionGreyedWhateverTheirFontColour) {
  // Pure red, so any pixel of it must come from the caption.
  const QColor fontColour(255, 0, 0); // vivid, used by no style
  const TFontSpec font{.Name = "MS Sans Serif", .Size = 10, .Bold = true, .Color = fontColour};
  struct Case {
    const char *kind;
    // The role whose disabled colour the greyed caption must show.
    QPalette::ColorRole role; // the role the style draws the caption with
    // Makes the control, with the font on itself or on its parent; returns the control to disable.
    std::function<QWidget *(QWidget *, const TFontSpec &)> make;
  } cases[] = {
      {"check box", QPalette::WindowText,
       [](QWidget *p, const TFontSpec &f) {
         auto *c = new TCheckBox(p, "cxImprimir");
         c->setCaption("Imprimir clientes");
         c->setFontSpec(f);
         return c;
       }},
      {"check box with the font of its parent", QPalette::WindowText,
       [](QWidget *p, const TFontSpec &f) {
         // The font is set only on the panel, so the check box must take it from its parent.
         auto *panel = new TPanel(p, "Panel_Filtros");
         panel->setBevelOuter(bvNone);
         panel->setFontSpec(f);
         auto *c = new TCheckBox(panel, "chkClientesRede");
         c->setCaption("Incluir Clientes Rede");
         return c;
       }},
      {"radio button", QPalette::WindowText,
       [](QWidget *p, const TFontSpec &f) {
         auto *r = new TRadioButton(p, "RadioMaiuscula");
         r->setCaption("&Maiúsculas");
         r->setFontSpec(f);
         return r;
       }},
      {"tool-bar button", QPalette::ButtonText,
       [](QWidget *p, const TFontSpec &f) {
         auto *bar = new TToolBar(p, "ToolBar1");
         // A white bar, so the button is drawn against a background other than the form's.
         bar->setColor(clWhite);
         bar->setBounds(0, 0, 300, 30);
         auto *b = new TSpeedButton(bar, "B_Localiza");
         b->setCaption("&Localizar");
         b->setFontSpec(f);
         return b;
       }},
      {"speed button", QPalette::ButtonText,
       [](QWidget *p, const TFontSpec &f) {
         auto *b = new TSpeedButton(p, "B_Imprime");
         // Not flat, so the button draws its raised frame as well as its caption.
         b->setFlat(false);
         b->setCaption("&Imprimir");
         b->setFontSpec(f);
         return b;
       }},
      {"label", QPalette::WindowText,
       [](QWidget *p, const TFontSpec &f) {
         auto *l = new TLabel(p, "lblAgente");
         l->setCaption("Agente de Vendas");
         l->setFontSpec(f);
         return l;
       }},
      {"transparent label", QPalette::WindowText,
       [](QWidget *p, const TFontSpec &f) {
         auto *l = new TLabel(p, "lblCliente");
         l->setTransparent(true);
         l->setCaption("Cliente");
         l->setFontSpec(f);
         return l;
       }},
      {"panel", QPalette::WindowText,
       [](QWidget *p, const TFontSpec &f) {
         auto *panel = new TPanel(p, "Panel_Status");
         panel->setCaption("Aguarde");
         panel->setFontSpec(f);
         return panel;
       }},
      {"edit", QPalette::Text,
       [](QWidget *p, const TFontSpec &f) {
         auto *e = new TEdit(p, "edtCliente");
         e->setText("Cliente 123");
         e->setFontSpec(f);
         return e;
       }},
      {"date edit", QPalette::Text,
       [](QWidget *p, const TFontSpec &f) {
         auto *d = new TDateEdit(p, "edtInicial");
         d->setDate(fromQDate(QDate(2024, 3, 15)));
         d->setFontSpec(f);
         return d;
       }},
      {"memo", QPalette::Text,
       [](QWidget *p, const TFontSpec &f) {
         auto *m = new TMemo(p, "Memo1");
         m->setText("Linha 1\r\nLinha 2");
         m->setFontSpec(f);
         return m;
       }},
  };
  // The form is shown once; each case builds its control on it, checks it and deletes it.
  form->Show();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.kind);
    QWidget *w = c.make(form, font);
    // A container made by the case gets room first, so the control's geometry lies in a visible
    // area.
    if (w->parentWidget() != form)
      w->parentWidget()->setGeometry(0, 0, 300, 60);
    w->setGeometry(10, 10, 150, 40);
    vcltest::pump();
    const QImage enabled = w->grab().toImage();
    // The bounding box of the red pixels while enabled; the greyed search is later limited to it.
    const QRect caption = pixelsOf(enabled, fontColour);
    EXPECT_FALSE(caption.isEmpty()) << "an enabled control keeps its font colour";
    w->setEnabled(false);
    const QImage disabled = w->grab().toImage();
    vcltest::savePicture(w, QString("disabled-%1.png").arg(QString(c.kind).replace(' ', '-')));
    // The application palette's disabled colour for this widget and role.
    const QColor greyed = QApplication::palette(w).color(QPalette::Disabled, c.role);
    EXPECT_TRUE(disabled != enabled) << "the disabled picture is the enabled one";
    EXPECT_TRUE(pixelsOf(disabled, fontColour).isEmpty()) << "the font colour shows on a disabled control";
    // The box is widened by one pixel on each side.
    EXPECT_FALSE(pixelsOf(disabled, greyed, caption.adjusted(-1, -1, 1, 1)).isEmpty())
        << "no caption in the style's disabled colour " << greyed.name().toStdString();
    QWidget *top = w;
    // Climbs to the form's direct child, so that containers made by the case are deleted too and
    // the next case starts on an empty form.
    while (top->parentWidget() != form)
      top = top->parentWidget();
    delete top;
  }
}

TEST(Screen, CursorComesBackAlsoAfterAFailure) {
  vcltest::app();
  // The screen object is shared by the whole program, so the cursor must start and end at
  // crDefault.
  EXPECT_EQ(Screen().Cursor(), crDefault);
  try {
    ScopedCursor busy;
    // The default ScopedCursor is the hourglass, which shows as Qt's wait cursor.
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    {
      // The cursor is already the hourglass, so neither this setCursor nor the restore on exit
      // pushes or pops anything.
      ScopedCursor nested(crHourGlass);
      EXPECT_EQ(Screen().Cursor(), crHourGlass);
    }
    EXPECT_EQ(Screen().Cursor(), crHourGlass);
    throw rtl::Exception("falhou");
  } catch (const rtl::Exception &) {
  }
  // Unwinding ran busy's destructor, which popped the only override this code had pushed.
  EXPECT_EQ(Screen().Cursor(), crDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // The host's own override stays where it was.
  QGuiApplication::setOverrideCursor(Qt::CrossCursor);
  {
    // The scoped cursor pushes on top of the host's override and pops only its own.
    ScopedCursor busy;
  }
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
  QGuiApplication::restoreOverrideCursor();
}

TEST(Clipboard, HoldsText) {
  vcltest::app();
  // CRLF line breaks and asterisks come back unchanged.
  Clipboard().setAsText("****** Mensagem Exibida ******\r\nx\r\n");
  EXPECT_EQ(Clipboard().AsText(), "****** Mensagem Exibida ******\r\nx\r\n");
}

} // namespace
