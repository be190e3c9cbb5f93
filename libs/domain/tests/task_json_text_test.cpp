// The task writer puts its keys in as ready text and its values straight
// into the buffer; its bytes must stay those of the member-by-member writer
// it replaced, which is kept here, built on the general writer, as the
// reference.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "orvane/base/json/writer.hpp"
#include "orvane/domain/enum_json.hpp"
#include "orvane/domain/marks.hpp"
#include "orvane/domain/recurrence.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/testing/task_json_text.hpp"

using namespace orvane::domain;
namespace bj = orvane::base::json;
using orvane::base::Uuid;

namespace {

Uuid U(const char* text) { return Uuid::parse(text).value(); }
// A text that does not parse records a non-fatal failure and yields a default Timestamp, so the
// views are still built and compared, but the test is already marked as failed.
Timestamp T(std::string_view text) {
    auto ts = parse_timestamp_text(text);
    if (!ts) ADD_FAILURE() << "not an instant: " << text;
    return ts.value_or(Timestamp{});
}
// Years of zero and below are passed here too, as in D(-1, 12, 31) and D(0, 1, 1). A refused date
// is reported as in T and replaced by a default one.
CivilDate D(int y, int m, int d) {
    auto date = new_civil_date(y, m, d);
    if (!date) ADD_FAILURE() << "not a date: " << y << "-" << m << "-" << d;
    return date.value_or(CivilDate{});
}

// The key goes out in both cases, so an empty id reads as null and is not left out. A plain Uuid
// also fits, through the implicit conversion to optional.
void ref_id(bj::Writer& w, std::string_view key, const std::optional<Uuid>& id) {
    w.key(key);
    if (id) w.string(id->to_string());
    else w.null();
}
// Instants take the form ending in Z, not the +00:00 form of format_timestamp_rfc3339.
void ref_time(bj::Writer& w, std::string_view key, const std::optional<Timestamp>& ts) {
    w.key(key);
    if (ts) w.string(format_timestamp_z(*ts));
    else w.null();
}
void ref_date(bj::Writer& w, std::string_view key, const std::optional<CivilDate>& d) {
    w.key(key);
    if (d) w.string(format_civil_date(*d));
    else w.null();
}
// A local date and time names no zone, so its text ends without Z or offset.
void ref_local(bj::Writer& w, std::string_view key, const std::optional<CivilDateTime>& dt) {
    w.key(key);
    if (dt) w.string(format_local_datetime_json(*dt));
    else w.null();
}

// The object is written even when both dates are empty; they then read as null beside the count.
void ref_metadata(bj::Writer& w, const RecurrenceMetadata& meta) {
    w.key("recurrence_metadata").begin_object();
    ref_date(w, "missed_occurrence_date", meta.missed_occurrence_date);
    ref_date(w, "base_schedule_date", meta.base_schedule_date);
    w.member("roll_forward_count", meta.roll_forward_count);
    w.end_object();
}

void ref_step(bj::Writer& w, const Subtask& step) {
    w.begin_object();
    ref_id(w, "id", step.id);
    ref_id(w, "task_id", step.task_id);
    w.member("title", step.title).member("is_completed", step.is_completed);
    w.key("source").begin_object();
    // get_if gives null for every other alternative, so whatever is not AI generated is written as
    // manual with its type alone.
    if (const auto* ai = std::get_if<AiGeneratedSource>(&step.source.value))
        w.member("type", "ai_generated").member("spiciness", ai->spiciness).member("model_tag", ai->model_tag);
    else w.member("type", "manual");
    w.end_object();
    w.member("order_index", step.order_index);
    ref_time(w, "created_at", step.created_at);
    ref_time(w, "completed_at", step.completed_at);
    w.end_object();
}

// The order of the calls is the order of the members in the expected bytes, so moving a line here
// changes what the test demands. Most empty optionals are written as null, while is_private,
// series_mark and day_mark leave out their key as well.
std::string reference_view(const TaskView& view) {
    const Task& t = view.task;
    std::string out;
    bj::Writer w(out);
    w.begin_object();
    ref_id(w, "id", t.id);
    ref_id(w, "list_id", t.list_id);
    w.member("title", t.title).member("description", t.description);
    w.member("status", enum_text(t.status)).member("horizon", enum_text(t.horizon));
    ref_date(w, "do_date", t.do_date);
    ref_time(w, "due_date", t.due_date);
    w.member("scheduled_time", t.scheduled_time).member("estimated_minutes", t.estimated_minutes);
    w.member("deferred_count", t.deferred_count);
    // The enum has to pass through enum_text before it is text, so the optional is unpacked by
    // hand and read only once it is known to be set.
    w.key("emotional_weight");
    if (t.emotional_weight) w.string(enum_text(*t.emotional_weight));
    else w.null();
    w.member("is_pinned", t.is_pinned).member("is_locked", t.is_locked);
    // A false flag leaves no trace in the output, unlike is_pinned and is_locked, which are
    // written as false.
    if (t.is_private) w.member("is_private", true);
    ref_time(w, "reminder_at", t.reminder_at);
    w.member("is_urgent_alarm", t.is_urgent_alarm);
    ref_local(w, "due_local", t.due_local);
    ref_local(w, "reminder_local", t.reminder_local);
    w.member("reminder_lead_minutes", t.reminder_lead_minutes).member("time_zone", t.time_zone);
    w.key("recurrence_rule");
    // The rule's bytes come from write_recurrence_rule and are not spelled out member by member
    // here, and the same goes for the two marks below.
    if (t.recurrence_rule) write_recurrence_rule(w, *t.recurrence_rule);
    else w.null();
    ref_metadata(w, t.recurrence_metadata);
    // The call to key returns the writer, so the mark is written directly as that key's value.
    // Without a mark not even the key may appear.
    if (t.series_mark) write_series_mark(w.key("series_mark"), *t.series_mark);
    if (t.day_mark) write_day_mark(w.key("day_mark"), *t.day_mark);
    w.key("tag_ids").begin_array();
    for (const auto& id : t.tag_ids) w.string(id.to_string());
    w.end_array();
    w.member("order_key", t.order_key);
    w.key("subtasks").begin_array();
    for (const auto& step : t.subtasks) ref_step(w, step);
    w.end_array();
    w.member("assigned_to", t.assigned_to).member("completed_by", t.completed_by);
    w.member("import_batch_id", t.import_batch_id);
    ref_time(w, "created_at", t.created_at);
    ref_time(w, "updated_at", t.updated_at);
    ref_time(w, "completed_at", t.completed_at);
    ref_time(w, "let_go_at", t.let_go_at);
    ref_time(w, "archived_at", t.archived_at);
    w.member("hlc_timestamp", t.hlc_timestamp).member("device_id", t.device_id);
    w.member("version", t.version).member("is_deleted", t.is_deleted);
    // The names and the redacted flag belong to the view, not the task. They must stay last,
    // because the test cuts the text at this key to get the object of the task alone.
    w.key("tag_names").begin_array();
    for (const auto& name : view.tag_names) w.string(name);
    w.end_array();
    w.member("redacted", view.redacted);
    w.end_object();
    return out;
}

// Sets a few fields and leaves the others at the defaults of Task, so each case differs from this
// one just by what it sets itself.
Task plain() {
    Task t;
    t.id = U("11111111-2222-4333-8444-555555555555");
    t.title = "Water plants";
    t.order_key = "n0";
    t.created_at = T("2024-03-01T08:00:00Z");
    t.updated_at = T("2024-03-01T08:00:00Z");
    t.hlc_timestamp = "1709280000000:0000:dev";
    t.device_id = "dev";
    return t;
}

Subtask step(std::string title, bool ai) {
    Subtask s;
    s.id = U("00000000-0000-4000-8000-0000000000aa");
    s.task_id = U("11111111-2222-4333-8444-555555555555");
    s.title = std::move(title);
    // The lowest value, -2147483648, gives the longest text a 32-bit integer can have: eleven
    // characters with its sign.
    s.order_index = std::numeric_limits<std::int32_t>::min();
    s.created_at = T("2024-03-01T08:00:00.000000001Z");
    if (ai) {
        // The quotes and the line break in the model tag bring escaping into the object nested
        // inside a step.
        s.source = SubtaskSource{AiGeneratedSource{255, "model \"q\"\n"}};
        s.is_completed = true;
        s.completed_at = T("2024-03-02T23:59:59.999Z");
    }
    return s;
}

struct Case {
    const char* name;
    TaskView view;
};

std::vector<Case> awkward_views() {
    std::vector<Case> cases;
    cases.push_back({"nothing optional", {plain(), {}, false}});

    Task quotes = plain();
    quotes.title = "say \"hi\" \\ back/slash";
    // Covers control characters with a short JSON escape, such as tab and form feed, and others
    // without one, such as \x01 and \x1f. The blank after \x1f matters: a hex escape takes in all
    // hex digits that follow, so the d and e of "del" would become part of it.
    quotes.description = "tab\there\r\nform\fbell\b nul\x01 unit\x1f del\x7f";
    quotes.scheduled_time = "";
    quotes.time_zone = "Europe/Berlin";
    cases.push_back({"quotes and control characters", {quotes, {"a\"b", "c\\d"}, false}});

    Task bytes = plain();
    bytes.title = "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\xb1 \xe6\x97\xa5\xe6\x9c\xac";
    // One kind of broken UTF-8 after another: a lead byte without its continuation, a continuation
    // byte alone, an overlong slash, the surrogate U+D800, a value above U+10FFFF, and a
    // three-byte sequence that the end of the text cuts off after two.
    bytes.description = "cut \xc3 lone \x80 over \xc0\xaf surrogate \xed\xa0\x80 end \xf4\x90\x80\x80 \xe2\x82";
    // The length is given because a string built from the bare literal would stop at the zero byte
    // and hold "nul". The ten bytes include that zero.
    bytes.order_key = std::string("nul\0inside", 10);
    bytes.assigned_to = "\xff\xfe";
    cases.push_back({"non-ASCII and bytes that are not UTF-8", {bytes, {"\xc3\xa9t\xc3\xa9", "\xc3"}, true}});

    Task big = plain();
    big.list_id = U("AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE");
    big.status = TaskStatus::completed;
    big.horizon = Horizon::today;
    // The limits give the longest numbers: 4294967295 has ten digits and the 64-bit version below,
    // 18446744073709551615, has twenty.
    big.estimated_minutes = std::numeric_limits<std::uint32_t>::max();
    big.deferred_count = std::numeric_limits<std::uint32_t>::max();
    big.reminder_lead_minutes = std::numeric_limits<std::int32_t>::min();
    big.version = std::numeric_limits<std::uint64_t>::max();
    big.recurrence_metadata.roll_forward_count = std::numeric_limits<std::uint32_t>::max();
    big.is_deleted = true;
    big.is_locked = true;
    big.is_pinned = true;
    big.is_urgent_alarm = true;
    big.is_private = true;
    big.emotional_weight = EmotionalWeight::low_energy;
    cases.push_back({"big numbers and every flag", {big, {}, true}});

    Task times = plain();
    // A year below zero is written with a sign and four digits, here -0001-12-31.
    times.do_date = D(-1, 12, 31);
    // The instants from here on differ in the width of their fraction: .5 is written as .500,
    // .999999 keeps six digits, .999999999 keeps nine, and whole seconds have none. One lies just
    // before 1970, where the count of seconds is negative.
    times.due_date = T("0001-01-01T00:00:00.5Z");
    times.reminder_at = T("1969-12-31T23:59:59.999999Z");
    times.created_at = T("2199-12-31T23:59:59.999999999Z");
    times.updated_at = T("1970-01-01T00:00:00Z");
    times.completed_at = T("2024-02-29T12:30:45.123Z");
    times.let_go_at = T("2000-01-01T00:00:00.000001Z");
    times.archived_at = T("2038-01-19T03:14:08Z");
    times.due_local = parse_local_datetime("2024-03-04T17:00:00").value();
    times.reminder_local = CivilDateTime{D(-12, 1, 5), CivilTime{}};
    times.recurrence_metadata = RecurrenceMetadata{D(2024, 2, 26), D(0, 1, 1), 1};
    cases.push_back({"edges of the time forms", {times, {}, false}});

    Task nested = plain();
    nested.recurrence_rule = RecurrenceRule{
        RecurrenceMode{FixedScheduleMode{SchedulePattern{PatternWeekly{2, {1, 3, 5}}}}}, D(2025, 1, 1), "every \"other\" week"};
    nested.series_mark = SeriesMark{D(2024, 3, 4), std::nullopt, D(2024, 3, 4), std::nullopt};
    // The optional is set although nothing in the mark is, so the key day_mark must still be
    // written.
    nested.day_mark = DayMark{};
    // Lists of two or more show the commas between elements, which the empty lists of the other
    // cases can't.
    nested.tag_ids = {U("00000000-0000-4000-8000-000000000001"), U("ffffffff-ffff-4fff-bfff-ffffffffffff")};
    nested.subtasks = {step("first \"step\"\n", false), step("second \xc3\xa9 \x80", true)};
    nested.completed_by = "someone";
    nested.import_batch_id = "batch-1";
    // The empty name in the middle is still an element and must come out as "".
    cases.push_back({"repeat, marks, tags and steps", {nested, {"one", "", "three"}, false}});
    return cases;
}

TEST(TaskJsonText, SameBytesAsTheMemberByMemberWriter) {
    for (const auto& c : awkward_views()) {
        std::string view_text;
        // If the writer reports failure there is no text worth comparing, so the test stops at
        // that case.
        ASSERT_TRUE(write_task_json(c.view, view_text)) << c.name;
        EXPECT_EQ(view_text, reference_view(c.view)) << c.name;

        // In an array after a first element, and as a member after a key.
        std::string out;
        bj::Writer w(out);
        // The 0 is there so that the view is not the first element and needs a comma before it.
        w.begin_object().key("tasks").begin_array().integer(0);
        write_task_view(w, c.view);
        w.end_array().key("one");
        // Following a key, the object must come without a comma. The member written next then
        // shows that the writer still knows it is inside an object and puts the comma itself.
        write_task_object(w, c.view.task);
        w.member("after", true).end_object();
        const std::string task_only = reference_view(TaskView{c.view.task, {}, false});
        // Turns the text of a view into that of its task:
        // ...,"is_deleted":false,"tag_names":[],"redacted":false} is cut before ,"tag_names" and
        // closed again with a brace. A title can't be mistaken for the key, since quotes inside a
        // value are escaped.
        const std::string bare = task_only.substr(0, task_only.rfind(",\"tag_names\"")) + "}";
        EXPECT_EQ(out, "{\"tasks\":[0," + reference_view(c.view) + "],\"one\":" + bare + ",\"after\":true}") << c.name;
    }
}

}  // namespace
