/*
 * Plans which tasks stay today so that the day fits the time left beside the calendar, either by
 * fixed rules in offline_trim_plan or from a model's answer in parse_trim_reply. Both take their
 * limit from target_capacity and their estimates from trim_task_minutes, keep pinned and near
 * tasks today, and end with trim_summary_message. The two prompt functions and trim_reply_schema
 * describe the request whose answer parse_trim_reply reads, so field and action names must agree
 * among them.
 */
#include "orvane/ai/offline/trim_my_day.hpp"

#include <algorithm>

#include "orvane/ai/offline/reply_language.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/task_dates.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::ai::offline {

using nlohmann::json;

namespace {

bool is_active(const domain::Task& t) { return t.status == domain::TaskStatus::active && !t.is_deleted; }

// "break_down" stays in today along with "keep_today", since part of the task is still meant for
// today.
std::string_view horizon_of(std::string_view action) {
    if (action == "move_to_tomorrow") return "upcoming";
    if (action == "move_to_later") return "later";
    return "today";
}

struct Text {
    const TrimInputs& in;
    std::string operator()(std::string_view id, const i18n::MessageArgs& args = {}) const {
        return in.messages.format_message(in.language, id, args, false);
    }
};

// The horizon is derived from the action here, so the two cannot disagree. The minutes are the
// caller's choice and may differ from the task's estimate.
TrimSuggestion suggestion(const domain::Task& t, std::string_view action, std::uint32_t minutes, std::string reason,
                          bool is_protected) {
    return {t.id.to_string(), t.title, std::string(action), std::string(horizon_of(action)), minutes,
            std::move(reason), is_protected};
}

// The day the deadline falls on where the task was given it; the UTC day of
// the instant when the task keeps no local time.
std::string due_day(const domain::Task& t) {
    if (t.due_local) return domain::format_civil_date(t.due_local->date);
    // The first ten characters of an RFC 3339 timestamp are the date. due_date must be set here,
    // which trim_user_prompt checks before calling.
    return domain::format_timestamp_rfc3339(*t.due_date).substr(0, 10);
}

}  // namespace

// A daily capacity of 0 stands for the default of 330. With 300 minutes booked, 30 remain and are
// raised to the floor of 60; with 400 booked, the comparison keeps the unsigned subtraction from
// wrapping.
std::uint32_t target_capacity(std::uint32_t daily_capacity, std::uint32_t booked_minutes) {
    const std::uint32_t capacity = daily_capacity == 0 ? 330 : daily_capacity;
    const std::uint32_t left = booked_minutes > capacity ? 0 : capacity - booked_minutes;
    return std::max<std::uint32_t>(left, 60);
}

std::uint32_t trim_task_minutes(const domain::Task& task) {
    if (task.estimated_minutes) return *task.estimated_minutes;
    if (!task.emotional_weight) return 30;
    // Indexed by the enum's value, like energies in trim_user_prompt, so index 3 is both 90
    // minutes and "High energy". Reordering the enum means changing both tables.
    constexpr std::uint32_t minutes[] = {10, 20, 45, 90, 30};
    return minutes[static_cast<std::size_t>(*task.emotional_weight)];
}

// The callers pass the minutes before trimming as a, those after it as b and the target capacity
// as c. With 300, 200 and 250 the day was too full and now fits, which selects the "trimmed" text.
std::string trim_summary_message(const std::vector<TrimSuggestion>& suggestions, std::uint32_t a, std::uint32_t b,
                                 std::uint32_t c, std::uint32_t booked, std::string_view language,
                                 const i18n::MessageFormatter& messages) {
    const auto text = [&](std::string_view id, const i18n::MessageArgs& args = {}) {
        return messages.format_message(language, id, args, false);
    };
    const auto n = [](std::uint32_t v) { return static_cast<double>(v); };
    const auto capacity = text("ai-trim-capacity", {{"calendar", n(booked)}, {"minutes", n(c)}});
    // The day fitted from the start, so changes, which a model may still propose, are called
    // optional.
    if (c >= a) {
        const bool changes = std::any_of(suggestions.begin(), suggestions.end(),
                                         [](const TrimSuggestion& s) { return s.action != "keep_today"; });
        return changes ? text("ai-trim-summary-optional", {{"capacity", capacity}}) : text("ai-trim-summary-balanced");
    }
    if (c >= b) return text("ai-trim-summary-trimmed", {{"after", n(b)}, {"before", n(a)}, {"capacity", capacity}});
    const auto gentle = text("ai-trim-summary-gentle", {{"capacity", capacity}});
    std::uint64_t protected_minutes = 0;
    for (const auto& s : suggestions)
        if (s.is_protected) protected_minutes += s.estimated_minutes;
    // The plan is still over capacity here. If protected tasks account for all of b, the wording
    // depends on whether other tasks were moved: 200 protected minutes plus 40 moved give a = 240
    // and b = 200, hence "moved".
    if (!suggestions.empty() && protected_minutes >= b) {
        if (b < a) return text("ai-trim-summary-moved", {{"after", n(b)}, {"before", n(a)}, {"gentle", gentle}});
        return text("ai-trim-summary-all-protected", {{"before", n(a)}, {"gentle", gentle}});
    }
    // Model plans can end here by keeping unprotected tasks beyond the limit. offline_trim_plan
    // adds such tasks just while they fit, so its plans do not.
    return text("ai-trim-summary-leaves", {{"after", n(b)}, {"gentle", gentle}});
}

