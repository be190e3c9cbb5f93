#include "orvane/sync/engine/real_cycle_steps.hpp"

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <utility>

#include "orvane/boot/daily_upkeep.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/lock/kit/protector_json.hpp"
#include "orvane/sync/clients/account_tables.hpp"
#include "orvane/sync/identity/account_kit.hpp"
#include "orvane/sync/cycle/pull.hpp"
#include "orvane/sync/cycle/push.hpp"
#include "orvane/sync/cycle/retired_list_keys.hpp"
#include "orvane/sync/cycle/server_restored.hpp"
#include "orvane/sync/engine/backup_gate.hpp"
#include "orvane/sync/identity/device_cache.hpp"
#include "orvane/sync/identity/key_check.hpp"
#include "orvane/sync/identity/sync_identity.hpp"
#include "orvane/sync/identity/sync_keys.hpp"
#include "orvane/sync/engine/sync_status.hpp"
#include "orvane/sync/identity/vault_ark.hpp"
#include "orvane/sync/seal/op_seal.hpp"
#include "orvane/sync/share_pass/share_pass.hpp"
#include "orvane/sync/transport/transport.hpp"
#include "orvane/vault/crypto.hpp"
#include "orvane/vault/data_key.hpp"
#include "orvane/vault/identity.hpp"

namespace orvane::sync {
namespace {

constexpr std::string_view kAccountPath = "/rest/v1/orvane_sync_account";

SyncError no_vault(std::string why) { return SyncError::keys({SyncLocalError::Kind::Vault, std::move(why)}); }
SyncError signed_out() { return SyncError::transport({.kind = TransportKind::Auth}); }

std::string trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return std::string(s);
}

// This vault's id and its newest recovery entry as the account row carries it.
struct VaultFacts {
    std::string vault_id;
    std::optional<nlohmann::json> recovery_entry;
};

}  // namespace

class RealCycleSteps::Impl {
public:
    explicit Impl(RealCycleParts parts)
        : p_(std::move(parts)),
          transport_(p_.account->backend(), &p_.account->session(), p_.log.with_target("orvane_app_lib::sync")),
          keys_(ArkAccess(with_vault_keys_of(*p_.vault)), p_.log) {
        // The share keys were opened with what the sync keys open: another
        // account or vault leaves none of them behind.
        if (p_.share) keys_.on_forget([cache = &p_.share->cache()] { cache->reset(); });
    }

    // The key steps of one push or pull: reads and key making on the
    // engine's caches, under the cycle's token.
    class Keys final : public KeySteps {
    public:
        Keys(Impl& impl, const db::Database& db, const base::SecretString& token, std::string user_id)
            : impl_(impl), db_(db), token_(token), user_id_(std::move(user_id)) {}

        KeyStep fetch_list_keys(CycleKeys& keys) override {
            auto kc = impl_.key_check(db_, token_, user_id_, {});
            if (auto got = sync::fetch_list_keys(kc); !got) return got;
            TRY(impl_.keys_.fill_open_keys(db_, keys.open));
            return {};
        }
        KeyStep reload_writers(CycleKeys& keys) override {
            auto kc = impl_.key_check(db_, token_, user_id_, {});
            if (auto got = load_account_and_check_devices(kc); !got) return got;
            keys.open.writers.clear();
            impl_.devices_.fill_open_keys(keys.open);
            keys.open.writers_fresh = true;
            return {};
        }
        std::expected<NewListKey, SyncError> create_list_key(std::string_view list, std::uint32_t epoch) override {
            auto wrapped = TRY(new_wrapped_list_key(impl_.keys_.ark(), list, epoch));
            auto bytes = vault::base64_decode(wrapped);
            if (!bytes) return std::unexpected(SyncError::row("a new list key did not encode"));
            auto key = TRY(unwrap_list_key(impl_.keys_.ark(), *bytes, list, epoch));
            return NewListKey{std::move(key), std::move(wrapped)};
        }
        std::expected<vault::Key, SyncError> adopt_list_key(std::string_view list, std::uint32_t epoch,
                                                            std::string_view wrapped) override {
            TRY(impl_.keys_.adopt_list_key(db_, list, epoch, wrapped));
            auto key = TRY(impl_.keys_.cached_list_key(db_, list, epoch));
            if (!key) return std::unexpected(SyncError::of(SyncError::Kind::KeyMissing));
            return std::move(*key);
        }

