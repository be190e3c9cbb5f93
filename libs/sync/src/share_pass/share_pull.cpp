#include "orvane/sync/share_pass/share_pull.hpp"

#include <chrono>
#include <map>
#include <set>

#include "cycle/op_records.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/share_store/share_rows.hpp"
#include "orvane/sync/share_store/stream_key_apply.hpp"
#include "orvane/sync/share_pass/share_authors.hpp"
#include "orvane/sync/share_pass/stream_link.hpp"
#include "orvane/sync/share_pass/share_duplicates.hpp"
#include "orvane/vault/roster.hpp"

namespace orvane::sync {
namespace {


std::int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

using DeviceKeys = std::map<std::pair<std::string, std::string>, std::vector<vault::PublicKey32>>;

// Every certified signing key of the author's devices that verifies under the
// author's account identity; a device whose keys changed has a row per key.
std::expected<void, SyncError> read_certificates(const ShareSession& s, std::string_view user_id,
                                                 const vault::PublicIdentity& account, DeviceKeys& into) {
    BackendRequest request{.method = "GET",
                           .path = "/rest/v1/orvane_device_certs?" + eq_filter("user_id", user_id) +
                                   "&select=user_id,device_id,generation,device_pub,issued_at,cert_sig",
                           .bearer = s.token};
    auto answer = s.transport->send_backend_request(request);
    if (!answer) return std::unexpected(SyncError::transport(std::move(answer).error()));
    auto rows = expect_rows(*answer);
    if (!rows) return std::unexpected(SyncError::transport(rows.error()));
    for (const auto& row : **rows) {
        if (!row.is_object() || !row.contains("device_id") || !row["device_id"].is_string() ||
            !row.contains("device_pub") || !row["device_pub"].is_string() || !row.contains("cert_sig") ||
            !row["cert_sig"].is_string() || !row.contains("issued_at") || !row["issued_at"].is_number_integer())
            return std::unexpected(SyncError::transport(malformed("a device certificate row is incomplete")));
        auto pub = vault::base64_decode(row["device_pub"].get<std::string>());
        auto sig = vault::base64_decode(row["cert_sig"].get<std::string>());
        if (!pub || !sig || sig->size() != 64) continue;
        auto device = vault::decode_public_identity(*pub);
        if (!device) continue;
        const auto issued = row["issued_at"].get<std::int64_t>();
        const vault::DeviceCertificate cert{std::string(user_id), row["device_id"].get<std::string>(), *device,
                                            static_cast<std::uint64_t>(std::max<std::int64_t>(issued, 0))};
        if (!vault::verify_device_certificate(account, cert, *sig)) continue;
        into[{cert.user_id, cert.device_id}].push_back(device->ed25519_pub);
    }
    return {};
}

db::RemoteOp remote_of(share_store::ShareOpAccepted&& op, const std::string& op_id) {
    db::RemoteOp r = remote_op_of_payload(std::move(op.payload));
    r.device_id = std::move(op.device_id);
    r.op_id = op_id;
    r.seq = op.seq;
    return r;
}

// The list a taken-up list stream carries, from the first of its operations
// that names it.
std::optional<std::string> carried_list(const std::vector<db::RemoteOp>& ops) {
    for (const auto& op : ops) {
        if (op.e == "list") return op.id;
        if (op.e != "task") continue;
        if (op.f && *op.f == "list_id" && op.val.is_string()) return op.val.get<std::string>();
        if (!op.f && op.val.is_object() && op.val.contains("list_id") && op.val["list_id"].is_string())
            return op.val["list_id"].get<std::string>();
    }
    return std::nullopt;
}

enum class Binding { bound, in_other_share, gone };

// Binds a stream this computer took up to the local list its operations
// name, so that changes made here to that list go out on the stream. The
// roster and its member records stay as they were. Another pass of this
// program (the one a join runs at once) may have bound it since this one
// read it: the row as stored then stands, with what was queued for it since.
std::expected<Binding, SyncError> bind_to_list(const ShareSession& s, db::ShareState& state, std::string list_id) {
    const auto now = share_now_text();
    std::optional<db::ShareState> stored;
    Binding binding = Binding::bound;
    auto done = s.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        stored = TRY(w.get_share_state(state.stream_id));
        if (!stored) binding = Binding::gone;
        if (!stored || stored->local_id != stored->stream_id) return false;  // nothing written
        stored.reset();
        auto members = w.list_share_members(state.stream_id);
        if (!members) return std::unexpected(std::move(members).error());
        if (auto gone = w.delete_share_stream_rows(state.stream_id); !gone) return std::unexpected(gone.error());
        db::ShareState next = state;
        next.local_id = list_id;
        next.roster_version = 0;
        next.roster.reset();
        next.roster_sig.reset();
        auto kept = w.insert_share_state(next, now);
        if (!kept) return std::unexpected(std::move(kept).error());
        if (!*kept) {
            binding = Binding::in_other_share;  // the list is in another share here: leave things as they were
            return false;
        }
        if (state.roster && state.roster_sig) {
            auto roster = w.store_share_roster(state.stream_id, state.roster_version, *state.roster,
                                               *state.roster_sig, now, *members);
            if (!roster) return std::unexpected(std::move(roster).error());
        }
        return true;
    });
    if (!done) return std::unexpected(std::move(done).error());
    if (stored) state = std::move(*stored);
    else if (binding == Binding::bound) state.local_id = std::move(list_id);
    return binding;
}

