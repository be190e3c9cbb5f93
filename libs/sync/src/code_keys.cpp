/*
 * Holds the code keys the backend hands out, in memory under one mutex, filed by address and code
 * type through slot.
 */
#include "orvane/sync/code_keys.hpp"

#include "orvane/base/unicode.hpp"

namespace orvane::sync {

namespace {

// The backend takes an address in any letter case and with spaces around it.
std::string slot(std::string_view email, std::string_view type) {
    std::string key(base::trim_white_space(email));
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    key += '\n';
    key += type;
    return key;
}

}  // namespace

std::string_view code_type(std::string_view kind) {
    // The view returned here is the caller's own text, so it lives only as long as that.
    if (kind == "recovery" || kind == "signup") return kind;
    return "email";
}

void CodeKeys::keep(std::string_view email, std::string_view type, const nlohmann::json& answer) {
    if (!answer.is_object()) return;
    auto key = answer.find("code_key");
    // An answer without a usable key leaves an earlier one in place.
    if (key == answer.end() || !key->is_string() || key->get_ref<const std::string&>().empty()) return;
    auto secret = base::SecretString::copy_of(key->get_ref<const std::string&>());
    std::lock_guard lock(mutex_);
    keys_.insert_or_assign(slot(email, type), std::move(secret));
}

std::optional<base::SecretString> CodeKeys::held(std::string_view email, std::string_view type) const {
    std::lock_guard lock(mutex_);
    auto found = keys_.find(slot(email, type));
    if (found == keys_.end()) return std::nullopt;
    // A clone stays usable after forget.
    return found->second.clone();
}

void CodeKeys::forget(std::string_view email, std::string_view type) {
    std::lock_guard lock(mutex_);
    keys_.erase(slot(email, type));
}

}  // namespace orvane::sync