    private:
        Impl& impl_;
        const db::Database& db_;
        const base::SecretString& token_;
        std::string user_id_;
    };

    KeyCheckContext key_check(const db::Database& db, const base::SecretString& token, std::string user_id,
                              std::string device_name) {
        return KeyCheckContext{db,      keys_, devices_, transport_, token, std::move(user_id),
                               std::move(device_name), vault::now_instant(), p_.log};
    }

    CycleResult<db::Database> database() {
        auto db = p_.database ? p_.database() : std::nullopt;
        if (!db) return std::unexpected(SyncError::locked());
        return std::move(*db);
    }

    // What most steps start from: the database and the cycle's token.
    struct Opened {
        db::Database db;
        const base::SecretString& token;
    };
    CycleResult<Opened> open(const CycleContext& c) {
        auto db = TRY(database());
        if (!c.access_token) return std::unexpected(signed_out());
        return Opened{std::move(db), *c.access_token};
    }

    std::optional<VaultFacts> vault_facts() {
        return p_.vault->with_open_vault([](const std::optional<boot::OpenedVault>& v) -> std::optional<VaultFacts> {
            if (!v) return std::nullopt;
            VaultFacts facts{v->file.vault_id.to_string(), std::nullopt};
            if (const auto* entry = vault::newest_recovery_entry(v->file)) {
                try {
                    facts.recovery_entry = lock::protector_entry_to_json(*entry);
                } catch (const nlohmann::json::exception&) {
                }
            }
            return facts;
        });
    }

    // The keys of one push or pull: this computer's signing keys, the
    // verified writers and every list key kept here.
    CycleResult<CycleKeys> cycle_keys(const db::Database& db, std::string_view device_id) {
        CycleKeys keys{std::string(device_id), TRY(keys_.load_sync_device_keys(db)), {}};
        devices_.fill_open_keys(keys.open);
        TRY(keys_.fill_open_keys(db, keys.open));
        return keys;
    }

    CycleResult<SetupOutcome> set_up(const CycleContext& c) {
        auto [db, token] = TRY(open(c));
        const BackupGate gate = backup_gate(p_.vault, db, p_.log);
        if (gate == BackupGate::waiting) return std::unexpected(SyncError::held(true));
        auto facts = vault_facts();
        if (!facts) return std::unexpected(no_vault("no vault is open"));

        auto account_device = p_.account->device().device_id();
        if (!account_device) return std::unexpected(SyncError::store(account_device.error()));
        SyncIdentityContext identity{db, keys_, [this] { reset(); }, p_.log};
        TRY(check_sync_account(identity, c.user_id));
        // Another computer's identity came with a restored database: this
        // one goes on under its own.
        CycleContext own = c;
        if (TRY(drop_foreign_sync_identity(identity, *account_device))) own.device_id = *account_device;

        AccountTables tables(transport_);
        auto row = tables.fetch_sync_account(token);
        if (!row) return std::unexpected(SyncError::transport(std::move(row).error()));
        // What follows reads and writes what this computer syncs as: a link
        // waits for it, and one that landed since the turn began ends it here.
        const auto as_identity = TRY(hold_identity(c));

        SetupOutcome outcome;
        std::string device_id = own.device_id;
        auto kc = key_check(db, token, own.user_id, own.device_name);
        if (!*row) {
            if (gate == BackupGate::no_new_account) return std::unexpected(SyncError::held(false));
            // Signed in is not switched on: the first computer is the one
            // where the user switches sync on.
            if (!TRY(sync_switched_on_here(db))) return std::unexpected(SyncError::of(SyncError::Kind::NotSwitchedOn));
            auto first = TRY(become_first(db, own, *facts, tables, kc));
            if (std::holds_alternative<bool>(first)) {
                outcome.first_device = true;
            } else if (auto joined = TRY(join(db, own, *facts, std::get<AccountRow>(first), kc))) {
                device_id = *joined;
            }
        } else if (auto joined = TRY(join(db, own, *facts, **row, kc))) {
            device_id = *joined;
        }
        if (device_id != c.device_id) outcome.rejoined_as = device_id;
        // The set-up read the device rows: the pull of this cycle trusts them.
        if (c.counters) c.counters->rebuilt();

        if (TRY(read_sync_enabled(db)) != std::optional<std::string>("1")) {
            // The user may have switched sync off while this turn was on its way:
            // capture stays off and the turn ends here.
            auto snapshots = TRY(db.enable_sync_capture_unless_switched_off());
            if (!snapshots) {
                p_.log.info("sync was switched off while it was being set up");
                return std::unexpected(SyncError::of(SyncError::Kind::Stopped));
            }
            p_.log.info("sync enabled", {{"snapshots", *snapshots}});
        }
        const auto unparked = TRY(db.reset_outbox_attempts());
        if (unparked > 0) p_.log.info("parked ops will be pushed again", {{"unparked", unparked}});
        // Pulled operations an earlier build refused: this one may take them.
        const auto now_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
        // A failure leaves them kept for the next start; it does not hold sync up.
        if (auto retried = db.retry_refused_ops(now_ms); !retried) {
            p_.log.warn("kept remote ops could not be tried again", {{"error", db::to_string(retried.error())}});
        } else {
            outcome.refused = retried->refused;
            outcome.touched = retried->changed;
            if (retried->applied + retried->refused > 0)
                p_.log.info("kept remote ops tried again",
                            {{"applied", retried->applied}, {"refused", retried->refused}});
        }
        for (auto [key, value] : {std::pair<std::string_view, std::string_view>{"vault_id", facts->vault_id},
                                  {kSyncDeviceIdMeta, device_id},
                                  {kRejoinRequestedMeta, "0"},
                                  {kRetireOwnRowsMeta, "0"}}) {
            TRY(db.set_meta(key, value));
        }
        return outcome;
    }

