// What a share push lets go of, the checks of an invite request before
// anything is made, the certificate row this computer posts, the
// reading of an RPC's ok, and the codes a share failure answers.
#include <gtest/gtest.h>

#include "orvane/sync/share_pass/account_identity.hpp"
#include "orvane/sync/share_pass/invite_request.hpp"
#include "orvane/sync/share_pass/share_push.hpp"
#include "orvane/sync/share_pass/share_session.hpp"
#include "orvane/sync/transport/transport.hpp"

#include "cycle_fixture.hpp"
#include "identity_fixture.hpp"

namespace orvane::sync {
namespace {

// Feeds fixed answers, errors and page objects to the small decisions around a share request and
// checks what each returns. Most tests need no server or database: JSON text is parsed and handed
// straight to the function, with the helpers here shortening the set-up. The certificate test
// alone uses the scripted server and a local key store, and there the request log tells one post
// from two.
db::PushOp op(std::string id) {
    db::PushOp o;
    o.op_id = std::move(id);
    return o;
}

// Keeps the given order, so the comparison below also checks the order in which stored_part
// returns operations.
std::vector<std::string> ids(const std::vector<db::PushOp>& ops) {
    std::vector<std::string> out;
    for (const auto& o : ops) out.push_back(o.op_id);
    return out;
}

// stored_part returns the operations of the batch that the answer names in `inserted`, in batch
// order: ["c","a"] gives a, c. An unknown id, a number or a null in the array is passed over, so
// an empty result is still a success, while an answer without such an array is Malformed.
TEST(SharePushStored, OnlyTheOperationsTheServerHoldsLeaveTheOutbox) {
    const std::vector<db::PushOp> batch = {op("a"), op("b"), op("c")};
    struct Case {
        const char* answer;
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        {R"({"ok":true,"inserted":["a","b","c"],"seq_max":3})", {"a", "b", "c"}},
        {R"({"ok":true,"inserted":["c","a"]})", {"a", "c"}},  // batch order
        {R"({"inserted":[]})", {}},
        {R"({"inserted":["x", 4, null]})", {}},
    };
    for (const auto& c : cases) {
        auto got = stored_part(batch, nlohmann::json::parse(c.answer));
        ASSERT_TRUE(got) << c.answer;
        EXPECT_EQ(ids(*got), c.stored) << c.answer;
    }
    // The error names the JSON type found, so an object gives the same text whether `inserted` is
    // absent or a number.
    const std::pair<const char*, const char*> malformed_answers[] = {
        {"null", "share push answered nothing"},    {R"("ok")", "share push answered a string"},
        {"[1]", "share push answered an array"},     {R"({"ok":true})", "share push answered an object"},
        {R"({"inserted":5})", "share push answered an object"}};
    for (const auto& [answer, text] : malformed_answers) {
        auto got = stored_part(batch, nlohmann::json::parse(answer));
        ASSERT_FALSE(got) << answer;
        EXPECT_EQ(got.error().kind, TransportKind::Malformed) << answer;
        EXPECT_EQ(got.error().detail, text) << answer;
    }
}

// The text has to hold the outer object with its `invite` key; a bare {} is one of the refused
// cases.
ipc::Outcome<InviteArgs> read(const char* invite) {
    return read_invite_args(ipc::CommandArgs("share_create_invite", nlohmann::json::parse(invite)));
}

// Only a JSON true counts as ok: the text "true", the number 1 and an array around a good object
// are refusals. The error is the answer's reason if that is a string, even without an `ok` field,
// and "refused" otherwise.
TEST(OkAnswer, OnlyAnObjectWhoseOkIsTrueSaysOk) {
    struct Case {
        const char* answer;
        // An empty string is a refusal with an empty reason, so it can't double as the sign for
        // ok.
        std::optional<std::string> refusal;  // none: ok
    };
    const Case cases[] = {
        {R"({"ok":true})", std::nullopt},
        {R"({"ok":true,"reason":"ignored"})", std::nullopt},
        {R"({"ok":false})", "refused"},
        {R"({"ok":false,"reason":""})", ""},
        {R"({"ok":false,"reason":"epoch_taken"})", "epoch_taken"},
        {R"({"ok":false,"reason":7})", "refused"},
        {R"({"reason":"limit"})", "limit"},
        {R"({})", "refused"},
        {R"({"ok":"true"})", "refused"},
        {R"({"ok":1})", "refused"},
        {R"([{"ok":true}])", "refused"},
        {"null", "refused"},
    };
    for (const auto& c : cases) {
        auto got = check_ok_answer(nlohmann::json::parse(c.answer));
        if (!c.refusal) {
            EXPECT_TRUE(got) << c.answer;
        } else {
            ASSERT_FALSE(got) << c.answer;
            EXPECT_EQ(got.error(), *c.refusal) << c.answer;
        }
    }
}

// The code depends on the inner kind of a keys error: Locked and KeysMissing answer like
// NeedsLink, Vault and Unreadable become SHARE_FAILED. A transport error over quota has its own
// code.
TEST(ShareFailureCode, LinkingOnlyWhenTheKeysAreOutOfReach) {
    using K = SyncLocalError::Kind;
    EXPECT_EQ(share_failure_code(SyncError::keys({K::Locked})), "SHARE_NEEDS_LINK");
    EXPECT_EQ(share_failure_code(SyncError::keys({K::KeysMissing})), "SHARE_NEEDS_LINK");
    EXPECT_EQ(share_failure_code(SyncError::of(SyncError::Kind::NeedsLink)), "SHARE_NEEDS_LINK");
    EXPECT_EQ(share_failure_code(SyncError::keys({K::Vault, "the random source failed"})), "SHARE_FAILED");
    EXPECT_EQ(share_failure_code(SyncError::keys({K::Unreadable, "x"})), "SHARE_FAILED");
    EXPECT_EQ(share_failure_code(SyncError::transport({TransportKind::Quota, {}, {}})), "SYNC_QUOTA");
}

// Each refused row has a single fault, so a failing row points at one check. The days are a set of
// choices and not a range: 1, 7 and 30 pass, while 2 and 14 between them do not.
TEST(InviteRequest, KindRoleDaysAndWayAreCheckedTogether) {
    struct Case {
        const char* kind;
        const char* role;
        std::uint32_t days;
        const char* via;
        bool valid;
    };
    const Case cases[] = {
        {"list", "collaborator", 7, "link", true},  {"group", "viewer", 1, "email", true},
        {"list", "viewer", 30, "link", true},       {"List", "viewer", 7, "link", false},
        {"list", "member", 7, "link", false},       {"list", "owner", 7, "link", false},
        {"list", "viewer", 0, "link", false},       {"list", "viewer", 2, "link", false},
        {"list", "viewer", 14, "link", false},      {"list", "viewer", 31, "link", false},
        {"list", "viewer", 7, "sms", false},        {"list", "viewer", 7, "", false},
    };
    for (const auto& c : cases) {
        // Any text but the two kinds' or three roles' own reads as none.
        auto kind = db::parse_share_kind(c.kind);
        // `owner` parses as a role and must be refused by the check itself, while `member` is
        // already nullopt here.
        auto role = db::parse_share_role(c.role);
        InviteArgs a{.kind = kind ? std::optional(*kind) : std::nullopt,
                     .local_id = "l",
                     .via = c.via,
                     .role = role ? std::optional(*role) : std::nullopt,
                     .expires_days = c.days};
        EXPECT_EQ(invite_request_valid(a), c.valid) << c.kind << " " << c.role << " " << c.days << " " << c.via;
    }
}

// The name is trimmed, and one of blanks alone becomes absent, but the address keeps its blanks. A
// null expiresDays counts as left out and gives 7, and an unknown key is passed over.
TEST(InviteRequest, ReadsThePageObjectWithItsDefaults) {
    auto full = read(R"({"invite":{"kind":"list","role":"viewer","localId":"l1","via":"email","email":" a@b ",
                        "expiresDays":30,"accessUntil":"2030-01-01T00:00:00Z","inviterName":"  Ada "}})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->expires_days, 30u);
    EXPECT_EQ(full->inviter_name, "Ada");
    EXPECT_EQ(full->email, " a@b ");
    EXPECT_EQ(full->access_until, "2030-01-01T00:00:00Z");
    EXPECT_EQ(full->kind, db::ShareKind::list);
    // A kind the store doesn't keep is read, and the request then refused as bad input.
    auto odd = read(R"({"invite":{"kind":"List","role":"viewer","localId":"l1","via":"link"}})");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->kind, std::nullopt);
    EXPECT_FALSE(invite_request_valid(*odd));
    auto bare = read(R"({"invite":{"kind":"list","role":"viewer","localId":"l1","via":"link","inviterName":"   ",
                        "expiresDays":null,"other":1}})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->expires_days, 7u);
    EXPECT_EQ(bare->inviter_name, std::nullopt);
    // These fail in the reading itself, before invite_request_valid could see them: a missing
    // localId or invite, a negative or fractional day count, a kind that is a number.
    for (const char* refused : {R"({"invite":{"kind":"list","role":"viewer","via":"link"}})",
                                R"({"invite":{"kind":"list","role":"viewer","localId":"l","via":"link","expiresDays":-1}})",
                                R"({"invite":{"kind":"list","role":"viewer","localId":"l","via":"link","expiresDays":1.5}})",
                                R"({"invite":{"kind":3,"role":"viewer","localId":"l","via":"link"}})", R"({})"})
        EXPECT_FALSE(read(refused)) << refused;
}

