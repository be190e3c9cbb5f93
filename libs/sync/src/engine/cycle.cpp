#include "orvane/sync/engine/cycle.hpp"

#include <limits>

namespace orvane::sync {

namespace {

bool stopped(const CycleContext& ctx) { return (ctx.stop && ctx.stop->load()) || (ctx.halt && ctx.halt->load()); }

SyncError stop_error() { return SyncError::of(SyncError::Kind::Stopped); }
SyncError removed() { return SyncError::of(SyncError::Kind::ThisDeviceRemoved); }

bool transport_kind_is(const SyncError& e, TransportKind kind) {
    const TransportError* t = e.transport_error();
    return e.kind == SyncError::Kind::Transport && t && t->kind == kind;
}

void take_pull(CycleReport& r, const PullReport& p) {
    r.pulled = p.pulled;
    r.echoed = p.echoed;
    r.skipped_sig = p.skipped_sig;
    r.skipped_unreadable = p.skipped_unreadable;
    r.applied = p.applied;
    r.refused += p.refused;
    r.touched = r.touched || p.touched;
}

CycleResult<DeviceStanding> rebuild(const CycleContext& ctx, CycleSteps& steps, std::string_view device_id) {
    auto standing = steps.check_devices(ctx, device_id);
    if (standing && ctx.counters) ctx.counters->rebuilt();
    return standing;
}

// A rejoin at the set-up gives this computer a new device id.
CycleResult<void> set_up_once(const CycleContext& ctx, CycleSteps& steps, bool& setup_done, std::string& device_id,
                              CycleReport& report) {
    if (setup_done) return {};
    auto setup = steps.set_up(ctx);
    if (!setup) return std::unexpected(std::move(setup).error());
    report.first_device = setup->first_device;
    report.refused = setup->refused;
    report.touched = setup->touched;
    setup_done = true;
    if (setup->rejoined_as && *setup->rejoined_as != device_id) {
        device_id = *setup->rejoined_as;
        report.rekeyed_as = device_id;
    }
    return {};
}

// The account's device rows when they are due, else this computer's own row;
// a computer removed from the account goes no further.
CycleResult<void> check_standing(const CycleContext& ctx, CycleSteps& steps, std::string_view device_id) {
    if (ctx.counters && ctx.counters->due()) {
        if (auto standing = rebuild(ctx, steps, device_id); !standing) return std::unexpected(standing.error());
    }
    if (!ctx.counters || !ctx.counters->rebuilt_this_cycle) {
        auto revoked = steps.own_row_revoked(ctx, device_id);
        if (!revoked) return std::unexpected(std::move(revoked).error());
        // The whole list again, so the status shows the removal too.
        if (*revoked) {
            auto standing = rebuild(ctx, steps, device_id);
            if (!standing) return std::unexpected(std::move(standing).error());
            if (standing->revoked) return std::unexpected(removed());
        }
    }
    if (steps.cached_standing(device_id).revoked) return std::unexpected(removed());
    return {};
}

// A failed push that does not end the cycle at once: the pull runs first.
using PushFailure = std::optional<SyncError>;

// A refused push has the device rows read again: this computer may be
// removed, or no longer listed. One no longer listed (its row went, as when
// the server was put back from a backup) sets up again, which registers its
// row with its proofs, and pushes once more in this cycle.
CycleResult<PushFailure> push_changes(const CycleContext& ctx, CycleSteps& steps, std::string& device_id,
                                      bool& setup_done, CycleReport& report, bool set_up_again = true) {
    auto push = steps.push(ctx, device_id);
    if (push) {
        report.pushed = push->pushed;
        report.parked = push->parked;
        if (push->pushed > 0) steps.announce_push(ctx);
        return PushFailure{};
    }
    const SyncError& e = push.error();
    if (transport_kind_is(e, TransportKind::Auth) || transport_kind_is(e, TransportKind::Offline))
        return std::unexpected(e);
    if (transport_kind_is(e, TransportKind::Refused)) {
        auto standing = rebuild(ctx, steps, device_id);
        if (!standing) return std::unexpected(std::move(standing).error());
        if (standing->revoked) return std::unexpected(removed());
        if (!standing->listed) {
            setup_done = false;
            if (set_up_again && !stopped(ctx)) {
                // Only what a rejoin changes is this cycle's to report.
                CycleReport setup;
                if (auto set = set_up_once(ctx, steps, setup_done, device_id, setup); !set)
                    return std::unexpected(set.error());
                if (setup.rekeyed_as) report.rekeyed_as = setup.rekeyed_as;
                report.touched = report.touched || setup.touched;
                return push_changes(ctx, steps, device_id, setup_done, report, false);
            }
        }
    }
    return PushFailure{std::move(push).error()};
}

// The pull that ran before the push, or one now.
CycleResult<void> pull_changes(const CycleContext& ctx, CycleSteps& steps, std::string_view device_id,
                               std::optional<CycleResult<PullReport>> first_pull, CycleReport& report) {
    auto pull = first_pull ? std::move(*first_pull) : steps.pull(ctx, device_id);
    if (!pull) return std::unexpected(std::move(pull).error());
    take_pull(report, *pull);
    return {};
}

CycleResult<void> run_share_step(const CycleContext& ctx, CycleSteps& steps, std::string_view device_id,
                                 CycleReport& report) {
    if (stopped(ctx)) return std::unexpected(stop_error());
    auto share = steps.share_step(ctx, device_id);
    if (!share) return std::unexpected(std::move(share).error());
    report.share = *share;
    report.shares_ran = true;
    if (share->changed) report.touched = true;
    return {};
}

}  // namespace

CycleResult<std::unique_lock<std::mutex>> hold_identity(const CycleContext& ctx) {
    std::unique_lock<std::mutex> held;
    if (ctx.identity_lock) held = std::unique_lock(*ctx.identity_lock);
    if (ctx.links_made && ctx.links_made->load() != ctx.links_seen) return std::unexpected(stop_error());
    return held;
}

void DeviceCacheCounters::start_cycle() {
    rebuilt_this_cycle = false;
    if (cycles_since_rebuild < std::numeric_limits<std::uint32_t>::max()) ++cycles_since_rebuild;
}

CycleResult<CycleReport> run_sync_cycle(const CycleContext& ctx, CycleSteps& steps, bool& setup_done,
                                        bool share_pass) {
    if (ctx.counters) ctx.counters->start_cycle();
    CycleReport report;
    if (stopped(ctx)) return std::unexpected(stop_error());
    // Nothing goes either way with a server that went back, until the user says so.
    if (auto restored = steps.unless_server_restored(); !restored) return std::unexpected(restored.error());
    std::string device_id = ctx.device_id;
    if (auto set = set_up_once(ctx, steps, setup_done, device_id, report); !set) return std::unexpected(set.error());
    if (stopped(ctx)) return std::unexpected(stop_error());
    if (auto standing = check_standing(ctx, steps, device_id); !standing) return std::unexpected(standing.error());

    auto stops = steps.unread_stops();
    if (!stops) return std::unexpected(std::move(stops).error());
    auto never = steps.never_pulled();
    if (!never) return std::unexpected(std::move(never).error());
    // A computer that never pulled learns the account's state before it
    // sends its own.
    std::optional<CycleResult<PullReport>> first_pull;
    if (*never) first_pull = steps.pull(ctx, device_id);

    // Nothing leaves this computer once the erase has begun.
    if (stopped(ctx)) return std::unexpected(stop_error());
    auto push_failure = push_changes(ctx, steps, device_id, setup_done, report);
    if (!push_failure) return std::unexpected(std::move(push_failure).error());
    if (stopped(ctx)) return std::unexpected(stop_error());
    if (auto pulled = pull_changes(ctx, steps, device_id, std::move(first_pull), report); !pulled)
        return std::unexpected(std::move(pulled).error());
    if (auto marked = steps.mark_stops_read(*stops); !marked) return std::unexpected(std::move(marked).error());
    if (*push_failure) return std::unexpected(std::move(**push_failure));
    if (auto kit = steps.keep_account_kit(ctx); !kit) return std::unexpected(std::move(kit).error());

    if (share_pass)
        if (auto shared = run_share_step(ctx, steps, device_id, report); !shared)
            return std::unexpected(std::move(shared).error());
    return report;
}

}  // namespace orvane::sync
