/*
 * Checks how CSV text becomes records and what is reported about rows that cannot be read. A
 * reader opened on a text hands out one result at a time: nothing at the end, otherwise a record
 * or an error, and read_csv_records drains it into good records plus a tally of skipped rows with
 * their messages. Line numbers run through all of this, since records, errors and messages refer
 * to the line where a row starts. The later tests cover what is made of the cells: words for a
 * task's status, and the order of day, month and year judged from whole columns.
 */
#include "orvane/archive/import/csv_records.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../support/export_fixture.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::archive {
namespace {

using Cells = std::vector<std::string>;

// The outer optional says whether the text has ended, the inner value whether the row could be
// read. An unreadable row fails the test but does not stop the loop, so the rows after it are
// still collected.
std::vector<CsvRecord> all_records(std::string_view text) {
    CsvReader reader = open_csv_reader(text);
    std::vector<CsvRecord> out;
    while (auto r = reader.next()) {
        EXPECT_TRUE(r->has_value()) << text;
        if (r->has_value()) out.push_back(**r);
    }
    return out;
}

TEST(CsvRecords, ARecordReadIntoAgainHoldsOnlyTheNewRow) {
    // Wider and narrower rows after each other, long cells after short
    // ones, an unreadable row between, and a quoted cell across lines.
    const std::string_view texts[] = {
        "a,b,c,d,e\nx\n  a much longer first cell than before  ,y\n\"q\nr\",\"s\"\"t\"\n,,\n",
        "one\ntwo,three,four\n\xff,bad\nfive\n",
    };
    for (const auto text : texts) {
        CsvReader fresh = open_csv_reader(text), reused = open_csv_reader(text);
        // Declared outside the loop on purpose: next_into gets the same record each time, so cells
        // left from a wider or longer row would show up in the comparison.
        CsvRecord row;
        while (true) {
            auto want = fresh.next();
            auto got = reused.next_into(row);
            ASSERT_EQ(want.has_value(), got.has_value()) << text;
            if (!want) break;
            ASSERT_EQ(want->has_value(), got->has_value()) << text;
            // After an error just the errors are compared, as row holds no result then. The next
            // good row still goes through the same record, so leftovers of the failed one would be
            // seen there.
            if (*want) EXPECT_EQ(**want, row) << text;
            else EXPECT_EQ(want->error(), got->error()) << text;
        }
    }
}

// The delimiter seen most often outside quotes on that line wins: three tabs beat two commas. Two
// of each gives the comma, as does a text with no delimiter at all. In "a;b;c" followed by
// "x,y,z,w" the second line has no say, though it holds more commas.
TEST(CsvRecords, DelimiterComesFromTheFirstNonBlankLine) {
    struct Case {
        std::string_view text;
        char delimiter;
    } cases[] = {
        {"a;b;c\nx,y,z,w", ';'}, {"a,b;c", ','},        {"a\tb\tc,d,e", ','}, {"a\tb\tc\td,e,f", '\t'},
        {"\"a,b,c\";d;e", ';'},  {"", ','},             {"\n  \n\t\n", ','},  {"\n \r\nx;y", ';'},
        {"plain", ','},          {"\"a;b\",\"c;d\"", ','},
    };
    for (const auto& k : cases) EXPECT_EQ(sniff_csv_delimiter(k.text), k.delimiter) << k.text;
}

TEST(CsvRecords, RecordsKnowTheirLineAndAreTrimmedAndRagged) {
    struct Case {
        std::string_view text;
        std::vector<CsvRecord> records;
    } cases[] = {
        {"Title,Due\n a , b \n\nc\n", {{1, {"Title", "Due"}}, {2, {"a", "b"}}, {4, {"c"}}}},
        {"T\r\n\"two\r\nlines\",x\r\nnext,1,2,3\r\rlast",
         {{1, {"T"}}, {2, {"two\r\nlines", "x"}}, {4, {"next", "1", "2", "3"}}, {6, {"last"}}}},
        {"\"say \"\"hi\"\"\",b\"c\",\"ab\"cd", {{1, {"say \"hi\"", "b\"c\"", "abcd"}}}},
        {",,\n\"\"", {{1, {"", "", ""}}, {2, {""}}}},
        {"", {}},
    };
    for (const auto& k : cases) EXPECT_EQ(all_records(k.text), k.records) << k.text;
    // Asking for a cell past the end of a short row gives an empty one, so callers need not check
    // the width of ragged rows.
    EXPECT_EQ(CsvRecord({1, {"a"}}).cell(3), "");
}

TEST(CsvRecords, AQuoteNeverClosedIsNoRowAndSaysWhereItOpened) {
    struct Case {
        std::string_view text;
        std::vector<CsvRecord> before;  // the records read before it
        std::size_t row, quote_line;
    } cases[] = {
        {"Title,Notes\nMilk,\"two\nBread,x\nEggs,y\n", {{1, {"Title", "Notes"}}}, 2, 2},
        {"T\na\nb,\"ok\"\n\"c\n\nd\n", {{1, {"T"}}, {2, {"a"}}, {3, {"b", "ok"}}}, 4, 4},
        {"T,N\nx,\"closed\nacross\",\"then open\nz", {{1, {"T", "N"}}}, 2, 3},
        {"\"open to the end\nstill", {}, 1, 1},
    };
    for (const auto& k : cases) {
        CsvReader reader = open_csv_reader(k.text);
        std::vector<CsvRecord> read;
        std::optional<CsvReadError> failed;
        // The loop runs on past the error, so it also shows that the reader comes to an end and
        // gives no rows from the swallowed lines.
        while (auto r = reader.next()) {
            if (r->has_value()) read.push_back(**r);
            else failed = r->error();
        }
        EXPECT_EQ(read, k.before) << k.text;
        ASSERT_TRUE(failed) << k.text;
        EXPECT_EQ(failed->line, k.row) << k.text;
        EXPECT_EQ(failed->open_quote_line, k.quote_line) << k.text;
    }
    testing::Catalogue c;
    SkippedRows skipped;
    CsvReader reader = open_csv_reader("Title\nMilk\n\"Bread\nEggs\n");
    // The last argument is added to the row numbers in messages; with 0 they are the lines of the
    // text. The title row was not read off beforehand, so it counts as one of the two records.
    const auto records = read_csv_records(reader, skipped, c.texts, 0);
    EXPECT_EQ(records.size(), 2u);
    ASSERT_EQ(skipped.english.size(), 1u);
    EXPECT_EQ(skipped.english[0], "Row 3 to the end: the quote opened on line 3 is never closed");
}

// A quote that runs a cell across lines and then closes with more text
// after it joined rows that were never one: the lines are no row, and the
// rows after them are read as they are. On one line, text after a closing
// quote is kept, as spreadsheets write it.
TEST(CsvRecords, AQuotedCellAcrossLinesClosingMidCellIsNoRowAndNamesItsLines) {
    struct Case {
        std::string_view text;
        std::vector<CsvRecord> read;
        std::size_t row, last;
    } cases[] = {
        {"Title,List\n\"Broken quote task,Errands\nAnother bad\" one,Home\nBuy milk,Errands\n",
         {{1, {"Title", "List"}}, {4, {"Buy milk", "Errands"}}}, 2, 3},
        {"T;N\n\"a\n\nb\"c;d\r\ne;f", {{1, {"T", "N"}}, {5, {"e", "f"}}}, 2, 4},
        {"T\tN\n\"x\ny\"  z\tw\n", {{1, {"T", "N"}}}, 2, 3},
    };
    for (const auto& k : cases) {
        CsvReader reader = open_csv_reader(k.text);
        std::vector<CsvRecord> read;
        std::vector<CsvReadError> failed;
        while (auto r = reader.next()) {
            if (r->has_value()) read.push_back(**r);
            else failed.push_back(r->error());
        }
        EXPECT_EQ(read, k.read) << k.text;
        // The whole joined span gives one error, not one for each line in it.
        ASSERT_EQ(failed.size(), 1u) << k.text;
        EXPECT_EQ(failed[0].line, k.row) << k.text;
        EXPECT_EQ(failed[0].broken_quote_last_line, k.last) << k.text;
        // The two kinds of quote error are told apart by which field is set: the closing line
        // here, the opening line for a quote that never closes.
        EXPECT_FALSE(failed[0].open_quote_line) << k.text;
    }
    // A cell across lines that closes before a delimiter, a line end or the
    // end, with blanks between, is sound.
    EXPECT_EQ(all_records("T,N\n\"two\nlines\" ,x\n\"end\nhere\"  \n\"last\nline\""),
              (std::vector<CsvRecord>{{1, {"T", "N"}}, {2, {"two\nlines", "x"}}, {4, {"end\nhere"}}, {6, {"last\nline"}}}));
    testing::Catalogue c;
    SkippedRows skipped;
    CsvReader reader = open_csv_reader(cases[0].text);
    EXPECT_EQ(read_csv_records(reader, skipped, c.texts, 0).size(), 2u);
    ASSERT_EQ(skipped.english.size(), 1u);
    EXPECT_EQ(skipped.english[0],
              "Rows 2 to 3: the quote opened on line 2 closes in the middle of a cell, so these rows were left out");
}

// Python's csv module writes awkward rows in each delimiter; we read back
// the same cells (trimmed, as our reader trims).
TEST(CsvRecords, ReadsWhatPythonsCsvWriterWrites) {
    std::string printed =
        testing::run_peer(std::string(ORVANE_PYTHON3) + " " + ORVANE_TEST_DATA_DIR + "/csv_fixtures.py", "");
    auto fixtures = nlohmann::json::parse(printed, nullptr, false);
    // Output that is not JSON parses to a discarded value instead of throwing; it is no array, so
    // the test stops here and shows what was printed.
    ASSERT_TRUE(fixtures.is_array()) << printed;
    for (const auto& f : fixtures) {
        std::string text = f["text"];
        std::vector<CsvRecord> records = all_records(text);
        std::vector<Cells> expected;
        for (const auto& row : f["rows"]) {
            Cells cells;
            for (const auto& c : row) cells.emplace_back(base::trim_white_space(c.get<std::string>()));
            // Python writes a lone empty cell as "" so it stays a record.
            expected.push_back(cells);
        }
        ASSERT_EQ(records.size(), expected.size()) << text;
        // Cells alone are compared, as the fixtures' rows are plain lists of cells with no line
        // numbers.
        for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].cells, expected[i]) << text;
        EXPECT_EQ(sniff_csv_delimiter(text), f["d"].get<std::string>()[0]);
    }
}

