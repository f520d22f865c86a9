// Date editor: empty state, typed and set dates, refused dates on exit, the calendar's buttons and
// their translated texts.
#include "platform/grid/DateEdit.h"
#include "platform/grid/GridTexts.h"
#include "platform/grid/Localizer.h"
#include "platform/vcl/tests/TestApp.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/TestClock.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/MessageDlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QTest>

namespace {

using grid::NullDate;
using grid::TcxDateEdit;

class DateEditTest : public ::testing::Test {
protected:
  // Focus starts on the other edit, so the date edit is entered and left through focus changes, as
  // the refusal tests need.
  void SetUp() override {
    form = vcl::create<vcl::TForm>(&vcl::Application());
    form->setClientSize(300, 100);
    edt = new TcxDateEdit(form, "edtInicial");
    edt->setBounds(10, 10, 100, 21);
    other = new vcl::TEdit(form, "edtOutro");
    other->setBounds(10, 40, 100, 21);
    vcltest::showActive(form);
    other->SetFocus();
  }
  void TearDown() override { vcl::Free(form); }
  // Focuses the date edit, lets pending events run and puts the cursor at the start, so the typed
  // digits fill the mask from its first position.
  void typeInto(const char *keys) {
    ASSERT_TRUE(edt->SetFocus());
    vcltest::pump();
    edt->setCursorPosition(0);
    QTest::keyClicks(edt, keys);
  }

  vcl::TForm *form = nullptr;
  TcxDateEdit *edt = nullptr;
  vcl::TEdit *other = nullptr;
  // Collects the message boxes the edit shows, read back through count() and last().
  vcl::MessageRecorder boxes;
};

TEST_F(DateEditTest, StartsEmpty) {
  EXPECT_TRUE(edt->IsEmpty());
  EXPECT_EQ(edt->Date(), NullDate);
  EXPECT_TRUE(edt->EditValue().isNull());
  EXPECT_EQ(edt->Text(), "");
  EXPECT_EQ(edt->displayText(), "__/__/____");
}

TEST_F(DateEditTest, SetDateDropsTheTimeAndNullDateEmpties) {
  // The fraction 0.75 is a time of day; only the date part is kept.
  edt->setDate(rtl::EncodeDate(2024, 3, 15) + 0.75);
  EXPECT_EQ(edt->Text(), "15/03/2024");
  EXPECT_EQ(edt->Date(), rtl::EncodeDate(2024, 3, 15));
  EXPECT_EQ(edt->EditValue().type(), rtl::VarType::Date);
  edt->setDate(NullDate);
  EXPECT_TRUE(edt->IsEmpty());
  EXPECT_EQ(edt->Text(), "");
}

TEST_F(DateEditTest, TypedDigitsFillTheMask) {
  typeInto("01022024");
  EXPECT_EQ(edt->Text(), "01/02/2024");
  EXPECT_EQ(edt->Date(), rtl::EncodeDate(2024, 2, 1));
  EXPECT_TRUE(other->SetFocus());
  EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(DateEditTest, ImpossibleOrHalfTypedDateIsRefusedOnExit) {
  // An impossible day, seven of eight digits, and two digits: none of them forms a complete valid
  // date.
  for (const char *keys : {"31022024", "1503202", "99"}) {
    edt->setDate(NullDate);
    typeInto(keys);
    boxes.clear();
    EXPECT_FALSE(other->SetFocus()) << keys;
    EXPECT_TRUE(edt->hasFocus()) << keys;
    ASSERT_EQ(boxes.count(), 1u) << keys;
    EXPECT_EQ(boxes.last().text, "Invalid date");
    EXPECT_EQ(boxes.last().type, vcl::mtError);
    EXPECT_EQ(edt->Date(), NullDate) << keys; // no date was complete
    EXPECT_FALSE(edt->Text().empty()); // what was typed stays for correcting
    // Emptying the edit lets focus leave, so the next case starts clean.
    edt->setDate(NullDate);
    EXPECT_TRUE(other->SetFocus());
  }
}

TEST_F(DateEditTest, RefusalUsesTheActiveTranslation) {
  grid::TcxLocalizer loc;
  // The first section has no texts, so index 1 selects the one with the translation; the
  // localizer's destructor puts the built-in texts back for the later tests.
  loc.LoadFromText("[English]\n[Português]\nsDateEditInvalidDate=Data inválida\n");
  loc.SetLanguageIndex(1);
  loc.SetActive(true);
  typeInto("3102");
  EXPECT_FALSE(other->SetFocus());
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Data inválida");
  edt->setDate(NullDate);
}

TEST_F(DateEditTest, CalendarTodayAndClear) {
  // The clock fixes today at noon on 9 July 2024, so the Today button's date is known and its time
  // part is dropped.
  rtl::TestClock clock{rtl::EncodeDate(2024, 7, 9) + 0.5};
  edt->DropDown();
  EXPECT_TRUE(edt->DroppedDown());
  EXPECT_EQ(static_cast<QAbstractButton *>(edt->TodayButton())->text(), "&Today");
  static_cast<QAbstractButton *>(edt->TodayButton())->click();
  EXPECT_FALSE(edt->DroppedDown());
  EXPECT_EQ(edt->Text(), "09/07/2024");
  edt->DropDown();
  EXPECT_EQ(edt->Calendar()->selectedDate(), QDate(2024, 7, 9));
  // Emitting the calendar's clicked signal picks that date, as a click would.
  emit edt->Calendar()->clicked(QDate(2024, 12, 25));
  EXPECT_EQ(edt->Date(), rtl::EncodeDate(2024, 12, 25));
  edt->DropDown();
  static_cast<QAbstractButton *>(edt->ClearButton())->click();
  EXPECT_TRUE(edt->IsEmpty());
}

TEST_F(DateEditTest, F4OpensTheCalendarAndTextPropertyIsTheTypedText) {
  ASSERT_TRUE(edt->SetFocus());
  QTest::keyClick(edt, Qt::Key_F4);
  EXPECT_TRUE(edt->DroppedDown());
  edt->CloseUp();
  // Setting the published Text property parses the typed text into the date.
  EXPECT_TRUE(vcl::SetTextProperty(edt, "Text", "05/06/2023"));
  EXPECT_EQ(vcl::GetTextProperty(edt, "Text").value_or(""), "05/06/2023");
  EXPECT_EQ(edt->Date(), rtl::EncodeDate(2023, 6, 5));
}

} // namespace
