// Combo boxes: a drop-down list (no free text) or an edit with a list.
#pragma once

#include "platform/vcl/Control.h"

#include <QComboBox>

#include <string>
#include <vector>

namespace vcl {

enum class TComboBoxStyle { csDropDown, csDropDownList };
using enum TComboBoxStyle;

// OnChange runs when the user picks an item or edits the text, not when code changes it.
class TComboBox : public TWinControl<QComboBox> {
public:
  explicit TComboBox(QWidget *parent, std::string_view name = {});

  TNotifyEvent OnChange;

  TComboBoxStyle Style() const { return style_; }
  void setStyle(TComboBoxStyle s);
  std::vector<std::string> Items() const;
  void setItems(const std::vector<std::string> &items);
  void addItem(const std::string &item);
  void clearItems() { clear(); }
  void deleteItem(int index) { removeItem(index); }
  int ItemCount() const { return count(); }
  int ItemIndex() const { return currentIndex(); }
  void setItemIndex(int index);
  std::string Text() const;
  void setText(const std::string &text);
  void setDropDownCount(int n) { setMaxVisibleItems(n); }

  bool setPublishedText(std::string_view property, const std::string &value) override;
  std::optional<std::string> publishedText(std::string_view property) const override;

private:
  TComboBoxStyle style_ = csDropDown;
};

} // namespace vcl
