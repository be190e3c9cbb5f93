/*
 * Keeps the per-field clocks that decide how pulled changes merge, together with the batch's
 * in-memory record of which rows already have them. load_allowed_fields has to run first: it fills
 * the field lists, their name order and the prepared SQL texts that the clock helpers index by
 * entity. For a row, clocked_fields reports which fields have a clock, and seed_field_clocks takes
 * that answer, fills the gaps and marks the row in ctx.seeded. restore_point and go_back_to bring
 * the in-memory side back when one operation is undone. Nothing here begins or commits a
 * transaction, so the writes stand or fall with the caller's.
 */
#include "sync/apply_context.hpp"

#include <algorithm>
#include <cctype>

#include "orvane/domain/hlc.hpp"

namespace orvane::db::sync {

namespace {

// Columns left out of the field lists, and so never given a clock by seeding or stamping. A new
// schema column counts as a writable, clocked field unless its name is added here.
constexpr std::array<std::string_view, 8> kBookkeeping = {"id",         "version",    "owner_id",     "device_id",
                                                          "updated_at", "deleted_at", "sync_list_id", "hlc_timestamp"};

// Statement texts per kind, built once: table names come from the fixed kind table only.
std::string row_clock_sql(Entity e) { return "SELECT hlc_timestamp FROM " + std::string(entity_table(e)) + " WHERE id = ?1"; }

// The repeat marks came later than the rows: their first remote value always counts.
bool starts_at_zero(std::string_view field) { return field == "series_mark" || field == "day_mark"; }

// Up to this many missing clocks go in one row at a time.
constexpr std::size_t kFewMissing = 4;

// OR IGNORE leaves a clock that is already stored untouched, so seeding can only fill gaps.
constexpr std::string_view kSeedInsert = "INSERT OR IGNORE INTO field_clocks (entity, entity_id, field, hlc, base_hlc) ";
constexpr std::string_view kSeedOne =
    "INSERT OR IGNORE INTO field_clocks (entity, entity_id, field, hlc, base_hlc) VALUES (?1, ?2, ?3, ?4, NULL)";
// The CASE repeats starts_at_zero in SQL, so a field added to one must be added to the other, or
// its first clock would depend on how many fields were missing.
constexpr std::string_view kSeedList =
    "INSERT OR IGNORE INTO field_clocks (entity, entity_id, field, hlc, base_hlc) "
    "SELECT ?1, ?2, value, CASE WHEN value IN ('series_mark', 'day_mark') THEN ?3 ELSE ?4 END, NULL FROM json_each(?5)";

// Every field's row written out in one statement: a row's first pull seeds
// all of them, and rows of literals cost less per row than reading them
// from a JSON array. Name order, as the partial seeding goes, so the rows
// get the same rowids either way. ?3 is the zero clock, ?4 the row's.
std::string seed_all_sql(const std::vector<std::string>& fields, const std::vector<std::size_t>& by_name) {
    // With fields title and day_mark the rows come out as (?1, ?2, 'day_mark', ?3, NULL), (?1, ?2,
    // 'title', ?4, NULL). With no fields the text stops after VALUES and cannot run, which is why
    // seed_field_clocks uses it only when something is missing.
    std::string sql(kSeedInsert);
    sql += "VALUES ";
    for (std::size_t n = 0; n < by_name.size(); ++n) {
        const auto& field = fields[by_name[n]];
        if (n > 0) sql += ", ";
        sql += "(?1, ?2, '";
        // Column names from the schema; quoted all the same.
        for (char c : field) {
            if (c == '\'') sql += '\'';
            sql += c;
        }
        sql += starts_at_zero(field) ? "', ?3, NULL)" : "', ?4, NULL)";
    }
    return sql;
}

// Every field's clock set to ?3, as its own and its base, in the kind's
// field order: one statement for what one row per field would write.
std::string stamp_all_sql(const std::vector<std::string>& fields) {
    // REPLACE overwrites clocks and bases that are already there, unlike the seeding texts.
    std::string sql = "INSERT OR REPLACE INTO field_clocks (entity, entity_id, field, hlc, base_hlc) VALUES ";
    for (std::size_t n = 0; n < fields.size(); ++n) {
        if (n > 0) sql += ", ";
        sql += "(?1, ?2, '";
        for (char c : fields[n]) {
            if (c == '\'') sql += '\'';
            sql += c;
        }
        sql += "', ?3, ?3)";
    }
    return sql;
}

}  // namespace

// Only a real change is journaled. If a key that was already present were logged too, a later
// rollback would take out a row seeded before the mark.
void SeededRows::insert(EntityKey key) {
    if (rows_.contains(key)) return;
    rows_.insert(key);
    journal_.emplace_back(true, std::move(key));
}

void SeededRows::erase(const EntityKey& key) {
    if (rows_.erase(key) == 0) return;
    journal_.emplace_back(false, key);
}

// The order matters when one key changed twice: after insert then erase, undoing the erase puts
// the key back and undoing the insert removes it again, as it was at the mark. The set is changed
// directly, since going through insert or erase would add to the journal being emptied.
void SeededRows::roll_back_to(std::size_t mark) {
    while (journal_.size() > mark) {
        auto& [inserted, key] = journal_.back();
        if (inserted) rows_.erase(key);
        else rows_.insert(std::move(key));
        // Popped last, because key refers into this entry.
        journal_.pop_back();
    }
}

// The seeded rows are saved as a journal length only, while the report and the status decisions
// are copied whole. Other members of the context are not part of the point.
RestorePoint restore_point(const ApplyContext& ctx) { return {ctx.report, ctx.seeded.mark(), ctx.status_decisions}; }

// Restores memory only; the operation's database writes have to be undone separately, or
// ctx.seeded and field_clocks would disagree.
void go_back_to(ApplyContext& ctx, RestorePoint point) {
    ctx.report = point.report;
    ctx.seeded.roll_back_to(point.seeded);
    ctx.status_decisions = std::move(point.status_decisions);
}

// Results are placed by the entity's numeric value, so the five kinds must number 0 to 4. A table
// that does not exist yields no rows and leaves its list empty rather than failing.
DbResult<std::array<std::vector<std::string>, 5>> read_allowed_fields(Connection& conn) {
    std::array<std::vector<std::string>, 5> out;
    for (Entity e : {Entity::list_group, Entity::list, Entity::task, Entity::subtask, Entity::tag}) {
        auto st = TRY(conn.prepare("SELECT name FROM pragma_table_info('" + std::string(entity_table(e)) + "')"));
        auto& fields = out[static_cast<std::size_t>(e)];
        while (TRY(st.step())) {
            auto name = TRY(st.text(0));
            if (std::find(kBookkeeping.begin(), kBookkeeping.end(), name) == kBookkeeping.end())
                fields.push_back(std::move(name));
        }
        // Tag links get a clock under a name added by hand, not found among the columns. It is
        // skipped when the table gave no fields, so an empty list stays empty.
        if (e == Entity::task && !fields.empty()) fields.emplace_back("tags");
    }
    return out;
}

DbResult<void> load_allowed_fields(ApplyContext& ctx) {
    ctx.allowed_fields = TRY(read_allowed_fields(ctx.conn));
    for (std::size_t i = 0; i < ctx.allowed_fields.size(); ++i) {
        const auto& fields = ctx.allowed_fields[i];
        auto& by_name = ctx.fields_by_name[i];
        by_name.resize(fields.size());
        for (std::size_t f = 0; f < fields.size(); ++f) by_name[f] = f;
        // Sorts indexes, not names: fields title, notes, due give 2, 1, 0. clocked_fields runs a
        // binary search over this order, so the two lists must be rebuilt together.
        std::sort(by_name.begin(), by_name.end(), [&](std::size_t a, std::size_t b) { return fields[a] < fields[b]; });
        ctx.seed_all_sql[i] = seed_all_sql(fields, by_name);
        ctx.stamp_all_sql[i] = stamp_all_sql(fields);
        // The key's index alone answers the clocks: one seek, then the row's
        // entries in order, joined in one value (field names hold no spaces).
        // A row that predates clocks holds NULL: present, with no usable clock.
        ctx.first_look_sql[i] = "SELECT (SELECT coalesce(hlc_timestamp, '') FROM " +
                                std::string(entity_table(static_cast<Entity>(i))) +
                                " WHERE id = ?2), (SELECT group_concat(field, ' ') FROM field_clocks WHERE entity = ?1 "
                                "AND entity_id = ?2)";
    }
    return {};
}

// An empty result means the field has no entry; an entry whose base is empty has a clock but no
// shared base.
DbResult<std::optional<FieldClock>> read_field_clock(Connection& conn, Entity e, std::string_view id,
                                                     std::string_view field) {
    auto st = TRY(conn.prepare("SELECT hlc, base_hlc FROM field_clocks WHERE entity = ?1 AND entity_id = ?2 AND field = ?3"));
    TRY(st.bind_all(entity_name(e), id, field));
    if (!TRY(st.step())) return std::optional<FieldClock>{};
    return FieldClock{TRY(st.text(0)), TRY(st.optional_text(1))};
}

// A tombstone is an entry in field_clocks under the field name 'deleted', so the answer does not
// depend on the row itself still being there.
DbResult<bool> is_tombstoned(Connection& conn, Entity e, std::string_view id) {
    auto st = TRY(conn.prepare("SELECT 1 FROM field_clocks WHERE entity = ?1 AND entity_id = ?2 AND field = ?3"));
    TRY(st.bind_all(entity_name(e), id, std::string_view("deleted")));
    return st.step();
}

namespace {

DbResult<bool> share_live_here(Connection& conn, std::string_view list_id) {
    return TRY(conn.query_int64("SELECT EXISTS (SELECT 1 FROM share_state WHERE kind = 'list' AND local_id = ?1 "
                                "AND status IN ('active', 'pending_key'))",
                                list_id)) != 0;
}

}  // namespace

// A tombstone wins even over a live share; the share is asked about only when is_deleted is
// something other than 0.
DbResult<bool> list_takes_tasks(Connection& conn, std::string_view id) {
    const auto deleted = TRY(conn.query_optional_text("SELECT CAST(is_deleted AS TEXT) FROM lists WHERE id = ?1", id));
    if (!deleted || TRY(is_tombstoned(conn, Entity::list, id))) return false;
    return *deleted == "0" || TRY(share_live_here(conn, id));
}

// Does not check that the list is deleted, which is left to the caller. The Inbox is turned away
// first, since moving its tasks onto itself would only raise their versions. With OR FAIL, tasks
// moved before a constraint failure stay moved until the surrounding transaction undoes them.
DbResult<bool> empty_deleted_list(ApplyContext& ctx, std::string_view id) {
    if (id == kInboxId || TRY(share_live_here(ctx.conn, id))) return false;
    return TRY(ctx.conn.execute("UPDATE OR FAIL tasks SET list_id = ?1, updated_at = ?2, version = version + 1 "
                                "WHERE list_id = ?3",
                                kInboxId, ctx.now_text, id)) > 0;
}

// Callers must keep two empties apart: no value means there is no such row, an empty text means
// the row is there without a clock.
DbResult<std::optional<std::string>> read_row_clock(Connection& conn, Entity e, std::string_view id) {
    auto st = TRY(conn.prepare(row_clock_sql(e)));
    TRY(st.bind_all(id));
    if (!TRY(st.step())) return std::optional<std::string>{};
    // A row that predates clocks holds NULL: present, with no usable clock.
    auto clock = TRY(st.optional_text(0));
    return std::optional<std::string>(clock.value_or(std::string{}));
}

// Compares the exact field name, so a waiting write to another field of the same row does not
// count.
DbResult<bool> pending_local_write(Connection& conn, Entity e, std::string_view id, std::string_view field) {
    auto st = TRY(conn.prepare("SELECT 1 FROM outbox WHERE entity = ?1 AND entity_id = ?2 AND field = ?3 LIMIT 1"));
    TRY(st.bind_all(entity_name(e), id, field));
    return st.step();
}

// Writes without comparing, so the caller must already have decided that this clock wins. An entry
// with clock A and base A given B becomes B and B here, but B and A in set_field_clock_keep_base.
DbResult<void> set_field_clock_shared(Connection& conn, Entity e, std::string_view id, std::string_view field,
                                      std::string_view clock) {
    TRY(conn.execute("INSERT INTO field_clocks (entity, entity_id, field, hlc, base_hlc) VALUES (?1, ?2, ?3, ?4, ?4) "
                     "ON CONFLICT (entity, entity_id, field) DO UPDATE SET hlc = excluded.hlc, base_hlc = excluded.base_hlc",
                     entity_name(e), id, field, clock));
    return {};
}

DbResult<void> set_field_clock_keep_base(Connection& conn, Entity e, std::string_view id, std::string_view field,
                                         std::string_view clock) {
    TRY(conn.execute("INSERT INTO field_clocks (entity, entity_id, field, hlc, base_hlc) VALUES (?1, ?2, ?3, ?4, NULL) "
                     "ON CONFLICT (entity, entity_id, field) DO UPDATE SET hlc = excluded.hlc",
                     entity_name(e), id, field, clock));
    return {};
}

// A tombstone only moves forward: an equal or older clock returns success and writes nothing, so
// applying the same delete twice is harmless.
DbResult<void> write_tombstone(Connection& conn, Entity e, std::string_view id, std::string_view clock) {
    auto existing = TRY(conn.query_optional_text(
        "SELECT hlc FROM field_clocks WHERE entity = ?1 AND entity_id = ?2 AND field = ?3", entity_name(e), id,
        std::string_view("deleted")));
    if (existing && domain::compare_hlc_text(clock, *existing) <= 0) return {};
    return set_field_clock_shared(conn, e, id, "deleted", clock);
}

DbResult<ClockedFields> clocked_fields(const ApplyContext& ctx, Entity e, std::string_view id) {
    const auto& by_name = ctx.fields_by_name[static_cast<std::size_t>(e)];
    const auto& fields = ctx.fields_of(e);
    ClockedFields out;
    out.has.assign(fields.size(), false);
    // One statement for both: the first look at a row reads them together.
    auto st = TRY(ctx.conn.prepare(ctx.first_look_sql[static_cast<std::size_t>(e)]));
    TRY(st.bind_all(entity_name(e), id));
    if (!TRY(st.step())) return out;
    // No value means the row does not exist, while an empty text means it exists without a clock;
    // the coalesce in the statement keeps them apart.
    out.row_clock = TRY(st.optional_text(0));
    const auto joined = TRY(st.optional_text_view(1));
    if (!joined) return out;
    // With fields title and notes, the text "deleted notes" sets tombstoned and has[1]. The views
    // point into the statement's own value, so the statement must not be stepped or reset inside
    // the loop.
    for (std::string_view rest = *joined; !rest.empty();) {
        const auto space = rest.find(' ');
        const std::string_view field = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
        if (field == "deleted") out.tombstoned = true;
        // An entry whose name is not a current field, 'deleted' among them, matches nothing here
        // and is passed over.
        auto at = std::lower_bound(by_name.begin(), by_name.end(), field,
                                   [&](std::size_t i, std::string_view f) { return fields[i] < f; });
        if (at != by_name.end() && fields[*at] == field) out.has[*at] = true;
    }
    return out;
}

// An empty result does not mean the field lacks a clock: the row may have been seeded earlier in
// the batch, or the field may have had a clock already. `clocked` must come from the same context,
// as its flags are read by field index.
DbResult<std::optional<FieldClock>> seed_field_clocks(ApplyContext& ctx, Entity e, std::string_view id,
                                                      std::string_view row_clock, const ClockedFields& clocked,
                                                      std::string_view field) {
    EntityKey key{e, std::string(id)};
    if (ctx.seeded.contains(key)) return std::optional<FieldClock>{};
    // An empty or unreadable row clock falls back to the zero clock instead of being stored.
    const std::string_view seed = domain::parse_hlc(row_clock) ? row_clock : kZeroClock;
    const std::size_t kind = static_cast<std::size_t>(e);
    const auto& fields = ctx.fields_of(e);
    auto seed_of = [&](std::string_view f) { return starts_at_zero(f) ? kZeroClock : seed; };
    // Only the fields with no clock yet, in the key's order.
    std::optional<FieldClock> made;
    std::size_t missing = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (clocked.has[i]) continue;
        ++missing;
        if (fields[i] == field) made = FieldClock{std::string(seed_of(field)), std::nullopt};
    }
    // For a kind with 12 fields, 12 missing take the prepared full insert, 3 take a row each, and
    // 7 go through the JSON list. With none missing nothing is written.
    if (missing > 0 && missing == fields.size()) {
        TRY(ctx.conn.execute(ctx.seed_all_sql[kind], entity_name(e), id, kZeroClock, seed));
    } else if (missing > 0 && missing <= kFewMissing) {
        // A field or two added since the row was clocked: a row each.
        auto st = TRY(ctx.conn.prepare(kSeedOne));
        for (std::size_t i : ctx.fields_by_name[kind]) {
            if (clocked.has[i]) continue;
            TRY(st.bind_all(entity_name(e), id, fields[i], seed_of(fields[i])));
            TRY(st.run());
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            st.reset();
        }
    } else if (missing > 0) {
        nlohmann::json list = nlohmann::json::array();
        for (std::size_t i : ctx.fields_by_name[kind])
            if (!clocked.has[i]) list.push_back(fields[i]);
        TRY(ctx.conn.execute(kSeedList, entity_name(e), id, kZeroClock, seed, list.dump()));
    }
    // Marked only after the writes succeeded, so a failed seeding is not taken for a finished one.
    // A row with nothing missing is marked as well, which spares later calls the scan.
    ctx.seeded.insert(std::move(key));
    return made;
}

