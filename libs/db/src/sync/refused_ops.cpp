/*
 * Writes pulled operations to sync_refused_ops as JSON text and turns them back into RemoteOp
 * values. Both ways of keeping go through keep_refused_op, and the error text alone tells a
 * waiting step operation from a refused one. Reading has two forms: load_refused_ops copies
 * everything and deletes nothing, while take_placeable_step_ops also removes what it returns. No
 * transaction is opened here, so keeping, loading and forgetting hold together only inside the
 * caller's.
 */
#include "sync/refused_ops.hpp"

namespace orvane::db::sync {

namespace {

// Both the stored message and the key take_placeable_step_ops selects by: rows kept under another
// wording would no longer match there.
constexpr std::string_view kWaitingForStep = "the step's task has not come yet";

}  // namespace

nlohmann::json op_to_json(const RemoteOp& op) {
    nlohmann::json j = {{"v", op.v},   {"e", op.e},     {"id", op.id},           {"val", op.val},
                        {"hlc", op.hlc}, {"a", op.a}, {"device_id", op.device_id}, {"op_id", op.op_id},
                        {"seq", op.seq}};
    // Optional members are written only when set, because op_from_json decides by the key's
    // presence; an absent "f" marks a whole-item operation.
    if (op.f) j["f"] = *op.f;
    if (op.fc) j["fc"] = *op.fc;
    if (op.b) j["b"] = *op.b;
    if (op.list_id) j["list_id"] = *op.list_id;
    return j;
}

DbResult<RemoteOp> op_from_json(const nlohmann::json& j) {
    try {
        RemoteOp op;
        // at() throws on a missing key and get() on a wrong type, so either ends in the catch
        // below as a json error; only "a" may be absent, and then reads as null.
        op.v = j.at("v").get<std::uint16_t>();
        op.e = j.at("e").get<std::string>();
        op.id = j.at("id").get<std::string>();
        op.val = j.at("val");
        op.hlc = j.at("hlc").get<std::string>();
        op.a = j.value("a", nlohmann::json());
        op.device_id = j.at("device_id").get<std::string>();
        op.op_id = j.at("op_id").get<std::string>();
        op.seq = j.at("seq").get<std::int64_t>();
        if (j.contains("f")) op.f = j["f"].get<std::string>();
        if (j.contains("fc")) op.fc = j["fc"].get<std::map<std::string, std::string>>();
        if (j.contains("b")) op.b = j["b"].get<std::string>();
        if (j.contains("list_id")) op.list_id = j["list_id"].get<std::string>();
        return op;
    } catch (const nlohmann::json::exception& e) {
        return std::unexpected(DbError::json(e.what()));
    }
}

DbResult<void> keep_refused_op(Connection& conn, const RemoteOp& op, std::string_view error, std::int64_t now_ms) {
    // Keeping the same operation again replaces its JSON and error but not refused_at_ms, so it
    // holds its place: kept at 1000 and again at 5000, it still sorts before one from 3000.
    TRY(conn.execute("INSERT INTO sync_refused_ops (device_id, op_id, op_json, error, refused_at_ms) "
                     "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (device_id, op_id) DO UPDATE SET "
                     "op_json = excluded.op_json, error = excluded.error",
                     op.device_id, op.op_id, op_to_json(op).dump(), error, now_ms));
    return {};
}

DbResult<void> keep_waiting_step_op(Connection& conn, const RemoteOp& op, std::int64_t now_ms) {
    return keep_refused_op(conn, op, kWaitingForStep, now_ms);
}

DbResult<std::vector<RemoteOp>> take_placeable_step_ops(Connection& conn) {
    // A deleted step counts through its "deleted" field clock, so its operations do not wait for a
    // row that is gone.
    auto st = TRY(conn.prepare(
        "SELECT rowid, op_json FROM sync_refused_ops r WHERE error = ?1 AND json_extract(op_json, '$.e') = 'subtask' "
        "AND (EXISTS (SELECT 1 FROM subtasks WHERE id = json_extract(r.op_json, '$.id')) OR EXISTS (SELECT 1 FROM "
        "field_clocks WHERE entity = 'subtask' AND entity_id = json_extract(r.op_json, '$.id') AND field = 'deleted')) "
        "ORDER BY refused_at_ms, rowid"));
    TRY(st.bind_all(kWaitingForStep));
    std::vector<RemoteOp> out;
    std::vector<std::int64_t> rows;
    while (TRY(st.step())) {
        rows.push_back(TRY(st.int64(0)));
        auto j = nlohmann::json::parse(TRY(st.text(1)), nullptr, false);
        // Returning here comes before the DELETE, so one unreadable row leaves the whole table as
        // it was.
        if (j.is_discarded()) return std::unexpected(DbError::json("a kept operation is not JSON"));
        out.push_back(TRY(op_from_json(j)));
    }
    // Ends the read before the same table is changed; afterwards the returned vector holds the
    // only copy from these rows.
    st.reset();
    if (!rows.empty())
        TRY(conn.execute("DELETE FROM sync_refused_ops WHERE rowid IN (SELECT value FROM json_each(?1))",
                         nlohmann::json(rows).dump()));
    return out;
}

DbResult<std::vector<RemoteOp>> load_refused_ops(Connection& conn) {
    auto st = TRY(conn.prepare("SELECT op_json FROM sync_refused_ops ORDER BY refused_at_ms, rowid"));
    std::vector<RemoteOp> out;
    while (TRY(st.step())) {
        auto text = TRY(st.text(0));
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded()) return std::unexpected(DbError::json("a kept operation is not JSON"));
        out.push_back(TRY(op_from_json(j)));
    }
    return out;
}

// Clears waiting step operations too, so load_refused_ops must have run first in the same
// transaction, as in retry_refused_ops.
DbResult<void> forget_refused_ops(Connection& conn) {
    TRY(conn.execute("DELETE FROM sync_refused_ops"));
    return {};
}

}  // namespace orvane::db::sync
