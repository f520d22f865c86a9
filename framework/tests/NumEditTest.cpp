// TNumEdit: parsing, painting (greyed when disabled), the key rules with and without decimals, the sign,
// and the range check.
#include "framework/NumEdit.h"
#include "platform/vcl/tests/TestApp.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/MessageDlg.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// The cases show how the text is read. A sign counts only in front of the digits: "5-" is 5, and
// "R$ -3" is 3 because text comes before the "-". Full stops are dropped. The first comma is the
// decimal separator and later commas are skipped: "12,34,5" gives 12.345. Leading zeros vanish,
// and text with no digits is 0.
TEST(NumEditParse, ReadsDigitsTheFirstSeparatorAndALeadingSign) {
  struct {
    const char *text;
    double value;
  } cases[] = {
      {"-5", -5},      {"5-", 5},     {"1.234,5", 1234.5}, {"abc", 0},    {"", 0},
      {"-", 0},        {"-0", 0},     {"12,34,5", 12.345}, {" 7 ", 7},    {"R$ -3", 3},
      {"-,5", -0.5},   {",", 0},      {"0001", 1},
  };
  for (const auto &c : cases) EXPECT_DOUBLE_EQ(TNumEdit::ParseText(c.text), c.value) << c.text;
}

// Output uses a decimal comma and full-stop grouping. -0.001 rounds to 0,00 with no minus sign,
// and 1234567.891 rounds to 1234567,89.
TEST(NumEditFormat, FixedNotationWithOptionalGrouping) {
  struct {
    double v;
    int decimals;
    bool thousands;
    const char *text;
  } cases[] = {
      {12345, 0, true, "12.345"},       {12345, 0, false, "12345"},   {12345, 2, true, "12.345,00"},
      {-1234.5, 2, true, "-1.234,50"},  {0, 2, false, "0,00"},        {-0.001, 2, false, "0,00"},
      {1234567.891, 2, false, "1234567,89"}, {999, 0, true, "999"},
  };
  for (const auto &c : cases) EXPECT_EQ(TNumEdit::FormatValue(c.v, c.decimals, c.thousands), c.text) << c.v;
}

// A second edit holds the focus at the start, so every test that enters num causes a real change
// of focus.
class NumEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    vcltest::app();
    form = vcl::create<vcl::TForm>(&vcl::Application());
    form->setClientSize(300, 120);
    num = new TNumEdit(form, "edtValor");
    num->setBounds(10, 10, 120, 21);
    other = new vcl::TEdit(form, "edtOutro");
    other->setBounds(10, 40, 120, 21);
    vcltest::showActive(form);
    other->SetFocus();
    vcltest::pump();
  }
  void TearDown() override { vcl::Free(form); }

  // Enters the field (whole text selected), then places the caret without a selection.
  void enterAt(int caret) {
    ASSERT_TRUE(num->SetFocus());
    vcltest::pump();
    num->setCursorPosition(caret);
  }
  // Each character becomes a separate key click, so the key rules run once per character.
  void type(const char *keys) {
    for (const char *k = keys; *k; ++k) QTest::keyClick(num, *k);
  }

  vcl::TForm *form = nullptr;
  TNumEdit *num = nullptr;
  vcl::TEdit *other = nullptr;
  vcl::MessageRecorder boxes;
};

// Text() keeps the plain digits. Only the unfocused painting adds grouping, and
// setShowSeparator(false) turns that off.
TEST_F(NumEditTest, UnfocusedPaintsGroupedEnteringShowsPlainAndSelected) {
  num->setDecimals(0);
  num->setValue(12345);
  EXPECT_EQ(num->Text(), "12345");
  EXPECT_EQ(num->PaintedText(), "12.345");
  vcltest::savePicture(form, "numedit_unfocused.png");
  ASSERT_TRUE(num->SetFocus());
  vcltest::pump();
  EXPECT_EQ(num->Text(), "12345");
  EXPECT_EQ(num->selectedText().toStdString(), "12345");
  num->setShowSeparator(false);
  EXPECT_EQ(num->PaintedText(), "12345");
}

