// PDF files of generated pages written as PDF operators with PoDoFo's objects: the standard faces
// (not embedded; their metric twins laid the pages out), Windows Latin 1 text, vector rules and bars,
// pictures compressed once per process.
#include "platform/report/DirectPdf.h"

#include "platform/report/Error.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Printing.h"
#include "platform/report/Units.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Utf8.h"

#include <podofo/base/PdfDefines.h>
#include <podofo/base/PdfArray.h>
#include <podofo/base/PdfData.h>
#include <podofo/base/PdfDictionary.h>
#include <podofo/base/PdfError.h>
#include <podofo/base/PdfInputStream.h>
#include <podofo/base/PdfOutputDevice.h>
#include <podofo/base/PdfStream.h>
#include <podofo/doc/PdfInfo.h>
#include <podofo/doc/PdfMemDocument.h>
#include <podofo/doc/PdfPage.h>
#include <zlib.h>

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace report {
namespace {

using namespace PoDoFo;

constexpr double kPtPerMm = 72.0 / kMmPerInch;

// Windows Latin 1's codes 0x80 to 0x9F (0: unused).
constexpr char16_t k80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                              0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a character in Windows Latin 1, or 0 when the standard faces' encoding has none.
unsigned char latin1Byte(char16_t c) {
  if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (int i = 0; i < 32; ++i)
    if (k80[i] && k80[i] == c) return static_cast<unsigned char>(0x80 + i);
  return 0;
}

// The character of a byte of Windows Latin 1 from 32 on (0: unused code).
char16_t latin1Char(int code) {
  if (code == 0x7F) return 0;
  return code >= 0x80 && code < 0xA0 ? k80[code - 0x80] : char16_t(code);
}

enum class Family { Sans, Serif, Mono };

// The standard family a face's metric twin stands for.
std::optional<Family> standardFamily(const FontFace &face) {
  const QString f = face.familyName();
  if (f == QLatin1String("Liberation Sans")) return Family::Sans;
  if (f == QLatin1String("Liberation Serif")) return Family::Serif;
  if (f == QLatin1String("Liberation Mono")) return Family::Mono;
  return std::nullopt;
}

bool opaque(const QColor &c) { return !c.isValid() || c.alpha() == 255; }

struct Coverage {
  bool operator()(const TextItem &t) const {
    if (t.text.isEmpty() || !t.face) return true;
    if (!standardFamily(*t.face) || t.face->font().underline || !opaque(t.color)) return false;
    for (QChar c : t.text)
      if (!latin1Byte(c.unicode())) return false;
    return true;
  }
  bool operator()(const LineItem &l) const { return opaque(l.color); }
  bool operator()(const RectItem &r) const { return opaque(r.fill) && opaque(r.outline); }
  bool operator()(const ImageItem &) const { return true; }
  bool operator()(const CheckBoxItem &c) const { return opaque(c.color); }
};

// One standard face: its name, the widths the layout measured with (1/1000 of the size) and the
// descriptor figures readers place text boxes by.
struct StandardFace {
  const char *name;
  int flags;
  std::array<int, 4> bbox;
  int italicAngle, capHeight, stemV;
};

const StandardFace &standardFace(Family family, bool bold, bool italic) {
  static constexpr StandardFace kFaces[3][4] = {
      {{"Helvetica", 32, {-166, -225, 1000, 931}, 0, 718, 88},
       {"Helvetica-Oblique", 96, {-170, -225, 1116, 931}, -12, 718, 88},
       {"Helvetica-Bold", 32, {-170, -228, 1003, 962}, 0, 718, 140},
       {"Helvetica-BoldOblique", 96, {-174, -228, 1114, 962}, -12, 718, 140}},
      {{"Times-Roman", 34, {-168, -218, 1000, 898}, 0, 662, 84},
       {"Times-Italic", 98, {-169, -217, 1010, 883}, -15, 653, 76},
       {"Times-Bold", 34, {-168, -218, 1000, 935}, 0, 676, 139},
       {"Times-BoldItalic", 98, {-200, -218, 996, 921}, -15, 669, 121}},
      {{"Courier", 35, {-23, -250, 715, 805}, 0, 562, 51},
       {"Courier-Oblique", 99, {-27, -250, 849, 805}, -12, 562, 51},
       {"Courier-Bold", 35, {-113, -250, 749, 801}, 0, 562, 106},
       {"Courier-BoldOblique", 99, {-57, -250, 869, 801}, -12, 562, 106}}};
  return kFaces[static_cast<int>(family)][(bold ? 2 : 0) + (italic ? 1 : 0)];
}

// Widths (codes 32 to 255) and vertical metrics of a twin face, in 1/1000 of the size, measured once
// at a large size so that rounding does not show.
struct FaceMetrics {
  std::string widths; // the font's Widths array, written once
  double ascent = 0, descent = 0;
};

const FaceMetrics &faceMetrics(const FontFace &face) {
  static std::mutex mutex;
  static std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<FaceMetrics>> cache;
  const Font &f = face.font();
  std::lock_guard lock(mutex);
  auto &slot = cache[{f.name, f.bold, f.italic}];
  if (!slot) {
    Font big = f;
    big.size = 100;
    big.underline = false;
    big.color = Qt::black;
    const FontFace &ref = FontFace::get(big);
    const double em = big.size / kPtPerMm; // mm
    slot = std::make_unique<FaceMetrics>();
    slot->widths = "[";
    for (int code = 32; code < 256; ++code) {
      const char16_t uc = latin1Char(code);
      char buf[32];
      auto [end, ec] = std::to_chars(buf, buf + sizeof buf, uc ? ref.width(QStringView(&uc, 1)) / em * 1000 : 0.0,
                                     std::chars_format::fixed, 3);
      slot->widths.append(buf, end).append(code % 16 == 15 ? "\n" : " ");
    }
    slot->widths += "]";
    slot->ascent = ref.ascent() / em * 1000;
    slot->descent = ref.descent() / em * 1000;
  }
  return *slot;
}

// A picture as image objects take it: 8-bit RGB and, when some pixel is not opaque, an 8-bit soft
// mask, each deflated.
struct EncodedImage {
  int width = 0, height = 0;
  std::string rgb, alpha;
};

// A deflate stream, reset for each use: its buffers are allocated once rather than for every page.
class Deflater {
public:
  explicit Deflater(int level) {
    if (deflateInit(&z_, level) != Z_OK) throw Error("Falha ao compactar o conteúdo do PDF");
  }
  ~Deflater() { deflateEnd(&z_); }
  Deflater(const Deflater &) = delete;
  Deflater &operator=(const Deflater &) = delete;

  std::string operator()(const std::string &raw) {
    std::string out(deflateBound(&z_, static_cast<uLong>(raw.size())), '\0');
    z_.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.data()));
    z_.avail_in = static_cast<uInt>(raw.size());
    z_.next_out = reinterpret_cast<Bytef *>(out.data());
    z_.avail_out = static_cast<uInt>(out.size());
    const int rc = ::deflate(&z_, Z_FINISH);
    const size_t size = z_.total_out;
    deflateReset(&z_);
    if (rc != Z_STREAM_END) throw Error("Falha ao compactar o conteúdo do PDF");
    out.resize(size);
    return out;
  }

private:
  z_stream z_{};
};

