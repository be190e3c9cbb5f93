/*
 * Starts what needs an open database, once per object: settings and language, reminders, focus and
 * lock watchers, the capture shortcut, device keys and sync. Reminders run on two threads: a
 * worker brings the schedule up to date when it is signalled, and a delivery loop rings what is
 * due. Notices on show are kept in shown_ under shown_mutex_, because the delivery loop fills it
 * and the notifier's callback reads it. The threads hold plain pointers to this object and the
 * state, so shutdown() must join them before either goes away.
 */
#include "orvane/shell/start/unlock_services.hpp"

#include <nlohmann/json.hpp>

#include "orvane/commands/widgets.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/i18n/date_order.hpp"
#include "orvane/shell/commands/state_task_context.hpp"
#include "orvane/sync/engine/sync_service.hpp"

namespace orvane::shell {

AfterUnlockServices::AfterUnlockServices(UnlockServiceParts parts) : parts_(std::move(parts)) {
    // A caller may bring its own schedule factory; without one, the schedule is kept in files in
    // the data folder.
    if (!parts_.schedule)
        parts_.schedule = [log = parts_.log](const std::filesystem::path& folder) -> std::unique_ptr<ToastSchedule> {
            return std::make_unique<FileToastSchedule>(folder, log.with_target("orvane_app_lib::reminders"));
        };
}

AfterUnlockServices::~AfterUnlockServices() { shutdown(); }

void AfterUnlockServices::shutdown() {
    // The listener goes first, so that no click is handled while the parts it uses are being
    // stopped. It is touched only if a schedule exists, as that is when this class installed it.
    if (parts_.notifier && schedule_) parts_.notifier->listen({});
    // Closed before the join below, which has to wait for the worker's run() to return.
    if (worker_) worker_->close();
    if (session_lock_) session_lock_->stop();
    threads_.stop_and_join();
}

void AfterUnlockServices::run_reminder_pass(AppState& state) {
    auto db = state.context().database();
    // The desk exists once start_reminders has built it. Without it or a database there is nothing
    // to bring up to date.
    if (!db || !desk_) return;
    commands::tasks::sync_reminders(state.task_context(), *db, *desk_, state.context().reminder_upkeep);
}

void AfterUnlockServices::start_reminders(AppState& state) {
    auto folder = state.data_folder.get();
    if (!folder) return;
    schedule_ = parts_.schedule(*folder);
    auto* ctx = &state.context();
    // Either kind of focus counts, and both flags are read anew at each call, so a change needs no
    // new desk.
    desk_ = std::make_unique<ScheduleReminderDesk>(
        *schedule_, state.localisation(), state.task_context().zones(),
        [ctx] { return ctx->focus_mode_active.load() || ctx->windows_focus_active.load(); },
        parts_.log.with_target("orvane_app_lib::reminders"), parts_.notifier);
    auto* self = this;
    AppState* st = &state;
    // The worker has two jobs: refreshing the widgets' snapshot and running the reminder pass.
    // Both fetch the database when they run rather than holding on to one.
    worker_ = std::make_unique<ReminderWorker>(
        ReminderWorker::Jobs{
            [st] {
                if (auto db = st->context().database())
                    commands::refresh_widgets_snapshot(
                        *db, domain::local_now(st->context().clock(), st->task_context().zones()).date,
                        [](std::string_view name) -> std::optional<std::string> {
                            const char* v = std::getenv(std::string(name).c_str());
                            return v ? std::optional<std::string>(v) : std::nullopt;
                        },
                        st->context().log());
            },
            [self, st] { self->run_reminder_pass(*st); }},
        *parts_.wait_clock);
    if (!threads_.start("reminder-worker", [w = worker_.get()] { w->run(); })) {
        parts_.log.warn("the reminder worker could not be started");
        // Leaves before the wake is installed and the delivery loop started, so nothing signals a
        // worker that isn't running.
        return;
    }
    ctx->reminder_wake.install([w = worker_.get()] { w->signal(); });
    // Asks for a first pass right away instead of waiting for the first change to a task.
    ctx->reminder_wake.wake();
    if (parts_.notifier) {
        auto* schedule = schedule_.get();
        auto* notifier = parts_.notifier;
        const auto* clock = parts_.clock;
        auto log = parts_.log.with_target("orvane_app_lib::reminders");
        auto tick = parts_.delivery_tick;
        notifier->listen([this, st](std::uint32_t id, const std::string& key) { act_on_notice(*st, id, key); });
        static_cast<void>(ctx->test_reminder.set([this, st] { return show_test_reminder(*st); }));
        static_cast<void>(threads_.start("reminder-delivery", [this, schedule, notifier, clock, log, tick, st] {
            NoticeDelivery how;
            how.shown = [this](std::uint32_t id, const ScheduledToast& toast) {
                std::lock_guard lock(shown_mutex_);
                shown_[id] = toast;
                // Ids grow; the oldest notices are long gone from the desktop.
                while (shown_.size() > 64) shown_.erase(shown_.begin());
            };
            // Reminders ring while the program runs; the tray keeps it running.
            do {
                // Built again each round so that a change of language reaches the next notices.
                // The pointer to them is good for this round only, which is why it is set anew
                // before each delivery.
                const auto labels = snooze_labels(st->localisation());
                how.snooze = &labels;
                // The loop delivers before it first sleeps, so reminders already due at the start
                // don't wait a tick. A false from sleep ends the thread.
                deliver_due_toasts(*schedule, *notifier, domain::timestamp_now(*clock).unix_seconds(), log, how);
            } while (threads_.sleep(tick));
        }));
    }
}

// Takes back the scheduled notices through the schedule and the others by id. All of them are
// tried even after a failure, and the first error is the one returned.
base::Result<void, std::string> AfterUnlockServices::withdraw_all_notices() {
    ToastResult result;
    if (schedule_) result = withdraw_delivered(*schedule_, parts_.notifier, [](const DeliveredToast&) { return true; });
    if (!parts_.notifier) return result;
    std::vector<std::uint32_t> ids;
    {
        std::lock_guard lock(shown_mutex_);
        // Test reminders are never added to the schedule, so they have to be found here. Ids are
        // copied out to keep the mutex free during the calls to the notifier.
        for (const auto& [id, toast] : shown_)
            if (toast.id == "test") ids.push_back(id);
    }
    // An id of 0 means the program has no notice of its own on show.
    if (const auto own = parts_.notifier->app_notice_id()) ids.push_back(own);
    // The error is stored only while result still holds success, so a later failure doesn't
    // replace an earlier one.
    for (const auto id : ids)
        if (auto failed = parts_.notifier->close(id); failed && result) result = std::unexpected(*failed);
    return result;
}

// Returns the error text, or nothing on success. It needs a notifier, which is why start_reminders
// installs it only when there is one.
std::optional<std::string> AfterUnlockServices::show_test_reminder(AppState& state) {
    auto& l10n = state.localisation();
    // A reminder in every way, with its sound even where sounds are off.
    ScheduledToast toast;
    toast.tag = "test";
    toast.id = "test";
    toast.group = std::string(kToastGroup);
    toast.at_seconds = domain::timestamp_now(*parts_.clock).unix_seconds();
    toast.kind = ToastKind::reminder;
    toast.title = l10n.t_plain("notification-test-title");
    toast.body = l10n.t_plain("notification-test-body");
    toast.launch = "orvane-todo://open";
    const auto labels = snooze_labels(l10n);
    auto shown = parts_.notifier->show_notice(notice_of(toast, &labels, 0));
    if (!shown) return shown.error();
    std::lock_guard lock(shown_mutex_);
    // Remembered like a delivered reminder, so a click or a snooze on the test notice takes the
    // same path in act_on_notice.
    shown_[*shown] = std::move(toast);
    return std::nullopt;
}

// Handles a click or a button on a notice. The toast is copied under the mutex and used after it
// is released, so the delivery loop may drop the entry meanwhile.
void AfterUnlockServices::act_on_notice(AppState& state, std::uint32_t id, const std::string& key) {
    std::optional<ScheduledToast> toast;
    {
        std::lock_guard lock(shown_mutex_);
        if (auto it = shown_.find(id); it != shown_.end()) toast = it->second;
    }
    if (!toast) {
        // The program's own notice opens the program.
        if (key == "default" && parts_.notifier && id == parts_.notifier->app_notice_id() && parts_.port)
            parts_.port->show_main_window();
        return;
    }
    auto log = parts_.log.with_target("orvane_app_lib::reminders");
    if (key == "default") {
        if (toast->launch.empty()) return;
        log.info("notification clicked", {{"kind", std::string(toast_kind_name(toast->kind))}});
        // The link is stored as well as emitted, so a page that isn't listening yet can still pick
        // it up.
        state.set_pending_link(toast->launch);
        if (parts_.port) {
            parts_.port->show_main_window();
            parts_.port->emit_all("open-link", nlohmann::json(toast->launch).dump());
        }
        return;
    }
    // Any key other than "default" is read as a snooze button; one that gives no minutes is
    // ignored.
    auto minutes = snooze_minutes_of(key);
    if (!minutes || !schedule_) return;
    auto again = *toast;
    // Counted from now, not from the reminder's own time: 10 minutes chosen at 1000000 gives
    // 1000600, and that number also ends the new id.
    again.at_seconds = domain::timestamp_now(*parts_.clock).unix_seconds() + std::int64_t(*minutes) * 60;
    again.id = std::string(kSnoozedId) + std::to_string(again.at_seconds);
    auto added = schedule_->add(std::move(again));
    // Adding alone isn't enough, the schedule must also be committed; a failed add skips the
    // commit and its error is logged.
    if (added) added = schedule_->commit();
    if (!added) log.warn("could not snooze a notification", {{"error", added.error()}});
    else log.info("notification snoozed", {{"minutes", std::int64_t(*minutes)}});
}

void AfterUnlockServices::start(AppState& state) {
    // Tested before started_ is set, so a call that comes too early doesn't use up the single
    // start.
    if (state.context().erasing() || !state.context().database()) return;
    if (started_.exchange(true)) return;
    const auto& log = parts_.log;
    auto& ctx = state.context();
    auto db = ctx.database();

    // Runs before the settings are loaded, so that they are read in their upgraded form. A failure
    // is logged and the start goes on.
    if (auto moved = db->upgrade_settings(); !moved)
        log.warn("could not move the AI key into secrets", {{"kind", std::string(db::db_error_kind_label(moved.error().kind))}});

    // If the settings can't be read, the language stays as it is and the shortcut below falls back
    // to its default.
    auto settings = db->load_settings();
    if (settings) {
        auto& l10n = state.localisation();
        auto applied = l10n.apply_locale_preferences(settings->language, settings->region_format);
        l10n.set_capture_date_order(i18n::capture_date_order_from_setting(settings->capture_date_order));
        if (applied) state.task_context().apply_ui_language(applied->ui_locale);
    }

    if (ctx.sandbox()) log.info("sandbox: the reminder schedule and the capture shortcut are left alone");
    else start_reminders(state);

    if (parts_.focus) {
        // Kept in a member because the watch gets a plain pointer to it.
        focus_ = parts_.focus();
        start_focus_watch({focus_.get(), focus_change_handler(state, *parts_.port),
                           [this](std::chrono::milliseconds d) { return threads_.sleep(d); },
                           [this](std::string_view n, std::function<void()> b) { return threads_.start(n, std::move(b)); },
                           log});
    }
    // The idle watchdog runs even where the session lock cannot be followed.
    if (parts_.session_lock) session_lock_ = parts_.session_lock();
    if (parts_.session_idle) session_idle_ = parts_.session_idle();
    AppState* st = &state;
    auto sleep = [this](std::chrono::milliseconds d) { return threads_.sleep(d); };
    static_cast<void>(start_lock_watchers(
        {{[st] { return st->app_lock(); }, sleep, session_idle_.get(), log.with_target("orvane_app_lib::app_lock")},
         session_lock_.get(), sleep,
         [this](std::string_view n, std::function<void()> b) { return threads_.start(n, std::move(b)); }, log,
         &lock_watching_}));

    if (!ctx.sandbox()) {
        const std::string shortcut = settings ? settings->capture_shortcut : std::string(kDefaultCaptureShortcut);
        bool ok = false;
        if (auto* shortcuts = ctx.desktop().shortcuts) {
            auto taken = shortcuts->take(shortcut);
            // Stays false both when the desktop offers no shortcuts and when the shortcut couldn't
            // be taken; the log line shows the two alike.
            ok = taken.has_value();
        }
        log.info("global shortcut registered", {{"ok", ok}});
    }
    if (ctx.sandbox()) log.info("sandbox: TPM enrolment skipped");
    else if (parts_.device_keys && !threads_.start("vault-tpm", parts_.device_keys))
        log.warn("the device-key upkeep could not be started");
    // Last: the engine's first turn may talk to the backend at once.
    const auto sync_log = log.with_target("orvane_app_lib::sync");
    // In a sandbox the environment variable decides whether sync runs; outside one it isn't
    // consulted here.
    if (ctx.sandbox() && !sync::sync_runs(true, std::getenv("ORVANE_SYNC")))
        sync_log.info("sandbox: sync is off (ORVANE_SYNC=1 turns it on)");
    else if (state.start_sync())
        sync_log.info("sync engine started");
}

}  // namespace orvane::shell
