/*
 * Links a computer to a sync account and answers the link requests of others. Commands arrive by
 * name on the caller's thread, while one thread of its own polls the open request, asks for a code
 * when sync is armed, and looks for requests to serve. Both sides meet at the open request, which
 * the link lock guards; a second mutex guards just the flags that wake the thread. What they find
 * goes to the center as a status change and a wake for the engine, which continues from there. A
 * finished link writes its keys under the identity lock, taken after the link lock.
 */
#include "orvane/sync/engine/link_service.hpp"

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>

#include "orvane/commands/kit/kit_commands.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/sync/locked_failure.hpp"
#include "orvane/lock/lock_service.hpp"
#include "orvane/sync/clients/account_tables.hpp"
#include "orvane/sync/device_identity.hpp"
#include "orvane/sync/engine/status_store.hpp"
#include "orvane/sync/engine/sync_status.hpp"
#include "orvane/sync/identity/account_keys.hpp"
#include "orvane/sync/identity/device_rows.hpp"
#include "orvane/sync/identity/sync_identity.hpp"
#include "orvane/sync/identity/sync_keys.hpp"
#include "orvane/sync/identity/vault_ark.hpp"
#include "orvane/sync/link/approve_link.hpp"
#include "orvane/sync/link/complete_link.hpp"
#include "orvane/sync/link/kit_linking.hpp"
#include "orvane/sync/link/link_serving.hpp"
#include "orvane/sync/link/link_step_signal.hpp"
#include "orvane/sync/link/new_link.hpp"
#include "orvane/sync/transport/transport.hpp"
#include "orvane/vault/instant.hpp"

