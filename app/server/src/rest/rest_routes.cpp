// Table reads and writes and the RPCs, each in one transaction under the
// caller's user id, so the database's policies decide which rows exist.
#include <algorithm>
#include <limits>
#include <regex>
#include <set>

#include "rest/computer_proof.hpp"
#include "rest/rest_tables.hpp"
#include "service.hpp"

namespace orvane::server {
namespace {

using nlohmann::json;

// Adds the quotes but escapes nothing inside, so a name must first be matched against the table
// lists or pass `is_rpc`.
std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// The type a filter's text parameter is cast to, so the comparison is made in the column's own
// type: as bigint 9 is below 10, as text it is not.
std::string_view cast_of(ColumnType type) {
    switch (type) {
    case ColumnType::Text: return "text";
    case ColumnType::Uuid: return "uuid";
    case ColumnType::Bigint: return "bigint";
    case ColumnType::Timestamp: return "timestamptz";
    case ColumnType::Json: return "jsonb";
    }
    return "text";
}

// Only the ISO form with a UTC mark or an offset: PostgreSQL would also take
// words such as "now" or "yesterday" and read them against its own clock.
bool is_timestamp_text(const std::string& text) {
    // Seconds are required and the offset may be +02, +0200 or +02:00. Only the shape is checked:
    // a month 13 passes here and is left to the database's cast.
    static const std::regex form(R"(^\d{4}-\d{2}-\d{2}[Tt ]\d{2}:\d{2}:\d{2}(\.\d{1,9})?([Zz]|[+-]\d{2}(:?\d{2})?)$)");
    return std::regex_match(text, form);
}

// A check of JSON kinds only. Null passes for every type, which leaves NOT NULL to the database,
// and so do a malformed uuid string and an integer beyond bigint's range. A number written 1.0 is
// not an integer here and is refused.
bool json_fits(ColumnType type, const json& value) {
    if (value.is_null()) return true;
    switch (type) {
    case ColumnType::Text:
    case ColumnType::Uuid: return value.is_string();
    case ColumnType::Timestamp: return value.is_string() && is_timestamp_text(value.get_ref<const std::string&>());
    case ColumnType::Bigint: return value.is_number_integer();
    case ColumnType::Json: return true;
    }
    return false;
}

Response bad_request(std::string_view message) { return error_reply(400, "PGRST100", message); }

struct Prefer {
    bool representation = false;
    bool ignore_duplicates = false;
};

// An unknown token refuses the request instead of being skipped, so a client is not left believing
// a preference was honoured. Empty tokens are passed over, and of several return= tokens the last
// one counts.
std::expected<Prefer, Response> read_prefer(std::string_view text) {
    Prefer prefer;
    while (!text.empty()) {
        auto comma = text.find(',');
        std::string_view token = text.substr(0, comma);
        // Without a comma the rest must be set empty by hand: npos + 1 wraps to 0, and substr(0)
        // would read the same text again without end.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        while (token.starts_with(' ')) token.remove_prefix(1);
        while (token.ends_with(' ')) token.remove_suffix(1);
        if (token == "return=minimal") prefer.representation = false;
        else if (token == "return=representation") prefer.representation = true;
        else if (token == "resolution=ignore-duplicates") prefer.ignore_duplicates = true;
        else if (!token.empty()) return std::unexpected(bad_request("unsupported Prefer value"));
    }
    return prefer;
}

// The parts of a statement that the query string gives.
struct Clauses {
    std::string columns = "*";
    // This and the next two begin with a space and their keyword, so an absent clause is an empty
    // string and callers join them without testing.
    std::string where;
    std::string order;
    std::string limit;
    // The values for $1, $2 and on, in the order the conditions in `where` number them; a PATCH
    // adds its body after them.
    std::vector<Param> params;
};

// Turns (a,b) into the JSON text ["a","b"], which travels as a single parameter however many items
// there are. Items stay strings even for a bigint column; the cast in the SQL converts them.
std::expected<std::string, Response> in_list(std::string_view value, ColumnType type) {
    if (!value.starts_with('(') || !value.ends_with(')')) return std::unexpected(bad_request("in. needs (a,b,...)"));
    value = value.substr(1, value.size() - 2);
    json items = json::array();
    std::string item;
    bool quoted_item = false;
    // Runs one step past the end so that the last item is closed by the same branch as a comma. A
    // comma between quotes belongs to the item: ("a,b",c) gives the two items a,b and c. An open
    // quote also reaches the end and is refused after the loop.
    for (std::size_t i = 0; i <= value.size(); ++i) {
        if (i == value.size() || (value[i] == ',' && !quoted_item)) {
            if (type == ColumnType::Timestamp && !is_timestamp_text(item))
                return std::unexpected(error_reply(400, "22007", "not a timestamp"));
            items.push_back(item);
            item.clear();
            continue;
        }
        if (value[i] == '"') {
            quoted_item = !quoted_item;
            continue;
        }
        item += value[i];
    }
    if (quoted_item) return std::unexpected(bad_request("unterminated quote in in.(...)"));
    return items.dump();
}

// Column names enter the SQL only once found in the table's list, and filter values only as
// parameters. `alias` is put before filter columns alone. With `allow_order` false, `order` and
// `limit` fall through to the filter branch and are treated as column names.
std::expected<Clauses, Response> read_clauses(const Table& table, const Query& query, std::string_view alias,
                                              bool allow_order) {
    Clauses out;
    // "*" means the listed columns: a column the list leaves out is never sent.
    out.columns.clear();
    for (const auto& c : table.columns) out.columns += (out.columns.empty() ? "" : ", ") + quoted(c.name);
    std::string prefix = alias.empty() ? "" : std::string(alias) + ".";
    for (const auto& [key, value] : query) {
        if (key == "select") {
            if (value == "*") continue;
            std::string list;
            std::string_view rest = value;
            while (true) {
                auto comma = rest.find(',');
                std::string_view name = rest.substr(0, comma);
                if (!table.column(name)) return std::unexpected(error_reply(400, "42703", "unknown column in select"));
                list += (list.empty() ? "" : ", ") + quoted(name);
                // The loop has to end here, before the cut below, since npos + 1 is 0 and the list
                // would start over.
                if (comma == std::string_view::npos) break;
                rest = rest.substr(comma + 1);
            }
            out.columns = list;
        } else if (key == "order" && allow_order) {
            std::string_view rest = value;
            while (true) {
                auto comma = rest.find(',');
                std::string_view term = rest.substr(0, comma);
                // The term a.desc,b becomes ORDER BY "a" DESC, "b" ASC. Only the first dot splits,
                // so a.desc.nullslast leaves the direction "desc.nullslast", which is refused.
                auto dot = term.find('.');
                std::string_view name = term.substr(0, dot);
                std::string_view dir = dot == std::string_view::npos ? "asc" : term.substr(dot + 1);
                const Column* c = table.column(name);
                if (!c || (dir != "asc" && dir != "desc") || c->type == ColumnType::Json)
                    return std::unexpected(error_reply(400, "42703", "unknown order term"));
                out.order += (out.order.empty() ? " ORDER BY " : ", ") + quoted(name) + (dir == "asc" ? " ASC" : " DESC");
                if (comma == std::string_view::npos) break;
                rest = rest.substr(comma + 1);
            }
        } else if (key == "limit" && allow_order) {
            // Allows one to six digits, so at most 999999. Since nothing but digits gets through,
            // the value can be joined into the SQL as text, unlike the filter values.
            if (value.empty() || value.size() > 6 || value.find_first_not_of("0123456789") != std::string::npos)
                return std::unexpected(bad_request("limit must be a number"));
            out.limit = " LIMIT " + value;
        } else {
            // Whatever key is left must name a column to filter on; a JSON column is refused just
            // like an unknown one.
            const Column* c = table.column(key);
            if (!c || c->type == ColumnType::Json) return std::unexpected(error_reply(400, "42703", "unknown filter column"));
            std::string column = prefix + quoted(c->name);
            std::string cast(cast_of(c->type));
            std::string condition;
            // "eq." and "gt." are both three characters long, so substr(3) is the bare value. A
            // list is left to `in_list`, which checks its items one by one.
            if (c->type == ColumnType::Timestamp && value.size() > 3 && !value.starts_with("in.") &&
                !is_timestamp_text(value.substr(3)))
                return std::unexpected(error_reply(400, "22007", "not a timestamp"));
            if (value.starts_with("eq.")) {
                // Pushed before the condition is written, so that size() is already this
                // parameter's number: the first filter gets $1, the second $2.
                out.params.push_back(value.substr(3));
                condition = column + " = $" + std::to_string(out.params.size()) + "::" + cast;
            } else if (value.starts_with("gt.")) {
                out.params.push_back(value.substr(3));
                condition = column + " > $" + std::to_string(out.params.size()) + "::" + cast;
            } else if (value.starts_with("in.")) {
                auto list = in_list(std::string_view(value).substr(3), c->type);
                if (!list) return std::unexpected(list.error());
                out.params.push_back(*list);
                // The single JSON parameter is unpacked and cast in the database: (1,2) on a
                // bigint column arrives as ["1","2"] and is compared as the numbers 1 and 2.
                condition = column + " IN (SELECT x::" + cast + " FROM jsonb_array_elements_text($" +
                            std::to_string(out.params.size()) + "::jsonb) AS x)";
            } else {
                return std::unexpected(bad_request("unsupported filter operator"));
            }
            out.where += (out.where.empty() ? " WHERE " : " AND ") + condition;
        }
    }
    return out;
}

// The body's rows, checked against the table's writable columns and types.
std::expected<std::pair<json, std::vector<const Column*>>, Response> read_rows(const Table& table,
                                                                              const std::string& body, bool one) {
    // With exceptions turned off, broken JSON gives a discarded value instead of a throw.
    json rows = json::parse(body, nullptr, false);
    if (rows.is_discarded()) return std::unexpected(bad_request("the body is not JSON"));
    // A lone object becomes an array of one, so the checks below and the callers deal with a
    // single shape.
    if (rows.is_object()) rows = json::array({rows});
    if (!rows.is_array() || (one && rows.size() != 1)) return std::unexpected(bad_request("the body must be an object"));
    std::vector<const Column*> columns;
    std::set<std::string> first_keys;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].is_object() || rows[i].empty()) return std::unexpected(bad_request("every row must be a non-empty object"));
        std::set<std::string> keys;
        for (const auto& [key, value] : rows[i].items()) {
            const Column* c = table.column(key);
            // A column that exists but is not writable gets the same answer as an unknown one, and
            // the whole request fails rather than dropping the value.
            if (!c || !c->writable) return std::unexpected(error_reply(400, "PGRST204", "unknown column " + key));
            if (!json_fits(c->type, value))
                return std::unexpected(error_reply(400, "22023", "wrong JSON type for column " + key));
            keys.insert(key);
            // The first row alone fills the list, because the statement has one column list for
            // all rows.
            if (i == 0) columns.push_back(c);
        }
        // jsonb_populate_recordset would fill a missing key with NULL, and a key found only in a
        // later row would be lost without a word, so uneven rows are refused.
        if (i == 0) first_keys = keys;
        else if (keys != first_keys) return std::unexpected(bad_request("all rows must have the same columns"));
    }
    return std::pair{std::move(rows), std::move(columns)};
}