TEST(CsvRecords, SkippedRowsCountAllAndKeepFiveReasons) {
    testing::Catalogue c;
    std::string text = "Title,Due\nok,1\n\xFF\xFE,2\n";
    for (int i = 0; i < 6; ++i) text += "bad\x80,x\n";
    CsvReader reader = open_csv_reader(text);
    ASSERT_TRUE(reader.next()->has_value());
    SkippedRows skipped;
    auto records = read_csv_records(reader, skipped, c.texts, 10);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].line, 2u);
    EXPECT_EQ(skipped.count, 7u);
    ASSERT_EQ(skipped.reasons.size(), 5u);
    EXPECT_EQ(skipped.reasons[0].id, "import-skip-unreadable");
    EXPECT_EQ(skipped.reasons[0].args.at("row"), LocalizedMessage::Value(std::int64_t{13}));
    EXPECT_EQ(skipped.english[0], "Row 13: could not be read (invalid UTF-8 in field 1 of the record on line 3)");
    EXPECT_EQ(skipped.english[4].substr(0, 7), "Row 17:");

    SkippedRows untitled;
    // A row whose cells are all blank is not reported as untitled; it takes some other filled
    // cell, like the date in the next row, for the missing title to count.
    note_untitled_row(untitled, c.texts, {2, {"", " ", ""}}, 0);
    EXPECT_EQ(untitled.count, 0u);
    note_untitled_row(untitled, c.texts, {3, {"", "2024-05-01"}}, 0);
    EXPECT_EQ(untitled.count, 1u);
    EXPECT_EQ(untitled.english, (std::vector<std::string>{"Row 3: no title"}));
}