std::string deflate(const std::string &raw, int level) {
  if (level == Z_BEST_SPEED) {
    // Idle fast streams, one writer at a time on each. Not thread-local: a thread-local object with a
    // destructor keeps the library that holds it from ever unloading.
    static std::mutex mutex;
    static std::vector<std::unique_ptr<Deflater>> idle;
    std::unique_ptr<Deflater> fast;
    {
      std::lock_guard lock(mutex);
      if (!idle.empty()) {
        fast = std::move(idle.back());
        idle.pop_back();
      }
    }
    if (!fast) fast = std::make_unique<Deflater>(Z_BEST_SPEED);
    std::string out = (*fast)(raw);
    std::lock_guard lock(mutex);
    idle.push_back(std::move(fast));
    return out;
  }
  Deflater d(level);
  return d(raw);
}

// Pictures of a report repeat in every file (logos): each is converted and compressed once.
std::shared_ptr<const EncodedImage> encodedImage(const QImage &image) {
  static std::mutex mutex;
  static std::unordered_map<qint64, std::shared_ptr<const EncodedImage>> cache;
  {
    std::lock_guard lock(mutex);
    auto it = cache.find(image.cacheKey());
    if (it != cache.end()) return it->second;
  }
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  auto e = std::make_shared<EncodedImage>();
  e->width = argb.width();
  e->height = argb.height();
  std::string rgb, alpha;
  rgb.reserve(size_t(e->width) * e->height * 3);
  alpha.reserve(size_t(e->width) * e->height);
  bool translucent = false;
  for (int y = 0; y < argb.height(); ++y) {
    const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb p = line[x];
      const int a = qAlpha(p);
      translucent |= a != 255;
      // Unpremultiplied against the mask; fully transparent pixels are white where the mask is ignored.
      rgb += char(a ? qRed(p) : 255);
      rgb += char(a ? qGreen(p) : 255);
      rgb += char(a ? qBlue(p) : 255);
      alpha += char(a);
    }
  }
  e->rgb = deflate(rgb, Z_BEST_COMPRESSION);
  if (translucent) e->alpha = deflate(alpha, Z_BEST_COMPRESSION);
  std::lock_guard lock(mutex);
  if (cache.size() > 64) cache.clear();
  cache.emplace(image.cacheKey(), e);
  return e;
}

