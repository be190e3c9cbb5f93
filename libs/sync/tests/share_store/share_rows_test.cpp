// Rosters read from their stored document (the access end above all), and
// share operation rows: a pulled row checked against its author's role and
// access end, a queued change sealed with no personal field in it.
#include "orvane/sync/share_store/share_rows.hpp"

#include <gtest/gtest.h>

#include <random>

#include "orvane/vault/share.hpp"

namespace orvane::sync::share_store {
namespace {

// Fields that a share row may carry. The tests below treat this list and kPersonal as having no
// name in common, so a task field that changes sides has to move from one list to the other.
constexpr std::string_view kShared[] = {"id", "list_id", "title", "description", "status", "due_date", "due_local",
                                        "time_zone", "estimated_minutes", "emotional_weight", "recurrence_rule_json",
                                        "missed_occurrence_date", "base_schedule_date", "roll_forward_count",
                                        "series_mark", "order_key", "assigned_to", "completed_by", "created_at",
                                        "completed_at", "let_go_at", "archived_at", "is_deleted", "tags"};
// Fields that stay with one account. A row for a single one of them is refused both when sealing
// and when receiving; in a whole item they are left out and the rest is still sealed.
constexpr std::string_view kPersonal[] = {"horizon", "do_date", "scheduled_time", "is_pinned", "reminder_at",
                                          "reminder_local", "reminder_lead_minutes", "is_urgent_alarm",
                                          "deferred_count", "day_mark"};

// Rows in this file are sealed with key_of(7); key_of(8) serves as the wrong key.
vault::Key key_of(std::uint8_t b) {
    vault::Key k;
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = b;
    return k;
}

std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

// Makes new identities for each test. The device identity is apart from the members' own: row_of
// signs with it whatever user is named, so the verify keys decide whose device it counts as.
struct People {
    vault::Identity owner = *vault::generate_identity();
    vault::Identity collab = *vault::generate_identity();
    vault::Identity viewer = *vault::generate_identity();
    vault::Identity device = *vault::generate_identity();

