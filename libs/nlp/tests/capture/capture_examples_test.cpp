// The placeholder's sample captures: each, in its own language, is one the
// parser reads something from (a day, a time, a repeat, an estimate, a tag
// or "someday"), so the example teaches what it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "capture_support.hpp"

using namespace orvane::nlp;
using nlp_test::ymd;

namespace {

// Reads one language's catalogue and returns its example texts in file order. A file that can't be
// opened fails the expectation but doesn't stop the test: the result is then empty, and the
// caller's count check fails as well.
std::vector<std::string> examples_of(const std::string& tag) {
    const auto file =
        (std::filesystem::path(ORVANE_TEST_DATA_DIR) / "../../../i18n/catalogues" / tag / "app.ftl").lexically_normal();
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    // The lazy group with the optional \r keeps a carriage return out of the text when a catalogue
    // has CRLF line ends.
    const std::regex entry(R"(^capture-example-(\d+) = (.*?)\r?$)");
    std::vector<std::pair<int, std::string>> found;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, entry)) found.emplace_back(std::stoi(m[1]), m[2]);
    }
    std::vector<std::string> out;
    for (const auto& [n, text] : found) {
        // Numbers must run 1, 2, 3 in file order, so a gap, a duplicate or a swapped pair fails
        // here; the text is still collected.
        EXPECT_EQ(n, static_cast<int>(out.size()) + 1) << tag;
        out.push_back(text);
    }
    return out;
}

TEST(CaptureExamples, EveryExampleIsReadInItsLanguage) {
    const std::pair<std::string, CaptureLanguage> languages[] = {
        {"en", kLanguageEn}, {"es", kLanguageEs}, {"fr", kLanguageFr}, {"de", kLanguageDe}, {"pt-BR", kLanguagePt}};
    const ReferenceTime reference{"Europe/Berlin", ymd(2026, 3, 5), nlp_test::time(10, 30)};
    for (const auto& [tag, language] : languages) {
        const auto examples = examples_of(tag);
        EXPECT_EQ(examples.size(), 13u) << tag;
        for (const auto& text : examples) {
            PlainSettings settings;
            settings.languages = {language};
            const auto preview = parse_capture_plain(text, {}, reference, settings, {});
            // Horizon 4 counts as read even without tokens, so an example that only sets the
            // horizon passes.
            const bool read = !preview.tokens.empty() || preview.horizon == 4;
            EXPECT_TRUE(read) << tag << ": \"" << text << "\" is read as plain words";
            EXPECT_FALSE(preview.title.empty()) << tag << ": " << text;
        }
    }
}

}  // namespace
