/*
 * Converts the lock policy to and from JSON text and reads the envelope that surrounds it in the
 * file. The two formats nest: the envelope's sealed blob, once opened, holds the text that
 * parse_lock_policy reads. Both readers take either an object or an array with the values in a
 * fixed order. They refuse the whole text when a field is missing or of the wrong type, and fill
 * in no defaults.
 */
#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "orvane/lock/policy/policy.hpp"

namespace orvane::lock {

namespace {

// The library does the quoting and escaping. Its dump throws on text that is not valid UTF-8.
std::string json_text(std::string_view s) { return nlohmann::json(std::string(s)).dump(); }

// The outer optional is empty for a wrong type, the inner one for a JSON null, so the caller can
// refuse the first and accept the second.
std::optional<std::optional<std::string>> text_or_null(const nlohmann::json& v) {
    if (v.is_null()) return std::optional<std::string>{};
    if (v.is_string()) return std::optional<std::string>(v.get<std::string>());
    return std::nullopt;
}

}  // namespace

// Locked tasks are enough by themselves: app_lock "off" with one locked task still gives true.
bool policy_lock_on(const LockPolicy& policy) { return policy.app_lock != "off" || !policy.locked_tasks.empty(); }

// An absent passcode or failures record is written as null, not left out, because
// parse_lock_policy requires all its keys.
std::string write_lock_policy(const LockPolicy& p) {
    std::string out = "{\"app_lock\":" + json_text(p.app_lock);
    out += ",\"idle_minutes\":" + std::to_string(p.idle_minutes);
    out += ",\"lock_method\":" + json_text(p.lock_method);
    out += ",\"passcode\":" + (p.passcode ? json_text(*p.passcode) : std::string("null"));
    out += ",\"failures\":" + (p.failures ? json_text(*p.failures) : std::string("null"));
    out += ",\"locked_tasks\":[";
    for (std::size_t i = 0; i < p.locked_tasks.size(); ++i) {
        if (i) out += ',';
        out += json_text(p.locked_tasks[i]);
    }
    out += "]}";
    return out;
}

std::optional<LockPolicy> parse_lock_policy(std::string_view text) {
    // With exceptions turned off, broken JSON comes back as a discarded value.
    auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    // The order matters twice: the checks below use these positions, with fields[1] being
    // idle_minutes, and the array form lists its values the same way. Keys in an object that are
    // not named here are ignored.
    static constexpr std::array<const char*, 6> keys = {"app_lock", "idle_minutes", "lock_method",
                                                        "passcode", "failures", "locked_tasks"};
    std::array<const nlohmann::json*, 6> fields{};
    if (value.is_object()) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            auto it = value.find(keys[i]);
            if (it == value.end()) return std::nullopt;
            fields[i] = &*it;
        }
    } else if (value.is_array() && value.size() == 6) {
        for (std::size_t i = 0; i < keys.size(); ++i) fields[i] = &value[i];
    } else {
        return std::nullopt;
    }
    LockPolicy p;
    if (!fields[0]->is_string() || !fields[2]->is_string()) return std::nullopt;
    p.app_lock = fields[0]->get<std::string>();
    p.lock_method = fields[2]->get<std::string>();
    // Refuses -5 and 5.0, which are not unsigned integers, and 4294967296, which the cast below
    // would turn into 0. The largest value accepted is 4294967295.
    if (!fields[1]->is_number_unsigned() || fields[1]->get<std::uint64_t>() > UINT32_MAX) return std::nullopt;
    p.idle_minutes = std::uint32_t(fields[1]->get<std::uint64_t>());
    auto passcode = text_or_null(*fields[3]);
    auto failures = text_or_null(*fields[4]);
    if (!passcode || !failures || !fields[5]->is_array()) return std::nullopt;
    p.passcode = std::move(*passcode);
    p.failures = std::move(*failures);
    for (const auto& id : *fields[5]) {
        // Only the type is checked here; whether the text is a real id is settled in
        // apply_lock_policy, which skips those that don't parse.
        if (!id.is_string()) return std::nullopt;
        p.locked_tasks.push_back(id.get<std::string>());
    }
    return p;
}

base::Result<LockPolicyEnvelope, std::string> read_lock_policy_envelope(std::string_view text) {
    // The reader keeps the last of repeated keys, so repeats are caught
    // while parsing.
    std::set<std::string> seen;
    std::optional<std::string> repeated;
    auto watch = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        // Depth 1 is the outermost object, so a "v" inside a nested value doesn't count as a
        // repeat.
        if (depth == 1 && event == nlohmann::json::parse_event_t::key && parsed.is_string()) {
            const auto& key = parsed.get_ref<const std::string&>();
            // In {"v":1,"v":2} the second insert finds "v" already there and marks it. Only the
            // first repeated key is kept for the message.
            if ((key == "v" || key == "lock_on" || key == "sealed") && !seen.insert(key).second && !repeated)
                repeated = key;
        }
        // Returning false would make the parser drop the value.
        return true;
    };
    auto value = nlohmann::json::parse(text, watch, false);
    // Tested ahead of the repeats, so text that is both broken and repetitive is reported as not
    // JSON.
    if (value.is_discarded()) return std::unexpected(std::string("the lock policy file is not JSON"));
    if (repeated) return std::unexpected("duplicate field `" + *repeated + "`");
    const nlohmann::json *v = nullptr, *lock_on = nullptr, *sealed = nullptr;
    if (value.is_object()) {
        // Each slot is the address of one of the pointers above, so the loop fills all three. They
        // point into `value`, which must stay alive and unchanged until the return.
        for (auto [key, slot] : {std::pair{"v", &v}, std::pair{"lock_on", &lock_on}, std::pair{"sealed", &sealed}}) {
            auto it = value.find(key);
            if (it == value.end()) return std::unexpected("missing field `" + std::string(key) + "`");
            *slot = &*it;
        }
    } else if (value.is_array()) {
        // Elements after the third are ignored, while the array form in parse_lock_policy must
        // have exactly 6.
        if (value.size() < 3) return std::unexpected(std::string("the lock policy array has fewer than 3 elements"));
        v = &value[0];
        lock_on = &value[1];
        sealed = &value[2];
    } else {
        return std::unexpected(std::string("the lock policy file is neither an object nor an array"));
    }
    // Any number passes here and is kept as a double; load_lock_policy then compares it with 1, so
    // 1.0 is accepted and 1.5 is not.
    if (!v->is_number()) return std::unexpected(std::string("`v` is not a number"));
    if (!lock_on->is_boolean()) return std::unexpected(std::string("`lock_on` is not a boolean"));
    if (!sealed->is_string()) return std::unexpected(std::string("`sealed` is not a string"));
    auto blob = vault::decode_sealed_blob(sealed->get_ref<const std::string&>());
    if (!blob) return std::unexpected(blob.error().text());
    return LockPolicyEnvelope{v->get<double>(), lock_on->get<bool>(), std::move(*blob)};
}

}  // namespace orvane::lock