    // Builds a roster document whose first member has the given access end. A discarded JSON value
    // removes the entry, null writes an explicit null, and anything else is stored as it is.
    nlohmann::json doc(const nlohmann::json& collab_until) const {
        vault::Roster r;
        r.owner_user_id = "olive";
        r.owner_public = vault::public_identity_of(owner);
        r.members = {{"cara", vault::RosterRole::collaborator, std::nullopt, vault::public_identity_of(collab)},
                     {"vic", vault::RosterRole::viewer, std::nullopt, vault::public_identity_of(viewer)}};
        // The end is set in the JSON and not in the Roster, because the struct's optional unsigned
        // number could not hold the malformed cases such as -3, 1.5 or "2000".
        auto j = roster_to_json(r);
        if (collab_until.is_discarded()) j["members"][0].erase("access_until");
        else j["members"][0]["access_until"] = collab_until;
        return j;
    }
    std::optional<vault::Roster> roster(const nlohmann::json& until) const {
        // Goes through the dumped bytes, so the test reads the document the way it is stored.
        return parse_roster("s1", bytes_of(doc(until).dump()), 2);
    }
};

// A pulled row of `user` made at `at`, holding one field change.
ShareOpRow row_of(const People& p, std::string_view user, const std::string& field, std::int64_t at) {
    db::PushOp op;
    op.op_id = "op-" + field;
    op.entity = "task";
    op.entity_id = "t1";
    op.field = field;
    op.val = "x";
    op.hlc = "5:0000:n";
    // The sending side refuses personal fields, so such a row is sealed by hand.
    OpPayload payload{.v = 1, .e = "task", .id = "t1", .f = field, .val = "x", .hlc = op.hlc, .fc = {}, .b = {}, .a = {}};
    const auto json = serialize_op_payload(payload);
    // The same context goes into the seal and the signature. The op id, clock and epoch copied
    // into the row below have to match it, or the row would no longer open.
    const vault::ShareOpContext ctx{"s1", op.op_id, op.hlc, 1};
    auto sealed = vault::sealed_blob_to_bytes(*vault::seal_share_op_payload(
        key_of(7), ctx, std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size())));
    // The signature is made over the sealed bytes, so sealing has to come first.
    auto sig = *vault::sign_share_op(p.device, user, "dev", ctx, sealed);
    ShareOpRow row;
    row.seq = 9;
    row.stream_id = "s1";
    row.user_id = user;
    row.device_id = "dev";
    row.op_id = op.op_id;
    row.epoch = 1;
    row.hlc = op.hlc;
    row.ciphertext = vault::base64_encode(sealed);
    row.sig = vault::base64_encode(sig);
    // The access end is held against this time. For a row at 1000, an end of 500 or 1000 refuses
    // it and an end of 2000 lets it in.
    row.created_at = vault::Instant{at, 0};
    return row;
}

TEST(ShareRosters, AccessEndIsUnlimitedOnlyWhenAbsentOrNull) {
    People p;
    struct Case {
        const char* name;
        nlohmann::json until;
        bool readable;
        std::optional<std::uint64_t> end;
        bool row_at_1000_taken;
    };
    // The end itself is already outside the access: an end of 1000 refuses a row made at 1000. A
    // malformed end makes the whole roster unreadable, so it is never taken for "no end".
    const Case cases[] = {
        {"absent", nlohmann::json(nlohmann::json::value_t::discarded), true, std::nullopt, true},
        {"null", nullptr, true, std::nullopt, true},
        {"past", 500, true, 500, false},
        {"at the row", 1000, true, 1000, false},
        {"future", 2000, true, 2000, true},
        {"negative", -3, false, std::nullopt, false},
        {"fractional", 1.5, false, std::nullopt, false},
        {"text", "2000", false, std::nullopt, false},
    };
    // Keys are looked up by user and device together. The pair is known in every case here, so the
    // access end alone decides the verdict.
    VerifyKeys keys{{{"cara", "dev"}, vault::public_identity_of(p.device).ed25519_pub}};
    for (const auto& c : cases) {
        auto r = p.roster(c.until);
        ASSERT_EQ(r.has_value(), c.readable) << c.name;
        // An unreadable roster has nothing to look into, and going on would dereference an empty
        // optional.
        if (!r) continue;
        EXPECT_EQ(r->members[0].access_until, c.end) << c.name;
        auto verdict = open_share_op_row(row_of(p, "cara", "title", 1000), *r, keys, key_of(7), "s1");
        EXPECT_EQ(std::holds_alternative<ShareOpAccepted>(verdict), c.row_at_1000_taken) << c.name;
        if (!c.row_at_1000_taken) {
            EXPECT_EQ(std::get<ShareOpRefusal>(verdict), ShareOpRefusal::no_write_access) << c.name;
        }
    }
}

TEST(ShareRosters, DamagedDocumentsAreUnreadableAndWrittenOnesReadBack) {
    People p;
    auto good = p.doc(nullptr);
    auto back = parse_roster("s1", bytes_of(good.dump()), 3);
    ASSERT_TRUE(back);
    // The comparison is with the edited document, so a member without an end has to be written
    // back with an explicit null and not with the entry left out.
    EXPECT_EQ(roster_to_json(*back), good);
    EXPECT_EQ(back->members[1].role, vault::RosterRole::viewer);
    // Each call changes its own copy of the good document, so the edits do not add up and each
    // result comes from one change alone.
    auto with = [&](auto change) {
        auto d = good;
        change(d);
        return parse_roster("s1", bytes_of(d.dump()), 3).has_value();
    };
    // "member" is accepted as a role name. "owner" is not, since the owner is named in its own
    // fields outside the member list.
    EXPECT_TRUE(with([](auto& d) { d["members"][0]["role"] = "member"; }));
    EXPECT_FALSE(with([](auto& d) { d["members"][0]["role"] = "editor"; }));
    EXPECT_FALSE(with([](auto& d) { d["members"][0]["role"] = "owner"; }));
    EXPECT_FALSE(with([](auto& d) { d.erase("members"); }));
    EXPECT_FALSE(with([](auto& d) { d["members"] = nlohmann::json::object(); }));
    // Keys with white space around them read as the keys.
    EXPECT_TRUE(with([](auto& d) {
        d["owner_public"] = " " + d["owner_public"].template get<std::string>() + "\n";
        d["members"][1]["public"] = "\r\n" + d["members"][1]["public"].template get<std::string>() + "\t";
    }));
    EXPECT_FALSE(with([](auto& d) { d["members"][1]["public"] = "not base64"; }));
    // The document is the good one here; the negative number passed along with it is what makes
    // the result empty.
    EXPECT_FALSE(parse_roster("s1", bytes_of(good.dump()), -1));
    // This is valid JSON, but an array where the roster object is expected.
    EXPECT_FALSE(parse_roster("s1", bytes_of("[]"), 1));
}

TEST(ShareOpRows, RolesAreEnforcedOnTheReceivingSide) {
    People p;
    auto roster = *p.roster(nullptr);
    // One device key is registered for all three users, so a refusal of the viewer cannot come
    // from a missing key.
    const auto dev = vault::public_identity_of(p.device).ed25519_pub;
    VerifyKeys keys{{{"olive", "dev"}, dev}, {{"cara", "dev"}, dev}, {{"vic", "dev"}, dev}};
    auto verdict = [&](std::string_view user, const std::string& field) {
        return open_share_op_row(row_of(p, user, field, 1000), roster, keys, key_of(7), "s1");
    };
    // std::get throws if the row was accepted, so a wrong acceptance fails the test here too.
    auto refused = [](const ShareOpVerdict& v) { return std::get<ShareOpRefusal>(v); };
    // A viewer is refused before anything is opened, even with a bad signature.
    auto viewer_row = row_of(p, "vic", "title", 1000);
    // This text is not base64. Had the signature been looked at first, the verdict would be
    // unreadable and not no_write_access.
    viewer_row.sig = "!!";
    EXPECT_EQ(refused(open_share_op_row(viewer_row, roster, keys, key_of(7), "s1")), ShareOpRefusal::no_write_access);
    // The stranger is in neither the roster nor the keys, and the answer is still no_write_access:
    // the roster is asked before the signer's key.
    EXPECT_EQ(refused(verdict("stranger", "title")), ShareOpRefusal::no_write_access);
    for (auto f : kShared) {
        if (f == "id") continue;
        EXPECT_TRUE(std::holds_alternative<ShareOpAccepted>(verdict("cara", std::string(f)))) << f;
    }
    // These rows are sealed and signed just like the accepted ones, so the field's name alone
    // makes the difference.
    for (auto f : kPersonal) EXPECT_EQ(refused(verdict("cara", std::string(f))), ShareOpRefusal::field_not_allowed) << f;
    // The owner may write without being listed among the members. The row's seq is carried over
    // into the verdict.
    auto taken = std::get<ShareOpAccepted>(verdict("olive", "title"));
    EXPECT_EQ(taken.payload.f, "title");
    EXPECT_EQ(taken.seq, 9);
    // Unreadable rows: a short seal, a wrong key, an unknown signer.
    auto shorter = row_of(p, "cara", "title", 1000);
    shorter.ciphertext = vault::base64_encode(std::vector<std::uint8_t>(39, 1));
    EXPECT_EQ(refused(open_share_op_row(shorter, roster, keys, key_of(7), "s1")), ShareOpRefusal::unreadable);
    EXPECT_EQ(refused(open_share_op_row(row_of(p, "cara", "title", 1000), roster, keys, key_of(8), "s1")),
              ShareOpRefusal::unreadable);
    // The roster lets cara write, so this row gets past the role check and fails for want of her
    // device's key.
    EXPECT_EQ(refused(open_share_op_row(row_of(p, "cara", "title", 1000), roster, VerifyKeys{}, key_of(7), "s1")),
              ShareOpRefusal::unreadable);
}

TEST(ShareOpRows, NoPersonalFieldEverLeavesInASealedPayload) {
    People p;
    const ShareSigner signer{p.device, "cara", "dev"};
    // The seed is fixed, so each run makes the same 300 changes and a failing round number can be
    // reproduced.
    std::mt19937 rng(57);
    // Taking the names by reference keeps the array type, which std::size needs; by value they
    // would decay to a pointer.
    auto pick = [&](auto& names) { return std::string(names[rng() % std::size(names)]); };
    for (int round = 0; round < 300; ++round) {
        db::PushOp op;
        op.op_id = "op" + std::to_string(round);
        op.entity = "task";
        op.entity_id = "t" + std::to_string(round % 7);
        op.hlc = std::to_string(round + 1) + ":0000:n";
        // A whole change has no field name: it holds an object of values and a clock for each of
        // them. The other kind names one field.
        const bool whole = rng() % 2;
        if (whole) {
            op.val = nlohmann::json::object();
            op.fc.emplace();
            // A name drawn twice overwrites its earlier value, so an item may end up with fewer
            // than twelve fields.
            for (int i = 0; i < 12; ++i) {
                auto f = rng() % 2 ? pick(kShared) : pick(kPersonal);
                op.val[f] = static_cast<int>(rng() % 100);
                (*op.fc)[f] = op.hlc;
            }
        } else {
            op.field = rng() % 2 ? pick(kShared) : pick(kPersonal);
            op.val = "v";
        }
        auto sealed = seal_share_op_row(op, "s1", key_of(7), 1, signer);
        // Only a change that names a single field can be refused. For a whole item this is false,
        // so sealing has to succeed even if it drew personal names.
        const bool personal_field =
            op.field && std::find(std::begin(kPersonal), std::end(kPersonal), *op.field) != std::end(kPersonal);
        ASSERT_EQ(sealed.has_value(), !personal_field) << round;
        if (!sealed) continue;
        // Opens the row as a receiver would, from its encoded text, so the checks below see what
        // was really sealed.
        auto bytes = *vault::base64_decode(sealed->ciphertext);
        const vault::ShareOpContext ctx{"s1", op.op_id, op.hlc, 1};
        auto opened = vault::open_share_op_payload(key_of(7), ctx, *vault::sealed_blob_from_bytes(bytes));
        ASSERT_TRUE(opened);
        const std::string text(reinterpret_cast<const char*>(opened->data()), opened->size());
        auto payload = *deserialize_op_payload(text);
        for (auto f : kPersonal) {
            // Searches the raw text, which also catches a name left behind among the clocks. The
            // quotes keep a name from matching inside a longer one.
            EXPECT_EQ(text.find("\"" + std::string(f) + "\""), std::string::npos) << round << " " << f;
            EXPECT_NE(payload.f, std::optional<std::string>(f));
        }
        // The signature has to hold for the very bytes carried in the row, under the same context
        // they were sealed with.
        EXPECT_TRUE(vault::verify_share_op_signature(vault::public_identity_of(p.device).ed25519_pub, "cara", "dev",
                                                     ctx, bytes, *vault::base64_decode(sealed->sig)));
    }
}

}  // namespace
}  // namespace orvane::sync::share_store
