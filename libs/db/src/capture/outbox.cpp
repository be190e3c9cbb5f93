/*
 * Writes changes to the outbox table, aimed at a share stream or at the personal one (no stream
 * id), and reads them back in push order. For a changed field, write_field_change moves the clock,
 * has route_target choose the stream, and then holds the operation in a RowWrites or inserts it at
 * once. Held work reaches the database only through RowWrites::flush, so whoever holds a row must
 * flush it. Whole items go out through write_entity_op to a stream the caller chose. With sync
 * capture off no operations are written, though clocks still move.
 */
#include "capture/outbox.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "orvane/base/uuid.hpp"
#include "json/json_columns.hpp"
#include "capture/snapshot_filters.hpp"

namespace orvane::db {
namespace {

// Gives one line without spaces. Invalid UTF-8 is replaced, where the default handler would throw.
std::string compact(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// JSON null, false and 0 say nothing; everything else is a set value.
bool value_is_set(const nlohmann::json& v) {
    if (v.is_null()) return false;
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return v.get<std::int64_t>() != 0;
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() != 0;
    // Texts, arrays and objects count as set even when empty, and so does the real number 0.0.
    return true;
}

}  // namespace

bool is_unsynced_key(std::string_view key) {
    return std::find(UNSYNCED.begin(), UNSYNCED.end(), key) != UNSYNCED.end();
}

std::optional<Entity> entity_from_name(std::string_view name) {
    for (auto e : {Entity::task, Entity::list, Entity::subtask, Entity::tag, Entity::list_group})
        if (entity_name(e) == name) return e;
    return std::nullopt;
}

DbResult<void> insert_field_clock(UnitOfWork& uow, Entity kind, std::string_view entity_id, std::string_view field,
                                  std::string_view hlc) {
    // A field of a row has one clock. A second write replaces hlc without comparing the two, so
    // the caller has to pass the newer stamp.
    TRY(uow.connection().execute(
        "INSERT INTO field_clocks (entity, entity_id, field, hlc) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (entity, entity_id, field) DO UPDATE SET hlc = excluded.hlc",
        entity_name(kind), entity_id, field, hlc));
    return {};
}

namespace {

// An operation's new id and its value's text, as the outbox keeps them.
DbResult<std::pair<std::string, std::string>> op_id_and_value(UnitOfWork& uow, const OutboxOp& op) {
    auto id = uow.new_row_id();
    if (!id) return std::unexpected(DbError::internal("no random source for an operation id"));
    // Exceptions end here and become a Json error, since callers work with DbResult.
    try {
        return std::pair{id->to_string(), compact(op.value)};
    } catch (const std::exception& e) {
        return std::unexpected(DbError::json(e.what()));
    }
}

}  // namespace

DbResult<void> write_outbox_op(UnitOfWork& uow, const OutboxOp& op, const std::optional<std::string>& stream_id) {
    if (!uow.sync_capture()) return {};
    std::optional<std::string> actor;
    if (const auto& a = uow.context().actor) actor = actor_to_json(*a);
    auto [id, value] = TRY(op_id_and_value(uow, op));
    TRY(uow.connection().execute(
        "INSERT INTO outbox (op_id, list_id, entity, entity_id, field, value_json, hlc, actor, stream_id) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
        id, op.list_id, entity_name(op.kind), op.entity_id, op.field, value, op.hlc, actor, stream_id));
    uow.mark_changed();
    return {};
}

// There are three answers: no outer value means write nothing, an outer value holding none means
// the personal stream, and one holding an id means that share stream. It may clear op.list_id, so
// it has to run before the operation is stored.
DbResult<std::optional<std::optional<std::string>>> route_target(OutboxOp& op, const ChangeScope& scope,
                                                                 const std::optional<std::string>& origin_stream) {
    using Target = std::optional<std::optional<std::string>>;
    const std::string field = op.field.value_or("");
    auto route = share_route::route(op.kind, field, scope.stream, scope.list_private, scope.is_private, scope.locked);
    if (std::holds_alternative<RouteRefused>(route)) {
        // A refusal turns into a personal write only when the field isn't shared and the value
        // says nothing. A null, false or 0 in such a field passes; a 1 there is an error, and so
        // is even a null in a shared field.
        if (value_is_set(op.value) || share_field_scope(op.kind, field) != ShareScope::not_shared) {
            std::string msg = "this share doesn't let you change ";
            msg += entity_name(op.kind);
            msg += ' ';
            msg += field;
            return std::unexpected(DbError::share_role(std::move(msg)));
        }
        route = RoutePersonal{};
    }
    if (auto* share = std::get_if<RouteShare>(&route)) {
        // The move already sent the whole item to this stream, so the field is left out. A field
        // bound for another stream is still written.
        if (origin_stream && *origin_stream == share->stream_id) return Target{};
        return Target(std::optional<std::string>(share->stream_id));
    }
    // A member's own copy of a change to someone else's item belongs to no list.
    if (scope.stream && scope.stream->role != StreamRole::owner) op.list_id.reset();
    return Target(std::optional<std::string>{});
}

DbResult<bool> route_outbox_op(UnitOfWork& uow, OutboxOp op, const ChangeScope& scope,
                               const std::optional<std::string>& origin_stream) {
    auto target = TRY(route_target(op, scope, origin_stream));
    if (!target) return false;
    TRY(write_outbox_op(uow, op, *target));
    return true;
}

DbResult<void> RowWrites::op(UnitOfWork& uow, const OutboxOp& op, const std::optional<std::string>& stream_id) {
    if (!uow.sync_capture()) return {};
    // The id and the value's text are made now, so a failure shows at the field that caused it.
    // Kind, row id and stamp aren't held per operation, as all operations here belong to one row.
    auto [id, value] = TRY(op_id_and_value(uow, op));
    ops_.push_back(HeldOp{std::move(id), op.list_id, op.field, std::move(value), stream_id});
    return {};
}

namespace {

// One row per statement: the push-order index calls SQL functions, and a
// statement of many rows that calls one has SQLite copy every page it
// touches first, in case it stops halfway. A single row is undone without.
constexpr std::string_view kOutboxInsert =
    "INSERT INTO outbox (op_id, list_id, entity, entity_id, field, value_json, hlc, actor, stream_id) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";

SqlValue maybe(const std::optional<std::string>& v) { return v ? SqlValue(*v) : SqlValue{}; }

}  // namespace

DbResult<void> RowWrites::flush(UnitOfWork& uow) {
    auto& conn = uow.connection();
    if (!fields_.empty()) {
        const nlohmann::json names(fields_);
        const auto count = static_cast<std::int64_t>(fields_.size());
        // Emptied before the statements run, so a second flush doesn't write the same clocks
        // again. The names and the count were taken first because both are needed below.
        fields_.clear();
        // Not an upsert: its update half may stop the statement halfway, so
        // SQLite would copy every page the insert touches first. A new row
        // (the usual case) has no clocks to move, and the few that are there
        // are moved by a plain update. New rows take rowids in field order,
        // as the upsert gave them.
        const std::string list = compact(names);
        const auto added = TRY(conn.execute("INSERT OR IGNORE INTO field_clocks (entity, entity_id, field, hlc) "
                                            "SELECT ?1, ?2, value, ?3 FROM json_each(?4)",
                                            entity_name(kind_), entity_id_, stamp_, list));
        // Fewer rows added than fields means some already had a clock. With 5 fields of which 2
        // exist, 3 are added and the update moves the other 2: "hlc IS NOT ?3" passes over the 3
        // that just got the stamp.
        if (added != count)
            TRY(conn.execute("UPDATE field_clocks SET hlc = ?3 WHERE entity = ?1 AND entity_id = ?2 AND hlc IS NOT ?3 "
                             "AND field IN (SELECT value FROM json_each(?4))",
                             entity_name(kind_), entity_id_, stamp_, list));
    }
    if (ops_.empty()) return {};
    std::optional<std::string> actor;
    if (const auto& a = uow.context().actor) actor = actor_to_json(*a);
    auto ops = std::move(ops_);
    ops_.clear();
    const std::string entity(entity_name(kind_));
    auto st = TRY(conn.prepare(kOutboxInsert));
    // In the order held, so rowids follow the fields.
    for (auto& op : ops) {
        // One prepared statement serves the whole loop, so it is reset before the next values are
        // bound.
        st.reset();
        TRY(st.bind_all(std::move(op.op_id), maybe(op.list_id), entity, entity_id_, maybe(op.field),
                        std::move(op.value), stamp_, maybe(actor), maybe(op.stream_id)));
        TRY(st.run());
    }
    uow.mark_changed();
    return {};
}

DbResult<void> write_entity_op(UnitOfWork& uow, Entity kind, std::string_view entity_id, const Snapshot& row,
                               std::string_view hlc, const std::optional<std::string>& stream_id) {
    nlohmann::json value = nlohmann::json::object();
    for (auto& [name, v] : whole_item_members(row, kind, stream_id.has_value())) value[name] = std::move(v);
    // An operation without a field name is a whole item, and its value is an object of members.
    OutboxOp op{std::string(entity_id), std::string(hlc), snapshot_text(row, "sync_list_id"), std::nullopt,
                std::move(value), kind};
    return write_outbox_op(uow, op, stream_id);
}

DbResult<void> write_field_op(UnitOfWork& uow, Entity kind, std::string_view entity_id, std::string_view field,
                              nlohmann::json value, std::string_view hlc) {
    if (!uow.sync_capture()) return {};
    // Only the operation is written here, no clock. The row is read for its list and share scope,
    // while the value is the caller's; when the row is gone nothing is written, and that is no
    // error.
    auto rows = TRY(load_entity_json(uow.connection(), kind, kById, entity_id));
    auto it = rows.find(std::string(entity_id));
    if (it == rows.end()) return {};
    ChangeScope scope;
    if (uow.sharing()) scope = TRY(share_scope_of_change(uow.connection(), kind, it->second));
    OutboxOp op{std::string(entity_id), std::string(hlc), snapshot_text(it->second, "sync_list_id"),
                std::string(field), std::move(value), kind};
    TRY(route_outbox_op(uow, std::move(op), scope, std::nullopt));
    return {};
}

DbResult<void> write_field_change(FieldChangeContext& ctx, std::string_view entity_id,
                                  const std::optional<std::string>& list_id, std::string_view field,
                                  nlohmann::json value, const ChangeScope& scope,
                                  const std::optional<std::string>& origin_stream) {
    // The clock comes first and doesn't depend on the operation: it also moves when sync capture
    // is off and when a whole item already covers the field. A refused route leaves it written or
    // held.
    if (ctx.held)
        ctx.held->clock(field);
    else
        TRY(insert_field_clock(ctx.uow, ctx.kind, entity_id, field, ctx.stamp));
    if (!ctx.uow.sync_capture()) return {};
    OutboxOp op{std::string(entity_id), std::string(ctx.stamp), list_id, std::string(field), std::move(value),
                ctx.kind};
    auto target = TRY(route_target(op, scope, origin_stream));
    if (!target) return {};
    if (ctx.held)
        TRY(ctx.held->op(ctx.uow, op, *target));
    else
        TRY(write_outbox_op(ctx.uow, op, *target));
    // Reached only when an operation was written or held, so a field left out above doesn't count.
    ++ctx.count;
    return {};
}

DbResult<PendingOutboxRow> complete_outbox_row(PendingOutboxRow row, std::string_view entity,
                                               const std::optional<std::string>& value_json) {
    auto kind = entity_from_name(entity);
    if (!kind) return std::unexpected(DbError::validation("outbox row with unknown entity " + std::string(entity)));
    row.entity = *kind;
    // An SQL NULL reads as JSON null, while a text that is present has to parse.
    if (!value_json) {
        row.value = nullptr;
    } else {
        auto parsed = parse_json_column(*value_json);
        if (!parsed) return std::unexpected(DbError::json("outbox value is not JSON"));
        row.value = std::move(*parsed);
    }
    return row;
}

DbResult<PendingOutboxRow> outbox_row_from_row(const Statement& st) {
    // Columns are read by position, so kOutboxPushOrderSql has to select them in this order, from
    // rowid at 0 to stream_id at 10.
    PendingOutboxRow row;
    row.rowid = TRY(st.int64(0));
    row.op_id = TRY(st.text(1));
    row.list_id = TRY(st.optional_text(2));
    auto entity = TRY(st.text(3));
    row.entity_id = TRY(st.text(4));
    row.field = TRY(st.optional_text(5));
    auto value_json = TRY(st.optional_text(6));
    row.hlc = TRY(st.text(7));
    const auto attempts = TRY(st.int64(8));
    // The stored count is a 64-bit integer: -1 becomes 0, and 5000000000 becomes 4294967295
    // instead of wrapping round.
    row.attempts = static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(attempts, 0, std::numeric_limits<std::uint32_t>::max()));
    if (auto actor = TRY(st.optional_text(9))) row.actor = actor_from_json(*actor);
    row.stream_id = TRY(st.optional_text(10));
    return complete_outbox_row(std::move(row), entity, value_json);
}

DbResult<std::vector<PendingOutboxRow>> read_outbox_batch(Connection& conn, const std::optional<std::string>& stream_id,
                                                          std::int64_t attempt_limit, std::int64_t limit) {
    // One row that can't be read fails the whole call, and the rows read before it are not
    // returned.
    auto st = TRY(conn.prepare(kOutboxPushOrderSql));
    TRY(st.bind(1, stream_id));
    TRY(st.bind(2, attempt_limit));
    TRY(st.bind(3, limit));
    std::vector<PendingOutboxRow> out;
    while (TRY(st.step())) out.push_back(TRY(outbox_row_from_row(st)));
    return out;
}

}  // namespace orvane::db
