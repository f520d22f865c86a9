// Tool bars: their controls sit left to right in creation order (hidden ones take no room);
// a divider tool button draws a separating line.
#pragma once

#include "platform/vcl/Control.h"

#include <QWidget>

namespace vcl {

class TToolBar : public TWinControl<QWidget> {
public:
  explicit TToolBar(QWidget *parent, std::string_view name = {});

  int ButtonWidth() const { return buttonWidth_; }
  int ButtonHeight() const { return buttonHeight_; }
  void setButtonWidth(int w) { buttonWidth_ = w; }
  void setButtonHeight(int h) { buttonHeight_ = h; }
  void setFlat(bool v) { flat_ = v; }
  bool Flat() const { return flat_; }
  void setWrapable(bool v) { wrapable_ = v; }
  // Places the controls again (done by itself on every change it sees).
  void arrange();

protected:
  bool event(QEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  int buttonWidth_ = 23;
  int buttonHeight_ = 22;
  bool flat_ = true;
  bool wrapable_ = true;
  bool arranging_ = false;
};

enum class TToolButtonStyle { tbsButton, tbsSeparator, tbsDivider };
using enum TToolButtonStyle;

// A separator (blank) or divider (line) between tool bar controls.
class TToolButton : public TWinControl<QWidget> {
public:
  explicit TToolButton(QWidget *parent, std::string_view name = {}, TToolButtonStyle style = tbsDivider);
  TToolButtonStyle Style() const { return style_; }
  void setStyle(TToolButtonStyle s);

protected:
  void paintEvent(QPaintEvent *e) override;

private:
  TToolButtonStyle style_;
};

} // namespace vcl
