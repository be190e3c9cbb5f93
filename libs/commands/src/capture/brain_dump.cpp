/*
 * Plans a many-line capture again from lines the user may have corrected. The lines are read from
 * the arguments, joined into one text to look up what was learned from earlier captures, and
 * handed to the planner with that context.
 */
#include "orvane/commands/capture/brain_dump.hpp"

#include <algorithm>

#include "orvane/base/json/record.hpp"
#include "orvane/nlp/capture/parse.hpp"
#include "../tasks/task_text.hpp"

namespace orvane::commands::capture {

namespace json = base::json;

namespace {

// The field table is built once, on first use. A line without overrides is accepted and gets the
// default ones.
json::ReadResult<BrainDumpLine> read_line(json::Reader& r) {
    static const auto fields = json::record<BrainDumpLine>(
        {.expected = "struct BrainDumpLine", .array_expected = "struct BrainDumpLine with 2 elements"},
        json::required("text", &BrainDumpLine::text, json::read_string),
        json::defaulted("overrides", &BrainDumpLine::overrides, read_capture_overrides));
    return json::read_record(r, fields);
}

json::ReadResult<std::vector<BrainDumpLine>> read_lines(json::Reader& r) { return json::read_list(r, read_line); }

}  // namespace

ipc::Outcome<std::vector<BrainDumpLine>> read_brain_dump_lines(const ipc::CommandArgs& a) {
    return a.required("lines", read_lines);
}

// Collects the learning keys of all lines without repeats, in the order first seen, so that one
// database lookup serves the whole text.
std::vector<std::string> brain_dump_learning_features(std::string_view text, const nlp::CaptureContext& context) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto line = text.substr(0, end);
        // The last line has no newline and empties the text, which ends the loop. "a\n" gives one
        // line, while "a\n\nb" gives three, the middle one empty.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        for (auto& key : nlp::spell_check_capture(nlp::extract_capture(line, {}, context), context))
            if (std::find(out.begin(), out.end(), key) == out.end()) out.push_back(std::move(key));
    }
    return out;
}

// Learning can only add to the result: unreadable settings fall back to the defaults, and a failed
// lookup leaves the context without the learned signals.
nlp::CaptureContext build_brain_dump_context(tasks::TaskContext& ctx, const db::Database& db, std::string_view text,
                                             const std::optional<CaptureView>& view) {
    auto stored = db.load_settings();
    const auto settings = stored ? std::move(*stored) : db::AppSettings{};
    const auto now = choose_reference_time(ctx.clock(), ctx.zones(), std::nullopt);
    auto context = build_capture_context(ctx, db, settings, view, now);
    if (settings.capture_learning) {
        // The features are extracted with the context built so far, so it must be complete except
        // for the signals added below.
        const auto features = brain_dump_learning_features(text, context);
        if (auto learned = db.capture_learning(features))
            for (auto& s : *learned) context.signals.push_back({s.feature, s.field, s.value, s.accepted, s.rejected});
    }
    return context;
}

// The database and planner are tested before any text is built, so a locked app answers first.
tasks::Answer<ipc::BrainDumpReply> replan_brain_dump_body(tasks::TaskContext& ctx,
                                                           const std::vector<BrainDumpLine>& lines,
                                                           const std::optional<CaptureView>& view) {
    auto db = ctx.database();
    if (!db) return std::unexpected(tasks::locked_text());
    const auto* planner = ctx.brain_dump_planner();
    if (!planner)
        return std::unexpected(ipc::Failure::coded(
            ipc::InvokeError("NOT_AVAILABLE").with_arg("command", "replan_brain_dump")));
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The separator is the one brain_dump_learning_features splits on: "a" and "b" become
        // "a\nb". The planner still gets the separate lines with their overrides.
        if (i) text += '\n';
        text += lines[i].text;
    }
    const auto locale = ctx.localisation().current_locale();
    return planner->plan(lines, build_brain_dump_context(ctx, *db, text, view), locale ? locale->format_locale : "en");
}

}  // namespace orvane::commands::capture
