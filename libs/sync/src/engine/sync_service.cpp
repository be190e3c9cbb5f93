/*
 * Runs sync for one application context: it builds the engine with its steps, host and realtime
 * link, and answers the page's sync, link and share commands. Local commits and account changes
 * reach the engine as wakes through the context's hub. Status changes go back to the windows
 * through the shared center, and a pull's task changes through the host's relay. Callbacks that
 * need the realtime link look it up in a shared slot and do nothing while it is empty. start()
 * wires all this up once a database is open, and shutdown() takes it apart in an order that lets a
 * running turn finish first.
 */
#include "orvane/sync/engine/sync_service.hpp"

#include <array>
#include <random>
#include <thread>
#include <string>

#include "orvane/db/db_error.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/commands/windows.hpp"
#include "orvane/ipc/db_errors.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/sync/locked_failure.hpp"
#include "orvane/lock/lock_service.hpp"
#include "orvane/sync/clients/account_tables.hpp"
#include "orvane/sync/cycle/server_restored.hpp"
#include "orvane/sync/engine/engine.hpp"
#include "orvane/sync/engine/live_shares.hpp"
#include "orvane/sync/engine/real_cycle_steps.hpp"
#include "orvane/sync/engine/status_store.hpp"
#include "orvane/sync/engine/tasks_updated_relay.hpp"
#include "orvane/sync/share_pass/share_pass.hpp"
#include "orvane/sync/identity/sync_identity.hpp"
#include "orvane/sync/share_store/share_commands.hpp"
#include "orvane/sync/transport/transport.hpp"

namespace orvane::sync {

namespace {

using Outcome = ipc::Outcome<std::string>;
using namespace std::chrono_literals;


// Steps of a build whose account and key steps have not joined the cycle:
// the set-up says so, as a failure on this computer.
class UnjoinedSteps final : public CycleSteps {
public:
    CycleResult<SetupOutcome> set_up(const CycleContext&) override {
        return std::unexpected(SyncError::store("this build does not send or receive sync operations yet"));
    }
    // From here on the answers are neutral: no devices, nothing unread, nothing pushed or pulled.
    // Only set_up reports a failure.
    CycleResult<DeviceStanding> check_devices(const CycleContext&, std::string_view) override {
        return DeviceStanding{};
    }
    CycleResult<bool> own_row_revoked(const CycleContext&, std::string_view) override { return false; }
    DeviceStanding cached_standing(std::string_view) override { return {}; }
    std::vector<SyncDeviceEntry> status_devices(std::string_view) override { return {}; }
    CycleResult<std::vector<std::string>> unread_stops() override { return std::vector<std::string>{}; }
    CycleResult<void> mark_stops_read(const std::vector<std::string>&) override { return {}; }
    CycleResult<bool> never_pulled() override { return false; }
    CycleResult<PushReport> push(const CycleContext&, std::string_view) override { return PushReport{}; }
    CycleResult<PullReport> pull(const CycleContext&, std::string_view) override { return PullReport{}; }
    void announce_push(const CycleContext&) override {}
    CycleResult<ShareReport> share_step(const CycleContext&, std::string_view) override { return ShareReport{}; }
};

// The database while neither the vault nor the app lock hides it, and no erase runs.
std::optional<db::Database> unlocked_database(commands::Context& ctx) {
    // Both the holder and the service in it may be null. Without a lock service only the context's
    // own lock and a running erase hide the database.
    auto* const* lock = ctx.lock_service.get();
    if (ctx.locked() || ctx.erasing() || (lock && *lock && (*lock)->is_locked())) return std::nullopt;
    return ctx.database();
}

}  // namespace

bool sync_runs(bool sandbox, const char* orvane_sync) {
    // Outside a sandbox the variable is not looked at. In a sandbox only the exact text "1" turns
    // sync on; null, "" and "true" do not.
    return !sandbox || (orvane_sync && std::string_view(orvane_sync) == "1");
}

// The engine's view of this run's context and account.
class SyncService::Host final : public EngineHost {
public:
    // Both are held by reference, so the service and the steps must outlive every call the engine
    // makes through this host. That is why shutdown waits for the running turn before it takes
    // anything down.
    Host(SyncService& s, CycleSteps& steps) : s_(s), steps_(steps) {}