TEST(CsvRecords, StatusWords) {
    struct Case {
        std::string_view cell;
        StatusWordKind kind;
        // Whether a word means open is asked apart from its kind, since both "To Do" and "In
        // progress" are of unknown kind but just the first is open. Case, outer blanks and a
        // hyphen in place of a space make no difference.
        bool open;
    } cases[] = {
        {" Done ", StatusWordKind::completed, false},   {"TRUE", StatusWordKind::completed, false},
        {"Erledigt", StatusWordKind::completed, false}, {"Terminée", StatusWordKind::completed, false},
        {"Let-Go", StatusWordKind::let_go, false},      {"Annulé", StatusWordKind::let_go, false},
        {"-1", StatusWordKind::let_go, false},          {"Archived", StatusWordKind::archived, false},
        {"In progress", StatusWordKind::unknown, false}, {"To Do", StatusWordKind::unknown, true},
        {"needsAction", StatusWordKind::unknown, true}, {"À faire", StatusWordKind::unknown, true},
        {"Offen", StatusWordKind::unknown, true},     {"0", StatusWordKind::unknown, true},
        {"", StatusWordKind::unknown, false},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(status_word_kind(k.cell), k.kind) << k.cell;
        EXPECT_EQ(is_open_status_word(k.cell), k.open) << k.cell;
    }
}

}  // namespace
}  // namespace orvane::archive

