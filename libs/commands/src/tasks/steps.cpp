/*
 * Saves a task's step list by merging what the page sends with what is stored, so that changes
 * made elsewhere since the page read the list can survive. set_subtasks_body checks access and
 * lengths, then has merge_step_list run inside the database's replace call, on the stored steps
 * that call hands over. The merge works from three lists: sent, seen (what the page had read) and
 * stored. Only after the steps are saved is the user's choice of step kind passed on for learning.
 */
#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/commands/tasks/step_kind_teaching.hpp"
#include "orvane/commands/tasks/task_bodies.hpp"
#include "orvane/commands/tasks/task_views.hpp"
#include "orvane/domain/notes_cap.hpp"
#include "orvane/domain/time/zones.hpp"
#include "tasks/task_text.hpp"

namespace orvane::commands::tasks {

using domain::StepPayload;
using domain::Subtask;

namespace {

std::optional<base::Uuid> uuid_of(std::string_view text) {
    auto id = base::Uuid::parse(text);
    if (!id) return std::nullopt;
    return *id;
}

base::Uuid fresh_id() { return *base::Uuid::new_v4(); }

// Cuts the text without splitting a UTF-8 sequence: end moves past one whole scalar at a time, so
// a count of 2 turns "aéb" into "aé", which is three bytes.
std::string first_scalars(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    std::size_t n = 0;
    for (const auto ch : base::Utf8View(text)) {
        if (n == count) break;
        end = ch.byte + ch.length;
        ++n;
    }
    return std::string(text.substr(0, end));
}

// A new step's source: AI-made only with a model tag that is not blank.
domain::SubtaskSource new_step_source(const std::optional<domain::StepSourcePayload>& sent) {
    if (!sent) return {};
    const auto tag = base::trim_white_space(sent->model_tag);
    if (tag.empty()) return {};
    domain::AiGeneratedSource ai;
    ai.model_tag = first_scalars(tag, 80);
    // 0 becomes 1 and 9 becomes 5. The clamp comes before the narrowing cast, so a large value
    // cannot wrap around into the range.
    ai.spiciness = static_cast<std::uint8_t>(std::clamp<int>(sent->spiciness, 1, 5));
    return {ai};
}

Subtask new_step(const base::Uuid& task_id, const StepPayload& sent, domain::Timestamp now) {
    Subtask s;
    // The page's own id, so that its next save names the step it made.
    s.id = uuid_of(sent.id).value_or(fresh_id());
    s.task_id = task_id;
    s.title = sent.title;
    s.is_completed = sent.is_completed;
    s.source = new_step_source(sent.source);
    s.created_at = now;
    if (sent.is_completed) s.completed_at = now;
    return s;
}

// A step too long to sync is refused, unless it is one stored so before the
// cap, sent back as it was: the task's other steps can still change.
ipc::Outcome<void> check_step_lengths(const db::Database& db, const base::Uuid& task_id,
                                      const std::vector<StepPayload>& sent) {
    const auto too_long = [](const StepPayload& s) { return domain::step_too_long(s.title); };
    // A save without a long step skips the database read.
    if (std::ranges::none_of(sent, too_long)) return {};
    auto task = db.load_task(task_id);
    if (!task) return std::unexpected(db_failure(task.error()));
    for (const auto& s : sent) {
        if (!too_long(s)) continue;
        const auto id = uuid_of(s.id);
        // Both id and title must equal those of a stored step, so a long title that was edited, or
        // one on a new step, is refused. If the task is not found, no step counts as kept.
        const bool kept = id && *task && std::ranges::any_of((*task)->subtasks, [&](const Subtask& stored) {
            return stored.id == *id && stored.title == s.title;
        });
        if (!kept) return std::unexpected(coded_failure(code::step_too_long));
    }
    return {};
}

// Rewrites the positions as 0, 1, 2 in list order. merge_step_list ends with this, so positions
// copied from stored steps are overwritten.
void number(std::vector<Subtask>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i)
        steps[i].order_index =
            static_cast<std::int32_t>(std::min<std::size_t>(i, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Without seen, the sent list decides alone: its order holds and stored steps missing from it are
// dropped. With seen, a missing step is dropped only if the page had seen it. With A, B, C stored,
// A, B seen and A, X sent, B was removed on the page, C was added elsewhere and stays, and the new
// X goes after A, giving A, X, C.
std::vector<Subtask> merge_step_list(const base::Uuid& task_id, const std::vector<StepPayload>& sent,
                                     const std::optional<std::vector<StepPayload>>& seen,
                                     const std::vector<Subtask>& stored, domain::Timestamp now) {
    std::unordered_map<base::Uuid, const Subtask*> stored_by_id;
    for (const auto& s : stored) stored_by_id.emplace(s.id, &s);
    std::unordered_set<base::Uuid> sent_ids;

    // The sent step as it merges with the stored one of the same id.
    const auto edited = [&](const Subtask& old, const StepPayload& in, const StepPayload* saw) {
        Subtask s = old;
        s.task_id = task_id;
        // A field changes only where the page differs from what it saw. An untouched field keeps
        // the stored value, which may have been edited elsewhere meanwhile.
        if (saw) {
            if (in.title != saw->title) s.title = in.title;
            if (in.is_completed != saw->is_completed) s.is_completed = in.is_completed;
        } else {
            s.title = in.title;
            s.is_completed = in.is_completed;
        }
        // A completed step has a completion time and an open one has none. A step that stays
        // completed keeps its first time.
        if (!s.is_completed) s.completed_at.reset();
        else if (!s.completed_at) s.completed_at = now;
        return s;
    };

    if (!seen) {
        std::vector<Subtask> out;
        for (const auto& in : sent) {
            const auto id = uuid_of(in.id);
            // A repeated id counts once, at its first place. Entries whose id is not a UUID are
            // not compared, and each becomes a new step.
            if (id && !sent_ids.insert(*id).second) continue;
            const auto it = id ? stored_by_id.find(*id) : stored_by_id.end();
            if (it == stored_by_id.end()) {
                out.push_back(new_step(task_id, in, now));
                continue;
            }
            out.push_back(edited(*it->second, in, nullptr));
        }
        number(out);
        return out;
    }

    std::unordered_map<base::Uuid, const StepPayload*> seen_by_id;
    std::vector<base::Uuid> seen_order;
    for (const auto& s : *seen) {
        if (auto id = uuid_of(s.id); id && seen_by_id.emplace(*id, &s).second) seen_order.push_back(*id);
    }

    // The merged steps in sent order; `is_new` marks steps not stored before.
    struct Merged {
        Subtask step;
        bool is_new = false;
    };
    std::vector<Merged> merged;
    std::unordered_map<base::Uuid, std::size_t> merged_at;
    std::vector<base::Uuid> sent_and_seen;
    for (const auto& in : sent) {
        const auto id = uuid_of(in.id);
        if (id && !sent_ids.insert(*id).second) continue;
        if (id && seen_by_id.count(*id)) sent_and_seen.push_back(*id);
        const auto it = id ? stored_by_id.find(*id) : stored_by_id.end();
        if (it != stored_by_id.end()) {
            const auto saw = seen_by_id.find(*id);
            // An index and not a pointer, because merged still grows and may move its elements.
            merged_at[*id] = merged.size();
            merged.push_back({edited(*it->second, in, saw == seen_by_id.end() ? nullptr : saw->second), false});
            continue;
        }
        // Deleted elsewhere after the page read it: not brought back.
        if (id && seen_by_id.count(*id)) continue;
        merged.push_back({new_step(task_id, in, now), true});
    }

    // The ids common to both lists are now held twice, in sent order and in seen order; if the
    // sequences differ, the user moved something. Seen A, B, C and sent C, A compares C, A with A,
    // C.
    std::vector<base::Uuid> seen_and_sent;
    for (const auto& id : seen_order)
        if (sent_ids.count(id)) seen_and_sent.push_back(id);

    const auto is_other = [&](const Subtask& s) { return !sent_ids.count(s.id) && !seen_by_id.count(s.id); };
    std::vector<Subtask> out;
    if (sent_and_seen == seen_and_sent) {
        // The user kept the order: stored places hold, new steps go after
        // the step before them in the sent list.
        for (const auto& s : stored) {
            if (auto m = merged_at.find(s.id); m != merged_at.end()) out.push_back(merged[m->second].step);
            else if (is_other(s)) out.push_back(s);
        }
        // Going upwards matters: in a run of new steps the one before is already in place. Sent A,
        // X, Y puts X after A, then Y after X. A new step sent first goes to the front.
        for (std::size_t i = 0; i < merged.size(); ++i) {
            if (!merged[i].is_new) continue;
            auto at = out.begin();
            if (i > 0) {
                const auto& before = merged[i - 1].step.id;
                auto found = std::find_if(out.begin(), out.end(), [&](const Subtask& s) { return s.id == before; });
                if (found != out.end()) at = found + 1;
            }
            out.insert(at, merged[i].step);
        }
    } else {
        // The user changed the order, so the sent order wins and stored steps unknown to the page
        // follow at the end.
        for (auto& m : merged) out.push_back(std::move(m.step));
        for (const auto& s : stored)
            if (is_other(s)) out.push_back(s);
    }
    number(out);
    return out;
}

Answer<void> set_subtasks_body(TaskContext& ctx, std::string_view task_id, std::vector<StepPayload> steps,
                               std::optional<std::vector<StepPayload>> seen, std::optional<StepKindPayload> step_kind) {
    auto db = ctx.database();
    if (!db) return std::unexpected(locked_text());
    auto id = base::Uuid::parse(task_id);
    if (!id) return std::unexpected(id.error().message());
    if (auto hidden = ensure_task_not_hidden(*db, ctx, *id); !hidden) return hidden;
    // Checked before the write, so a refused save leaves the stored steps as they were.
    if (auto checked = check_step_lengths(*db, *id, steps); !checked) return checked;
    const auto now = domain::timestamp_now(ctx.clock());
    auto done = db->replace_task_steps(*id, [&](const std::vector<Subtask>& stored) {
        return merge_step_list(*id, steps, seen, stored, now);
    });
    if (!done) return std::unexpected(db_failure(done.error()));
    // Learning reports nothing back, so the save counts as done whatever happens here.
    if (step_kind) teach_step_kind(ctx, *db, *id, *step_kind);
    return {};
}

}  // namespace orvane::commands::tasks
