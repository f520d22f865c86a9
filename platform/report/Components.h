// Report components: what a band holds and how each kind turns into page items.
#pragma once

#include "platform/report/Font.h"
#include "platform/report/Page.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace report {

class Band;
class DataPipeline;
class Group;
class ReportBody;

// What a component sees while its band prints.
struct RenderContext {
  Page *page = nullptr;
  QPointF origin;             // the band's top left on the page, mm
  DataPipeline *pipeline = nullptr; // the pipeline of the report or sub-report that prints the band
  int pageNumber = 0;
  rtl::TDateTime printDateTime = 0;
};

class Component {
public:
  explicit Component(std::string name = {});
  virtual ~Component();
  Component(const Component &) = delete;
  Component &operator=(const Component &) = delete;

  const std::string &name() const { return name_; }
  Band *band() const { return band_; }

  // Position in its band, mm.
  double left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  Component &setBounds(double l, double t, double w, double h);
  QRectF bounds() const { return QRectF(left, top, width, height); }

  // The height the component needs when its band prints (stretching memos grow).
  virtual double printHeight(const RenderContext &ctx);
  virtual void render(RenderContext &ctx) = 0;

  // For a band too tall for a page: the lowest point at or above limit (band mm) where the band may
  // end without cutting this component. A component that cannot split moves whole to the next page.
  virtual double breakAt(const RenderContext &ctx, double limit);
  // Draws what lies in [from, to) of the band; ctx.origin is where band offset 0 would be.
  virtual void renderSlice(RenderContext &ctx, double from, double to);

private:
  friend class Band;
  std::string name_;
  Band *band_ = nullptr;
};

// Texts on one line (or wrapped in their box): labels, data texts, sums, system texts.
class TextComponent : public Component {
public:
  using Component::Component;

  Font font;
  TextAlign alignment = TextAlign::Left;
  // Auto-sized texts are never cut; fixed ones are cut at their box.
  bool autoSize = false;
  bool wordWrap = false;
  bool transparent = true;
  QColor background = Qt::white;
  // Last say over the printed text (a blank for a zero, a text composed by the layout).
  std::function<void(std::string &text)> onGetText;

  // The text as it prints now.
  std::string printedText(const RenderContext &ctx);
  void render(RenderContext &ctx) override;

protected:
  virtual std::string text(const RenderContext &ctx) = 0;
  // Whether a line wider than the box grows leftwards out of it rather than being cut at its side.
  virtual bool growsLeftwards() const { return false; }
};

// A right-aligned caption too wide for its box grows leftwards, as an auto-sized one does, and prints whole.
class Label : public TextComponent {
public:
  explicit Label(std::string name = {}, std::string caption = {});
  std::string caption;

protected:
  std::string text(const RenderContext &ctx) override;
  bool growsLeftwards() const override { return alignment == TextAlign::Right; }
};

// A field's value under a display format: numbers by the float picture, dates by the date picture.
class DBText : public TextComponent {
public:
  DBText(std::string name = {}, std::string field = {});
  std::string field;
  DataPipeline *pipeline = nullptr; // null: the pipeline of the report part that prints it
  std::string displayFormat;
  bool blankWhenZero = false;

protected:
  std::string text(const RenderContext &ctx) override;
};

// A running sum (or count) of a field, restarted with its group.
class DBCalc : public TextComponent {
public:
  enum class Kind { Sum, Count };
  DBCalc(std::string name = {}, std::string field = {}, Kind kind = Kind::Sum);
  std::string field;
  Kind kind = Kind::Sum;
  DataPipeline *pipeline = nullptr;
  std::string displayFormat;
  bool blankWhenZero = false;
  // The group that restarts it; null: the band's group when it lies in a group band, else the
  // whole report part.
  Group *resetGroup = nullptr;

  double value() const { return value_; }
  void reset() { value_ = 0; }
  void accumulate(const rtl::Variant &v);

protected:
  std::string text(const RenderContext &ctx) override;

private:
  double value_ = 0;
};

