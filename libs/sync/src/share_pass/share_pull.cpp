#include "orvane/sync/share_pass/share_pull.hpp"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <thread>
#include <variant>

#include "cycle/op_records.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/cycle/pull.hpp"
#include "orvane/sync/cycle/server_restored.hpp"
#include "orvane/sync/seal/pulled_page.hpp"
#include "orvane/sync/seal/row_workers.hpp"
#include "orvane/sync/share_store/share_rows.hpp"
#include "orvane/sync/share_store/stream_key_apply.hpp"
#include "orvane/sync/share_pass/share_authors.hpp"
#include "orvane/sync/share_pass/stream_link.hpp"
#include "orvane/sync/share_pass/share_duplicates.hpp"
#include "orvane/vault/roster.hpp"
#include "orvane/sync/share_pass/roster_in_force.hpp"

namespace orvane::sync {
namespace {

// A pull that caught up with a push under way looks again this much later,
// at most this many times.
constexpr auto kChasePause = std::chrono::milliseconds(300);
constexpr int kChaseLooks = 40;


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
        // This account's own share, begun on another computer: what was
        // written here before went only to the account's own stream.
        if (state.role == db::ShareRole::owner)
            TRY(w.requeue_content(db::ShareStreamContent{db::ShareKind::list, list_id, state.stream_id},
                                  db::RequeueClock::floor));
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
    // A later row of the page held the stream: what came before it is still written.
    bool held_after = false;
};

// The live streams as the pull begins, each from where its last pull ended.
struct LiveStreams {
    std::map<std::string, db::ShareState, std::less<>> states;
    ShareCursors cursors;
    // Up to here a stream is read again for columns added since: no one authored those rows anew.
    ShareCursors read_again;
};

std::expected<LiveStreams, SyncError> read_live_streams(const ShareSession& s) {
    LiveStreams live;
    std::map<std::string, std::int64_t> stored_cursors;
    auto read = s.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        auto all = w.list_share_states();
        if (!all) return std::unexpected(std::move(all).error());
        // One the last listing left out waits for the next listing to settle it.
        auto in_doubt = w.unlisted_shares();
        if (!in_doubt) return std::unexpected(std::move(in_doubt).error());
        for (auto& st : *all)
            if (db::live(st.status) && !in_doubt->contains(st.stream_id)) live.states.emplace(st.stream_id, std::move(st));
        auto c = w.load_share_cursors();
        if (!c) return std::unexpected(std::move(c).error());
        stored_cursors = std::move(*c);
        auto marks = w.load_read_again_marks();
        if (!marks) return std::unexpected(std::move(marks).error());
        for (auto& [id, mark] : *marks) live.read_again.emplace(id, mark);
        return {};
    });
    if (!read) return std::unexpected(std::move(read).error());
    for (const auto& [id, _] : live.states) live.cursors[id] = stored_cursors.contains(id) ? stored_cursors[id] : 0;
    return live;
}

// What one pull keeps from page to page: where each stream stands, which
// wait for a later pass, and the rosters and authors' devices read once.
struct Pull {
    const ShareSession& s;
    AccountIdentityHolder& holder;
    const base::Logger& log;
    LiveStreams live;
    ShareTables tables;
    share_store::ShareContext keys_context;
    std::set<std::string, std::less<>> held;
    // Folded into another stream here: nothing more of theirs is written.
    std::set<std::string, std::less<>> folded;
    DeviceKeys devices;
    std::set<std::string, std::less<>> certs_read;
    std::map<std::string, std::optional<vault::Roster>, std::less<>> rosters;
    RostersInForce in_force;
    SharePullReport report;

    void hold(const std::string& stream) {
        if (held.insert(stream).second) ++report.held_streams;
    }
};

ShareCursors unheld_cursors(const Pull& p) {
    ShareCursors asked;
    for (const auto& [id, seq] : p.live.cursors)
        if (!p.held.contains(id)) asked[id] = seq;
    return asked;
}

const vault::Roster* roster_of(Pull& p, const db::ShareState& state) {
    auto& roster = p.rosters[state.stream_id];
    if (!roster && state.roster) roster = share_store::parse_roster(state.stream_id, *state.roster, state.roster_version);
    return roster ? &*roster : nullptr;
}

