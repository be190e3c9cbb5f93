// Reads the columns of one row in turn and keeps the first failing read, so
// that a mapper of many rows asks once, at the points where its checks must
// come, instead of carrying a result per column. A failed read gives an
// empty value; the row is then given up by the caller. The row is a live
// statement's (same thread as the statement) or one copied out of it (any thread).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/connection.hpp"

namespace orvane::db {

// A row copied out of a statement, read as the statement's own row is read
// and failing with the same errors. Views into the caller's cells, bytes and
// column names, which must outlive it.
class CopiedRow {
public:
    // Storage classes as SQLite numbers them.
    static constexpr std::uint8_t kInteger = 1, kText = 3, kNull = 5;

    CopiedRow(const Statement::Cell* cells, int count, const char* bytes, const std::vector<std::string>& names)
        : cells_(cells), count_(count), bytes_(bytes), names_(names) {}

    int column_count() const { return count_; }
    Statement::Read read_text(int col, std::string_view& out) const noexcept {
        const auto& c = cells_[col];
        if (c.type != kText) return c.type == kNull ? Statement::Read::null : Statement::Read::wrong_type;
        const std::string_view s(bytes_ + c.value, c.size);
        if (!is_readable_text(s)) return Statement::Read::invalid_text;
        out = s;
        return Statement::Read::ok;
    }
    Statement::Read read_int64(int col, std::int64_t& out) const noexcept {
        const auto& c = cells_[col];
        if (c.type != kInteger) return c.type == kNull ? Statement::Read::null : Statement::Read::wrong_type;
        out = c.value;
        return Statement::Read::ok;
    }
    DbError column_error(int col, Statement::Read what) const {
        return column_read_error(col, cells_[col].type, names_[static_cast<std::size_t>(col)], what);
    }

private:
    const Statement::Cell* cells_;
    int count_;
    const char* bytes_;
    const std::vector<std::string>& names_;
};

template <class Row>
class BasicColumnReader {
public:
    explicit BasicColumnReader(const Row& st) : st_(st) {}

    std::string_view text(int col) {
        std::string_view s;
        note(col, st_.read_text(col, s), false);
        return s;
    }
    std::optional<std::string_view> optional_text(int col) {
        std::string_view s;
        const auto r = st_.read_text(col, s);
        note(col, r, true);
        if (r != Statement::Read::ok) return std::nullopt;
        return s;
    }
    // Into the caller's string, which keeps its room.
    void text_into(int col, std::string& out) { out.assign(text(col)); }
    void optional_text_into(int col, std::optional<std::string>& out) {
        const auto s = optional_text(col);
        if (!s) {
            out.reset();
            return;
        }
        if (out) out->assign(*s);
        else out.emplace(*s);
    }
    std::int64_t int64(int col) {
        std::int64_t v = 0;
        note(col, st_.read_int64(col, v), false);
        return v;
    }
    std::optional<std::int64_t> optional_int64(int col) {
        std::int64_t v = 0;
        const auto r = st_.read_int64(col, v);
        note(col, r, true);
        if (r != Statement::Read::ok) return std::nullopt;
        return v;
    }

    bool failed() const { return failed_col_ >= 0; }
    // The error of the first failing read.
    DbError error() const { return st_.column_error(failed_col_, failed_); }

private:
    void note(int col, Statement::Read r, bool null_allowed) {
        if (r == Statement::Read::ok || (null_allowed && r == Statement::Read::null) || failed()) return;
        failed_col_ = col;
        failed_ = r;
    }

    const Row& st_;
    int failed_col_ = -1;
    Statement::Read failed_ = Statement::Read::ok;
};

using ColumnReader = BasicColumnReader<Statement>;

}  // namespace orvane::db
