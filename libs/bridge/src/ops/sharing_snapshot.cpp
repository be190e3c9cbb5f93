/*
 * Works out what a change would do to sharing by comparing two snapshots, one from before it and
 * one from after. sharing_changes lists the effects, and all_targets_covered tells whether the
 * effects found now were all approved. sharing_changed_since_asked is the refusal for when they no
 * longer match; the share tools use it as well.
 */
#include "ops/sharing_snapshot.hpp"

#include <algorithm>
#include <map>

namespace orvane::bridge::ops {

using tools::ShareChange;
using tools::ShareEffect;

// The last step of sharing_changes compares tasks_seen, so a change that moves tasks needs both
// snapshots loaded with TasksMove::yes. If only the later one had tasks, each would look new.
db::DbResult<db::SharingSnapshot> load_sharing_snapshot(db::AgentWork& w, TasksMove moves) {
    using T = db::AgentListWork::SnapshotTasks;
    return db::AgentListWork(w).sharing_snapshot({}, moves == TasksMove::yes ? T::read : T::left_out);
}

namespace {

std::optional<std::string> name_in(const db::SharingSnapshot& s, const std::string& list) {
    if (auto it = s.lists.find(list); it != s.lists.end()) return it->second;
    return std::nullopt;
}

bool same_group(const std::map<std::string, std::string>& seen, const std::string& list, const std::string& group) {
    auto it = seen.find(list);
    return it != seen.end() && it->second == group;
}

}  // namespace

// A list that moves from group G1 to G2 gives two effects, a gain through G2 and a loss through
// G1. A list in the same group in both snapshots gives none.
SharingEffects sharing_changes(const db::SharingSnapshot& before, const db::SharingSnapshot& after) {
    SharingEffects out;
    for (const auto& [list, group] : after.seen_through_group) {
        if (same_group(before.seen_through_group, list, group)) continue;
        ShareChange c{ShareEffect::gains, std::nullopt, name_in(after, list), group, std::nullopt};
        // A list that `before` doesn't hold is being created by this change, so the effect carries
        // its name without an id.
        if (before.lists.contains(list)) c.list_id = list;
        out.push_back(std::move(c));
    }
    std::set<std::string> lost;
    for (const auto& [list, group] : before.seen_through_group) {
        if (same_group(after.seen_through_group, list, group)) continue;
        out.push_back({ShareEffect::loses, list, name_in(before, list), group, std::nullopt});
        lost.insert(list);
    }
    // Lists already reported as lost through their group are skipped, so one list doesn't give two
    // losses.
    for (const auto& list : before.shared_as_owner)
        if (!after.shared_as_owner.contains(list) && !lost.contains(list))
            out.push_back({ShareEffect::loses, list, name_in(before, list), std::nullopt, std::nullopt});
    for (const auto& group : before.shared_groups)
        if (!after.shared_groups.contains(group))
            out.push_back({ShareEffect::group_ends, std::nullopt, std::nullopt, group, std::nullopt});

    // Per new list: whether any counted task had no former list, and the
    // former lists seen.
    struct Counted {
        bool unknown_origin = false;
        std::set<std::string> from;
    };
    std::map<std::string, Counted> counted;
    for (const auto& [task, list] : after.tasks_seen) {
        // Looks at who saw the list before the change. A list that others see only afterwards is
        // skipped here, along with its tasks.
        const auto now_seen = before.seen_by_others.find(list);
        if (now_seen == before.seen_by_others.end()) continue;
        const auto was = before.tasks_seen.find(task);
        if (was == before.tasks_seen.end()) {
            counted[list].unknown_origin = true;
            continue;
        }
        const std::string& former = was->second;
        if (former == list) continue;
        const auto former_seen = before.seen_by_others.find(former);
        // Moving a task within one group isn't reported if everyone who sees the new list already
        // saw the old one. From a list seen by Ann and Ben to one seen by Ben, nobody new sees it;
        // the other way round, Ann does, so it counts. std::ranges::includes needs both `people`
        // ranges sorted.
        if (former_seen != before.seen_by_others.end() && now_seen->second.group && former_seen->second.group &&
            *now_seen->second.group == *former_seen->second.group &&
            std::ranges::includes(former_seen->second.people, now_seen->second.people))
            continue;
        counted[list].from.insert(former);
    }
    for (const auto& [list, c] : counted) {
        ShareChange e{ShareEffect::tasks, list, name_in(before, list), std::nullopt, std::nullopt};
        // A source is named only if it holds for all counted tasks. Two tasks from list A give A;
        // one from A and one from B, or one from A and a new one, give none.
        if (!c.unknown_origin && c.from.size() == 1) e.from = *c.from.begin();
        out.push_back(std::move(e));
    }
    return out;
}

// One-sided on purpose: approved effects that no longer occur are fine, and an empty `found` is
// covered. A single effect without an equal approved one fails the check.
bool all_targets_covered(std::span<const ShareChange> found, std::span<const ShareChange> approved) {
    for (const auto& x : found) {
        bool partner = false;
        for (const auto& y : approved) partner = partner || tools::same_share_change(x, y);
        if (!partner) return false;
    }
    return true;
}

BridgeError sharing_changed_since_asked() {
    auto e = new_agent_error(BridgeErrorCode::revision_conflict);
    e.message =
        "What this would share or stop sharing changed since the user was asked, so nothing was changed. Ask again if "
        "it's still wanted.";
    e.retry_after.reset();
    return e;
}

nlohmann::json sharing_effects_json(std::span<const ShareChange> effects) {
    auto out = nlohmann::json::array();
    for (const auto& e : effects) out.push_back(tools::share_change_to_json(e));
    return out;
}

}  // namespace orvane::bridge::ops
