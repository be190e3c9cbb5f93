// An open task database in a fresh folder and an ARK that can be locked
// away, for the tests of this computer's sync keys and rows.
#pragma once

#include <array>
#include <memory>
#include <stdexcept>

#include "orvane/base/log_sinks.hpp"
#include "orvane/db/database_files.hpp"
#include "orvane/sync/identity/sync_keys.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/testing/temp_folder.hpp"

namespace orvane::sync::testing {

// Gives a test real key and database code to run on, with fixed keys so that each run sees the
// same bytes. VaultStandIn lends its key through a callback and can refuse to, and IdentityFixture
// wires it to a key cache, a database in its own folder and a log that is captured.
inline vault::Key fixed_ark(std::uint8_t seed) {
    vault::Key k;
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = static_cast<std::uint8_t>(seed + i * 7);
    return k;
}

struct VaultStandIn {
    vault::Key ark = fixed_ark(1);
    base::Uuid vault_id = *base::Uuid::parse("5f0c6f33-3f43-4b53-9e2f-7f0a4d1f8e21");
    bool open = true;

    WithVaultKeys with_vault_keys() {
        // The function holds a pointer to this object, so the object must stay where it is while
        // the function is in use. Setting open to false locks functions already handed out as
        // well.
        return [this](const std::function<void(const vault::Key&, const base::Uuid&)>& f) {
            if (!open) return false;
            f(ark, vault_id);
            return true;
        };
    }
};

// The order of the members matters: the database needs the folder, and the key cache needs the log
// and the vault.
struct IdentityFixture {
    orvane::testing::TempFolder dir{"orvane-sync-identity"};
    std::shared_ptr<base::LogRouter> router = std::make_shared<base::LogRouter>();
    std::shared_ptr<base::CaptureLogSink> sink = std::make_shared<base::CaptureLogSink>();
    base::Logger log = [this] {
        router->add_sink(sink);
        return base::Logger(router, "orvane_app_lib::sync::keys");
    }();
    db::Database db = open_db();
    VaultStandIn vault;
    SyncKeyCache keys{ArkAccess(vault.with_vault_keys()), log};

    db::Database open_db() {
        std::array<std::uint8_t, 32> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 5 + 3);
        db::NullProgressSink progress;
        auto opened = db::open_database(dir.path() / "orvane.db", db::DataKey(bytes), progress);
        // Throws because an ASSERT can't be used in a function that returns a value.
        if (!opened) throw std::runtime_error(db::to_string(opened.error()));
        return *opened;
    }
};

}  // namespace orvane::sync::testing
