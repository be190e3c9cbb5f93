/*
 * Checks the passcode rules that need no database: which new passcodes are accepted, how they are
 * hashed and compared, how the two stored records are written and read, and how long the waits
 * are. Most tests run a table of inputs against one function. Some hashes are made directly with
 * the Argon2 library, so that forms and costs the program does not produce itself can be tried as
 * well.
 */
#include <argon2.h>
#include <gtest/gtest.h>

#include <regex>

#include "orvane/lock/passcode/passcode.hpp"
#include "proofs/lock_fixture.hpp"

namespace orvane::lock {
namespace {

using testing::code_of;

TEST(NewPasscodeRules, KindOrTheRuleBroken) {
    struct Case {
        std::string passcode;
        std::string expected;  // "pin", "password" or the code
    };
    const std::string arabic_six = "\u0661\u0662\u0663\u0664\u0665\u0666";
    // Digits alone make a pin, which needs six; anything else, even an empty text, is a password,
    // which needs eight characters. A password of two or three different characters is too simple
    // and one of four passes, while a pin of 128 equal digits is accepted. The upper limit is 128
    // for both kinds.
    const std::vector<Case> cases = {
        {"12345", "PIN_TOO_SHORT"},
        {"123456", "pin"},
        {arabic_six, "PASSWORD_TOO_SHORT"},  // not ASCII digits, so a password
        {"", "PASSWORD_TOO_SHORT"},
        {"abc1234", "PASSWORD_TOO_SHORT"},
        {"abababab", "PASSWORD_TOO_SIMPLE"},
        {"abcabcab", "PASSWORD_TOO_SIMPLE"},
        {"aAbBaAbB", "password"},  // upper and lower case count apart
        {"abcdabcd", "password"},
        {std::string(128, '7'), "pin"},
        {std::string(129, '7'), "PASSCODE_TOO_LONG"},
        // 128 characters of two bytes each are still 128 characters.
        {[] { std::string s; for (int i = 0; i < 32; ++i) s += "\u00e9\u00e8\u00ea\u00eb"; return s; }(), "password"},
    };
    for (const auto& c : cases) {
        auto kind = check_new_passcode(c.passcode);
        std::string got = kind ? std::string(passcode_kind_name(*kind)) : code_of(kind.error());
        EXPECT_EQ(got, c.expected) << c.passcode;
    }
}

TEST(PasscodeHash, ProductionFormAndFreshSalts) {
    auto first = hash_passcode("246810");
    auto second = hash_passcode("246810");
    ASSERT_TRUE(first && second);
    // Unpadded base64 carries six bits a character, so 22 characters hold the 16-byte salt and 43
    // the 32-byte hash.
    EXPECT_TRUE(std::regex_match(*first, std::regex(R"(\$argon2id\$v=19\$m=65536,t=12,p=1\$[A-Za-z0-9+/]{22}\$[A-Za-z0-9+/]{43})")))
        << *first;
    // The same passcode gives two different strings because the salt is new each time; comparing
    // stored strings therefore says nothing about equal passcodes.
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(passcode_matches(*first, "246810"));
    EXPECT_FALSE(passcode_matches(*first, "246811"));
}

// Calls the library directly to choose the type, version, length and cost. The default cost of 8
// KiB, one pass and one lane is the least memory Argon2 takes, which keeps the tests quick.
std::string raw_hash(argon2_type type, std::uint32_t version, std::size_t hash_len, std::string_view pwd,
                     HashCost cost = {8, 1, 1}) {
    std::string salt = "0123456789abcdef";
    std::string encoded(256, '\0');
    // The library takes passes before memory, the other way round from HashCost. The null pointer
    // says that the raw hash is not wanted, just the encoded string.
    int rc = argon2_hash(cost.passes, cost.memory_kib, cost.lanes, pwd.data(), pwd.size(), salt.data(), salt.size(),
                         nullptr, hash_len, encoded.data(), encoded.size(), type, version);
    EXPECT_EQ(rc, ARGON2_OK) << argon2_error_message(rc);
    // The library ends its text with a zero byte, so the rest of the 256-byte buffer has to be cut
    // off before the string is compared or searched.
    encoded.resize(encoded.find('\0'));
    return encoded;
}

TEST(PasscodeHash, ChecksWhatTheStoredStringNames) {
    const std::string argon2i = raw_hash(Argon2_i, ARGON2_VERSION_13, 32, "secret-pass");
    const std::string argon2d_v16 = raw_hash(Argon2_d, ARGON2_VERSION_10, 32, "secret-pass");
    const std::string short_hash = raw_hash(Argon2_id, ARGON2_VERSION_13, 8, "secret-pass");
    const std::string long_hash = raw_hash(Argon2_id, ARGON2_VERSION_13, 64, "secret-pass");
    std::string no_version = raw_hash(Argon2_id, ARGON2_VERSION_13, 32, "secret-pass");
    // Removes exactly the five characters of the version part, so the cost follows the type
    // directly; the hash itself stays one of version 19.
    no_version.replace(no_version.find("v=19$"), 5, "");
    struct Case {
        std::string stored;
        bool matches;
    };
    // The type, version, cost and length are read from the stored string. The ceilings are the
    // production costs and are inclusive: 65536 KiB passes and 65537 does not, 13 passes exceed
    // 12, and two lanes exceed one. Several refused strings borrow a well-formed hash part, so it
    // is their header that has to stop them.
    const std::vector<Case> cases = {
        {argon2i, true},
        {argon2d_v16, true},
        {long_hash, true},
        {no_version, true},  // a string without a version is version 19
        {short_hash, false},  // fewer than 10 bytes never match
        // Right hashes, but each costs more than the program's own in one way.
        {raw_hash(Argon2_id, ARGON2_VERSION_13, 32, "secret-pass", {16, 1, 2}), false},
        {raw_hash(Argon2_id, ARGON2_VERSION_13, 32, "secret-pass", {8, 13, 1}), false},
        {raw_hash(Argon2_id, ARGON2_VERSION_13, 32, "secret-pass", {65537, 1, 1}), false},
        {raw_hash(Argon2_id, ARGON2_VERSION_13, 32, "secret-pass", {65536, 1, 1}), true},
        // Named costs that would take hours or 4 GiB are refused before any work.
        {"$argon2id$v=19$m=8,t=4294967295,p=1$MDEyMzQ1Njc4OWFiY2RlZg$" + argon2i.substr(argon2i.rfind('$') + 1), false},
        {"$argon2id$v=19$m=4194304,t=1,p=1$MDEyMzQ1Njc4OWFiY2RlZg$" + argon2i.substr(argon2i.rfind('$') + 1), false},
        {"$argon2id$v=18$m=8,t=1,p=1$MDEyMzQ1Njc4OWFiY2RlZg$" + argon2i.substr(argon2i.rfind('$') + 1), false},
        {"$scrypt$v=19$m=8,t=1,p=1$MDEyMzQ1Njc4OWFiY2RlZg$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", false},
        {"not a hash", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(passcode_matches(c.stored, "secret-pass"), c.matches) << c.stored;
    EXPECT_FALSE(passcode_matches(argon2i, "secret-pasS"));
}

TEST(PasscodeRecords, ReadBackAndRefuseWhatIsNotTheRecord) {
    // The record code keeps the hash string as it is and does not check it, which is why "x" will
    // do further down.
    SavedPasscode saved{PasscodeKind::password, "$argon2id$v=19$m=8,t=1,p=1$c2FsdA$aGFzaA"};
    EXPECT_EQ(write_saved_passcode(saved), R"({"kind":"password","phc":"$argon2id$v=19$m=8,t=1,p=1$c2FsdA$aGFzaA"})");
    EXPECT_EQ(parse_saved_passcode(write_saved_passcode(saved)), saved);
    // An array is read by position, kind first and hash second. In an object the order is free and
    // unknown names are ignored, but missing fields, unknown kinds and text after the record are
    // refused.
    EXPECT_EQ(parse_saved_passcode(R"(["pin","x"])"), (SavedPasscode{PasscodeKind::pin, "x"}));
    EXPECT_EQ(parse_saved_passcode(R"({"phc":"x","kind":"pin","more":1})"), (SavedPasscode{PasscodeKind::pin, "x"}));
    for (std::string_view bad : {R"({"kind":"pin"})", R"({"kind":"face","phc":"x"})", R"({"kind":"pin","phc":"x"} x)",
                                 R"(["pin"])", "garbage"})
        EXPECT_FALSE(parse_saved_passcode(bad)) << bad;

    PasscodeAttempts a{4, 1700, 99};
    EXPECT_EQ(write_passcode_attempts(a), R"({"count":4,"last_ms":1700,"up_ms":99})");
    EXPECT_EQ(parse_passcode_attempts(write_passcode_attempts(a)), a);
    // The uptime may be absent from a record and then reads as no value, not as zero; the count
    // may not be absent or negative.
    EXPECT_EQ(parse_passcode_attempts(R"({"count":2,"last_ms":5})"), (PasscodeAttempts{2, 5, std::nullopt}));
    for (std::string_view bad : {R"({"count":-1,"last_ms":5})", R"({"last_ms":5})", R"({"count":1,"last_ms":5} [])",
                                 "not the record"})
        EXPECT_FALSE(parse_passcode_attempts(bad)) << bad;
}

TEST(PasscodeWaits, DoubleFromTheFourthTryUpToAMinute) {
    // From the fourth try the wait is 2 to the power of (count - 4) seconds: 9 gives 32, and 10
    // would give 64 but is cut to 60. A count of 40 shows that the doubling does not run past the
    // cap.
    const std::vector<std::pair<std::uint32_t, std::int64_t>> table = {
        {0, 0}, {3, 0}, {4, 1}, {5, 2}, {6, 4}, {7, 8}, {8, 16}, {9, 32}, {10, 60}, {40, 60}};
    for (auto [count, seconds] : table) EXPECT_EQ(full_wait(count).count(), seconds) << count;
}

}  // namespace
}  // namespace orvane::lock
