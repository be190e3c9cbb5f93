// The strict record reader against building a nlohmann::json DOM, on the
// same ~10 MB array of task-like objects. BM_ReaderVsDom reports the ratio
// (strict reader time / DOM parse time) as the counter "ratio".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/json/record.hpp"
#include "orvane/base/json/writer.hpp"

namespace json = orvane::base::json;

namespace {

// One element of Item::subtasks. step_fields ties each JSON name to its member by pointer, so the
// order of the members here has no bearing on the reading.
struct Step {
    std::string id;
    std::string title;
    bool is_completed = false;
    std::uint32_t order_index = 0;
    std::optional<std::string> completed_at;
};

// The enumerators and status_words must keep the same order: read_status casts a word's index to
// Status, and BM_WriteRecords uses the Status as an index back into the words.
enum class Status { active, completed, let_go, archived };
constexpr std::array<std::string_view, 4> status_words{"active", "completed", "let_go", "archived"};

// The optional members are those the corpus sometimes writes as null; item_fields must name every
// member that is to be filled.
struct Item {
    std::string id;
    std::optional<std::string> list_id;
    std::string title;
    std::optional<std::string> description;
    Status status = Status::active;
    std::optional<std::string> do_date;
    std::optional<std::uint32_t> estimated_minutes;
    std::uint32_t deferred_count = 0;
    bool is_pinned = false;
    std::optional<std::int32_t> reminder_lead_minutes;
    std::vector<std::string> tag_ids;
    std::vector<Step> subtasks;
    std::string created_at;
    std::string updated_at;
    std::uint64_t version = 0;
    bool is_deleted = false;
};

// read_word gives the index of the matching word, so "let_go" yields 2 and becomes Status::let_go.
// TRY hands a failed read straight back to the caller, before the cast.
json::ReadResult<Status> read_status(json::Reader& r) {
    auto i = TRY(json::read_word(r, status_words));
    return static_cast<Status>(i);
}

// The table is built once and used for every step. The "5 elements" in the text is written by hand
// and has to follow the number of fields listed.
const auto step_fields = json::record<Step>(
    {.expected = "struct Subtask", .array_expected = "struct Subtask with 5 elements"},
    json::required("id", &Step::id, json::read_string), json::required("title", &Step::title, json::read_string),
    json::required("is_completed", &Step::is_completed, json::read_bool),
    json::required("order_index", &Step::order_index, json::read_int<std::uint32_t>),
    json::optional("completed_at", &Step::completed_at, json::read_string));

// Wraps the table in a plain function so that read_list can call it for each element of
// "subtasks".
json::ReadResult<Step> read_step(json::Reader& r) { return json::read_record(r, step_fields); }

// Each entry pairs a JSON name with a member and the function that reads its value; the two list
// fields pass a lambda that names the element reader, and through read_step a whole nested record.
// As with the steps, the 16 in the text must match the entries.
const auto item_fields = json::record<Item>(
    {.expected = "struct Task", .array_expected = "struct Task with 16 elements"},
    json::required("id", &Item::id, json::read_string),
    json::optional("list_id", &Item::list_id, json::read_string),
    json::required("title", &Item::title, json::read_string),
    json::optional("description", &Item::description, json::read_string),
    json::required("status", &Item::status, read_status),
    json::optional("do_date", &Item::do_date, json::read_string),
    json::optional("estimated_minutes", &Item::estimated_minutes, json::read_int<std::uint32_t>),
    json::required("deferred_count", &Item::deferred_count, json::read_int<std::uint32_t>),
    json::defaulted("is_pinned", &Item::is_pinned, json::read_bool),
    json::optional("reminder_lead_minutes", &Item::reminder_lead_minutes, json::read_int<std::int32_t>),
    json::required("tag_ids", &Item::tag_ids, [](json::Reader& r) { return json::read_list(r, json::read_string); }),
    json::required("subtasks", &Item::subtasks, [](json::Reader& r) { return json::read_list(r, read_step); }),
    json::required("created_at", &Item::created_at, json::read_string),
    json::required("updated_at", &Item::updated_at, json::read_string),
    json::required("version", &Item::version, json::read_int<std::uint64_t>),
    json::required("is_deleted", &Item::is_deleted, json::read_bool));

// The top-level reader handed to read_text: the corpus is one array, and each element goes through
// item_fields.
json::ReadResult<std::vector<Item>> read_items(json::Reader& r) {
    return json::read_list(r, [](json::Reader& rr) { return json::read_record(rr, item_fields); });
}

// The result depends on n alone, so the corpus is the same on every run and an id can be made
// again from its number.
std::string uuid_text(std::uint64_t n) {
    char buf[40];
    // The masks hold each group to its width, since %08llx sets only a minimum and a larger value
    // would print more digits. The "4" and "a" are fixed, as in a version 4 UUID. For n = 1 the
    // text is 9e3779b1-0001-4000-a000-79b97f4a7c15: 36 characters, which fit in buf with the
    // closing null.
    std::snprintf(buf, sizeof buf, "%08llx-%04llx-4%03llx-a%03llx-%012llx", (unsigned long long)(n * 2654435761u) & 0xffffffffULL,
                  (unsigned long long)n & 0xffff, (unsigned long long)(n >> 3) & 0xfff, (unsigned long long)(n >> 7) & 0xfff,
                  (unsigned long long)(n * 11400714819323198485ull) & 0xffffffffffffULL);
    return buf;
}

// About 10 MB of task-like objects written by the record writer.
const std::string& corpus() {
    static const std::string text = [] {
        std::string out;
        json::Writer w(out);
        w.begin_array();
        // The length is looked at only between objects, so the last object is always whole and the
        // text ends a little over 10,000,000 bytes.
        for (std::uint64_t i = 0; out.size() < 10'000'000; ++i) {
            w.begin_object();
            w.member("id", uuid_text(i));
            // Every third item has a null list; the two after it share one, so items 4 and 5 both
            // get uuid_text(1) while item 3 has none.
            if (i % 3) w.member("list_id", uuid_text(i / 3));
            else w.member("list_id", nullptr);
            // Quotes, a tab, a backslash and a two-byte UTF-8 letter make the title need
            // unescaping, so neither parser can treat it as plain ASCII.
            w.member("title", "Task \"" + std::to_string(i) + "\"\twith\\escapes and caf\xc3\xa9");
            // Odd items get a text whose tail changes in length, from 1 to 39 letters; item 41 has
            // one "x".
            if (i % 2) w.member("description", std::string("Line one\nline two: ") + std::string(i % 40, 'x'));
            else w.member("description", nullptr);
            w.member("status", status_words[i % 4]);
            w.member("do_date", "2024-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10));
            if (i % 5) w.member("estimated_minutes", static_cast<std::uint32_t>(i % 240));
            else w.member("estimated_minutes", nullptr);
            w.member("deferred_count", static_cast<std::uint32_t>(i % 7));
            w.member("is_pinned", i % 11 == 0);
            // The negative value takes the signed integer reader through its minus sign; every
            // fourth item has null instead.
            w.member("reminder_lead_minutes", std::optional<std::int32_t>(i % 4 ? std::optional<std::int32_t>(-15) : std::nullopt));
            w.key("tag_ids").begin_array();
            // Items hold 0 to 3 tags, always from the same three ids (1000 to 1002), so the empty
            // list is read too.
            for (std::uint64_t t = 0; t < i % 4; ++t) w.string(uuid_text(t + 1000));
            w.end_array();
            w.key("subtasks").begin_array();
            // There are at most four steps, so i * 10 + s never repeats a number: item 14 uses 140
            // to 143, and item 15, which has no steps, none.
            for (std::uint64_t s = 0; s < i % 5; ++s) {
                w.begin_object()
                    .member("id", uuid_text(i * 10 + s))
                    .member("title", "Step " + std::to_string(s))
                    .member("is_completed", s % 2 == 0)
                    .member("order_index", static_cast<std::uint32_t>(s));
                // The time is present exactly where is_completed is true, on the even steps.
                if (s % 2 == 0) w.member("completed_at", "2024-03-01T08:00:00.123Z");
                else w.member("completed_at", nullptr);
                w.end_object();
            }
            w.end_array();
            w.member("created_at", "2024-03-01T08:00:00Z");
            w.member("updated_at", "2024-03-02T09:30:00.5Z");
            w.member("version", i);
            w.member("is_deleted", false);
            // No entry in item_fields has this name, so the reader has to pass over an unknown
            // member in every object.
            w.member("tag_names", "skipped by the reader");
            w.end_object();
        }
        w.end_array();
        return out;
    }();
    return text;
}

// The corpus is fetched before the loop, so building it is not timed. The records are freed inside
// the loop, so their release is part of the figure.
void BM_StrictRecords(benchmark::State& state) {
    const std::string& text = corpus();
    for (auto _ : state) {
        auto items = json::read_text(text, read_items);
        if (!items) state.SkipWithError(items.error().text().c_str());
        benchmark::DoNotOptimize(items);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StrictRecords)->Unit(benchmark::kMillisecond);

// The tree is freed within each iteration too, which keeps this comparable with BM_StrictRecords.
// A parse failure would throw here rather than skip.
void BM_NlohmannParse(benchmark::State& state) {
    const std::string& text = corpus();
    for (auto _ : state) {
        auto dom = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(dom);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

// Writes the records read from the corpus back as compact text.
void BM_WriteRecords(benchmark::State& state) {
    // The records are read once, ahead of the loop, so only writing is measured.
    auto items = json::read_text(corpus(), read_items);
    if (!items) {
        state.SkipWithError(items.error().text().c_str());
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new string each round means the growth of the buffer is part of the cost.
        std::string out;
        json::Writer w(out);
        w.begin_array();
        for (const Item& it : *items) {
            // The names are written in the order of item_fields, with an optional member passed as
            // it is and the status turned back into its word.
            w.begin_object().member("id", it.id).member("list_id", it.list_id).member("title", it.title);
            w.member("description", it.description).member("status", status_words[static_cast<std::size_t>(it.status)]);
            w.member("do_date", it.do_date).member("estimated_minutes", it.estimated_minutes);
            w.member("deferred_count", it.deferred_count).member("is_pinned", it.is_pinned);
            w.member("reminder_lead_minutes", it.reminder_lead_minutes);
            w.key("tag_ids").begin_array();
            for (const auto& t : it.tag_ids) w.string(t);
            w.end_array();
            w.key("subtasks").begin_array();
            for (const Step& st : it.subtasks)
                w.begin_object()
                    .member("id", st.id)
                    .member("title", st.title)
                    .member("is_completed", st.is_completed)
                    .member("order_index", st.order_index)
                    .member("completed_at", st.completed_at)
                    .end_object();
            w.end_array();
            w.member("created_at", it.created_at).member("updated_at", it.updated_at);
            w.member("version", it.version).member("is_deleted", it.is_deleted).end_object();
        }
        w.end_array();
        // tag_names was not kept in the records, so the output is not as long as the corpus; the
        // throughput has to use the length really written.
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteRecords)->Unit(benchmark::kMillisecond);

// Both parsers run in every iteration, one after the other, so a slow spell of the machine tends
// to touch both sums. The iteration time itself covers the two together.
void BM_ReaderVsDom(benchmark::State& state) {
    const std::string& text = corpus();
    double ours = 0, dom = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto items = json::read_text(text, read_items);
        auto t1 = std::chrono::steady_clock::now();
        auto tree = nlohmann::json::parse(text);
        auto t2 = std::chrono::steady_clock::now();
        if (!items) state.SkipWithError(items.error().text().c_str());
        benchmark::DoNotOptimize(items);
        benchmark::DoNotOptimize(tree);
        // Both results live until the end of the iteration, after t2, so freeing them is in
        // neither sum, unlike in the two separate benchmarks.
        ours += std::chrono::duration<double>(t1 - t0).count();
        dom += std::chrono::duration<double>(t2 - t1).count();
    }
    // Below 1 the strict reader is faster: 0.05 s against 0.10 s gives 0.5. The 0 only avoids a
    // division by zero.
    state.counters["ratio"] = dom > 0 ? ours / dom : 0;
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ReaderVsDom)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