const vault::PublicIdentity* author_on(const vault::Roster& roster, std::string_view user_id) {
    if (user_id == roster.owner_user_id) return &roster.owner_public;
    if (const auto* m = vault::find_roster_member(roster, user_id)) return &m->pub;
    return nullptr;
}

// The author's certificates are read once a pull, at their first row.
std::expected<bool, SyncError> device_certified(Pull& p, const ShareOpRow& row, const vault::PublicIdentity& author) {
    const std::pair device{row.user_id, row.device_id};
    if (!p.devices.contains(device) && !p.certs_read.contains(row.user_id)) {
        if (auto got = read_certificates(p.s, row.user_id, author, p.devices); !got)
            return std::unexpected(std::move(got).error());
        p.certs_read.insert(row.user_id);
    }
    return p.devices.contains(device);
}

// The stream's key of the row's epoch: the one opened before, else one of
// those the server keeps for this account.
std::expected<std::optional<vault::Key>, SyncError> epoch_key(Pull& p, const db::ShareState& state,
                                                              const ShareOpRow& row) {
    const auto epoch = static_cast<std::uint64_t>(row.epoch);
    if (auto key = p.holder.cache().stream_key(row.stream_id, epoch)) return key;
    auto rows = p.tables.fetch_share_keys(*p.s.token, row.stream_id, p.s.user_id);
    if (!rows) return std::unexpected(SyncError::transport(std::move(rows).error()));
    auto locked = p.holder.cache().lock();
    if (auto applied = share_store::apply_stream_keys(p.keys_context, locked, state, *rows); !applied)
        return std::unexpected(std::move(applied).error());
    const auto* k = locked.key(row.stream_id, epoch);
    if (!k) return std::optional<vault::Key>{};
    return std::optional<vault::Key>(*k);
}

// A row whose checks passed, with what opening it takes.
struct RowToOpen {
    const ShareOpRow* row = nullptr;
    const vault::Roster* roster = nullptr;
    const std::vector<vault::PublicKey32>* signing = nullptr;
    std::optional<vault::Key> key;
    std::optional<db::RemoteOp> op;  // set once opened, if it opened
    share_store::ShareOpRefusal refusal = share_store::ShareOpRefusal::unreadable;  // when it did not
};

std::string_view refusal_name(share_store::ShareOpRefusal r) {
    switch (r) {
        case share_store::ShareOpRefusal::no_write_access: return "NotAllowed";
        case share_store::ShareOpRefusal::field_not_allowed: return "NotItsToSend";
        case share_store::ShareOpRefusal::unreadable: break;
    }
    return "Unreadable";
}

// A device whose keys changed has a certificate for each: any may have signed
// the row. Touches nothing shared, so rows open on several threads.
void open_row(RowToOpen& job) {
    const ShareOpRow& row = *job.row;
    const std::pair device{row.user_id, row.device_id};
    for (const auto& signing : *job.signing) {
        auto verdict = share_store::open_share_op_row(row, *job.roster, share_store::VerifyKeys{{device, signing}},
                                                      *job.key, row.stream_id);
        if (auto* accepted = std::get_if<share_store::ShareOpAccepted>(&verdict)) {
            job.op = remote_of(std::move(*accepted), row.op_id);
            return;
        }
        // What the last key tried says: an earlier key may only fail the signature.
        job.refusal = std::get<share_store::ShareOpRefusal>(verdict);
    }
}

struct RowHeld {};
struct RowRefused {};
using RowCheck = std::variant<RowHeld, RowRefused, RowToOpen>;

