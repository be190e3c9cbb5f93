/*
 * Calls the sharing tables and database functions and turns their answers into typed rows.
 * Requests leave through rpc or get; rows_of passes a transport error on or hands the JSON to a
 * reader, which applies one of the record descriptions below. Those descriptions and the select
 * lists must agree: a required field left out of a select fails the whole read. For bulk calls,
 * share_batches cuts elements into runs, and call_many sends the elements it is given in one
 * request.
 */
#include "orvane/sync/clients/share_tables.hpp"

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/record.hpp"
#include "row_reading.hpp"

namespace orvane::sync {
namespace {

namespace json = base::json;
using clients::read_any;
using clients::read_i64;
using clients::read_instant;
using clients::read_rows;
using clients::read_text;

const auto kStreamRow = json::record<StreamRow>(
    {.expected = "struct StreamRow", .array_expected = "struct StreamRow with 8 elements"},
    json::required("stream_id", &StreamRow::stream_id, read_text), json::required("kind", &StreamRow::kind, read_text),
    json::required("owner_id", &StreamRow::owner_id, read_text),
    json::optional("group_stream_id", &StreamRow::group_stream_id, read_text),
    json::optional("role", &StreamRow::role, read_text),
    json::defaulted("made_up", &StreamRow::made_up, [](base::json::Reader& r) { return r.read_bool("a boolean"); }),
    json::optional("moved", &StreamRow::moved, read_i64), json::optional("last_seq", &StreamRow::last_seq, read_i64));

const auto kShareKeyRow = json::record<ShareKeyRow>(
    {.expected = "struct ShareKeyRow", .array_expected = "struct ShareKeyRow with 5 elements"},
    json::required("stream_id", &ShareKeyRow::stream_id, read_text),
    json::required("epoch", &ShareKeyRow::epoch, read_i64),
    json::required("recipient_id", &ShareKeyRow::recipient_id, read_text),
    json::required("sealed", &ShareKeyRow::sealed, read_text), json::required("sig", &ShareKeyRow::sig, read_text));

const auto kIdentityRow = json::record<IdentityRow>(
    {.expected = "struct IdentityRow", .array_expected = "struct IdentityRow with 6 elements"},
    json::required("user_id", &IdentityRow::user_id, read_text),
    json::required("generation", &IdentityRow::generation, read_i64),
    json::required("x25519_pub", &IdentityRow::x25519_pub, read_text),
    json::required("ed25519_pub", &IdentityRow::ed25519_pub, read_text),
    json::required("mlkem_pub", &IdentityRow::mlkem_pub, read_text),
    json::optional("display_name", &IdentityRow::display_name, read_text));

// roster is taken as any JSON and sig as plain text: this description checks neither the roster's
// shape nor that the two belong together.
const auto kRosterRow = json::record<RosterRow>(
    {.expected = "struct RosterRow", .array_expected = "struct RosterRow with 4 elements"},
    json::required("stream_id", &RosterRow::stream_id, read_text),
    json::required("version", &RosterRow::version, read_i64), json::required("roster", &RosterRow::roster, read_any),
    json::required("sig", &RosterRow::sig, read_text));

const auto kRosterInForce = json::record<RosterInForce>(
    {.expected = "struct RosterInForce", .array_expected = "struct RosterInForce with 7 elements"},
    json::required("stream_id", &RosterInForce::stream_id, read_text),
    json::required("version", &RosterInForce::version, read_i64),
    json::required("roster", &RosterInForce::roster, read_any), json::required("sig", &RosterInForce::sig, read_text),
    json::required("taken_at", &RosterInForce::taken_at, read_instant),
    json::nullable("until", &RosterInForce::until, read_instant));

const auto kShareOpRow = json::record<ShareOpRow>(
    {.expected = "struct ShareOpRow", .array_expected = "struct ShareOpRow with 10 elements"},
    json::required("seq", &ShareOpRow::seq, read_i64), json::required("stream_id", &ShareOpRow::stream_id, read_text),
    json::required("user_id", &ShareOpRow::user_id, read_text),
    json::required("device_id", &ShareOpRow::device_id, read_text),
    json::required("op_id", &ShareOpRow::op_id, read_text), json::required("epoch", &ShareOpRow::epoch, read_i64),
    json::required("hlc", &ShareOpRow::hlc, read_text),
    json::required("ciphertext", &ShareOpRow::ciphertext, read_text),
    json::required("sig", &ShareOpRow::sig, read_text),
    json::required("created_at", &ShareOpRow::created_at, read_instant));

// key_epochs is defaulted and not required because fetch_stream_members does not select it; as a
// required field it would make that read fail.
const auto kMemberRow = json::record<MemberRow>(
    {.expected = "struct MemberRow", .array_expected = "struct MemberRow with 6 elements"},
    json::required("stream_id", &MemberRow::stream_id, read_text),
    json::required("user_id", &MemberRow::user_id, read_text), json::required("role", &MemberRow::role, read_text),
    json::nullable("access_until", &MemberRow::access_until, read_instant),
    json::nullable("removed_at", &MemberRow::removed_at, read_instant),
    json::nullable("invite_id", &MemberRow::invite_id, read_text),
    json::defaulted("key_epochs", &MemberRow::key_epochs, [](json::Reader& r) { return json::read_list(r, read_i64); }));

// Always writes the "?", so callers pass a query that is not empty: "orvane_rosters" with
// "select=sig" gives /rest/v1/orvane_rosters?select=sig.
std::string table_path(std::string_view table, std::string_view query) {
    return "/rest/v1/" + std::string(table) + "?" + std::string(query);
}

template <class Row>
TableAnswer<std::vector<Row>> rows_of(TableAnswer<nlohmann::json> answer,
                                      RowList<Row> (*read)(const nlohmann::json&)) {
    if (!answer) return std::unexpected(std::move(answer).error());
    return read(*answer);
}

}  // namespace

// These wrappers bind read_rows to a description, which gives plain functions whose address
// rows_of can take and deduce its row type from.
RowList<StreamRow> read_stream_rows(const nlohmann::json& a) { return read_rows<StreamRow>(a, kStreamRow); }
RowList<ShareKeyRow> read_share_key_rows(const nlohmann::json& a) { return read_rows<ShareKeyRow>(a, kShareKeyRow); }
RowList<IdentityRow> read_identity_rows(const nlohmann::json& a) { return read_rows<IdentityRow>(a, kIdentityRow); }
RowList<RosterRow> read_roster_rows(const nlohmann::json& a) { return read_rows<RosterRow>(a, kRosterRow); }
RowList<ShareOpRow> read_share_op_rows(const nlohmann::json& a) { return read_rows<ShareOpRow>(a, kShareOpRow); }
RowList<MemberRow> read_member_rows(const nlohmann::json& a) { return read_rows<MemberRow>(a, kMemberRow); }

// Callers pass nested braces such as {{"p_stream", id}}; nlohmann makes an object of them because
// every inner list is a pair that begins with a string. The keys become the function's named
// arguments, so they must match its parameter names in the database.
TableAnswer<nlohmann::json> ShareTables::rpc(const base::SecretString& token, std::string_view name,
                                             nlohmann::json body) {
    return transport_.send_backend_request({"POST", "/rest/v1/rpc/" + std::string(name), &token, std::move(body)});
}

TableAnswer<nlohmann::json> ShareTables::get(const base::SecretString& token, std::string path) {
    return transport_.send_backend_request({"GET", std::move(path), &token});
}

TableAnswer<std::vector<StreamRow>> ShareTables::fetch_my_streams(const base::SecretString& token) {
    return rows_of(rpc(token, "orvane_my_streams", {{"p_made_up", true}, {"p_moved", true}}), &read_stream_rows);
}

// One recipient's keys in one stream, lowest epoch first. The five selected columns are the five
// that kShareKeyRow requires, so neither list can change alone.
TableAnswer<std::vector<ShareKeyRow>> ShareTables::fetch_share_keys(const base::SecretString& token,
                                                                    std::string_view stream_id,
                                                                    std::string_view recipient_id) {
    return rows_of(get(token, table_path("orvane_share_keys", eq_filter("stream_id", stream_id) + "&" +
                                                                  eq_filter("recipient_id", recipient_id) +
                                                                  "&select=stream_id,epoch,recipient_id,sealed,sig"
                                                                  "&order=epoch.asc")),
                   &read_share_key_rows);
}

// The other cut through the same table: one epoch, whoever the recipient is. No order is asked
// for, so callers cannot count on one.
TableAnswer<std::vector<ShareKeyRow>> ShareTables::fetch_epoch_keys(const base::SecretString& token,
                                                                    std::string_view stream_id, std::int64_t epoch) {
    return rows_of(get(token, table_path("orvane_share_keys", eq_filter("stream_id", stream_id) + "&" +
                                                                  eq_filter("epoch", std::to_string(epoch)) +
                                                                  "&select=stream_id,epoch,recipient_id,sealed,sig")),
                   &read_share_key_rows);
}

// Gives at most one identity: no row is nullopt and not an error, and rows after the first are
// dropped.
TableAnswer<std::optional<IdentityRow>> ShareTables::fetch_identities(const base::SecretString& token,
                                                                      std::string_view user_id) {
    auto rows = rows_of(get(token, table_path("orvane_identities",
                                              eq_filter("user_id", user_id) +
                                                  "&select=user_id,generation,x25519_pub,ed25519_pub,mlkem_pub,"
                                                  "display_name")),
                        &read_identity_rows);
    if (!rows) return std::unexpected(std::move(rows).error());
    if (rows->empty()) return std::optional<IdentityRow>{};
    return std::optional<IdentityRow>(std::move(rows->front()));
}

// The answer is handed on as raw JSON, so a caller has to check its shape before reading fields
// from it.
TableAnswer<nlohmann::json> ShareTables::peek_invite(const base::SecretString& token, std::string_view invite_id) {
    return rpc(token, "orvane_invite_peek", {{"p_invite", invite_id}});
}

TableAnswer<void> ShareTables::stop_stream(const base::SecretString& token, std::string_view stream_id) {
    auto answer = rpc(token, "orvane_stream_stop", {{"p_stream", stream_id}});
    if (!answer) return std::unexpected(std::move(answer).error());
    return {};
}

TableAnswer<void> ShareTables::update_invite(const base::SecretString& token, std::string_view invite_id,
                                             bool withdraw, const std::optional<std::string>& link_sealed) {
    // p_link_sealed goes out in every call, as null when there is no value, because PostgREST
    // finds a function by the argument names in the body.
    nlohmann::json body = {{"p_invite", invite_id}, {"p_withdraw", withdraw}, {"p_link_sealed", nullptr}};
    if (link_sealed) body["p_link_sealed"] = *link_sealed;
    auto answer = rpc(token, "orvane_invite_update", std::move(body));
    if (!answer) return std::unexpected(std::move(answer).error());
    return {};
}

// The filter is strict: a version of 3 brings 4 and later, in ascending order. The number is
// appended without escaping, since its text is digits with at most a minus sign.
TableAnswer<std::vector<RosterRow>> ShareTables::fetch_rosters(const base::SecretString& token,
                                                               std::string_view stream_id, std::int64_t version) {
    return rows_of(get(token, table_path("orvane_rosters", eq_filter("stream_id", stream_id) + "&version=gt." +
                                                               std::to_string(version) +
                                                               "&select=stream_id,version,roster,sig"
                                                               "&order=version.asc")),
                   &read_roster_rows);
}

// The function answers a single object or null, not an array, so rows_of does not fit here. Null
// becomes nullopt, and an object that does not match kRosterInForce becomes a malformed error.
TableAnswer<std::optional<RosterInForce>> ShareTables::fetch_roster_in_force(const base::SecretString& token,
                                                                                  std::string_view stream_id,
                                                                                  vault::Instant at) {
    auto answer = rpc(token, "orvane_roster_history", {{"p_stream", stream_id}, {"p_at", vault::format_instant_z(at)}});
    if (!answer) return std::unexpected(std::move(answer).error());
    if (answer->is_null()) return std::optional<RosterInForce>{};
    base::json::ValueReader r(*answer);
    auto row = base::json::read_record(r, kRosterInForce);
    if (!row) return std::unexpected(malformed(row.error().text()));
    return std::optional<RosterInForce>(std::move(*row));
}

// Returns the string the function answers. Any other kind, null included, is malformed, and the
// check comes before get<std::string>, which would throw on it.
TableAnswer<std::string> ShareTables::create_stream(const base::SecretString& token, std::string_view kind,
                                                    const std::optional<std::string>& group) {
    nlohmann::json body = {{"p_kind", kind}, {"p_group", nullptr}};
    if (group) body["p_group"] = *group;
    auto answer = rpc(token, "orvane_stream_create", std::move(body));
    if (!answer) return std::unexpected(std::move(answer).error());
    if (!answer->is_string())
        return std::unexpected(malformed("stream_create answered " + std::string(value_kind(*answer))));
    return answer->get<std::string>();
}

// Cuts the elements in order into runs, each filled as far as the two limits allow. With a byte
// limit of 100 and texts of 59, 49 and 19 bytes, the sizes are 60, 50 and 20: 60 + 50 is over, so
// the first goes alone, and 50 + 20 = 70 keeps the other two together. No elements give no runs.
// The spans point into the caller's storage, which must outlive them.
std::vector<std::span<const nlohmann::json>> share_batches(std::span<const nlohmann::json> elements) {
    std::vector<std::span<const nlohmann::json>> runs;
    std::size_t first = 0;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // The extra byte is for the comma between elements; the brackets and the key around the
        // array are not counted.
        const std::size_t size = elements[i].dump().size() + 1;
        // The test i > first keeps a run from being empty: an element over the byte limit by
        // itself still goes out, in a run of its own. The check comes before the element is added,
        // so a run closes just ahead of the one that would not fit.
        if (i > first && (i - first == kShareBatchItems || bytes + size > kShareBatchBytes)) {
            runs.push_back(elements.subspan(first, i - first));
            first = i;
            bytes = 0;
        }
        bytes += size;
    }
    // A run is closed in the loop only when a further element arrives, so the last one is left for
    // here.
    if (first < elements.size()) runs.push_back(elements.subspan(first));
    return runs;
}

