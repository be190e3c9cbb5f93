/*
 * Converts one protector entry between its JSON form and vault::ProtectorEntry, keeping fields
 * this code does not know. Such fields travel in `extra`, so an entry that is read and written
 * again still has them. Reading stops at the first bad field and returns a message that names it.
 */
#include "orvane/lock/kit/protector_json.hpp"

#include "orvane/vault/crypto.hpp"
#include "orvane/vault/instant.hpp"

namespace orvane::lock {

namespace {

// A name added here also needs its own branch in protector_entry_from_json, because the last
// branch there decodes whatever is left as the base64 `wrap`.
constexpr std::string_view kKnown[] = {"id", "kind", "created_at", "wrap", "meta"};

bool known(const std::string& key) {
    for (auto k : kKnown)
        if (key == k) return true;
    return false;
}

std::string wrong(std::string_view key, std::string_view what) {
    return "invalid value for `" + std::string(key) + "`: " + std::string(what);
}

}  // namespace

nlohmann::json protector_entry_to_json(const vault::ProtectorEntry& e) {
    nlohmann::json out = nlohmann::json::object();
    out["id"] = e.id.to_string();
    out["kind"] = std::string(e.kind.text());
    out["created_at"] = vault::format_instant_z(e.created_at);
    out["wrap"] = vault::base64_encode(e.wrap);
    // An empty map is left out, so a `"meta": {}` that was read is gone after writing.
    if (!e.meta.empty()) {
        nlohmann::json meta = nlohmann::json::object();
        for (const auto& [k, v] : e.meta) meta[k] = v;
        out["meta"] = std::move(meta);
    }
    // Reading puts no known name into `extra`, so for an entry that came from JSON this loop
    // cannot overwrite the fields set above.
    for (const auto& [k, v] : e.extra) out[k] = v;
    return out;
}

base::Result<vault::ProtectorEntry, std::string> protector_entry_from_json(const nlohmann::json& value) {
    if (!value.is_object()) return std::unexpected(std::string("invalid type: expected a map"));
    // Presence is checked up front because the loop below visits only the keys that exist and
    // would leave a missing field at its default.
    for (auto key : {"id", "kind", "created_at", "wrap"})
        if (!value.contains(key)) return std::unexpected("missing field `" + std::string(key) + "`");
    vault::ProtectorEntry e;
    for (const auto& [key, v] : value.items()) {
        if (!known(key)) {
            e.extra[key] = v;
            continue;
        }
        if (key == "meta") {
            if (!v.is_object()) return std::unexpected(wrong(key, "expected a map"));
            for (const auto& [mk, mv] : v.items()) e.meta[mk] = mv;
            continue;
        }
        if (!v.is_string()) return std::unexpected(wrong(key, "expected a string"));
        const auto& text = v.get_ref<const std::string&>();
        if (key == "id") {
            auto id = base::Uuid::parse(text);
            if (!id) return std::unexpected(wrong(key, "not a UUID"));
            e.id = *id;
        } else if (key == "kind") {
            e.kind = vault::parse_protector_kind(text);
        } else if (key == "created_at") {
            auto at = vault::parse_datetime_text(text);
            if (!at) return std::unexpected(wrong(key, at.error().text()));
            e.created_at = *at;
        } else {
            auto bytes = vault::base64_decode(text);
            if (!bytes) return std::unexpected(wrong(key, bytes.error().text()));
            e.wrap = std::move(*bytes);
        }
    }
    return e;
}

}  // namespace orvane::lock
