/*
 * Keeps three meta values: a JSON array of notices, a JSON object from list id to how its share
 * stopped, and a marker that old stops were gone through. A stop is null when this account made
 * it, an empty string while unread, the read mark once read, and other text for a privacy stop.
 * Changes load a value whole, edit it in memory and store it again, so they rely on the caller's
 * transaction to keep another writer from coming in between.
 */
#include "share/share_notices.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "json/json_columns.hpp"
#include "orvane/base/json/writer.hpp"
#include "settings/meta_store.hpp"
#include "share/share_states.hpp"

namespace orvane::db::share {
namespace {

constexpr std::string_view kNotices = "share_notices";
constexpr std::string_view kStopped = "share_stopped_lists";
constexpr std::string_view kOldStopsSeen = "share_old_stops_seen";

// The seven texts must all be present as strings, or the notice is refused. user_id may be missing
// or null but not of another type, while a malformed changes or items is passed over and the
// notice still stands.
std::optional<ShareNotice> notice_from(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    ShareNotice n;
    const std::pair<const char*, std::string*> required[] = {{"id", &n.id},     {"kind", &n.kind},
                                                             {"stream_id", &n.stream_id}, {"what", &n.what},
                                                             {"name", &n.name}, {"person", &n.person},
                                                             {"at", &n.at}};
    for (const auto& [key, into] : required) {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return std::nullopt;
        *into = it->get<std::string>();
    }
    if (const auto it = j.find("user_id"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) return std::nullopt;
        n.user_id = it->get<std::string>();
    }
    if (const auto it = j.find("changes"); it != j.end() && it->is_number_integer()) n.changes = it->get<std::int64_t>();
    if (const auto it = j.find("items"); it != j.end() && it->is_array())
        for (const auto& item : *it)
            if (item.is_string()) n.items.push_back(item.get<std::string>());
    return n;
}

// One value that is neither null nor text empties the whole result, including the entries read
// before it.
DbResult<StoppedListMap> parse_stopped(const std::optional<std::string>& text) {
    StoppedListMap out;
    if (!text) return out;
    auto parsed = parse_json_column(*text);
    if (!parsed || !parsed->is_object()) return out;
    for (const auto& [key, value] : parsed->items()) {
        if (value.is_null()) out[key] = std::nullopt;
        else if (value.is_string()) out[key] = value.get<std::string>();
        else return StoppedListMap{};
    }
    return out;
}

// The loaded map is kept beside the edited one so that the store can compare them and skip the
// write when the change did nothing.
template <class Change>
DbResult<void> change_stopped(Connection& conn, Change change) {
    const auto loaded = TRY(load_stopped_lists_map(conn));
    auto map = loaded;
    change(map);
    return store_stopped_lists_map(conn, loaded, map);
}

// Null does not count as unread: it marks a stop this account made itself.
bool is_unread(const std::optional<std::string>& v) { return v && v->empty(); }

}  // namespace

// Splits the entries between two removers: forget_stopped_share_list takes those for which this is
// true, forget_private_stop the others.
bool is_plain_stop(const std::optional<std::string>& value) {
    return !value || value->empty() || *value == kStopRead;
}

DbResult<std::vector<ShareNotice>> load_share_notices(Connection& conn) {
    const auto text = TRY(get_meta(conn, kNotices));
    std::vector<ShareNotice> out;
    if (!text) return out;
    auto parsed = parse_json_column(*text);
    if (!parsed || !parsed->is_array()) return out;
    for (const auto& element : *parsed) {
        auto n = notice_from(element);
        // One notice that cannot be read gives an empty result, not a shortened one. The next push
        // then stores an array with just the new notice.
        if (!n) return std::vector<ShareNotice>{};
        out.push_back(std::move(*n));
    }
    return out;
}

DbResult<void> store_share_notices(Connection& conn, std::span<const ShareNotice> notices) {
    std::string text;
    base::json::Writer w(text);
    w.begin_array();
    for (const auto& n : notices) {
        w.begin_object();
        w.member("id", n.id);
        w.member("kind", n.kind);
        w.member("stream_id", n.stream_id);
        w.member("what", n.what);
        w.member("name", n.name);
        w.member("person", n.person);
        w.member("user_id", n.user_id);
        w.member("at", n.at);
        // Changes and items are stored as a pair. A notice whose count is 0 is written without
        // either, and its items do not come back on the next load.
        if (n.changes > 0) {
            w.member("changes", n.changes);
            w.key("items");
            w.begin_array();
            for (const auto& item : n.items) w.string(item);
            w.end_array();
        }
        w.end_object();
    }
    w.end_array();
    return set_meta(conn, kNotices, text);
}

// A new notice takes the place of one with the same stream, kind and user, and goes to the end, so
// the array runs from the oldest push to the newest.
DbResult<void> push_share_notice(Connection& conn, const ShareNotice& notice) {
    auto notices = TRY(load_share_notices(conn));
    std::erase_if(notices, [&](const ShareNotice& n) {
        return n.stream_id == notice.stream_id && n.kind == notice.kind && n.user_id == notice.user_id;
    });
    notices.push_back(notice);
    // The oldest go from the front: an array 2 over the limit loses its first 2 entries.
    if (notices.size() > kShareNoticeLimit)
        notices.erase(notices.begin(), notices.begin() + static_cast<std::ptrdiff_t>(notices.size() - kShareNoticeLimit));
    return store_share_notices(conn, notices);
}

DbResult<void> dismiss_share_notice(Connection& conn, std::string_view id) {
    auto notices = TRY(load_share_notices(conn));
    // An id that matches no notice is no error; it ends here without a write.
    if (std::erase_if(notices, [&](const ShareNotice& n) { return n.id == id; }) == 0) return {};
    return store_share_notices(conn, notices);
}

DbResult<StoppedListMap> load_stopped_lists_map(Connection& conn) {
    return parse_stopped(TRY(get_meta(conn, kStopped)));
}

DbResult<void> store_stopped_lists_map(Connection& conn, const StoppedListMap& loaded, const StoppedListMap& map) {
    if (map == loaded) return {};
    return set_meta(conn, kStopped, string_map_to_json(map));
}

// Sets null over whatever the list had, an unread stop or a privacy stop included.
DbResult<void> record_stopped_list(Connection& conn, std::string_view list_id) {
    return change_stopped(conn, [&](StoppedListMap& m) { m[std::string(list_id)] = std::nullopt; });
}

// A read mark or a privacy stop is replaced too, so a stop that was read before turns unread
// again.
DbResult<void> record_stop_unread(Connection& conn, std::string_view list_id) {
    return change_stopped(conn, [&](StoppedListMap& m) {
        const auto it = m.find(std::string(list_id));
        if (it != m.end() && !it->second) return;  // this account stopped it itself
        m[std::string(list_id)] = std::string{};
    });
}

// Changes unread entries alone: null, the read mark and a privacy stop stay as they are. It looks
// up with find because operator[] would add a null entry for an id that has none, and null says
// this account stopped the share.
DbResult<void> mark_stops_read(Connection& conn, std::span<const std::string> list_ids) {
    return change_stopped(conn, [&](StoppedListMap& m) {
        for (const auto& id : list_ids)
            if (auto it = m.find(id); it != m.end() && is_unread(it->second)) it->second = std::string(kStopRead);
    });
}

DbResult<std::vector<std::string>> list_unread_stops(Connection& conn) {
    std::vector<std::string> out;
    for (const auto& [id, v] : TRY(load_stopped_lists_map(conn)))
        if (is_unread(v)) out.push_back(id);
    return out;
}

// The flag is true when this account stopped the share itself. Unread stops are included and
// privacy stops left out.
DbResult<std::vector<std::pair<std::string, bool>>> load_stopped_share_lists(Connection& conn) {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& [id, v] : TRY(load_stopped_lists_map(conn)))
        if (is_plain_stop(v)) out.emplace_back(id, !v.has_value());
    return out;
}