    bool database_usable() override { return !s_.ctx_.locked(); }
    bool erasing() override { return s_.ctx_.erasing(); }
    std::optional<std::string> get_meta(std::string_view key) override {
        auto db = s_.ctx_.database();
        if (!db) return std::nullopt;
        auto v = db->get_meta(key);
        // A closed database, a failed read and an absent key all look the same to the engine: no
        // value.
        return v ? *v : std::nullopt;
    }
    void set_meta(std::string_view key, std::string_view value) override {
        // The engine gets no answer from this write; a closed database or a failed write is passed
        // over in silence.
        if (auto db = s_.ctx_.database()) static_cast<void>(db->set_meta(key, value));
    }
    std::expected<AccessGrant, std::string> access_token() override {
        return s_.account_.session().valid_access_token();
    }
    std::expected<std::string, std::string> device_id() override { return s_.sync_device_id(); }
    std::string device_name() override { return device_display_name(); }
    void fill_from_store(SyncStatus& status) override {
        if (auto db = s_.ctx_.database(); db && !s_.ctx_.erasing()) fill_sync_status_from_store(status, *db);
    }
    bool pending_shared_ops() override {
        auto db = s_.ctx_.database();
        if (!db || s_.ctx_.erasing()) return false;
        // A live share is read on every turn; an unpushed shared change asks for one too.
        if (has_live_shares(*db)) return true;
        // A failed query counts as nothing pending.
        auto pending = db->has_pending_shared_ops();
        return pending && *pending;
    }
    // What a pull changed may be due, completed, deleted, locked or moved:
    // the reminder worker looks again, as after a change made here.
    void tasks_changed() override {
        s_.ctx_.reminder_wake.wake();
        // While the relay runs it takes the signal and does the telling. Before it is started or
        // after it is stopped, the windows are told directly from here.
        if (relay_ && relay_->running()) relay_->signal();
        else tell_tasks_updated(s_.ctx_);
    }
    bool after_sync() override {
        auto db = s_.ctx_.database();
        if (!db || s_.ctx_.erasing() || s_.ctx_.locked()) return false;
        // The sweep judges what was missed by the context's clock, not by the system's directly.
        // True goes back only if at least one task moved; a failed sweep is logged and reads as no
        // change.
        auto moved = db->run_repeat_sweep(domain::Timestamp::from_time_point(s_.ctx_.clock().now()));
        if (!moved) {
            s_.ctx_.log().with_target("orvane_app_lib::sync").warn(
                "could not roll forward missed recurrences", {{"kind", std::string(db::db_error_kind(moved.error()))}});
            return false;
        }
        return *moved > 0;
    }
    static void tell_tasks_updated(commands::Context& ctx) {
        if (auto* windows = ctx.desktop().windows) windows->emit_all("tasks-updated", "null");
    }
    CycleSteps& steps() override { return steps_; }
    void identity_changed() override {
        // Only RealCycleSteps has keys to forget. The cast yields null for other steps, which are
        // left as they are.
        if (auto* real = dynamic_cast<RealCycleSteps*>(&steps_)) real->forget_keys();
    }
    void must_link(std::uint64_t links_seen) override {
        if (s_.links_) s_.links_->ask_if_armed(links_seen);
    }

