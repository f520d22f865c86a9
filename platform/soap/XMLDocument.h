// The XML document a data-class member can hold (any content, such as a dataset's schema), shared by
// reference: every holder keeps one reference and the document goes with the last.
#pragma once

#include "platform/soap/TypeInfo.h"

#include <memory>
#include <string>
#include <string_view>

namespace soap {

class TXMLDocument {
public:
  TXMLDocument(); // without content
  ~TXMLDocument();
  TXMLDocument(const TXMLDocument &) = delete;
  TXMLDocument &operator=(const TXMLDocument &) = delete;

  // Replaces the content by the parsed text. Malformed text throws EXMLDocumentError naming the
  // line and the parser's reason, and keeps the old content. Nothing is fetched from the network
  // and no external entity is read.
  void LoadFromXML(std::string_view xml);
  bool IsEmpty() const { return doc_ == nullptr; }
  // The content as text with its XML declaration; empty without content.
  std::string XML() const;
  // The name of the document element; empty without content.
  std::string DocumentElementName() const;

  // The member type of the data classes, which no registry lists.
  static const TypeInfo SoapInfo;

private:
  struct Doc;
  Doc *doc_ = nullptr;
};

// A counted reference to a document; null for no document.
using IXMLDocument = std::shared_ptr<TXMLDocument>;

// A new document without content.
IXMLDocument NewXMLDocument();
// A new document holding the parsed text; throws as LoadFromXML.
IXMLDocument LoadXMLData(std::string_view xml);

} // namespace soap
