// A keyring double: the key lives in a plain file, so that it outlives the
// store object as a keyring item does, and switches say whether the keyring
// answers (or whether there is a keyring at all) and whether it keeps what it
// is given.
#pragma once

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <utility>

#include "orvane/platform/user_key_store.hpp"

namespace orvane::platform::testing {

class FakeKeyring final : public UserKeyStore {
public:
    explicit FakeKeyring(std::filesystem::path item) : item_(std::move(item)) {}

    bool answers = true;
    // No keyring service in the session: every call says so at once.
    bool absent = false;
    // A keyring that accepts a store but gives nothing back afterwards.
    bool forgets = false;
    int stores = 0;
    // Runs inside the next store, before the key is kept (then cleared).
    std::function<void()> before_store;

    base::Result<std::optional<base::SecretBuffer>, std::uint32_t> load() override {
        if (absent) return std::unexpected(status::NTE_DEVICE_NOT_FOUND);
        if (!answers) return std::unexpected(status::NTE_DEVICE_NOT_READY);
        std::ifstream in(item_, std::ios::binary);
        if (!in) return std::optional<base::SecretBuffer>();
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        return std::optional(base::SecretBuffer::copy_of(bytes));
    }

    base::Result<base::SecretBuffer, std::uint32_t> store(const base::SecretBuffer& key) override {
        if (absent) return std::unexpected(status::NTE_DEVICE_NOT_FOUND);
        if (!answers) return std::unexpected(status::NTE_DEVICE_NOT_READY);
        ++stores;
        if (auto hook = std::exchange(before_store, nullptr)) hook();
        if (!forgets) put(key.span());
        return key.clone();
    }

    base::Result<void, std::uint32_t> remove() override {
        if (absent) return std::unexpected(status::NTE_DEVICE_NOT_FOUND);
        if (!answers) return std::unexpected(status::NTE_DEVICE_NOT_READY);
        std::filesystem::remove(item_);
        return {};
    }

    void put(std::span<const std::uint8_t> key) const {
        std::ofstream(item_, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(key.data()), static_cast<std::streamsize>(key.size()));
    }
    bool holds_key() const { return std::filesystem::exists(item_); }

private:
    std::filesystem::path item_;
};

}  // namespace orvane::platform::testing
