/*
 * Feeds checklist text to the two step parsers and compares the steps they return with small
 * tables. parse_step_text splits a cell at pipes or at line ends, while parse_step_lines works
 * line by line and also hands back the text it did not take as a step. Results pass through
 * shown(), which keeps title, done flag and order index, so ids and times are checked apart at the
 * end.
 */
#include "orvane/archive/import/step_lists.hpp"

#include <gtest/gtest.h>

namespace orvane::archive {
namespace {

struct Shown {
    std::string title;
    bool done;
    std::int32_t order;
    friend bool operator==(const Shown&, const Shown&) = default;
    friend std::ostream& operator<<(std::ostream& o, const Shown& s) {
        return o << s.title << "/" << s.done << "/" << s.order;
    }
};

std::vector<Shown> shown(const std::vector<domain::Subtask>& steps) {
    std::vector<Shown> out;
    for (const auto& s : steps) out.push_back({s.title, s.is_completed, s.order_index});
    return out;
}

const base::Uuid kTask = *base::Uuid::parse("5b1f1c1e-8a43-4c1f-9b1a-000000000001");
const domain::Timestamp kNow = *domain::Timestamp::from_unix(1'700'000'000);

// An empty piece between pipes makes no step but uses up an index, so [x] a || [ ] b gives orders
// 0 and 2. A blank line uses none, and Call still gets 1. With no checkbox at all a|b gives
// nothing, yet next to boxed pieces the bare three becomes a step.
TEST(ImportSteps, CellsPipedOrAsLines) {
    struct Case {
        std::string_view cell;
        std::vector<Shown> steps;
    } cases[] = {
        {"[x] Buy milk", {{"Buy milk", true, 0}}},
        {"[x] a || [ ] b", {{"a", true, 0}, {"b", false, 2}}},
        {"a|b", {}},
        {"[x] one | [ ] two | three | [ ]", {{"one", true, 0}, {"two", false, 1}, {"three", false, 2}}},
        {"- [X] Done\n\r\n☐ Call\r\n+ [ ] Item", {{"Done", true, 0}, {"Call", false, 1}}},
        {"", {}},
    };
    base::UuidBlock ids;
    for (const auto& k : cases) EXPECT_EQ(shown(parse_step_text(ids, kTask, k.cell, kNow)), k.steps) << k.cell;
}

TEST(ImportSteps, LinesKeepWhatIsNoItem) {
    struct Case {
        std::string_view text;
        std::vector<Shown> steps;
        // Lines not taken as steps, trimmed and joined by line feeds, or nullopt when nothing is
        // left. Blank lines and a box without a title, such as a lone [x], land neither here nor
        // in the steps.
        std::optional<std::string> rest;
    } cases[] = {
        {"- [X] Done\n☐ Call", {{"Done", true, 0}, {"Call", false, 1}}, std::nullopt},
        {"+ [ ] Item\n[x]\n  note  \n\n■ Paid\n* [ ] Ask", {{"Paid", true, 0}, {"Ask", false, 1}},
         "+ [ ] Item\nnote"},
        {"ab\n◻ Later", {{"Later", false, 0}}, "ab"},
        {"\n \n", {}, std::nullopt},
    };
    for (const auto& k : cases) {
        auto r = parse_step_lines(kTask, k.text, kNow);
        EXPECT_EQ(shown(r.steps), k.steps) << k.text;
        EXPECT_EQ(r.rest, k.rest) << k.text;
    }
    auto r = parse_step_lines(kTask, "[x] a\n[ ] b", kNow);
    ASSERT_EQ(r.steps.size(), 2u);
    EXPECT_NE(r.steps[0].id, r.steps[1].id);
    // The upper four bits of byte 6 hold the version of a UUID, so this asks for version 4.
    EXPECT_EQ(r.steps[0].id.bytes()[6] >> 4, 4);
    EXPECT_EQ(r.steps[0].task_id, kTask);
    EXPECT_EQ(r.steps[0].completed_at, kNow);
    EXPECT_EQ(r.steps[1].completed_at, std::nullopt);
    EXPECT_EQ(r.steps[1].created_at, kNow);
}

}  // namespace
}  // namespace orvane::archive