// Runs one statement that answers (json text, row count) and shapes the reply.
Response run(Service& service, const std::optional<Caller>& caller, const std::string& sql,
             const std::vector<Param>& params, int status, bool representation) {
    auto result = service.pool.statement(scope_of(caller), sql, params);
    if (!result) return db_failure(result.error());
    // Without return=representation a write answers its status and no body.
    if (!representation) return {status, ""};
    // A 204 carries no body, so an update or delete that returns its rows answers 200 instead; an
    // insert keeps its 201.
    return {status == 204 ? 200 : status, result->text(0, 0)};
}

// A computer's row sent with its proof: the signature is checked here, and
// the database is told which row and key it proved, for this transaction only.
// A proof that does not verify is refused rather than dropped, so a computer
// never believes itself proven when it is not. A computer opened with the
// Recovery Kit adds a second proof, signed with the key the account's key
// derives, which the account published: its new row is the account's own.
Response run_proven(Service& service, const std::optional<Caller>& caller, const Request& request,
                    const json& rows, const std::string& sql, bool representation) {
    if (!caller) return error_reply(401, "PGRST301", "sign in first");
    // Anything but exactly one row turns into a JSON null, which the object test below refuses.
    // That test has to come first, since value() throws on something that is not an object.
    const json& row = rows.size() == 1 ? rows[0] : json();
    if (!row.is_object() || !row.value("device_id", json()).is_string() ||
        !row.value("ed25519_pub", json()).is_string() || !row.value("user_id", json()).is_string())
        return bad_request("a computer's proof goes with its one row, device_id, user_id and ed25519_pub set");
    const auto& device = row["device_id"].get_ref<const std::string&>();
    const auto& key = row["ed25519_pub"].get_ref<const std::string&>();
    // The row must name the caller as its owner, and the signature is checked against the caller's
    // own user id and sign-in, so a proof made under another sign-in does not verify.
    if (row["user_id"].get_ref<const std::string&>() != caller->user_id ||
        !computer_proof_verifies(key, request.computer_proof, caller->user_id, caller->session, device))
        return error_reply(400, "22023", "the computer's proof does not verify");
    // The work below can only answer a result or a DbError; this flag carries the third outcome, a
    // refused kit proof, out of it.
    bool kit_refused = false;
    auto result = service.pool.in_request<PgResult>(
        caller->scope(), std::function<std::expected<PgResult, DbError>(PgConnection&)>([&](PgConnection& c) {
            using Answer = std::expected<PgResult, DbError>;
            if (!request.kit_proof.empty()) {
                // Checked against the key the account published, read in this transaction.
                auto published = c.exec("SELECT kit_key FROM orvane_sync_account WHERE user_id = $1::uuid",
                                        {caller->user_id});
                if (!published) return Answer(std::unexpected(published.error()));
                if (published->rows() != 1 || published->is_null(0, 0) ||
                    !computer_proof_verifies(published->text(0, 0), request.kit_proof, caller->user_id,
                                             caller->session, device)) {
                    // Answering a result here leaves before the insert is run, and the flag turns
                    // it into a 400 afterwards. An account without a published key takes this way
                    // too.
                    kit_refused = true;
                    return Answer(std::move(*published));
                }
                if (auto told = c.exec("SELECT set_config('orvane.kit_proof', $1, true)", {device + " " + key});
                    !told)
                    return Answer(std::unexpected(told.error()));
            }
            // Has to come before the insert and on the same connection, so the setting is in place
            // while the insert runs. The value is the device id and the key with a space between;
            // the last argument, true, makes it end with the transaction, so it does not reach the
            // connection's next user.
            if (auto told = c.exec("SELECT set_config('orvane.computer_proof', $1, true)", {device + " " + key}); !told)
                return Answer(std::unexpected(told.error()));
            return c.exec(sql, {rows.dump()});
        }));
    if (!result) return db_failure(result.error());
    if (kit_refused) return error_reply(400, "22023", "the Recovery Kit's proof does not verify");
    if (!representation) return {201, ""};
    return {201, result->text(0, 0)};
}

