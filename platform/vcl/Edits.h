// Text input controls: single-line edit, memo and date edit.
#pragma once

#include "platform/rtl/DateTime.h"
#include "platform/vcl/Control.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <string>
#include <vector>

namespace vcl {

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
using enum TEditCharCase;
enum class TBorderStyle { bsNone, bsSingle };
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
using enum TScrollStyle;

class TEdit : public TWinControl<QLineEdit> {
public:
  explicit TEdit(QWidget *parent, std::string_view name = {});

  TNotifyEvent OnChange; // also on changes made by code

  std::string Text() const;
  void setText(const std::string &text);
  int MaxLength() const { return maxLength_; } // 0: no limit
  void setMaxLength(int n);
  TEditCharCase CharCase() const { return charCase_; }
  void setCharCase(TEditCharCase c);
  bool ReadOnly() const { return isReadOnly(); }
  void setReadOnly(bool v) { QLineEdit::setReadOnly(v); }
  void setBorderStyle(TBorderStyle s) { setFrame(s != TBorderStyle::bsNone); }
  void setAlignment(TAlignment a);

  void SelectAll() { selectAll(); }
  int SelStart() const;
  int SelLength() const;
  void setSelStart(int pos);
  void setSelLength(int len);
  void Clear() { setText(std::string()); }

  bool setPublishedText(std::string_view property, const std::string &value) override;
  std::optional<std::string> publishedText(std::string_view property) const override;

private:
  int maxLength_ = 0;
  TEditCharCase charCase_ = ecNormal;
};

// Multi-line edit. Text uses CR LF between lines, as the system's edit controls do.
class TMemo : public TWinControl<QPlainTextEdit> {
public:
  explicit TMemo(QWidget *parent, std::string_view name = {});

  TNotifyEvent OnChange;

  std::vector<std::string> Lines() const;
  void setLines(const std::vector<std::string> &lines);
  void addLine(const std::string &line);
  int LineCount() const;
  std::string Text() const;
  void setText(const std::string &text);
  void Clear() { setText(std::string()); }

  // Without WantReturns plain Enter inserts no line break; Ctrl+Enter always does.
  bool WantReturns() const { return wantReturns_; }
  void setWantReturns(bool v) { wantReturns_ = v; }
  void setWantTabs(bool v) { setTabChangesFocus(!v); }
  void setScrollBars(TScrollStyle s);
  void setWordWrap(bool v);
  bool ReadOnly() const { return isReadOnly(); }
  void setReadOnly(bool v) { QPlainTextEdit::setReadOnly(v); }
  void setBorderStyle(TBorderStyle s);
  void SelectAll() { selectAll(); }

  bool setPublishedText(std::string_view property, const std::string &value) override;
  std::optional<std::string> publishedText(std::string_view property) const override;

protected:
  void keyPressEvent(QKeyEvent *e) override;

private:
  bool wantReturns_ = true;
};

// Date edit with the format settings' short date format; dates are rtl date-times (whole days).
class TDateEdit : public TWinControl<QDateEdit> {
public:
  explicit TDateEdit(QWidget *parent, std::string_view name = {});

  TNotifyEvent OnChange;

  rtl::TDateTime Date() const;
  void setDate(rtl::TDateTime d);
  std::string Text() const; // as displayed
  void setText(const std::string &text); // parsed with the display format; ignored when invalid

  bool setPublishedText(std::string_view property, const std::string &value) override;
  std::optional<std::string> publishedText(std::string_view property) const override;
};

// Conversions between rtl date-times and Qt dates; the short date format as a Qt display format.
QDate toQDate(rtl::TDateTime d);
rtl::TDateTime fromQDate(const QDate &d);
QString qtDateFormat(const std::string &shortDateFormat);

} // namespace vcl
