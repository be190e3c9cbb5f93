#include "orvane/ai/offline/brain_dump.hpp"

#include <cstdio>

#include "offline/estimate_lead_in.hpp"
#include "orvane/ai/offline/line_splitting.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/i18n/date_format.hpp"
#include "orvane/nlp/capture/parse.hpp"
#include "orvane/nlp/capture/preview.hpp"
#include "orvane/nlp/repeat_render.hpp"

namespace orvane::ai::offline {

namespace {

constexpr std::string_view horizons[] = {"inbox", "today", "upcoming", "later", "someday"};
constexpr std::string_view weights[] = {"quick_win", "low_energy", "medium_energy", "high_energy", "heavy_admin"};
constexpr std::uint32_t weight_minutes[] = {10, 20, 45, 90, 30};
constexpr std::uint8_t medium_energy = 2;
constexpr std::uint8_t heavy_admin = 4;

std::string ymd(domain::CivilDate d) {
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u", d.year(), d.month(), d.day());
    return out;
}

std::string new_id() {
    auto id = base::Uuid::new_v4();
    return id ? id->to_string() : std::string();
}

// The parser's title, without the words that led in to the estimate it took out.
std::string plan_title(const BrainDumpLine& line, const nlp::ParsedCapture& first, const std::string& title,
                       bool has_estimate, const nlp::CaptureContext& context) {
    const bool own = std::any_of(line.overrides.set.begin(), line.overrides.set.end(),
                                 [](const nlp::CaptureFieldValue& f) { return f.field == "title"; });
    if (own || !has_estimate) return title;
    const auto estimate = std::find_if(first.tokens.begin(), first.tokens.end(),
                                       [](const nlp::CaptureEntry& e) { return e.kind == nlp::EntryKind::estimate; });
    if (estimate == first.tokens.end() || estimate->span.byte_start > line.text.size()) return title;
    return drop_estimate_lead_in(title, std::string_view(line.text).substr(0, estimate->span.byte_start),
                                 context.languages);
}

}  // namespace

BrainDumpPlan plan_brain_dump(const std::vector<BrainDumpLine>& lines, const nlp::CaptureContext& context,
                              const i18n::MessageFormatter& messages, std::string_view format_locale) {
    const std::string main(context.languages.empty() ? "en" : nlp::speller_tag(context.languages.front()));
    const auto message = [&](std::string_view id, const i18n::MessageArgs& args = {}) {
        return messages.format_message(main, id, args, false);
    };
    const auto* zone = base::find_time_zone(context.reference.zone);
    BrainDumpPlan plan;
    std::uint32_t picked = 0, minutes = 0;
    for (const auto& line : lines) {
        const auto first = nlp::extract_capture(line.text, {}, context);
        const auto parse = nlp::parse_and_render_capture(line.text, first, context, line.overrides);
        const bool chosen = std::any_of(line.overrides.set.begin(), line.overrides.set.end(),
                                        [](const nlp::CaptureFieldValue& f) { return f.field == "horizon"; });
        std::uint8_t energy = parse.emotional_weight;
        if (energy > heavy_admin) {
            energy = medium_energy;
            for (const auto& f : parse.suggestions)
                if (f.field == "emotional_weight") {
                    const auto read = nlp::parse_energy(f.value);
                    if (read <= heavy_admin) energy = read;
                    break;
                }
        }
        const std::uint32_t t = parse.estimate_minutes.value_or(weight_minutes[energy]);
        const bool full = picked >= today_line_limit || minutes + t > today_minute_limit;
        std::optional<domain::CivilDate> dated;
        bool by_do_date = false;
        if (parse.do_date) {
            dated = parse.do_date;
            by_do_date = true;
        } else if (parse.due_date && zone) {
            dated = domain::civil_in_zone(*parse.due_date, zone).date;
        }
        const std::uint8_t horizon = parse.horizon < 5 ? parse.horizon : 0;
        std::string_view place;
        std::string reason;
        bool pick = false;
        if (chosen) {
            place = horizons[horizon];
            reason = message("ai-brain-dump-reason-chosen");
            pick = horizon == 1;
        } else if (dated && *dated <= context.reference.date && !full) {
            place = "today";
            pick = true;
            reason = message(by_do_date ? "ai-brain-dump-reason-dated-today-fits" : "ai-brain-dump-reason-due-today-fits");
        } else if (dated && *dated <= context.reference.date) {
            place = by_do_date ? "later" : "upcoming";
            reason = message(by_do_date ? "ai-brain-dump-reason-today-full" : "ai-brain-dump-reason-due-today-full");
        } else if (dated) {
            place = "upcoming";
            const auto shown = i18n::format_date_in_locale(format_locale, static_cast<std::int16_t>(dated->year()),
                                                           static_cast<std::uint8_t>(dated->month()),
                                                           static_cast<std::uint8_t>(dated->day()),
                                                           i18n::DateLength::medium);
            reason = message("ai-brain-dump-reason-scheduled", {{"date", shown.value_or(ymd(*dated))}});
        } else if (horizon == 3 || horizon == 4) {
            place = horizons[horizon];
            reason = message("ai-brain-dump-reason-kept");
        } else if (!full && energy != heavy_admin) {
            place = "today";
            pick = true;
            reason = message("ai-brain-dump-reason-fits");
        } else {
            place = "later";
            reason = message("ai-brain-dump-reason-waits-later");
        }
        if (pick) {
            ++picked;
            minutes += t;
        }
        BrainDumpItem item;
        item.temp_id = new_id();
        item.title = plan_title(line, first, parse.title, parse.estimate_minutes.has_value(), context);
        item.target_horizon = std::string(place);
        item.do_date = parse.do_date;
        item.due_date = parse.due_date;
        item.estimated_minutes = t;
        item.energy_weight = std::string(weights[energy]);
        if (!parse.list.name.empty()) item.suggested_list = parse.list.name;
        item.reasoning = std::move(reason);
        item.source_text = line.text;
        item.scheduled_time = parse.scheduled_time;
        item.recurrence = parse.recurrence;
        item.ambiguities = parse.ambiguities;
        // The fixes of the rendered parse: a spelling the user chose to keep is no fix.
        for (const auto& note : parse.applied)
            if (note.field == "spelling" && note.label_code.kind == nlp::NoteKind::spelled &&
                note.label_code.args.size() == 2)
                if (const auto* typed = std::get_if<std::string>(&note.label_code.args[0]))
                    if (const auto* fixed = std::get_if<std::string>(&note.label_code.args[1]))
                        item.spelling.push_back({*typed, *fixed});
        plan.tasks.push_back(std::move(item));
    }
    plan.suggested_today_count = picked;
    plan.suggested_today_duration_minutes = minutes;
    plan.gentle_greeting =
        lines.empty() ? message("ai-brain-dump-greeting-empty")
                      : message("ai-brain-dump-greeting-sorted", {{"items", static_cast<double>(lines.size())},
                                                                  {"minutes", static_cast<double>(minutes)},
                                                                  {"today", static_cast<double>(picked)}});
    return plan;
}

BrainDumpPlan brain_dump_offline(std::string_view text, const nlp::CaptureContext& context,
                                 const i18n::MessageFormatter& messages, std::string_view format_locale) {
    std::vector<BrainDumpLine> lines;
    for (auto& l : split_brain_dump(text, context)) lines.push_back({std::move(l), {}});
    return plan_brain_dump(lines, context, messages, format_locale);
}

}  // namespace orvane::ai::offline
