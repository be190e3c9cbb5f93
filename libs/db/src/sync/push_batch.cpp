#include "sync/push_batch.hpp"

#include <algorithm>
#include <limits>
#include <set>
#include <tuple>

#include "capture/change_recorder.hpp"
#include "capture/entity_snapshot.hpp"
#include "capture/outbox.hpp"
#include "capture/share_scope.hpp"
#include "clock/clock_service.hpp"
#include "core/transaction.hpp"
#include "store/group_repo.hpp"
#include "orvane/domain/hlc.hpp"

namespace orvane::db::sync {

namespace {

constexpr std::string_view kItemsOfGroupSql =
    "SELECT rowid, op_id, list_id, entity, entity_id, field, value_json, hlc, attempts, actor, stream_id "
    "FROM outbox WHERE hlc = ?1 AND attempts < ?2 AND stream_id IS ?3 AND rowid > ?4 "
    "AND entity || ' ' || entity_id IN (SELECT value FROM json_each(?5)) ORDER BY rowid";

PushOp push_op_of(PendingOutboxRow row) {
    return PushOp{.row = row.rowid,
                  .op_id = std::move(row.op_id),
                  .list_id = std::move(row.list_id),
                  .entity = std::string(entity_name(row.entity)),
                  .entity_id = std::move(row.entity_id),
                  .field = std::move(row.field),
                  .val = std::move(row.value),
                  .hlc = std::move(row.hlc),
                  .attempts = row.attempts,
                  .actor = std::move(row.actor),
                  .stream_id = std::move(row.stream_id)};
}

// Which of a snapshot's fields travel on this stream; none: all of them.
DbResult<std::optional<bool>> carries_shared(Connection& conn, Entity kind, const Snapshot& row,
                                             const std::optional<std::string>& stream_id) {
    if (stream_id) return std::optional<bool>(true);
    if (kind == Entity::tag || !TRY(sharing_active(conn))) return std::optional<bool>{};
    // A deleted group no longer counts as shared, nor one restored before its
    // share ended: the account's other computers must hold the delete (or the
    // restore) before they see the share stopped.
    if (kind == Entity::list_group &&
        (snapshot_flag(row, "is_deleted") || TRY(group_share_ending(conn, snapshot_text(row, "id").value_or("")))))
        return std::optional<bool>{};
    const auto scope = TRY(share_scope_of_change(conn, kind, row));
    if (!effective_stream(scope)) return std::optional<bool>{};
    return std::optional<bool>(false);
}

DbResult<void> prepare_snapshot(Connection& conn, PendingOutboxRow& row, PushOp& op) {
    std::map<std::string, std::string> fc;
    {
        auto st = TRY(conn.prepare("SELECT field, hlc FROM field_clocks WHERE entity = ?1 AND entity_id = ?2"));
        TRY(st.bind_all(entity_name(row.entity), row.entity_id));
        while (TRY(st.step())) fc.emplace(TRY(st.text(0)), TRY(st.text(1)));
    }
    auto rows = TRY(load_entity_json(conn, row.entity, kById, row.entity_id));
    auto found = rows.find(row.entity_id);
    if (found == rows.end()) {
        op.fc = std::move(fc);
        return {};
    }
    Snapshot current = std::move(found->second);
    TRY(apply_rolled_fields(conn, row.entity, row.entity_id, current));
    const auto shared_only = TRY(carries_shared(conn, row.entity, current, row.stream_id));
    nlohmann::json val = nlohmann::json::object();
    for (const auto& [name, value] : current.items()) {
        if (is_unsynced_key(name)) continue;
        if ((name == "day_mark" || name == "series_mark") && value.is_null()) continue;
        if (name == "is_private" && value.is_number() && value == 0) continue;
        if (shared_only && (share_field_scope(row.entity, name) == ShareScope::shared) != *shared_only) continue;
        val[name] = value;
    }
    if (shared_only)
        std::erase_if(fc, [&](const auto& entry) { return !val.contains(entry.first); });
    op.val = std::move(val);
    op.fc = std::move(fc);
    return {};
}

// The fields a pushed operation stands for, each with its clock.
std::vector<std::pair<std::string, std::string>> pushed_fields(const PushOp& op) {
    if (op.field) return {{*op.field, op.hlc}};
    std::set<std::string> names;
    if (op.fc)
        for (const auto& [name, _] : *op.fc) names.insert(name);
    if (op.val.is_object())
        for (const auto& [name, _] : op.val.items()) names.insert(name);
    names.erase("id");
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& name : names) {
        std::string clock = op.hlc;
        if (op.fc)
            if (auto it = op.fc->find(name); it != op.fc->end()) clock = it->second;
        out.emplace_back(name, std::move(clock));
    }
    return out;
}

using ItemKey = std::pair<Entity, std::string>;

ItemKey item_of(const PendingOutboxRow& r) { return {r.entity, r.entity_id}; }

// The rows of one clock group that come after `after` and belong to the given
// items, in rowid order.
DbResult<std::vector<PendingOutboxRow>> group_rows_of_items(Connection& conn, const std::optional<std::string>& stream_id,
                                                            std::string_view hlc, std::int64_t after,
                                                            const std::set<ItemKey>& items) {
    nlohmann::json keys = nlohmann::json::array();
    for (const auto& [kind, id] : items) keys.push_back(std::string(entity_name(kind)) + ' ' + id);
    auto st = TRY(conn.prepare(kItemsOfGroupSql));
    TRY(st.bind(1, hlc));
    TRY(st.bind(2, kPushAttemptLimit));
    TRY(st.bind(3, stream_id));
    TRY(st.bind(4, after));
    TRY(st.bind(5, keys.dump()));
    std::vector<PendingOutboxRow> out;
    while (TRY(st.step())) out.push_back(TRY(outbox_row_from_row(st)));
    return out;
}

// A clock group larger than a batch is a bulk change: a share's copy of a
// list, a seed, a hand-over, an import. Sent whole it would pass the server's
// cap on one push, so it goes a batch at a time, cut between items: every
// item's rows of the clock travel together, and no receiver holds half of
// one item's edit. One item's rows larger than the batch go whole, unless
// the server refused them as too large even alone (`split_items`).
// `rows`: the first size + 1 rows or more, all of the group.
template <typename Sent>
DbResult<std::vector<PendingOutboxRow>> cut_clock_group(Connection& conn, const std::optional<std::string>& stream_id,
                                                        std::vector<PendingOutboxRow> rows, std::size_t size,
                                                        bool split_items, const Sent& was_sent) {
    if (split_items) {
        rows.resize(size);
        return rows;
    }
    std::size_t cut = size;
    while (cut > 0 && item_of(rows[cut]) == item_of(rows[cut - 1])) --cut;
    const std::string hlc = rows.front().hlc;
    std::set<ItemKey> items;
    if (cut > 0) {
        rows.resize(cut);
        for (const auto& r : rows) items.insert(item_of(r));
    } else {
        items.insert(item_of(rows.front()));
        rows.clear();
    }
    // Rows of these items written apart from the others of the clock come too.
    const std::int64_t after = rows.empty() ? 0 : rows.back().rowid;
    for (auto& r : TRY(group_rows_of_items(conn, stream_id, hlc, after, items)))
        if (!was_sent(r)) rows.push_back(std::move(r));
    return rows;
}

}  // namespace

