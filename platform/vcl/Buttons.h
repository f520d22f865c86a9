// Buttons: flat speed buttons that never take the focus, check boxes, radio buttons and radio groups.
#pragma once

#include "platform/vcl/Control.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QToolButton>

#include <string>
#include <vector>

class QButtonGroup;

namespace vcl {

// Caption keeps its "&" accelerator; the hint is the tool tip. Clicking never moves the focus, so the
// field that has it keeps it (its exit check runs only when a handler takes the focus away).
class TSpeedButton : public TWinControl<QToolButton> {
public:
  explicit TSpeedButton(QWidget *parent, std::string_view name = {});

  std::string Caption() const { return caption_; }
  void setCaption(const std::string &caption);
  bool Flat() const { return autoRaise(); }
  void setFlat(bool v) { setAutoRaise(v); }
  void setGlyph(const QPixmap &glyph);

  bool setPublishedText(std::string_view property, const std::string &value) override;
  std::optional<std::string> publishedText(std::string_view property) const override;

private:
  void updateStyle();
  std::string caption_;
};

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
using enum TCheckBoxState;

// OnClick runs whenever Checked changes, also by code.
class TCheckBox : public TWinControl<QCheckBox> {
public:
  explicit TCheckBox(QWidget *parent, std::string_view name = {});

  std::string Caption() const { return caption_; }
  void setCaption(const std::string &caption);
  bool Checked() const { return isChecked(); }
  void setChecked(bool v) { QCheckBox::setChecked(v); }
  TCheckBoxState State() const;
  void setState(TCheckBoxState s);
  void setAllowGrayed(bool v) { setTristate(v); }

  bool setPublishedText(std::string_view property, const std::string &value) override;
  std::optional<std::string> publishedText(std::string_view property) const override;

private:
  std::string caption_;
};

// Radio buttons of one parent exclude each other. OnClick runs when it becomes checked.
class TRadioButton : public TWinControl<QRadioButton> {
public:
  explicit TRadioButton(QWidget *parent, std::string_view name = {});

  std::string Caption() const { return caption_; }
  void setCaption(const std::string &caption);
  bool Checked() const { return isChecked(); }
  void setChecked(bool v) { QRadioButton::setChecked(v); }

  bool setPublishedText(std::string_view property, const std::string &value) override;
  std::optional<std::string> publishedText(std::string_view property) const override;

private:
  std::string caption_;
};

// A framed group of radio buttons made from a list of items. OnClick runs when ItemIndex changes.
class TRadioGroup : public TWinControl<QGroupBox> {
public:
  explicit TRadioGroup(QWidget *parent, std::string_view name = {});

  std::string Caption() const { return caption_; }
  void setCaption(const std::string &caption);
  std::vector<std::string> Items() const { return items_; }
  void setItems(const std::vector<std::string> &items);
  int ItemIndex() const;
  void setItemIndex(int index);
  int Columns() const { return columns_; }
  void setColumns(int n);
  QRadioButton *button(int index) const;

  bool setPublishedText(std::string_view property, const std::string &value) override;
  std::optional<std::string> publishedText(std::string_view property) const override;

protected:
  void resizeEvent(QResizeEvent *e) override;

private:
  void rebuild();
  void arrange();
  std::string caption_;
  std::vector<std::string> items_;
  std::vector<QRadioButton *> buttons_;
  QButtonGroup *group_;
  int columns_ = 1;
};

} // namespace vcl
