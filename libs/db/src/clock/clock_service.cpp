/*
 * Issues the stamps that order changes between devices, and manages the identity those stamps
 * carry. A tick or an observed remote stamp takes the same path: get the node from device_id, read
 * hlc_last, compute the new stamp and store it before returning it. Since that state lives in
 * meta, rolling back the caller's transaction also takes back the stamp. Renewing the identity
 * changes device_id but leaves hlc_last, so the clock carries on from where it was under the new
 * node.
 */
#include "clock/clock_service.hpp"

#include <array>

#include "orvane/base/unicode.hpp"
#include "orvane/base/uuid.hpp"
#include "settings/meta_store.hpp"
#include "settings/secrets_store.hpp"
#include "orvane/domain/hlc.hpp"

namespace orvane::db {

namespace {

constexpr std::string_view kClockTarget = "orvane_db::clock";

// Fixed for good: every install must derive the same ids from a name.
constexpr base::Uuid::Bytes kRowNamespace = {0x6f, 0x72, 0x76, 0x61, 0x6e, 0x65, 0x4e, 0x21,
                                             0x9a, 0x3c, 0x5d, 0x17, 0x2b, 0x84, 0xe0, 0x52};

DbResult<std::string> new_uuid_text() {
    auto id = base::Uuid::new_v4();
    if (!id) return std::unexpected(DbError::internal(id.error().message));
    return id->to_string();
}

// Stores the stamp before giving it out, so the next tick starts from it.
DbResult<std::string> store_hlc(Connection& conn, const domain::Hlc& stamp) {
    std::string text = domain::write_hlc(stamp);
    TRY(set_meta(conn, "hlc_last", text));
    return text;
}

// Empty when nothing is stored and also when the stored text does not parse; tick_hlc treats both
// as a first start.
DbResult<std::optional<domain::Hlc>> stored_hlc(Connection& conn) {
    const auto text = TRY(get_meta(conn, "hlc_last"));
    if (!text) return std::optional<domain::Hlc>{};
    return domain::parse_hlc(*text);
}

}  // namespace

std::string_view entity_name(Entity e) {
    // Indexed by the enum's value, so the order must match Entity: tag is 3 and gives "tag". The
    // names are also stored in field_clocks.entity, so changing one would orphan existing rows.
    static constexpr std::array<std::string_view, 5> names = {"task", "list", "subtask", "tag", "list_group"};
    return names[static_cast<std::size_t>(e)];
}

std::optional<Entity> parse_entity_kind(std::string_view text) {
    if (text == "task") return Entity::task;
    if (text == "list") return Entity::list;
    if (text == "subtask") return Entity::subtask;
    if (text == "tag") return Entity::tag;
    if (text == "list_group") return Entity::list_group;
    return std::nullopt;
}

std::string_view entity_table(Entity e) {
    // Same indexing as entity_name. Callers put the result straight into SQL text, as a table name
    // cannot be a bound parameter.
    static constexpr std::array<std::string_view, 5> tables = {"tasks", "lists", "subtasks", "tags", "list_groups"};
    return tables[static_cast<std::size_t>(e)];
}

DbResult<std::string> hlc_node_id(Connection& conn, const DbEnv& env) {
    if (const auto id = TRY(get_meta(conn, "device_id"))) {
        // Normalizing can leave nothing of a stored id; it is then replaced just like a missing
        // one.
        std::string node = domain::normalize_hlc_node(*id);
        if (!node.empty()) return node;
    }
    const std::string fresh = TRY(new_uuid_text());
    env.log.with_target(std::string(kClockTarget)).warn("meta.device_id is missing; made a new one");
    TRY(set_meta(conn, "device_id", fresh));
    // The id is stored as made and normalized on the way out, as in the branch above, so later
    // calls give this same node.
    return domain::normalize_hlc_node(fresh);
}

DbResult<std::string> tick_hlc(Connection& conn, std::int64_t now_ms, const DbEnv& env) {
    const std::string node = TRY(hlc_node_id(conn, env));
    const auto last = TRY(stored_hlc(conn));
    domain::Hlc next;
    if (!last) {
        // The first stamp is the current time with counter 0: at 1000 ms it is 1000 and 0.
        next = {node, now_ms, 0};
    } else {
        domain::Hlc previous = *last;
        // The stored stamp may still carry the node from before the device id was renewed.
        previous.node = node;
        // At the very last stamp this keeps the previous one rather than
        // wrapping to a stamp that orders before it.
        auto log = env.log.with_target(std::string(kClockTarget));
        next = domain::next_hlc(previous, now_ms, log);
        next.node = node;
    }
    return store_hlc(conn, next);
}

DbResult<std::string> observe_hlc(Connection& conn, std::string_view remote, std::int64_t now_ms, const DbEnv& env) {
    const auto parsed = domain::parse_hlc(remote);
    if (!parsed) return tick_hlc(conn, now_ms, env);
    const std::string node = TRY(hlc_node_id(conn, env));
    const auto local = TRY(stored_hlc(conn));
    auto log = env.log.with_target(std::string(kClockTarget));
    return store_hlc(conn, domain::merge_remote_hlc(local, *parsed, now_ms, node, log));
}

DbResult<void> advance_row_clock(Connection& conn, Entity entity, std::string_view id, std::string_view previous,
                                 std::string_view next) {
    // An equal clock also returns here without a write. A previous text that does not parse cannot
    // be ordered, so it is overwritten.
    if (domain::parse_hlc(previous) && domain::compare_hlc_text(previous, next) != std::strong_ordering::less)
        return {};
    const std::string sql = "UPDATE " + std::string(entity_table(entity)) + " SET hlc_timestamp = ?1 WHERE id = ?2";
    TRY(conn.execute(sql, next, id));
    return {};
}

DbResult<std::string> renew_install_node(Connection& conn, const DbEnv& env) {
    const std::string fresh = TRY(new_uuid_text());
    TRY(set_meta(conn, "device_id", fresh));
    // The keys went with the old device id. Whether there were any only reaches the log line.
    const bool had_keys = TRY(delete_secret(conn, "sync.device_keys"));
    env.log.with_target(std::string(kClockTarget)).info("this install has a new HLC node", {{"had_keys", had_keys}});
    return fresh;
}

DbResult<std::string> reset_device_identity(Connection& conn, const DbEnv& env) {
    const std::string fresh = TRY(renew_install_node(conn, env));
    // The sync rows this copy was written under are this computer's own past:
    // its next set-up retires them once it has rejoined under a new id.
    TRY(set_meta(conn, "sync_retire_own_rows", "1"));
    return fresh;
}

DbResult<void> mark_put_in_place(Connection& conn) {
    const std::string fresh = TRY(new_uuid_text());
    return set_meta(conn, "put_in_place", fresh);
}

DbResult<std::string> stable_row_uuid(std::string_view name) {
    // Lower-casing makes "Home" and "HOME" give one id. A change to the folding or the namespace
    // would give existing names different ids.
    auto id = base::Uuid::new_v5(base::Uuid(kRowNamespace), base::to_lower(name));
    if (!id) return std::unexpected(DbError::internal(id.error().message));
    return id->to_string();
}

}  // namespace orvane::db
