/*
 * Tests save_settings without a database or a window: MemoryRecords plays the store, and the shell
 * and the log are recorded. A save reads the page's JSON, merges it with the stored record inside
 * update_settings, and then applies the language and calls the hooks. The fixture counts those
 * hook calls, so a refused save can be shown to have had no effect. A separate test pins the JSON
 * written for the settings and locale entries.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvane/base/log_sinks.hpp"
#include "orvane/commands/page_entries.hpp"
#include "orvane/commands/settings_save.hpp"
#include "orvane/i18n/ui_language.hpp"
#include "orvane/testing/captured_logs.hpp"
#include "orvane/testing/recording_ui_shell.hpp"

using namespace orvane;
using namespace orvane::commands;
using namespace orvane::i18n;

namespace {

using RecordingShell = ::orvane::testing::RecordingUiShell;
using Logs = ::orvane::testing::CapturedLogs;

// Settings kept in memory; reads can be made to fail, and a concurrent
// change can be slipped in between what the save reads and writes.
struct MemoryRecords final : SettingsRecords {
    // Mutable because the interface's update_settings is const and still has to change the record.
    mutable db::AppSettings stored = db::default_app_settings();
    std::optional<db::AppSettings> stale;  // what a read outside the write's transaction would see
    bool read_fails = false;
    bool write_fails = false;

    // Returns the stale copy when one is set. A save that merged from this read would then give
    // itself away by writing old values back.
    db::DbResult<db::AppSettings> load_settings() const override {
        if (read_fails) return std::unexpected(db::DbError::json("sound_enabled: expected a bool"));
        return stale.value_or(stored);
    }
    // Works on the live record, never on the stale one, and returns the record as it was before
    // the change. A failing write happens after the change has run but before it is stored, so the
    // old record stays.
    db::DbResult<db::AppSettings> update_settings(const std::function<void(db::AppSettings&)>& change) const override {
        if (read_fails) return std::unexpected(db::DbError::json("sound_enabled: expected a bool"));
        db::AppSettings before = stored, changed = stored;
        change(changed);
        if (write_fails) return std::unexpected(db::DbError::disk_full());
        stored = changed;
        return before;
    }
};

// Members are built in the order they are declared: the localisation needs src and env, and the
// applier needs the localisation and the logs. Moving them around would use objects that are not
// built yet.
struct SaveFixture {
    FixedLocaleSource src;
    FixedEnvironment env;
    Localisation l10n{env, src};
    Logs logs;
    UiLanguageApplier applier{l10n, logs.logger()};
    RecordingShell shell;
    MemoryRecords records;
    bool locked = false;
    PrivateReissueFlag reissue;
    int reissues = 0, signals = 0;

    // Each call gets a new context, but records, flags and counters live in the fixture and carry
    // over from one save to the next. Passing nullopt means the argument was not sent at all,
    // which is different from the text "null".
    base::Result<std::string, SettingsError> save(std::optional<std::string> json) {
        // The hooks read and count through this, so setting locked between two saves takes effect
        // at once. The last hook always answers true, which matches the has_ai_key of true in the
        // replies even where the page sent false.
        SettingsSaveContext ctx{records, l10n, applier, shell,
                                SettingsSaveHooks{[this] { return locked; }, [this] { ++reissues; reissue.raise(); },
                                                  [this] { ++signals; }, [](const db::AppSettings&) { return true; }},
                                logs.logger()};
        return save_settings(ctx, json ? std::optional<std::string_view>(*json) : std::nullopt);
    }
};

}  // namespace

TEST(PageEntries, SettingsAndLocaleJson) {
    std::string out;
    base::json::Writer w(out);
    w.begin_object();
    db::AppSettings s = db::default_app_settings();
    s.user_display_name = "A \"quoted\"\n name";
    write_settings_entry(w, s, true);
    LocaleState st;
    st.ui_locale = "en";
    st.format_locale = "en-US-u-fw-mon";
    st.first_day = 1;
    st.hour_cycle = HourCycle::h12;
    st.system_ui_locale = "en";
    st.system_format_locale = "en-US";
    st.languages = {{"en", "English", LanguageStatus::reviewed}, {"xx", std::nullopt, LanguageStatus::pseudo}};
    write_locale_entry(w, st);
    w.end_object();

    // The ordered JSON type keeps the keys as written. The default type would sort them, and the
    // checks on the first and last key would mean nothing.
    auto j = nlohmann::ordered_json::parse(out);
    // The count includes has_ai_key, which is not read from the record but passed in as its own
    // argument, and is written last.
    ASSERT_EQ(j["settings"].size(), 35u);
    EXPECT_EQ(j["settings"].begin().key(), "daily_capacity_minutes");
    EXPECT_EQ((--j["settings"].end()).key(), "has_ai_key");
    // A time that was never set is written as null and not left out, so the page finds the same
    // keys each time.
    EXPECT_EQ(j["settings"]["reminders_last_seen_at"], nullptr);
    EXPECT_EQ(j["settings"]["user_display_name"], "A \"quoted\"\n name");
    // Looks at the raw text because parsing would hide how the quotes and the line break were
    // escaped.
    EXPECT_NE(out.find(R"("user_display_name":"A \"quoted\"\n name")"), std::string::npos);
    EXPECT_NE(out.find(R"("locale":{"ui_locale":"en","format_locale":"en-US-u-fw-mon","first_day":1,"hour_cycle":"h12","dir":"ltr","system_ui_locale":"en","system_format_locale":"en-US","languages":[{"tag":"en","native_name":"English","status":"reviewed"},{"tag":"xx","native_name":null,"status":"pseudo"}]})"),
              std::string::npos)
        << out;

    // With no languages the reply still carries an empty array.
    st.languages.clear();
    EXPECT_EQ(save_settings_reply(false, st),
              R"({"has_ai_key":false,"locale":{"ui_locale":"en","format_locale":"en-US-u-fw-mon","first_day":1,"hour_cycle":"h12","dir":"ltr","system_ui_locale":"en","system_format_locale":"en-US","languages":[]}})");
}

TEST(SettingsSave, MergesKeptFieldsAndAppliesTheLocale) {
    SaveFixture f;
    // These values differ from what the page sends below, so the test can tell whether the stored
    // or the sent one won.
    f.records.stored.app_lock = "hello";
    f.records.stored.capture_shortcut = "Alt+Space";
    f.records.stored.display_name_chosen = true;
    f.records.stored.recovery_kit_nudges = {"a", "b"};
    auto reply = f.save(R"({"app_lock":"off","capture_shortcut":"Ctrl+K","display_name_chosen":false,
        "recovery_kit_nudges":["b","c"],"language":"fr_FR","region_format":"de_DE.UTF-8","capture_date_order":"month_first",
        "quiet_hours_start":"25:99","has_ai_key":false,"private_reminders":true})");
    ASSERT_TRUE(reply) << reply.error().text();
    const auto& s = f.records.stored;
    // The lock, the shortcut and the chosen-name flag keep their stored values, whatever an
    // ordinary save says about them.
    EXPECT_EQ(s.app_lock, "hello");
    EXPECT_EQ(s.capture_shortcut, "Alt+Space");
    EXPECT_TRUE(s.display_name_chosen);
    // The two lists are joined without repeats: the page's b and c come first, then the stored a,
    // which the page did not have. A nudge already recorded is therefore not lost.
    EXPECT_EQ(s.recovery_kit_nudges, (std::vector<std::string>{"b", "c", "a"}));
    // Underscores become hyphens, and the encoding after the dot in de_DE.UTF-8 is dropped.
    EXPECT_EQ(s.language, "fr-FR");
    EXPECT_EQ(s.region_format, "de-DE");
    EXPECT_EQ(s.quiet_hours_start, "25:99");
    EXPECT_EQ(f.reissues, 1);
    EXPECT_TRUE(f.reissue.take());
    // take() also clears the flag, so one raise leads to one reissue.
    EXPECT_FALSE(f.reissue.take());
    EXPECT_EQ(f.signals, 1);
    EXPECT_EQ(f.l10n.current_locale()->ui_locale, "fr");
    EXPECT_EQ(f.l10n.capture_date_order(), CaptureDateOrder::month_first);
    EXPECT_EQ(f.shell.tooltip, "Orvane - À faire");
    // The interface language comes from language and the formats from region_format, so the two
    // can differ.
    EXPECT_TRUE(reply->starts_with(R"({"has_ai_key":true,"locale":{"ui_locale":"fr","format_locale":"de-DE",)")) << *reply;

    // Saving private reminders on again does not raise the flag again.
    ASSERT_TRUE(f.save(R"({"private_reminders":true,"language":"not a tag"})"));
    EXPECT_EQ(f.reissues, 1);
    // A language that is no valid tag does not fail the save; it falls back to "system".
    EXPECT_EQ(f.records.stored.language, "system");
}

TEST(SettingsSave, Refusals) {
    SaveFixture f;
    // Bad values of several kinds: negative, 4294967296, which is one past the largest unsigned
    // 32-bit number, a fraction, a number for a bool, and null for a text. The array has 35
    // elements, as many as the settings entry has keys, and is refused all the same.
    for (const char* bad : {R"({"daily_capacity_minutes":-1})", R"({"daily_capacity_minutes":4294967296})",
                            R"({"daily_capacity_minutes":330.5})", R"({"quiet_hours_enabled":1})",
                            R"({"user_display_name":null})", "null", "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35]"}) {
        auto r = f.save(std::string(bad));
        ASSERT_FALSE(r) << bad;
        EXPECT_EQ(r.error().code, SettingsError::Code::invalid_argument) << bad;
        EXPECT_TRUE(r.error().text().starts_with("invalid args `settings` for command `save_settings`: ")) << r.error().text();
    }
    EXPECT_EQ(f.save(std::nullopt).error().text(),
              "invalid args `settings` for command `save_settings`: missing required key settings");
    // None of the refusals above reached the hook that runs after a save.
    EXPECT_EQ(f.signals, 0);

    f.locked = true;
    // An empty object is a valid record, so what is refused here is the locked state.
    EXPECT_EQ(f.save("{}").error(), SettingsError::locked());
    EXPECT_EQ(SettingsError::locked().text(), "ORVANE_LOCKED");
    f.locked = false;

    f.records.read_fails = true;
    const db::DbError damaged = db::DbError::json("sound_enabled: expected a bool");
    // The error keeps the database's cause for comparison, but its text is just the code. The
    // detail goes to the log as a kind.
    EXPECT_EQ(f.save("{}").error(), SettingsError::unreadable(damaged));
    EXPECT_EQ(SettingsError::unreadable(damaged).text(), "SETTINGS_UNREADABLE");
    auto warn = f.logs.sink->find("settings unreadable", base::LogLevel::warn);
    ASSERT_TRUE(warn);
    // The kind depends on the sort of error and not on its message, so an error with an empty
    // message gives the same one.
    EXPECT_EQ(warn->field("kind"), std::string(db::db_error_kind(db::DbError::json(""))));
    f.records.read_fails = false;

    f.records.write_fails = true;
    auto r = f.save(R"({"language":"de"})");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), SettingsError::storage(db::DbError::disk_full()));
    // A failed write shows the database's own text, unlike an unreadable record, which is reported
    // by code.
    EXPECT_EQ(r.error().text(), db::to_string(db::DbError::disk_full()));
    EXPECT_EQ(f.signals, 0);
    EXPECT_TRUE(f.shell.events.empty());  // nothing applied after a failed write
}

TEST(SettingsSave, ConcurrentLockChangeIsNotReverted) {
    // The lock is turned on by another command after the page loaded its
    // copy; the save must keep it, because the merge sees the record that
    // the same transaction writes over.
    SaveFixture f;
    // Makes load_settings return the old copy while update_settings still sees the live record
    // with the lock on.
    f.records.stale = f.records.stored;  // read before the lock went on
    f.records.stored.app_lock = "hello";
    f.records.stored.app_lock_idle_minutes = 15;
    // The page sends lock off and 5 minutes, as in its old copy. The merge must leave "hello" and
    // 15 in place.
    ASSERT_TRUE(f.save(R"({"app_lock":"off","app_lock_idle_minutes":5,"sound_enabled":false})"));
    EXPECT_EQ(f.records.stored.app_lock, "hello");
    EXPECT_EQ(f.records.stored.app_lock_idle_minutes, 15u);
    // An ordinary field from the same call is stored, which shows that the save went through and
    // was not just dropped.
    EXPECT_FALSE(f.records.stored.sound_enabled);
}
