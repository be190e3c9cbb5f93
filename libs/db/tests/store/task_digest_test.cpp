// The children digest's readers take a well-formed digest and refuse every
// malformed or out-of-order one, leaving the task's children as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/row_values.hpp"
#include "store/task_digest.hpp"

namespace orvane::db {
namespace {

// One field as the digest writes it.
std::string f(std::string_view text) { return std::to_string(text.size()) + ":" + std::string(text); }
// A null has no size and no colon, which keeps it apart from an empty text, "0:", and from a text
// that is itself a tilde, "1:~".
const std::string kNull = "~";

// The A values sort before the B values and kJan1 before kJan2; the order cases below rest on
// that. The ids are 36 bytes long, the size some cases write by hand.
constexpr std::string_view kTagA = "00000001-0000-4000-9000-000000000001";
constexpr std::string_view kTagB = "00000002-0000-4000-9000-000000000002";
constexpr std::string_view kStepA = "00000001-0000-4000-b000-000000000001";
constexpr std::string_view kStepB = "00000002-0000-4000-b000-000000000002";
constexpr std::string_view kJan1 = "2025-01-01T00:00:00+00:00";
constexpr std::string_view kJan2 = "2025-01-02T00:00:00+00:00";

// Two fields with nothing between them, the id and then the time: "36:" and the id, "25:" and the
// time.
std::string tag(std::string_view id, std::string_view at) { return f(id) + f(at); }

// Starts as a valid step whose members hold fields already encoded, so a test can put a null or a
// malformed field in place of one and leave the rest valid.
struct StepFields {
    std::string rowid = f("7");
    std::string id = f(kStepA);
    std::string title = f("Step");
    std::string completed = f("0");
    std::string source = f("manual");
    std::string meta = kNull;
    std::string order = f("0");
    std::string created = f(kJan1);
    std::string completed_at = kNull;
    // The digest has no field names, so this order is the format itself: a field moved here would
    // be read as another.
    std::string text() const { return rowid + id + title + completed + source + meta + order + created + completed_at; }
};

// The children present beforehand show both halves of the rule: an accepted digest is appended
// after them, a refused one leaves them as they are.
domain::Task task_with_children() {
    domain::Task t;
    t.id = *parse_stored_uuid("00000009-0000-4000-a000-000000000009");
    t.tag_ids.push_back(*parse_stored_uuid("00000009-0000-4000-9000-000000000009"));
    t.subtasks.emplace_back().title = "already there";
    return t;
}

// Pairs must rise strictly by time, then by tag id. B on 1 January before A on 2 January is
// accepted, while the same pair twice is refused because it does not rise.
TEST(TagDigest, ReadsWellFormedAndRefusesTheRest) {
    struct Case {
        const char* what;
        std::string digest;
        std::vector<std::string_view> tags;  // appended; empty and refused when `ok` is false
        bool ok;
    };
    // Sizes are plain digits up to a colon. In "size without colon" the digits run on into the id,
    // giving 3600000001 followed by a dash; in "size past the end" 99 bytes are asked for where 64
    // remain; the huge size does not fit in 64 bits. The last case has a valid first tag, which
    // must not be kept either.
    const Case cases[] = {
        {"empty", "", {}, true},
        {"two in order", tag(kTagA, kJan1) + tag(kTagB, kJan1), {kTagA, kTagB}, true},
        {"ordered by time first", tag(kTagB, kJan1) + tag(kTagA, kJan2), {kTagB, kTagA}, true},
        {"leading zeros in a size", "036:" + std::string(kTagA) + f(kJan1), {kTagA}, true},
        {"out of order", tag(kTagB, kJan1) + tag(kTagA, kJan1), {}, false},
        {"a pair twice", tag(kTagA, kJan1) + tag(kTagA, kJan1), {}, false},
        {"later time before", tag(kTagA, kJan2) + tag(kTagB, kJan1), {}, false},
        {"null tag", kNull + f(kJan1), {}, false},
        {"null time", f(kTagA) + kNull, {}, false},
        {"time missing", f(kTagA), {}, false},
        {"no UUID", tag("not-a-uuid", kJan1), {}, false},
        {"size past the end", "99:" + std::string(kTagA) + f(kJan1), {}, false},
        {"size without colon", "36" + std::string(kTagA) + f(kJan1), {}, false},
        {"signed size", "+36:" + std::string(kTagA) + f(kJan1), {}, false},
        {"no size", ":" + std::string(kTagA) + f(kJan1), {}, false},
        {"huge size", "99999999999999999999999:" + std::string(kTagA), {}, false},
        {"bytes after the last field", tag(kTagA, kJan1) + "x", {}, false},
        {"second tag broken", tag(kTagA, kJan1) + f(kTagB), {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = task_with_children();
        const auto before = t;
        EXPECT_EQ(read_tag_digest(c.digest, t), c.ok);
        // The expected tags begin with the one already there, so a reader that replaced the list
        // instead of adding to it would fail.
        auto want = before.tag_ids;
        for (const auto id : c.tags) want.push_back(*parse_stored_uuid(id));
        EXPECT_EQ(t.tag_ids, c.ok ? want : before.tag_ids);
        EXPECT_EQ(t.subtasks, before.subtasks);
    }
}

TEST(StepDigest, ReadsEveryFieldOfAWellFormedStep) {
    StepFields a;
    a.rowid = f("-3");
    // The title holds digits, a colon and a tilde, which must be taken as text because the size
    // decides where the field ends. Sizes count bytes: in UTF-8 these 20 characters take 22 bytes,
    // so counting characters would end the field too early.
    a.title = f("say \"hi\" 12:34 ~ ünï");
    a.completed = f("1");
    a.completed_at = f(kJan2);
    StepFields b;
    b.rowid = f("8");
    b.id = f(kStepB);
    b.source = f("ai_generated");
    b.meta = f(R"({"model_tag":"heuristic","spiciness":2})");
    b.order = f("1");
    auto t = task_with_children();
    ASSERT_TRUE(read_step_digest(a.text() + b.text(), t));
    ASSERT_EQ(t.subtasks.size(), 3u);
    // Index 0 is the step that was there before, so the digest's steps begin at 1.
    const auto& s = t.subtasks[1];
    EXPECT_EQ(s.id, *parse_stored_uuid(kStepA));
    // The digest carries no task id for a step; it comes from the task being filled.
    EXPECT_EQ(s.task_id, t.id);
    EXPECT_EQ(s.title, "say \"hi\" 12:34 ~ ünï");
    EXPECT_TRUE(s.is_completed);
    EXPECT_EQ(s.order_index, 0);
    EXPECT_EQ(s.created_at, *parse_stored_instant(kJan1));
    EXPECT_EQ(s.completed_at, parse_stored_instant(kJan2));
    EXPECT_TRUE(std::holds_alternative<domain::ManualSource>(s.source.value));
    const auto& ai = t.subtasks[2];
    EXPECT_FALSE(ai.is_completed);
    EXPECT_EQ(ai.order_index, 1);
    EXPECT_EQ(ai.completed_at, std::nullopt);
    // Has to stop the test on a mismatch, since std::get on another alternative throws.
    ASSERT_TRUE(std::holds_alternative<domain::AiGeneratedSource>(ai.source.value));
    EXPECT_EQ(std::get<domain::AiGeneratedSource>(ai.source.value).model_tag, "heuristic");
}

// Steps must rise strictly by order, then creation time, then rowid. A refusal must leave no step
// behind, not even a valid one read before the fault.
TEST(StepDigest, RefusesMalformedAndOutOfOrderSteps) {
    struct Case {
        const char* what;
        std::string digest;
        bool ok;
    };
    const auto step = [](auto change) {
        StepFields s;
        change(s);
        return s.text();
    };
    const auto same = [](StepFields&) {};
    // Ties with the default step on order and time, so rowid 9 against 7 alone decides which may
    // come first.
    const auto second = [](StepFields& s) {
        s.rowid = f("9");
        s.id = f(kStepB);
    };
    // The number limits are tried on both sides: 2147483647 is accepted as an order and 2147483648
    // refused, and the rowid 9223372036854775808 is one past the signed 64-bit range. "last field
    // missing" cuts one byte, which is the whole field only while completed_at defaults to the
    // one-byte null. In "second step broken" a size of 9 cuts the id to "00000002-", which is no
    // rowid.
    const Case cases[] = {
        {"empty", "", true},
        {"one", step(same), true},
        {"ties on order and time, rowids rise", step(same) + step(second), true},
        {"later order first", step([](StepFields& s) { s.order = f("1"); }) + step(second), false},
        {"ties, rowids fall", step(second) + step(same), false},
        {"the same step twice", step(same) + step(same), false},
        {"earlier time second", step([](StepFields& s) { s.created = f(kJan2); }) + step(second), false},
        {"order above 32 bits", step([](StepFields& s) { s.order = f("2147483648"); }), false},
        {"order below 32 bits", step([](StepFields& s) { s.order = f("-2147483649"); }), false},
        {"order at the 32-bit edges", step([](StepFields& s) { s.order = f("-2147483648"); }) +
                                          step([](StepFields& s) {
                                              // Both steps keep the id kStepA and are still
                                              // accepted: the order check compares order, time and
                                              // rowid, not ids.
                                              s.rowid = f("9");
                                              s.order = f("2147483647");
                                          }),
         true},
        {"rowid null", step([](StepFields& s) { s.rowid = kNull; }), false},
        {"rowid empty", step([](StepFields& s) { s.rowid = f(""); }), false},
        {"rowid with plus", step([](StepFields& s) { s.rowid = f("+7"); }), false},
        {"rowid with a blank", step([](StepFields& s) { s.rowid = f("7 "); }), false},
        {"rowid past 64 bits", step([](StepFields& s) { s.rowid = f("9223372036854775808"); }), false},
        {"completed flag not a number", step([](StepFields& s) { s.completed = f("yes"); }), false},
        {"title null", step([](StepFields& s) { s.title = kNull; }), false},
        {"id no UUID", step([](StepFields& s) { s.id = f("x"); }), false},
        {"created unreadable", step([](StepFields& s) { s.created = f("yesterday"); }), false},
        {"created null", step([](StepFields& s) { s.created = kNull; }), false},
        {"completed time unreadable", step([](StepFields& s) { s.completed_at = f("soon"); }), false},
        {"source null", step([](StepFields& s) { s.source = kNull; }), false},
        {"last field missing", step(same).substr(0, step(same).size() - 1), false},
        {"bytes after the last step", step(same) + "4", false},
        {"second step broken", step(same) + "9:" + std::string(kStepB), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = task_with_children();
        const auto before = t;
        EXPECT_EQ(read_step_digest(c.digest, t), c.ok);
        // Accepted digests are checked here by their result alone; the fields they yield are
        // compared in the test above.
        if (!c.ok) {
            EXPECT_EQ(t.subtasks, before.subtasks);
        }
        EXPECT_EQ(t.tag_ids, before.tag_ids);
    }
}

}  // namespace
}  // namespace orvane::db
