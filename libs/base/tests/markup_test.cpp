/*
 * Checks escaping for markup in general and for XML, which also drops characters XML forbids and
 * repairs bytes that are not UTF-8.
 */
#include "orvane/base/markup.hpp"

#include <gtest/gtest.h>

namespace orvane::base {
namespace {

TEST(Markup, EscapesTheFiveCharactersOnlyWithEitherApostrophe) {
    const std::string_view text = R"(a&b<c>d"e'f é)";
    EXPECT_EQ(escape_markup(text, Apostrophe::numeric), "a&amp;b&lt;c&gt;d&quot;e&#39;f é");
    EXPECT_EQ(escape_markup(text, Apostrophe::named), "a&amp;b&lt;c&gt;d&quot;e&apos;f é");
    EXPECT_EQ(escape_markup("", Apostrophe::named), "");
    // Input is taken as plain text: an entity already there gets its ampersand escaped again.
    EXPECT_EQ(escape_markup("&amp;", Apostrophe::named), "&amp;amp;");
}

TEST(Markup, XmlKeepsLineBreaksAndDropsOtherControls) {
    // U+FFFE and U+FFFF go too, as XML 1.0 allows neither.
    EXPECT_EQ(escape_xml("a\tb\nc\rd\x01" "e\x1f" "f\xEF\xBF\xBEg\xEF\xBF\xBFh"), "a\tb\nc\rdefgh");
    EXPECT_EQ(escape_xml("caf\xC3\xA9 \xFF"), "caf\xC3\xA9 \xEF\xBF\xBD");
    EXPECT_EQ(escape_xml("<\x01'\xC3\xA9>"), "&lt;&apos;\xC3\xA9&gt;");
    EXPECT_EQ(escape_xml(R"(a&b"c'd)"), "a&amp;b&quot;c&apos;d");
}

}  // namespace
}  // namespace orvane::base
