// The keys the backend gives with each mailed code it sends. A code proves
// the address only in the hands of whoever asked for it, so the key of a
// request is kept (in memory, by address and code type) and sent with its
// code, and when the same code is asked for again, until the code proved the
// address. Safe from any thread.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/base/secret.hpp"

namespace orvane::sync {

class CodeKeys {
public:
    // Keeps the answer's `code_key`, when it has one, for the address and type
    // ("signup", "recovery" or "email").
    void keep(std::string_view email, std::string_view type, const nlohmann::json& answer);
    std::optional<base::SecretString> held(std::string_view email, std::string_view type) const;
    void forget(std::string_view email, std::string_view type);

private:
    mutable std::mutex mutex_;
    std::map<std::string, base::SecretString> keys_;
};

// The type a code of the page's `kind` is checked as: "recovery", "signup", else "email".
std::string_view code_type(std::string_view kind);

}  // namespace orvane::sync
