/*
 * Loads a row's own clock, field clocks, tombstone and waiting local fields into memory, and
 * gathers changed field clocks for one upsert. read() must come first, as it sizes the vectors
 * that the other methods index by field position. set_clock changes the copy and notes the field,
 * and write() sends the noted fields to field_clocks. The row's own clock is changed only in
 * memory here, so its column has to be written elsewhere.
 */
#include "sync/row_look.hpp"

#include <algorithm>

namespace orvane::db::sync {

namespace {

// The row's clock beside each of its field clocks; with no field clock, one
// row of NULLs beside it. The keys' indexes answer both.
std::string look_sql(Entity e) {
    // The coalesce gives an existing row without a clock a text value, so NULL in the first column
    // means there is no such row.
    return "SELECT (SELECT coalesce(hlc_timestamp, '') FROM " + std::string(entity_table(e)) +
           " WHERE id = ?2), field, hlc, base_hlc FROM (SELECT 1) LEFT JOIN field_clocks ON entity = ?1 AND "
           "entity_id = ?2";
}

constexpr std::string_view kPendingFields = "SELECT DISTINCT field FROM outbox WHERE entity = ?1 AND entity_id = ?2";

// Each row as set_field_clock_shared writes it, both columns given: the
// look knows the base a kept one has.
std::string write_sql(std::size_t rows) {
    std::string sql = "INSERT INTO field_clocks (entity, entity_id, field, hlc, base_hlc) VALUES ";
    for (std::size_t n = 0; n < rows; ++n) {
        if (n > 0) sql += ", ";
        // ?1 and ?2, the kind and id, are shared by all rows, and each row adds three more: row 0
        // uses ?3 to ?5, row 1 uses ?6 to ?8.
        const std::size_t at = 3 + 3 * n;
        sql += "(?1, ?2, ?" + std::to_string(at) + ", ?" + std::to_string(at + 1) + ", ?" + std::to_string(at + 2);
        sql += ")";
    }
    sql += " ON CONFLICT (entity, entity_id, field) DO UPDATE SET hlc = excluded.hlc, base_hlc = excluded.base_hlc";
    return sql;
}

}  // namespace

// `by_name` holds indexes into `fields`, sorted by the names they point to, which the binary
// search depends on. The result is the position in `fields`, not the one in `by_name`.
std::optional<std::size_t> field_index(const ApplyContext& ctx, Entity e, std::string_view field) {
    const auto& by_name = ctx.fields_by_name[static_cast<std::size_t>(e)];
    const auto& fields = ctx.fields_of(e);
    auto at = std::lower_bound(by_name.begin(), by_name.end(), field,
                               [&](std::size_t i, std::string_view f) { return fields[i] < f; });
    if (at == by_name.end() || fields[*at] != field) return std::nullopt;
    return *at;
}

DbResult<void> RowLook::read(const ApplyContext& ctx) {
    if (read_) return {};
    const std::size_t count = ctx.fields_of(e_).size();
    tombstoned_ = false;
    row_clock_.reset();
    clocks_.assign(count, std::nullopt);
    pending_.assign(count, false);
    {
        auto st = TRY(ctx.conn.prepare(look_sql(e_)));
        TRY(st.bind_all(entity_name(e_), id_));
        bool first = true;
        while (TRY(st.step())) {
            // The subquery repeats the same clock on every joined row, so the first is enough.
            if (first) row_clock_ = TRY(st.optional_text(0));
            first = false;
            const auto field = TRY(st.optional_text_view(1));
            if (!field) continue;
            if (*field == "deleted") tombstoned_ = true;
            if (auto i = field_index(ctx, e_, *field))
                clocks_[*i] = FieldClock{TRY(st.text(2)), TRY(st.optional_text(3))};
        }
    }
    auto st = TRY(ctx.conn.prepare(kPendingFields));
    TRY(st.bind_all(entity_name(e_), id_));
    // A whole-row operation waiting (no field) holds no field back.
    while (TRY(st.step()))
        if (const auto field = TRY(st.optional_text_view(0)))
            if (auto i = field_index(ctx, e_, *field)) pending_[*i] = true;
    // Set last, so a read that failed halfway is done again from the start at the next call.
    read_ = true;
    return {};
}

// The write has to come first: the next read() replaces the clocks in memory, and unwritten ones
// would be lost.
DbResult<void> RowLook::forget(ApplyContext& ctx) {
    TRY(write(ctx));
    read_ = false;
    return {};
}

DbResult<void> RowLook::write(ApplyContext& ctx) {
    if (unwritten_.empty()) return {};
    const auto& fields = ctx.fields_of(e_);
    auto st = TRY(ctx.conn.prepare(write_sql(unwritten_.size())));
    TRY(st.bind(1, entity_name(e_)));
    TRY(st.bind(2, id_));
    int at = 3;
    // Each index listed here has a clock, because set_clock stores the value before it lists the
    // field.
    for (std::size_t i : unwritten_) {
        TRY(st.bind(at++, fields[i]));
        TRY(st.bind(at++, clocks_[i]->hlc));
        TRY(st.bind(at++, clocks_[i]->base));
    }
    TRY(st.run());
    // The list survives a failed run, so the clocks still count as unwritten.
    unwritten_.clear();
    return {};
}

ClockedFields RowLook::clocked() const {
    ClockedFields out;
    out.has.resize(clocks_.size());
    for (std::size_t i = 0; i < clocks_.size(); ++i) out.has[i] = clocks_[i].has_value();
    out.tombstoned = tombstoned_;
    out.row_clock = row_clock_;
    return out;
}

void RowLook::placed(ApplyContext& ctx, std::string_view clock) {
    row_clock_ = std::string(clock);
    // In the kind's field order, as stamp_all_field_clocks inserts them.
    for (std::size_t i = 0; i < clocks_.size(); ++i) set_clock(i, std::string(clock), std::string(clock));
    ctx.seeded.insert({e_, id_});
}

// Setting a field twice before a write lists it once, and the later value is the one written. The
// field's index must come from a row already read.
void RowLook::set_clock(std::size_t field, std::string hlc, std::optional<std::string> base) {
    clocks_[field] = FieldClock{std::move(hlc), std::move(base)};
    if (std::find(unwritten_.begin(), unwritten_.end(), field) == unwritten_.end()) unwritten_.push_back(field);
}

}  // namespace orvane::db::sync