// Held: the stream waits for what the row lacks. Refused: passed over for
// good. Otherwise the row is opened next, with the author's signing keys.
std::expected<RowCheck, SyncError> check_row(Pull& p, const db::ShareState& state, const ShareOpRow& row) {
    const auto* newest = roster_of(p, state);
    if (!newest) return RowHeld{};
    // Judged by the roster of the row's time: an editor made a viewer since wrote it as an editor.
    auto in_force = p.in_force.for_row(p.tables, *p.s.token, p.log, state, *newest, row);
    if (!in_force) return std::unexpected(std::move(in_force).error());
    const vault::Roster* roster = *in_force;
    const auto* author = author_on(*roster, row.user_id);
    if (!author) return RowRefused{};
    auto certified = device_certified(p, row, *author);
    if (!certified) return std::unexpected(std::move(certified).error());
    // A computer certifies itself before it pushes, so a row without a
    // certificate never gets one: waiting for it would stop the share for
    // everyone.
    if (!*certified) return RowRefused{};
    // No key can ever be numbered so: waiting for one would hold the stream for good.
    if (row.epoch < 0 || static_cast<std::uint64_t>(row.epoch) > share_store::kMaxStreamEpoch) return RowRefused{};
    auto key = epoch_key(p, state, row);
    if (!key) return std::unexpected(std::move(key).error());
    if (!*key) return RowHeld{};
    return RowToOpen{.row = &row,
                     .roster = roster,
                     .signing = &p.devices.at({row.user_id, row.device_id}),
                     .key = std::move(*key)};
}

using PageOps = std::map<std::string, Accumulator, std::less<>>;

// The page's new rows of streams not held, checked in order (a check may
// read from the server and holds its stream), then opened on a few threads,
// then gathered by stream in row order.
std::expected<PageOps, SyncError> check_page(Pull& p, const std::vector<ShareOpRow>& page) {
    std::vector<std::pair<const ShareOpRow*, RowCheck>> checked;
    for (const auto& row : page) {
        auto st = p.live.states.find(row.stream_id);
        if (st == p.live.states.end() || p.held.contains(row.stream_id) || row.seq <= p.live.cursors[row.stream_id])
            continue;
        ++p.report.considered;
        auto verdict = check_row(p, st->second, row);
        if (!verdict) return std::unexpected(std::move(verdict).error());
        if (std::holds_alternative<RowHeld>(*verdict)) p.hold(row.stream_id);
        checked.emplace_back(&row, std::move(*verdict));
    }
    std::vector<RowToOpen*> jobs;
    for (auto& [_, verdict] : checked)
        if (auto* job = std::get_if<RowToOpen>(&verdict)) jobs.push_back(job);
    on_row_workers(jobs.size(), default_open_workers(), [&](std::size_t i) { open_row(*jobs[i]); });

    PageOps by_stream;
    for (auto& [row, verdict] : checked) {
        if (std::holds_alternative<RowHeld>(verdict)) {
            if (auto acc = by_stream.find(row->stream_id); acc != by_stream.end()) acc->second.held_after = true;
            continue;
        }
        auto& acc = by_stream[row->stream_id];
        acc.last_seq = row->seq;
        auto* job = std::get_if<RowToOpen>(&verdict);
        if (!job || !job->op) {
            if (job)
                p.log.debug("a share row was passed", {{"stream", row->stream_id},
                                                       {"seq", row->seq},
                                                       {"why", std::string(refusal_name(job->refusal))}});
            ++p.report.refused;
            continue;
        }
        acc.ops.push_back(std::move(*job->op));
        const auto mark = p.live.read_again.find(row->stream_id);
        if (mark != p.live.read_again.end() && row->seq <= mark->second) continue;
        if (auto by = share_author_of(acc.ops.back(), row->user_id, p.s.user_id)) acc.authors.push_back(std::move(*by));
    }
    return by_stream;
}

// As stored now: another pass may have linked it since this one began.
std::expected<void, SyncError> reread_unlinked(const ShareSession& s, db::ShareState& state) {
    if (state.local_id != state.stream_id) return {};
    auto now_stored = stored_share_state(s, state.stream_id);
    if (!now_stored) return std::unexpected(std::move(now_stored).error());
    if (*now_stored) state = std::move(**now_stored);
    return {};
}

