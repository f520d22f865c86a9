// A written workbook read back part by part through minizip, each XML part through a streaming parser.
#include "platform/xls/PackageCheck.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <unzip.h>

#include <memory>

namespace xls {

namespace {

struct Closer {
  void operator()(void *z) const { unzClose(z); }
};

// The number of the worksheet a part holds (1 for "xl/worksheets/sheet1.xml"), or 0.
size_t sheetNumber(const std::string &name) {
  const std::string prefix = "xl/worksheets/sheet", suffix = ".xml";
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
    return 0;
  const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  if (digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return std::stoul(digits);
}

bool isXml(const std::string &name) { return name.ends_with(".xml") || name.ends_with(".rels"); }

// Reads the current part to its end; an XML part must close its root element, and the cells of a
// worksheet are counted.
std::string readPart(unzFile z, const std::string &name, size_t &cells) {
  if (unzOpenCurrentFile(z) != UNZ_OK)
    return "cannot open the part " + name;
  QXmlStreamReader xml;
  int depth = 0;
  bool rootClosed = false;
  std::string fault;
  char buffer[1 << 16];
  int n;
  while ((n = unzReadCurrentFile(z, buffer, sizeof buffer)) > 0) {
    if (!isXml(name) || !fault.empty())
      continue;
    xml.addData(QByteArray(buffer, n));
    while (!xml.atEnd() && fault.empty()) {
      switch (xml.readNext()) {
      case QXmlStreamReader::StartElement:
        ++depth;
        if (xml.name() == QLatin1String("c"))
          ++cells;
        break;
      case QXmlStreamReader::EndElement:
        if (--depth == 0)
          rootClosed = true;
        break;
      case QXmlStreamReader::Invalid:
        if (xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
          fault = "the part " + name + " is broken: " + xml.errorString().toStdString();
        break;
      default:
        break;
      }
    }
  }
  const int closed = unzCloseCurrentFile(z);
  if (n < 0 || closed != UNZ_OK)
    return "the part " + name + " does not inflate whole";
  if (!fault.empty())
    return fault;
  if (isXml(name) && !rootClosed)
    return "the part " + name + " is cut short";
  return "";
}

} // namespace

std::string packageFault(const std::string &path, const std::vector<size_t> &cells) {
  std::unique_ptr<void, Closer> zip(unzOpen64(path.c_str()));
  if (!zip)
    return "the written file is no zip package";
  std::vector<bool> seen(cells.size(), false);
  for (int r = unzGoToFirstFile(zip.get()); r != UNZ_END_OF_LIST_OF_FILE; r = unzGoToNextFile(zip.get())) {
    if (r != UNZ_OK)
      return "the package's directory is broken";
    char name[512];
    if (unzGetCurrentFileInfo64(zip.get(), nullptr, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
      return "the package's directory is broken";
    size_t count = 0;
    if (std::string fault = readPart(zip.get(), name, count); !fault.empty())
      return fault;
    if (const size_t sheet = sheetNumber(name); sheet > 0 && sheet <= cells.size()) {
      if (count != cells[sheet - 1])
        return "the part " + std::string(name) + " holds " + std::to_string(count) + " of the " +
               std::to_string(cells[sheet - 1]) + " cells written";
      seen[sheet - 1] = true;
    }
  }
  for (size_t i = 0; i < seen.size(); ++i)
    if (!seen[i])
      return "the package has no part for sheet " + std::to_string(i + 1);
  return "";
}

} // namespace xls
