/*
 * Keeps the settings record and the local user id as JSON text in two app_settings rows, told
 * apart by key. Loading and storing settings both run the key move first, so a legacy key reaches
 * the secrets before the row is parsed or overwritten. The move writes the secret and the row in
 * two statements and relies on the caller's transaction to make them one.
 */
#include "settings/settings_store.hpp"

#include <nlohmann/json.hpp>

#include "clock/now_text.hpp"
#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/value.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/base/unicode.hpp"
#include "settings/secrets_store.hpp"

namespace orvane::db {

namespace json = base::json;

namespace {

constexpr std::string_view kSystemRepo = "orvane_db::repositories::system_repo";
constexpr std::string_view kSettingsKey = "app_settings";
constexpr std::string_view kLocalUserKey = "local_user_id";

// A member of the wrong type counts as missing: a number under the key gives the fallback, not an
// error.
std::string member_text_or(const nlohmann::json& obj, std::string_view key, std::string_view fallback) {
    const auto it = obj.find(key);
    if (it != obj.end() && it->is_string()) return it->get<std::string>();
    return std::string(fallback);
}

// Wipes a JSON string value in place before the tree lets it go.
void wipe_json_string(nlohmann::json& v) {
    if (v.is_string()) base::secure_wipe(v.get_ref<std::string&>());
}

}  // namespace

// True means the row was rewritten, not that a key was saved: a blank "ai_api_key" is dropped
// without a secret and still gives true. Text that isn't a JSON object gives false rather than an
// error, which leaves the caller to deal with the row.
DbResult<bool> move_ai_key_to_secrets(Connection& conn, const DbEnv& env) {
    auto stored = TRY(conn.query_optional_text("SELECT value_json FROM app_settings WHERE key = ?1", kSettingsKey));
    if (!stored) return false;
    // The stored text may hold the key; leave no copy of it behind.
    struct WipeOnExit {
        std::string& text;
        ~WipeOnExit() { base::secure_wipe(text); }
    } wipe_stored{*stored};
    auto parsed = json::parse_value(*stored);
    if (!parsed || !parsed->is_object()) return false;
    nlohmann::json& obj = *parsed;
    auto it = obj.find("ai_api_key");
    if (it == obj.end()) return false;

    bool moved = false;
    if (it->is_string()) {
        // A view into the JSON string, so it must be copied into the secret before that string is
        // wiped below.
        const std::string_view trimmed = base::trim_white_space(it->get_ref<const std::string&>());
        if (!trimmed.empty()) {
            AiKeySecret secret(member_text_or(obj, "ai_provider", kDefaultAiProvider),
                               member_text_or(obj, "ai_base_url", kDefaultAiBaseUrl), std::string(trimmed));
            // The secret is saved before the key leaves the row. If saving fails, the row is
            // untouched and a later call can try again.
            auto saved = write_ai_key_secret(conn, secret, env);
            if (!saved) {
                wipe_json_string(*it);
                return std::unexpected(std::move(saved).error());
            }
            moved = true;
        }
    }
    // Wiped before the erase, which would free the memory without clearing it.
    wipe_json_string(*it);
    obj.erase(it);
    auto text = json::dump(obj, json::InvalidUtf8::replace);
    if (!text) return std::unexpected(DbError::json(text.error().text()));
    TRY(conn.execute("UPDATE app_settings SET value_json = ?2, updated_at = ?3 WHERE key = ?1", kSettingsKey, *text,
                     detail::stored_now_text(env.clock)));
    env.log.with_target(std::string(kSystemRepo)).info("the AI key moved from the settings into secrets", {{"moved", moved}});
    return true;
}

DbResult<AppSettings> load_app_settings(Connection& conn, const DbEnv& env) {
    TRY(move_ai_key_to_secrets(conn, env));
    // Read only after the move, which may just have rewritten this row.
    const auto stored = TRY(conn.query_optional_text("SELECT value_json FROM app_settings WHERE key = ?1", kSettingsKey));
    if (stored) return app_settings_from_json(*stored);
    AppSettings defaults = default_app_settings();
    TRY(store_app_settings(conn, defaults, env));
    return defaults;
}

// The upsert replaces the whole JSON value, so a legacy key still in the row would be lost if the
// move didn't run first.
DbResult<void> store_app_settings(Connection& conn, const AppSettings& settings, const DbEnv& env) {
    TRY(move_ai_key_to_secrets(conn, env));
    TRY(conn.execute("INSERT INTO app_settings (key, value_json, updated_at) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET value_json = excluded.value_json, updated_at = excluded.updated_at",
                     kSettingsKey, app_settings_to_json(settings), detail::stored_now_text(env.clock)));
    return {};
}

DbResult<base::Uuid> local_user_id(Connection& conn, const DbEnv& env) {
    const auto stored = TRY(conn.query_optional_text("SELECT value_json FROM app_settings WHERE key = ?1", kLocalUserKey));
    if (stored) {
        // An error in here never reaches the caller: it only leaves id empty, which leads to the
        // warning and a new id.
        auto id = json::read_text(*stored, [](json::Reader& r) -> json::ReadResult<base::Uuid> {
            auto s = r.read_string("a UUID string");
            if (!s) return std::unexpected(std::move(s).error());
            auto u = base::Uuid::parse(*s);
            if (!u) return std::unexpected(json::JsonError::custom(u.error().message()));
            return *u;
        });
        if (id) return *id;
        env.log.with_target(std::string(kSystemRepo)).warn("stored local user id is unreadable; making a new one");
    }
    auto fresh = base::Uuid::new_v4();
    if (!fresh) return std::unexpected(DbError::internal(fresh.error().message));
    std::string text;
    // Stored as a JSON string, quotes included, because the read above expects one.
    json::append_string(text, fresh->to_string());
    // An upsert, since an unreadable row may already sit under this key.
    TRY(conn.execute("INSERT INTO app_settings (key, value_json, updated_at) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET value_json = excluded.value_json, updated_at = excluded.updated_at",
                     kLocalUserKey, text, detail::stored_now_text(env.clock)));
    return *fresh;
}

}  // namespace orvane::db