// Navy pixels appear while enabled and vanish when disabled. The palette's disabled text colour
// replaces the font colour.
TEST_F(NumEditTest, UnfocusedDisabledPaintsGreyedWhateverItsFontColour) {
  num->setFontSpec({"MS Sans Serif", 8, true, false, vcl::clNavy});
  num->setDecimals(0);
  num->setValue(12345);
  ASSERT_FALSE(num->hasFocus());
  EXPECT_GT(vcltest::countPixels(num, vcl::clNavy), 0);
  num->setEnabled(false);
  EXPECT_EQ(vcltest::countPixels(num, vcl::clNavy), 0);
  EXPECT_GT(vcltest::countPixels(num, QApplication::palette(num).color(QPalette::Disabled, QPalette::Text)), 0);
}

// With the default two decimals, entering rewrites "1.234,5" as value 1234.5, shown as "1234,50".
// setDecimals(0) rewrites it again, rounding to "1235".
TEST_F(NumEditTest, EnteringRewritesTheTextFromTheValue) {
  num->setText("1.234,5");
  ASSERT_TRUE(num->SetFocus());
  vcltest::pump();
  EXPECT_EQ(num->Text(), "1234,50");
  EXPECT_DOUBLE_EQ(num->Value(), 1234.5);
  num->setDecimals(0);
  EXPECT_EQ(num->Text(), "1235");
  // The component's own name as text reads 0.
  num->setText("edtValor");
  EXPECT_EQ(num->Value(), 0);
}

// The decimal part is full at two digits. "12345" with "," at caret 1 keeps only two following
// digits, giving "1,23". The sign rules never let a digit go in front of "-".
TEST_F(NumEditTest, KeyRulesWithTwoDecimals) {
  struct {
    const char *start;
    int caret;
    const char *keys;
    const char *result;
  } cases[] = {
      {"12,34", 4, "7", "12,37"},   // a full decimal part: the typed digit takes the last one's place
      {"12,34", 5, "7", "12,34"},   // at its end it is refused
      {"12,34", 5, "\b", "12,3"},   // Backspace acts normally
      {"12,34", 4, "\b", "12,4"},
      {"12", 2, "x", "12"},         // letters are refused
      {"12", 2, " ", "12"},
      {"12", 2, ",5", "12,5"},
      {"12", 2, ".5", "12,5"},      // a full stop is the decimal separator
      {"12,3", 1, ",", "12,3"},     // a second separator only moves the caret behind the first
      {"12345", 1, ",", "1,23"},    // no more than two digits may follow the new separator
      {"-12", 0, "5", "-12"},       // nothing in front of the sign
      {"15", 1, "-", "-15"},        // "-" toggles the sign wherever the caret is
      {"-15", 2, "-", "15"},
      {"0", 1, "-", "0"},           // zero has no sign
      {"12", 1, "3", "132"},
  };
  // Each case sets the text, enters, sets the text again and places the caret, because entering
  // rewrites the text. It then types and leaves for the other edit, so the next case enters
  // afresh.
  for (const auto &c : cases) {
    num->setText(c.start);
    enterAt(c.caret);
    num->setText(c.start); // entering rewrote the text from the value
    num->setCursorPosition(c.caret);
    type(c.keys);
    EXPECT_EQ(num->Text(), c.result) << c.start << " @" << c.caret << " + " << c.keys;
    other->SetFocus();
  }
}

// With caret 1 between "1" and "5", adding "-" moves the caret to 2, still between them; removing
// the sign moves it back to 1.
TEST_F(NumEditTest, SignKeepsTheCaretBesideTheSameDigit) {
  num->setText("15");
  enterAt(1);
  num->setText("15");
  num->setCursorPosition(1);
  type("-");
  EXPECT_EQ(num->Text(), "-15");
  EXPECT_EQ(num->cursorPosition(), 2);
  type("-");
  EXPECT_EQ(num->cursorPosition(), 1);
}

// With the whole text selected, "-" replaces it and leaves a lone "-"; the digit then follows the
// sign.
TEST_F(NumEditTest, WhollySelectedTextIsReplacedEvenByTheSign) {
  num->setValue(15);
  ASSERT_TRUE(num->SetFocus());
  vcltest::pump();
  type("-");
  EXPECT_EQ(num->Text(), "-");
  type("7");
  EXPECT_EQ(num->Text(), "-7");
  EXPECT_DOUBLE_EQ(num->Value(), -7);
}