struct Accumulator {
    std::vector<db::RemoteOp> ops;
    std::vector<ShareAuthor> authors;
    std::int64_t last_seq = 0;
};

}  // namespace

std::expected<SharePullReport, SyncError> pull_shared_ops(const ShareSession& s, AccountIdentityHolder& holder,
                                                          const base::Logger& log) {
    SharePullReport report;
    std::map<std::string, db::ShareState, std::less<>> states;
    std::map<std::string, std::int64_t> stored_cursors;
    auto read = s.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        auto all = w.list_share_states();
        if (!all) return std::unexpected(std::move(all).error());
        for (auto& st : *all)
            if (db::live(st.status)) states.emplace(st.stream_id, std::move(st));
        auto c = w.load_share_cursors();
        if (!c) return std::unexpected(std::move(c).error());
        stored_cursors = std::move(*c);
        return {};
    });
    if (!read) return std::unexpected(std::move(read).error());
    if (states.empty()) return report;
    ShareCursors cursors;
    for (const auto& [id, _] : states) cursors[id] = stored_cursors.contains(id) ? stored_cursors[id] : 0;

    ShareTables tables(*s.transport);
    std::set<std::string, std::less<>> held;
    DeviceKeys devices;
    std::set<std::string, std::less<>> certs_read;
    std::map<std::string, std::optional<vault::Roster>, std::less<>> rosters;
    const share_store::ShareContext keys_context{s.db, s.user_id, log, share_now_text()};
    auto hold = [&](const std::string& stream) {
        if (held.insert(stream).second) ++report.held_streams;
    };
    while (true) {
        if (share_halted(s)) return std::unexpected(SyncError::of(SyncError::Kind::Stopped));
        ShareCursors asked;
        for (const auto& [id, seq] : cursors)
            if (!held.contains(id)) asked[id] = seq;
        if (asked.empty()) return report;
        auto page = tables.pull_share_ops(*s.token, asked, kSharePullPage);
        if (!page) return std::unexpected(SyncError::transport(std::move(page).error()));
        std::map<std::string, Accumulator, std::less<>> accumulators;
        for (const auto& row : *page) {
            auto st = states.find(row.stream_id);
            if (st == states.end() || held.contains(row.stream_id) || row.seq <= cursors[row.stream_id]) continue;
            ++report.considered;
            const db::ShareState& state = st->second;
            auto& roster = rosters[row.stream_id];
            if (!roster && state.roster) roster = share_store::parse_roster(state.stream_id, *state.roster, state.roster_version);
            if (!roster) {
                hold(row.stream_id);
                continue;
            }
            auto& acc = accumulators[row.stream_id];
            const vault::PublicIdentity* author = nullptr;
            if (row.user_id == roster->owner_user_id) author = &roster->owner_public;
            else if (const auto* m = vault::find_roster_member(*roster, row.user_id)) author = &m->pub;
            if (!author) {
                ++report.refused;
                acc.last_seq = row.seq;
                continue;
            }
            const std::pair device{row.user_id, row.device_id};
            if (!devices.contains(device) && !certs_read.contains(row.user_id)) {
                if (auto got = read_certificates(s, row.user_id, *author, devices); !got)
                    return std::unexpected(std::move(got).error());
                certs_read.insert(row.user_id);
            }
            // A computer certifies itself before it pushes, so a row without a
            // certificate never gets one: waiting for it would stop the share for
            // everyone.
            if (!devices.contains(device)) {
                ++report.refused;
                acc.last_seq = row.seq;
                continue;
            }
            // No key can ever be numbered so: waiting for one would hold the stream for good.
            if (row.epoch < 0 || static_cast<std::uint64_t>(row.epoch) > share_store::kMaxStreamEpoch) {
                ++report.refused;
                acc.last_seq = row.seq;
                continue;
            }
            std::optional<vault::Key> key;
            if (const auto* k = holder.cache().lock().key(row.stream_id, static_cast<std::uint64_t>(row.epoch))) key = *k;
            if (!key) {
                auto rows = tables.fetch_share_keys(*s.token, row.stream_id, s.user_id);
                if (!rows) return std::unexpected(SyncError::transport(std::move(rows).error()));
                auto locked = holder.cache().lock();
                if (auto applied = share_store::apply_stream_keys(keys_context, locked, state, *rows); !applied)
                    return std::unexpected(SyncError::store(applied.error()));
                if (const auto* k = locked.key(row.stream_id, static_cast<std::uint64_t>(row.epoch))) key = *k;
            }
            if (!key) {
                hold(row.stream_id);
                continue;
            }
            std::optional<share_store::ShareOpVerdict> verdict;
            for (const auto& signing : devices[device]) {
                verdict = share_store::open_share_op_row(row, *roster, share_store::VerifyKeys{{device, signing}}, *key,
                                                   row.stream_id);
                if (std::holds_alternative<share_store::ShareOpAccepted>(*verdict)) break;
            }
            acc.last_seq = row.seq;
            if (!verdict || !std::holds_alternative<share_store::ShareOpAccepted>(*verdict)) {
                log.debug("a share row was passed", {{"stream", row.stream_id}, {"seq", std::to_string(row.seq)}});
                ++report.refused;
                continue;
            }
            acc.ops.push_back(remote_of(std::get<share_store::ShareOpAccepted>(std::move(*verdict)), row.op_id));
            if (auto by = share_author_of(acc.ops.back(), row.user_id, s.user_id)) acc.authors.push_back(std::move(*by));
        }
        for (auto& [stream, acc] : accumulators) {
            if (acc.last_seq == 0 || held.contains(stream)) continue;
            auto& state = states.at(stream);
            // As stored now: another pass may have linked it since this one began.
            if (state.local_id == state.stream_id) {
                std::optional<db::ShareState> now_stored;
                auto reread = s.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
                    now_stored = TRY(w.get_share_state(stream));
                    return {};
                });
                if (!reread) return std::unexpected(std::move(reread).error());
                if (now_stored) state = std::move(*now_stored);
            }
            auto linked = link_taken_up_stream(s, state, acc.ops, *page);
            if (!linked) return std::unexpected(std::move(linked).error());
            if (*linked == StreamLink::held) {
                hold(stream);
                continue;
            }
            if (state.kind == "list" && state.local_id == state.stream_id)
                if (auto list = carried_list(acc.ops)) {
                    auto bound = bind_to_list(s, state, *list);
                    if (!bound) return std::unexpected(std::move(bound).error());
                    if (*bound == Binding::gone) {
                        hold(stream);
                        continue;
                    }
                    if (*bound == Binding::in_other_share) {
                        auto settled = settle_duplicate_share(s, tables, state, *list, log);
                        if (!settled) return std::unexpected(std::move(settled).error());
                        using Outcome = DuplicateShare::Outcome;
                        if (settled->outcome == Outcome::won) hold(settled->other_stream);
                        if (settled->outcome == Outcome::lost || settled->outcome == Outcome::held) {
                            hold(stream);
                            continue;
                        }
                    }
                }
            const bool owner = state.role == db::ShareRole::owner;
            auto applied = s.db.apply_share_pull(stream, acc.ops, acc.last_seq, now_ms(), owner);
            if (!applied) {
                if (const auto* e = std::get_if<db::DbError>(&applied.error())) return std::unexpected(*e);
                return std::unexpected(SyncError::of(SyncError::Kind::NeedsUpdate));
            }
            if (auto noted = record_share_authors(s.db, acc.authors, share_now_text()); !noted)
                return std::unexpected(SyncError::store(noted.error()));
            report.applied += applied->applied;
            report.changed = report.changed || applied->changed;
            cursors[stream] = acc.last_seq;
        }
        if (page->size() < kSharePullPage) return report;
    }
}

}  // namespace orvane::sync
