// A written workbook read back part by part through minizip, each XML part through libxml2's push
// parser, which checks that the document is whole and counts the cells.
#include "platform/xls/PackageCheck.h"

#include <libxml/parser.h>
#include <unzip.h>

#include <cstring>
#include <dlfcn.h>
#include <memory>

namespace xls {

namespace {

struct Closer {
  void operator()(void *z) const { unzClose(z); }
};

struct ParserFree {
  void operator()(xmlParserCtxt *p) const {
    xmlFreeDoc(p->myDoc);
    xmlFreeParserCtxt(p);
  }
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

// "das 40 células gravadas", "da 1 célula gravada".
std::string ofTheCellsWritten(size_t n) {
  return n == 1 ? "da 1 célula gravada" : "das " + std::to_string(n) + " células gravadas";
}

void countCell(void *ctx, const xmlChar *localName, const xmlChar *, const xmlChar *, int, const xmlChar **, int,
               int, const xmlChar **) {
  if (std::strcmp(reinterpret_cast<const char *>(localName), "c") == 0)
    ++*static_cast<size_t *>(static_cast<xmlParserCtxt *>(ctx)->_private);
}

// libxml2 makes tables at its first use that only xmlCleanupParser frees, which a plug-in may not call
// while anything else in the process may use libxml2. Kept loaded when the plug-in goes, the library
// keeps them, instead of losing them at each unload.
void keepLibxml2Loaded() {
  static const bool kept = [] {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void *>(&xmlParseChunk), &info) != 0 && info.dli_fname)
      ::dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return true;
  }();
  (void)kept;
}

// Quiet: a broken part is told by the result, not on the standard error.
void ignore(void *, const char *, ...) {}

// Reads the current part to its end; an XML part must be a whole document, and the cells of a
// worksheet are counted.
std::string readPart(unzFile z, const std::string &name, size_t &cells) {
  if (unzOpenCurrentFile(z) != UNZ_OK)
    return "não foi possível abrir a parte " + name;
  std::unique_ptr<xmlParserCtxt, ParserFree> parser;
  if (isXml(name)) {
    keepLibxml2Loaded();
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = countCell;
    sax.error = ignore;
    sax.warning = ignore;
    parser.reset(xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, name.c_str()));
    if (!parser)
      return "não foi possível ler a parte " + name;
    parser->_private = &cells;
    xmlCtxtUseOptions(parser.get(), XML_PARSE_NONET | XML_PARSE_HUGE);
  }
  bool broken = false;
  char buffer[1 << 16];
  int n;
  while ((n = unzReadCurrentFile(z, buffer, sizeof buffer)) > 0)
    if (parser && !broken)
      broken = xmlParseChunk(parser.get(), buffer, n, 0) != 0;
  const int closed = unzCloseCurrentFile(z);
  if (n < 0 || closed != UNZ_OK)
    return "a parte " + name + " não se descompacta por inteiro";
  if (!parser)
    return "";
  if (!broken)
    broken = xmlParseChunk(parser.get(), nullptr, 0, 1) != 0;
  if (broken || !parser->wellFormed) {
    const xmlError *e = xmlCtxtGetLastError(parser.get());
    std::string why = e && e->message ? e->message : "mal formado";
    while (!why.empty() && (why.back() == '\n' || why.back() == ' '))
      why.pop_back();
    return "a parte " + name + " não é um documento XML completo (" + why + ")";
  }
  return "";
}

} // namespace

std::string packageFault(const std::string &path, const std::vector<size_t> &cells) {
  std::unique_ptr<void, Closer> zip(unzOpen64(path.c_str()));
  if (!zip)
    return "o arquivo gravado não é um pacote zip";
  std::vector<bool> seen(cells.size(), false);
  for (int r = unzGoToFirstFile(zip.get()); r != UNZ_END_OF_LIST_OF_FILE; r = unzGoToNextFile(zip.get())) {
    if (r != UNZ_OK)
      return "o diretório do pacote está danificado";
    char name[512];
    if (unzGetCurrentFileInfo64(zip.get(), nullptr, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
      return "o diretório do pacote está danificado";
    size_t count = 0;
    if (std::string fault = readPart(zip.get(), name, count); !fault.empty())
      return fault;
    if (const size_t sheet = sheetNumber(name); sheet > 0 && sheet <= cells.size()) {
      if (count != cells[sheet - 1])
        return "a parte " + std::string(name) + " contém " + std::to_string(count) + " " +
               ofTheCellsWritten(cells[sheet - 1]);
      seen[sheet - 1] = true;
    }
  }
  for (size_t i = 0; i < seen.size(); ++i)
    if (!seen[i])
      return "o pacote não tem a parte da planilha " + std::to_string(i + 1);
  return "";
}

} // namespace xls