// The posted row: generation 1 whatever the keys, the signed fields as
// signed; a second publish of the run sends nothing.
TEST(DeviceCertificate, TheRowPostedIsGenerationOneOncePerRun) {
    testing::CycleFixture f;
    testing::IdentityFixture local;
    auto device = vault::generate_identity();
    auto account = vault::generate_identity();
    ASSERT_TRUE(device && account);
    // The certificate is for this key pair, so it must be in the key store before publishing; its
    // public half is looked for in device_pub below.
    ASSERT_TRUE(local.keys.store_sync_device_keys(local.db, *device));
    f.server.script("/rest/v1/orvane_device_certs", {{201, {}, std::chrono::milliseconds(0), ""}});
    const ShareSession s{.db = local.db, .keys = &local.keys, .transport = &f.transport, .token = &f.token,
                         .user_id = "user-1", .device_id = "dev-1"};
    AccountIdentitySlot slot{.user_id = "user-1", .identity = *account};
    ASSERT_TRUE(publish_device_certificate(s, slot));
    // The second call reports success too; that it sent nothing shows only in the log.
    ASSERT_TRUE(publish_device_certificate(s, slot));
    std::vector<nlohmann::json> posted;
    for (const auto& r : f.server.log())
        if (r.target.starts_with("/rest/v1/orvane_device_certs")) posted.push_back(nlohmann::json::parse(r.body));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["generation"], 1);
    EXPECT_EQ(posted[0]["user_id"], "user-1");
    EXPECT_EQ(posted[0]["device_id"], "dev-1");
    const auto pub = vault::base64_decode(posted[0]["device_pub"].get<std::string>());
    ASSERT_TRUE(pub);
    const auto mine = vault::encode_public_identity(vault::public_identity_of(*device));
    EXPECT_EQ(*pub, std::vector<std::uint8_t>(mine.begin(), mine.end()));
}

}  // namespace
}  // namespace orvane::sync
