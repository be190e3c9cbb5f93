// The link request row as the new computer writes it, and the columns both
// computers decode from it.
#include <gtest/gtest.h>

#include "orvane/sync/link/kit_linking.hpp"
#include "orvane/sync/link/link_requests.hpp"
#include "orvane/sync/link/link_step_signal.hpp"

namespace orvane::sync::link {
namespace {

// The optional columns left unset split in two groups: some must be written as explicit nulls,
// others must not appear as keys at all. A plain null check would not tell them apart, so
// contains() is tested for both.
TEST(LinkRequests, ACreatedRowCarriesOnlyTheNewComputersColumns) {
    LinkRequestRow row;
    row.request_id = "r";
    row.user_id = "u";
    row.new_device_id = "d";
    row.new_device_name = "Desk";
    row.pake_msg_a = "YQ==";
    row.new_x25519_pub = "eA==";
    row.new_ed25519_pub = "ZQ==";
    auto json = link_request_to_json(row);
    for (const char* null_key : {"pake_msg_b", "sealed_ark", "sealer_device_id", "sealer_sig"}) {
        ASSERT_TRUE(json.contains(null_key)) << null_key;
        EXPECT_TRUE(json[null_key].is_null()) << null_key;
    }
    for (const char* absent : {"kem_ct", "confirm_new", "refusal", "created_at", "expires_at", "attempts"})
        EXPECT_FALSE(json.contains(absent)) << absent;
    EXPECT_EQ(json["status"], "pending");
    // The ML-KEM key was never set on the row, yet its column is written as an empty string, not
    // as null.
    EXPECT_EQ(json["new_mlkem_pub"], "");
}

// The pake_message decoder only says yes or no, while the reply and KEM decoders return an error
// text. That text separates input that is missing or not base64 from base64 that decodes to the
// wrong number of bytes.
TEST(LinkRequests, ColumnsDecodeOnlyAtTheirSize) {
    const vault::Spake2Message m{};
    const std::string text = vault::base64_encode(m);
    EXPECT_TRUE(decode_pake_message(text));
    EXPECT_TRUE(decode_pake_message(text + "\n"));  // a trailing newline still decodes
    EXPECT_FALSE(decode_pake_message(std::nullopt));
    EXPECT_FALSE(decode_pake_message("not base64!"));
    EXPECT_FALSE(decode_pake_message(vault::base64_encode(std::vector<std::uint8_t>(32, 1))));
    EXPECT_EQ(decode_pake_reply(text).value(), m);
    EXPECT_EQ(decode_pake_reply(vault::base64_encode(std::vector<std::uint8_t>(32, 1))).error(), "pake_msg_b malformed");
    EXPECT_EQ(decode_pake_reply("not base64!").error(), "pake_msg_b missing or not base64");
    EXPECT_EQ(decode_pake_reply(std::nullopt).error(), "pake_msg_b missing or not base64");
    // The PAKE message is valid base64 but not of a KEM ciphertext's size, so it gets the size
    // error.
    EXPECT_EQ(decode_kem_ciphertext(text).error(), "kem_ct malformed");
    EXPECT_EQ(decode_kem_ciphertext("not base64!").error(), "kem_ct missing or not base64");
    EXPECT_EQ(decode_kem_ciphertext(std::nullopt).error(), "kem_ct missing or not base64");
}

TEST(LinkRequests, WrongRecoveryKitCodesWaitLongerUpToFourSeconds) {
    struct Case {
        std::uint32_t count;
        // The wait grows by 400 ms per wrong code, so 3 give 1200 and 10 reach the cap of 4000; 12
        // would give 4800 but stay at 4000. UINT32_MAX checks that the cap holds even where count
        // times 400 no longer fits in 32 bits.
        long ms;
    } cases[] = {{1, 400}, {2, 800}, {3, 1200}, {10, 4000}, {12, 4000}, {UINT32_MAX, 4000}};
    for (const auto& c : cases) EXPECT_EQ(RecoveryKitLinker::wrong_code_wait(c.count).count(), c.ms) << c.count;
}

TEST(LinkRequests, AStepRaisedWhileNobodyWaitsWakesTheNextWaitOnce) {
    LinkStepSignal signal;
    EXPECT_FALSE(signal.wait_for(std::chrono::milliseconds(0)));
    signal.raise();
    signal.raise();
    // The raise is remembered, so this returns at once; a lost one would block for the full minute
    // and then fail. Both raises merge into one wake-up, which is why the next wait finds nothing.
    EXPECT_TRUE(signal.wait_for(std::chrono::minutes(1)));
    EXPECT_FALSE(signal.wait_for(std::chrono::milliseconds(0)));
}

// A failed link says why in words; a code that carries a detail gives it after its own text.
TEST(LinkRequests, AnErrorsTextNamesWhatFailed) {
    // Four shapes appear: a fixed text, a fixed text followed by the detail, the detail alone, and
    // the bare code when there is neither a text for it nor a detail, as with SYNC_LINK_REFUSED.
    const std::pair<LinkError, std::string> cases[] = {
        {{"SYNC_LINK_BAD_CODE", {}}, "the code isn't eight digits"},
        {{"SYNC_LINK_NOT_PENDING", {}}, "the request isn't pending"},
        {{"SYNC_LINK_EXPIRED", {}}, "the request expired"},
        {{"SYNC_LINK_WRONG_KIT", {}}, "the Recovery Kit code doesn't open the account's entry"},
        {{"SYNC_LINK_NO_ACCOUNT", {}}, "the account has no row to link to"},
        {{"SYNC_LINK_BAD_KIT", "too short"}, "the Recovery Kit code isn't well formed: too short"},
        {{"SYNC_MALFORMED", "ark_kcv isn't base64"}, "malformed: ark_kcv isn't base64"},
        {{"SYNC_LINK_FAILED", "the ARK doesn't match the account's check value"},
         "the ARK doesn't match the account's check value"},
        {{"SYNC_OFFLINE", "offline: no route"}, "offline: no route"},
        {{"SYNC_LINK_REFUSED", {}}, "SYNC_LINK_REFUSED"},
    };
    for (const auto& [error, text] : cases) EXPECT_EQ(error.text(), text) << error.code;
}

}  // namespace
}  // namespace orvane::sync::link
