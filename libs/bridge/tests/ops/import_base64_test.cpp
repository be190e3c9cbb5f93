#include <gtest/gtest.h>
#include <sodium.h>

#include <random>
#include <string>

#include "ops/import_base64.hpp"

namespace orvane::bridge::ops {
namespace {

constexpr Base64Bounds kRoomy{1000, 1000, 1000};

std::string decoded(std::string_view text, const Base64Bounds& bounds = kRoomy) {
    auto r = decode_base64_file(text, bounds);
    if (!r) return "problem " + std::to_string(static_cast<int>(r.error()));
    return {reinterpret_cast<const char*>(r->data()), r->size()};
}

std::string problem(Base64Problem p) { return "problem " + std::to_string(static_cast<int>(p)); }

// libsodium's strict reading of the same text with the white space taken
// out first, which is what the file's decoding replaced.
std::string by_sodium(std::string_view text) {
    std::string stripped;
    for (const char c : text)
        if (!is_base64_space(c)) stripped.push_back(c);
    if (stripped.empty()) return problem(Base64Problem::empty);
    std::string out(stripped.size(), '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), stripped.data(), stripped.size(),
                          nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != stripped.data() + stripped.size())
        return problem(Base64Problem::not_base64);
    out.resize(length);
    return out;
}

TEST(ImportBase64, ReadsStrictPaddedBase64AcrossWhiteSpace) {
    const auto no = problem(Base64Problem::not_base64);
    struct Case {
        const char* text;
        std::string want;
    };
    const std::vector<Case> cases = {
        {"QUJD", "ABC"},
        {"QUI=", "AB"},
        {"QQ==", "A"},
        {"QU\nJD\r\nRA= =\t", "ABCD"},
        {" \fQUJD", "ABC"},
        {"+/+/", "\xfb\xff\xbf"},
        {"QUJ", no},           // padding left out
        {"QQ=", no},           // one '=' short
        {"QUI==", no},         // one '=' over
        {"QUJ=", no},          // the leftover bits are not zero
        {"QR==", no},
        {"Q===", no},
        {"QQ==QQ==", no},      // text after the padding
        {"QU=I", no},
        {"QUJD\x0b", no},      // a vertical tab is no white space
        {"QUJ-", no},          // the URL-safe alphabet is another one
        {"QUJ_", no},
        {"====", no},
        {" \t\r\n ", problem(Base64Problem::empty)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decoded(c.text), c.want) << c.text;
        EXPECT_EQ(by_sodium(c.text), c.want) << c.text;
    }
    EXPECT_EQ(decoded(std::string_view("QUJD\0", 5)), no);
}

TEST(ImportBase64, AgreesWithSodiumOnMixedText) {
    // Mostly the alphabet, some padding, white space and strays, so that
    // every branch is met in many places.
    constexpr std::string_view pool = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/QAgw==  \n\r\t-";
    std::mt19937 random(59);
    for (int round = 0; round < 20'000; ++round) {
        std::string text;
        const auto size = random() % 24;
        for (std::size_t i = 0; i < size; ++i) text.push_back(pool[random() % pool.size()]);
        if (round % 3 == 0) {
            // Valid text, perhaps broken into lines anywhere.
            std::string bytes(random() % 20, '\0');
            for (auto& b : bytes) b = static_cast<char>(random());
            text.assign(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
            sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                              bytes.size(), sodium_base64_VARIANT_ORIGINAL);
            text.pop_back();
            for (int k = 0; k < 3 && !text.empty(); ++k) text.insert(random() % text.size(), "\r\n");
        }
        ASSERT_EQ(decoded(text), by_sodium(text)) << text;
    }
}

TEST(ImportBase64, BoundsEachStageBeforeDecoding) {
    const auto big = problem(Base64Problem::too_big);
    struct Case {
        const char* label;
        std::string text;
        Base64Bounds bounds;
        std::string want;
    };
    const std::vector<Case> cases = {
        {"spaced text at its bound", "QUJD    ", {8, 4, 3}, "ABC"},
        {"spaced text over it", "QUJD     ", {8, 4, 3}, big},
        {"base64 over its bound", "QUJDQUJD", {100, 7, 100}, big},
        {"bytes at their bound", "QUJDQQ==", {100, 100, 4}, "ABCA"},
        {"bytes over it", "QUJDQUI=", {100, 100, 4}, big},
        // A text that would decode too long but is no base64 says so.
        {"no base64 over the byte bound", "QUJDQU-=", {100, 100, 4}, problem(Base64Problem::not_base64)},
    };
    for (const auto& c : cases) EXPECT_EQ(decoded(c.text, c.bounds), c.want) << c.label;
}

}  // namespace
}  // namespace orvane::bridge::ops