// With no decimals, "," and "." are refused and the digit is accepted, so "12" becomes "123".
TEST_F(NumEditTest, NoDecimalsRefusesTheSeparator) {
  num->setDecimals(0);
  num->setText("12");
  enterAt(2);
  type(",.3");
  EXPECT_EQ(num->Text(), "123");
}

// Ctrl+C at a full decimal part, and at its end, is not treated as a typed digit, so the text is
// unchanged.
TEST_F(NumEditTest, ClipboardKeysNeverDropADigit) {
  num->setText("12,34");
  enterAt(4);
  num->setText("12,34");
  num->setCursorPosition(4);
  QTest::keyClick(num, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(num->Text(), "12,34");
  num->setCursorPosition(5);
  QTest::keyClick(num, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(num->Text(), "12,34");
}

// In a 40-pixel field some digits are accepted, but typing stops before all 20 fit.
TEST_F(NumEditTest, TypingStopsWhenTheVisibleWidthIsFull) {
  num->setDecimals(0);
  num->setBounds(10, 10, 40, 21);
  num->setText("");
  enterAt(0);
  num->setText("");
  type("12345678901234567890");
  EXPECT_LT(num->Text().size(), 20u);
  EXPECT_GT(num->Text().size(), 0u);
}

// Bounds of 0 and 0 turn the check off. A minimum above the maximum refuses every value. On
// refusal, focus stays, OnOutOfRange fires once, OnExit does not fire and the text is selected.
TEST_F(NumEditTest, RangeCheckOnExit) {
  struct {
    double min, max, value;
    bool leaves;
  } cases[] = {
      {0, 0, -99, true}, // both bounds 0: no check
      {1, 10, 0, false}, {1, 10, 1, true}, {1, 10, 10, true}, {1, 10, 10.5, false},
      {5, 0, 3, false},  {5, 0, 5, false}, // a minimum above the maximum refuses every value
  };
  for (const auto &c : cases) {
    int outOfRange = 0, exits = 0;
    num->setMinValue(c.min);
    num->setMaxValue(c.max);
    num->OnOutOfRange = [&](QObject *sender) {
      EXPECT_EQ(sender, num);
      ++outOfRange;
    };
    num->OnExit = [&](QObject *) { ++exits; };
    num->setValue(c.value);
    ASSERT_TRUE(num->SetFocus());
    vcltest::pump();
    const bool moved = other->SetFocus();
    vcltest::pump();
    EXPECT_EQ(moved, c.leaves) << c.min << ".." << c.max << " " << c.value;
    EXPECT_EQ(num->hasFocus(), !c.leaves);
    EXPECT_EQ(outOfRange, c.leaves ? 0 : 1);
    EXPECT_EQ(exits, c.leaves ? 1 : 0);
    if (!c.leaves) {
      EXPECT_EQ(num->selectedText(), num->text());
    }
    // Bounds are reset to 0 and 0, so the clean-up focus move always succeeds before the next
    // case.
    num->setMinValue(0);
    num->setMaxValue(0);
    other->SetFocus();
    vcltest::pump();
  }
  EXPECT_EQ(boxes.count(), 0u); // the handler decides what the user is told
}

// A click that brings the focus selects everything; a click while already focused only places the
// caret.
TEST_F(NumEditTest, ClickThatBringsTheFocusSelectsAll) {
  num->setValue(1234);
  QTest::mouseClick(num, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
  vcltest::pump();
  EXPECT_TRUE(num->hasFocus());
  EXPECT_EQ(num->selectedText(), num->text());
  // A click while focused places the caret as usual.
  QTest::mouseClick(num, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
  EXPECT_FALSE(num->hasSelectedText());
}

// The handler changes 'a' to '1' before the field's own rules run, so a letter the field refuses
// gets in as a digit.
TEST_F(NumEditTest, OwnKeyPressHandlerRunsFirst) {
  num->OnKeyPress = [](QObject *, vcl::Char &k) {
    if (k == 'a') k = '1';
  };
  num->setText("");
  enterAt(0);
  num->setText("");
  type("a");
  EXPECT_EQ(num->Text(), "1");
}

} // namespace
