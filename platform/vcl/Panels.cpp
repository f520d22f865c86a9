// Labels, panels, bevels and images.
#include "platform/vcl/Panels.h"

#include <QPainter>

namespace vcl {

// ---- TLabel ----------------------------------------------------------------------------------------

TLabel::TLabel(QWidget *parent, std::string_view name) : TWinControl<QLabel>(parent, name) {
  // Plain text means a caption is never parsed as markup.
  setTextFormat(Qt::PlainText);
  // Applies the default left/top alignment at once, because QLabel starts with a vertically
  // centred alignment.
  updateAlignment();
}

void TLabel::setCaption(const std::string &caption) {
  caption_ = caption;
  updateText();
}

void TLabel::updateText() {
  // With a buddy QLabel draws the accelerator itself; without one the marks must not show.
  setText(QString::fromStdString(buddy() ? caption_ : stripAccelerator(caption_)));
  // Only a non-wrapping label is resized to its text. A wrapping label keeps the width it was
  // given, so the text wraps inside it.
  if (autoSize_ && !wordWrap())
    resize(sizeHint());
}

void TLabel::setAlignment(TAlignment a) {
  alignment_ = a;
  updateAlignment();
}

void TLabel::setLayout(TTextLayout l) {
  layout_ = l;
  updateAlignment();
}

void TLabel::updateAlignment() {
  // taCenter with tlBottom gives AlignHCenter|AlignBottom. Unknown values fall back to left and
  // top.
  Qt::Alignment q = alignment_ == taRightJustify ? Qt::AlignRight : alignment_ == taCenter ? Qt::AlignHCenter
                                                                                          : Qt::AlignLeft;
  q |= layout_ == tlCenter ? Qt::AlignVCenter : layout_ == tlBottom ? Qt::AlignBottom : Qt::AlignTop;
  QLabel::setAlignment(q);
}

void TLabel::setAutoSize(bool v) {
  autoSize_ = v;
  updateText();
}

// A transparent label does not fill its background, so the parent shows through.
void TLabel::setTransparent(bool v) { setAutoFillBackground(!v); }

void TLabel::setFocusControl(QWidget *w) {
  setBuddy(w);
  // The text is redone because the buddy decides whether the "&" marks stay. Passing nullptr
  // strips them again.
  updateText();
}

bool TLabel::setPublishedText(std::string_view property, const std::string &value) {
  // Caption goes through setCaption so the text and size update. Every other property is handled
  // by the base.
  if (property == "Caption") {
    setCaption(value);
    return true;
  }
  return TControlBase::setPublishedText(property, value);
}

std::optional<std::string> TLabel::publishedText(std::string_view property) const {
  if (property == "Caption")
    return caption_;
  return TControlBase::publishedText(property);
}

// ---- TPanel ----------------------------------------------------------------------------------------

TPanel::TPanel(QWidget *parent, std::string_view name) : TWinControl<QFrame>(parent, name) {
  // Applies the frame settings at once, since the field defaults alone do not configure the
  // QFrame.
  setBevelOuter(bvRaised);
}

void TPanel::setCaption(const std::string &caption) {
  caption_ = caption;
  update();
}

void TPanel::setBevelOuter(TPanelBevel b) {
  outer_ = b;
  // A frame is drawn when either bevel is set. The shadow and line width follow the outer bevel
  // only.
  setFrameShape(b == bvNone && inner_ == bvNone ? QFrame::NoFrame : QFrame::Panel);
  setFrameShadow(b == bvLowered ? QFrame::Sunken : QFrame::Raised);
  setLineWidth(b == bvNone ? 0 : 1);
}

void TPanel::setBevelInner(TPanelBevel b) {
  inner_ = b;
  // Reapplies the outer bevel so the frame shape reflects the new inner one.
  setBevelOuter(outer_);
}

void TPanel::paintEvent(QPaintEvent *e) {
  // The base frame is painted first and the caption on top of it, centred inside the frame. A
  // panel has no buddy, so accelerator marks are stripped.
  QFrame::paintEvent(e);
  if (caption_.empty())
    return;
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(contentsRect(), Qt::AlignCenter, QString::fromStdString(stripAccelerator(caption_)));
}

bool TPanel::setPublishedText(std::string_view property, const std::string &value) {
  if (property == "Caption") {
    setCaption(value);
    return true;
  }
  return TControlBase::setPublishedText(property, value);
}

std::optional<std::string> TPanel::publishedText(std::string_view property) const {
  if (property == "Caption")
    return caption_;
  return TControlBase::publishedText(property);
}

// ---- TGroupBox -------------------------------------------------------------------------------------

TGroupBox::TGroupBox(QWidget *parent, std::string_view name) : TWinControl<QGroupBox>(parent, name) {}

void TGroupBox::setCaption(const std::string &caption) {
  caption_ = caption;
  // The raw caption, "&" marks included, is kept in caption_, so publishedText returns it
  // unchanged.
  setTitle(QString::fromStdString(caption));
}

bool TGroupBox::setPublishedText(std::string_view property, const std::string &value) {
  if (property == "Caption") {
    setCaption(value);
    return true;
  }
  return TControlBase::setPublishedText(property, value);
}

std::optional<std::string> TGroupBox::publishedText(std::string_view property) const {
  if (property == "Caption")
    return caption_;
  return TControlBase::publishedText(property);
}

// ---- TBevel ----------------------------------------------------------------------------------------

TBevel::TBevel(QWidget *parent, std::string_view name) : TWinControl<QWidget>(parent, name) {
  // Mouse events pass through to the widgets beneath, so a bevel drawn over controls does not
  // block them.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::setShape(TBevelShape s) {
  shape_ = s;
  update();
}

void TBevel::setStyle(TBevelStyle s) {
  style_ = s;
  update();
}

void TBevel::paintEvent(QPaintEvent *) {
  if (shape_ == bsSpacer)
    return;
  QPainter p(this);
  const QColor dark = palette().color(QPalette::Dark);
  const QColor light = palette().color(QPalette::Light);
  // Lowered draws the dark line first and the light one below or to the right of it; raised swaps
  // the two.
  const QColor first = style_ == TBevelStyle::bsLowered ? dark : light;
  const QColor second = style_ == TBevelStyle::bsLowered ? light : dark;
  const int w = width(), h = height();
  auto hline = [&](int y) {
    p.setPen(first);
    p.drawLine(0, y, w - 1, y);
    p.setPen(second);
    p.drawLine(0, y + 1, w - 1, y + 1);
  };
  auto vline = [&](int x) {
    p.setPen(first);
    p.drawLine(x, 0, x, h - 1);
    p.setPen(second);
    p.drawLine(x + 1, 0, x + 1, h - 1);
  };
  switch (shape_) {
  case bsTopLine: hline(0); break;
  // Each line is two pixels thick, so the bottom and right lines start two pixels in. With h=10
  // they fall on rows 8 and 9.
  case bsBottomLine: hline(h - 2); break;
  case bsLeftLine: vline(0); break;
  case bsRightLine: vline(w - 2); break;
  case bsBox:
    p.setPen(first);
    // With a one-pixel pen, drawRect covers width+1 pixels, so w-1 keeps the box inside the
    // widget.
    p.drawRect(0, 0, w - 1, h - 1);
    break;
  case bsFrame:
    p.setPen(first);
    // The second rectangle is offset by one pixel, giving a two-colour double frame that spans
    // 0..w-1.
    p.drawRect(0, 0, w - 2, h - 2);
    p.setPen(second);
    p.drawRect(1, 1, w - 2, h - 2);
    break;
  case bsSpacer: break;
  }
}

// ---- TImage ----------------------------------------------------------------------------------------

TImage::TImage(QWidget *parent, std::string_view name) : TWinControl<QWidget>(parent, name) {}

void TImage::setPicture(const QImage &image) {
  image_ = image;
  update();
}

bool TImage::loadFromBytes(const std::vector<uint8_t> &bytes) {
  QImage img;
  // Empty input is refused before decoding. On any failure the current picture is kept.
  if (bytes.empty() || !img.loadFromData(bytes.data(), int(bytes.size())))
    return false;
  setPicture(img);
  return true;
}

void TImage::setStretch(bool v) {
  stretch_ = v;
  update();
}
void TImage::setCenter(bool v) {
  center_ = v;
  update();
}
void TImage::setProportional(bool v) {
  proportional_ = v;
  update();
}

void TImage::paintEvent(QPaintEvent *) {
  if (image_.isNull())
    return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QSize size = image_.size();
  if (stretch_)
    size = proportional_ ? image_.size().scaled(this->size(), Qt::KeepAspectRatio) : this->size();
  QPoint at(0, 0);
  if (center_)
    at = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
  p.drawImage(QRect(at, size), image_);
}

} // namespace vcl