// Page content as PDF operators, in points from the lower left corner.
class Content {
public:
  explicit Content(double pageHeightPt) : height_(pageHeightPt) { s_.reserve(32768); }

  // v to three decimals without trailing zeros.
  Content &num(double v) {
    char buf[32];
    if (std::abs(v) < 0.0005) v = 0;
    char *p = buf;
    const double thousandths = std::abs(v) * 1000;
    const double below = std::floor(thousandths);
    // Whole thousandths in integers; a value that lies too near half a thousandth to round by its
    // product, or too large for one, goes through the exact conversion.
    if (thousandths < 1e9 && std::abs(thousandths - below - 0.5) > 1e-6) {
      auto n = static_cast<long long>(thousandths - below > 0.5 ? below + 1 : below);
      if (v < 0 && n) *p++ = '-';
      p = std::to_chars(p, buf + sizeof buf, n / 1000).ptr;
      if (int frac = static_cast<int>(n % 1000)) {
        *p++ = '.';
        *p++ = char('0' + frac / 100);
        frac %= 100;
        if (frac) {
          *p++ = char('0' + frac / 10);
          if (frac % 10) *p++ = char('0' + frac % 10);
        }
      }
    } else {
      p = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3).ptr;
      while (p > buf && p[-1] == '0') --p;
      if (p > buf && p[-1] == '.') --p;
    }
    s_.append(buf, p);
    s_ += ' ';
    return *this;
  }
  Content &x(double mm) { return num(mm * kPtPerMm); }
  Content &y(double mm) { return num(height_ - mm * kPtPerMm); }
  Content &len(double mm) { return num(mm * kPtPerMm); }
  Content &op(const char *o) {
    s_ += o;
    s_ += '\n';
    return *this;
  }
  Content &raw(std::string_view t) {
    s_ += t;
    return *this;
  }
  void fill(const QColor &c) {
    if (fill_ == c) return;
    fill_ = c;
    num(c.redF()).num(c.greenF()).num(c.blueF()).op("rg");
  }
  void stroke(const QColor &c) {
    if (stroke_ == c) return;
    stroke_ = c;
    num(c.redF()).num(c.greenF()).num(c.blueF()).op("RG");
  }
  void save() { op("q"); }
  // The reader brings back whatever the state held at the save, which may differ from what was last
  // written inside it: every value the record skips repeating is set again on its next use. Fonts,
  // sizes and line widths are written with every item, and the character spacing never leaves 0.
  void restore() {
    op("Q");
    fill_.reset();
    stroke_.reset();
    wordSpacing_.reset();
  }
  void wordSpacing(double pt) {
    if (wordSpacing_ == pt) return;
    wordSpacing_ = pt;
    num(pt).op("Tw");
  }
  // A rectangle in mm (top left, size) as a path.
  void rect(const QRectF &r) { x(r.left()).y(r.bottom()).len(r.width()).len(r.height()).op("re"); }
  void string(const QString &text) {
    s_ += '(';
    for (QChar c : text) {
      const unsigned char b = latin1Byte(c.unicode());
      if (b == '(' || b == ')' || b == '\\') s_ += '\\';
      s_ += char(b);
    }
    s_ += ')';
  }
  const std::string &text() const { return s_; }