// Calls the function named by single plus "_many" with all elements under key, and gives back as
// many answers as there were elements. It does not split, so the caller passes a run that fits,
// such as one from share_batches.
TableAnswer<std::vector<nlohmann::json>> ShareTables::call_many(const base::SecretString& token,
                                                                std::string_view single, std::string_view key,
                                                                std::span<const nlohmann::json> elements) {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& e : elements) items.push_back(e);
    nlohmann::json body = nlohmann::json::object();
    body[std::string(key)] = std::move(items);
    auto answer = rpc(token, std::string(single) + "_many", std::move(body));
    if (!answer) return std::unexpected(std::move(answer).error());
    // is_array is tested as well because size() also works on other kinds: a lone string or number
    // has size 1 and null has size 0, so they would pass for one element or for none. Equal counts
    // let the caller pair answers with elements by index; two answers for three elements are
    // malformed.
    if (!answer->is_array() || answer->size() != elements.size())
        return std::unexpected(malformed(std::string(single) + "_many answered " + std::string(value_kind(*answer)) +
                                         " for " + std::to_string(elements.size())));
    return answer->get<std::vector<nlohmann::json>>();
}

TableAnswer<std::vector<ShareOpRow>> ShareTables::pull_share_ops(const base::SecretString& token,
                                                                 const ShareCursors& cursors, std::uint32_t limit) {
    // Starts as an object so that empty cursors go out as {}; a default json value would go out as
    // null.
    nlohmann::json at = nlohmann::json::object();
    for (const auto& [stream, seq] : cursors) at[stream] = seq;
    return rows_of(rpc(token, "orvane_share_pull_all", {{"p_cursors", std::move(at)}, {"p_limit", limit}}),
                   &read_share_op_rows);
}

