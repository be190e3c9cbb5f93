// Every typed read of a column answers by the column's storage class: its
// value, none for NULL where none is allowed, or the column-type or
// conversion error naming that column; the error-free reads give the same
// errors through column_error.
#include "db_test_support.hpp"

namespace orvane::db::testing {
namespace {

// What a read gave: "=<value>", "none", or the error's detail.
std::string shown(std::string_view v) { return "=" + std::string(v); }
std::string shown(std::int64_t v) { return "=" + std::to_string(v); }
template <class T>
std::string shown(const std::optional<T>& v) {
    return v ? shown(*v) : "none";
}
template <class T>
std::string outcome(const DbResult<T>& r, int col) {
    if (r) return shown(*r);
    EXPECT_EQ(r.error().column, col);
    if (r.error().detail == SqlDetail::column_type) return "type";
    if (r.error().detail == SqlDetail::conversion) return "utf8";
    return "other";
}

TEST(StatementReads, EachReadAnswersByTheStorageClass) {
    auto conn = Connection::open(":memory:");
    ASSERT_TRUE(conn);
    auto st = conn->prepare("SELECT NULL, 'text', 7, 2.5, x'00ff', CAST(x'c328' AS TEXT), ''");
    ASSERT_TRUE(st);
    ASSERT_TRUE(st->step().value_or(false));
    struct Case {
        int col;
        const char* text;
        const char* optional_text;
        const char* int64;
        const char* optional_int64;
    };
    const Case cases[] = {
        {0, "type", "none", "type", "none"},
        {1, "=text", "=text", "type", "type"},
        {2, "type", "type", "=7", "=7"},
        {3, "type", "type", "type", "type"},
        {4, "type", "type", "type", "type"},
        {5, "utf8", "utf8", "type", "type"},
        {6, "=", "=", "type", "type"},
        {9, "type", "none", "type", "none"},  // past the last column
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(outcome(st->text_view(c.col), c.col), c.text);
        EXPECT_EQ(outcome(st->text(c.col), c.col), c.text);
        EXPECT_EQ(outcome(st->optional_text_view(c.col), c.col), c.optional_text);
        EXPECT_EQ(outcome(st->optional_text(c.col), c.col), c.optional_text);
        EXPECT_EQ(outcome(st->int64(c.col), c.col), c.int64);
        EXPECT_EQ(outcome(st->optional_int64(c.col), c.col), c.optional_int64);

        // The error-free reads fail where the typed ones do, with their error.
        std::string_view text = "kept";
        const auto read = st->read_text(c.col, text);
        if (read == Statement::Read::ok) {
            EXPECT_EQ("=" + std::string(text), c.text);
        } else {
            EXPECT_EQ(text, "kept");
            if (read != Statement::Read::null) {
                const auto typed = st->text_view(c.col);
                ASSERT_FALSE(typed);
                EXPECT_EQ(st->column_error(c.col, read).message, typed.error().message);
            }
        }
        std::int64_t number = -1;
        const auto read_number = st->read_int64(c.col, number);
        if (read_number == Statement::Read::ok) {
            EXPECT_EQ("=" + std::to_string(number), c.int64);
        } else {
            EXPECT_EQ(number, -1);
        }
    }
}

}  // namespace
}  // namespace orvane::db::testing