DbResult<std::vector<PushOp>> outbox_batch_in(Connection& conn, const std::optional<std::string>& stream_id,
                                              std::size_t size, const BatchesAhead& ahead, bool split_items) {
    if (size == 0) return std::vector<PushOp>{};
    const std::size_t wanted = size + ahead.op_ids.size();
    const auto limit = wanted >= static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max())
                           ? std::numeric_limits<std::int64_t>::max()
                           : static_cast<std::int64_t>(wanted) + 1;
    auto rows = TRY(read_outbox_batch(conn, stream_id, kPushAttemptLimit, limit));
    const auto was_sent = [&](const PendingOutboxRow& r) { return ahead.op_ids.contains(r.op_id); };
    std::erase_if(rows, was_sent);
    if (rows.size() > size) {
        const std::string edge = rows[size - 1].hlc;  // a copy: the rows may be cleared below
        if (rows[size].hlc != edge) {
            rows.resize(size);
        } else {
            std::size_t start = size - 1;
            while (start > 0 && rows[start - 1].hlc == edge) --start;
            if (start > 0) rows.resize(start);
            else rows = TRY(cut_clock_group(conn, stream_id, std::move(rows), size, split_items, was_sent));
        }
    }
    if (!ahead.items.empty()) {
        // A row of an item still on its way waits for that batch's
        // acknowledgement: its base is what that writes, not what is stored now.
        // A task waits too while a list is on its way unanswered.
        auto cut = std::ranges::find_if(rows, [&](const PendingOutboxRow& r) {
            return ahead.items.contains({std::string(entity_name(r.entity)), r.entity_id}) ||
                   (ahead.list_unanswered && r.entity == Entity::task);
        });
        auto end = cut;
        if (cut != rows.end() && cut->field)
            while (end != rows.begin() && std::prev(end)->hlc == cut->hlc) --end;
        rows.erase(end, rows.end());
    }
    std::vector<PushOp> out;
    out.reserve(rows.size());
    for (auto& row : rows) {
        PendingOutboxRow kept = row;
        PushOp op = push_op_of(std::move(row));
        if (op.field) {
            auto base = TRY(conn.query_optional_text(
                "SELECT base_hlc FROM field_clocks WHERE entity = ?1 AND entity_id = ?2 AND field = ?3", op.entity,
                op.entity_id, *op.field));
            op.base = std::move(base);
        } else {
            TRY(prepare_snapshot(conn, kept, op));
        }
        out.push_back(std::move(op));
    }
    return out;
}

