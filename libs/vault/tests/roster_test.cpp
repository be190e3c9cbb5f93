/*
 * Checks signed rosters: who may sign one, what the signature covers, who has access and until
 * when, and how a roster is read from JSON. The fixture makes an owner identity and a roster with
 * two members. Signing and verifying work on an encoded frame, so tests compare frames to show
 * that two rosters mean the same. For reading, a local writer turns the roster into text, which
 * the tests then damage one piece at a time.
 */
#include <gtest/gtest.h>

#include "orvane/base/json/writer.hpp"
#include "orvane/vault/roster.hpp"
#include "test_util.hpp"

namespace orvane::vault {
namespace {

// A roster row's `roster` JSON, members in order, as the server keeps it.
std::string roster_json_text(const Roster& roster) {
    // Written by hand without spaces, so that the tests can find and replace exact pieces such as
    // a quoted role. Stream id and version are not part of this text; the reader takes them as
    // separate arguments.
    std::string out = "{\"owner_user_id\":";
    base::json::append_string(out, roster.owner_user_id);
    out += ",\"owner_public\":";
    base::json::append_string(out, base64_encode(encode_public_identity(roster.owner_public)));
    out += ",\"members\":[";
    for (std::size_t i = 0; i < roster.members.size(); ++i) {
        const auto& m = roster.members[i];
        if (i) out += ',';
        out += "{\"user_id\":";
        base::json::append_string(out, m.user_id);
        out += ",\"role\":";
        base::json::append_string(out, m.role == RosterRole::collaborator ? "collaborator" : "viewer");
        out += ",\"access_until\":";
        // A null end means access without a limit, so the value must be written out and not
        // replaced by a number such as 0.
        out += m.access_until ? std::to_string(*m.access_until) : "null";
        out += ",\"public\":";
        base::json::append_string(out, base64_encode(encode_public_identity(m.pub)));
        out += '}';
    }
    out += "]}";
    return out;
}

class Rosters : public ::testing::Test {
protected:
    // Has to be declared before roster, because make() reads the owner while the members are being
    // initialised.
    Identity owner = *generate_identity();
    Roster roster = make();

