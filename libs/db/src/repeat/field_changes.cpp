/*
 * Finds which fields a repeat altered by comparing two snapshots row by row, and reads such lists
 * back from JSON text. Both snapshots must hold the same kind in the same slot, since they are
 * paired by index. A number that only turns from integer to float counts as a change.
 */
#include "repeat/field_changes.hpp"

#include "capture/change_recorder.hpp"

namespace orvane::db::repeat_engine {
namespace {

bool same_number_kind(const nlohmann::json& a, const nlohmann::json& b) {
    return a.is_number_float() == b.is_number_float();
}

// Gathers pointers to the five parts first, so both accepted shapes share the checks and the copy
// at the end.
std::optional<Change> change_from_element(const nlohmann::json& el) {
    const nlohmann::json* parts[5] = {};
    if (el.is_object()) {
        static constexpr const char* kKeys[5] = {"e", "id", "f", "was", "is"};
        for (int i = 0; i < 5; ++i) {
            auto it = el.find(kKeys[i]);
            if (it == el.end()) return std::nullopt;
            parts[i] = &*it;
        }
    } else if (el.is_array() && el.size() == 5) {
        for (std::size_t i = 0; i < 5; ++i) parts[i] = &el[i];
    } else {
        return std::nullopt;
    }
    if (!parts[0]->is_string() || !parts[1]->is_string() || !parts[2]->is_string()) return std::nullopt;
    return Change{parts[0]->get<std::string>(), parts[1]->get<std::string>(), parts[2]->get<std::string>(),
                       *parts[3], *parts[4]};
}

}  // namespace

// Numbers are settled before the type test because the library gives signed and unsigned integers
// different types: a signed 5 equals an unsigned 5 here, while 5 and 5.0 differ.
bool json_values_equal(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) return same_number_kind(a, b) && a == b;
    if (a.type() != b.type()) return false;
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!json_values_equal(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        // Keys are unique and the sizes match, so finding each key of a in b proves the key sets
        // equal.
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !json_values_equal(*it, *other)) return false;
        }
        return true;
    }
    return a == b;
}

std::vector<Change> rolled_changes_between(const TaskSnapshot& before, const TaskSnapshot& after) {
    std::vector<Change> out;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const auto kind = before[i].kind;
        const auto& after_rows = after[i].rows;
        for (const auto& [id, row] : before[i].rows) {
            auto other = after_rows.find(id);
            if (other == after_rows.end() || !row.is_object() || !other->second.is_object()) continue;
            for (auto it = row.begin(); it != row.end(); ++it) {
                if (!task_field_check(kind, it.key())) continue;
                auto now = other->second.find(it.key());
                // A field missing from the later row gives no change, and one that only the later
                // row has is not looked at.
                if (now == other->second.end() || json_values_equal(*it, *now)) continue;
                out.push_back(Change{std::string(entity_name(kind)), id, it.key(), *it, *now});
            }
        }
    }
    return out;
}

std::optional<std::vector<Change>> field_changes_from_json(std::string_view text) {
    // The false argument turns bad text into a discarded value instead of an exception; an empty
    // array is readable and gives an empty list.
    auto parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
    std::vector<Change> out;
    out.reserve(parsed.size());
    for (const auto& el : parsed) {
        auto c = change_from_element(el);
        if (!c) return std::nullopt;
        out.push_back(std::move(*c));
    }
    return out;
}

}  // namespace orvane::db::repeat_engine
