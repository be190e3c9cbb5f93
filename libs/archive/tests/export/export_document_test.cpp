/*
 * Checks the JSON document that wraps an archive together with a manifest of its version, time and
 * counts. One test writes a parsed archive, reads the document back and parses the inner archive
 * again, expecting equality at each stage. The table test pastes documents together from raw JSON
 * pieces, so that it can also build shapes the writer would not produce, and sorts the answers
 * into accepted, newer and not ours.
 */
#include <gtest/gtest.h>

#include <string>

#include "archive_fixtures.hpp"
#include "orvane/archive/export_document.hpp"

namespace orvane::archive {
namespace {

using namespace fixtures;

LosslessArchive sample_archive() {
    auto archive = parse_lossless_archive(archive_with_task(task_text()));
    EXPECT_TRUE(archive) << outcome(archive);
    return *archive;
}

TEST(ExportDocument, WritesCompactlyAndReadsBackTheSameArchive) {
    const LosslessArchive archive = sample_archive();
    const base::SecretString text = write_export_document(archive, archive.exported_at);
    // Pins the member order and the absence of spaces up to the archive's opening brace; the rest
    // is covered by reading it back.
    EXPECT_TRUE(text.view().starts_with(
        R"({"format":"orvane-export","manifest":{"format_version":1,"app_version":"0.9.0","exported_at":"2024-05-01T10:00:00Z","counts":{"tasks":1,"lists":0,"tags":0,"completion_log":0,"members":0}},"archive":{)"))
        << text.view().substr(0, 300);
    auto read = read_export_document(text.view());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->manifest, manifest_of(archive, archive.exported_at));
    auto again = parse_lossless_archive(read->archive.view());
    ASSERT_TRUE(again) << outcome(again);
    EXPECT_EQ(*again, archive);
}

TEST(ExportDocument, AnEmptyArchiveCountsNothing) {
    LosslessArchive archive = sample_archive();
    archive.tasks.clear();
    // The one list group must leave the counts at zero: groups have no count of their own, and
    // they aren't added to lists.
    archive.list_groups.push_back({});
    EXPECT_EQ(manifest_of(archive, archive.exported_at).counts, ExportCounts{});
}

// The pieces go in as raw JSON, so a string must bring its own quotes and a piece may have the
// wrong type.
std::string document(std::string_view format, std::string_view manifest, std::string_view archive) {
    return R"({"format":)" + std::string(format) + R"(,"manifest":)" + std::string(manifest) + R"(,"archive":)" +
           std::string(archive) + "}";
}

TEST(ExportDocument, ReadsOrRefusesEachShape) {
    const std::string counts = R"({"tasks":1,"lists":0,"tags":0,"completion_log":0,"members":0})";
    // The version is raw text too, which lets -1, 1.5 and 2^32 through; extra needs its own
    // leading comma.
    auto manifest = [&](std::string_view version, std::string_view extra = {}) {
        return R"({"format_version":)" + std::string(version) +
               R"(,"app_version":"1.0","exported_at":"2024-05-01T10:00:00Z","counts":)" + counts +
               std::string(extra) + "}";
    };
    const std::string archive = archive_with_task(task_text());
    const std::string mark = R"("orvane-export")";
    enum Want { ok, not_orvane, newer };
    struct Case {
        std::string name;
        std::string text;
        Want want;
    };
    // A version above 1 counts as newer only once the mark is right and the whole text is sound
    // JSON; the rest of the document may then be broken. The cut at 200 falls four characters into
    // the archive, after a complete manifest, and is still not_orvane. 2^32 must not wrap to 0 in
    // 32 bits, since version 0 is accepted. substr(1) drops the opening brace so that another
    // member can go first.
    const std::vector<Case> cases{
        {"version 1", document(mark, manifest("1"), archive), ok},
        {"version 0", document(mark, manifest("0"), archive), ok},
        {"spaced out", " \n" + document(mark, manifest("1"), archive) + "\r\n\t", ok},
        {"unknown keys", R"({"later":[1,{"a":2}],)" + document(mark, manifest("1", R"(,"extra":null)"), archive).substr(1), ok},
        {"counts as an array", document(mark, R"({"format_version":1,"app_version":"1","exported_at":"2024-05-01T10:00:00Z","counts":[1,0,0,0,0]})", archive), ok},
        // The first pass's manifest has one field, the second's four.
        {"manifest as an array", document(mark, R"([1,"1.0","2024-05-01T10:00:00Z",[1,0,0,0,0]])", archive), not_orvane},
        {"mark in capitals", document(R"("Orvane-export")", manifest("1"), archive), not_orvane},
        {"mark with a space", document(R"("orvane-export ")", manifest("1"), archive), not_orvane},
        {"version 2 otherwise broken", document(mark, R"({"format_version":2})", "[]"), newer},
        {"version 2 other mark", document(R"("other")", manifest("2"), archive), not_orvane},
        {"version 2 truncated", document(mark, manifest("2"), archive).substr(0, 200), not_orvane},
        {"version 2 trailing text", document(mark, manifest("2"), archive) + "x", not_orvane},
        {"version -1", document(mark, manifest("-1"), archive), not_orvane},
        {"version 1.5", document(mark, manifest("1.5"), archive), not_orvane},
        {"version 2^32", document(mark, manifest("4294967296"), archive), not_orvane},
        {"no counts", document(mark, R"({"format_version":1,"app_version":"1","exported_at":"2024-05-01T10:00:00Z"})", archive), not_orvane},
        {"bad instant", document(mark, R"({"format_version":1,"app_version":"1","exported_at":"soon","counts":)" + counts + "}", archive), not_orvane},
        {"archive an array", document(mark, manifest("1"), "[" + task_text() + "]"), not_orvane},
        {"archive a string", document(mark, manifest("1"), R"("{}")"), not_orvane},
        {"byte-order mark", "\xEF\xBB\xBF" + document(mark, manifest("1"), archive), not_orvane},
        {"manifest twice", R"({"manifest":{},)" + document(mark, manifest("1"), archive).substr(1), not_orvane},
        {"top-level array", "[" + mark + "," + manifest("1") + "," + archive + "]", not_orvane},
        {"no archive", R"({"format":"orvane-export","manifest":)" + manifest("1") + "}", not_orvane},
    };
    for (const Case& c : cases) {
        auto read = read_export_document(c.text);
        // Every refusal other than newer is folded into not_orvane.
        const Want got = read ? ok : read.error() == DocumentRefusal::newer ? newer : not_orvane;
        EXPECT_EQ(got, c.want) << c.name;
        // The archive must come back as the exact text that went in, not parsed and written again.
        if (read) { EXPECT_EQ(read->archive.view(), archive) << c.name; }
    }
}

}  // namespace
}  // namespace orvane::archive