// Protected tasks are counted first, even past the limit; the rest then fill what remains,
// shortest first. With a capacity of 100, 40 protected minutes and candidates of 30, 45 and 90,
// the 30 fits (70), the 45 does not and moves to tomorrow, and the 90 is broken down to 15, ending
// at 85.
TrimPlan offline_trim_plan(const TrimInputs& in) {
    const Text text{in};
    TrimPlan plan;
    plan.target_capacity_minutes = target_capacity(in.daily_capacity, in.booked_minutes);
    const std::uint32_t c = plan.target_capacity_minutes;
    std::uint32_t running = 0;
    std::vector<std::pair<const domain::Task*, std::uint32_t>> candidates;
    for (const auto& t : in.tasks) {
        if (!is_active(t)) continue;
        const auto m = trim_task_minutes(t);
        plan.total_before_minutes += m;
        if (t.is_pinned) {
            plan.suggestions.push_back(suggestion(t, "keep_today", m, text("ai-trim-reason-pinned"), true));
            running += m;
        } else if (domain::task_is_near(t, in.now)) {
            plan.suggestions.push_back(suggestion(t, "keep_today", m, text("ai-trim-reason-urgent", {{"hours", 48.0}}), true));
            running += m;
        } else {
            candidates.emplace_back(&t, m);
        }
    }
    // Stable, so tasks of equal length keep their input order and the same input gives the same
    // plan.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
    bool tomorrow_used = false;
    for (const auto& [t, m] : candidates) {
        // Widened to 64 bits so that a huge estimate cannot wrap around and seem to fit.
        if (running + static_cast<std::uint64_t>(m) <= c) {
            plan.suggestions.push_back(suggestion(*t, "keep_today", m, text("ai-trim-reason-fits"), false));
            running += m;
        } else if (m >= 60 && running + 15 <= c) {
            // Just tasks of an hour or more are split, and the suggestion carries the 15-minute
            // share instead of the full estimate.
            plan.suggestions.push_back(suggestion(*t, "break_down", 15, text("ai-trim-reason-break-down"), false));
            running += 15;
        } else if (!tomorrow_used) {
            // A single task goes to tomorrow, the first that neither fits nor splits; later ones
            // are put off further.
            plan.suggestions.push_back(suggestion(*t, "move_to_tomorrow", m, text("ai-trim-reason-tomorrow"), false));
            tomorrow_used = true;
        } else {
            plan.suggestions.push_back(suggestion(*t, "move_to_later", m, text("ai-trim-reason-later"), false));
        }
    }
    plan.total_after_minutes = running;
    plan.summary_message = trim_summary_message(plan.suggestions, plan.total_before_minutes, running, c,
                                                in.booked_minutes, in.language, in.messages);
    return plan;
}

