// What capture learned, through the command table on a real database: the
// learning list's labels, aged threshold, step-kind grouping and order,
// forgetting one habit or all, the taught step kind's Wilson bound, and the
// recipe list of the interface language.
#include <ctime>
#include <sstream>

#include "tasks_fixture.hpp"

#include "orvane/commands/tasks/step_kind_teaching.hpp"
#include "orvane/testing/fixed_recipe_books.hpp"

using namespace orvane;
using namespace orvane::commands::tasks;
using namespace orvane::commands::tasks::testing;
using nlohmann::json;

namespace {

// A task database with small recipe books: English knows travel and cooking, French just travel. A
// kind such as "knitting" is in neither, which lets a test store a habit whose recipe does not
// exist.
struct Habits : TaskDb {
    orvane::testing::FixedRecipeBooks books;
    // Read once per fixture, so that rows of one test with the same age carry the same stamp.
    const std::time_t fresh = std::time(nullptr) + 60;

    void SetUp() override {
        // The override replaces the base's SetUp, so it is called by hand, and before ctx is used.
        TaskDb::SetUp();
        books.books = {{"en", {{"travel", "Trip"}, {"cooking", "Cooking"}}}, {"fr", {{"travel", "Voyage"}}}};
        ctx->set_recipe_books(&books);
    }

