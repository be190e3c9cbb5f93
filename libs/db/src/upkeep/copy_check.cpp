/*
 * Compares a plaintext database with its encrypted copy by running the same reader on both
 * connections and matching the lists of text they return. Schema, version and migration history
 * come first, then each table's row count and a digest of its values, and the first difference
 * ends the check with a message. The encrypted side is opened through a separate function that
 * verifies the file before handing over a keyed connection. The digest feeds typed,
 * length-prefixed values into SHA-256, so its result depends on row order as well as on content.
 */
#include "upkeep/copy_check.hpp"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <cstring>
#include <memory>

#include "orvane/base/hex.hpp"
#include "orvane/base/unicode.hpp"
#include "open/plaintext_migration.hpp"
#include "upkeep/backup_check.hpp"

namespace orvane::db {

namespace {

// Lets unique_ptr free the context on the early returns of the row loop too.
struct DigestDeleter {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// Writes the lowest byte first whatever the machine's byte order: 258 becomes 02 01 and six zero
// bytes.
void put_u64(EVP_MD_CTX* ctx, std::uint64_t v) {
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
    EVP_DigestUpdate(ctx, b, 8);
}

// This is step 3 of the four that the migration reports; the migration itself sends steps 1, 2 and
// 4.
OpenProgress verifying(std::uint8_t percent) {
    OpenProgress p;
    p.phase = ProgressPhase::verifying;
    p.step = 3;
    p.steps = 4;
    p.percent = percent;
    p.label = "Making sure nothing is missing";
    return p;
}

CheckResult compare(Connection& plain, Connection& enc, std::string_view label, const TextListReader& read) {
    auto r = compare_in_both_databases(plain, enc, label, read);
    if (!r) return std::unexpected(std::move(r).error());
    return {};
}

// The query is moved into the closure, so the reader stays valid after the caller's string is
// gone.
TextListReader rows_of(std::string sql) {
    return [sql = std::move(sql)](Connection& c) { return query_text_rows(c, sql); };
}

}  // namespace

// Table names can't be bound as parameters, so they are quoted into the SQL. An inner quote is
// doubled: a"b becomes "a""b".
std::string quote_identifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

DbResult<std::vector<std::string>> query_text_rows(Connection& conn, std::string_view sql) {
    auto st = TRY(conn.prepare_uncached(sql));
    // SQLite reads an unbound parameter as NULL, which would quietly change the result instead of
    // failing.
    if (st.parameter_count() != 0)
        return std::unexpected(DbError::sqlite(SQLITE_RANGE, SQLITE_RANGE, "the query must have no parameters"));
    std::vector<std::string> out;
    while (TRY(st.step())) {
        auto text = TRY(st.text(0));
        // Invalid text is an error and is not repaired, since repairing could make two different
        // rows look equal.
        if (!base::is_valid_utf8(text))
            return std::unexpected(DbError::sqlite(SQLITE_MISMATCH, SQLITE_MISMATCH, "a row is not valid UTF-8"));
        out.push_back(std::move(text));
    }
    return out;
}

// Row ids decide the order but enter the digest only where a column exposes them, because SELECT *
// does not return them otherwise. An empty table yields the SHA-256 of no input.
DbResult<std::vector<std::string>> table_contents_digest(Connection& conn, std::string_view table) {
    bool without_rowid = false;
    // A failed lookup leaves the flag false. A table without row ids then normally fails at the
    // ORDER BY below, so the caller gets an error and not a digest.
    if (auto st = conn.prepare_uncached("SELECT wr FROM pragma_table_list WHERE schema = 'main' AND name = ?1")) {
        if (st->bind(1, table) && st->step().value_or(false)) without_rowid = st->int64(0).value_or(0) == 1;
    }
    std::string sql = "SELECT * FROM " + quote_identifier(table);
    if (!without_rowid) sql += " ORDER BY rowid";
    auto st = TRY(conn.prepare_uncached(sql));
    std::unique_ptr<EVP_MD_CTX, DigestDeleter> ctx(EVP_MD_CTX_new());
    EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr);
    while (TRY(st.step())) {
        sqlite3_stmt* raw = st.handle();
        const int n = sqlite3_column_count(raw);
        for (int c = 0; c < n; ++c) {
            // The tag keeps the stored types apart, so integer 1, float 1.0 and text '1' hash
            // differently. No row or column marks are needed, because the number of columns is
            // fixed for the statement.
            switch (sqlite3_column_type(raw, c)) {
                case SQLITE_NULL: {
                    const unsigned char tag = 0;
                    EVP_DigestUpdate(ctx.get(), &tag, 1);
                    break;
                }
                case SQLITE_INTEGER: {
                    const unsigned char tag = 1;
                    EVP_DigestUpdate(ctx.get(), &tag, 1);
                    put_u64(ctx.get(), static_cast<std::uint64_t>(sqlite3_column_int64(raw, c)));
                    break;
                }
                case SQLITE_FLOAT: {
                    const unsigned char tag = 2;
                    EVP_DigestUpdate(ctx.get(), &tag, 1);
                    const double d = sqlite3_column_double(raw, c);
                    std::uint64_t bits;
                    // Hashes the exact bits, so no rounding or text formatting can hide a
                    // difference.
                    std::memcpy(&bits, &d, 8);
                    put_u64(ctx.get(), bits);
                    break;
                }
                case SQLITE_TEXT: {
                    const unsigned char tag = 3;
                    EVP_DigestUpdate(ctx.get(), &tag, 1);
                    const auto* p = sqlite3_column_text(raw, c);
                    // Asked after sqlite3_column_text, so that the count is in bytes of the UTF-8
                    // form. Hashing the length first keeps 'ab','c' apart from 'a','bc', and an
                    // empty string apart from NULL.
                    const auto len = static_cast<std::uint64_t>(sqlite3_column_bytes(raw, c));
                    put_u64(ctx.get(), len);
                    if (len) EVP_DigestUpdate(ctx.get(), p, len);
                    break;
                }
                default: {
                    const unsigned char tag = 4;
                    EVP_DigestUpdate(ctx.get(), &tag, 1);
                    const void* p = sqlite3_column_blob(raw, c);
                    const auto len = static_cast<std::uint64_t>(sqlite3_column_bytes(raw, c));
                    put_u64(ctx.get(), len);
                    // SQLite returns a null pointer for an empty blob, so only its tag and zero
                    // length are hashed.
                    if (len) EVP_DigestUpdate(ctx.get(), p, len);
                    break;
                }
            }
        }
    }
    unsigned char md[32];
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx.get(), md, &len);
    // A list of one element, so that the digest fits the same reader type as the row queries.
    return std::vector<std::string>{base::lower_hex({md, len})};
}