private:
  std::string s_;
  double height_;
  // What the reader's state holds, as far as it is known; a page starts in the initial state.
  std::optional<QColor> fill_ = QColor(Qt::black), stroke_ = QColor(Qt::black);
  std::optional<double> wordSpacing_ = 0.0;
};

// The document's fonts and pictures, shared by all its pages through one resource dictionary.
class Resources {
public:
  explicit Resources(PdfMemDocument &doc) : doc_(doc) {}

  // Resource name of the standard face that stands for face.
  const std::string &font(const FontFace &face) {
    const Font &f = face.font();
    const StandardFace &sf = standardFace(*standardFamily(face), f.bold, f.italic);
    auto it = fonts_.find(sf.name);
    if (it != fonts_.end()) return it->second.first;
    const FaceMetrics &m = faceMetrics(face);
    PdfObject *desc = doc_.GetObjects().CreateObject("FontDescriptor");
    PdfDictionary &dd = desc->GetDictionary();
    dd.AddKey("FontName", PdfName(sf.name));
    dd.AddKey("Flags", PdfVariant(pdf_int64(sf.flags)));
    PdfArray bbox;
    for (int v : sf.bbox) bbox.push_back(PdfVariant(pdf_int64(v)));
    dd.AddKey("FontBBox", bbox);
    dd.AddKey("ItalicAngle", PdfVariant(pdf_int64(sf.italicAngle)));
    dd.AddKey("Ascent", PdfVariant(pdf_int64(std::lround(m.ascent))));
    dd.AddKey("Descent", PdfVariant(pdf_int64(-std::lround(m.descent))));
    dd.AddKey("CapHeight", PdfVariant(pdf_int64(sf.capHeight)));
    dd.AddKey("StemV", PdfVariant(pdf_int64(sf.stemV)));
    PdfObject *font = doc_.GetObjects().CreateObject("Font");
    PdfDictionary &fd = font->GetDictionary();
    fd.AddKey("Subtype", PdfName("Type1"));
    fd.AddKey("BaseFont", PdfName(sf.name));
    fd.AddKey("Encoding", PdfName("WinAnsiEncoding"));
    fd.AddKey("FirstChar", PdfVariant(pdf_int64(32)));
    fd.AddKey("LastChar", PdfVariant(pdf_int64(255)));
    fd.AddKey("Widths", PdfVariant(PdfData(m.widths.c_str(), m.widths.size())));
    fd.AddKey("FontDescriptor", desc->Reference());
    const std::string key = "F" + std::to_string(fonts_.size() + 1);
    fontDict_.AddKey(PdfName(key), font->Reference());
    return fonts_.emplace(sf.name, std::make_pair(key, font)).first->second.first;
  }

  const std::string &image(const QImage &image) {
    auto it = images_.find(image.cacheKey());
    if (it != images_.end()) return it->second;
    const std::shared_ptr<const EncodedImage> e = encodedImage(image);
    PdfObject *obj = imageObject(*e, e->rgb, "DeviceRGB");
    if (!e->alpha.empty()) {
      PdfObject *mask = imageObject(*e, e->alpha, "DeviceGray");
      obj->GetDictionary().AddKey("SMask", mask->Reference());
    }
    const std::string key = "Im" + std::to_string(images_.size() + 1);
    imageDict_.AddKey(PdfName(key), obj->Reference());
    return images_.emplace(image.cacheKey(), key).first->second;
  }