    Roster make() {
        Roster r{"stream-1", 5, "owner", public_identity_of(owner), {}};
        // "zed" comes before "amy" on purpose of the checks below: the stored order is not the
        // order by name, and the tests use index 0 for the viewer with an end and index 1 for the
        // collaborator without one.
        r.members.push_back({"zed", RosterRole::viewer, 1700000000, public_identity_of(*generate_identity())});
        r.members.push_back({"amy", RosterRole::collaborator, std::nullopt, public_identity_of(*generate_identity())});
        return r;
    }
};

TEST_F(Rosters, SignedByTheOwnerAndVerifiedAgainstThePin) {
    auto sig = sign_roster(roster, owner);
    ASSERT_TRUE(sig);
    EXPECT_TRUE(verify_roster(roster, public_identity_of(owner), *sig));
    Roster reordered = roster;
    std::swap(reordered.members[0], reordered.members[1]);
    // The frame does not depend on the order of the members, so a signature stays valid when a
    // server returns them in another order.
    EXPECT_EQ(*encode_roster_frame(reordered), *encode_roster_frame(roster));
    EXPECT_TRUE(verify_roster(reordered, public_identity_of(owner), *sig));

    // Each copy changes one thing: the version, a role, or an end moved by a single second. All
    // three must break the signature, or that field could be altered after signing.
    std::vector<Roster> changed(3, roster);
    changed[0].version = 6;
    changed[1].members[0].role = RosterRole::collaborator;
    changed[2].members[0].access_until = 1700000001;
    for (const auto& r : changed) EXPECT_FALSE(verify_roster(r, public_identity_of(owner), *sig));

    // Signed by its own listed owner, but not the one pinned for the stream.
    Identity impostor = *generate_identity();
    Roster forged = roster;
    // The forged roster is consistent in itself, since its listed owner really signed it. Only the
    // comparison with the pinned identity refuses it, so verifying must not rely on the owner
    // named in the roster.
    forged.owner_public = public_identity_of(impostor);
    auto forged_sig = *sign_roster(forged, impostor);
    EXPECT_FALSE(verify_roster(forged, public_identity_of(owner), forged_sig));
    EXPECT_EQ(sign_roster(roster, impostor).error().detail, "a roster is signed by its own owner only");
}

TEST_F(Rosters, EmptyRosterHasFourFields) {
    Roster empty{"s", 1, "owner", public_identity_of(owner), {}};
    auto sig = sign_roster(empty, owner);
    ASSERT_TRUE(sig);
    EXPECT_TRUE(verify_roster(empty, public_identity_of(owner), *sig));
    // After 17 fixed bytes come four fields, each with four bytes in front of its content: the
    // stream id (1), the version (8), the owner's id (5) and the public identity (1632). That
    // makes 17 + 5 + 12 + 9 + 1636 = 1679 bytes.
    EXPECT_EQ(encode_roster_frame(empty)->size(), 16 + 1 + (4 + 1) + (4 + 8) + (4 + 5) + (4 + 1632));
}

TEST_F(Rosters, DuplicatesAndOwnerAsMemberAreRefused) {
    auto sig = *sign_roster(roster, owner);
    Roster twice = roster;
    // The copied row is identical to the first, so a repeated member is refused even when the two
    // rows do not contradict each other.
    twice.members.push_back(twice.members[0]);
    Roster owner_member = roster;
    owner_member.members.push_back({"owner", RosterRole::viewer, std::nullopt, public_identity_of(owner)});
    for (const Roster& r : {twice, owner_member}) {
        EXPECT_EQ(sign_roster(r, owner).error().detail, "a roster lists a member twice, or its owner as a member");
        EXPECT_FALSE(verify_roster(r, public_identity_of(owner), sig));
    }
}

TEST_F(Rosters, AccessEndsAtAccessUntil) {
    // The owner has access without being in the member list, and so does a member without an end,
    // however late the time.
    EXPECT_TRUE(roster_grants_access(roster, "owner", 9999999999));
    EXPECT_TRUE(roster_grants_access(roster, "amy", 9999999999));
    EXPECT_TRUE(roster_grants_access(roster, "zed", 1699999999));
    // The end is exclusive: "zed" still has access at 1699999999 and has lost it at 1700000000.
    EXPECT_FALSE(roster_grants_access(roster, "zed", 1700000000));
    EXPECT_FALSE(roster_grants_access(roster, "nobody", 0));
    EXPECT_EQ(find_roster_member(roster, "amy")->role, RosterRole::collaborator);
    EXPECT_EQ(find_roster_member(roster, "nobody"), nullptr);
}

// The words rosters and the server's member rows use, exactly as written.
TEST(MemberRole, EachWordOfARosterOrAMemberRowAndNoOther) {
    // "member" is a second word for collaborator. The match is exact, so a capital letter or a
    // trailing space gives no role, and "owner" gives none because an owner is not listed as a
    // member.
    const std::pair<std::string_view, std::optional<RosterRole>> cases[] = {
        {"collaborator", RosterRole::collaborator}, {"member", RosterRole::collaborator},
        {"viewer", RosterRole::viewer},             {"owner", std::nullopt},
        {"Viewer", std::nullopt},                   {"", std::nullopt},
        {"collaborator ", std::nullopt},
    };
    for (const auto& [word, role] : cases) EXPECT_EQ(parse_member_role(word), role) << word;
}

TEST_F(Rosters, JsonTextRoundTripsAndReadsTolerantly) {
    auto back = read_roster_json("stream-1", 5, roster_json_text(roster));
    ASSERT_TRUE(back) << back.error().detail;
    EXPECT_EQ(*encode_roster_frame(*back), *encode_roster_frame(roster));
    std::string text = roster_json_text(roster);
    std::string member_role = text;
    // The length 14 is the word with its two quotes. Searching with the quotes keeps the match to
    // a whole JSON string.
    member_role.replace(member_role.find("\"collaborator\""), 14, "\"member\"");
    // Reading keeps the members in the order of the text, so "amy" is still at index 1.
    EXPECT_EQ(read_roster_json("stream-1", 5, member_role)->members[1].role, RosterRole::collaborator);
    std::string bad_role = text;
    bad_role.replace(bad_role.find("\"viewer\""), 8, "\"admin\"");
    EXPECT_FALSE(read_roster_json("stream-1", 5, bad_role));
    std::string negative_until = text;
    negative_until.replace(negative_until.find("1700000000"), 10, "-5");
    // A badly written end makes the roster unreadable rather than unlimited.
    for (const char* until : {"-5", "1.5", "\"1700000000\"", "true", "{}"}) {
        std::string bad = text;
        // Replaces the bare number, so each row puts a different JSON value in its place:
        // negative, fractional, a string, a boolean and an object.
        bad.replace(bad.find("1700000000"), 10, until);
        auto read = read_roster_json("stream-1", 5, bad);
        ASSERT_FALSE(read) << until;
        EXPECT_EQ(read.error().kind, RosterError::Kind::MemberUnreadable) << until;
    }
    // The text is good here, so only the negative version can be the reason for the refusal.
    EXPECT_FALSE(read_roster_json("stream-1", -1, text));
}

TEST_F(Rosters, ReadingFaultsNameWhatIsUnreadable) {
    // Ends right after the colon, so that each row can supply its own value for the owner's public
    // identity.
    const std::string owner = "\"owner_user_id\":\"o\",\"owner_public\":";
    const std::string pub = base64_encode(encode_public_identity(roster.owner_public));
    const std::string good_owner = owner + "\"" + pub + "\"";
    using K = RosterError::Kind;
    // A missing owner id and one that is not a string give the same kind. The detail is filled
    // only where there is something to name: the base64 message, or the unknown role word itself.
    // A member without a public identity counts as unreadable.
    const std::pair<std::string, RosterError> cases[] = {
        {"[]", {K::NoOwner, ""}},
        {"{\"owner_public\":\"" + pub + "\"}", {K::NoOwner, ""}},
        {"{\"owner_user_id\":5,\"owner_public\":\"" + pub + "\"}", {K::NoOwner, ""}},
        {"{" + owner + "5}", {K::IdentityNotString, ""}},
        {"{" + owner + "\"YWJ=\"}", {K::IdentityNotBase64, "invalid base64 symbol, padding or trailing bits"}},
        {"{" + good_owner + ",\"members\":{}}", {K::MembersNotList, ""}},
        {"{" + good_owner + ",\"members\":[{\"user_id\":\"a\",\"role\":\"viewer\"}]}", {K::MemberUnreadable, ""}},
        {"{" + good_owner + ",\"members\":[7]}", {K::MemberUnreadable, ""}},
        {"{" + good_owner + ",\"members\":[{\"user_id\":\"a\",\"role\":\"admin\",\"public\":\"" + pub + "\"}]}",
         {K::UnknownRole, "admin"}},
    };
    for (const auto& [text, error] : cases) {
        auto r = read_roster_json("stream-1", 5, text);
        ASSERT_FALSE(r) << text;
        EXPECT_EQ(r.error(), error) << text;
    }
    // "{}" has no owner either, yet the negative version is what gets reported, so the version is
    // checked before the owner.
    EXPECT_EQ(read_roster_json("stream-1", -1, "{}").error().kind, K::NegativeVersion);
    EXPECT_EQ(read_roster_json("stream-1", 5, "{").error().kind, K::NotJson);
}

}  // namespace
}  // namespace orvane::vault
