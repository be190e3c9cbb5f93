/*
 * Checks which words choose an export format, in any letter case, and which file extension a
 * format gets.
 */
#include <gtest/gtest.h>

#include "orvane/archive/export_format.hpp"

namespace orvane::archive {
namespace {

TEST(ExportFormat, ReadsThePlainWordsInAnyCaseAndNothingElse) {
    const std::vector<std::pair<std::string, ExportFormat>> accepted{
        {"csv", ExportFormat::csv},     {"CSV", ExportFormat::csv},       {"md", ExportFormat::markdown},
        {"Md", ExportFormat::markdown}, {"MarkDown", ExportFormat::markdown}, {"jSoN", ExportFormat::json}};
    for (const auto& [word, format] : accepted) EXPECT_EQ(parse_export_format(word), format) << word;
    // Surrounding spaces are not trimmed, and orvane is refused as a word although it is the
    // extension of ExportFormat::own.
    for (std::string_view word : {"orvane", "", " csv", "json ", "txt", "mark down"})
        EXPECT_EQ(parse_export_format(word).error(), "Choose CSV, Markdown or JSON.") << word;
    EXPECT_EQ(export_extension(ExportFormat::own), "orvane");
    EXPECT_EQ(export_extension(ExportFormat::markdown), "md");
}

}  // namespace
}  // namespace orvane::archive
