/*
 * Saves the settings a page sends. The text is decoded and the lock is checked before anything is
 * written, then the page's values are merged with the stored record inside one update. Only once
 * that has succeeded do the locale, the reminders and the interface language follow, and they work
 * from the merged record.
 */
#include "orvane/commands/settings_save.hpp"

#include <algorithm>

#include "orvane/commands/page_entries.hpp"
#include "orvane/i18n/tags.hpp"

namespace orvane::commands {

// The page wins except for the fields copied back from the stored record. Two fields combine both
// sides: a name once chosen stays chosen, and nudges are joined without repeats, so page [a] and
// stored [b, a] give [a, b].
db::AppSettings merge_saved_settings(const db::AppSettings& page, const db::AppSettings& stored) {
    db::AppSettings out = page;
    out.reminders_last_seen_at = stored.reminders_last_seen_at;
    out.last_active_at = stored.last_active_at;
    out.capture_shortcut = stored.capture_shortcut;
    out.ai_auto_model = stored.ai_auto_model;
    out.ai_auto_model_checked_on = stored.ai_auto_model_checked_on;
    out.app_lock = stored.app_lock;
    out.app_lock_idle_minutes = stored.app_lock_idle_minutes;
    out.lock_method = stored.lock_method;
    out.icloud_backup = stored.icloud_backup;
    out.display_name_chosen = page.display_name_chosen || stored.display_name_chosen;
    for (const auto& nudge : stored.recovery_kit_nudges)
        if (std::find(out.recovery_kit_nudges.begin(), out.recovery_kit_nudges.end(), nudge) ==
            out.recovery_kit_nudges.end())
            out.recovery_kit_nudges.push_back(nudge);
    return out;
}

base::Result<std::string, SettingsError> save_settings(SettingsSaveContext& ctx,
                                                       std::optional<std::string_view> settings_json) {
    if (!settings_json) return std::unexpected(SettingsError::invalid_argument("missing required key settings"));
    auto decoded = db::app_settings_from_json(*settings_json);
    if (!decoded) return std::unexpected(SettingsError::invalid_argument(decoded.error().message));
    db::AppSettings page = std::move(*decoded);

    // Bad arguments are answered before this, even while locked. A missing hook counts as not
    // locked.
    if (ctx.hooks.is_locked && ctx.hooks.is_locked()) return std::unexpected(SettingsError::locked());

    // Done ahead of the merge so that the stored values and the ones applied later are the same
    // normalised text.
    page.language = i18n::normalize_language_preference(page.language);
    page.region_format = i18n::normalize_language_preference(page.region_format);

    // Read, merge and write in one immediate transaction: a lock or shortcut
    // change made by another command meanwhile is never written over.
    bool read_ok = false;
    db::AppSettings saved;
    auto before = ctx.records.update_settings([&](db::AppSettings& stored) {
        // Tells the two failures below apart: if this callback never ran, the record was not read,
        // otherwise the write failed.
        read_ok = true;
        saved = merge_saved_settings(page, stored);
        stored = saved;
    });
    if (!before) {
        if (!read_ok) {
            ctx.log.warn("settings unreadable", {{"kind", std::string(db::db_error_kind(before.error()))}});
            return std::unexpected(SettingsError::unreadable(std::move(before.error())));
        }
        return std::unexpected(SettingsError::storage(std::move(before.error())));
    }

    // Asks for a reissue only on the step from off to on, judged against the settings as they were
    // before this save.
    if (page.private_reminders && !before->private_reminders && ctx.hooks.request_private_reissue)
        ctx.hooks.request_private_reissue();
    i18n::LocaleStatePtr locale = ctx.l10n.apply_locale_preferences(saved.language, saved.region_format);
    ctx.l10n.set_capture_date_order(i18n::capture_date_order_from_setting(saved.capture_date_order));
    if (ctx.hooks.signal_tasks_changed) ctx.hooks.signal_tasks_changed();
    const bool has_ai_key = ctx.hooks.has_ai_key ? ctx.hooks.has_ai_key(saved) : false;

    ctx.ui_language.apply_ui_language(ctx.shell, locale->ui_locale);
    return save_settings_reply(has_ai_key, *locale);
}

}  // namespace orvane::commands