  // Pages refer to it from the start; it is filled once they are all drawn.
  PdfObject *dictionary() {
    if (!dictionary_) dictionary_ = doc_.GetObjects().CreateObject();
    return dictionary_;
  }
  void fill() {
    PdfDictionary &d = dictionary()->GetDictionary();
    PdfArray procs;
    for (const char *p : {"PDF", "Text", "ImageC"}) procs.push_back(PdfName(p));
    d.AddKey("ProcSet", procs);
    if (!fonts_.empty()) d.AddKey("Font", fontDict_);
    if (!images_.empty()) d.AddKey("XObject", imageDict_);
  }

private:
  PdfObject *imageObject(const EncodedImage &e, const std::string &data, const char *space) {
    PdfObject *obj = doc_.GetObjects().CreateObject("XObject");
    PdfDictionary &d = obj->GetDictionary();
    d.AddKey("Subtype", PdfName("Image"));
    d.AddKey("Width", PdfVariant(pdf_int64(e.width)));
    d.AddKey("Height", PdfVariant(pdf_int64(e.height)));
    d.AddKey("ColorSpace", PdfName(space));
    d.AddKey("BitsPerComponent", PdfVariant(pdf_int64(8)));
    d.AddKey("Interpolate", PdfVariant(true));
    d.AddKey("Filter", PdfName("FlateDecode"));
    PdfMemoryInputStream in(data.data(), static_cast<pdf_long>(data.size()));
    obj->GetStream()->SetRawData(&in, static_cast<pdf_long>(data.size()));
    return obj;
  }

  PdfMemDocument &doc_;
  std::map<std::string, std::pair<std::string, PdfObject *>> fonts_;
  std::unordered_map<qint64, std::string> images_;
  PdfDictionary fontDict_, imageDict_;
  PdfObject *dictionary_ = nullptr;
};

// Draws the items as the page painter does: the same boxes, alignments, weights and insets.
class ItemWriter {
public:
  ItemWriter(Content &c, Resources &r) : c_(c), r_(r) {}

  void operator()(const TextItem &t) {
    if (t.text.isEmpty() || !t.face) return;
    const double x = textStart(t);
    const double extraPerSpace = justifiedSpaceExtra(t); // mm
    if (t.clip) {
      c_.save();
      c_.rect(t.box);
      c_.op("W n");
    }
    c_.fill(t.color);
    c_.wordSpacing(extraPerSpace * kPtPerMm);
    const std::string &font = r_.font(*t.face);
    c_.op("BT");
    c_.raw("/").raw(font).raw(" ").num(t.face->font().size).op("Tf");
    c_.x(x).y(t.box.top() + t.face->ascent()).op("Td");
    c_.string(t.text);
    c_.op(" Tj");
    c_.op("ET");
    if (t.clip) c_.restore();
  }

  void operator()(const LineItem &l) {
    c_.stroke(l.color);
    c_.len(std::max(l.weight, 0.01)).op("w");
    c_.raw("0 J ");
    c_.x(l.from.x()).y(l.from.y()).op("m");
    c_.x(l.to.x()).y(l.to.y()).op("l S");
  }

  void operator()(const RectItem &r) {
    const bool filled = r.fill.isValid(), outlined = r.outline.isValid();
    if (!filled && !outlined) return;
    QRectF box = r.box;
    if (filled) c_.fill(r.fill);
    if (outlined) {
      const double w = std::max(r.outlineWeight, 0.01);
      c_.stroke(r.outline);
      c_.len(w).op("w");
      c_.raw("0 j ");
      box.adjust(w / 2, w / 2, -w / 2, -w / 2);
    }
    if (r.ellipse)
      ellipse(box);
    else
      c_.rect(box);
    c_.op(filled && outlined ? "B" : filled ? "f" : "S");
  }

  void operator()(const ImageItem &i) {
    if (!i.image || i.image->isNull()) return;
    const std::string &name = r_.image(*i.image);
    c_.save();
    c_.rect(i.clip);
    c_.op("W n");
    c_.len(i.box.width()).raw("0 0 ").len(i.box.height()).x(i.box.left()).y(i.box.bottom()).op("cm");
    c_.raw("/").raw(name).op(" Do");
    c_.restore();
  }

