/*
 * Keeps named secrets and wrapped list keys as blobs in two tables, and stores the AI key record
 * as JSON text under one of those names. Saving goes from ai_key_secret_to_json through
 * put_secret; loading goes from get_secret through ai_key_secret_from_json. Plain text of the AI
 * key exists in memory on both paths, which is why buffers holding it are wiped and records are
 * moved.
 */
#include "settings/secrets_store.hpp"

#include "clock/now_text.hpp"
#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/record.hpp"
#include "orvane/base/json/writer.hpp"

namespace orvane::db {

namespace json = base::json;

void AiKeySecret::wipe() noexcept {
    base::secure_wipe(provider);
    base::secure_wipe(base_url);
    base::secure_wipe(key);
}

std::string ai_key_secret_to_json(const AiKeySecret& s) {
    std::string out;
    // The braces, quotes, keys and separators take 38 characters, so 40 leaves room for a text
    // that needs no escapes. Growing the string would leave a copy of the key behind in freed
    // memory.
    out.reserve(s.provider.size() + s.base_url.size() + s.key.size() + 40);
    json::Writer w(out);
    w.begin_object().member("provider", s.provider).member("base_url", s.base_url).member("key", s.key).end_object();
    return out;
}

std::optional<AiKeySecret> ai_key_secret_from_json(std::string_view text) {
    // Built once, on the first call, and shared by later ones. As each entry is required,
    // {"provider":"x","key":"y"} gives none instead of a record with an empty base_url.
    static const auto fields = json::record<AiKeySecret>(
        {.expected = "struct AiKeySecret", .array_expected = "struct AiKeySecret with 3 elements"},
        json::required("provider", &AiKeySecret::provider, [](json::Reader& r) { return json::read_string(r); }),
        json::required("base_url", &AiKeySecret::base_url, [](json::Reader& r) { return json::read_string(r); }),
        json::required("key", &AiKeySecret::key, [](json::Reader& r) { return json::read_string(r); }));
    auto read = json::read_text(text, [&](json::Reader& r) { return json::read_record(r, fields); });
    if (!read) return std::nullopt;  // a partly read record is wiped by its destructor
    // Moved, because returning *read as it stands would copy the key into a second record.
    return std::move(*read);
}

DbResult<std::optional<base::SecretBuffer>> get_secret(Connection& conn, std::string_view name) {
    auto st = TRY(conn.prepare("SELECT value FROM secrets WHERE name = ?1"));
    TRY(st.bind_all(name));
    // No row gives an empty optional, which callers can tell from a stored value of zero bytes.
    if (!TRY(st.step())) return std::optional<base::SecretBuffer>{};
    auto bytes = TRY(st.blob(0));
    auto secret = base::SecretBuffer::take(bytes);
    return std::optional<base::SecretBuffer>(std::move(secret));
}

DbResult<void> put_secret(Connection& conn, std::string_view name, std::span<const std::uint8_t> value,
                          const DbEnv& env) {
    auto st = TRY(conn.prepare(
        "INSERT INTO secrets (name, value, updated_at) VALUES (?1, ?2, ?3)\n"
        "             ON CONFLICT(name) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at"));
    // Bound one at a time because the value must go in as a blob while the name and time are text.
    // On an existing name both the value and updated_at are replaced.
    TRY(st.bind(1, name));
    TRY(st.bind_blob(2, value));
    TRY(st.bind(3, detail::stored_now_text(env.clock)));
    TRY(st.run());
    return {};
}

DbResult<bool> delete_secret(Connection& conn, std::string_view name) {
    return TRY(conn.execute("DELETE FROM secrets WHERE name = ?1", name)) > 0;
}

DbResult<void> write_ai_key_secret(Connection& conn, const AiKeySecret& secret, const DbEnv& env) {
    std::string text = ai_key_secret_to_json(secret);
    // The result is held in r, not returned at once or passed through TRY, so that the JSON text
    // with the key is wiped even when the write fails.
    auto r = put_secret(conn, kAiKeySecretName,
                        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, env);
    base::secure_wipe(text);
    return r;
}

DbResult<std::optional<Blob>> get_list_key(Connection& conn, std::string_view list_id, std::int64_t epoch) {
    // The epoch must match exactly; there is no fall back to an earlier key of the same list.
    auto st = TRY(conn.prepare("SELECT wrapped FROM list_keys WHERE list_id = ?1 AND epoch = ?2"));
    TRY(st.bind_all(list_id, epoch));
    if (!TRY(st.step())) return std::optional<Blob>{};
    return std::optional<Blob>(TRY(st.blob(0)));
}

DbResult<void> put_list_key(Connection& conn, std::string_view list_id, std::int64_t epoch,
                            std::span<const std::uint8_t> wrapped, const DbEnv& env) {
    auto st = TRY(conn.prepare(
        "INSERT INTO list_keys (list_id, epoch, wrapped, created_at) VALUES (?1, ?2, ?3, ?4)\n"
        "             ON CONFLICT(list_id, epoch) DO UPDATE SET wrapped = excluded.wrapped"));
    TRY(st.bind(1, list_id));
    TRY(st.bind(2, epoch));
    TRY(st.bind_blob(3, wrapped));
    // This time is used only when the row is new, as the update part of the statement sets wrapped
    // alone.
    TRY(st.bind(4, detail::stored_now_text(env.clock)));
    TRY(st.run());
    return {};
}

DbResult<void> save_ai_key_secret(const DbHandle& db, const AiKeySecret& secret) {
    auto conn = TRY(db.connection());
    return write_ai_key_secret(*conn, secret, db.env());
}

DbResult<std::optional<AiKeySecret>> load_ai_key_secret(const DbHandle& db) {
    auto conn = TRY(db.connection());
    auto bytes = TRY(get_secret(*conn, kAiKeySecretName));
    if (!bytes) return std::optional<AiKeySecret>{};
    // The view points into bytes, which therefore has to stay alive until the parse is done.
    auto secret = ai_key_secret_from_json(
        {reinterpret_cast<const char*>(bytes->data()), bytes->size()});
    // Callers get none both here and when no row exists; only the log tells the two apart. The
    // message leaves out the stored text, as it may contain the key.
    if (!secret)
        db.env().log.with_target("orvane_db::repositories::secrets_repo")
            .warn("the saved AI key is unreadable; it counts as not set");
    return secret;
}

DbResult<std::vector<ListKeyRow>> list_all_list_keys(const DbHandle& db) {
    auto conn = TRY(db.connection());
    // Keys of one list come out together, lowest epoch first. An error on any row gives up the
    // whole read, including the rows already gathered.
    auto st = TRY(conn->prepare("SELECT list_id, epoch, wrapped FROM list_keys ORDER BY list_id, epoch"));
    std::vector<ListKeyRow> rows;
    // An epoch is a 32-bit count on the wire: one outside it fails the read
    // rather than being dropped, so no key goes missing unnoticed.
    while (TRY(st.step())) rows.push_back({TRY(st.text(0)), TRY(st.uint32(1)), TRY(st.blob(2))});
    return rows;
}

DbResult<std::int64_t> delete_all_list_keys(const DbHandle& db) {
    auto conn = TRY(db.connection());
    // Gives the number of rows removed; an empty table gives 0 and is no error.
    return conn->execute("DELETE FROM list_keys");
}

}  // namespace orvane::db