    // None when the backup was made (or there is no folder to make it in),
    // else why it was not.
    std::optional<std::string> backup_before_account(const db::Database& db) {
        if (!p_.vault) return std::nullopt;
        boot::VaultSession& session = *p_.vault;
        const auto today = domain::local_now(session.clock(), base::SystemTimeZoneProvider{}).date;
        auto made = boot::make_daily_backup(session, db, boot::verified_backup_writer(p_.log), today);
        if (const auto* failed = std::get_if<boot::BackupFailed>(&made)) return failed->text;
        return std::nullopt;
    }

    // True: this computer made the account's row. Otherwise the row another
    // computer made first, to join.
    CycleResult<std::variant<bool, AccountRow>> become_first(const db::Database& db, const CycleContext& c,
                                                             const VaultFacts& facts, AccountTables& tables,
                                                             KeyCheckContext& kc) {
        // The account is about to take this computer's tasks as its own:
        // a fresh copy first, so a surprise can be undone.
        if (auto failed = backup_before_account(db)) return std::unexpected(SyncError::backup_failed(*failed));
        if (!facts.recovery_entry) return std::unexpected(no_vault("the vault has no recovery entry"));
        TRY(keys_.device_keys_or_new(db));
        const std::string kcv = TRY(ark_kcv(keys_.ark()));
        std::optional<base::Result<AccountRow, std::string>> built;
        if (!keys_.ark().with_ark([&](const vault::Key& ark) {
                built = build_account_row(ark, c.user_id, facts.vault_id, kcv, *facts.recovery_entry);
            }))
            return std::unexpected(no_vault("no vault is open"));
        if (!*built) return std::unexpected(SyncError::row(built->error()));
        auto sent = transport_.send_backend_request({"POST", std::string(kAccountPath), c.access_token,
                                                     account_row_to_json(**built),
                                                     "resolution=ignore-duplicates,return=minimal"});
        if (!sent) return std::unexpected(SyncError::transport(std::move(sent).error()));
        auto back = tables.fetch_sync_account(*c.access_token);
        if (!back) return std::unexpected(SyncError::transport(std::move(back).error()));
        if (!*back)
            return std::unexpected(
                SyncError::transport(malformed("the account row is not there after it was written")));
        const AccountRow& row = **back;
        if (row.vault_id != facts.vault_id || trimmed(row.ark_kcv) != kcv) {
            p_.log.warn("another computer claimed the account first: this one is not the first device",
                        {{"theirs", row.vault_id}, {"ours", facts.vault_id}});
            return row;
        }
        auto verifies = account_row_verifies(keys_.ark(), c.user_id, row);
        if (!verifies) return std::unexpected(no_vault("no vault is open"));
        if (!*verifies) return std::unexpected(SyncError::of(SyncError::Kind::KeyMismatch));
        TRY(db.set_meta("vault_id", facts.vault_id));
        TRY(check_sync_keys(kc, c.device_id));

        const auto lists = TRY(db.active_lists());
        auto keys = TRY(cycle_keys(db, c.device_id));
        Keys steps(*this, db, *c.access_token, c.user_id);
        StreamContext stream{db, transport_, *c.access_token, c.user_id, keys, steps, c.stop, {}, p_.log};
        std::vector<std::string> ids;
        for (const auto& list : lists) ids.push_back(list.id.to_string());
        ids.emplace_back(kGlobalList);
        for (const auto& id : ids) TRY(publish_list_key(stream, id));
        return true;
    }