// Like pull_share_ops but with p_head, and ready for two shapes: {"heads": {"s1": 12}, "rows":
// [...]} or a bare array of rows. With the bare array, page.heads stays as SharePage creates it.
TableAnswer<SharePage> ShareTables::pull_share_page(const base::SecretString& token, const ShareCursors& cursors,
                                                    std::uint32_t limit) {
    nlohmann::json at = nlohmann::json::object();
    for (const auto& [stream, seq] : cursors) at[stream] = seq;
    auto answer =
        rpc(token, "orvane_share_pull_all", {{"p_cursors", std::move(at)}, {"p_limit", limit}, {"p_head", true}});
    if (!answer) return std::unexpected(std::move(answer).error());
    SharePage page;
    // Points into answer, at the whole of it or at its rows, so answer must stay unmoved until the
    // rows are read.
    const nlohmann::json* listed = &*answer;
    if (answer->is_object()) {
        auto heads = answer->find("heads");
        auto rows = answer->find("rows");
        if (heads == answer->end() || !heads->is_object() || rows == answer->end())
            return std::unexpected(malformed("a share page with its counters lacks the counters or the rows"));
        ShareCursors read;
        for (const auto& [stream, head] : heads->items()) {
            // A float is refused even when it is whole, such as 12.0, since get would silently cut
            // off a fraction.
            if (!head.is_number_integer())
                return std::unexpected(malformed("a share page's counter for " + stream + " is not a number"));
            read[stream] = head.get<std::int64_t>();
        }
        page.heads = std::move(read);
        listed = &*rows;
    }
    auto rows = read_share_op_rows(*listed);
    if (!rows) return std::unexpected(std::move(rows).error());
    page.rows = std::move(*rows);
    return page;
}

