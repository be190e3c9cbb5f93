/*
 * Checks the recovery code from secret to text and back: 16 secret bytes are shown as 26 data
 * symbols and two check symbols in seven groups of four. Most tests format a code, change the text
 * as a person typing might, and pass it to the parser to see whether it gives the same secret or
 * the right error. The last tests cover the check of the final group and unlocking a vault with a
 * typed code.
 */
#include <gtest/gtest.h>

#include "orvane/testing/recovery_codes.hpp"
#include "orvane/vault/data_key.hpp"
#include "orvane/vault/recovery_code.hpp"
#include "test_util.hpp"

namespace orvane::vault {
namespace {

RecoveryCode code_of(std::uint8_t fill) {
    RecoveryCode c;
    for (std::size_t i = 0; i < 16; ++i) c.secret[i] = fill;
    return c;
}

// A fixed secret keeps the typos and swaps below the same on each run, so a failure can be
// repeated.
RecoveryCode sample_code() {
    RecoveryCode c;
    auto bytes = testing::from_hex("3fa9c1d07e5b2284a1f09c6de3b41758");
    for (std::size_t i = 0; i < 16; ++i) c.secret[i] = bytes[i];
    return c;
}

std::string shown(const RecoveryCode& c) { return std::string(format_recovery_code(c).view()); }

TEST(RecoveryCode, SymbolsOfExtremeSecrets) {
    // A secret of zeros has zero check symbols as well, which the lookalike test below relies on
    // when it types this code with the letter O.
    EXPECT_EQ(shown(code_of(0)), "0000-0000-0000-0000-0000-0000-0000");
    // 128 bits of ones: 25 whole symbols (31, "Z"), then 3 bits and two zeros (28, "W").
    EXPECT_EQ(shown(code_of(0xff)).substr(0, 32), "ZZZZ-ZZZZ-ZZZZ-ZZZZ-ZZZZ-ZZZZ-ZW");
    // Both check symbols make a code word: the parser accepts the shown form.
    EXPECT_TRUE(parse_recovery_code(shown(code_of(0xff))));
}

TEST(RecoveryCode, ShownFormRoundTripsThroughEveryTypingStyle) {
    RecoveryCode code = sample_code();
    std::string text = shown(code);
    // 28 symbols and six dashes make 34 characters.
    ASSERT_EQ(text.size(), 34u);
    std::string bare, lower, spaced, dotted, slashed;
    for (char c : text) {
        if (c != '-') bare += c;
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        spaced += c == '-' ? ' ' : c;
        dotted += c == '-' ? '.' : c;
        slashed += c == '-' ? '/' : c;
    }
    // The last form has a no-break space in front and an ideographic space behind, both in UTF-8,
    // so trimming cannot stop at ASCII spaces.
    for (const std::string& typed :
         {text, bare, lower, spaced, dotted, slashed, "  \t" + text + "\n", "\xC2\xA0" + text + "\xE3\x80\x80"}) {
        auto parsed = parse_recovery_code(typed);
        ASSERT_TRUE(parsed) << typed << ": " << parsed.error().text();
        // Compares the secret bytes and not the text, since the bytes are what unlocks the vault.
        EXPECT_TRUE(ct_equal(parsed->secret.view(), code.secret.view())) << typed;
    }
}

TEST(RecoveryCode, LookalikeLettersReadAsDigits) {
    RecoveryCode zeros = code_of(0);
    std::string typed = "OoOo-0000-0000-0000-0000-0000-0000";
    EXPECT_TRUE(parse_recovery_code(typed));
    for (char c : {'I', 'i', 'L', 'l'}) EXPECT_EQ(crockford_symbol_value(c), 1);
    EXPECT_EQ(crockford_symbol_value('o'), 0);
    // U is not in the alphabet and, unlike I, L and O, is not read as a digit either. The byte
    // 0xe9 checks that values above ASCII give no symbol.
    EXPECT_FALSE(crockford_symbol_value('U'));
    EXPECT_FALSE(crockford_symbol_value('u'));
    EXPECT_FALSE(crockford_symbol_value(0xe9));
}

TEST(RecoveryCode, CatchesEverySingleSubstitutionAndNeighbourSwap) {
    std::string text = shown(sample_code());
    const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A symbol in place of a dash would make 29 symbols and so a length error. Only symbols
        // are replaced, which keeps Checksum the one expected result.
        if (text[i] == '-') continue;
        for (char other : alphabet) {
            if (other == text[i]) continue;
            std::string typo = text;
            typo[i] = other;
            auto r = parse_recovery_code(typo);
            ASSERT_FALSE(r) << typo;
            EXPECT_EQ(r.error().kind, RecoveryCodeError::Kind::Checksum) << typo;
        }
    }
    // Without dashes, the last symbol of one group and the first of the next are neighbours, so
    // swaps across a group border are covered too.
    std::string bare;
    for (char c : text)
        if (c != '-') bare += c;
    for (std::size_t i = 0; i + 1 < bare.size(); ++i) {
        // Swapping two equal symbols leaves the code unchanged, and it would rightly be accepted.
        if (bare[i] == bare[i + 1]) continue;
        std::string swapped = bare;
        std::swap(swapped[i], swapped[i + 1]);
        auto r = parse_recovery_code(swapped);
        ASSERT_FALSE(r) << swapped;
        EXPECT_EQ(r.error().text(), "This recovery code has a typo");
    }
}

TEST(RecoveryCode, ErrorPrecedenceAndTexts) {
    std::string text = shown(sample_code());
    struct Case {
        std::string typed;
        std::string error;
    };
    std::string bad_second_group = text;
    // Index 5 is the first symbol after the first dash. The error says position 6, so positions
    // start at 1 and count dashes.
    bad_second_group[5] = 'U';
    // Lengths count symbols only: 33 characters less six dashes is 27. A bad character is reported
    // before a wrong length, as the short "u" case shows. Positions count characters and not
    // bytes, so the three bytes of the en dash are one character at position 3. Literals are split
    // before "CD" because C and D are hex digits and would otherwise join the escape.
    const Case cases[] = {
        {text.substr(0, 33), "A recovery code has 28 characters, found 27"},
        {text + "0", "A recovery code has 28 characters, found 29"},
        {bad_second_group, "'U' at position 6 is not used in recovery codes"},
        {"u" + text.substr(0, 10), "'u' at position 1 is not used in recovery codes"},  // also too short
        {"AB\xE2\x80\x93" "CD", "'\xE2\x80\x93' at position 3 is not used in recovery codes"},
        {"\xC3\xA9", "'\xC3\xA9' at position 1 is not used in recovery codes"},
        // An ill-formed sequence is one character per maximal subpart; an
        // overlong form of a code symbol ('A') is no symbol.
        {"AB\xE2\x82" "CD", "'\xE2\x82' at position 3 is not used in recovery codes"},
        {"\xC1\x81" + text.substr(1), "'\xC1' at position 1 is not used in recovery codes"},
    };
    for (const auto& c : cases) {
        auto r = parse_recovery_code(c.typed);
        ASSERT_FALSE(r) << c.typed;
        EXPECT_EQ(r.error().text(), c.error);
    }
}

TEST(RecoveryCode, LastGroupCheck) {
    RecoveryCode code = sample_code();
    std::string last = recovery_code_last_group(code);
    // Six groups of four symbols, each with its dash, take 30 characters, so the last group starts
    // at index 30.
    EXPECT_EQ(last, shown(code).substr(30));
    std::string lower;
    for (char c : last) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(recovery_code_group_matches(code, last));
    // Lower case and a space inside the group are accepted, but the group must have exactly four
    // symbols. A letter outside the alphabet gives false, not an error.
    EXPECT_TRUE(recovery_code_group_matches(code, lower.substr(0, 2) + " " + lower.substr(2)));
    EXPECT_FALSE(recovery_code_group_matches(code, last.substr(0, 3)));
    EXPECT_FALSE(recovery_code_group_matches(code, last + "0"));
    EXPECT_FALSE(recovery_code_group_matches(code, last.substr(0, 3) + "U"));
}

TEST(RecoveryProtectorTest, UnlocksOnlyWithItsOwnCode) {
    Key ark = testing::key_of(1);
    VaultFile file = *new_vault_file(ark, testing::key_of(2), Instant{});
    RecoveryCode code = ::orvane::testing::random_recovery_code();
    RecoveryProtector protector = RecoveryProtector::from_secret(code.secret).value();
    ASSERT_TRUE(add_protector(file, ark, protector, Instant{}));
    EXPECT_EQ(file.protectors[0].wrap.size(), 72u);

    // The second protector is built only from the shown text, so the unlock proves that a
    // written-down code is enough.
    auto typed = parse_recovery_code(format_recovery_code(code).view());
    RecoveryProtector again = RecoveryProtector::from_secret(typed->secret).value();
    Protector* list[] = {&again};
    auto unlocked = unlock_vault(file, list);
    ASSERT_TRUE(unlocked);
    EXPECT_TRUE(ct_equal(unlocked->ark.view(), ark.view()));

    RecoveryProtector other = RecoveryProtector::from_secret(::orvane::testing::random_recovery_code().secret).value();
    Protector* wrong[] = {&other};
    EXPECT_EQ(unlock_vault(file, wrong).error(), ProtectorError::not_accepted());

    ProtectorContext ctx{file.vault_id.to_string(), file.protectors[0].id.to_string(), 1};
    // The stored wrap has 72 bytes. One of 39 bytes is reported as damaged data and not as a wrong
    // code, even though the protector holds the right secret.
    EXPECT_EQ(protector.unwrap(Bytes(39, 0), ctx).error(), ProtectorError::damaged());
}

}  // namespace
}  // namespace orvane::vault