// Runs a writing statement as a CTE so that its returned rows come back as one JSON text in row 0,
// column 0, where `run` reads it. The statement must return every column, since the wanted ones
// are picked from w afterwards. json_agg over no rows is NULL, hence the coalesce to '[]'.
std::string wrap(const std::string& cte, const std::string& columns) {
    return "WITH w AS (" + cte + ") SELECT coalesce(json_agg(x), '[]')::text FROM (SELECT " + columns +
           " FROM w) AS x";
}

// Builds one statement for the method and hands it to `run`, or to `run_proven` for a computer's
// proven row. The Prefer value is read first, so an unsupported one fails even a GET, which
// otherwise ignores it and answers its rows.
Response rest_table(Service& service, const Request& request, const std::optional<Caller>& caller, const Table& table) {
    auto prefer = read_prefer(request.prefer);
    if (!prefer) return prefer.error();
    std::string name = quoted(table.name);

    if (request.method == "GET") {
        auto c = read_clauses(table, request.query, "", true);
        if (!c) return c.error();
        // Filters, order and limit stay in the inner select, so that json_agg gathers only the
        // rows that are left, rather than the limit applying to the single aggregated row.
        std::string sql = "SELECT coalesce(json_agg(x), '[]')::text FROM (SELECT " + c->columns + " FROM " + name +
                          c->where + c->order + c->limit + ") AS x";
        return run(service, caller, sql, c->params, 200, true);
    }
    if (request.method == "POST") {
        if (!table.can_insert) return error_reply(405, "PGRST105", "this table cannot be written");
        // With only `select` let through, `read_clauses` adds no conditions and no parameters,
        // which keeps $1 free for the rows.
        for (const auto& [key, value] : request.query)
            if (key != "select") return bad_request("an insert takes no filters");
        auto c = read_clauses(table, request.query, "", false);
        if (!c) return c.error();
        auto rows = read_rows(table, request.body, false);
        if (!rows) return rows.error();
        std::string list;
        for (const Column* col : rows->second) list += (list.empty() ? "" : ", ") + quoted(col->name);
        // jsonb_populate_recordset converts the JSON values to the table's own column types.
        // Naming just the sent columns leaves the others to their defaults, where a plain r.*
        // would write NULL. Rows skipped by ON CONFLICT DO NOTHING are not returned, so the answer
        // can hold fewer rows than the body.
        std::string insert = "INSERT INTO " + name + " (" + list + ") SELECT " + list +
                             " FROM jsonb_populate_recordset(NULL::" + name + ", $1::jsonb) AS r" +
                             (prefer->ignore_duplicates ? " ON CONFLICT DO NOTHING" : "") + " RETURNING *";
        // Refused openly, because the kit proof is read only in `run_proven` and would have no
        // effect on the plain path.
        if (!request.kit_proof.empty() && (request.computer_proof.empty() || table.name != "orvane_sync_devices"))
            return bad_request("a Recovery Kit proof goes with the computer's own proof");
        if (!request.computer_proof.empty() && table.name == "orvane_sync_devices")
            return run_proven(service, caller, request, rows->first, wrap(insert, c->columns), prefer->representation);
        return run(service, caller, wrap(insert, c->columns), {rows->first.dump()}, 201, prefer->representation);
    }
    if (request.method == "PATCH" || request.method == "DELETE") {
        bool patch = request.method == "PATCH";
        if (patch ? !table.can_update : !table.can_delete)
            return error_reply(405, "PGRST105", "this table does not allow that");
        // The alias is needed in the UPDATE, where the record r has the same column names as the
        // table and a bare name would be ambiguous.
        auto c = read_clauses(table, request.query, "t", false);
        if (!c) return c.error();
        std::string statement;
        std::vector<Param> params = c->params;
        if (patch) {
            auto rows = read_rows(table, request.body, true);
            if (!rows) return rows.error();
            std::string sets;
            // Only the sent columns are set. jsonb_populate_record leaves NULL in r for the rest,
            // which would wipe them if they were copied too.
            for (const Column* col : rows->second)
                sets += (sets.empty() ? "" : ", ") + quoted(col->name) + " = r." + quoted(col->name);
            // The body goes after the filter values, so the numbers already written into `where`
            // stay right: with two filters it is $3.
            params.push_back(rows->first[0].dump());
            // Returns t.* and not *, which would bring r's columns along and make each name in w
            // appear twice.
            statement = "UPDATE " + name + " AS t SET " + sets + " FROM jsonb_populate_record(NULL::" + name + ", $" +
                        std::to_string(params.size()) + "::jsonb) AS r" + c->where + " RETURNING t.*";
        } else {
            statement = "DELETE FROM " + name + " AS t" + c->where + " RETURNING t.*";
        }
        // A filter that matches no row is not an error: the answer is 204, or an empty array when
        // the rows were asked for.
        return run(service, caller, wrap(statement, c->columns), params, 204, prefer->representation);
    }
    return error_reply(405, "PGRST105", "method not allowed");
}

