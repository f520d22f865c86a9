// Unzipping and parsing of a workbook's parts for tests.
#include "platform/xls/tests/XlsxProbe.h"

#include <QXmlStreamReader>

#include <cstdio>
#include <stdexcept>
#include <sys/wait.h>

namespace xlstest {

namespace {
// Wraps s in single quotes for the shell and turns each inner quote into '\'' (close, escaped
// quote, reopen), so a'b becomes 'a'\''b'.
std::string Quoted(const std::string &s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}
} // namespace

std::string XlsxProbe::part(const std::string &name) const {
  // unzip's error text is thrown away; only its exit status reports a missing part or a broken
  // archive.
  const std::string cmd = "unzip -p " + Quoted(path_) + " " + Quoted(name) + " 2>/dev/null";
  FILE *p = popen(cmd.c_str(), "r");
  if (!p)
    throw std::runtime_error("cannot run unzip");
  std::string out;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0)
    out.append(buf, n);
  const int status = pclose(p);
  // A failed or signal-ended unzip becomes a runtime_error, which the constructor catches for the
  // optional shared-strings part.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("no part " + name + " in " + path_);
  return out;
}

XlsxProbe::XlsxProbe(const std::string &path) : path_(path) {
  // Sheet names are kept in the order workbook.xml lists them, but cells(i) and columnWidths(i)
  // read the file named sheet<i+1>.xml and never look at this list.
  QXmlStreamReader wb(QByteArray::fromStdString(part("xl/workbook.xml")));
  while (!wb.atEnd()) {
    wb.readNext();
    if (wb.isStartElement() && wb.name() == QStringLiteral("sheet"))
      sheets_.push_back(wb.attributes().value("name").toString().toStdString());
  }
  try {
    QXmlStreamReader ss(QByteArray::fromStdString(part("xl/sharedStrings.xml")));
    std::string current;
    bool inSi = false;
    while (!ss.atEnd()) {
      ss.readNext();
      // Each si adds one entry, and its position is the index that cells with t="s" carry. All t
      // runs inside it are joined, so rich text comes back as one plain string.
      if (ss.isStartElement() && ss.name() == QStringLiteral("si")) {
        inSi = true;
        current.clear();
      } else if (ss.isStartElement() && ss.name() == QStringLiteral("t") && inSi) {
        current += ss.readElementText().toStdString();
      } else if (ss.isEndElement() && ss.name() == QStringLiteral("si")) {
        shared_.push_back(current);
        inSi = false;
      }
    }
  } catch (const std::runtime_error &) {
    // a workbook without texts has no shared strings
  }
  // Styles: which cell formats carry a date-time number format (built-in 14 to 22 or an own one with d/y).
  QXmlStreamReader st(QByteArray::fromStdString(part("xl/styles.xml")));
  // Filled while reading, so only numFmt elements met before an xf count. An id missing from the
  // map reads as false through operator[].
  std::map<int, bool> numFmtIsDate;
  bool inCellXfs = false;
  while (!st.atEnd()) {
    st.readNext();
    if (st.isStartElement() && st.name() == QStringLiteral("numFmt")) {
      const QString code = st.attributes().value("formatCode").toString();
      numFmtIsDate[st.attributes().value("numFmtId").toInt()] = code.contains('d') && code.contains('y');
    } else if (st.isStartElement() && st.name() == QStringLiteral("cellXfs")) {
      inCellXfs = true;
    } else if (st.isEndElement() && st.name() == QStringLiteral("cellXfs")) {
      inCellXfs = false;
    } else if (inCellXfs && st.isStartElement() && st.name() == QStringLiteral("xf")) {
      const int id = st.attributes().value("numFmtId").toInt();
      // The position in dateStyles_ is the xf's position inside cellXfs, which is a cell's s
      // value. For example, numFmtId 14 gives true, and a custom 164 with "dd/mm/yyyy" gives true.
      dateStyles_.push_back((id >= 14 && id <= 22) || numFmtIsDate[id]);
    }
  }
}

std::map<std::string, Cell> XlsxProbe::cells(int sheet) const {
  std::map<std::string, Cell> out;
  QXmlStreamReader r(QByteArray::fromStdString(part("xl/worksheets/sheet" + std::to_string(sheet + 1) + ".xml")));
  std::string ref;
  Cell cell;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement() && r.name() == QStringLiteral("c")) {
      ref = r.attributes().value("r").toString().toStdString();
      cell = Cell{};
      cell.type = r.attributes().hasAttribute("t") ? r.attributes().value("t").toString().toStdString() : "n";
      // A cell without s gets 0 from toInt, so style 0 applies.
      const int s = r.attributes().value("s").toInt();
      cell.dateFormat = s >= 0 && s < static_cast<int>(dateStyles_.size()) && dateStyles_[static_cast<size_t>(s)];
    } else if (r.isStartElement() && (r.name() == QStringLiteral("v") || r.name() == QStringLiteral("t"))) {
      cell.value = r.readElementText().toStdString();
      if (cell.type == "s")
        cell.value = shared_.at(std::stoul(cell.value));
    } else if (r.isEndElement() && r.name() == QStringLiteral("c")) {
      // A cell with no v or t is stored with an empty value.
      out[ref] = cell;
    }
  }
  if (r.hasError())
    throw std::runtime_error("sheet XML: " + r.errorString().toStdString());
  return out;
}

std::map<int, double> XlsxProbe::columnWidths(int sheet) const {
  std::map<int, double> out;
  QXmlStreamReader r(QByteArray::fromStdString(part("xl/worksheets/sheet" + std::to_string(sheet + 1) + ".xml")));
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement() && r.name() == QStringLiteral("col")) {
      const int min = r.attributes().value("min").toInt(), max = r.attributes().value("max").toInt();
      // min and max are 1-based and inclusive, and they are stored 0-based. For example, min=2,
      // max=3, width=12 gives out[1] = out[2] = 12.
      for (int c = min; c <= max; ++c)
        out[c - 1] = r.attributes().value("width").toDouble();
    }
  }
  return out;
}

} // namespace xlstest
