// Speed buttons, check boxes, radio buttons and radio groups.
#include "platform/vcl/Buttons.h"

#include <QButtonGroup>
#include <QResizeEvent>

namespace vcl {

// ---- TSpeedButton ----------------------------------------------------------------------------------

TSpeedButton::TSpeedButton(QWidget *parent, std::string_view name) : TWinControl<QToolButton>(parent, name) {
  setFocusPolicy(Qt::NoFocus);
  // Auto-raise gives the flat look, and Flat reads it back.
  setAutoRaise(true);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  // fire does nothing for an empty OnClick and routes any exception through guarded.
  connect(this, &QToolButton::clicked, this, [this] { fire(OnClick, this); });
}

void TSpeedButton::setCaption(const std::string &caption) {
  caption_ = caption;
  setText(QString::fromStdString(caption));
  // The style is recomputed after both caption and glyph changes, so setting them in either order
  // gives the same look.
  updateStyle();
}

void TSpeedButton::setGlyph(const QPixmap &glyph) {
  setIcon(QIcon(glyph));
  // The icon is shown at the glyph's own pixel size.
  setIconSize(glyph.size());
  updateStyle();
}

void TSpeedButton::updateStyle() {
  const bool hasIcon = !icon().isNull();
  const bool hasText = !caption_.empty();
  // Icon plus caption puts the text beside the icon, an icon alone shows only the icon, and
  // otherwise only the text shows; for example, a glyph with an empty caption gives IconOnly.
  setToolButtonStyle(hasIcon && hasText ? Qt::ToolButtonTextBesideIcon
                     : hasIcon          ? Qt::ToolButtonIconOnly
                                        : Qt::ToolButtonTextOnly);
}

// Only "Caption" is handled here; other properties go to the base, and its result is returned
// unchanged.
bool TSpeedButton::setPublishedText(std::string_view property, const std::string &value) {
  if (property == "Caption") {
    setCaption(value);
    return true;
  }
  return TControlBase::setPublishedText(property, value);
}

std::optional<std::string> TSpeedButton::publishedText(std::string_view property) const {
  if (property == "Caption")
    return caption_;
  return TControlBase::publishedText(property);
}

// ---- TCheckBox -------------------------------------------------------------------------------------

TCheckBox::TCheckBox(QWidget *parent, std::string_view name) : TWinControl<QCheckBox>(parent, name) {
  // stateChanged fires for every change, from the user or from setChecked or setState, including
  // changes to and from grayed.
  connect(this, &QCheckBox::stateChanged, this, [this] { fire(OnClick, this); });
}

void TCheckBox::setCaption(const std::string &caption) {
  caption_ = caption;
  setText(QString::fromStdString(caption));
}

TCheckBoxState TCheckBox::State() const {
  // Qt's three states map onto the enum; any other value counts as unchecked.
  switch (checkState()) {
  case Qt::Checked: return cbChecked;
  case Qt::PartiallyChecked: return cbGrayed;
  default: return cbUnchecked;
  }
}

void TCheckBox::setState(TCheckBoxState s) {
  setCheckState(s == cbChecked ? Qt::Checked : s == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

bool TCheckBox::setPublishedText(std::string_view property, const std::string &value) {
  if (property == "Caption") {
    setCaption(value);
    return true;
  }
  return TControlBase::setPublishedText(property, value);
}

std::optional<std::string> TCheckBox::publishedText(std::string_view property) const {
  if (property == "Caption")
    return caption_;
  return TControlBase::publishedText(property);
}

// ---- TRadioButton ----------------------------------------------------------------------------------

TRadioButton::TRadioButton(QWidget *parent, std::string_view name) : TWinControl<QRadioButton>(parent, name) {
  // toggled fires for the button turning off and for the one turning on; only the turn-on calls
  // OnClick, so a single change fires once.
  connect(this, &QRadioButton::toggled, this, [this](bool on) {
    if (on)
      fire(OnClick, this);
  });
}

void TRadioButton::setCaption(const std::string &caption) {
  caption_ = caption;
  setText(QString::fromStdString(caption));
}

bool TRadioButton::setPublishedText(std::string_view property, const std::string &value) {
  if (property == "Caption") {
    setCaption(value);
    return true;
  }
  return TControlBase::setPublishedText(property, value);
}

std::optional<std::string> TRadioButton::publishedText(std::string_view property) const {
  if (property == "Caption")
    return caption_;
  return TControlBase::publishedText(property);
}

// ---- TRadioGroup -----------------------------------------------------------------------------------

TRadioGroup::TRadioGroup(QWidget *parent, std::string_view name)
    : TWinControl<QGroupBox>(parent, name), group_(new QButtonGroup(this)) {
  group_->setExclusive(true);
  // idToggled reports both the button losing the check and the one gaining it; only the gain fires
  // OnClick.
  connect(group_, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on)
      fire(OnClick, this);
  });
}

void TRadioGroup::setCaption(const std::string &caption) {
  caption_ = caption;
  setTitle(QString::fromStdString(caption));
}

void TRadioGroup::setItems(const std::vector<std::string> &items) {
  items_ = items;
  rebuild();
}

// A button's id equals its item index, because rebuild registers each button with its index;
// checkedId returns -1 when none is checked.
int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::setItemIndex(int index) {
  // An index outside 0..count-1, such as -1, clears the selection instead.
  if (index >= 0 && index < int(buttons_.size())) {
    buttons_[size_t(index)]->setChecked(true);
  } else if (QAbstractButton *b = group_->checkedButton()) {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is switched
    // off around the uncheck.
    group_->setExclusive(false);
    b->setChecked(false);
    group_->setExclusive(true);
  }
}

void TRadioGroup::setColumns(int n) {
  // Values below 1 become 1, so arrange never divides by zero.
  columns_ = n < 1 ? 1 : n;
  arrange();
}

QRadioButton *TRadioGroup::button(int index) const {
  // Returns nullptr outside 0..count-1.
  return index >= 0 && index < int(buttons_.size()) ? buttons_[size_t(index)] : nullptr;
}

void TRadioGroup::rebuild() {
  // The checked index is read before the buttons are deleted and applied again if still in range;
  // index 3 survives five new items but is lost with two.
  const int old = ItemIndex();
  for (QRadioButton *b : buttons_)
    delete b;
  buttons_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    auto *b = new QRadioButton(QString::fromStdString(items_[i]), this);
    // Each button is named after the group plus its index, for example "grp_0" for a group named
    // "grp".
    b->setObjectName(objectName() + "_" + QString::number(i));
    group_->addButton(b, int(i));
    buttons_.push_back(b);
    // A child added to an already visible parent stays hidden until shown.
    b->show();
  }
  if (old >= 0 && old < int(buttons_.size()))
    buttons_[size_t(old)]->setChecked(true);
  arrange();
}