  void operator()(const CheckBoxItem &cb) {
    const double side = std::min(cb.box.width(), cb.box.height());
    const QRectF sq(cb.box.left(), cb.box.top() + (cb.box.height() - side) / 2, side, side);
    const double pen = side * 0.08;
    const QRectF box = sq.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    c_.stroke(cb.color);
    c_.len(pen).op("w");
    c_.raw("0 j ");
    c_.rect(box);
    c_.op("S");
    if (cb.checked) {
      // Qt's default pen: square caps, bevelled joins.
      c_.len(side * 0.14).op("w");
      c_.raw("2 J 2 j ");
      c_.x(box.left() + box.width() * 0.2).y(box.top() + box.height() * 0.5).op("m");
      c_.x(box.left() + box.width() * 0.42).y(box.top() + box.height() * 0.75).op("l");
      c_.x(box.left() + box.width() * 0.8).y(box.top() + box.height() * 0.25).op("l S");
      c_.raw("0 J ");
    }
  }

private:
  void ellipse(const QRectF &b) {
    constexpr double k = 0.5522847498;
    const double cx = b.center().x(), cy = b.center().y(), rx = b.width() / 2, ry = b.height() / 2;
    c_.x(cx + rx).y(cy).op("m");
    auto curve = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
      c_.x(x1).y(y1).x(x2).y(y2).x(x3).y(y3).op("c");
    };
    curve(cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry);
    curve(cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy);
    curve(cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry);
    curve(cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy);
    c_.op("h");
  }

  Content &c_;
  Resources &r_;
};

// Page boxes in whole points, as the platform's PDF files have them.
double wholePoints(double mm) { return std::round(mm * kPtPerMm); }

} // namespace

bool standardFacesCover(const std::vector<Page> &pages) {
  const Coverage covers;
  for (const Page &p : pages)
    for (const PageItem &item : p.items)
      if (!std::visit(covers, item)) return false;
  return true;
}

std::string standardFacePdf(const std::vector<Page> &pages, const std::string &title) {
  if (pages.empty()) throw Error("Relatório sem páginas para gravar");
  try {
    PdfMemDocument doc;
    Resources resources(doc);
    const PdfReference res = resources.dictionary()->Reference();
    for (const Page &page : pages) {
      const double w = wholePoints(page.size.width()), h = wholePoints(page.size.height());
      Content content(h);
      ItemWriter writer(content, resources);
      for (const PageItem &item : page.items) std::visit(writer, item);
      PdfPage *p = doc.CreatePage(PdfRect(0, 0, w, h));
      PdfObject *stream = p->GetContents();
      stream->GetDictionary().AddKey("Filter", PdfName("FlateDecode"));
      const std::string packed = deflate(content.text(), Z_BEST_SPEED); // operators pack well even so
      PdfMemoryInputStream in(packed.data(), static_cast<pdf_long>(packed.size()));
      stream->GetStream()->SetRawData(&in, static_cast<pdf_long>(packed.size()));
      p->GetObject()->GetDictionary().AddKey("Resources", res);
    }
    resources.fill();
    if (!title.empty()) {
      // PoDoFo reads past its buffer on bytes that are not UTF-8.
      const std::string text = rtl::utf8::valid(title);
      doc.GetInfo()->SetTitle(PdfString(reinterpret_cast<const pdf_utf8 *>(text.c_str())));
    }
    PdfRefCountedBuffer buffer;
    PdfOutputDevice device(&buffer);
    doc.Write(&device);
    return std::string(buffer.GetBuffer(), device.GetLength());
  } catch (const PdfError &e) {
    throw Error(std::string("Falha ao montar o PDF: ") + PdfError::ErrorMessage(e.GetError()));
  }
}

void writeDirectPdf(const std::vector<Page> &pages, const std::string &path, const std::string &title) {
  if (pages.empty()) throw Error("Relatório sem páginas para gravar em \"" + path + "\"");
  if (!standardFacesCover(pages)) {
    writePdf(pages, path, title);
    return;
  }
  const std::string bytes = standardFacePdf(pages, title);
  try {
    rtl::writeFileAtomically(path, bytes);
  } catch (const rtl::EFileWriteError &e) {
    throw Error(e.message());
  }
}

} // namespace report