DbResult<void> catch_up_base(Connection& conn, std::string_view node, std::string_view entity,
                             std::string_view entity_id, std::string_view field) {
    // A later local write of the field still waits.
    if (TRY(conn.query_int64("SELECT EXISTS (SELECT 1 FROM outbox WHERE entity = ?1 AND entity_id = ?2 AND field = ?3)",
                             entity, entity_id, field)) != 0)
        return {};
    auto st = TRY(conn.prepare("SELECT hlc, base_hlc FROM field_clocks WHERE entity = ?1 AND entity_id = ?2 AND field = ?3"));
    TRY(st.bind_all(entity, entity_id, field));
    if (!TRY(st.step())) return {};
    const auto hlc = TRY(st.text(0));
    const auto base = TRY(st.optional_text(1));
    st.reset();
    const auto clock = domain::parse_hlc(hlc);
    if (!clock || clock->node.empty() || clock->node == node) return {};
    if (base && domain::compare_hlc_text(hlc, *base) <= 0) return {};
    TRY(conn.execute("UPDATE field_clocks SET base_hlc = ?4 WHERE entity = ?1 AND entity_id = ?2 AND field = ?3", entity,
                     entity_id, field, hlc));
    return {};
}

DbResult<std::int64_t> acknowledge_pushed_ops(Connection& conn, std::span<const PushOp> ops) {
    if (ops.empty()) return 0;
    return detail::in_transaction(conn, detail::TxMode::immediate, [&]() -> DbResult<std::int64_t> {
        const auto node = TRY(hlc_node_id(conn));
        // The fields whose stored clock is another computer's: only their bases may need
        // to catch up below. A clock of this computer's own never does.
        std::set<std::tuple<std::string, std::string, std::string>> foreign;
        const auto note_clock = [&](const PushOp& op, const std::string& field, std::string_view stored) {
            if (!op.field || *op.field != field) return;
            const auto clock = domain::parse_hlc(stored);
            if (clock && !clock->node.empty() && clock->node != node) foreign.emplace(op.entity, op.entity_id, field);
        };
        for (const auto& op : ops) {
            for (const auto& [field, clock] : pushed_fields(op)) {
                // A task's status base tells the clash rule which other computer's status this one
                // had seen; its own pushed clock there would let a reopen that never saw a
                // completion keep it here alone, and the computers would end apart.
                const bool seen_only = op.entity == "task" && field == "status";
                auto st = TRY(conn.prepare(
                    "SELECT base_hlc, hlc FROM field_clocks WHERE entity = ?1 AND entity_id = ?2 AND field = ?3"));
                TRY(st.bind_all(op.entity, op.entity_id, field));
                const bool found = TRY(st.step());
                std::optional<std::string> base;
                if (found) {
                    base = TRY(st.optional_text(0));
                    note_clock(op, field, TRY(st.text(1)));
                } else {
                    note_clock(op, field, clock);
                }
                st.reset();
                if (!found) {
                    TRY(conn.execute("INSERT INTO field_clocks (entity, entity_id, field, hlc, base_hlc) "
                                     "VALUES (?1, ?2, ?3, ?4, ?5)",
                                     op.entity, op.entity_id, field, clock,
                                     seen_only ? std::optional<std::string>{} : std::optional<std::string>{clock}));
                    continue;
                }
                if (seen_only) continue;
                // A base a later remote value set stays.
                if (base && domain::compare_hlc_text(clock, *base) < 0) continue;
                TRY(conn.execute("UPDATE field_clocks SET base_hlc = ?4 WHERE entity = ?1 AND entity_id = ?2 AND field = ?3",
                                 op.entity, op.entity_id, field, clock));
            }
        }
        // By rowid, a row per statement: the rows of a batch sit side by side in the
        // table and its clock-ordered indexes, so few pages are written; the op id
        // tells a row that took the rowid of one deleted meanwhile.
        std::int64_t deleted = 0;
        for (const auto& op : ops) deleted += TRY(conn.execute("DELETE FROM outbox WHERE rowid = ?1 AND op_id = ?2", op.row, op.op_id));
        for (const auto& [entity, entity_id, field] : foreign) TRY(catch_up_base(conn, node, entity, entity_id, field));
        return deleted;
    });
}