namespace orvane::sync {

namespace {

using Outcome = ipc::Outcome<std::string>;
using namespace std::chrono_literals;

// The database key under which the id of this computer's request is kept, so that the id outlives
// the process.
constexpr std::string_view kPendingMeta = "link_pending";

// An approver waits a minute for this computer's key confirmation: failed
// polls back off, but never so far that a few of them outlast that wait.
constexpr auto kLinkPollLongestWait = 5s;

// Link codes come from the linking code as texts of their own.
ipc::Failure bare(std::string_view code) { return ipc::Failure::text(std::string(code)); }

// Handed to the link parties as a function, so that they can ask for the time at each step; the
// completion takes one reading instead.
vault::Instant wall_now() { return vault::Instant::from_time_point(std::chrono::system_clock::now()); }

// Plain ASCII digits and nothing else: "12345678" passes, "1234567" fails on its length, and "1234
// 678" has eight characters but fails at the space.
bool eight_digits(std::string_view code) {
    if (code.size() != 8) return false;
    for (char c : code)
        if (c < '0' || c > '9') return false;
    return true;
}

// The start and end times go out as stored-instant text, and the end is worked out here from the
// creation time: a request made at 12:00:00 shows 12:10:00.
SyncLinkProgress progress_of(const link::LinkStart& s) {
    SyncLinkProgress p;
    p.request_id = s.request_id;
    p.code = std::string(s.code.view());
    p.started_at = vault::format_stored_instant(s.created);
    // The backend gives a request ten minutes.
    vault::Instant expires = s.created;
    expires.seconds += 600;
    p.expires_at = vault::format_stored_instant(expires);
    p.attempts = s.attempt;
    return p;
}

// A link's status until the engine's next turn ends. The computers listed
// were read as the old identity, one of them perhaps as this computer
// removed: the next cycle lists them again.
void show_linked(SyncStatus& s) {
    s.state = SyncState::syncing;
    s.error.reset();
    s.link_ended = false;
    s.link.reset();
    s.devices.clear();
}

}  // namespace

// Lock order: the link lock comes before the center's identity lock. The wake mutex is held for
// reading and setting flags and is let go before a pass takes the link lock, so an announcement
// does not wait for a backend call.
class LinkService::Impl {
public:
    explicit Impl(LinkServiceParts parts)
        : p_(std::move(parts)), prompt_(*p_.prompt), log_(p_.ctx->log().with_target("orvane_app_lib::sync::link")),
          transport_(p_.account->backend(), &p_.account->session(), log_), tables_(transport_) {
        // A closed database is an error here, not an empty answer, so "cannot tell" stays apart
        // from "no id was kept".
        memo_.read = [this]() -> std::expected<std::optional<std::string>, std::string> {
            auto db = usable_db();
            if (!db) return std::unexpected(std::string("the database is not open"));
            auto kept = db->get_meta(kPendingMeta);
            if (!kept) return std::unexpected(db::to_string(kept.error()));
            return *kept;
        };
        memo_.write = [this](std::string_view id) -> std::expected<void, std::string> {
            auto db = usable_db();
            if (!db) return std::unexpected(std::string("the database is not open"));
            if (auto set = db->set_meta(kPendingMeta, id); !set) return std::unexpected(db::to_string(set.error()));
            return {};
        };
        // Started last, when the memo is filled and the members the loop uses exist.
        stepper_ = std::thread([this] { step_loop(); });
    }
    // The flag is set under the mutex the loop waits with, so the loop cannot check it and then
    // sleep past the notice. The join lets a running pass finish before the members it uses are
    // destroyed.
    ~Impl() {
        {
            std::lock_guard lock(wake_mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        stepper_.join();
    }

    Outcome start();
    Outcome cancel();
    Outcome approve(const ipc::CommandArgs& args);
    Outcome refuse(const ipc::CommandArgs& args);
    Outcome with_kit(const ipc::CommandArgs& args);
    // Drops the request and the kit linker but leaves the thread running; the destructor ends
    // that. The result of the withdrawal is ignored, as the request is let go here either way.
    void stop() {
        std::lock_guard lock(link_lock_);
        if (open_) static_cast<void>(open_->cancel());
        open_.reset();
        kit_linker_.reset();
    }
    // The token is renewed first because the withdrawal goes to the backend. If the withdrawal
    // fails, that is logged and the request is still dropped here, so turning sync off does not
    // hang on the network.
    void end_for_sync_off() {
        std::lock_guard lock(link_lock_);
        if (!open_) return;
        refresh_token();
        if (auto withdrawn = open_->cancel(); !withdrawn)
            log_.warn("the link request wasn't cancelled when sync was turned off", {{"error", withdrawn.error().code}});
        open_.reset();
        log_.info("sync went off: the open link request was withdrawn");
    }
    // A computer that must be linked and holds no request asks for its code
    // by itself, unless an attempt ended since the user last asked for sync.
    // From a sync turn, `links_seen` is the count of links made as it began:
    // a turn that ran while this computer's link finished found it unlinked.
    void start_if_armed(std::optional<std::uint64_t> links_seen = std::nullopt);
    void signed_out() {
        std::lock_guard lock(link_lock_);
        if (open_) log_.info("signed out: this computer's link request was dropped");
        open_.reset();
        // The kept id stays, so the next start withdraws the request if it is still unfinished.
        memo_.clean_last_run = true;
        // The next sign-in starts with a clean count, so a back-off earned under the former
        // session does not delay its first code.
        start_failures_ = 0;
        next_start_ = {};
    }
    // Several announcements before the next pass come to one pass, since the loop reads and clears
    // the flag together. One that arrives during a pass stays set and is taken in a later round.
    void request_changed() {
        {
            std::lock_guard lock(wake_mutex_);
            serve_now_ = true;
        }
        nudge();
    }
    // Serves both sides of a link: the signal ends the pause of an approval waiting in approve(),
    // and the flag makes the thread poll this computer's own request without waiting for its next
    // due time.
    void step_announced() {
        step_signal_.raise();
        {
            std::lock_guard lock(wake_mutex_);
            step_now_ = true;
        }
        nudge();
    }

private:
    // The token grant and device id that one command or pass works with, fetched anew by
    // open_session. The open link request is a different thing and lives in open_.
    struct Open {
        AccessGrant grant;
        std::string device_id;
    };

    // Gives nothing during an erase, even if the database is still there. Each operation asks
    // again instead of keeping a handle in a member, so a database that has gone is noticed at the
    // next use.
    std::optional<db::Database> usable_db() {
        if (p_.ctx->erasing()) return std::nullopt;
        return p_.ctx->database();
    }

    // Called both with the link lock held (start_if_armed) and without it (the commands), so it
    // must not take that lock itself: a std::mutex cannot be locked twice by one thread.
    ipc::Outcome<Open> open_session() {
        auto grant = p_.account->session().valid_access_token();
        // The sign-in of a removed computer never works again: the user signs in anew.
        if (!grant && grant.error() == "removed") return std::unexpected(bare("SYNC_THIS_DEVICE_REMOVED"));
        if (!grant) return std::unexpected(ipc::Failure::text(grant.error()));
        auto device = p_.device_id();
        if (!device) return std::unexpected(ipc::Failure::text(device.error()));
        return Open{std::move(*grant), std::move(*device)};
    }

    // Under the link lock. A computer removed from the account links again
    // under a new id: its old row is never live again, and a link under it
    // would tie this new sign-in to the removed row.
    ipc::Outcome<void> rejoin_if_removed(Open& s) {
        auto rows = tables_.fetch_devices(s.grant.access_token);
        if (!rows && tells_computer_removed(rows.error())) return std::unexpected(bare("SYNC_THIS_DEVICE_REMOVED"));
        if (!rows) return std::unexpected(bare(transport_failure_code(rows.error())));
        // Only a revoked row with this very id counts. With A revoked and B live, computer A gets
        // a new id, while B, or a computer with no row yet, keeps its own.
        const bool removed = std::ranges::any_of(
            *rows, [&](const DeviceRow& r) { return r.device_id == s.device_id && r.revoked_at.has_value(); });
        if (!removed) return {};
        std::string fresh = make_rejoin_id(s.device_id, *rows);
        log_.info("this computer was removed from the account: it links again under a new id",
                  {{"old", s.device_id}, {"new", fresh}});
        // The new id goes into the caller's session, from which party_of copies it to device_id_.
        // This check therefore has to run before party_of, or the request would be made under the
        // removed id.
        s.device_id = std::move(fresh);
        return {};
    }

    // Under the link lock: the party the open request works under, on the
    // newest token.
    link::LinkParty party_of(Open& s) {
        // The party is built from members and not from the session passed in: that session is a
        // local of one command or pass, while the request goes on over many passes.
        token_ = std::move(s.grant.access_token);
        user_id_ = s.grant.user_id;
        device_id_ = s.device_id;
        return link::LinkParty{tables_, transport_, token_, user_id_, device_id_, log_, wall_now, p_.post_live};
    }
    // Takes a new token only if it belongs to the user the request was made for. When the session
    // fails or someone else has signed in, the former token stays in place.
    void refresh_token() {
        if (auto grant = p_.account->session().valid_access_token(); grant && grant->user_id == user_id_)
            token_ = std::move(grant->access_token);
    }

    // Called under the link lock, which guards the first build. Without a vault it returns null
    // and keeps nothing, so a later call tries again. Once built, the cache is not replaced, so
    // approve() can go on using the pointer after it lets the lock go.
    SyncKeyCache* key_cache() {
        if (!keys_) {
            boot::VaultSession* vault = p_.vault ? p_.vault() : nullptr;
            if (!vault) return nullptr;
            keys_ = std::make_unique<SyncKeyCache>(ArkAccess(with_vault_keys_of(*vault)), log_);
        }
        return keys_.get();
    }

    // The account's keys taken over here need this computer's vault and kit.
    std::optional<link::LinkCompletion> completion(const db::Database& db) {
        // The cell may be unset or hold null, and the rotation object must really be an
        // AccountKeys; where a part is lacking the result is empty and the callers report
        // SYNC_LOCAL. The completion carries device_id_, so party_of must have run before:
        // with_kit calls it just ahead, and a polled request had it called when it was opened.
        const auto* kit_cell = p_.ctx->kit_services.get();
        if (!kit_cell || !*kit_cell) return std::nullopt;
        commands::KitServices& kit = **kit_cell;
        auto* account_keys = dynamic_cast<AccountKeys*>(kit.rotation);
        SyncKeyCache* keys = key_cache();
        if (!account_keys || !kit.kit || !keys || !kit.bootstrap) return std::nullopt;
        return link::LinkCompletion{*account_keys, *kit.kit, *keys, db, device_id_, log_, wall_now(),
                                    kit.bootstrap, kit.hardware, kit.device_key_deleter};
    }

    // A missing passcode is not an error here: prove_user then gets the reason alone and decides.
    // A malformed argument and an absent lock service fail before it is asked.
    ipc::Outcome<void> prove(std::string_view reason, const ipc::CommandArgs& args) {
        auto passcode = args.optional_text("passcode");
        if (!passcode) return std::unexpected(std::move(passcode).error());
        auto* const* lock = p_.ctx->lock_service.get();
        if (!lock || !*lock) return std::unexpected(locked_failure());
        std::optional<base::SecretString> typed;
        if (*passcode) typed = base::SecretString::take(std::move(**passcode));
        return (*lock)->prove_user(reason, std::move(typed));
    }

    // The status after a link command, completed from the database.
    Outcome finish(const std::function<void(SyncStatus&)>& change) {
        // The change is stored in the center, while the fields read from the database are filled
        // in on this local status, which is the one sent back.
        SyncStatus s = p_.center->change_status(change);
        if (auto db = usable_db()) fill_sync_status_from_store(s, *db);
        return serialize_sync_status(s);
    }
    SyncStatus current() {
        SyncStatus s = p_.center->current();
        if (auto db = usable_db()) fill_sync_status_from_store(s, *db);
        return s;
    }
    // Both ways of linking end here with the link lock and the identity lock held. A true turn_on
    // clears the user's "off" setting, and false leaves it as it was.
    void linked_here(bool turn_on, const db::Database& db) {
        if (turn_on) static_cast<void>(db.set_meta("sync_off_by_user", "0"));
        if (keys_) keys_->forget_sync_keys();
        // After the writes: a turn that sees the new count reads what they
        // stored, and the engine drops its caches of the old identity first.
        p_.center->links_made.fetch_add(1);
    }

    // Carries no message of its own, it just ends the wait early. If the thread is busy the notice
    // is lost, which costs at most the one-second wait of the next round, because the flags and
    // due times remain.
    void nudge() { wake_.notify_all(); }
    // Under the link lock: a new request of this computer, on the session given.
    ipc::Outcome<SyncLinkProgress> open_request(Open& session);
    // The random draw spreads the retries. The generator is not made for use by two threads at
    // once, so callers hold the link lock.
    std::chrono::steady_clock::duration backoff(std::uint32_t failures) {
        return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            sync_backoff_delay(failures, static_cast<std::uint32_t>(random_())));
    }
    void step_loop();
    // The account's unfinished requests, read while this computer syncs.
    void serve_once();
    // What a pass of the open request makes of the status, and whether it linked.
    struct StepChange {
        std::function<void(SyncStatus&)> status;
        bool linked = false;
    };
    // One pass of the open request; what the status should become, if anything.
    std::optional<StepChange> step_once();

    // The order of these five matters: members are initialised as declared, and the logger,
    // transport and tables are each built from ones above them.
    LinkServiceParts p_;
    link::PendingLinkPrompt& prompt_;
    base::Logger log_;
    Transport transport_;
    AccountTables tables_;

    // The link lock and what it guards.
    std::mutex link_lock_;
    base::SecretString token_;
    std::string user_id_, device_id_;
    std::optional<link::NewComputerLink> open_;
    link::RecoveryKitLinker kit_linker_;
    std::unique_ptr<SyncKeyCache> keys_;
    link::PendingRequestMemo memo_;

    link::LinkServing serving_;  // the stepper's thread only, as the six below
    std::string served_user_;
    // A default time point is not later than now, so the first round serves at once; the due times
    // for stepping and starting work the same way.
    std::chrono::steady_clock::time_point next_serve_{};
    std::uint64_t sessions_seen_ = 0;
    bool was_focused_ = true;
    std::uint32_t step_failures_ = 0;
    std::chrono::steady_clock::time_point next_step_{};
    std::uint32_t start_failures_ = 0;  // under the link lock, as the one below
    std::chrono::steady_clock::time_point next_start_{};
    std::mt19937 random_{std::random_device{}()};
    link::LinkStepSignal step_signal_;

    std::mutex wake_mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool serve_now_ = false;
    bool step_now_ = false;
    std::thread stepper_;
};

// A round comes at least about once a second and runs in a fixed order: ask for a code if armed,
// poll the request if due, then serve others. A request made at the top of a round can thus be
// polled in that same round.
void LinkService::Impl::step_loop() {
    std::unique_lock wait_lock(wake_mutex_);
    while (!stopping_) {
        wake_.wait_for(wait_lock, 1s);
        if (stopping_) return;
        // A sign-in or out, or the sync switch: what was announced is announced again.
        if (const auto sessions = p_.center->link_sessions.load(); sessions != sessions_seen_) {
            sessions_seen_ = sessions;
            serving_.forget();
            serve_now_ = true;
        }
        // The exchange compares with the last value and stores the new one in a single step.
        // Coming into focus asks for a pass now, cutting short a wait of up to 120 seconds set
        // while out of sight; losing focus asks for nothing.
        if (const bool focused = p_.center->focused.load(); focused != std::exchange(was_focused_, focused)) {
            if (focused) serve_now_ = true;
        }
        // The flag is read first so that it is cleared even when the time is due as well. The
        // other way round, the short circuit would leave it set and cause a second poll in the
        // next round.
        const bool step_due = std::exchange(step_now_, false) || std::chrono::steady_clock::now() >= next_step_;
        wait_lock.unlock();
        start_if_armed();
        if (step_due) {
            if (auto change = step_once()) {
                // Runs after step_once has released the link lock. The status is changed before
                // the wake is sent, so the engine's turn finds the new state.
                static_cast<void>(p_.center->change_status(change->status));
                // The engine's next turn comes at once. Only a finished link sets
                // sync up anew; an attempt that ended must not arm the next one.
                static_cast<void>(p_.center->send_wake(
                    wake_of(change->linked ? SyncWake::Kind::SyncSettingChanged : SyncWake::Kind::LinkStep)));
            }
        }
        wait_lock.lock();
        // Read after the two passes above, so an announcement made during them is served in this
        // round. The continue below leaves with the mutex held, as wait_for needs it.
        const bool now = std::exchange(serve_now_, false);
        if (!now && std::chrono::steady_clock::now() < next_serve_) continue;
        wait_lock.unlock();
        serve_once();
        wait_lock.lock();
    }
}

void LinkService::Impl::serve_once() {
    // Realtime broadcasts say when to look sooner; out of sight, less often.
    const bool live = p_.center->realtime_connected.load();
    // Set before the early returns, so a pass that finds nothing to do also waits its interval. In
    // focus that is 15 seconds with or without realtime; out of sight it is 120 with it and 60
    // without.
    next_serve_ = std::chrono::steady_clock::now() + (p_.center->focused.load() ? 15s : live ? 120s : 60s);
    {
        // Held for this one look only. The rest of the pass uses a transport and token of its own,
        // so a slow backend does not hold up the link commands.
        std::lock_guard lock(link_lock_);
        if (open_) return;  // this computer is the one joining
    }
    if (!usable_db() || p_.center->current().state != SyncState::syncing) return;
    auto grant = p_.account->session().valid_access_token();
    if (!grant) return;
    auto device = p_.device_id();
    if (!device) return;
    // What was already announced is remembered for one account; under another user those memories
    // would not fit, so they are dropped.
    if (grant->user_id != served_user_) {
        serving_.forget();
        served_user_ = grant->user_id;
    }
    Transport transport(p_.account->backend(), &p_.account->session(), log_);
    AccountTables tables(transport);
    link::LinkParty party{tables, transport, grant->access_token, grant->user_id, *device, log_, wall_now, {}};
    for (const auto& event : serving_.turn(party)) {
        const nlohmann::json payload = link::link_request_event_json(event);
        if (p_.emit_link_request) p_.emit_link_request(payload);
        if (auto* windows = p_.prompt_windows ? p_.prompt_windows() : nullptr)
            link::handle_link_request_change(payload, prompt_, *windows, log_);
    }
}

// Holds the link lock for the whole pass, so a command that starts or cancels a request waits
// until the pass is over. An empty result leaves the status as it is.
std::optional<LinkService::Impl::StepChange> LinkService::Impl::step_once() {
    std::lock_guard lock(link_lock_);
    if (!open_ || !open_->open()) return std::nullopt;
    auto db = usable_db();
    if (!db) return std::nullopt;
    refresh_token();
    auto step = open_->step();
    const auto now = std::chrono::steady_clock::now();
    if (!step) {
        // Stops at the largest value instead of wrapping to 0, which would make a long row of
        // failures look like none.
        if (step_failures_ < std::numeric_limits<std::uint32_t>::max()) ++step_failures_;
        log_.warn("polling the link request failed", {{"error", step.error().code}, {"why", step.error().text()}});
        // The shorter of the two waits counts: a back-off of 2 seconds stays 2, one of 30 becomes
        // 5. The request stays open and its code stays shown.
        next_step_ = now + std::min<std::chrono::steady_clock::duration>(backoff(step_failures_), kLinkPollLongestWait);
        return std::nullopt;
    }
    step_failures_ = 0;
    // The realtime channel tells of the other computer's steps: then the row is read less often.
    next_step_ = now + (p_.center->realtime_connected.load() ? 3s : 1s);
    using K = link::LinkStep::Kind;
    switch (step->kind) {
    case K::waiting:
    case K::confirmed: return std::nullopt;
    case K::restarted: {
        // Copied into the change by value, because the step is a local of this pass and the change
        // is applied after it returns.
        SyncLinkProgress shown = progress_of(*step->restarted);
        return StepChange{[shown](SyncStatus& s) {
            s.state = SyncState::linking;
            s.error.reset();
            s.link_ended = false;
            s.link = shown;
        }};
    }
    case K::ended: {
        std::string code = step->code;
        open_.reset();
        // With arming off, start_if_armed makes no new request, so the reason the attempt ended is
        // not replaced by a fresh code.
        p_.center->link_armed.store(false);
        return StepChange{[code](SyncStatus& s) { set_status_error(s, code); }};
    }
    case K::linked: {
        auto done = completion(*db);
        std::optional<std::string> failed;
        // Taken after the link lock, as with_kit does; the opposite order in one of them could
        // leave the two waiting for each other. It is held to the return, so the new keys and the
        // raised link count appear as one change to whoever takes this lock.
        std::lock_guard identity(p_.center->identity_lock);
        if (!done) {
            failed = "SYNC_LOCAL";
        } else if (auto r = link::complete_device_link(*done, std::move(*step->linked)); !r) {
            failed = r.error().code;
            log_.warn("the linked keys weren't taken over", {{"error", r.error().text()}});
        } else {
            // Reached only when the keys were taken over; the two failing branches do not mark the
            // request as served.
            open_->served();
            linked_here(*r, *db);
            p_.center->link_armed.store(true);
            log_.info("linked to the account by code");
        }
        // Dropped on success and failure alike: the linked result has been used up, and a request
        // left here would hold back start_if_armed.
        open_.reset();
        if (failed) return StepChange{[code = *failed](SyncStatus& s) { set_status_error(s, code); }, true};
        return StepChange{show_linked, true};
    }
    }
    return std::nullopt;
}

ipc::Outcome<SyncLinkProgress> LinkService::Impl::open_request(Open& session) {
    // Comes first because it may change the device id, and because a failure here leaves an
    // earlier request untouched.
    if (auto checked = rejoin_if_removed(session); !checked) return std::unexpected(std::move(checked).error());
    if (open_) static_cast<void>(open_->cancel());
    open_.emplace(party_of(session), device_display_name(), &memo_);
    auto started = open_->start(0);
    if (!started) {
        // A request that did not start has no code to show; if it stayed, it would count as open
        // and keep start_if_armed from trying again.
        open_.reset();
        return std::unexpected(bare(started.error().code));
    }
    return progress_of(*started);
}

// The first checks run without the link lock, since the thread comes by every round. Arming is
// checked again under the lock because cancel() may have cleared it during the wait. With
// links_seen, a turn that began at a count of 3 and now finds 4 asks for nothing.
void LinkService::Impl::start_if_armed(std::optional<std::uint64_t> links_seen) {
    if (!p_.center->link_armed.load() || !usable_db() || p_.center->current().state != SyncState::linking) return;
    std::lock_guard lock(link_lock_);
    // A request ended (expired, say) still shows its code; only an open one holds the next back.
    const auto now = std::chrono::steady_clock::now();
    if (open_ || now < next_start_ || !p_.center->link_armed.load()) return;
    // Links finish under this lock, so the count read here is settled.
    if (links_seen && p_.center->links_made.load() != *links_seen) return;
    // Gathers a failed session and a failed request into one result, so both take the same
    // back-off below.
    auto made = [&]() -> ipc::Outcome<SyncLinkProgress> {
        auto session = open_session();
        if (!session) return std::unexpected(std::move(session).error());
        return open_request(*session);
    }();
    if (!made) {
        if (start_failures_ < std::numeric_limits<std::uint32_t>::max()) ++start_failures_;
        const std::string code(ipc::failure_text(made.error()));
        log_.warn("the link request couldn't be made", {{"error", code}});
        next_start_ = now + backoff(start_failures_);
        // Leaving the linking state also pauses this method, which returns at its first check
        // until the state is linking again; next_start_ then still sets the earliest time for a
        // new try.
        static_cast<void>(p_.center->change_status([code](SyncStatus& s) {
            s.state = SyncState::error;
            s.error = code;
        }));
        return;
    }
    start_failures_ = 0;
    log_.info("this computer asked for a link code by itself");
    static_cast<void>(p_.center->change_status([progress = *made](SyncStatus& s) {
        s.state = SyncState::linking;
        s.error.reset();
        s.link_ended = false;
        s.link = progress;
    }));
}

// A user's own request, so neither arming nor the back-off holds it up, and it replaces an open
// one. The session is fetched before the link lock is taken, which keeps that fetch from blocking
// the thread's passes.
Outcome LinkService::Impl::start() {
    if (!usable_db()) return std::unexpected(locked_failure());
    auto session = open_session();
    if (!session) return std::unexpected(std::move(session).error());
    SyncLinkProgress shown;
    {
        std::lock_guard lock(link_lock_);
        auto made = open_request(*session);
        if (!made) return std::unexpected(std::move(made).error());
        shown = *made;
    }
    nudge();
    static_cast<void>(p_.center->send_wake(wake_of(SyncWake::Kind::SyncNow)));
    return finish([&](SyncStatus& s) {
        s.state = SyncState::linking;
        s.error.reset();
        s.link_ended = false;
        s.link = shown;
    });
}

Outcome LinkService::Impl::cancel() {
    if (!usable_db()) return std::unexpected(locked_failure());
    auto session = open_session();
    if (!session) return std::unexpected(std::move(session).error());
    {
        std::lock_guard lock(link_lock_);
        // Cancelled by the user: no new code shows by itself until sync is asked for again.
        p_.center->link_armed.store(false);
        if (open_) {
            // The fresh token has to be in place before the withdrawal. The request is dropped
            // whatever the backend answers; on a failure the caller gets its code and the status
            // is left unchanged.
            token_ = std::move(session->grant.access_token);
            auto withdrawn = open_->cancel();
            open_.reset();
            if (!withdrawn) return std::unexpected(bare(withdrawn.error().code));
        }
    }
    return finish([](SyncStatus& s) {
        s.link.reset();
        s.error.reset();
        s.link_ended = false;
    });
}

Outcome LinkService::Impl::approve(const ipc::CommandArgs& args) {
    auto id = args.text("requestId");
    if (!id) return std::unexpected(std::move(id).error());
    auto code = args.text("code");
    if (!code) return std::unexpected(std::move(code).error());
    base::SecretString typed = base::SecretString::take(std::move(*code));
    // Checked before the user is asked to prove who they are, so a mistyped code costs neither a
    // prompt nor a call to the backend.
    if (!eight_digits(typed.view())) return std::unexpected(bare("SYNC_LINK_BAD_CODE"));
    prompt_.mark_busy(*id, true);
    // A lambda, so that its many early returns all come out at the one place below that clears the
    // busy mark.
    auto outcome = [&]() -> ipc::Outcome<link::LinkApproveOutcome> {
        if (auto proved = prove("hello-reason-sync-link-approve", args); !proved)
            return std::unexpected(std::move(proved).error());
        auto db = usable_db();
        if (!db) return std::unexpected(locked_failure());
        auto session = open_session();
        if (!session) return std::unexpected(std::move(session).error());
        SyncKeyCache* keys = nullptr;
        {
            std::lock_guard lock(link_lock_);
            keys = key_cache();
        }
        if (!keys) return std::unexpected(locked_failure());
        auto device_keys = keys->load_sync_device_keys(*db);
        if (!device_keys) return std::unexpected(bare("SYNC_LOCAL"));
        // Approvals of different requests may run together: each on its own
        // transport and token.
        Transport transport(p_.account->backend(), &p_.account->session(), log_);
        AccountTables tables(transport);
        link::Approver approver{link::LinkParty{tables, transport, session->grant.access_token,
                                                session->grant.user_id, session->device_id, log_, wall_now,
                                                p_.post_live},
                                keys->ark(), *device_keys,
                                [this](std::chrono::milliseconds d) { step_signal_.wait_for(d); }};
        // The wait function given to the approver is step_signal_, so a step announced over
        // realtime ends a pause early.
        auto r = link::approve_link_request(approver, *id, typed.view(), 1s, 60s);
        if (!r) {
            log_.warn("a link request wasn't approved", {{"error", r.error().code}, {"why", r.error().text()}});
            return std::unexpected(bare(r.error().code));
        }
        return *r;
    }();
    typed = {};
    // An approved request stays marked busy, as there is nothing left to answer; a failure or
    // another outcome frees the prompt again.
    if (!outcome || *outcome != link::LinkApproveOutcome::approved) prompt_.mark_busy(*id, false);
    if (!outcome) return std::unexpected(std::move(outcome).error());
    if (*outcome == link::LinkApproveOutcome::approved) {
        static_cast<void>(p_.center->send_wake(wake_of(SyncWake::Kind::SyncNow)));
        if (p_.emit_link_request) p_.emit_link_request({{"request_id", *id}, {"ended", "approved"}});
    }
    // An outcome other than approved is still a successful reply, told apart by its word. The word
    // goes through the JSON writer for its quotes, while the status is already JSON text and is
    // put in as it is: {"outcome":"...","status":{...}}.
    return "{\"outcome\":" + nlohmann::json(std::string(link::link_approve_outcome_word(*outcome))).dump() +
           ",\"status\":" + serialize_sync_status(current()) + "}";
}

// Asks for no passcode, only that the app is not locked, and leaves the link lock alone, since it
// works on another computer's request and not on open_.
Outcome LinkService::Impl::refuse(const ipc::CommandArgs& args) {
    auto id = args.text("requestId");
    if (!id) return std::unexpected(std::move(id).error());
    if (p_.ctx->locked()) return std::unexpected(locked_failure());
    auto grant = p_.account->session().valid_access_token();
    if (!grant) return std::unexpected(ipc::Failure::text(grant.error()));
    Transport transport(p_.account->backend(), &p_.account->session(), log_);
    AccountTables tables(transport);
    // The change applies only to a request still pending, so a refusal cannot overwrite a later
    // state. A count of 0 means it had moved on, which is logged and not treated as a failure: the
    // ended event goes out all the same.
    auto changed = tables.set_link_request_status(grant->access_token, *id, LinkRequestStatus::pending,
                                                  {{"status", "refused"}, {"refusal", "not_me"}});
    if (!changed) return std::unexpected(bare(transport_failure_code(changed.error())));
    if (*changed == 0) log_.info("the refused link request had moved on already");
    if (p_.emit_link_request) p_.emit_link_request({{"request_id", *id}, {"ended", "refused"}});
    // The new computer looks at its request at once.
    if (p_.post_live) p_.post_live(live::message::LinkStep{});
    return serialize_sync_status(current());
}

Outcome LinkService::Impl::with_kit(const ipc::CommandArgs& args) {
    auto code = args.text("code");
    if (!code) return std::unexpected(std::move(code).error());
    base::SecretString typed = base::SecretString::take(std::move(*code));
    // Proof comes before the database, the session and the link lock, so a failed proof leaves
    // everything as it was.
    if (auto proved = prove("hello-reason-sync-link-kit", args); !proved) return std::unexpected(std::move(proved).error());
    auto db = usable_db();
    if (!db) return std::unexpected(locked_failure());
    auto session = open_session();
    if (!session) return std::unexpected(std::move(session).error());
    {
        std::lock_guard lock(link_lock_);
        if (auto checked = rejoin_if_removed(*session); !checked) return std::unexpected(std::move(checked).error());
        link::LinkParty party = party_of(*session);
        auto done = completion(*db);
        if (!done) return std::unexpected(bare("SYNC_LOCAL"));
        // An open code request is passed along by pointer, or null if there is none. The pointer
        // leads into open_, so the link lock must stay held and open_ must not be reset until the
        // run is over.
        link::KitLinkRun run{party, open_ ? &*open_ : nullptr, *done, {}};
        std::lock_guard identity(p_.center->identity_lock);
        auto linked = kit_linker_.link(run, std::move(typed));
        // On failure open_ and the kit linker are kept, so linking by code can go on and the kit
        // can be tried again.
        if (!linked) {
            log_.warn("the Recovery Kit link failed", {{"error", linked.error().code}, {"why", linked.error().text()}});
            return std::unexpected(bare(linked.error().code));
        }
        open_.reset();
        linked_here(*linked, *db);
    }
    // Sent once the block above has released both locks, so the engine's turn does not have to
    // wait for this command.
    static_cast<void>(p_.center->send_wake(wake_of(SyncWake::Kind::SyncSettingChanged)));
    return finish(show_linked);
}

LinkService::LinkService(LinkServiceParts parts) : impl_(std::make_unique<Impl>(std::move(parts))) {}
// Defined here, where Impl is complete, because the unique_ptr needs the full type to delete it.
LinkService::~LinkService() = default;

void LinkService::stop() { impl_->stop(); }
void LinkService::signed_out() { impl_->signed_out(); }
void LinkService::ask_if_armed(std::uint64_t links_seen) { impl_->start_if_armed(links_seen); }
void LinkService::end_for_sync_off() { impl_->end_for_sync_off(); }
void LinkService::request_changed() { impl_->request_changed(); }
void LinkService::step_announced() { impl_->step_announced(); }

// An empty result means the name is not a link command, which lets the caller tell that from a
// command that ran and failed.
std::optional<ipc::Outcome<std::string>> LinkService::run(std::string_view name, const ipc::CommandArgs& args) {
    if (name == "link_start") return impl_->start();
    if (name == "link_cancel") return impl_->cancel();
    if (name == "link_approve") return impl_->approve(args);
    if (name == "link_refuse") return impl_->refuse(args);
    if (name == "link_with_recovery_kit") return impl_->with_kit(args);
    return std::nullopt;
}

}  // namespace orvane::sync
