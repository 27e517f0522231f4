/*
 * Checks two outputs built from the format's column rules. The first is the reference text for
 * single columns, looked up by element and XML name and converted from UTF-16 to UTF-8. The second
 * is the XSD written for each content kind, sets or articles. Most checks search for a fragment
 * rather than compare the whole text, so wording elsewhere can change without breaking them. The
 * schema checks cover four things: which elements each content declares, the attribute types given
 * to ignored, withdrawn and nested columns, the stored codes listed beside the XML codes, and when
 * an attribute is required.
 */
#include "format/xsd_schema.h"

#include <gtest/gtest.h>

#include "platform/utf.h"

namespace kavelo {
namespace {

TEST(XsdSchema, DocumentationSaysWhatTheColumnRulesSay) {
  // The column lookup is dereferenced unchecked, so every name passed here must be a column of
  // that element.
  const auto doc = [](TFerXmlElement e, std::u16string_view nume) {
    return Utf8DinUtf16(DocumentatieColoana(*ColoanaDupaXml(e, nume)));
  };
  EXPECT_EQ(doc(fxeSet, u"HardwareSet"),
            "Text, part of the set's key: at most 60 characters. Mandatory, and not empty. It must not contain an "
            "apostrophe ('), a tab or a line break, nor end with an asterisk (*). Kavelo also accepts its Romanian "
            "name SetF, with a warning.");
  EXPECT_EQ(doc(fxeRandSet, u"MinX"), "An integer from 0 to 2147483647. Optional.");  // no alias: same name
  // A fragment match: only this part of the opening-values wording is pinned, in this order.
  EXPECT_NE(doc(fxeSet, u"Opening").find("One of: TTX (stored as OBX), TX (stored as OX), TDown"), std::string::npos);
  EXPECT_NE(doc(fxeArticol, u"FittingType").find("keeps another value as written"), std::string::npos);
  EXPECT_NE(doc(fxeArticol, u"FisaMontaj").find("Kavelo also reads F, with a warning"), std::string::npos);
  EXPECT_NE(doc(fxeArticol, u"FisaMontaj").find("User-owned"), std::string::npos);
  EXPECT_NE(doc(fxeArticol, u"MountingLocation").find("Kavelo also accepts the code it stores as written: C, T."),
            std::string::npos);
  EXPECT_NE(doc(fxeArticol, u"Pivarn").find("any other single letter, digit or sign as yes"), std::string::npos);
  // Expects no match, so the yes-for-any-letter wording must stay off this column even though
  // Pivarn above carries it.
  EXPECT_EQ(doc(fxeArticol, u"FixedHandleHeight").find("any other single letter"), std::string::npos);
  EXPECT_NE(doc(fxeRandSet, u"Qty").find("Mandatory where the kind of the SetRecord needs it"),
            std::string::npos);
}

TEST(XsdSchema, EachContentDescribesItsOwnElementsOnly) {
  const std::string sets = SchemaXsd(fxcSeturi);
  const std::string articles = SchemaXsd(fxcArticole);
  EXPECT_NE(sets.find("<xs:element name=\"CamLocksRecord\""), std::string::npos);
  // The sets schema must not declare the articles' Record element; the check on articles below is
  // the converse.
  EXPECT_EQ(sets.find("name=\"Record\""), std::string::npos);
  EXPECT_NE(articles.find("<xs:element name=\"WeightChart\" minOccurs=\"0\">"), std::string::npos);
  EXPECT_EQ(articles.find("name=\"SetRecord\""), std::string::npos);
  // The root enumeration for sets lists the sets value and not the articles one.
  EXPECT_NE(sets.find("<xs:enumeration value=\"HardwareSets\"/>"), std::string::npos);
  EXPECT_EQ(sets.find("<xs:enumeration value=\"HardwareArticles\"/>"), std::string::npos);
  // Ignored and withdrawn columns are optional, with the values Kavelo passes
  // over without a word; nested ones are child elements, and older exports
  // write them as empty attributes.
  EXPECT_NE(sets.find("<xs:attribute name=\"NrCrtRenum\" type=\"empty\">"), std::string::npos);
  EXPECT_NE(sets.find("<xs:attribute name=\"EchiSusSt\" type=\"empty\">"), std::string::npos);
  EXPECT_NE(sets.find("<xs:attribute name=\"CamLocks\" type=\"blank\">"), std::string::npos);
  EXPECT_NE(articles.find("<xs:attribute name=\"DataModifPret\" type=\"xs:string\">"), std::string::npos);
  EXPECT_NE(articles.find("<xs:attribute name=\"WeightChart\" type=\"empty\">"), std::string::npos);
  // The codes Kavelo stores are accepted besides the XML codes.
  EXPECT_NE(sets.find("<xs:enumeration value=\"OBX\">\n"), std::string::npos);
  EXPECT_NE(articles.find("<xs:enumeration value=\"Blocator\">\n"), std::string::npos);
  // Mandatory with a value: required; Qty is needed by article rows only, not by the size-range row.
  EXPECT_NE(sets.find("<xs:attribute name=\"Code\" use=\"required\">"), std::string::npos);
  // The closing ">" right after the name shows that no use attribute is written for Qty.
  EXPECT_NE(sets.find("<xs:attribute name=\"Qty\">"), std::string::npos);
}

}  // namespace
}  // namespace kavelo