// The loop follows in.tasks and not the reply, so each active task gets one suggestion and ids the
// model made up are ignored. Pinned and near tasks are settled before the model's answer is looked
// at, whatever it proposed for them.
std::expected<TrimPlan, std::string> parse_trim_reply(std::string_view reply, const TrimInputs& in,
                                                      std::string_view model_tag) {
    auto value = parse_reply_json(reply);
    if (!value) return std::unexpected(value.error());
    if (!value->is_object() || !value->contains("suggestions") || !(*value)["suggestions"].is_array())
        return std::unexpected("Missing 'suggestions' array in co-planner JSON");
    const auto& given = (*value)["suggestions"];
    const Text text{in};
    TrimPlan plan;
    plan.provider_used = std::string(model_tag);
    plan.target_capacity_minutes = target_capacity(in.daily_capacity, in.booked_minutes);
    for (const auto& t : in.tasks) {
        if (!is_active(t)) continue;
        const auto m = trim_task_minutes(t);
        const auto id = t.id.to_string();
        const json* found = nullptr;
        // The first entry for an id wins. contains must come before the lookup, because operator[]
        // on a const json requires the key to exist.
        for (const auto& e : given)
            if (e.is_object() && e.contains("task_id") && e["task_id"].is_string() && e["task_id"] == id) {
                found = &e;
                break;
            }
        TrimSuggestion s;
        if (t.is_pinned) {
            s = suggestion(t, "keep_today", m, text("ai-trim-reason-pinned"), true);
        } else if (domain::task_is_near(t, in.now)) {
            s = suggestion(t, "keep_today", m, text("ai-trim-reason-urgent", {{"hours", 48.0}}), true);
        } else if (found) {
            // A missing or unknown action leaves the task today. Both spellings of the names are
            // accepted, and "MoveToDate" is treated as tomorrow.
            std::string_view action = "keep_today";
            if (found->contains("action") && (*found)["action"].is_string()) {
                const auto& a = (*found)["action"].get_ref<const std::string&>();
                if (a == "break_down" || a == "BreakDown") action = "break_down";
                else if (a == "move_to_tomorrow" || a == "MoveToTomorrow" || a == "MoveToDate") action = "move_to_tomorrow";
                else if (a == "move_to_later" || a == "MoveToLater") action = "move_to_later";
            }
            std::string reason;
            if (found->contains("reason") && (*found)["reason"].is_string())
                reason = std::string(base::trim_white_space((*found)["reason"].get_ref<const std::string&>()));
            if (reason.empty()) reason = text("ai-trim-reason-model-fallback");
            // Passes the full estimate even for "break_down", unlike the offline plan; the total
            // below counts at most 15 minutes of it.
            s = suggestion(t, action, m, std::move(reason), false);
        } else {
            s = suggestion(t, "keep_today", m, text("ai-trim-reason-not-mentioned"), false);
        }
        plan.total_before_minutes += m;
        if (s.action == "keep_today") plan.total_after_minutes += m;
        else if (s.action == "break_down") plan.total_after_minutes += std::min<std::uint32_t>(m, 15);
        plan.suggestions.push_back(std::move(s));
    }
    // The model's choices are not adjusted to the capacity, so this message is what reports a day
    // that is still too full.
    plan.summary_message = trim_summary_message(plan.suggestions, plan.total_before_minutes, plan.total_after_minutes,
                                                plan.target_capacity_minutes, in.booked_minutes, in.language,
                                                in.messages);
    return plan;
}

std::string trim_system_prompt(std::string_view language) {
    return "You are Orvane's compassionate Co-Planner. Your goal is to ensure the user's Today view never exceeds "
           "their sustainable capacity. RULES: 1. NEVER move tasks with is_pinned=true or due_date within 48h. They "
           "must have action='keep_today'. 2. Propose actions: 'keep_today', 'move_to_tomorrow', 'move_to_later', or "
           "'break_down'. 3. Explain gently with guilt-free reasons. 4. Output strictly valid JSON matching this "
           "schema: {\"suggestions\": [{ \"task_id\": \"...\", \"action\": "
           "\"keep_today|move_to_tomorrow|move_to_later|break_down\", \"reason\": \"...\" }]} " +
           language_instruction("every reason (the user wrote the task titles)", language);
}

const ReplySchema& trim_reply_schema() {
    // Parsed once, on the first call; the returned reference stays valid afterwards.
    static const ReplySchema schema{
        "trim_my_day", "One suggestion per active task.",
        json::parse(R"({"additionalProperties":false,"properties":{"suggestions":{"items":{"additionalProperties":false,
            "properties":{"action":{"enum":["keep_today","move_to_tomorrow","move_to_later","break_down"],"type":"string"},
            "reason":{"type":"string"},"task_id":{"type":"string"}},"required":["task_id","action","reason"],
            "type":"object"},"type":"array"}},"required":["suggestions"],"type":"object"})")};
    return schema;
}

std::string trim_user_prompt(const TrimInputs& in) {
    static constexpr std::string_view energies[] = {"Quick win", "Low energy", "Medium energy", "High energy", "Heavy"};
    json tasks = json::array();
    for (const auto& t : in.tasks) {
        // Locked tasks are not sent to the model. parse_trim_reply still lists them, usually with
        // the "not mentioned" reason.
        if (!is_active(t) || t.is_locked) continue;
        json o = json::object();
        o["due_date"] = t.due_date ? json(due_day(t)) : json(nullptr);
        o["energy"] = t.emotional_weight ? json(energies[static_cast<std::size_t>(*t.emotional_weight)]) : json(nullptr);
        o["estimated_minutes"] = trim_task_minutes(t);
        o["id"] = t.id.to_string();
        o["is_pinned"] = t.is_pinned;
        o["is_urgent_alarm"] = t.is_urgent_alarm;
        o["title"] = t.title;
        tasks.push_back(std::move(o));
    }
    // The capacity given here already has the booked time taken off. With the replace handler,
    // invalid UTF-8 in a title becomes a replacement character, where the default handler would
    // throw.
    return "Effective capacity: " + std::to_string(target_capacity(in.daily_capacity, in.booked_minutes)) +
           " minutes. Busy calendar time: " + std::to_string(in.booked_minutes) + " minutes.\nActive tasks:\n" +
           tasks.dump(2, ' ', false, json::error_handler_t::replace);
}

}  // namespace orvane::ai::offline