    // A row with its counts and an age in days.
    void signal(const std::string& feature, const std::string& field, const std::string& value, double accepted,
                double rejected = 0, double days_old = 0) {
        // The store ages rows by its own clock, the system's. A fresh row is
        // stamped a minute ahead, which the store reads as no age at all, so a
        // second ticking over mid-test cannot age one fresh row and not another.
        const std::time_t when = fresh - std::time_t(days_old * 86'400);
        // The product is cut to whole seconds after multiplying, so parts of a day count: 45 - 1.0
        // / 24 days is about 3,884,400 seconds, an hour less than 45 days.
        std::tm utc{};
        // The stamp ends in Z, so the time is broken down as UTC; local time would shift the row's
        // age by the zone's offset.
        gmtime_r(&when, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
        // The texts go into the statement as they are, so an argument must not hold a single
        // quote.
        std::ostringstream sql;
        sql << "INSERT INTO capture_signals (feature, field, value, accepted, rejected, updated_at) VALUES ('" << feature
            << "', '" << field << "', '" << value << "', " << accepted << ", " << rejected << ", '" << stamp << "')";
        raw(sql.str());
    }
    // Gives the new list's id, because a list habit stores the id as its value and the name is
    // looked up for the label.
    std::string save_list_named(const std::string& name) {
        return ok("save_list", json{{"name", name}}.dump())["id"].get<std::string>();
    }
    // Sorted, so that an expected text does not depend on the order of insertion. group_concat
    // over no rows is NULL, which ends up as an empty text.
    std::string rows() { return raw("SELECT group_concat(feature || '/' || field || '/' || value, ',') FROM "
                                    "(SELECT * FROM capture_signals ORDER BY feature, field, value)")
                             .value_or(""); }
};

// The rows carry no age here: grouping takes the counts as given, and the expected strengths are
// these same numbers.
std::vector<db::CaptureSignal> kind_rows(std::vector<std::tuple<std::string, std::string, float>> rows) {
    std::vector<db::CaptureSignal> out;
    for (auto& [feature, kind, accepted] : rows) out.push_back({feature, "step_kind", kind, accepted, 0});
    return out;
}

}  // namespace

// Rows are joined within one kind. In the first case the phrase holds "flights" and "hotel", which
// have rows of their own, so the three become one habit; "book" has no row and is not listed.
// Single words come before the phrase even though "hotel" has 1 and the phrase 2. The strength is
// the leading word's 3, not the sum of 6. Habits are not sorted by strength at this stage, as 5,
// 1, 2 in the second case shows.
TEST(StepKindHabits, PhrasesJoinTheWordsTheyHold) {
    struct Case {
        std::string name;
        std::vector<db::CaptureSignal> rows;
        std::vector<std::vector<std::string>> features;  // per habit
        std::vector<float> strengths;
    };
    const std::vector<Case> cases = {
        {"a phrase joins its words into one habit led by the strongest word",
         kind_rows({{"book flights hotel", "travel", 2}, {"flights", "travel", 3}, {"hotel", "travel", 1}}),
         {{"flights", "hotel", "book flights hotel"}},
         {3}},
        {"a phrase without a known word stands alone; kinds stay apart",
         kind_rows({{"pack bags", "travel", 5}, {"flights", "travel", 1}, {"flights", "cooking", 2}}),
         {{"pack bags"}, {"flights"}, {"flights"}},
         {5, 1, 2}},
        {"equal counts go by feature text, a prefix first",
         kind_rows({{"hotels", "travel", 1}, {"hotel", "travel", 1}, {"hotel hotels", "travel", 1}}),
         {{"hotel", "hotels", "hotel hotels"}},
         {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto habits = group_step_kind_habits(c.rows);
        // Stops on a wrong count, since the loop below indexes the expected lists by habit.
        ASSERT_EQ(habits.size(), c.features.size());
        for (std::size_t i = 0; i < habits.size(); ++i) {
            EXPECT_EQ(habits[i].features, c.features[i]);
            EXPECT_EQ(habits[i].leading, c.features[i].front());
            EXPECT_EQ(habits[i].strength, c.strengths[i]);
        }
    }
}

// A count halves every 45 days, and a habit is listed from 0.5 upwards if its value can be given a
// label. The strongest come first: call and flights with 3, milk with 2, email with about 0.5.
TEST_F(Habits, LearningListLabelsAgesAndOrders) {
    EXPECT_EQ(ok("list_capture_learning"), json::array());
    const auto list = save_list_named("Groceries");
    signal("milk", "list", list, 2);
    // With 9 this would lead the list, so its absence can come only from the missing label and not
    // from a weak count. The same holds for the 7 and the 6 further down.
    signal("gym", "list", "00000000-0000-4000-8000-00000000ffff", 9);  // deleted or unknown list
    // An hour short of halving: the seconds the test itself takes must not
    // carry it below the threshold.
    signal("email", "emotional_weight", "quick_win", 1, 0, 45 - 1.0 / 24);  // just over 0.5: shown
    signal("taxes", "emotional_weight", "heavy_admin", 0.8, 0, 45);    // 0.4: not shown
    signal("walk", "emotional_weight", "sleepy", 4);                   // no energy
    signal("call", "estimate_minutes", "30", 3);
    signal("call", "reminder", "x", 7);                                // no label for the field
    // A feature of this form stays out although its list exists and its count of 8 is high.
    signal("task:0000", "list", list, 8);
    // These three rows must appear as one item. It reports the counts of its leading word, 3
    // accepted and 1 rejected, and names the other two under features.
    signal("flights", "step_kind", "travel", 3, 1);
    signal("hotel", "step_kind", "travel", 1);
    signal("book flights hotel", "step_kind", "travel", 2);
    signal("soup", "step_kind", "knitting", 6);  // no such recipe

    const auto items = ok("list_capture_learning");
    std::vector<std::string> shown;
    for (const auto& i : items) shown.push_back(i["feature"].get<std::string>() + "=" + i["label"].get<std::string>());
    EXPECT_EQ(shown, (std::vector<std::string>{"call=30 min", "flights=Trip", "milk=Groceries", "email=Quick win"}));
    EXPECT_EQ(items[1], json::parse(R"({"feature":"flights","field":"step_kind","value":"travel","label":"Trip",)"
                                    R"("accepted":3.0,"rejected":1.0,"features":["flights","hotel","book flights hotel"]})"));
    EXPECT_FALSE(items[0].contains("features")) << "only a recipe habit lists its words";
    // An hour short of one halving leaves about 0.5003, inside the tolerance.
    EXPECT_NEAR(items[3]["accepted"].get<double>(), 0.5, 1e-3);

    // The interface language picks the labels.
    l10n->apply_locale_preferences("fr-FR", "system");
    EXPECT_EQ(ok("list_capture_learning")[1]["label"], "Voyage");
}

// The weight is stored * 2^(-days / 45). Rent at 90 days has halved twice, 3 to 0.75. Fees at 46
// days is down to about 0.492 and drops out.
TEST_F(Habits, LearningListWeighsByAge) {
    const struct {
        std::string feature;
        double stored;
        double days;
        std::optional<double> listed;
    } cases[] = {
        {"rent", 3, 90, 0.75},
        {"bills", 1, 45 - 1.0 / 24, 0.5},
        {"fees", 1, 46, std::nullopt},
    };
    for (const auto& c : cases) signal(c.feature, "estimate_minutes", "15", c.stored, 0, c.days);
    signal("plumbr", "spelling", "plumbr", 5, 5);  // never listed
    const auto items = ok("list_capture_learning");
    for (const auto& c : cases) {
        const auto at = std::find_if(items.begin(), items.end(), [&](const json& i) { return i["feature"] == c.feature; });
        // Presence is settled first. Once it agrees with the table, a case with a listed value has
        // a valid iterator to read from on the next line.
        ASSERT_EQ(at != items.end(), c.listed.has_value()) << c.feature;
        if (c.listed) { EXPECT_NEAR((*at)["accepted"].get<double>(), *c.listed, 1e-3) << c.feature; }
    }
    // The lookups above would miss a surplus item; the size catches the spelling row.
    EXPECT_EQ(items.size(), 2u) << items.dump();
}

// Forgetting a step kind removes the whole group that the list would show, while in another field
// it removes a single row. Both go by the stored rows, so rows() is compared after each step.
TEST_F(Habits, ForgettingOneHabitOrEverything) {
    const auto list = save_list_named("Groceries");
    signal("flights", "step_kind", "travel", 3);
    signal("hotel", "step_kind", "travel", 1);
    signal("book flights hotel", "step_kind", "travel", 2);
    signal("flights", "step_kind", "cooking", 1);
    signal("milk", "list", list, 2);
    signal("milk", "list", "other", 2);

    // A shown step-kind habit goes with all its words; other kinds stay.
    EXPECT_EQ(ok("forget_capture_habit", R"({"feature":"flights","field":"step_kind","value":"travel"})"), json());
    EXPECT_EQ(rows(), "flights/step_kind/cooking,milk/list/" + list + ",milk/list/other");
    // Any word of a habit names the whole habit, not only its first.
    signal("hotel", "step_kind", "travel", 1);
    // This phrase holds "hotel" and so joins its habit. "spa" shares no word with them, forms a
    // habit of its own and must survive although its kind is the same.
    signal("hotel stay", "step_kind", "travel", 1);
    signal("spa", "step_kind", "travel", 1);
    ok("forget_capture_habit", R"({"feature":"hotel stay","field":"step_kind","value":"travel"})");
    EXPECT_EQ(rows(), "flights/step_kind/cooking,milk/list/" + list + ",milk/list/other,spa/step_kind/travel");
    // Another field: exactly the row named.
    ok("forget_capture_habit", json{{"feature", "milk"}, {"field", "list"}, {"value", list}}.dump());
    EXPECT_EQ(rows(), "flights/step_kind/cooking,milk/list/other,spa/step_kind/travel");
    // A habit that is not there is no error, and neither is clearing an empty table a second time
    // below.
    ok("forget_capture_habit", R"({"feature":"nothing","field":"list","value":"x"})");

    EXPECT_EQ(ok("forget_capture_learning"), json());
    EXPECT_EQ(rows(), "");
    EXPECT_EQ(ok("forget_capture_learning"), json());
    EXPECT_NE(refused("forget_capture_habit", R"({"feature":"a","field":"list"})").find("missing required key value"),
              std::string::npos);
    // Once an erase has begun no database is open, so both commands must refuse rather than answer
    // with an empty list.
    ctx->begin_erase();
    EXPECT_EQ(refused("forget_capture_learning"), "ORVANE_LOCKED");
    EXPECT_EQ(refused("list_capture_learning"), "ORVANE_LOCKED");
}

// The expected numbers fit a Wilson bound with z = 1. Two of two give 2 / (2 + 1) = 0.667. The
// third argument counts against the choice: 3 of 6 give (1/2 + 1/12 - sqrt(1/24 + 1/144)) / (1 +
// 1/6) = 0.311. With no counts at all the score is exactly 0, so there must be no division by the
// total.
TEST(TaughtChoiceScore, WilsonLowerBound) {
    EXPECT_NEAR(taught_choice_score(2, 0, 0), 0.667, 1e-3);
    EXPECT_NEAR(taught_choice_score(3, 0, 3), 0.311, 1e-3);
    EXPECT_EQ(taught_choice_score(0, 0, 0), 0);
}

// A kind is suggested if its recipe exists, it has at least 1.5 acceptances, its score is high
// enough and learning is on. Each step below breaks one of these.
TEST_F(Habits, TaughtStepKindNeedsEnoughAcceptancesAndLearning) {
    const auto taught = [&](std::string_view title) { return find_taught_step_kind(ctx->recipe_books(), *db, title); };
    // Two fresh acceptances pass on both counts: 2 is above 1.5, and the score is 0.667.
    signal("flight", "step_kind", "travel", 2);
    EXPECT_EQ(taught("Book flight"), (TaughtStepKind{"travel", "flight"}));
    EXPECT_EQ(taught("Book flights"), (TaughtStepKind{"travel", "flight"}));  // singularised keyword

    raw("UPDATE capture_signals SET accepted = 1");
    EXPECT_EQ(taught("Book flight"), std::nullopt);  // below 1.5

    raw("UPDATE capture_signals SET accepted = 3");
    // Acceptances of one recipe count against the other. Each has 3 of 6, so a word taught both
    // ways suggests neither.
    signal("flight", "step_kind", "cooking", 3);
    EXPECT_EQ(taught("Book flight"), std::nullopt);  // two recipes, 0.311 each

    raw("DELETE FROM capture_signals");
    signal("flight", "step_kind", "knitting", 9);  // no such recipe
    EXPECT_EQ(taught("Book flight"), std::nullopt);

    // Four acceptances would score 4 / (4 + 1) = 0.8, so the switch turned off next is what
    // withholds the suggestion.
    signal("dinner", "step_kind", "cooking", 4);
    ASSERT_TRUE(db->update_settings([](db::AppSettings& s) { s.capture_learning = false; }));
    EXPECT_EQ(taught("Cook dinner"), std::nullopt);
}

TEST_F(Habits, StepRecipesOfTheInterfaceLanguage) {
    EXPECT_EQ(ok("list_step_recipes"), json::parse(R"([{"id":"travel","label":"Trip"},{"id":"cooking","label":"Cooking"}])"));
    l10n->apply_locale_preferences("fr-FR", "system");
    // Cooking has no French entry and is left out, with no fall back to the English label.
    EXPECT_EQ(ok("list_step_recipes"), json::parse(R"([{"id":"travel","label":"Voyage"}])"));
    // Having no books at all is a valid state: the answer is an empty list, not a refusal.
    ctx->set_recipe_books(nullptr);
    EXPECT_EQ(ok("list_step_recipes"), json::array());
}

// Words are singularised and small ones such as "to" are dropped before neighbours are paired,
// which is how "flight lisbon" arises. Single words come first, then the pairs. A pick takes away
// just the single words that its own recipe already matches: with travel "book" and "flight" go,
// yet "book flight" stays.
TEST(TaughtStepKindWords, LeaveOutWhatThePicksTriggersMatch) {
    // Too long to be kept as a word. With it gone, nothing but "plumber" is left of that title.
    const std::string long_word(49, 'x');
    const struct {
        std::string title;
        std::optional<std::string> pick;
        std::string language;
        std::vector<std::string> words;
    } cases[] = {
        {"Book flights to Lisbon", std::nullopt, "en", {"book", "flight", "lisbon", "book flight", "flight lisbon"}},
        // "book" is the recipe's lead verb and "flights" its trigger.
        {"Book flights to Lisbon", "travel", "en", {"lisbon", "book flight", "flight lisbon"}},
        {"Book flights to Lisbon", "generic", "en", {"book", "flight", "lisbon", "book flight", "flight lisbon"}},
        {"Call the plumber", "call", "en", {"plumber", "call plumber"}},
        {long_word + " plumber", std::nullopt, "en", {"plumber"}},  // the pair is too long as well
    };
    for (const auto& c : cases) EXPECT_EQ(taught_step_kind_words(c.title, c.pick, c.language), c.words) << c.title;
    std::string many;
    // Twenty different words offer 20 singles and 19 pairs, 39 in all, and the result must stop at
    // 14.
    for (int i = 0; i < 20; ++i) many += "word" + std::string(1, char('a' + i)) + " ";
    EXPECT_EQ(taught_step_kind_words(many, std::nullopt, "en").size(), 14u);
}