// The link itself is inspected, not its target, and a failed inspection is also reported as a
// missing file. The caller owns the returned connection, which is already keyed.
base::Result<Connection, std::string> open_copy_for_check(const std::filesystem::path& encrypted, const DataKey& key) {
    std::error_code ec;
    (void)std::filesystem::symlink_status(encrypted, ec);
    if (ec || !std::filesystem::exists(std::filesystem::symlink_status(encrypted, ec)))
        return std::unexpected(std::string("the file is missing"));
    if (auto verified = verify_backup_file(encrypted, key); !verified) return std::unexpected(to_string(verified.error()));
    auto conn = Connection::open(encrypted);
    if (!conn) return std::unexpected("opening it with the key: " + std::string(db_error_kind(conn.error())));
    if (auto configured = configure_connection(*conn, key); !configured)
        return std::unexpected("opening it with the key: " + std::string(db_error_kind(as_wrong_key(configured.error()))));
    return std::move(*conn);
}

CheckResult verify_encrypted_copy(const std::filesystem::path& plaintext, const std::filesystem::path& encrypted,
                                  const DataKey& key, ProgressSink& progress) {
    progress.report(verifying(50));
    auto enc = TRY(open_copy_for_check(encrypted, key));
    auto plain = Connection::open(plaintext);
    if (!plain) return std::unexpected("opening the plaintext database: " + plain.error().message);
    if (auto r = plain->execute_batch("PRAGMA busy_timeout = 5000;"); !r)
        return std::unexpected("opening the plaintext database: " + r.error().message);

    // coalesce is needed because automatic indexes have a NULL sql, and joining NULL would make
    // the whole row NULL.
    TRY(compare(*plain, enc, "the schema",
                rows_of("SELECT type || ' ' || name || ' ' || tbl_name || ' ' || coalesce(sql, '') FROM sqlite_master "
                        "ORDER BY type, name")));
    // This number sits in the file header, so comparing tables would not notice a difference in
    // it.
    TRY(compare(*plain, enc, "user_version", rows_of("SELECT CAST(user_version AS TEXT) FROM pragma_user_version")));
    TRY(compare(*plain, enc, "schema_migrations",
                rows_of("SELECT version || ' ' || description || ' ' || applied_at FROM schema_migrations ORDER BY "
                        "version")));
    // Listing one side is enough, since the schemas have already compared equal. Internal tables
    // such as sqlite_sequence are included where they exist.
    auto tables = query_text_rows(*plain, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    if (!tables) return std::unexpected("listing tables: " + tables.error().message);
    const std::size_t n = tables->size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& name = (*tables)[i];
        // Moves from 50 towards 90: four tables report 50, 60, 70 and 80. With no tables the loop
        // doesn't run, so n is never 0 in the division.
        progress.report(verifying(static_cast<std::uint8_t>(50 + (std::min(i, n) * 40) / n)));
        TRY(compare(*plain, enc, "the row count of " + name,
                    rows_of("SELECT CAST(count(*) AS TEXT) FROM " + quote_identifier(name))));
        TRY(compare(*plain, enc, "the contents of " + name,
                    [&name](Connection& c) { return table_contents_digest(c, name); }));
    }
    // Moves the copy's WAL into its main file. swap_into_place refuses a copy whose -wal file is
    // not empty.
    if (auto r = enc.execute_batch("PRAGMA wal_checkpoint(TRUNCATE);"); !r)
        return std::unexpected("checkpointing the encrypted copy: " + r.error().message);
    return {};
}

}  // namespace orvane::db