    // Before the context goes: a burst still waiting is told now.
    void stop_relay() { relay_.reset(); }
    void start_relay() {
        // The relay holds the context and not this host, so telling the windows touches nothing
        // the host owns.
        relay_ = std::make_unique<TasksUpdatedRelay>([ctx = &s_.ctx_] { tell_tasks_updated(*ctx); });
    }

private:
    SyncService& s_;
    CycleSteps& steps_;
    std::unique_ptr<TasksUpdatedRelay> relay_;
};

// The center's callback shares ownership of the live slot instead of reaching through this
// service, and the slot is still empty at this point. Until start() puts a link in it, a status
// change only goes to the windows.
SyncService::SyncService(commands::Context& ctx, AccountService& account, SyncServiceOptions options)
    : ctx_(ctx), account_(account), options_(std::move(options)), invites_(ctx, account),
      live_(std::make_shared<LiveSlot>()),
      center_(std::make_shared<SyncCenter>([live = live_, &ctx](std::string_view event, std::string payload) {
          // A new status may start or end the realtime connection.
          if (auto link = live->get()) link->wakeup();
          if (auto* windows = ctx.desktop().windows) windows->emit_all(event, std::move(payload));
      })) {
    // LinkService borrows the context, account, center and prompt by plain pointer, and several
    // callbacks capture this service. It must therefore be gone before any of them, which is why
    // shutdown resets links_ explicitly.
    LinkServiceParts links;
    links.ctx = &ctx_;
    links.account = &account_;
    links.center = center_.get();
    links.prompt = &prompt_;
    // Passed as functions, so the vault, device id and windows are looked up at the time of use. A
    // vault set on the service after construction is still found.
    links.vault = [this] { return vault_; };
    links.device_id = [this] { return sync_device_id(); };
    links.emit_link_request = [&ctx](const nlohmann::json& payload) {
        if (auto* windows = ctx.desktop().windows) windows->emit_all("sync-link-request", payload.dump());
    };
    links.prompt_windows = [this] { return prompt_windows_.load(); };
    links.post_live = [live = live_](live::LiveMessage m) {
        if (auto link = live->get()) link->post(std::move(m));
    };
    links_ = std::make_unique<LinkService>(std::move(links));
}

SyncService::~SyncService() { shutdown(); }

bool SyncService::shutdown() { return shutdown(std::chrono::steady_clock::now() + 5s); }

// New work is shut out first: the hub stops listening, the handle stops accepting, halt is raised
// and the wakes are closed. Only then does it wait for a running turn. If the turn outlasts the
// deadline the answer is false and the host's relay, the live link and links_ stay in place,
// because the turn may still use them. A later call takes up the wait again.
bool SyncService::shutdown(std::chrono::steady_clock::time_point until) {
    if (auto* hub = ctx_.sync_hub.get(); hub && hub->listening) hub->listening->store(false);
    if (EngineHandle* h = center_->handle()) {
        h->accepting.store(false);
        center_->halt.store(true);
        // Cleared before the relay goes, since the listener holds a plain pointer to the host.
        center_->set_pull_listener({});
        h->wakes.close();
        while (center_->turn_running.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(10ms);
        if (center_->turn_running.load()) return false;
        if (host_) host_->stop_relay();
        // Must come before links_ is reset: the live link's callback holds a plain pointer to the
        // LinkService and could otherwise call into a destroyed one.
        live_->take().reset();  // joins the channel's thread
    }
    links_.reset();  // joins the link's thread, which the channel may have woken
    return true;
}

std::expected<std::string, std::string> SyncService::sync_device_id() {
    // A computer that rejoined the account goes by the id it rejoined under;
    // an id another computer left in a restored database is not this one's.
    auto own = account_.device().device_id();
    // The account's failure is handed on unchanged. With no database open its own id stands, since
    // effective_sync_device_id needs a database to compare against.
    if (!own) return own;
    if (auto db = ctx_.database()) return effective_sync_device_id(*db, *own);
    return own;
}

// Steps come from the caller if given, else from a RealCycleSteps when a vault is set, else from
// UnjoinedSteps. Steps passed in stay the caller's property and must live as long as the engine
// uses them. False means that there was no database, an erase was running, or the center refused
// the install; nothing has been wired up by then.
bool SyncService::start(CycleSteps* steps) {
    auto db = ctx_.database();
    if (!db || ctx_.erasing()) return false;
    if (!center_->install()) return false;
    if (!steps && vault_) {
        RealCycleParts real;
        real.vault = vault_;
        real.account = &account_;
        // Asked anew at each use, so an erase that begins after the start hides the database from
        // the steps as well.
        real.database = [ctx = &ctx_]() -> std::optional<db::Database> {
            if (ctx->erasing()) return std::nullopt;
            return ctx->database();
        };
        real.progress = [center = center_.get()](bool catching_up, std::uint64_t applied, bool changed) {
            center->notify_pull_progress({catching_up, applied, changed});
        };
        real.announce = [live = live_](const std::string& user_id) {
            if (auto link = live->get()) link->announce_push(user_id);
        };
        // The topics first, so that a stream taken up in this pass carries its notice.
        real.shares_pushed = [live = live_] {
            if (auto link = live->get()) {
                link->shares_changed();
                link->announce_share_push();
            }
        };
        real.shares_ran = [live = live_] {
            if (auto link = live->get()) link->shares_changed();
        };
        real.log = ctx_.log().with_target("orvane_app_lib::sync::cycle");
        real.share = &invites_.identity();
        own_steps_ = std::make_shared<RealCycleSteps>(std::move(real));
        steps = own_steps_.get();
    }
    if (!steps) {
        own_steps_ = std::make_shared<UnjoinedSteps>();
        steps = own_steps_.get();
    }
    host_ = std::make_shared<Host>(*this, *steps);
    // Started before the pull listener is set and the engine runs, so that the first changed page
    // already finds the relay.
    host_->start_relay();
    // The pull's pages: changed tasks reach the page through the relay, and
    // a pull from the beginning shows its count.
    center_->set_pull_listener([center = center_.get(), host = host_.get()](const PullProgress& p) {
        // One page can do both: tell of changed tasks and move the count. The center is captured
        // as a plain pointer because the center holds this listener; a shared one would make it
        // own itself.
        if (p.changed) host->tasks_changed();
        if (p.catching_up) center->show_catching_up(p.applied);
    });
    commands::SyncHub hub;
    // A local change carries no detail; it only asks the engine for a turn.
    hub.send = [center = center_] { return center->send_wake(wake_of(SyncWake::Kind::LocalChange)); };
    hub.account_changed = [center = center_, ctx = &ctx_, links = links_.get()](bool signed_in) {
        // Before the engine hears of it: the request a sign-in made is no later sign-in's.
        if (!signed_in) links->signed_out();
        if (signed_in) {
            auto db = ctx->database();
            // Only a stored "1" reads as off. A failed read, an absent key or a closed database
            // falls through to syncing, so a fresh sign-in shows sync under way.
            const bool off = db && db->get_meta("sync_off_by_user").value_or(std::nullopt) == "1";
            center->mark_signed_in(off ? SyncState::off : SyncState::syncing);
        }
        // Sent last, so the status is already marked when the engine acts on the sign-in.
        return center->send_wake(wake_of(signed_in ? SyncWake::Kind::SignedIn : SyncWake::Kind::SignedOut));
    };
    // Raised before the hub is handed to the context. shutdown and stop_for_erase lower this same
    // flag to stop the hub from passing on changes.
    hub.listening->store(true);
    ctx_.sync_hub.set(std::move(hub));
    // Set only after the hub is in the context, because the hook finds the engine through it. From
    // here on a commit in the database wakes the engine.
    db->set_commit_hook([ctx = &ctx_] { commands::wake_sync_engine(ctx->sync_hub); });
    EngineParts parts;
    parts.runtime = &ctx_.runtime();
    parts.center = center_.get();
    // The engine owns a share of the center, host and steps, which keeps the plain center and host
    // pointers in these same parts valid. When the caller brought its own steps they are not
    // covered by this.
    parts.keep = {center_, host_, own_steps_};
    parts.host = host_.get();
    parts.clock = &ctx_.clock();
    parts.random = options_.random;
    // The generator sits behind a shared pointer, so copies of this function draw from one
    // sequence instead of repeating each other. Its draws span the whole 32-bit range, which is
    // the range sync_backoff_delay maps to its jitter.
    if (!parts.random) {
        parts.random = [gen = std::make_shared<std::mt19937>(std::random_device{}())] {
            return static_cast<std::uint32_t>((*gen)());
        };
    }
    parts.log = ctx_.log().with_target("orvane_app_lib::sync::engine");
    run_sync_engine(std::move(parts));
    // Without a configured backend there is no realtime link. The slot stays empty, and the places
    // that look into it skip their step.
    if (account_.backend().settings().configured()) {
        auto link = std::make_shared<LiveLink>(LiveLinkParts{
            center_.get(), &account_, [ctx = &ctx_] { return !ctx->locked() && !ctx->erasing(); },
            ctx_.log().with_target("orvane_app_lib::sync::live"),
            [links = links_.get()](live::SyncWake reason) {
                // Only the two link reasons matter to the LinkService; any other reason passes
                // through here without effect.
                if (reason == live::SyncWake::LinkRequest) links->request_changed();
                if (reason == live::SyncWake::LinkStep) links->step_announced();
            },
            [ctx = &ctx_]() -> std::optional<db::Database> { return unlocked_database(*ctx); },
            [ctx = &ctx_](std::string_view event, std::string payload) {
                if (auto* windows = ctx->desktop().windows) windows->emit_all(event, std::move(payload));
            },
            [identity = &invites_.identity()] { identity->look_again(); }});
        // In the slot before its thread starts, so that whatever the link sets off at once can
        // already find it there.
        live_->put(link);
        link->start();
    }
    return true;
}

void SyncService::window_focus(bool focused) {
    // Gaining and losing focus are both sent on; the flag tells the engine which it was.
    static_cast<void>(center_->send_wake({SyncWake::Kind::WindowFocus, focused}));
}

// Stops the work but keeps the objects: links_ is stopped, not reset, and the live link is only
// woken, not joined. False means a cycle was still running after five seconds, yet the links and
// the live link have been told to stop all the same.
bool SyncService::stop_for_erase() {
    if (auto* hub = ctx_.sync_hub.get(); hub && hub->listening) hub->listening->store(false);
    const bool finished = center_->stop_for_erase(5000ms);
    if (links_) links_->stop();
    if (auto link = live_->get()) link->wakeup();  // it sees the erase and ends
    // The erase goes on either way.
    const auto log = ctx_.log().with_target("orvane_app_lib::sync");
    if (finished) log.info("sync stopped for the erase");
    else log.warn("a sync cycle was still running when the erase began");
    return finished;
}

SyncStatus SyncService::current_sync_status() {
    // The center's copy comes first because the filler derives the notice from its state. With the
    // database closed or an erase running, that copy is the whole answer.
    SyncStatus s = center_->current();
    // The page asks many times a second while a pull draws its progress.
    if (auto db = ctx_.database(); db && !ctx_.erasing()) fill_sync_status_without_waiting(s, *db);
    return s;
}

// The commands this service answers by name; links and shares answer theirs.
struct SyncService::Commands {
    static Outcome status(SyncService& s, const ipc::CommandArgs&) {
        return serialize_sync_status(s.current_sync_status());
    }
    static Outcome now(SyncService& s, const ipc::CommandArgs&) {
        // The result of the wait is dropped: whether the status changed or the limit ran out, the
        // page gets the status as it stands afterwards.
        static_cast<void>(s.center_->wait_sync_status_change(s.options_.sync_now_limit));
        return serialize_sync_status(s.current_sync_status());
    }
    static Outcome set_enabled(SyncService& s, const ipc::CommandArgs& args) {
        const auto& log = s.ctx_.log();
        auto enabled = args.flag("enabled");
        // Arguments are checked before the database, so a malformed call gets its own error even
        // while the app is locked.
        if (!enabled) return std::unexpected(std::move(enabled).error());
        auto db = s.ctx_.database();
        if (!db || s.ctx_.erasing()) return std::unexpected(locked_failure());
        if (!*enabled) {
            // Ended first: a link that finishes meanwhile turns sync on, and the writes below win.
            if (s.links_) s.links_->end_for_sync_off();
            // Two facts are kept apart. sync_off_by_user is read at the next sign-in, so the
            // account comes back as off instead of syncing; sync_enabled is what sync_notice_due
            // looks at.
            if (auto r = db->set_meta("sync_off_by_user", "1"); !r) return std::unexpected(ipc::db_error_failure(r.error()));
            if (auto r = db->set_meta("sync_enabled", "0"); !r) return std::unexpected(ipc::db_error_failure(r.error()));
            log.info("sync turned off from Settings");
            // change_status edits the held status and hands back a copy. The store's numbers are
            // then filled into that copy only, so the answer is complete without a second change
            // to the held one.
            SyncStatus status = s.center_->change_status([](SyncStatus& held) {
                held.state = SyncState::off;
                held.error.reset();
                held.link.reset();
            });
            static_cast<void>(s.center_->send_wake(wake_of(SyncWake::Kind::SyncSettingChanged)));
            fill_sync_status_from_store(status, *db);
            return serialize_sync_status(status);
        }
        // Each step below ends the command at its first failure, before the center is marked as
        // resumed or the engine is woken.
        if (auto r = db->set_meta("sync_off_by_user", "0"); !r) return std::unexpected(ipc::db_error_failure(r.error()));
        if (auto r = db->set_meta("sync_rejoin_requested", "1"); !r) return std::unexpected(ipc::db_error_failure(r.error()));
        auto cleared = clear_server_restored(*db);
        if (!cleared) return std::unexpected(ipc::db_error_failure(cleared.error()));
        if (*cleared) log.info("sync turned on after a server restored from an older copy: every stream is read again");
        // After a restore the shares this computer owns are seeded again as well.
        auto snapshots = db->enable_sync_capture(*cleared);
        if (!snapshots) return std::unexpected(ipc::db_error_failure(snapshots.error()));
        // Counted attempts start over, so changes parked during an earlier spell of sync get
        // another try now that it is on again.
        auto unparked = db->reset_outbox_attempts();
        if (!unparked) return std::unexpected(ipc::db_error_failure(unparked.error()));
        log.info("sync turned on from Settings", {{"snapshots", *snapshots}, {"unparked", *unparked}});
        // Marked before the engine is woken, so its turn cannot come between
        // and leave the answer to chance.
        SyncStatus status = s.center_->mark_sync_resumed();
        static_cast<void>(s.center_->send_wake(wake_of(SyncWake::Kind::SyncSettingChanged)));
        fill_sync_status_from_store(status, *db);
        return serialize_sync_status(status);
    }
    static Outcome dismiss_notice(SyncService& s, const ipc::CommandArgs&) {
        auto db = s.ctx_.database();
        if (!db || s.ctx_.erasing()) return std::unexpected(locked_failure());
        // Stored first, so that later fills compute the notice as false; the held status then
        // drops it at once. If the write fails the notice stays in both places.
        if (auto r = db->set_meta("sync_notice_dismissed", "1"); !r) return std::unexpected(ipc::db_error_failure(r.error()));
        static_cast<void>(s.center_->change_status([](SyncStatus& held) { held.notice = false; }));
        // The answer is JSON text, so this is the literal null and not an empty string.
        return std::string("null");
    }
    static Outcome set_icloud(SyncService& s, const ipc::CommandArgs& args) {
        auto on = args.flag("on");
        if (!on) return std::unexpected(std::move(on).error());
        auto db = s.ctx_.database();
        if (!db || s.ctx_.erasing()) return std::unexpected(locked_failure());
        auto stored = db->update_settings([v = *on](db::AppSettings& settings) { settings.icloud_backup = v; });
        if (!stored)
            return std::unexpected(ipc::Failure::text(std::string(db::db_error_kind_label(stored.error().kind))));
        SyncStatus status = s.center_->change_status([v = *on](SyncStatus& held) {
            // A status without an iCloud part stays without one. The setting is stored all the
            // same, and the page goes on reading null there.
            if (held.icloud) held.icloud->on = v;
        });
        return serialize_sync_status(status);
    }
    static Outcome revoke_device(SyncService& s, const ipc::CommandArgs& args) { return s.revoke_device(args); }
    static Outcome prompt_request(SyncService& s, const ipc::CommandArgs&) {
        // A missing lock service counts as unlocked here, because this only reports a state.
        // revoke_device treats the same case as locked, since it needs the service to prove the
        // user.
        const bool ui_locked = [&] {
            auto* const* lock = s.ctx_.lock_service.get();
            return lock && *lock && (*lock)->is_locked();
        }();
        nlohmann::json answer{{"request", s.prompt_.request().value_or(nullptr)},
                              {"locked", s.ctx_.locked() || ui_locked}};
        return answer.dump();
    }
    static Outcome prompt_close(SyncService& s, const ipc::CommandArgs&) {
        // Without windows there is nothing to close, so only the waiting request is cleared.
        if (auto* windows = s.prompt_windows_.load()) link::close_link_request_window(s.prompt_, *windows);
        else s.prompt_.store(std::nullopt);
        return std::string("null");
    }
    static Outcome prompt_open_app(SyncService& s, const ipc::CommandArgs& args) {
        // The main window is shown whatever the closing answered, and the caller gets the
        // closing's answer.
        auto closed = prompt_close(s, args);
        commands::show_main_window(s.ctx_);
        return closed;
    }
    static Outcome live_activity(SyncService& s, const ipc::CommandArgs& args) {
        return run_live_activity(
            args,
            [ctx = &s.ctx_]() -> std::optional<db::Database> { return unlocked_database(*ctx); },
            [live = s.live_](live::LiveMessage m) {
                if (auto link = live->get()) link->post(std::move(m));
            });
    }
};

Outcome SyncService::run(std::string_view name, const ipc::CommandArgs& args) {
    using Command = Outcome (*)(SyncService&, const ipc::CommandArgs&);
    // Searched before the "link_" prefix below. The three link_prompt names share that prefix and
    // would otherwise go to the LinkService first.
    static constexpr std::array<std::pair<std::string_view, Command>, 10> commands = {{
        {"sync_status", &Commands::status},
        {"sync_now", &Commands::now},
        {"sync_set_enabled", &Commands::set_enabled},
        {"sync_dismiss_notice", &Commands::dismiss_notice},
        {"sync_set_icloud", &Commands::set_icloud},
        {"sync_revoke_device", &Commands::revoke_device},
        {"link_prompt_request", &Commands::prompt_request},
        {"link_prompt_close", &Commands::prompt_close},
        {"link_prompt_open_app", &Commands::prompt_open_app},
        {"live_activity", &Commands::live_activity},
    }};
    for (const auto& [command, handler] : commands)
        if (command == name) return handler(*this, args);
    // links_ is null after shutdown. A name the LinkService gives no answer for falls through to
    // the invite and share commands, and at last to NOT_AVAILABLE.
    if (name.starts_with("link_") && links_)
        if (auto linked = links_->run(name, args)) return std::move(*linked);
    if (InviteCommands::handles(name)) {
        auto answer = invites_.run(name, args);
        // A share just joined or offered: the realtime channel follows the streams there are
        // now, and the engine's next turn reads them again at once.
        if (answer && (name == "share_accept" || name == "share_create_invite")) {
            // Reached only when the command succeeded, so a refused invite disturbs neither the
            // channel nor the engine.
            if (auto link = live_->get()) link->shares_changed();
            static_cast<void>(center_->send_wake(wake_of(SyncWake::Kind::SyncNow)));
        }
        return answer;
    }
    if (share_store::ShareCommands::handles(name))
        return share_store::ShareCommands(ctx_, account_, [this, ends = name == "share_stop" || name == "share_leave"] {
                   // Only a stopped or left share changes which streams there are to follow, so
                   // only those two names refresh the channel. The engine is woken for the other
                   // share commands too whenever this callback runs.
                   if (auto link = live_->get(); link && ends) link->shares_changed();
                   static_cast<void>(center_->send_wake(wake_of(SyncWake::Kind::SyncNow)));
               }).run(name, args);
    return std::unexpected(ipc::Failure::coded("NOT_AVAILABLE"));
}

// The order matters: arguments, then the own-device check, then proof of the user, then the token,
// then the server. The user is not asked to prove anything for a call that is already known to be
// refused, and the held status changes only after the server has agreed.
Outcome SyncService::revoke_device(const ipc::CommandArgs& args) {
    auto device = args.text("deviceId");
    if (!device) return std::unexpected(std::move(device).error());
    auto passcode = args.optional_text("passcode");
    // Two layers: a malformed passcode is an error, while an absent one is allowed and leaves the
    // proof to prove_user.
    if (!passcode) return std::unexpected(std::move(passcode).error());
    auto own = sync_device_id();
    if (!own) return std::unexpected(ipc::Failure::text(own.error()));
    // Removing this computer is turning sync off here, not a revocation.
    if (*device == *own) return std::unexpected(ipc::Failure::bare("SYNC_OWN_DEVICE"));
    auto* const* lock = ctx_.lock_service.get();
    // Without a lock service the user cannot be proved, so the removal is refused just as when the
    // app is locked.
    if (ctx_.locked() || !lock || !*lock) return std::unexpected(locked_failure());
    std::optional<base::SecretString> typed;
    // The text is moved out of the argument into the SecretString, so *passcode must not be read
    // after this.
    if (*passcode) typed = base::SecretString::take(std::move(**passcode));
    if (auto proved = (*lock)->prove_user("hello-reason-sync-remove", std::move(typed)); !proved)
        return std::unexpected(std::move(proved).error());
    auto grant = account_.session().valid_access_token();
    if (!grant) return std::unexpected(ipc::Failure::text(grant.error()));
    Transport transport(account_.backend(), &account_.session(), ctx_.log().with_target("orvane_app_lib::sync"));
    auto answer = AccountTables(transport).revoke_device(grant->access_token, *device,
                                                         vault::Instant::from_time_point(ctx_.clock().now()));
    if (!answer) return std::unexpected(ipc::Failure::bare(transport_failure_code(answer.error())));
    static_cast<void>(center_->send_wake(wake_of(SyncWake::Kind::DevicesChanged)));
    // Marks the entry in the held list right away instead of waiting for the engine's turn. The
    // device stays listed, now as revoked; an id not in the list changes nothing.
    SyncStatus s = center_->change_status([&](SyncStatus& held) {
        for (auto& d : held.devices)
            if (d.device_id == *device) d.revoked = true;
    });
    return serialize_sync_status(s);
}

}  // namespace orvane::sync
