// XML documents over libxml2: parsing without network or external entities, and writing back.
#include "platform/soap/XMLDocument.h"

#include "platform/soap/Errors.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <mutex>

namespace soap {

// Doc wraps the parsed libxml2 tree so the header needs no libxml2 type. doc_ stays null until the
// first successful LoadFromXML, and the destructor frees the tree before the wrapper.
struct TXMLDocument::Doc {
  xmlDocPtr ptr;
};

namespace {
// Runs xmlInitParser once per process, however many threads get here first. LoadFromXML calls it
// before every parse.
void InitParser() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}
} // namespace

constinit const TypeInfo TXMLDocument::SoapInfo{TypeKind::XmlDocument, "IXMLDocument"};

TXMLDocument::TXMLDocument() = default;

TXMLDocument::~TXMLDocument() {
  if (doc_) {
    xmlFreeDoc(doc_->ptr);
    delete doc_;
  }
}

void TXMLDocument::LoadFromXML(std::string_view xml) {
  InitParser();
  // xmlReadMemory takes the length as an int, so longer text is refused before the cast below
  // could wrap.
  if (xml.size() > static_cast<std::size_t>(INT_MAX))
    throw EXMLDocumentError("Documento XML grande demais: " + std::to_string(xml.size()) + " bytes");
  // Clears any earlier error, so the message read after a failure belongs to this parse.
  xmlResetLastError();
  // No network, no external entities and no messages on the process's error output.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  xmlDocPtr parsed = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, options);
  // Text that parses but has no root element is refused too. "documento vazio" is the reason when
  // the parser recorded no error.
  if (!parsed || !xmlDocGetRootElement(parsed)) {
    std::string reason = "documento vazio";
    int line = 0;
    if (const xmlError *e = xmlGetLastError(); e && e->message) {
      reason = e->message;
      // Trims the trailing newline and spaces of the parser's message so the thrown text stays on
      // one line.
      while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
        reason.pop_back();
      line = e->line;
    }
    // On every failure the new tree is freed and doc_ is left alone, so the old content survives.
    if (parsed)
      xmlFreeDoc(parsed);
    xmlResetLastError();
    throw EXMLDocumentError("XML inválido" + (line > 0 ? " na linha " + std::to_string(line) : std::string()) +
                            ": " + reason);
  }
  // Reuses the existing wrapper. The old tree is freed only after the new one has parsed.
  if (doc_) {
    xmlFreeDoc(doc_->ptr);
    doc_->ptr = parsed;
  } else {
    doc_ = new Doc{parsed};
  }
}

std::string TXMLDocument::XML() const {
  if (!doc_)
    return {};
  xmlChar *text = nullptr;
  int size = 0;
  // Dumps with the XML declaration, encoded as UTF-8. The buffer belongs to libxml2 and goes back
  // through xmlFree.
  xmlDocDumpMemoryEnc(doc_->ptr, &text, &size, "UTF-8");
  // size is the byte count without the terminating zero. A null buffer gives an empty string.
  std::string out = text ? std::string(reinterpret_cast<const char *>(text), static_cast<std::size_t>(size)) : "";
  xmlFree(text);
  return out;
}

std::string TXMLDocument::DocumentElementName() const {
  if (!doc_)
    return {};
  const xmlNode *root = xmlDocGetRootElement(doc_->ptr);
  return root && root->name ? std::string(reinterpret_cast<const char *>(root->name)) : std::string();
}

IXMLDocument NewXMLDocument() { return std::make_shared<TXMLDocument>(); }

IXMLDocument LoadXMLData(std::string_view xml) {
  IXMLDocument doc = NewXMLDocument();
  doc->LoadFromXML(xml);
  return doc;
}

} // namespace soap