DbResult<std::int64_t> count_parked_outbox_ops(Connection& conn) {
    return std::max<std::int64_t>(0, TRY(conn.query_int64(kCountParkedSql)));
}

DbResult<std::int64_t> drop_superseded_parked_ops(Connection& conn) {
    std::vector<std::string> superseded;
    {
        auto st = TRY(conn.prepare(
            "SELECT o.op_id, o.hlc, c.base_hlc FROM outbox o JOIN field_clocks c ON c.entity = o.entity AND "
            "c.entity_id = o.entity_id AND c.field = o.field WHERE o.attempts >= 3 AND c.base_hlc IS NOT NULL"));
        while (TRY(st.step()))
            if (domain::compare_hlc_text(TRY(st.text_view(2)), TRY(st.text_view(1))) > 0)
                superseded.push_back(TRY(st.text(0)));
    }
    std::int64_t dropped = 0;
    for (const auto& id : superseded)
        dropped += TRY(conn.execute("DELETE FROM outbox WHERE op_id = ?1 AND attempts >= ?2", id, kPushAttemptLimit));
    return dropped;
}

DbResult<std::optional<std::string>> parked_item_name(Connection& conn) {
    return conn.query_optional_text(kParkedItemSql);
}

DbResult<bool> has_pending_shared_ops(Connection& conn) {
    return TRY(conn.query_int64("SELECT EXISTS(SELECT 1 FROM outbox WHERE stream_id IS NOT NULL AND attempts < ?1)",
                                kPushAttemptLimit)) != 0;
}

}  // namespace orvane::db::sync
