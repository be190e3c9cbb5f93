// The settings save: decode the page's record, keep the fields other
// commands own, store it in one read-change-write transaction, then make
// the new locale, date order and tray follow. Also the guarded settings
// read other commands use. Runs on a thread that may block.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/commands/settings_error.hpp"
#include "orvane/db/database.hpp"
#include "orvane/db/settings/app_settings.hpp"
#include "orvane/i18n/localisation.hpp"
#include "orvane/i18n/ui_language.hpp"

namespace orvane::commands {

// Where the settings record is read and changed.
class SettingsRecords {
public:
    virtual ~SettingsRecords() = default;
    virtual db::DbResult<db::AppSettings> load_settings() const = 0;
    // Reads, changes and writes in one immediate transaction; gives the
    // record as it was before the change.
    virtual db::DbResult<db::AppSettings> update_settings(const std::function<void(db::AppSettings&)>& change) const = 0;
};

class DataStoreSettings final : public SettingsRecords {
public:
    explicit DataStoreSettings(const db::Database& store) : store_(store) {}
    db::DbResult<db::AppSettings> load_settings() const override { return store_.load_settings(); }
    db::DbResult<db::AppSettings> update_settings(const std::function<void(db::AppSettings&)>& change) const override {
        return store_.update_settings(change);
    }

private:
    const db::Database& store_;
};

// The page's record with the stored values of the fields it may not change,
// display_name_chosen kept once set, and the stored nudges added after the
// page's.
db::AppSettings merge_saved_settings(const db::AppSettings& page, const db::AppSettings& stored);

// Asks the next reminder pass to redo the reminders already handed to the
// system, so that they take the private form. One atomic byte; any thread.
class PrivateReissueFlag {
public:
    void raise() { flag_.store(true); }
    // Reads and clears in one exchange.
    bool take() { return flag_.exchange(false); }

private:
    std::atomic<bool> flag_{false};
};

// What the save needs from the rest of the application.
struct SettingsSaveHooks {
    std::function<bool()> is_locked;
    // Raises the flag that asks the next reminder pass to redo private reminders.
    std::function<void()> request_private_reissue;
    std::function<void()> signal_tasks_changed;
    // Whether an AI key is saved for the record's provider and address.
    std::function<bool(const db::AppSettings&)> has_ai_key;
};

struct SettingsSaveContext {
    const SettingsRecords& records;
    i18n::Localisation& l10n;
    i18n::UiLanguageApplier& ui_language;
    i18n::UiShell& shell;
    SettingsSaveHooks hooks;
    base::Logger log;
};

// The body of save_settings. `settings_json` is the argument as JSON text
// (none when the page sent no argument). On success the reply
// {"has_ai_key":...,"locale":{...}}; on failure the error, whose text() the
// page receives.
base::Result<std::string, SettingsError> save_settings(SettingsSaveContext& ctx,
                                                       std::optional<std::string_view> settings_json);

}  // namespace orvane::commands
