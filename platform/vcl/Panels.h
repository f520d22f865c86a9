// Static controls: labels, panels, bevels and images.
#pragma once

#include "platform/vcl/Control.h"

#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

enum class TTextLayout { tlTop, tlCenter, tlBottom };
using enum TTextLayout;

// A caption. "&" marks an accelerator when FocusControl is set (it focuses that control); otherwise
// the marks are not shown.
class TLabel : public TWinControl<QLabel> {
public:
  explicit TLabel(QWidget *parent, std::string_view name = {});

  std::string Caption() const { return caption_; }
  void setCaption(const std::string &caption);
  void setAlignment(TAlignment a);
  void setLayout(TTextLayout l);
  bool AutoSize() const { return autoSize_; }
  void setAutoSize(bool v);
  void setWordWrap(bool v) { QLabel::setWordWrap(v); }
  void setTransparent(bool v);
  void setFocusControl(QWidget *w);

  bool setPublishedText(std::string_view property, const std::string &value) override;
  std::optional<std::string> publishedText(std::string_view property) const override;

private:
  void updateText();
  void updateAlignment();
  std::string caption_;
  bool autoSize_ = true;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
};

enum class TPanelBevel { bvNone, bvLowered, bvRaised };
using enum TPanelBevel;

class TPanel : public TWinControl<QFrame> {
public:
  explicit TPanel(QWidget *parent, std::string_view name = {});

  std::string Caption() const { return caption_; }
  void setCaption(const std::string &caption);
  void setBevelOuter(TPanelBevel b);
  void setBevelInner(TPanelBevel b);

  bool setPublishedText(std::string_view property, const std::string &value) override;
  std::optional<std::string> publishedText(std::string_view property) const override;

protected:
  void paintEvent(QPaintEvent *e) override;

private:
  std::string caption_;
  TPanelBevel outer_ = bvRaised;
  TPanelBevel inner_ = bvNone;
};

// A framed group of controls with a caption.
class TGroupBox : public TWinControl<QGroupBox> {
public:
  explicit TGroupBox(QWidget *parent, std::string_view name = {});
  std::string Caption() const { return caption_; }
  void setCaption(const std::string &caption);

  bool setPublishedText(std::string_view property, const std::string &value) override;
  std::optional<std::string> publishedText(std::string_view property) const override;

private:
  std::string caption_;
};

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
using enum TBevelShape;
enum class TBevelStyle { bsLowered, bsRaised };

class TBevel : public TWinControl<QWidget> {
public:
  explicit TBevel(QWidget *parent, std::string_view name = {});
  void setShape(TBevelShape s);
  void setStyle(TBevelStyle s);
  TBevelShape Shape() const { return shape_; }

protected:
  void paintEvent(QPaintEvent *e) override;

private:
  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = TBevelStyle::bsLowered;
};

// A picture. Stretch scales it to the control; Center centres it; otherwise it sits at the top left.
class TImage : public TWinControl<QWidget> {
public:
  explicit TImage(QWidget *parent, std::string_view name = {});
  void setPicture(const QImage &image);
  // Loads any image format Qt reads (BMP, PNG, JPEG); false when the bytes are no picture.
  bool loadFromBytes(const std::vector<uint8_t> &bytes);
  const QImage &Picture() const { return image_; }
  void setStretch(bool v);
  void setCenter(bool v);
  void setProportional(bool v);

protected:
  void paintEvent(QPaintEvent *e) override;

private:
  QImage image_;
  bool stretch_ = false, center_ = false, proportional_ = false;
};

} // namespace vcl
