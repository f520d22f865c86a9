// Combo boxes over QComboBox.
#include "platform/vcl/ComboBox.h"

#include <QLineEdit>
#include <QVariant>

namespace vcl {

// The constructor sets csDropDown through setStyle rather than relying on the member default, so
// the editable line edit is created and wired at once. QComboBox emits activated only when the
// user picks an item, so changing the index from code leaves OnChange silent.
TComboBox::TComboBox(QWidget *parent, std::string_view name) : TWinControl<QComboBox>(parent, name) {
  setStyle(csDropDown);
  connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) { fire(OnChange, this); });
}

void TComboBox::setStyle(TComboBoxStyle s) {
  style_ = s;
  setEditable(s == csDropDown);
  // Each switch to an editable style makes a new line edit; connect that one.
  if (QLineEdit *e = lineEdit(); e && !e->property("vclConnected").toBool()) {
    // The property marks a line edit that is already wired. Calling setStyle again with the same
    // editable style therefore adds no second connection, which would fire OnChange twice per
    // keystroke.
    e->setProperty("vclConnected", true);
    connect(e, &QLineEdit::textEdited, this, [this] { fire(OnChange, this); });
  }
}

std::vector<std::string> TComboBox::Items() const {
  std::vector<std::string> out;
  for (int i = 0; i < count(); ++i)
    out.push_back(itemText(i).toStdString());
  return out;
}

void TComboBox::setItems(const std::vector<std::string> &items) {
  // clear() also empties the edit text, so the typed text is saved first. It is put back only in
  // the editable style. A drop-down list always ends with no selection (index -1).
  const QString text = currentText();
  clear();
  for (const auto &s : items)
    QComboBox::addItem(QString::fromStdString(s));
  setCurrentIndex(-1);
  if (style_ == csDropDown)
    setEditText(text);
}

void TComboBox::addItem(const std::string &item) {
  // The index is read before the insert so it can be restored afterwards. New items go to the end,
  // so an index of 2 still names the same item.
  const int index = currentIndex();
  QComboBox::addItem(QString::fromStdString(item));
  // Adding to an empty list must not select anything by itself.
  setCurrentIndex(index);
}

// An out-of-range index, such as 5 in a list of 3 items or -7, clears the selection instead of
// reaching Qt.
void TComboBox::setItemIndex(int index) { setCurrentIndex(index >= 0 && index < count() ? index : -1); }

std::string TComboBox::Text() const { return currentText().toStdString(); }

void TComboBox::setText(const std::string &text) {
  const QString t = QString::fromStdString(text);
  if (style_ == csDropDown) {
    setEditText(t);
  } else {
    // findText returns -1 for text that is not in the list, so unknown text clears the selection
    // rather than keeping the old one.
    setCurrentIndex(findText(t));
  }
}

bool TComboBox::setPublishedText(std::string_view property, const std::string &value) {
  if (property == "Text") {
    setText(value);
    return true;
  }
  return TControlBase::setPublishedText(property, value);
}

std::optional<std::string> TComboBox::publishedText(std::string_view property) const {
  if (property == "Text")
    return Text();
  return TControlBase::publishedText(property);
}

} // namespace vcl
