/*
 * Plans a brain dump with the offline planner and turns the plan into the reply record the page
 * receives. The planner object copies the captured lines into the offline module's own type, runs
 * the plan and passes the result to brain_dump_reply_of. That function needs no planner state, so
 * a plan obtained elsewhere can go through it too.
 */
#include "orvane/commands/embedded_brain_dump_planner.hpp"

#include "orvane/base/json/writer.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::commands {

namespace {

class EmbeddedBrainDumpPlanner final : public capture::BrainDumpPlanner {
public:
    ipc::BrainDumpReply plan(const std::vector<capture::BrainDumpLine>& lines, const nlp::CaptureContext& context,
                             std::string_view format_locale) const override {
        std::vector<ai::offline::BrainDumpLine> planned;
        planned.reserve(lines.size());
        // Overrides travel with their line, and the order of the lines is kept.
        for (const auto& l : lines) planned.push_back({l.text, l.overrides});
        return brain_dump_reply_of(ai::offline::plan_brain_dump(planned, context, messages_, format_locale));
    }

private:
    // Shared by all calls, because the one static planner owns it; plan is const and uses it for
    // its texts.
    i18n::MessageFormatter messages_;
};

}  // namespace

// Copies field by field and keeps the order of the tasks. Optional dates stay unset when the plan
// has none, so the page can tell "no date" from a date.
ipc::BrainDumpReply brain_dump_reply_of(const ai::offline::BrainDumpPlan& plan) {
    ipc::BrainDumpReply out;
    out.gentle_greeting = plan.gentle_greeting;
    out.suggested_today_count = plan.suggested_today_count;
    out.suggested_today_duration_minutes = plan.suggested_today_duration_minutes;
    out.provider_used = plan.provider_used;
    out.fallback_notice = plan.fallback_notice;
    for (const auto& item : plan.tasks) {
        ipc::ProposedTask t;
        t.temp_id = item.temp_id;
        t.title = item.title;
        t.target_horizon = item.target_horizon;
        // The do date is a civil day without a time, while the due date is a moment and is written
        // as a timestamp.
        if (item.do_date) t.do_date = domain::format_civil_date(*item.do_date);
        if (item.due_date) t.due_date = domain::format_timestamp_z(*item.due_date);
        t.estimated_minutes = item.estimated_minutes;
        t.energy_weight = item.energy_weight;
        t.suggested_list = item.suggested_list;
        t.reasoning = item.reasoning;
        t.source_text = item.source_text;
        t.scheduled_time = item.scheduled_time;
        if (item.recurrence) t.recurrence_text = item.recurrence->display_text;
        t.recurrence = item.recurrence;
        // Each ambiguity is written to a string of its own, so one list entry holds one complete
        // JSON value.
        for (const auto& a : item.ambiguities) {
            std::string text;
            base::json::Writer w(text);
            nlp::write_ambiguity(w, a);
            t.ambiguities_json.push_back(std::move(text));
        }
        for (const auto& s : item.spelling) t.spelling.push_back({s.typed, s.fixed});
        out.tasks.push_back(std::move(t));
    }
    return out;
}

const capture::BrainDumpPlanner& embedded_brain_dump_planner() {
    static const EmbeddedBrainDumpPlanner planner;
    return planner;
}

}  // namespace orvane::commands
