#include "orvane/base/markup.hpp"

#include <gtest/gtest.h>

namespace orvane::base {
namespace {

TEST(Markup, EscapesTheFiveCharactersOnlyWithEitherApostrophe) {
    const std::string_view text = R"(a&b<c>d"e'f é)";
    EXPECT_EQ(escape_markup(text, Apostrophe::numeric), "a&amp;b&lt;c&gt;d&quot;e&#39;f é");
    EXPECT_EQ(escape_markup(text, Apostrophe::named), "a&amp;b&lt;c&gt;d&quot;e&apos;f é");
    EXPECT_EQ(escape_markup("", Apostrophe::named), "");
    EXPECT_EQ(escape_markup("&amp;", Apostrophe::named), "&amp;amp;");
}

}  // namespace
}  // namespace orvane::base
