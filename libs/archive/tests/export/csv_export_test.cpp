/*
 * Feeds small task lists to write_csv_export and compares the result byte for byte. The csv helper
 * runs the writer and body cuts off the header line, so that tests can look at the data rows
 * alone. Expected rows are spelt out comma by comma over twelve columns, so a new or moved column
 * changes many of the literals. The last test has Python's own CSV reader check the quoting.
 */
#include "orvane/archive/export/csv_export.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvane/archive/import/labels.hpp"
#include "support/export_fixture.hpp"

namespace orvane::archive {
namespace {

using namespace testing;
using domain::Horizon;
using domain::TaskStatus;

constexpr std::string_view kEnglishHeader =
    "List,Title,Description,Status,Horizon,DoDate,DueDate,Priority,EstimatedMinutes,Tags,Subtasks,CompletedAt\n";

// A refused export is recorded as a failure and comes back as an empty string, so the calling test
// runs on. body copes with that: find gives npos, npos + 1 wraps to 0, and the empty text is
// returned.
std::string csv(const Catalogue& c, std::string_view locale, const std::vector<domain::Task>& tasks,
                const std::vector<domain::List>& lists = {}, const std::vector<domain::Tag>& tags = {}) {
    auto out = write_csv_export(c.texts, locale, tasks, lists, tags);
    EXPECT_TRUE(out.has_value());
    return out.value_or("");
}

// The rows after the header, without the byte-order mark.
std::string body(const std::string& text) { return text.substr(text.find('\n') + 1); }

TEST(CsvExport, NoTasksGivesTheMarkAndTheHeaderOnly) {
    Catalogue c;
    EXPECT_EQ(csv(c, "en", {}), "\xEF\xBB\xBF" + std::string(kEnglishHeader));
}

TEST(CsvExport, HeadersComeFromTheCatalogueWithoutIsolationMarks) {
    Catalogue c;
    struct Case {
        std::string_view locale, header;
    } cases[] = {
        {"fr", "Liste,Titre,Description,Statut,Horizon,Prévue le,Échéance,Énergie,Durée estimée (min),Étiquettes,"
               "Étapes,Terminée le\n"},
        {"de", "Liste,Titel,Beschreibung,Status,Zeitraum,Geplant am,Fällig am,Priorität,Geschätzte Minuten,Tags,"
               "Teilaufgaben,Erledigt am\n"},
        {"es", "Lista,Título,Descripción,Estado,Horizonte,Fecha prevista,Fecha límite,Prioridad,Minutos estimados,"
               "Etiquetas,Pasos,Finalizada el\n"},
        {"pt-BR", "Lista,Título,Descrição,Status,Horizonte,Data planejada,Prazo,Energia,Duração estimada (min),"
                  "Etiquetas,Etapas,Concluída em\n"},
        {"xx", kEnglishHeader},
    };
    std::vector<domain::Task> tasks{task("Same")};
    const std::string english_rows = body(csv(c, "en", tasks));
    for (const auto& k : cases) {
        std::string out = csv(c, k.locale, tasks);
        // Skips the three mark bytes and keeps the newline: with the newline at index n,
        // characters 3 to n number n - 2. For a header of just A the newline is at 4 and the
        // length is 2.
        EXPECT_EQ(out.substr(3, out.find('\n') - 2), k.header) << k.locale;
        EXPECT_EQ(body(out), english_rows) << k.locale;  // only the header differs
    }
}

// Two separate steps are pinned here. A first character of =, +, -, @, tab or carriage return gets
// an apostrophe in front; a comma, quote or line break anywhere brings quotes, with inner quotes
// doubled. The apostrophe lands inside the quotes, and a tab is guarded without being quoted.
TEST(CsvExport, CellsAreQuotedAndGuardedOnlyWhereNeeded) {
    Catalogue c;
    struct Case {
        std::string title;
        std::string cell;
    } cases[] = {
        {"Plain", "Plain"},
        {"Call Anna, Bob", "\"Call Anna, Bob\""},
        {"Say \"hi\"", "\"Say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=1+1", "'=1+1"},
        {"+33 phone", "'+33 phone"},
        {"-minus", "'-minus"},
        {"@home", "'@home"},
        {"\ttab", "'\ttab"},
        {"\rcr", "\"'\rcr\""},
        {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
        {"", ""},
    };
    for (const auto& k : cases) {
        std::string row = body(csv(c, "en", {task(k.title)}));
        // The leading comma closes an empty List cell; the seven commas after Inbox are seven
        // empty columns, DoDate to CompletedAt.
        EXPECT_EQ(row, ',' + k.cell + ",,Active,Inbox,,,,,,,\n") << k.title;
    }
}

TEST(CsvExport, EveryColumnOfAFullRow) {
    Catalogue c;
    auto t = task("Pay rent", TaskStatus::completed, Horizon::today);
    t.list_id = id(1);
    t.description = "-first\nsecond";
    t.do_date = *domain::new_civil_date(2024, 3, 5);
    t.due_date = at(1709632800, 500'000'000);  // 2024-03-05T10:00:00.5Z
    t.emotional_weight = domain::EmotionalWeight::heavy_admin;
    t.estimated_minutes = 45;
    // No tag record is passed for id 99, so the id itself is written; the comma that joins the
    // names forces quotes round the cell.
    t.tag_ids = {id(10), id(11), id(99)};
    t.subtasks = {step("Buy", true), step("Cook", false)};
    t.completed_at = at(1709640000);
    // With both finish times set, the completed task shows completed_at (12:00), not let_go_at
    // (14:46:40).
    t.let_go_at = at(1709650000);
    std::string row = body(csv(c, "en", {t}, {list(1, "Home")}, {tag(10, "work"), tag(11, "home")}));
    EXPECT_EQ(row, "Home,Pay rent,\"'-first\nsecond\",Completed,Today,2024-03-05,2024-03-05T10:00:00.500+00:00,"
                   "HeavyAdmin,45,\"work, home, " + id(99).to_string() +
                       "\",[x] Buy | [ ] Cook,2024-03-05T12:00:00+00:00\n");
}

TEST(CsvExport, FixedWordsListsAndFinishTimes) {
    Catalogue c;
    struct Case {
        TaskStatus status;
        Horizon horizon;
        std::optional<domain::EmotionalWeight> weight;
        std::string words;
    } cases[] = {
        {TaskStatus::active, Horizon::upcoming, domain::EmotionalWeight::quick_win, "Active,Upcoming,,,QuickWin"},
        {TaskStatus::let_go, Horizon::later, domain::EmotionalWeight::low_energy, "LetGo,Later,,,LowEnergy"},
        {TaskStatus::archived, Horizon::someday, domain::EmotionalWeight::medium_energy,
         "Archived,Someday,,,MediumEnergy"},
        {TaskStatus::active, Horizon::inbox, domain::EmotionalWeight::high_energy, "Active,Inbox,,,HighEnergy"},
    };
    // Run in French to show that the status, horizon and priority words are fixed, whatever
    // language the header is in.
    for (const auto& k : cases) {
        auto t = task("t", k.status, k.horizon);
        t.emotional_weight = k.weight;
        EXPECT_EQ(body(csv(c, "fr", {t})), ",t,," + k.words + ",,,,\n")
            << k.words;
    }
    // A deleted list shows its id, a let-go task its let-go time, archived tasks are written too.
    auto gone = task("orphan", TaskStatus::let_go);
    gone.list_id = id(7);
    // Zero is a real instant and must be written as 1970, not taken for a missing time.
    gone.let_go_at = at(0);
    EXPECT_EQ(body(csv(c, "en", {gone}, {list(1, "Other")})),
              id(7).to_string() + ",orphan,,LetGo,Inbox,,,,,,,1970-01-01T00:00:00+00:00\n");
}

TEST(CsvExport, LaterRecordWinsWhenIdsRepeat) {
    Catalogue c;
    auto t = task("t");
    t.list_id = id(1);
    t.tag_ids = {id(2)};
    EXPECT_EQ(body(csv(c, "en", {t}, {list(1, "Old"), list(1, "New")}, {tag(2, "a"), tag(2, "b")})),
              "New,t,,Active,Inbox,,,,,b,,\n");
}

TEST(CsvExport, TextThatIsNotUtf8IsRefused) {
    Catalogue c;
    // 0xC3 opens a two-byte UTF-8 sequence whose second byte is absent. The writer is called
    // directly because csv expects success.
    std::vector<domain::Task> tasks{task("bad \xC3")};
    auto out = write_csv_export(c.texts, "en", tasks, {}, {});
    ASSERT_FALSE(out.has_value());
    EXPECT_FALSE(out.error().message.empty());
}

// Python's csv module, reading with the byte-order mark dropped, gives back
// exactly the cells that were written, formula guard included.
TEST(CsvExport, PythonCsvReadsBackTheSameCells) {
    Catalogue c;
    std::vector<std::string> titles{"Call Anna, Bob", "Say \"hi\", then go", "two\nlines\r\nthree",
                                    "=SUM(A1:A2)", "+1", "-", "@x", "ünïcödé ✓", "trailing space "};
    std::vector<domain::Task> tasks;
    for (const auto& title : titles) {
        auto t = task(title);
        t.description = "note, \"quoted\"\nline";
        t.subtasks = {step("a,b", false)};
        tasks.push_back(t);
    }
    std::string out = csv(c, "de", tasks);
    // utf-8-sig drops the mark, and the empty newline argument stops Python from translating line
    // ends, which would turn the \r\n inside the third title into \n.
    std::string printed = run_peer(
        std::string(ORVANE_PYTHON3) +
            " -c 'import csv,json,sys; f=open(sys.argv[1],encoding=\"utf-8-sig\",newline=\"\");"
            " print(json.dumps(list(csv.reader(f))))' {}",
        out);
    auto rows = nlohmann::json::parse(printed, nullptr, false);
    ASSERT_TRUE(rows.is_array()) << printed;
    ASSERT_EQ(rows.size(), titles.size() + 1);
    EXPECT_EQ(rows[0][1], "Titel");
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const auto& row = rows[i + 1];
        ASSERT_EQ(row.size(), 12u) << i;
        // Titles 3 to 6 begin with =, +, - and @; their apostrophe is cell content, not CSV
        // syntax, so the reader hands it back.
        EXPECT_EQ(row[1], (i >= 3 && i <= 6 ? "'" : "") + titles[i]);
        EXPECT_EQ(row[2], "note, \"quoted\"\nline");
        EXPECT_EQ(row[10], "[ ] a,b");
    }
}

}  // namespace
}  // namespace orvane::archive
