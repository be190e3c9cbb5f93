/*
 * Turns the payload structs of the delete, export, share and list change tools into JSON and reads
 * them back. A reader checks the shape first, then the fields one by one, and stops at the first
 * failure with a PayloadError that carries its text. Share changes have one writer and one reader,
 * used by both the delete list and the list change payloads. Writers and readers have to change
 * together: most payload readers refuse keys they do not know, so a newly written key would make
 * the payload unreadable.
 */
#include "orvane/bridge/tools/payloads.hpp"

#include <array>
#include <initializer_list>

namespace orvane::bridge::tools {

using nlohmann::json;

namespace {

// The position is the value of ShareEffect for writing and for reading, so "group_ends" stands for
// value 2. A new order would give JSON written earlier another meaning.
constexpr std::array<std::string_view, 4> effect_words = {"gains", "loses", "group_ends", "tasks"};

std::unexpected<PayloadError> fail(std::string text) { return std::unexpected(PayloadError{std::move(text)}); }

// Tests only for surplus keys, not for missing ones: an empty object passes. Callers check
// separately that the keys they need are there.
bool only_keys(const json& o, std::initializer_list<std::string_view> keys) {
    for (const auto& [k, _] : o.items())
        if (std::ranges::find(keys, std::string_view(k)) == keys.end()) return false;
    return true;
}

// Fails with a different text for a missing key, a value that is not a string (null included) and
// a string that does not parse as a UUID.
PayloadRead<base::Uuid> stored_uuid(const json& o, std::string_view key) {
    auto it = o.find(key);
    if (it == o.end()) return fail("missing field `" + std::string(key) + "`");
    if (!it->is_string()) return fail("invalid type, expected a formatted UUID string");
    auto id = base::Uuid::parse(it->get_ref<const std::string&>());
    if (!id) return fail(id.error().message());
    return *id;
}

// Missing or null is none; another type fails the payload.
bool optional_string(const json& o, std::string_view key, std::optional<std::string>& into) {
    auto it = o.find(key);
    // The target is left untouched here, not reset, so callers must pass an optional that is still
    // empty. The readers below do so by filling a fresh struct.
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    into = it->get<std::string>();
    return true;
}

json id_text(const base::Uuid& id) { return id.to_string(); }

}  // namespace

// Effect and group must match first. If either side has a list_id, the ids decide and the names
// are ignored, so a renamed list still matches. If just one side has an id, the two differ even
// when the names agree. Names count only when both ids are missing. The from member is not
// compared.
bool same_share_change(const ShareChange& a, const ShareChange& b) {
    if (a.effect != b.effect || a.group_id != b.group_id) return false;
    if (a.list_id || b.list_id) return a.list_id == b.list_id;
    return a.list == b.list;
}

// An empty optional leaves its key out, while share_payload_to_json writes null for most of its
// own. Both forms read back as none through optional_string.
json share_change_to_json(const ShareChange& c) {
    json o = {{"effect", effect_words[static_cast<std::size_t>(c.effect)]}};
    if (c.list_id) o["list_id"] = *c.list_id;
    if (c.list) o["list"] = *c.list;
    if (c.group_id) o["group_id"] = *c.group_id;
    if (c.from) o["from"] = *c.from;
    return o;
}

PayloadRead<std::vector<ShareChange>> read_share_changes(const json& value) {
    if (!value.is_array()) return fail("sharing is not an array");
    std::vector<ShareChange> out;
    for (const auto& e : value) {
        // The contains test has to come before e["effect"], because reading a missing key from a
        // const JSON object is undefined behaviour in nlohmann.
        if (!e.is_object() || !e.contains("effect")) return fail("a change has no effect");
        auto effect = read_word(e["effect"], effect_words);
        if (!effect) return fail(effect.error());
        ShareChange c;
        c.effect = static_cast<ShareEffect>(*effect);
        if (!optional_string(e, "list_id", c.list_id) || !optional_string(e, "list", c.list) ||
            !optional_string(e, "group_id", c.group_id) || !optional_string(e, "from", c.from))
            return fail("a change has a field of the wrong type");
        out.push_back(std::move(c));
    }
    return out;
}

json delete_list_payload_to_json(const DeleteListPayload& p) {
    json o = {{"list_id", id_text(p.list_id)}, {"move_tasks_to", id_text(p.move_tasks_to)}};
    // An empty list is left out altogether, and the reader treats a missing key as no changes, so
    // the round trip holds.
    if (!p.sharing.empty()) {
        json changes = json::array();
        for (const auto& c : p.sharing) changes.push_back(share_change_to_json(c));
        o["sharing"] = std::move(changes);
    }
    return o;
}

// The payload has a single field, so the bare id is returned instead of a struct.
PayloadRead<base::Uuid> parse_delete_task_payload(const json& v) {
    if (!v.is_object() || !only_keys(v, {"task_id"})) return fail("not a delete_task payload");
    return stored_uuid(v, "task_id");
}

PayloadRead<DeleteListPayload> parse_delete_list_payload(const json& v) {
    if (!v.is_object() || !only_keys(v, {"list_id", "move_tasks_to", "sharing"})) return fail("not a delete_list payload");
    auto list = stored_uuid(v, "list_id");
    if (!list) return std::unexpected(list.error());
    auto to = stored_uuid(v, "move_tasks_to");
    if (!to) return std::unexpected(to.error());
    DeleteListPayload p{*list, *to, {}};
    // Missing means no changes, but a null is present and goes on to read_share_changes, which
    // refuses it because it is not an array.
    if (auto it = v.find("sharing"); it != v.end()) {
        auto changes = read_share_changes(*it);
        if (!changes) return std::unexpected(changes.error());
        p.sharing = std::move(*changes);
    }
    return p;
}

json export_plain_payload_to_json(const ExportPlainPayload& p) { return {{"format", export_format_word(p.format)}}; }

PayloadRead<ExportPlainPayload> parse_export_plain_payload(const json& v) {
    // The presence test also protects v["format"] below, since only_keys lets an empty object
    // through.
    if (!v.is_object() || !only_keys(v, {"format"}) || !v.contains("format")) return fail("not an export_plain payload");
    auto f = read_export_format_field(v["format"]);
    if (!f) return fail(f.error());
    return ExportPlainPayload{*f};
}

// The optional text fields are written as null when empty, so their keys are always present. The
// lists key is the exception: it appears only when set, and a set but empty value is still
// written.
json share_payload_to_json(const SharePayload& p) {
    json o = {{"kind", p.kind},       {"local_id", p.local_id},   {"stream_id", nullptr},
              {"email", nullptr},     {"role", nullptr},          {"user_id", nullptr},
              {"invite_id", nullptr}};
    if (p.stream_id) o["stream_id"] = *p.stream_id;
    if (p.email) o["email"] = *p.email;
    if (p.role) o["role"] = *p.role;
    if (p.user_id) o["user_id"] = *p.user_id;
    if (p.invite_id) o["invite_id"] = *p.invite_id;
    if (p.lists) o["lists"] = *p.lists;
    return o;
}

// Unlike the other payload readers here, this one has no only_keys test, so unknown keys are
// ignored. The kind needs to be a string, but its word is not checked at this point.
PayloadRead<SharePayload> parse_share_payload(const json& v) {
    if (!v.is_object()) return fail("not a share payload");
    auto kind = v.find("kind");
    auto local = v.find("local_id");
    if (kind == v.end() || !kind->is_string() || local == v.end() || !local->is_string())
        return fail("a share payload needs kind and local_id");
    SharePayload p;
    p.kind = kind->get<std::string>();
    p.local_id = local->get<std::string>();
    if (!optional_string(v, "stream_id", p.stream_id) || !optional_string(v, "email", p.email) ||
        !optional_string(v, "role", p.role) || !optional_string(v, "user_id", p.user_id) ||
        !optional_string(v, "invite_id", p.invite_id))
        return fail("a share payload field has the wrong type");
    // Here null counts as none, in contrast to sharing in the delete list payload.
    if (auto it = v.find("lists"); it != v.end() && !it->is_null()) {
        auto lists = read_string_list(*it);
        if (!lists) return fail(lists.error());
        p.lists = std::move(*lists);
    }
    return p;
}

// Sharing is written even when it is an empty array, because parse_list_change_payload fails if
// the key is missing.
json list_change_payload_to_json(const ListChangePayload& p) {
    json changes = json::array();
    for (const auto& c : p.sharing) changes.push_back(share_change_to_json(c));
    return {{"args", p.args}, {"sharing", std::move(changes)}};
}

PayloadRead<ListChangePayload> parse_list_change_payload(const json& v) {
    if (!v.is_object() || !only_keys(v, {"args", "sharing"}) || !v.contains("args") || !v.contains("sharing"))
        return fail("not a list change payload");
    auto changes = read_share_changes(v["sharing"]);
    if (!changes) return std::unexpected(changes.error());
    // The args are kept as raw JSON. Nothing here looks inside them, so whoever uses them has to
    // decode them again.
    return ListChangePayload{v["args"], std::move(*changes)};
}

}  // namespace orvane::bridge::tools