    // The new device id when this computer rejoined under one.
    CycleResult<std::optional<std::string>> join(const db::Database& db, const CycleContext& c,
                                                 const VaultFacts& facts, const AccountRow& row, KeyCheckContext& kc) {
        if (row.vault_id != facts.vault_id) return std::unexpected(SyncError::of(SyncError::Kind::NeedsLink));
        auto kcv = vault::base64_decode(trimmed(row.ark_kcv));
        if (!kcv) return std::unexpected(SyncError::of(SyncError::Kind::KeyMismatch));
        bool holds = false;
        if (!keys_.ark().with_ark([&](const vault::Key& ark) { holds = vault::check_ark_kcv(ark, *kcv); }))
            return std::unexpected(no_vault("no vault is open"));
        if (!holds) return std::unexpected(SyncError::of(SyncError::Kind::KeyMismatch));
        auto verifies = account_row_verifies(keys_.ark(), c.user_id, row);
        if (!verifies) return std::unexpected(no_vault("no vault is open"));
        if (!*verifies) return std::unexpected(SyncError::of(SyncError::Kind::KeyMismatch));

        const vault::PublicIdentity ours = vault::public_identity_of(TRY(keys_.device_keys_or_new(db)));
        // A computer opened with the Recovery Kit proves its new row with the kit's key.
        kc.kit_key = row.kit_key;
        TRY(load_account_and_check_devices(kc));

        const DeviceRow* found = nullptr;
        for (const auto& d : devices_.rows())
            if (d.device_id == c.device_id) found = &d;
        if (!found) {
            TRY(check_sync_keys(kc, c.device_id));
            return std::nullopt;
        }
        const bool active = !found->revoked_at.has_value();
        if (device_row_is_ours(devices_, c.device_id, ours)) {
            // A sign-in proves itself this computer's once, whatever it signed in with: one made
            // since (a new password, a lost renewal) proves nothing until this computer shows its
            // key for it, and what an unproven sign-in makes, shared lists included, counts as made up.
            if (active) {
                TRY(prove_sync_device(kc, c.device_id, found->enrolled_at));
                return std::nullopt;
            }
            if (!TRY(rejoin_requested(db))) return std::unexpected(SyncError::of(SyncError::Kind::ThisDeviceRemoved));
            p_.log.info("this computer was removed from the account; sync was turned on again, so it rejoins "
                        "under a new id",
                        {{"old", c.device_id}});
        }
        const std::vector<DeviceRow> rows = devices_.rows();
        return TRY(rejoin_sync_device(kc, rows, c.device_id, active, TRY(retire_own_rows_requested(db))));
    }

    DeviceStanding standing(std::string_view device_id) const {
        DeviceStanding s{.listed = false};
        for (const auto& row : devices_.rows()) {
            if (row.device_id != device_id) continue;
            s.listed = true;
            if (row.revoked_at) s.revoked = true;
        }
        if (const auto* v = devices_.find(device_id); v && v->revoked_at) s.revoked = true;
        s.rows = static_cast<std::uint32_t>(devices_.rows().size());
        s.verified = static_cast<std::uint32_t>(devices_.verified().size());
        return s;
    }

    void reset() {
        devices_.clear();
        push_state_ = {};
        kit_.forget();
    }

    RealCycleParts p_;
    Transport transport_;
    SyncKeyCache keys_;
    VerifiedDeviceCache devices_;
    PushState push_state_;
    AccountKitKeeper kit_;
};

RealCycleSteps::RealCycleSteps(RealCycleParts parts) : impl_(std::make_unique<Impl>(std::move(parts))) {}
RealCycleSteps::~RealCycleSteps() = default;

