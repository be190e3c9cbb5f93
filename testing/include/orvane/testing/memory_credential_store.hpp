// A credential store held in memory, for tests that need one without the
// keyring or a folder.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/platform/credential_store.hpp"

namespace orvane::testing {

// Secrets live in an ordered map from entry name to SecretString, with one mutex held for the
// whole of each call, so threads may share a store. No path here returns an error: a missing entry
// is an ordinary answer, not a failure.
class MemoryCredentialStore final : public platform::CredentialStore {
public:
    base::Result<std::optional<base::SecretString>, base::Error> read(std::string_view entry) override {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(entry);
        if (it == entries_.end()) return std::optional<base::SecretString>{};
        // The caller gets a clone, so the stored secret stays in place for later reads.
        return std::optional<base::SecretString>(it->second.clone());
    }
    base::Result<void, base::Error> write(std::string_view entry, std::string_view secret) override {
        std::lock_guard lock(mutex_);
        // Writing to an existing name replaces its secret.
        entries_.insert_or_assign(std::string(entry), base::SecretString::copy_of(secret));
        return {};
    }
    base::Result<void, base::Error> remove(std::string_view entry) override {
        std::lock_guard lock(mutex_);
        // Removing a name that is not there also succeeds.
        if (const auto it = entries_.find(entry); it != entries_.end()) entries_.erase(it);
        return {};
    }
    base::Result<std::vector<std::string>, base::Error> names_starting(std::string_view prefix) override {
        std::lock_guard lock(mutex_);
        std::vector<std::string> names;
        // Names come out in the map's byte order, and an empty prefix matches them all.
        for (const auto& [name, _] : entries_)
            if (name.starts_with(prefix)) names.push_back(name);
        return names;
    }

private:
    std::mutex mutex_;
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, base::SecretString, std::less<>> entries_;
};

}  // namespace orvane::testing
