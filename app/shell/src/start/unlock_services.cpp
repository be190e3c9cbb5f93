#include "orvane/shell/start/unlock_services.hpp"

#include "orvane/commands/widgets.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/i18n/date_order.hpp"
#include "orvane/shell/commands/state_task_context.hpp"

namespace orvane::shell {

AfterUnlockServices::AfterUnlockServices(UnlockServiceParts parts) : parts_(std::move(parts)) {
    if (!parts_.schedule)
        parts_.schedule = [log = parts_.log](const std::filesystem::path& folder) -> std::unique_ptr<ToastSchedule> {
            return std::make_unique<FileToastSchedule>(folder, log.with_target("orvane_app_lib::reminders"));
        };
}

AfterUnlockServices::~AfterUnlockServices() { shutdown(); }

void AfterUnlockServices::shutdown() {
    if (worker_) worker_->close();
    if (session_lock_) session_lock_->stop();
    threads_.stop_and_join();
}

void AfterUnlockServices::run_reminder_pass(AppState& state) {
    auto db = state.context().database();
    if (!db || !desk_) return;
    commands::tasks::sync_reminders(state.task_context(), *db, *desk_, state.context().reminder_upkeep);
}

void AfterUnlockServices::start_reminders(AppState& state) {
    auto folder = state.data_folder.get();
    if (!folder) return;
    schedule_ = parts_.schedule(*folder);
    auto* ctx = &state.context();
    desk_ = std::make_unique<ScheduleReminderDesk>(
        *schedule_, state.localisation(), state.task_context().zones(),
        [ctx] { return ctx->focus_mode_active.load() || ctx->windows_focus_active.load(); },
        parts_.log.with_target("orvane_app_lib::reminders"), parts_.notifier);
    auto* self = this;
    AppState* st = &state;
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
        return;
    }
    ctx->reminder_wake.install([w = worker_.get()] { w->signal(); });
    ctx->reminder_wake.wake();
    if (parts_.notifier) {
        auto* schedule = schedule_.get();
        auto* notifier = parts_.notifier;
        const auto* clock = parts_.clock;
        auto log = parts_.log.with_target("orvane_app_lib::reminders");
        auto tick = parts_.delivery_tick;
        static_cast<void>(threads_.start("reminder-delivery", [this, schedule, notifier, clock, log, tick] {
            // Reminders ring while the program runs; the tray keeps it running.
            do {
                deliver_due_toasts(*schedule, *notifier, domain::timestamp_now(*clock).unix_seconds(), log);
            } while (threads_.sleep(tick));
        }));
    }
}

void AfterUnlockServices::start(AppState& state) {
    if (state.context().erasing() || !state.context().database()) return;
    if (started_.exchange(true)) return;
    const auto& log = parts_.log;
    auto& ctx = state.context();
    auto db = ctx.database();

    if (auto moved = db->upgrade_settings(); !moved)
        log.warn("could not move the AI key into secrets", {{"kind", std::string(db::db_error_kind_label(moved.error().kind))}});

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
            ok = taken.has_value();
        }
        log.info("global shortcut registered", {{"ok", ok}});
    }
    if (ctx.sandbox()) log.info("sandbox: TPM enrolment skipped");
    else if (parts_.device_keys && !threads_.start("vault-tpm", parts_.device_keys))
        log.warn("the device-key upkeep could not be started");
    // Last: the engine's first turn may talk to the backend at once.
    if (state.start_sync()) log.info("sync engine started");
}

}  // namespace orvane::shell