// Like load_stopped_share_lists but without the unread stops. The test for null comes first
// because *v needs a value.
DbResult<std::vector<std::pair<std::string, bool>>> list_seen_stops(Connection& conn) {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& [id, v] : TRY(load_stopped_lists_map(conn)))
        if (!v || *v == kStopRead) out.emplace_back(id, !v.has_value());
    return out;
}

// Removes the entry in whatever form it has, unlike the two functions that follow, which look at
// the form first.
DbResult<void> remove_stopped_share_list(Connection& conn, std::string_view list_id) {
    return change_stopped(conn, [&](StoppedListMap& m) { m.erase(std::string(list_id)); });
}

DbResult<void> forget_stopped_share_list(Connection& conn, std::string_view list_id) {
    return change_stopped(conn, [&](StoppedListMap& m) {
        if (auto it = m.find(std::string(list_id)); it != m.end() && is_plain_stop(it->second)) m.erase(it);
    });
}

DbResult<void> forget_private_stop(Connection& conn, std::string_view list_id) {
    return change_stopped(conn, [&](StoppedListMap& m) {
        if (auto it = m.find(std::string(list_id)); it != m.end() && !is_plain_stop(it->second)) m.erase(it);
    });
}

// Marks earlier stops of this account's list shares as unread, once for the database. A list that
// has an entry of any form keeps it.
DbResult<void> note_old_stops_once(Connection& conn) {
    if (TRY(get_meta(conn, kOldStopsSeen))) return {};
    const auto stopped = TRY(load_stopped_lists_map(conn));
    for (const auto& s : TRY(list_share_states(conn))) {
        if (s.kind != ShareKind::list || s.role != ShareRole::owner || s.status != ShareStatus::stopped || s.local_id == s.stream_id)
            continue;
        // The map was loaded before the loop and is not refreshed. Should two stopped streams name
        // one list, both get here, and the second call finds the empty string in place and writes
        // nothing.
        if (!stopped.contains(s.local_id)) TRY(record_stop_unread(conn, s.local_id));
    }
    // Set last, and also when nothing was found: a scan that fails on the way leaves no marker and
    // is run again by the next call.
    return set_meta(conn, kOldStopsSeen, "1");
}

}  // namespace orvane::db::share
