// A vault protector entry as a JSON value, for records that carry one
// outside vault.json (the account row that sync sends): every field kept,
// keys the reader does not know included. Pure; any thread.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "orvane/base/result.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::lock {

// id, kind, created_at ("Z"), wrap (standard base64), meta (left out when
// empty) and the unknown keys.
nlohmann::json protector_entry_to_json(const vault::ProtectorEntry& entry);
// The error names the key that is missing or wrong.
base::Result<vault::ProtectorEntry, std::string> protector_entry_from_json(const nlohmann::json& value);

}  // namespace orvane::lock