// The filter is on the stream alone, so invites come back whatever their status; callers look at
// status and expires_at themselves.
TableAnswer<std::vector<InviteRow>> ShareTables::fetch_invites(const base::SecretString& token,
                                                               std::string_view stream_id) {
    return rows_of(get(token, table_path("orvane_invites",
                                         eq_filter("stream_id", stream_id) +
                                             "&select=invite_id,stream_id,kind,status,bind,accepted_by,expires_at")),
                   &read_invite_rows);
}

// Rows with removed_at set are not filtered out, so a caller has to look at that field before
// taking a row for a present member.
TableAnswer<std::vector<MemberRow>> ShareTables::fetch_stream_members(const base::SecretString& token,
                                                                      std::string_view stream_id) {
    return rows_of(get(token, table_path("orvane_stream_members",
                                         eq_filter("stream_id", stream_id) +
                                             "&select=stream_id,user_id,role,access_until,removed_at,invite_id")),
                   &read_member_rows);
}

// Brings five lists in one answer. All five names have to be there, so a list with nothing in it
// is an empty array and not a missing name, and one bad row in one list fails the whole: the
// caller gets all the lists or an error, never a part.
TableAnswer<ShareUpdates> ShareTables::fetch_share_updates(const base::SecretString& token,
                                                           const ShareCursors& rosters, const ShareHeldEpochs& held,
                                                           const std::vector<std::string>& members) {
    nlohmann::json versions = nlohmann::json::object();
    for (const auto& [stream, version] : rosters) versions[stream] = version;
    nlohmann::json epochs = nlohmann::json::object();
    for (const auto& [stream, list] : held) epochs[stream] = list;
    auto answer = rpc(token, "orvane_share_updates",
                      {{"p_rosters", std::move(versions)}, {"p_held", std::move(epochs)}, {"p_members", members}});
    if (!answer) return std::unexpected(std::move(answer).error());
    // Gives a pointer into answer, or null when the answer is no object or lacks the name.
    // contains has to come first: operator[] on this non-const value would add the missing name as
    // null, and the check below would pass.
    auto part = [&](const char* name) -> const nlohmann::json* {
        return answer->is_object() && answer->contains(name) ? &(*answer)[name] : nullptr;
    };
    const auto* r = part("rosters");
    const auto* k = part("keys");
    const auto* m = part("members");
    const auto* i = part("identities");
    const auto* v = part("invites");
    if (!r || !k || !m || !i || !v)
        return std::unexpected(malformed("share updates answered " + std::string(value_kind(*answer)) +
                                         " without rosters, keys, members, identities and invites"));
    auto roster_rows = read_roster_rows(*r);
    if (!roster_rows) return std::unexpected(std::move(roster_rows).error());
    auto key_rows = read_share_key_rows(*k);
    if (!key_rows) return std::unexpected(std::move(key_rows).error());
    auto member_rows = read_member_rows(*m);
    if (!member_rows) return std::unexpected(std::move(member_rows).error());
    auto identity_rows = read_identity_rows(*i);
    if (!identity_rows) return std::unexpected(std::move(identity_rows).error());
    auto invite_rows = read_invite_rows(*v);
    if (!invite_rows) return std::unexpected(std::move(invite_rows).error());
    return ShareUpdates{std::move(*roster_rows), std::move(*key_rows), std::move(*member_rows),
                        std::move(*identity_rows), std::move(*invite_rows)};
}

}  // namespace orvane::sync
