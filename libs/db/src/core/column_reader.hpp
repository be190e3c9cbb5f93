// Reads the columns of one row in turn and keeps the first failing read, so
// that a mapper of many rows asks once, at the points where its checks must
// come, instead of carrying a result per column. A failed read gives an
// empty value; the row is then given up by the caller. Same thread as the
// statement.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/connection.hpp"

namespace orvane::db {

class ColumnReader {
public:
    explicit ColumnReader(const Statement& st) : st_(st) {}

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

    const Statement& st_;
    int failed_col_ = -1;
    Statement::Read failed_ = Statement::Read::ok;
};

}  // namespace orvane::db
