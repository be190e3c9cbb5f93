// The client index: a file in the data folder naming, one a line, the
// clients that have a credential entry, so their entries can be removed
// even when the database can't be read; and the agent token store that
// keeps the index and the entries together. Blocking; callers serialise
// updates of one index.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/platform/credential_store.hpp"

namespace orvane::bridge {

// Lines trimmed, ill-formed ids skipped; an unreadable file is empty.
std::vector<std::string> read_client_index(const std::filesystem::path& path);
// An empty list deletes the file. A failed write is logged, never raised:
// a lost index only costs forget-all the entries the database doesn't name.
void write_client_index(const std::filesystem::path& path, std::span<const std::string> ids,
                        const base::Logger& log);
void add_to_client_index(const std::filesystem::path& path, std::string_view id, const base::Logger& log);
void remove_from_client_index(const std::filesystem::path& path, std::string_view id, const base::Logger& log);

// `earlier`, when given, is where tokens were kept before: read when the
// store has none, and cleared of each token saved or removed.
class AgentTokenStore {
public:
    AgentTokenStore(platform::CredentialStore& store, std::string instance, base::Logger log = {},
                    platform::CredentialStore* earlier = nullptr)
        : store_(store), earlier_(earlier), instance_(std::move(instance)), log_(std::move(log)) {}

    // Index first, so an entry is never left unnamed.
    base::Result<void, base::Error> save(const std::optional<std::filesystem::path>& index, std::string_view id,
                                         std::string_view token);
    base::Result<void, base::Error> forget(const std::optional<std::filesystem::path>& index, std::string_view id);
    // The listed ids and every id of the index, then every other token of
    // this instance the stores hold; then the index goes.
    base::Result<void, base::Error> forget_all(const std::optional<std::filesystem::path>& index,
                                               std::span<const std::string> ids);
    base::Result<std::optional<base::SecretString>, base::Error> read(std::string_view id);

private:
    platform::CredentialStore& store_;
    platform::CredentialStore* earlier_;
    std::string instance_;
    base::Logger log_;
};

}  // namespace orvane::bridge
