/*
 * Checks the small rules behind the kit's stored state: how a typed group is normalised, how the
 * confirmation check is computed, and how the protector entries of a vault file turn into one
 * status. The status tests add entries step by step and watch which one decides. The last test
 * covers reading and writing single texts in an entry's meta.
 */
#include "orvane/lock/kit/kit_records.hpp"

#include <gtest/gtest.h>

#include "orvane/vault/recovery_code.hpp"

namespace orvane::lock {
namespace {

using Tag = vault::ProtectorKind::Tag;

TEST(KitGroup, NormalisedLikeTheKitReads) {
    struct Case {
        std::string_view typed;
        std::optional<std::string_view> group;
    };
    // Case, spaces, dots, dashes, tabs and the no-break space do not matter, and look-alikes are
    // mapped: i and l to 1, o to 0, so "il0o" gives "1100". A u, an accented letter, a control or
    // broken byte, or a length other than four is refused. The literals are split after \x01 and
    // \xff because the next letter would otherwise join the hex escape.
    const Case cases[] = {
        {" x7-k9 ", "X7K9"},  {"il0o", "1100"},       {"A.B C\tD", "ABCD"}, {"ab\u00a0cd", "ABCD"},
        {"abcu", std::nullopt}, {"abc", std::nullopt}, {"abcde", std::nullopt}, {"ab\u00e9d", std::nullopt},
        {"ab\x01" "d", std::nullopt}, {"", std::nullopt}, {"ab\xff" "c", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = normalize_kit_group(c.typed);
        if (!c.group) {
            EXPECT_FALSE(got) << c.typed;
            continue;
        }
        ASSERT_TRUE(got) << c.typed;
        EXPECT_EQ(got->view(), *c.group);
    }
}

// Recomputes the check by hand: HMAC-SHA256 under the key over label, id and group joined by bars,
// then the first 16 of 32 bytes as 32 lower-case hex digits. Stored checks depend on this exact
// text.
TEST(KitGroup, ConfirmCheckIsTheHalfTagOverLabelIdAndGroup) {
    vault::Key ark;
    for (std::size_t i = 0; i < 32; ++i) ark[i] = static_cast<std::uint8_t>(i);
    const auto id = *base::Uuid::parse("00112233-4455-4677-8899-aabbccddeeff");
    const auto check = kit_confirm_check(ark, id, "X7K9");
    const std::string message = "orvane-kit-confirm-v1|00112233-4455-4677-8899-aabbccddeeff|X7K9";
    const auto tag = vault::hmac_sha256(ark.view(), vault::as_bytes(message));
    std::string hex;
    for (std::size_t i = 0; i < 16; ++i) {
        static constexpr char digits[] = "0123456789abcdef";
        hex += digits[tag[i] >> 4];
        hex += digits[tag[i] & 15];
    }
    EXPECT_EQ(check, hex);
    EXPECT_NE(kit_confirm_check(ark, id, "X7K8"), check);
}

// Each entry gets a fresh random id, so entries with equal times remain distinct.
vault::ProtectorEntry entry(Tag tag, std::int64_t seconds, std::uint32_t nanos = 0) {
    vault::ProtectorEntry e;
    e.id = *base::Uuid::new_v4();
    e.kind = vault::ProtectorKind(tag);
    e.created_at = {seconds, nanos};
    return e;
}

TEST(KitStatus, NewestEntryDecidesAndTiesGoToTheLaterOne) {
    vault::VaultFile file;
    file.created_at = {1'700'000'000, 0};
    auto status = build_kit_status(file, true);
    EXPECT_EQ(serialize_recovery_kit_status(status),
              R"({"state":"needs_setup","created_at":null,"saved_at":null,"verified_at":null,"new_vault":true,)"
              R"("vault_created_at":"2023-11-14T22:13:20+00:00","can_confirm":false})");

    // Verified, but older than the recovery entry added below, so it must not decide. The dpapi
    // entry is the newest of all and is passed over because of its kind.
    file.protectors.push_back(entry(Tag::recovery, 1'700'000'100));
    file.protectors.back().meta["verified_at"] = "2023-11-15T00:00:00+00:00";
    file.protectors.push_back(entry(Tag::dpapi, 1'800'000'000));
    file.protectors.push_back(entry(Tag::recovery, 1'700'000'200, 500'000'000));
    file.protectors.back().meta["saved_at"] = "2023-11-16T00:00:00+00:00";
    file.protectors.back().meta["confirm_check"] = "00";
    EXPECT_EQ(build_kit_status(file, false).state, "saved_unverified");
    EXPECT_EQ(build_kit_status(file, false).created_at, "2023-11-14T22:16:40.500+00:00");
    EXPECT_TRUE(build_kit_status(file, false).can_confirm);
    EXPECT_FALSE(recovery_kit_verified(file));

    // Same second and nanosecond as the entry before it, so only the position in the list decides.
    // It has no confirm_check, hence can_confirm turns false.
    auto tie = entry(Tag::recovery, 1'700'000'200, 500'000'000);
    tie.meta["saved_at"] = "a";
    tie.meta["verified_at"] = "b";
    file.protectors.push_back(tie);
    status = build_kit_status(file, false);
    EXPECT_EQ(status.state, "verified");
    EXPECT_EQ(status.verified_at, "b");
    EXPECT_FALSE(status.can_confirm);
    EXPECT_TRUE(recovery_kit_verified(file));
}

TEST(KitStatus, MetaTextOnlyReadsStrings) {
    auto e = entry(Tag::recovery, 1);
    // A number in place of a text reads as absent. Writing under an unknown id leaves it alone;
    // writing under the right id replaces it.
    e.meta["saved_at"] = 5;
    EXPECT_FALSE(protector_meta_text(e, "saved_at"));
    std::vector<vault::ProtectorEntry> list{e};
    set_protector_meta_text(list, *base::Uuid::new_v4(), "saved_at", "x");
    EXPECT_EQ(list[0].meta["saved_at"], 5);
    set_protector_meta_text(list, e.id, "saved_at", "x");
    EXPECT_EQ(protector_meta_text(list[0], "saved_at"), "x");
}

}  // namespace
}  // namespace orvane::lock