// A taken-up list stream is bound to the list its operations carry; when
// another share here holds that list, the two are settled. False when the
// stream waits.
std::expected<bool, SyncError> bind_carried_list(Pull& p, db::ShareState& state, const std::vector<db::RemoteOp>& ops) {
    if (state.kind != db::ShareKind::list || state.local_id != state.stream_id) return true;
    auto list = carried_list(ops);
    if (!list) return true;
    auto bound = bind_to_list(p.s, state, *list);
    if (!bound) return std::unexpected(std::move(bound).error());
    if (*bound == Binding::gone) return false;
    if (*bound == Binding::in_other_share) {
        auto settled = settle_duplicate_share(p.s, p.tables, state, *list, p.log);
        if (!settled) return std::unexpected(std::move(settled).error());
        using Outcome = DuplicateShare::Outcome;
        if (settled->outcome == Outcome::won) {
            p.hold(settled->other_stream);
            p.folded.insert(settled->other_stream);
        }
        if (settled->outcome == Outcome::lost || settled->outcome == Outcome::held) return false;
    }
    return true;
}

// The cursor moves only once the operations and their authors are stored,
// together: a failure reads them all again.
std::expected<void, SyncError> apply_ops(Pull& p, const std::string& stream, const db::ShareState& state,
                                         const Accumulator& acc) {
    const bool owner = state.role == db::ShareRole::owner;
    const auto now = share_now_text();
    auto applied = p.s.db.apply_share_pull(stream, acc.ops, acc.last_seq, now_ms(), owner, acc.authors, now);
    if (!applied) {
        if (const auto* e = std::get_if<db::DbError>(&applied.error())) return std::unexpected(*e);
        return std::unexpected(SyncError::of(SyncError::Kind::NeedsUpdate));
    }
    p.report.applied += applied->applied;
    p.report.changed = p.report.changed || applied->changed;
    p.live.cursors[stream] = acc.last_seq;
    return {};
}

// A stream's checked operations of the page: its item linked, its list
// bound, then applied; a stream that must wait is held instead.
std::expected<void, SyncError> take_stream(Pull& p, const std::string& stream, const Accumulator& acc,
                                           const std::vector<ShareOpRow>& page) {
    auto& state = p.live.states.at(stream);
    if (auto reread = reread_unlinked(p.s, state); !reread) return std::unexpected(std::move(reread).error());
    auto linked = link_taken_up_stream(p.s, state, acc.ops, page);
    if (!linked) return std::unexpected(std::move(linked).error());
    if (*linked == StreamLink::held) {
        p.hold(stream);
        return {};
    }
    auto bound = bind_carried_list(p, state, acc.ops);
    if (!bound) return std::unexpected(std::move(bound).error());
    if (!*bound) {
        p.hold(stream);
        return {};
    }
    return apply_ops(p, stream, state, acc);
}

// How a page ended: full, it may have more behind it; `from_others` when
// another computer wrote some of a full page's rows.
struct PageEnd {
    bool full = false;
    bool from_others = false;
};

// A page's operations taken stream by stream.
std::expected<PageEnd, SyncError> take_page(Pull& p, const std::vector<ShareOpRow>& page) {
    auto by_stream = check_page(p, page);
    if (!by_stream) return std::unexpected(std::move(by_stream).error());
    for (const auto& [stream, acc] : *by_stream) {
        if (acc.last_seq == 0 || p.folded.contains(stream) || (p.held.contains(stream) && !acc.held_after)) continue;
        if (auto taken = take_stream(p, stream, acc, page); !taken) return std::unexpected(std::move(taken).error());
    }
    // A server ends a page at its bytes too: a short page that reached them may have more behind it.
    std::size_t bytes = 0;
    for (const ShareOpRow& row : page) bytes += row.ciphertext.size();
    PageEnd end{.full = page.size() >= kSharePullPage || bytes >= kPullMoreBytes};
    // This computer's own rows read back have no writer to wait for.
    end.from_others = end.full && std::ranges::any_of(page, [&](const ShareOpRow& row) {
                          return row.device_id != p.s.device_id;
                      });
    return end;
}

// A stream's counter below where this computer has read it to: the server
// went back, and what it numbers from here on would be skipped as read.
std::optional<SyncError> went_back(const Pull& p, const ShareCursors& asked, const SharePage& page) {
    if (!page.heads) return std::nullopt;
    for (const auto& [stream, head] : *page.heads) {
        auto at = asked.find(stream);
        if (at != asked.end() && head < at->second) return note_server_restored(p.s.db, stream, at->second, p.log);
    }
    return std::nullopt;
}

