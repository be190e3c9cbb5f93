// What the members of one snapshot read of their row, read once for all of
// them: its tombstone, its clock, its field clocks and the fields with a
// local write waiting. The clocks the members set are kept here and written
// in one statement when they are through. Read per member, each of these was
// a statement of its own under the operation's savepoint, and a snapshot's
// members spent most of their time starting and ending them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "sync/apply_context.hpp"

namespace orvane::db::sync {

class RowLook {
public:
    RowLook(Entity e, std::string id) : e_(e), id_(std::move(id)) {}

    // Reads the row unless it was read since the last forget().
    DbResult<void> read(const ApplyContext& ctx);
    // Writes the clocks set so far, then reads the row again at the next
    // read(): for a step that changes the row's clocks another way.
    DbResult<void> forget(ApplyContext& ctx);
    // Writes the clocks set since the last write.
    DbResult<void> write(ApplyContext& ctx);

    // As read_row_clock gives it.
    const std::optional<std::string>& row_clock() const { return row_clock_; }
    ClockedFields clocked() const;
    // By the field's index in allowed_fields.
    const std::optional<FieldClock>& clock(std::size_t field) const { return clocks_[field]; }
    bool pending(std::size_t field) const { return pending_[field]; }

    // The field's clock and base as the row now holds them, written later.
    void set_clock(std::size_t field, std::string hlc, std::optional<std::string> base);
    void raise_row_clock(std::string clock) { row_clock_ = std::move(clock); }
    // The row was just made with `clock` as its own and every field's clock
    // and base, as stamp_all_field_clocks writes them; the row counts as seeded.
    void placed(ApplyContext& ctx, std::string_view clock);

private:
    Entity e_;
    std::string id_;
    bool read_ = false;
    bool tombstoned_ = false;
    std::optional<std::string> row_clock_;
    std::vector<std::optional<FieldClock>> clocks_;
    std::vector<bool> pending_;
    std::vector<std::size_t> unwritten_;  // in the order they were set, each once
};

// The field's index in allowed_fields; none for a field the kind lacks.
std::optional<std::size_t> field_index(const ApplyContext& ctx, Entity e, std::string_view field);

}  // namespace orvane::db::sync