class SystemVariable : public TextComponent {
public:
  enum class Kind { PageNumber, PrintDateTime, PrintDate, PrintTime };
  SystemVariable(std::string name = {}, Kind kind = Kind::PageNumber);
  Kind kind;
  std::string displayFormat; // date pictures such as "dd/mm/yyyy hh:nn"; numbers for the page

protected:
  std::string text(const RenderContext &ctx) override;
};

// Several lines of text wrapped at spaces; a stretching memo grows its band with its text.
class Memo : public Component {
public:
  explicit Memo(std::string name = {});
  std::vector<std::string> lines;
  Font font;
  TextAlign alignment = TextAlign::Left; // Justify spreads every wrapped line but a paragraph's last
  bool stretch = false;
  int maxLines = 0; // 0: as many as fit (all of them when stretching)
  bool transparent = true;
  QColor background = Qt::white;

  void setText(const std::string &text); // split at line breaks
  std::string text() const;

  // The wrapped lines that print, after the line limit and, without stretch, the box's height.
  std::vector<std::pair<QString, bool>> layout(const RenderContext &ctx); // line, ends a paragraph
  double printHeight(const RenderContext &ctx) override;
  void render(RenderContext &ctx) override;
  // A stretching memo splits between its lines.
  double breakAt(const RenderContext &ctx, double limit) override;
  void renderSlice(RenderContext &ctx, double from, double to) override;

protected:
  virtual std::string sourceText(const RenderContext &ctx);
};

class DBMemo : public Memo {
public:
  DBMemo(std::string name = {}, std::string field = {});
  std::string field;
  DataPipeline *pipeline = nullptr;

protected:
  std::string sourceText(const RenderContext &ctx) override;
};

class Line : public Component {
public:
  enum class Orientation { Horizontal, Vertical };
  enum class Position { Top, Bottom, Left, Right, Center };
  explicit Line(std::string name = {});
  Orientation orientation = Orientation::Horizontal;
  Position position = Position::Top; // the edge of the bounds the line runs along
  double weight = 0.75;              // points
  QColor color = Qt::black;
  void render(RenderContext &ctx) override;
};

class Shape : public Component {
public:
  enum class Kind { Rectangle, Ellipse, HorizontalLine, VerticalLine };
  explicit Shape(std::string name = {});
  Kind kind = Kind::Rectangle;
  QColor brush = Qt::white; // invalid: not filled
  QColor pen = Qt::black;   // invalid: no outline
  double penWeight = 0.75;  // points
  void render(RenderContext &ctx) override;
};

class Image : public Component {
public:
  explicit Image(std::string name = {});
  bool stretch = false;      // fill the bounds
  bool maintainAspect = false; // with stretch: as large as fits, keeping the proportions
  bool center = false;

  // Throw report::Error for a missing or unreadable picture, keeping the previous one.
  void loadFromFile(const std::string &path);
  void loadFromData(const std::vector<uint8_t> &bytes);
  void setPicture(QImage image);
  void clear() { picture_.reset(); }
  const QImage *picture() const { return picture_.get(); }
  void render(RenderContext &ctx) override;

protected:
  void place(RenderContext &ctx, std::shared_ptr<const QImage> picture);

private:
  std::shared_ptr<const QImage> picture_;
};

// A picture from a blob field (JPEG or PNG bytes); an empty or unreadable blob prints nothing.
class DBImage : public Image {
public:
  DBImage(std::string name = {}, std::string field = {});
  std::string field;
  DataPipeline *pipeline = nullptr;
  void render(RenderContext &ctx) override;

private:
  std::vector<uint8_t> lastBytes_;
  std::shared_ptr<const QImage> lastPicture_;
};

class CheckBox : public Component {
public:
  explicit CheckBox(std::string name = {});
  bool checked = false;
  QColor color = Qt::black;
  void render(RenderContext &ctx) override;
};

// Formats a field value for a data text: numbers by the float picture (FloatToStr without one),
// dates by the date picture (the short date, and the time when there is one, without one).
std::string formatValue(const rtl::Variant &value, const std::string &displayFormat, bool blankWhenZero);
// A number by its picture (FloatToStr without one); blank when it shows as zero and blankWhenZero.
std::string formatNumber(double value, const std::string &displayFormat, bool blankWhenZero);

} // namespace report