// A failed page that may be one stream's alone: an answer past what this
// computer reads, or a refusal of that stream. Not a refusal of the computer.
bool stream_only(const TransportError& e) {
    if (e.kind == TransportKind::Refused) return !tells_computer_removed(e);
    return e.kind == TransportKind::Rejected || e.kind == TransportKind::Malformed;
}

// Each stream's page read alone, after a page of them all could not be read,
// so that one stream's must not stop the others. A stream whose own page
// fails so waits for a later pass where it is.
std::expected<PageEnd, SyncError> pull_one_by_one(Pull& p, const ShareCursors& asked) {
    PageEnd all;
    for (const auto& [stream, _] : asked) {
        if (share_halted(p.s)) return std::unexpected(SyncError::of(SyncError::Kind::Stopped));
        if (p.held.contains(stream)) continue;
        const ShareCursors one{{stream, p.live.cursors[stream]}};
        auto page = p.tables.pull_share_page(*p.s.token, one, kSharePullPage);
        if (!page && stream_only(page.error())) {
            p.log.warn("a share's operations couldn't be read: it waits",
                       {{"stream", stream}, {"error", page.error().text()}});
            p.hold(stream);
            if (!p.report.stream_failure) p.report.stream_failure = SyncError::transport(std::move(page).error());
            continue;
        }
        if (!page) return std::unexpected(SyncError::transport(std::move(page).error()));
        if (auto restored = went_back(p, one, *page)) return std::unexpected(std::move(*restored));
        auto end = take_page(p, page->rows);
        if (!end) return std::unexpected(std::move(end).error());
        all.full = all.full || end->full;
        all.from_others = all.from_others || end->from_others;
    }
    return all;
}

}  // namespace

std::expected<SharePullReport, SyncError> pull_shared_ops(const ShareSession& s, AccountIdentityHolder& holder,
                                                          const base::Logger& log,
                                                          const std::set<std::string, std::less<>>& quiet) {
    auto live = read_live_streams(s);
    if (!live) return std::unexpected(std::move(live).error());
    for (const auto& id : quiet) {
        live->states.erase(id);
        live->cursors.erase(id);
    }
    if (live->states.empty()) return SharePullReport{};
    Pull p{.s = s,
           .holder = holder,
           .log = log,
           .live = std::move(*live),
           .tables = ShareTables(*s.transport),
           .keys_context = {s.db, s.user_id, log, share_now_text()}};
    struct {
        bool full_seen = false;
        std::uint64_t considered = 0;  // when the last look began
        int looks = 0;
    } chase;
    while (true) {
        if (share_halted(s)) return std::unexpected(SyncError::of(SyncError::Kind::Stopped));
        const auto asked = unheld_cursors(p);
        if (asked.empty()) return p.report;
        auto page = p.tables.pull_share_page(*s.token, asked, kSharePullPage);
        std::expected<PageEnd, SyncError> end = PageEnd{};
        if (!page && stream_only(page.error()) && asked.size() > 1) {
            log.warn("the shares' operations couldn't be read together: reading them one by one",
                     {{"error", page.error().text()}});
            end = pull_one_by_one(p, asked);
        } else if (!page) {
            return std::unexpected(SyncError::transport(std::move(page).error()));
        } else if (auto restored = went_back(p, asked, *page)) {
            return std::unexpected(std::move(*restored));
        } else {
            end = take_page(p, page->rows);
        }
        if (!end) return std::unexpected(std::move(end).error());
        if (end->full) {
            chase.full_seen = chase.full_seen || end->from_others;
            continue;
        }
        // Caught up with a stream that came in full pages from another
        // computer: it may be pushing still, and its next notice waits out
        // the realtime spacing. A look shortly after, as long as each brings more.
        if (!chase.full_seen || p.report.considered == chase.considered || chase.looks >= kChaseLooks)
            return p.report;
        chase.considered = p.report.considered;
        ++chase.looks;
        std::this_thread::sleep_for(kChasePause);
    }
}

}  // namespace orvane::sync