CycleResult<SetupOutcome> RealCycleSteps::set_up(const CycleContext& ctx) { return impl_->set_up(ctx); }

CycleResult<DeviceStanding> RealCycleSteps::check_devices(const CycleContext& ctx, std::string_view device_id) {
    auto [db, token] = TRY(impl_->open(ctx));
    auto kc = impl_->key_check(db, token, ctx.user_id, ctx.device_name);
    TRY(load_account_and_check_devices(kc));
    return impl_->standing(device_id);
}

CycleResult<bool> RealCycleSteps::own_row_revoked(const CycleContext& ctx, std::string_view device_id) {
    if (!ctx.access_token) return std::unexpected(signed_out());
    AccountTables tables(impl_->transport_);
    auto rows = tables.fetch_device(*ctx.access_token, device_id);
    if (!rows) return std::unexpected(SyncError::transport(std::move(rows).error()));
    for (const auto& row : *rows)
        if (row.device_id == device_id && row.revoked_at) return true;
    return false;
}

DeviceStanding RealCycleSteps::cached_standing(std::string_view device_id) {
    DeviceStanding s = impl_->standing(device_id);
    // A cache not read yet knows nothing against this computer.
    if (impl_->devices_.rows().empty()) s.listed = true;
    return s;
}

namespace {

// The rows a computer retired as its own when it rejoined under a new id (a
// backup put in place): revoked no earlier than another row of the same id
// less its suffix was enrolled, while a row of that id is live. The live row
// takes their place in the list, one entry per computer. A computer the user
// removed and linked back later keeps its removed row listed: rows linked
// carry no enrolment instant.
std::set<std::string, std::less<>> retired_for_successor(const std::vector<VerifiedDevice>& devices) {
    std::set<std::string, std::less<>> retired;
    for (const auto& old : devices) {
        if (!old.revoked_at) continue;
        const std::string_view base = strip_device_id_suffix(old.device_id);
        const auto same = [&](const VerifiedDevice& d) {
            return d.device_id != old.device_id && strip_device_id_suffix(d.device_id) == base;
        };
        const bool live = std::ranges::any_of(devices, [&](const VerifiedDevice& d) { return same(d) && !d.revoked_at; });
        const bool succeeded = std::ranges::any_of(devices, [&](const VerifiedDevice& d) {
            return same(d) && d.enrolled_at && !(*old.revoked_at < *d.enrolled_at);
        });
        if (live && succeeded) retired.insert(old.device_id);
    }
    return retired;
}

}  // namespace

std::vector<SyncDeviceEntry> RealCycleSteps::status_devices(std::string_view device_id) {
    std::vector<SyncDeviceEntry> out;
    const auto retired = retired_for_successor(impl_->devices_.verified());
    for (const auto& d : impl_->devices_.verified()) {
        if (retired.contains(d.device_id) && d.device_id != device_id) continue;
        SyncDeviceEntry e{.device_id = d.device_id, .name = d.name, .this_device = d.device_id == device_id};
        if (d.last_seen) e.last_seen = vault::format_stored_instant(*d.last_seen);
        e.revoked = d.revoked_at.has_value();
        out.push_back(std::move(e));
    }
    order_devices(out);
    return out;
}

CycleResult<std::vector<std::string>> RealCycleSteps::unread_stops() {
    auto db = TRY(impl_->database());
    std::vector<std::string> lists;
    TRY(db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        lists = TRY(w.list_unread_stops());
        return {};
    }));
    return lists;
}

CycleResult<void> RealCycleSteps::mark_stops_read(const std::vector<std::string>& lists) {
    if (lists.empty()) return {};
    auto db = TRY(impl_->database());
    TRY(db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        TRY(w.mark_stops_read(lists));
        return true;
    }));
    return {};
}

CycleResult<bool> RealCycleSteps::never_pulled() {
    auto db = TRY(impl_->database());
    return TRY(db.sync_cursors_unset());
}

CycleResult<void> RealCycleSteps::unless_server_restored() {
    auto db = TRY(impl_->database());
    return sync::unless_server_restored(db);
}