void TRadioGroup::arrange() {
  if (buttons_.empty())
    return;
  // The inner area leaves 8 px on the left and 4 px on the other sides.
  const QRect r = contentsRect().adjusted(8, 4, -4, -4);
  // Buttons fill columns top to bottom, and rows is count divided by columns, rounded up. For
  // example, 5 items in 2 columns give 3 rows: items 0–2 go in column 0 and items 3–4 in column 1.
  const int rows = (int(buttons_.size()) + columns_ - 1) / columns_;
  const int colWidth = r.width() / columns_;
  // rows is at least 1 here, because buttons_ is not empty.
  const int rowHeight = rows ? r.height() / rows : r.height();
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const int col = int(i) / rows, row = int(i) % rows;
    buttons_[i]->setGeometry(r.left() + col * colWidth, r.top() + row * rowHeight, colWidth, rowHeight);
  }
}

void TRadioGroup::resizeEvent(QResizeEvent *e) {
  // The base class handles the resize first, then the buttons are placed in the new contents area.
  QGroupBox::resizeEvent(e);
  arrange();
}

bool TRadioGroup::setPublishedText(std::string_view property, const std::string &value) {
  if (property == "Caption") {
    setCaption(value);
    return true;
  }
  return TControlBase::setPublishedText(property, value);
}

std::optional<std::string> TRadioGroup::publishedText(std::string_view property) const {
  if (property == "Caption")
    return caption_;
  return TControlBase::publishedText(property);
}

} // namespace vcl
