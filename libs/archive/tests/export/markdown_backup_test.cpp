/*
 * Checks the Markdown backup in both directions: the exact text written for small vaults, the
 * outline a CommonMark reader gets from it, and the matching that recognises its headings and
 * let-go marks again. Whole backups go through one helper with a fixed clock, which keeps the
 * export time constant, while single task lines are written directly with hand-made tag names. The
 * matching tests build their table from the same catalogue texts the writer uses, so wording and
 * recognition are held together.
 */
#include "orvane/archive/export/markdown_backup.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvane/base/clock_zone.hpp"
#include "orvane/testing/manual_clock.hpp"
#include "support/export_fixture.hpp"

namespace orvane::archive {
namespace {

using namespace testing;
using domain::Horizon;
using domain::TaskStatus;

// 2024-05-01 12:34:56 UTC
const base::ManualClock kClock{std::chrono::system_clock::time_point(std::chrono::seconds(1714566896))};

// Leaves the zone null unless a test passes one; the export time then comes out in UTC, as the
// expected title blocks have it.
std::string backup(const Catalogue& c, std::string_view locale, const std::vector<domain::Task>& tasks,
                   const std::vector<domain::List>& lists = {}, const std::vector<domain::Tag>& tags = {},
                   const date::time_zone* zone = nullptr) {
    return write_markdown_backup(c.texts, locale, tasks, lists, tags, zone, kClock);
}

constexpr std::string_view kEnglishTop = "# Orvane - To Do Vault Backup\n\n*Exported at 2024-05-01 12:34:56 UTC*\n\n";

// Without tasks no view section is written at all, but the logbook heading stays and carries a
// placeholder sentence. Both the English and the German output are compared in full, blank lines
// included.
TEST(MarkdownBackup, NoTasksGivesTitleTimeAndEmptyLogbook) {
    Catalogue c;
    EXPECT_EQ(backup(c, "en", {}),
              std::string(kEnglishTop) +
                  "## Celebration Logbook (Completed & Let Go)\n\n*No completed or let-go tasks recorded yet.*\n");
    EXPECT_EQ(backup(c, "de", {}),
              "# Orvane - To Do: Sicherung\n\n*Exportiert am 2024-05-01 12:34:56 UTC*\n\n"
              "## Erfolgstagebuch (erledigt und losgelassen)\n\n*Noch keine erledigten oder losgelassenen Aufgaben.*\n");
}

// Four tasks have the horizon today, yet the heading counts two: the completed one moves to the
// logbook and the archived one is left out of the backup entirely.
TEST(MarkdownBackup, SectionsInViewOrderWithGroupsInByteOrder) {
    Catalogue c;
    auto work = task("Write report", TaskStatus::active, Horizon::today);
    work.list_id = id(1);
    auto loose = task("Water plants", TaskStatus::active, Horizon::today);
    // "Zeta" has to come before "alpha" because the groups are ordered by bytes and 'Z' (0x5A) is
    // less than 'a' (0x61). An order that ignores case would swap them.
    auto zeta = task("z", TaskStatus::active, Horizon::someday);
    zeta.list_id = id(2);
    auto alpha = task("a", TaskStatus::active, Horizon::someday);
    alpha.list_id = id(3);
    // No list has id 9, so the task is kept under a heading made from the id itself instead of
    // being lost or moved to the inbox.
    auto gone = task("orphan", TaskStatus::active, Horizon::upcoming);
    gone.list_id = id(9);
    auto done = task("Finished", TaskStatus::completed, Horizon::today);
    auto archived = task("Hidden", TaskStatus::archived, Horizon::today);
    std::vector<domain::List> lists{list(1, "Work"), list(2, "Zeta"), list(3, "alpha")};
    EXPECT_EQ(backup(c, "en", {work, loose, zeta, alpha, gone, done, archived}, lists),
              std::string(kEnglishTop) +
                  "## Today (2)\n\n"
                  "### Inbox\n\n- [ ] Water plants\n\n"
                  "### Work\n\n- [ ] Write report\n\n"
                  "## Upcoming (1)\n\n"
                  "### List " + id(9).to_string() + "\n\n- [ ] orphan\n\n"
                  "## Someday (2)\n\n"
                  "### Zeta\n\n- [ ] z\n\n"
                  "### alpha\n\n- [ ] a\n\n"
                  "## Celebration Logbook (Completed & Let Go)\n\n"
                  "- [x] Finished\n");
}

TEST(MarkdownBackup, TaskLineMarksTagsDatesEstimateNotesAndSteps) {
    auto berlin = base::find_time_zone("Europe/Berlin");
    auto tokyo = base::find_time_zone("Asia/Tokyo");
    ASSERT_NE(berlin, nullptr);
    TagNames tags{{id(1), "deep work"}, {id(2), "home"}};
    struct Case {
        std::string name;
        domain::Task task;
        const TagNames* tags;
        std::string lines;
    };
    auto let_go = task("Drop it", TaskStatus::let_go);
    // Id 3 has no name in the table and is skipped without leaving a gap; the others keep the
    // order of tag_ids. The blank in "deep work" becomes a hyphen, so the tag stays one word.
    let_go.tag_ids = {id(1), id(3), id(2)};
    auto due = task("Due late", TaskStatus::active);
    // In Berlin, at UTC+1 on this day, the instant is already 00:30 on 6 March, so the written
    // date depends on the zone.
    due.due_date = at(1709681400);  // 2024-03-05 23:30 UTC
    due.time_zone = "Europe/Berlin";
    auto misspelt = due;
    misspelt.time_zone = "Europe/Berlinn";
    auto full = task("All", TaskStatus::completed);
    full.do_date = *domain::new_civil_date(2024, 3, 1);
    full.estimated_minutes = 25;
    // Blank lines, including the one ending in a carriage return, are dropped and the rest
    // trimmed, which leaves two quoted lines.
    full.description = "first\n\n   \r\n  second  ";
    full.subtasks = {step("one", true), step("two", false)};
    full.tag_ids = {id(2)};
    TagNames none;
    Case cases[] = {
        {"let go with tags", let_go, &tags, "- [-] Drop it #deep-work #home *(Lâchée)*\n"},
        {"unknown tags skipped", let_go, &none, "- [-] Drop it *(Lâchée)*\n"},
        {"due in its own zone", due, &tags, "- [ ] Due late @due(2024-03-06)\n"},
        {"unknown zone falls back", misspelt, &tags, "- [ ] Due late @due(2024-03-06)\n"},
        {"everything", full, &tags,
         "- [x] All #home @do(2024-03-01) ~25m\n  > first\n  > second\n  - [x] one\n  - [ ] two\n"},
    };
    for (const auto& k : cases) {
        std::string out;
        // Tokyo is the zone to fall back on when the task's own is unknown. The let-go word is
        // passed for each row but shows up only where the status is let_go.
        write_backup_task_line(out, k.task, *k.tags, "Lâchée", tokyo);
        EXPECT_EQ(out, k.lines) << k.name;
    }
    std::string out;
    write_backup_task_line(out, misspelt, tags, "x", berlin);
    EXPECT_EQ(out, "- [ ] Due late @due(2024-03-06)\n");
    out.clear();
    // With neither a known task zone nor a fallback, the date is the UTC one, 5 March, a day
    // earlier than with Berlin.
    write_backup_task_line(out, misspelt, tags, "x", nullptr);
    EXPECT_EQ(out, "- [ ] Due late @due(2024-03-05)\n");
}

// A line break in a title, a step title, a tag name or a list name would end
// the item or heading there, and the rest would read back as a heading or a
// task of its own.
TEST(MarkdownBackup, LineBreaksInsideOneLineBecomeBlanks) {
    Catalogue c;
    // Holds all three kinds of break, "\n", "\r\n" and a lone "\r"; each must turn into a single
    // blank, the pair included.
    auto t = task("Buy milk\n# Not a heading\r\n- [ ] not a task\rend", TaskStatus::active, Horizon::today);
    t.list_id = id(1);
    t.tag_ids = {id(5)};
    t.subtasks = {step("step\n## two", false)};
    // Notes may span lines, so a break here isn't flattened. It starts another quoted line with
    // its own "> ", which keeps the "#" from opening a heading.
    t.description = "note\r# also not a heading";
    std::string out = backup(c, "en", {t}, {list(1, "Home\n## Fake")}, {tag(5, "a\nb")});
    EXPECT_NE(out.find("### Home ## Fake\n\n"
                       "- [ ] Buy milk # Not a heading - [ ] not a task end #a-b\n"
                       "  > note\n  > # also not a heading\n"
                       "  - [ ] step ## two\n"),
              std::string::npos)
        << out;
}

// cmark, a real CommonMark reader, sees the backup's headings and exactly one
// list item per task, a title with line breaks included.
TEST(MarkdownBackup, CmarkReadsTheHeadingsAndOneItemPerTask) {
    Catalogue c;
    auto today = task("Call Anna\nthen Bob", TaskStatus::active, Horizon::today);
    today.subtasks = {step("dial\n# number", false)};
    today.description = "line one\nline two";
    auto later = task("Plan trip", TaskStatus::active, Horizon::later);
    later.list_id = id(1);
    auto done = task("Shipped\r\n## it", TaskStatus::completed);
    auto dropped = task("Old idea", TaskStatus::let_go);
    std::string out = backup(c, "en", {today, later, done, dropped}, {list(1, "Travel")});
    // cmark turns the backup into XML and the script reduces that to a JSON list. The number after
    // an item's text matches its steps: 1 for the call with one step, 0 for the rest.
    std::string printed = run_peer(std::string(ORVANE_CMARK) + " --to xml {} | " + ORVANE_PYTHON3 + " " +
                                       ORVANE_TEST_DATA_DIR + "/markdown_outline.py",
                                   out);
    // The last argument turns exceptions off, so unreadable output becomes a discarded value that
    // fails the array check below and gets printed.
    auto outline = nlohmann::json::parse(printed, nullptr, false);
    ASSERT_TRUE(outline.is_array()) << printed;
    // The "json" delimiter is needed because texts such as "Today (1)" contain a bracket followed
    // by a quote, which would end a plain raw string early.
    auto expected = nlohmann::json::parse(R"json([
        ["h1", "Orvane - To Do Vault Backup"],
        ["paragraph", "Exported at 2024-05-01 12:34:56 UTC"],
        ["h2", "Today (1)"],
        ["h3", "Inbox"],
        ["item", "[ ] Call Anna then Bob", 1],
        ["h2", "Later (1)"],
        ["h3", "Travel"],
        ["item", "[ ] Plan trip", 0],
        ["h2", "Celebration Logbook (Completed & Let Go)"],
        ["item", "[x] Shipped ## it", 0],
        ["item", "[-] Old idea (Let Go)", 0]
    ])json");
    EXPECT_EQ(outline, expected) << printed;
}

// A section count written with grouping ("1,000", "1 000") is no count to
// the heading reader, so a large section would come back as a list.
TEST(MarkdownBackup, LargeSectionCountsReadBackAsViews) {
    Catalogue c;
    std::vector<domain::Task> many(1234, task("t", TaskStatus::active, Horizon::upcoming));
    auto table = markdown_backup_headings(c.texts);
    for (std::string_view locale : {"en", "fr", "es", "de", "pt-BR"}) {
        std::string out = backup(c, locale, many);
        // The only tasks are upcoming ones, so the first second-level heading is theirs. Adding 4
        // skips the newline, both hashes and the blank, leaving the heading text alone.
        auto start = out.find("\n## ") + 4;
        std::string heading = out.substr(start, out.find('\n', start) - start);
        EXPECT_NE(heading.find("(1234)"), std::string::npos) << locale << ": " << heading;
        EXPECT_EQ(match_backup_heading(table, 2, heading), HeadingMatch::of(Horizon::upcoming)) << locale;
    }
}

TEST(MarkdownBackup, HeadingsAreKnownInEveryLanguage) {
    Catalogue c;
    auto table = markdown_backup_headings(c.texts);
    // Five languages with seven headings each: the title, the logbook and the five views matched
    // below.
    ASSERT_EQ(table.headings.size(), 5u * 7u);
    ASSERT_EQ(table.let_go_texts.size(), 5u);
    EXPECT_EQ(table.headings[2].folded, "today");
    EXPECT_EQ(table.let_go_texts[0], "let go");
    using M = HeadingMatch;
    // A view needs level 2 and a number in brackets, zero included; "Today", "Today ()" and "Today
    // (x)" match nothing. The title at level 1 and the logbook at level 2 end the current section
    // instead. Case and outer blanks don't matter.
    struct Case {
        int level;
        std::string_view text;
        M match;
    } cases[] = {
        {2, "Aujourd’hui (5)", M::of(Horizon::today)},
        {2, "  Heute (0)  ", M::of(Horizon::today)},
        {2, "Em breve (12)", M::of(Horizon::upcoming)},
        {2, "Más tarde (3)", M::of(Horizon::later)},
        {2, "Irgendwann (1)", M::of(Horizon::someday)},
        {2, "Caixa de entrada (2)", M::of(Horizon::inbox)},
        {2, "Entrada (2)", M::of(Horizon::inbox)},
        {1, "Aujourd’hui (5)", M::none()},
        {2, "Aujourd’hui", M::none()},
        {2, "Today ()", M::none()},
        {2, "Today (x)", M::none()},
        {3, "Today (1)", M::none()},
        {2, "Celebration Logbook (Completed & Let Go)", M::leave_section()},
        {1, "orvane - to do vault backup", M::leave_section()},
        {1, "Orvane - Backup do cofre de tarefas", M::leave_section()},
        {2, "Work", M::none()},
    };
    for (const auto& k : cases)
        EXPECT_EQ(match_backup_heading(table, k.level, k.text), k.match) << k.level << ' ' << k.text;
    // An empty table must simply match nothing.
    EXPECT_EQ(match_backup_heading(BackupHeadings{}, 2, "Today (1)"), M::none());
}

TEST(MarkdownBackup, LetGoMarkOfAnyLanguageComesOff) {
    Catalogue c;
    auto table = markdown_backup_headings(c.texts);
    // The mark counts only in its full form, asterisks and brackets included, and with a whole
    // known word: "Gelassen" is just the tail of "Losgelassen" and stays. Text without a mark
    // comes back unchanged, and a mark alone leaves an empty title.
    struct Case {
        std::string_view text;
        LetGoSplit split;
    } cases[] = {
        {"Old idea *(Losgelassen)*", {"Old idea", true}},
        {"Old idea   *(let go)*  ", {"Old idea", true}},
        {"Idée *(Lâchée)*", {"Idée", true}},
        {"Old idea *(Gelassen)*", {"Old idea *(Gelassen)*", false}},
        {"Old idea (Let Go)", {"Old idea (Let Go)", false}},
        {"*(Let Go)*", {"", true}},
    };
    for (const auto& k : cases) EXPECT_EQ(split_let_go_suffix(table, k.text), k.split) << k.text;
}

}  // namespace
}  // namespace orvane::archive
