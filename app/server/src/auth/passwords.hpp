// Argon2id password hashes in their encoded form (parameters and salt inside).
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace orvane::server {

std::expected<std::string, std::string> hash_password(std::string_view password);
bool password_matches(std::string_view password, const std::string& encoded);

}  // namespace orvane::server