// The check for fields is needed because the prepared text has no rows to insert without them.
// Marking the row as seeded makes later seed_field_clocks calls for it return at once.
DbResult<void> stamp_all_field_clocks(ApplyContext& ctx, Entity e, std::string_view id, std::string_view clock) {
    if (!ctx.fields_of(e).empty())
        TRY(ctx.conn.execute(ctx.stamp_all_sql[static_cast<std::size_t>(e)], entity_name(e), id, clock));
    ctx.seeded.insert({e, std::string(id)});
    return {};
}

// An operation either names one field and carries its value, or names none and carries an object
// of members; {"title": "x"} answers for title with "x". The order of `ops` decides, not the
// clocks. A JSON null is returned as a value, distinct from no value at all.
std::optional<nlohmann::json> batch_field_value(OpOrder ops, Entity e, std::string_view id, std::string_view field) {
    const auto name = entity_name(e);
    for (const RemoteOp* op : ops) {
        if (op->e != name || op->id != id) continue;
        if (op->f) {
            if (*op->f == field) return op->val;
        } else if (op->val.is_object()) {
            if (auto it = op->val.find(std::string(field)); it != op->val.end()) return *it;
        }
    }
    return std::nullopt;
}

// Only booleans and numbers can be true: 2 is true, but the text "1", null, arrays and objects are
// false.
bool json_truthy(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<std::int64_t>() != 0;
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() != 0;
    if (value.is_number_float()) return value.get<double>() != 0.0;
    return false;
}

bool is_name_derived_id(std::string_view id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // One comparison catches both a missing hyphen at the four fixed places and a stray one
        // anywhere else.
        if (dash != (id[i] == '-')) return false;
        if (!dash && !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
    }
    // Index 14 opens the third group and holds the version digit. kInboxId has a 4 there, so it
    // gives false.
    return id[14] == '5';
}

}  // namespace orvane::db::sync
