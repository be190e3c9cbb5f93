// The stored AI provider key and the wrapped keys of shared lists. Plain
// values; the key texts are wiped when dropped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::db {

inline constexpr std::string_view kAiKeySecretName = "ai_api_key";

// The saved AI provider key with the provider and address it was given for.
// Its texts are wiped when it is destroyed.
struct AiKeySecret {
    std::string provider;
    std::string base_url;
    std::string key;

    AiKeySecret() = default;
    AiKeySecret(std::string p, std::string u, std::string k)
        : provider(std::move(p)), base_url(std::move(u)), key(std::move(k)) {}
    AiKeySecret(const AiKeySecret&) = default;
    AiKeySecret(AiKeySecret&&) = default;
    AiKeySecret& operator=(const AiKeySecret&) = default;
    AiKeySecret& operator=(AiKeySecret&&) = default;
    ~AiKeySecret() { wipe(); }
    void wipe() noexcept;

    friend bool operator==(const AiKeySecret&, const AiKeySecret&) = default;
};

struct ListKeyRow {
    std::string list_id;
    std::int64_t epoch = 0;
    std::vector<std::uint8_t> wrapped;
    friend bool operator==(const ListKeyRow&, const ListKeyRow&) = default;
};

}  // namespace orvane::db