CycleResult<PushReport> RealCycleSteps::push(const CycleContext& ctx, std::string_view device_id) {
    auto [db, token] = TRY(impl_->open(ctx));
    auto keys = TRY(impl_->cycle_keys(db, device_id));
    Impl::Keys steps(*impl_, db, token, ctx.user_id);
    StreamContext stream{db, impl_->transport_, token, ctx.user_id, keys, steps, ctx.halt ? ctx.halt : ctx.stop, {},
                         impl_->p_.log};
    OutboxPushReport report;
    TRY(give_back_list_keys(stream));
    TRY(push_outbox(stream, impl_->push_state_, report));
    // A parked change whose field went out newer since (the user shortened
    // the note) would only wait, and keep the refusal on show, for good.
    if (auto dropped = db.drop_superseded_parked_ops(); !dropped)
        impl_->p_.log.warn("parked changes couldn't be checked against newer ones", {{"kind", std::string(db::db_error_kind(dropped.error()))}});
    else if (*dropped > 0)
        impl_->p_.log.info("parked changes a newer one sent replaces were dropped", {{"count", *dropped}});
    retire_deleted_list_keys(stream);
    return PushReport{report.pushed, report.parked};
}

CycleResult<PullReport> RealCycleSteps::pull(const CycleContext& ctx, std::string_view device_id) {
    auto [db, token] = TRY(impl_->open(ctx));
    auto keys = TRY(impl_->cycle_keys(db, device_id));
    // Writers read this cycle count as fresh; older ones may be out of date.
    keys.open.writers_fresh = ctx.counters && ctx.counters->rebuilt_this_cycle;
    Impl::Keys steps(*impl_, db, token, ctx.user_id);
    StreamContext stream{db, impl_->transport_, token, ctx.user_id, keys, steps, ctx.halt ? ctx.halt : ctx.stop, {},
                         impl_->p_.log};
    OwnPullReport report;
    auto progress = impl_->p_.progress;
    auto pulled = pull_operations(stream, report, [&progress](bool catching_up, std::uint64_t rows, bool changed) {
        if (progress) progress(catching_up, rows, changed);
    });
    PullReport out{report.pulled, report.echoed, report.skipped_sig, report.skipped_unreadable, report.applied,
                   report.touched, report.refused};
    if (!pulled) {
        // A row held for a writer this computer may not know yet: read the
        // device rows again at the next cycle.
        if (pulled.error().kind == SyncError::Kind::KeyMissing && ctx.counters) ctx.counters->request_rebuild();
        return std::unexpected(pulled.error());
    }
    return out;
}

void RealCycleSteps::announce_push(const CycleContext& ctx) {
    // Without the realtime channel the other computers pull on their own schedule.
    if (impl_->p_.announce) impl_->p_.announce(ctx.user_id);
}

void RealCycleSteps::forget_keys() {
    impl_->keys_.forget_sync_keys();
    impl_->reset();
}

CycleResult<ShareReport> RealCycleSteps::share_step(const CycleContext& ctx, std::string_view device_id) {
    if (!impl_->p_.share) return ShareReport{};
    auto db = TRY(impl_->open(ctx)).db;
    const ShareSession session{db, &impl_->keys_, &impl_->transport_, ctx.access_token, ctx.user_id,
                               std::string(device_id), ctx.stop, ctx.halt,
                               impl_->p_.vault ? &impl_->p_.vault->clock() : nullptr};
    auto ran = run_share_pass(session, *impl_->p_.share, impl_->p_.log.with_target("orvane_app_lib::sync::share"),
                              impl_->p_.shares_pushed);
    if (impl_->p_.shares_ran) impl_->p_.shares_ran();
    if (!ran) return std::unexpected(std::move(ran).error());
    if (ran->stream_failure) {
        // The pass went on past one stream's failure, which the status shows;
        // what it brought is on the page all the same.
        if (ran->changed && impl_->p_.progress) impl_->p_.progress(false, 0, true);
        return std::unexpected(std::move(*ran->stream_failure));
    }
    return ShareReport{0, ran->changed};
}

CycleResult<void> RealCycleSteps::keep_account_kit(const CycleContext& ctx) {
    if (!ctx.access_token) return std::unexpected(signed_out());
    auto facts = impl_->vault_facts();
    if (!facts || !facts->recovery_entry) return {};
    AccountTables tables(impl_->transport_);
    auto kept = impl_->kit_.keep(tables, *ctx.access_token, impl_->keys_.ark(), ctx.user_id, facts->vault_id,
                                 *facts->recovery_entry, impl_->p_.log);
    if (!kept) return std::unexpected(std::move(kept).error());
    return {};
}

}  // namespace orvane::sync
