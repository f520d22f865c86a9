// TNumEdit: single-line edit for numbers. Filters keys while focused, paints the value with thousands
// separators while unfocused and checks an optional range when the focus leaves it.
#pragma once

#include "platform/vcl/Edits.h"

#include <string>

class TNumEdit : public vcl::TEdit {
public:
  explicit TNumEdit(QWidget *AOwner, std::string_view name = {});

  vcl::TAlignment Alignment() const { return FAlignment; }
  void setAlignment(vcl::TAlignment a);
  unsigned char Decimals() const { return FDecimals; }
  void setDecimals(unsigned char d);
  bool ShowSeparator() const { return FShowSeparator; }
  void setShowSeparator(bool s);
  double MaxValue() const { return FMaxValue; }
  void setMaxValue(double v) { FMaxValue = v; }
  double MinValue() const { return FMinValue; }
  void setMinValue(double v) { FMinValue = v; }

  // The text is the only store of the number.
  double Value() const;
  void setValue(double v);

  // Raised by the range check instead of the beep.
  vcl::TNotifyEvent OnOutOfRange;

  // What the control paints while it does not have the focus.
  std::string PaintedText() const;

  // Number of a text under the format settings: digits and the first decimal separator count, a
  // leading "-" negates, everything else is ignored; no digits read as 0.
  static double ParseText(const std::string &text);
  // Fixed notation with the given decimals, optionally grouped by thousands.
  static std::string FormatValue(double v, int decimals, bool thousands);

  void DoEnter() override;
  // The range check: out of range it raises OnOutOfRange (or beeps), selects the text and refuses
  // the exit, so the focus stays and OnExit does not run.
  void DoExit() override;
  void KeyPress(vcl::Char &Key) override;

protected:
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void focusInEvent(QFocusEvent *e) override;
  void paintEvent(QPaintEvent *e) override;

private:
  bool InRange() const;
  bool Fits(const QString &candidate) const;
  bool WhollySelected() const;
  void Reject(vcl::Char &Key);

  vcl::TAlignment FAlignment = vcl::taRightJustify;
  unsigned char FDecimals = 2;
  bool FShowSeparator = true;
  double FMaxValue = 0;
  double FMinValue = 0;
  bool FMouseFocusClick = false;
};
