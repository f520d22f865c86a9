// XML documents held by data classes: parsing, writing back, shared references, and malformed or
// hostile text refused without touching the old content.
#include "platform/soap/Errors.h"
#include "platform/soap/XMLDocument.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using soap::EXMLDocumentError;

TEST(XMLDocument, ParsesAndWritesBackAnyContent) {
  soap::IXMLDocument doc = soap::NewXMLDocument();
  // A new document has no content: its XML text and root name are both empty.
  EXPECT_TRUE(doc->IsEmpty());
  EXPECT_EQ(doc->XML(), "");
  EXPECT_EQ(doc->DocumentElementName(), "");
  doc->LoadFromXML(R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="Tabela">)"
                   "<xs:annotation>ção</xs:annotation></xs:element></xs:schema>");
  EXPECT_FALSE(doc->IsEmpty());
  // The root name is the local name, without the "xs" prefix.
  EXPECT_EQ(doc->DocumentElementName(), "schema");
  const std::string text = doc->XML();
  // Written text starts with an XML declaration and keeps prefixed names, attribute text and
  // non-ASCII characters as given.
  EXPECT_EQ(text.rfind("<?xml", 0), 0u) << text;
  EXPECT_NE(text.find(R"(<xs:element name="Tabela">)"), std::string::npos) << text;
  EXPECT_NE(text.find("ção"), std::string::npos) << text;
  // What it writes reads back to the same text.
  EXPECT_EQ(soap::LoadXMLData(text)->XML(), text);
  // Loading again replaces the content.
  doc->LoadFromXML("<outro/>");
  // The second load replaces the first content.
  EXPECT_EQ(doc->DocumentElementName(), "outro");
}

TEST(XMLDocument, MalformedTextIsAClearErrorAndKeepsTheContent) {
  // Each entry breaks one rule: nothing or only spaces, text with no element, an unclosed or
  // mismatched tag, a declaration alone, an unquoted attribute value, an undefined entity, two
  // roots, and stray high bytes before the element.
  const char *bad[] = {"",        "   ",          "texto",          "<a>",           "<a></b>",
                       "<a><b></a>", "<?xml version=\"1.0\"?>", "<a x=1/>",  "<a>&indefinida;</a>", "<a/><b/>",
                       "\xff\xfe<a/>"};
  soap::IXMLDocument doc = soap::LoadXMLData("<original/>");
  for (const char *text : bad) {
    try {
      doc->LoadFromXML(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const EXMLDocumentError &e) {
      // Every refusal is an EXMLDocumentError whose message starts with "XML inválido".
      EXPECT_EQ(std::string(e.what()).rfind("XML inválido", 0), 0u) << e.what();
    }
    // A failed load leaves the earlier root in place.
    EXPECT_EQ(doc->DocumentElementName(), "original") << text;
  }
  try {
    // The text spans several lines so the message can be checked for a line ("linha") reference.
    soap::LoadXMLData("<a>\n<b>\n</a>");
    ADD_FAILURE() << "accepted";
  } catch (const EXMLDocumentError &e) {
    EXPECT_NE(std::string(e.what()).find("linha"), std::string::npos) << e.what();
  }
}

TEST(XMLDocument, ExternalEntitiesAreNeverRead) {
  const std::string secret = testing::TempDir() + "xml_document_secret.txt";
  {
    std::ofstream f(secret);
    f << "conteudo-secreto";
  }
  // The internal DTD declares an entity that points at the temporary file.
  const std::string text = "<!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + secret + "\">]><a>&x;</a>";
  try {
    soap::IXMLDocument doc = soap::LoadXMLData(text);
    // If the document loads, the file's text must not appear in what it writes.
    EXPECT_EQ(doc->XML().find("conteudo-secreto"), std::string::npos) << doc->XML();
  } catch (const EXMLDocumentError &) {
    // Refusing the document is as good as leaving the entity unread.
  }
  // The file is removed in either outcome, since both are handled above.
  std::remove(secret.c_str());
}

TEST(XMLDocument, TheDocumentGoesWithItsLastReference) {
  std::weak_ptr<soap::TXMLDocument> watch;
  soap::IXMLDocument second;
  {
    soap::IXMLDocument first = soap::LoadXMLData("<a/>");
    // A weak_ptr can watch the document, so IXMLDocument shares ownership the way shared_ptr does.
    watch = first;
    second = first;
  }
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(second->DocumentElementName(), "a");
  second.reset();
  // The document goes only when its last reference is reset, not when the first one leaves scope.
  EXPECT_TRUE(watch.expired());
}

} // namespace
