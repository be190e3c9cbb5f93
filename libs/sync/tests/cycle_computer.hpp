// A computer of the account for the push and pull tests: a real database
// with capture on, its sync device id and keys, and key steps that keep the
// account's keys in memory.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "orvane/db/database_files.hpp"
#include "orvane/sync/cycle/cycle_keys.hpp"
#include "orvane/testing/temp_folder.hpp"

namespace orvane::sync::testing {

// The account's keys as the backend would hand them out. Wrapped keys are
// plain base64 here: wrapping belongs to the key code, not to this test.
struct MemoryKeySteps : KeySteps {
    std::map<std::pair<std::string, std::uint32_t>, vault::Key, std::less<>> account_keys;
    std::map<std::string, KnownWriter, std::less<>> account_writers;
    int fetches = 0, reloads = 0, creates = 0;

    KeyStep fetch_list_keys(CycleKeys& keys) override {
        ++fetches;
        for (const auto& [at, key] : account_keys) keys.open.list_keys.insert_or_assign(at, key);
        return {};
    }
    KeyStep reload_writers(CycleKeys& keys) override {
        ++reloads;
        keys.open.writers = account_writers;
        keys.open.writers_fresh = true;
        return {};
    }
    std::expected<NewListKey, SyncError> create_list_key(std::string_view, std::uint32_t) override {
        ++creates;
        auto key = vault::generate_key();
        if (!key) return std::unexpected(SyncError::row("no random key"));
        return NewListKey{*key, vault::base64_encode(key->view())};
    }
    std::expected<vault::Key, SyncError> adopt_list_key(std::string_view list, std::uint32_t epoch,
                                                        std::string_view wrapped) override {
        auto bytes = vault::base64_decode(wrapped);
        if (!bytes || bytes->size() != 32) return std::unexpected(SyncError::row("a wrapped list key isn't base64"));
        vault::Key key;
        std::copy(bytes->begin(), bytes->end(), key.data());
        account_keys.insert_or_assign(std::pair{std::string(list), epoch}, key);
        return key;
    }
};

inline db::DataKey test_data_key() {
    std::array<std::uint8_t, 32> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(11 + i * 7);
    return db::DataKey(bytes);
}

struct Computer {
    std::optional<::orvane::testing::TempFolder> temp;
    std::optional<db::Database> db;
    CycleKeys keys;

    explicit Computer(std::string device_id) {
        temp.emplace("orvane-sync-cycle");
        open(std::move(device_id), temp->path());
    }
    // A computer whose database lives on in `folder`; its keys are new.
    Computer(std::string device_id, const std::filesystem::path& folder) { open(std::move(device_id), folder); }

    void open(std::string device_id, const std::filesystem::path& folder) {
        db::NullProgressSink quiet;
        auto opened = db::open_database(folder / "orvane.db", test_data_key(), quiet);
        if (!opened) throw std::runtime_error(db::to_string(opened.error()));
        db.emplace(std::move(*opened));
        if (!db->enable_sync_capture()) throw std::runtime_error("capture stays off");
        keys.device_id = std::move(device_id);
        auto id = vault::generate_identity();
        if (!id) throw std::runtime_error("no identity");
        keys.signing = std::move(*id);
    }
    KnownWriter as_writer() const { return {.keys = {keys.signing.ed25519_pub}}; }

    // One task with a title: its capture writes outbox rows of one clock.
    base::Uuid add_task(const std::string& title) {
        auto id = *base::Uuid::new_v4();
        domain::Task t;
        t.id = id;
        t.title = title;
        t.created_at = t.updated_at = *domain::Timestamp::from_unix(1741608000, 0);
        t.version = 1;
        t.order_key = "0|hzzzzz:";
        auto r = db->write_task(id, "#7c8c74", [&](const std::optional<domain::Task>&) {
            return std::optional(db::Database::TaskWrite{t, std::nullopt});
        });
        if (!r || !*r) throw std::runtime_error("a task wasn't written");
        return id;
    }
    std::int64_t outbox() const { return db->count_outbox_ops().value_or(-1); }
    std::map<std::string, std::string> titles() const {
        std::map<std::string, std::string> out;
        for (const auto& t : db->live_tasks().value_or(std::vector<domain::Task>{}))
            out[t.id.to_string()] = t.title;
        return out;
    }
};

}  // namespace orvane::sync::testing