Response rpc(Service& service, const Request& request, const std::optional<Caller>& caller, std::string_view name) {
    if (request.method != "POST") return error_reply(405, "PGRST105", "RPCs are called with POST");
    // The name comes from the route, so this check is what limits callers to the listed functions,
    // and it must stay ahead of the SQL built from the name.
    if (!is_rpc(name)) return error_reply(404, "PGRST202", "no such function");
    {
        // The tree goes before the database is asked, which reads the checked text itself.
        json args = request.body.empty() ? json::object() : json::parse(request.body, nullptr, false);
        // Text that does not parse is a discarded value and not an object, so broken JSON and a
        // JSON array are refused alike.
        if (!args.is_object()) return bad_request("the arguments must be a JSON object");
        if (is_push_rpc(name)) {
            // Each push of many costs what it would alone.
            const auto cost_of = [](const json& push) {
                // For anything but an object this is end(), which the next line tests before it
                // looks at the value.
                auto ops = push.is_object() ? push.find("p_ops") : push.end();
                const std::size_t carried = ops != push.end() && ops->is_array() ? ops->size() : 0;
                // A push with few operations, or none at all, still costs the least amount. Were
                // that 5, pushes of 2 and 30 operations would cost 5 and 30, together 35.
                return std::max<std::size_t>(carried, kLeastPushCost);
            };
            std::size_t total = cost_of(args);
            // A filled `p_pushes` array replaces the cost of the outer object. An empty one, or
            // one that is not an array, leaves that cost standing, so the call is never free.
            if (auto many = args.find("p_pushes"); many != args.end() && many->is_array() && !many->empty()) {
                total = 0;
                for (const auto& push : *many) total += cost_of(push);
            }
            // The sum is held at the largest int, since a bigger one could turn negative in the
            // conversion.
            const int cost = static_cast<int>(std::min<std::size_t>(total, std::numeric_limits<int>::max()));
            const std::string key = rest_rate_key(caller, request);
            if (!service.push_limiter.allow(key, cost))
                return too_many(error_reply(429, "PGRST429", "too many operations pushed; try again in a minute"),
                                service.push_limiter, key);
        }
    }
    // The function takes the whole body as one jsonb argument. An SQL NULL from it becomes the
    // text null, so the reply is still JSON.
    std::string sql = "SELECT coalesce(" + quoted(name) + "($1::jsonb)::text, 'null')";
    // An empty body is sent as {}, the same empty object the check above assumed, because an empty
    // string would fail the cast to jsonb.
    return run(service, caller, sql, {request.body.empty() ? std::string("{}") : request.body}, 200, true);
}

}  // namespace

Response handle_rest(Service& service, const Request& request, const std::optional<Caller>& caller,
                     std::string_view route) {
    // Drops the four characters of "rpc/" and passes on the function's name; any other route must
    // be a table's name as a whole.
    if (route.starts_with("rpc/")) return rpc(service, request, caller, route.substr(4));
    // The route serves only for this lookup; the SQL uses the name held in the table found.
    const Table* table = find_table(route);
    if (!table) return error_reply(404, "42P01", "no such table");
    return rest_table(service, request, caller, *table);
}

}  // namespace orvane::server
