/*
 * Works out, for a set of share changes, which people each one touches, and writes this as rows
 * for the user to read. sharing_effect_views loads one sharing snapshot, asks PeopleOf who sees
 * the lists and groups concerned, and subtracts those for whom nothing changes. Changes with the
 * same effect, group and people are then folded into one Entry. People is a map from id to an
 * optional name: adding, removing and comparing go by id, and the name is only carried along.
 */
#include "confirm/sharing_views.hpp"

#include "ops/sharing_snapshot.hpp"

namespace orvane::bridge::confirm {

using nlohmann::json;
using People = std::map<std::string, std::optional<std::string>>;

namespace {

// A person met again keeps the name they have, or takes the first one.
void merge_into(People& into, const People& more) {
    for (const auto& [id, name] : more) {
        auto [it, added] = into.emplace(id, name);
        if (!added && !it->second && name) it->second = name;
    }
}

void remove_from(People& from, const People& gone) {
    for (const auto& [id, _] : gone) from.erase(id);
}

// Looks up who sees a group or a list. It keeps references only, so the list work and the snapshot
// must outlive it. A missing id gives nobody and not an error, which lets callers pass a change's
// optional ids straight in.
class PeopleOf {
public:
    PeopleOf(db::AgentListWork& lw, const db::SharingSnapshot& snap) : lw_(lw), snap_(snap) {}
    db::DbResult<People> group(const std::optional<std::string>& id) {
        if (!id) return People{};
        const db::ShareTarget t{"group", *id};
        return lw_.sharing_people(std::span(&t, 1));
    }
    // The list's own people and those of the shared group it is seen through.
    db::DbResult<People> list(const std::optional<std::string>& id) {
        if (!id) return People{};
        const db::ShareTarget t{"list", *id};
        auto people = TRY(lw_.sharing_people(std::span(&t, 1)));
        // A list shared with A and seen through a group of B and C gives A, B and C.
        if (auto g = snap_.seen_through_group.find(*id); g != snap_.seen_through_group.end())
            merge_into(people, TRY(group(g->second)));
        return people;
    }

private:
    db::AgentListWork& lw_;
    const db::SharingSnapshot& snap_;
};

// Tells whether a list also has a change of another kind in the same set. `found` is left alone
// when there is none; otherwise it points into `effects` and is good only as long as they are.
bool occurs(std::span<const tools::ShareChange> effects, tools::ShareEffect kind, const std::optional<std::string>& list,
            const tools::ShareChange** found = nullptr) {
    if (!list) return false;
    for (const auto& e : effects)
        if (e.effect == kind && e.list_id == list) {
            if (found) *found = &e;
            return true;
        }
    return false;
}

// One row of the view: the lists that share an effect, a group and the same people.
struct Entry {
    std::string effect;
    std::optional<std::string> group_id;
    People people;
    std::vector<std::string> lists;
};

}  // namespace

// Finds deleted items too, unlike live_item_name, so a change can still be shown by name. Any kind
// but "group" is looked up among the lists; an unknown id gives an empty optional.
db::DbResult<std::optional<std::string>> item_name(db::AgentListWork& lw, std::string_view kind, std::string_view id) {
    auto names = TRY(lw.query_texts(kind == "group" ? "SELECT name FROM list_groups WHERE id = ?1"
                                                    : "SELECT name FROM lists WHERE id = ?1",
                                    id));
    if (names.empty()) return std::optional<std::string>{};
    return std::optional<std::string>(std::move(names.front()));
}

db::DbResult<std::optional<std::string>> live_item_name(db::AgentListWork& lw, std::string_view kind,
                                                        std::string_view id) {
    auto names = TRY(lw.query_texts(kind == "group" ? "SELECT name FROM list_groups WHERE id = ?1 AND is_deleted = 0"
                                                    : "SELECT name FROM lists WHERE id = ?1 AND is_deleted = 0",
                                    id));
    if (names.empty()) return std::optional<std::string>{};
    return std::optional<std::string>(std::move(names.front()));
}

db::DbResult<nlohmann::ordered_json> sharing_effect_views(db::AgentWork& w,
                                                          std::span<const tools::ShareChange> effects) {
    nlohmann::ordered_json views = nlohmann::ordered_json::array();
    if (effects.empty()) return views;
    const auto snap = TRY(ops::load_sharing_snapshot(w, ops::TasksMove::no));
    db::AgentListWork lw(w);
    PeopleOf people_of(lw, snap);
    using E = tools::ShareEffect;
    std::vector<Entry> entries;
    for (const auto& e : effects) {
        People people;
        switch (e.effect) {
            case E::gains:
                people = TRY(people_of.group(e.group_id));
                // Matters when the list leaves one share for another: with a new group of A, B and
                // C and a list B already sees, only A and C gain it. Without a matching loss the
                // whole group is counted.
                if (occurs(effects, E::loses, e.list_id)) remove_from(people, TRY(people_of.list(e.list_id)));
                break;
            case E::loses: {
                people = TRY(people_of.list(e.list_id));
                merge_into(people, TRY(people_of.group(e.group_id)));
                const tools::ShareChange* gain = nullptr;
                // Those who get the list back through its new group don't lose it: a list seen by
                // A and B that moves to a group of B is lost by A alone.
                if (occurs(effects, E::gains, e.list_id, &gain) && gain->group_id) {
                    // Remembered before the subtraction, so that a loss that touched nobody from
                    // the start still gets its row, with a count of 0.
                    const bool had = !people.empty();
                    remove_from(people, TRY(people_of.group(gain->group_id)));
                    // Moved between shared groups: nobody loses it.
                    if (had && people.empty()) continue;
                }
                break;
            }
            case E::group_ends: people = TRY(people_of.group(e.group_id)); break;
            case E::tasks:
                people = TRY(people_of.list(e.list_id));
                // Whoever sees the list the tasks come from could see them already, so only the
                // newcomers are left. Without a source list nobody is taken out.
                remove_from(people, TRY(people_of.list(e.from)));
                break;
        }
        std::optional<std::string> name;
        if (e.list_id) name = TRY(item_name(lw, "list", *e.list_id));
        // The name in the database comes first; the one carried by the change serves when the list
        // isn't found there.
        if (!name) name = e.list;
        const std::string effect = tools::share_change_to_json(e)["effect"].get<std::string>();
        // Both maps are sorted by id, so comparing them side by side compares the sets of people;
        // names are ignored. Two lists, Home and Work, gained by the same people through the same
        // group become one row with both names.
        auto same = std::ranges::find_if(entries, [&](const Entry& x) {
            return x.effect == effect && x.group_id == e.group_id &&
                   std::ranges::equal(x.people, people, [](const auto& a, const auto& b) { return a.first == b.first; });
        });
        if (same == entries.end()) same = entries.insert(entries.end(), Entry{effect, e.group_id, std::move(people), {}});
        // A list without any name adds nothing here, but its row stays.
        if (name) same->lists.push_back(*name);
    }
    for (const auto& entry : entries) {
        std::optional<std::string> group;
        if (entry.group_id) group = TRY(item_name(lw, "group", *entry.group_id));
        json named = json::array();
        // People without a name are left out of `people` but not of `people_count`: three people,
        // one of them nameless, give two names and a count of 3.
        for (const auto& [_, name] : entry.people)
            if (name) named.push_back(*name);
        views.push_back({{"effect", entry.effect},
                         {"lists", entry.lists},
                         {"group", group ? json(*group) : json(nullptr)},
                         {"people", std::move(named)},
                         {"people_count", entry.people.size()}});
    }
    return views;
}

}  // namespace orvane::bridge::confirm
