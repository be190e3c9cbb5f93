/*
 * Holds the allowlist behind the REST routes: fixed column arrays, a table list that points at
 * them, and a list of RPC names. A lookup starts with `find_table`, goes on to `Table::column` on
 * the result, and hands back pointers into these constants, so nothing is copied or freed.
 * `is_rpc` is a separate check that never consults the tables. Nothing here changes at run time or
 * depends on the caller. A name that is not listed yields null or false, which the caller has to
 * test for.
 */
#include "rest/rest_tables.hpp"

#include <array>

namespace orvane::server {
namespace {

using enum ColumnType;

// The fields of each entry are name, type and writable, in that order. The array's size is deduced
// from the entries, so a column is added by adding one entry. The arrays must keep static
// lifetime, because `kTables` holds only spans over them.
constexpr std::array kProfiles{Column{"id", Uuid, true}, Column{"full_name", Text, true},
                               Column{"country", Text, true}, Column{"updated_at", Timestamp, true}};

// Not all of this table can be written, although it takes inserts and updates: `created_at` and
// `kit_key` are marked read-only, while `updated_at` is writable. `kit_key` has an RPC of its own
// in `kRpcs`, `orvane_kit_key_put`.
constexpr std::array kAccount{Column{"user_id", Uuid, true},        Column{"vault_id", Text, true},
                              Column{"ark_kcv", Text, true},        Column{"recovery_entry", Json, true},
                              Column{"ark_generation", Bigint, true}, Column{"schema_version", Bigint, true},
                              Column{"row_mac", Text, true},        Column{"created_at", Timestamp, false},
                              Column{"updated_at", Timestamp, true}, Column{"kit_key", Text, false}};

constexpr std::array kDevices{Column{"user_id", Uuid, true},       Column{"device_id", Text, true},
                              Column{"name", Text, true},          Column{"x25519_pub", Text, true},
                              Column{"ed25519_pub", Text, true},   Column{"mlkem_pub", Text, true},
                              Column{"row_mac", Text, true},       Column{"mac_generation", Bigint, true},
                              Column{"enrolled_at", Timestamp, true}, Column{"last_seen", Timestamp, true},
                              Column{"revoked_at", Timestamp, true}};

constexpr std::array kListKeys{Column{"user_id", Uuid, true},   Column{"list_id", Text, true},
                               Column{"epoch", Bigint, true},   Column{"wrapped", Text, true},
                               Column{"created_by", Text, true}, Column{"created_at", Timestamp, false}};

// The only table that allows delete. `attempts`, `created_at` and `expires_at` are not writable,
// so a client that may insert and update a request still finds its counter and lifetime marked
// read-only.
constexpr std::array kLinkRequests{
    Column{"request_id", Text, true},      Column{"user_id", Uuid, true},
    Column{"new_device_id", Text, true},   Column{"new_device_name", Text, true},
    Column{"pake_msg_a", Text, true},      Column{"new_x25519_pub", Text, true},
    Column{"new_ed25519_pub", Text, true}, Column{"new_mlkem_pub", Text, true},
    Column{"status", Text, true},          Column{"attempts", Bigint, false},
    Column{"pake_msg_b", Text, true},      Column{"kem_ct", Text, true},
    Column{"sealed_ark", Text, true},      Column{"sealer_device_id", Text, true},
    Column{"sealer_sig", Text, true},      Column{"confirm_new", Text, true},
    Column{"refusal", Text, true},         Column{"created_at", Timestamp, false},
    Column{"expires_at", Timestamp, false}};

constexpr std::array kIdentities{Column{"user_id", Uuid, true},     Column{"generation", Bigint, true},
                                 Column{"x25519_pub", Text, true},  Column{"ed25519_pub", Text, true},
                                 Column{"mlkem_pub", Text, true},   Column{"display_name", Text, true}};

// Writable says nothing of the verb: this table allows insert but not update, so its flags matter
// only when a row is created.
constexpr std::array kIdentitySecrets{Column{"user_id", Uuid, true}, Column{"generation", Bigint, true},
                                      Column{"wrapped", Text, true}};

// `issued_at` is a Bigint here, unlike the Timestamp columns that hold times in the other tables.
constexpr std::array kDeviceCerts{Column{"user_id", Uuid, true},    Column{"device_id", Text, true},
                                  Column{"generation", Bigint, true}, Column{"device_pub", Text, true},
                                  Column{"issued_at", Bigint, true}, Column{"cert_sig", Text, true}};

// The share tables below are read here and written only through the share RPCs.
constexpr std::array kShareKeys{Column{"stream_id", Text, false}, Column{"epoch", Bigint, false},
                                Column{"recipient_id", Uuid, false}, Column{"sealed", Text, false},
                                Column{"sig", Text, false}};

// Read-only twice over: no column is writable, and the table's entry in `kTables` refuses all
// three verbs. Opening it to writes would mean changing both.
constexpr std::array kRosters{Column{"stream_id", Text, false}, Column{"version", Bigint, false},
                              Column{"roster", Json, false}, Column{"sig", Text, false}};

constexpr std::array kInvites{Column{"invite_id", Text, false}, Column{"stream_id", Text, false},
                              Column{"kind", Text, false},      Column{"status", Text, false},
                              Column{"bind", Text, false},      Column{"accepted_by", Uuid, false},
                              Column{"expires_at", Timestamp, false}};

constexpr std::array kMembers{Column{"stream_id", Text, false},          Column{"user_id", Uuid, false},
                              Column{"role", Text, false},               Column{"access_until", Timestamp, false},
                              Column{"removed_at", Timestamp, false},    Column{"invite_id", Text, false}};

// The list keys are written once and never changed or removed through REST;
// the keys of deleted lists are marked retired through an RPC.
const std::array kTables{
    Table{"profiles", kProfiles, true, true, false},
    Table{"orvane_sync_account", kAccount, true, true, false},
    Table{"orvane_sync_devices", kDevices, true, true, false},
    Table{"orvane_sync_list_keys", kListKeys, true, false, false},
    Table{"orvane_link_requests", kLinkRequests, true, true, true},
    Table{"orvane_identities", kIdentities, true, true, false},
    Table{"orvane_identity_secrets", kIdentitySecrets, true, false, false},
    Table{"orvane_device_certs", kDeviceCerts, true, false, false},
    Table{"orvane_share_keys", kShareKeys, false, false, false},
    Table{"orvane_rosters", kRosters, false, false, false},
    Table{"orvane_invites", kInvites, false, false, false},
    Table{"orvane_stream_members", kMembers, false, false, false},
};

// The size is written out because string literals would not deduce to `string_view`. It must equal
// the number of names: one too many fails to compile, while one too few leaves an empty entry, and
// `is_rpc("")` would then answer true. A new push that should count by its operations also has to
// be named in `is_push_rpc`, or it is limited as one request.
constexpr std::array<std::string_view, 29> kRpcs{
    "orvane_sync_push",      "orvane_sync_pull",       "accept_terms",          "accept_document",
    "orvane_my_streams",     "orvane_stream_create",   "orvane_stream_stop",    "orvane_stream_leave",
    "orvane_share_push",     "orvane_share_pull_all",  "orvane_share_key_put",  "orvane_roster_put",
    "orvane_member_set",     "orvane_member_remove",   "orvane_invite_create",  "orvane_invite_peek",
    "orvane_invite_update",  "orvane_invite_accept",   "orvane_invites_for_me", "orvane_share_updates",
    "orvane_list_keys_retire", "orvane_roster_history", "orvane_kit_key_put", "orvane_stream_create_many",
    "orvane_share_key_put_many", "orvane_roster_put_many", "orvane_share_push_many", "orvane_stream_recreate",
    "orvane_stream_rejoin"};

}  // namespace

// Finding a column does not mean it may be written: `column("kit_key")` on the account table
// returns an entry whose `writable` is false, so a write has to check that flag as well.
const Column* Table::column(std::string_view wanted) const {
    for (const auto& c : columns)
        if (c.name == wanted) return &c;
    return nullptr;
}

// Names match exactly, case included, so "Profiles" finds nothing. The pointer stays valid for the
// life of the program.
const Table* find_table(std::string_view name) {
    for (const auto& t : kTables)
        if (t.name == name) return &t;
    return nullptr;
}

bool is_rpc(std::string_view name) {
    for (auto r : kRpcs)
        if (r == name) return true;
    return false;
}

}  // namespace orvane::server
