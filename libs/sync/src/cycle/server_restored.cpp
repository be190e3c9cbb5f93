/*
 * Notices a server that was put back from an older copy, stops sync with a stored mark, and
 * repairs both sides once the mark is cleared. Clearing it leaves further marks for work still
 * owed, which later steps read and empty when their part is done. All of this state lives in the
 * database, so it outlasts a restart.
 */
#include "orvane/sync/cycle/server_restored.hpp"

#include <algorithm>
#include <string>

#include "orvane/db/share/share_work.hpp"
#include "orvane/sync/clients/account_tables.hpp"
#include "orvane/vault/crypto.hpp"

namespace orvane::sync {

// New rows must be numbered above what was already pulled. With the cursor at 50, an inserted row
// numbered 50 shows a server that went back, while a seq_max of 50 only says that nothing is
// newer, and 49 shows it again. A cursor of 0 has nothing to compare with.
bool push_answer_went_back(const nlohmann::json& answer, std::int64_t cursor) {
    if (!answer.is_object() || cursor <= 0) return false;
    if (auto inserted = answer.find("inserted"); inserted != answer.end() && inserted->is_array())
        for (const auto& row : *inserted) {
            if (!row.is_object()) continue;
            auto seq = row.find("seq");
            if (seq != row.end() && seq->is_number_integer() && seq->get<std::int64_t>() <= cursor) return true;
        }
    auto top = answer.find("seq_max");
    return top != answer.end() && top->is_number_integer() && top->get<std::int64_t>() < cursor;
}

SyncError note_server_restored(const db::Database& db, std::string_view stream, std::int64_t cursor,
                               const base::Logger& log) {
    log.error("the server numbers again what this computer has pulled: it was restored from an older copy; "
              "sync stops until it is switched off and on",
              {{"stream", stream}, {"cursor", cursor}});
    // Stored before the error is answered, so unless_server_restored refuses later cycles too. If
    // storing fails, the caller gets the database error instead.
    if (auto marked = db.set_meta(kServerRestoredMark, stream); !marked) return SyncError(marked.error());
    return SyncError::of(SyncError::Kind::ServerRestored);
}

std::expected<void, SyncError> unless_server_restored(const db::Database& db) {
    auto mark = db.get_meta(kServerRestoredMark);
    // A mark that can't be read stops sync as well, since the server may have gone back.
    if (!mark) return std::unexpected(SyncError(mark.error()));
    if (*mark && !(*mark)->empty()) return std::unexpected(SyncError::of(SyncError::Kind::ServerRestored));
    return {};
}

db::DbResult<bool> clear_server_restored(const db::Database& db) {
    auto mark = TRY(db.get_meta(kServerRestoredMark));
    if (!mark || mark->empty()) return false;
    // The cursors first: a mark left by a failure between is cleared again.
    TRY(db.save_sync_cursor(0));
    TRY(db.share_work([](db::ShareWork& w) -> db::DbResult<bool> {
        TRY(w.read_share_streams_again());
        return true;
    }));
    // These marks hold work for later: keeps_unlisted_shares reads the first, give_back_list_keys
    // the second.
    TRY(db.set_meta(kSharesKeptMark, "1"));
    TRY(db.set_meta(kListKeysOwedMark, "1"));
    TRY(db.set_meta(kCertificateOwedMark, "1"));
    TRY(db.set_meta(kIdentityOwedMark, "1"));
    // Emptied last: until then sync stays refused, and a call after a failure goes through every
    // step again.
    TRY(db.set_meta(kServerRestoredMark, ""));
    return true;
}

std::expected<void, SyncError> give_back_list_keys(StreamContext& ctx) {
    if (TRY(ctx.db.get_meta(kListKeysOwedMark)).value_or("") != "1") return {};
    AccountTables tables(ctx.transport);
    auto held = tables.fetch_list_keys(ctx.access_token);
    if (!held) return std::unexpected(SyncError::transport(std::move(held).error()));
    std::size_t given = 0;
    for (const auto& mine : TRY(ctx.db.list_keys())) {
        // List and epoch must both match. If the server holds epoch 1 of a list and this computer
        // holds 1 and 2, only 2 is sent.
        if (std::ranges::any_of(*held, [&](const ListKeyRow& r) { return r.list_id == mine.list_id && r.epoch == mine.epoch; }))
            continue;
        const nlohmann::json row = list_key_row_to_json(
            {ctx.user_id, mine.list_id, mine.epoch, vault::base64_encode(mine.wrapped), std::nullopt, ctx.keys.device_id});
        auto sent = ctx.transport.send_with_session_retry({.method = "POST", .path = "/rest/v1/orvane_sync_list_keys",
                                                           .bearer = &ctx.access_token, .body = row,
                                                           .prefer = "return=minimal"});
        // 409: another of the account's computers gave it back first.
        if (!sent && sent.error().status != 409)
            return std::unexpected(SyncError::transport(
                classify_backend_response("/rest/v1/orvane_sync_list_keys", sent.error(), ctx.transport.log())));
        ++given;
    }
    if (given > 0) ctx.log.info("list keys the restored server lacked were given back", {{"count", given}});
    // Reached only when no key failed. After a failure the mark stays, and the next run fetches
    // the server's rows again and skips those it already has.
    TRY(ctx.db.set_meta(kListKeysOwedMark, ""));
    return {};
}

// True while the mark is set and a live share held here is missing from the server's list, so that
// its absence isn't taken for its end. The first list that names every live share empties the
// mark, and from then on the answer is false.
std::expected<bool, SyncError> keeps_unlisted_shares(const db::Database& db, const std::vector<StreamRow>& listed,
                                                     const base::Logger& log) {
    if (TRY(db.get_meta(kSharesKeptMark)).value_or("") != "1") return false;
    bool all_listed = true;
    TRY(db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        for (const auto& st : TRY(w.list_share_states()))
            if (db::live(st.status) &&
                std::ranges::none_of(listed, [&](const StreamRow& r) { return r.stream_id == st.stream_id; }))
                all_listed = false;
        return {};
    }));
    if (!all_listed) return true;
    TRY(db.set_meta(kSharesKeptMark, ""));
    log.info("the restored server lists every share held here again: shares it leaves out end again");
    return false;
}

}  // namespace orvane::sync