namespace orvane::archive {
namespace {

// Dates that fit one order alone act as votes. "03/04/2024" fits both, "15/04/2024" speaks for day
// first and "04/20/2024" for month first; such a tie keeps the hint as it was, and one more
// "13/04/2024" tips it. A single "12-13-05" rules out year first for the dashes, since 13 is no
// month, and then 24 and 25 in front outvote it for day first.
TEST(CsvRecords, DateOrderIsInferredFromTheWholeFile) {
    auto hints_with = [](bool day_first) {
        ImportLocaleHints h;
        h.reference_date = *domain::new_civil_date(2026, 6, 1);
        h.day_first = day_first;
        return h;
    };
    auto rows = [](std::vector<std::string> dates) {
        std::vector<CsvRecord> records;
        for (auto& d : dates) records.push_back({records.size() + 2, {"task", std::move(d)}});
        return records;
    };
    struct Case {
        std::vector<std::string> dates;
        bool day_first_before;
        bool day_first, year_first_dash;
    } cases[] = {
        {{"03/04/2024", "15/04/2024", "04/20/2024"}, false, false, false},
        {{"03/04/2024", "15/04/2024", "04/20/2024"}, true, true, false},
        {{"03/04/2024", "15/04/2024", "04/20/2024", "13/04/2024"}, false, true, false},
        {{"24-05-12", "25-01-30"}, false, false, true},
        {{"24-05-12", "25-01-30", "12-13-05"}, false, true, false},
        {{"05.04.24"}, false, true, false},
        {{"2024-05-04", "not a date", ""}, false, false, false},
    };
    for (const auto& k : cases) {
        // Column 7 lies beyond these two-cell rows, so the call also covers a date column that a
        // short row lacks.
        auto h = infer_date_order(hints_with(k.day_first_before), rows(k.dates), {1, 7});
        EXPECT_EQ(h.day_first, k.day_first) << ::testing::PrintToString(k.dates);
        EXPECT_EQ(h.year_first_dash, k.year_first_dash) << ::testing::PrintToString(k.dates);
        EXPECT_FALSE(h.year_first_slash);
    }
}

}  // namespace
}  // namespace orvane::archive
