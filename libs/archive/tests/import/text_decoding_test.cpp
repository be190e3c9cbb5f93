/*
 * Checks how raw bytes become UTF-8 text, first through decode_import_bytes, which picks the
 * encoding itself, then through the decoder of each single encoding. Fixed tables cover byte order
 * marks, surrogate pairs and cut input. A last test sends fixed and random byte strings to Node's
 * TextDecoder and expects the same output from the four decoders. Both sides are compared as hex,
 * which keeps zero bytes and ill-formed sequences visible in a failure.
 */
#include "orvane/archive/import/text_decoding.hpp"

#include <gtest/gtest.h>

#include <random>

#include <nlohmann/json.hpp>

#include "../support/export_fixture.hpp"

namespace orvane::archive {
namespace {

using namespace std::string_view_literals;

std::string hex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    // The loop variable must be unsigned: as a signed char 0xE9 would be negative and b >> 4 would
    // index before the table. Here it gives 14 and 9, written as e9.
    for (unsigned char b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

TEST(TextDecoding, ImportBytesFollowTheMarkThenUtf8ThenWindows1252) {
    // Some literals are split after a hex escape because a following a would be read as one more
    // hex digit of it. The sv suffix keeps the zero bytes, at which a plain C string would end.
    struct Case {
        std::string_view bytes, text;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"\xEF\xBB\xBFok", "ok"},
        {"\xEF\xBB\xBF", ""},
        // Two bytes of the mark are no mark and not UTF-8.
        {"\xEF\xBB", "ï»"},
        {"\xFF", "ÿ"},
        // After a UTF-8 mark bad bytes are replaced, never re-read as windows-1252.
        {"\xEF\xBB\xBF" "a\x93z", "a\uFFFDz"},
        {"\x93quoted\x94 caf\xE9", "\u201Cquoted\u201D café"},
        {"\xFF\xFE" "a\0\xAC\x20"sv, "a€"},
        {"\xFE\xFF\0a\x20\xAC"sv, "a€"},
        {"\xFF\xFE" "a", "\uFFFD"},
        // UTF-16 without a mark is not guessed.
        {"a\0b\0"sv, "a\0b\0"sv},
        // A mark later in the file is ordinary text.
        {"x\xEF\xBB\xBF", "x\uFEFF"},
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
    };
    for (const auto& k : cases) EXPECT_EQ(hex(decode_import_bytes(k.bytes)), hex(k.text)) << hex(k.bytes);
}

// The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. A lone half becomes one
// U+FFFD and does not swallow the unit after it, so a high half before a full pair leaves that
// pair whole. A high half followed by a single odd byte gives one replacement in all, not two.
TEST(TextDecoding, Utf16PairsAndLoneHalves) {
    struct Case {
        std::string_view le, text;
    } cases[] = {
        {std::string_view("\x3D\xD8\x00\xDE", 4), "\U0001F600"},
        {std::string_view("\x3D\xD8" "a\0", 4), "\uFFFDa"},
        {std::string_view("\x00\xDE" "a\0", 4), "\uFFFDa"},
        {std::string_view("\x3D\xD8\x3D\xD8\x00\xDE", 6), "\uFFFD\U0001F600"},
        {std::string_view("\x3D\xD8", 2), "\uFFFD"},
        {std::string_view("\x3D\xD8z", 3), "\uFFFD"},
        {std::string_view("a\0z", 3), "a\uFFFD"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(hex(decode_utf16le_bytes(k.le)), hex(k.text)) << hex(k.le);
        std::string be(k.le);
        // Swapping the bytes of each unit turns the little-endian sample into its big-endian twin.
        // The bound i + 1 leaves an odd last byte where it is, so the cut-off cases stay cut off.
        for (std::size_t i = 0; i + 1 < be.size(); i += 2) std::swap(be[i], be[i + 1]);
        EXPECT_EQ(hex(decode_utf16be_bytes(be)), hex(k.text)) << hex(be);
    }
}

// Node's TextDecoder reads the same bytes in each of the four encodings.
// (Streaming keeps Node on its full decoder: its one-shot windows-1252 path
// reads the bytes as Latin-1.)
TEST(TextDecoding, NodeTextDecoderReadsTheSameBytesAlike) {
    std::vector<std::string> samples = {
        "",
        "\xC0\x80",
        "\xE0\x80\x80",
        "\xED\xA0\x80",
        "\xF4\x90\x80\x80",
        "\xF0\x9F\x98",
        "\xF0\x9F\x98" "a",
        "\xE2\x82",
        "\x80\xBF",
        "\xC2",
        "\xFE\xFF",
        "\xEF\xBB\xBF" "x",
        "\x80\x81\x8D\x8F\x90\x9D\x9F\xA0\xFF",
        std::string("\x3D\xD8\x00\xDE\x00\xD8\x41\x00\xFF", 9),
        std::string("\0\xD8\0\xDC\xDC\0", 6),
    };
    // The fixed seed makes a failing sample come back on the next run.
    std::mt19937 random(20261228);
    for (int n = 0; n < 300; ++n) {
        std::string s(random() % 24, '\0');
        for (auto& c : s) {
            // Lean on the bytes that matter: leads, continuations, surrogates.
            static constexpr unsigned char pool[] = {0x00, 0x41, 0x7F, 0x80, 0x81, 0x8F, 0x9D, 0xA0, 0xBF, 0xC0,
                                                     0xC2, 0xDF, 0xD8, 0xDB, 0xDC, 0xDF, 0xE0, 0xED, 0xEF, 0xF0,
                                                     0xF4, 0xF5, 0xFE, 0xFF};
            c = static_cast<char>(random() % 3 == 0 ? random() % 256 : pool[random() % sizeof pool]);
        }
        samples.push_back(std::move(s));
    }
    // Samples travel as hex because they are mostly not valid UTF-8, which a JSON string must be;
    // dump() would throw on the raw bytes.
    nlohmann::json input = nlohmann::json::array();
    for (const auto& s : samples) input.push_back(hex(s));
    // With ignoreBOM the peer keeps a leading mark in its output. The four decoders compared below
    // must therefore keep it too, unlike decode_import_bytes, which drops it.
    std::string printed = testing::run_peer(
        std::string(ORVANE_NODE) +
            " -e 'const fs=require(\"fs\");const all=JSON.parse(fs.readFileSync(process.argv[1],\"utf8\"));"
            "const out=all.map(h=>{const b=Buffer.from(h,\"hex\");"
            "return [\"utf-8\",\"utf-16le\",\"utf-16be\",\"windows-1252\"].map(e=>{"
            "const d=new TextDecoder(e,{ignoreBOM:true});const s=d.decode(b,{stream:true})+d.decode();"
            "return Buffer.from(s,\"utf8\").toString(\"hex\");});});"
            "process.stdout.write(JSON.stringify(out));' {}",
        input.dump());
    // The last argument turns exceptions off, so output that is no JSON gives a discarded value,
    // and the assertion below can print what the peer wrote.
    auto peer = nlohmann::json::parse(printed, nullptr, false);
    ASSERT_TRUE(peer.is_array()) << printed;
    // Answers are matched to samples by index, so the counts must agree before the loop.
    ASSERT_EQ(peer.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto& s = samples[i];
        EXPECT_EQ(hex(decode_utf8_bytes(s)), peer[i][0].get<std::string>()) << "utf-8 " << hex(s);
        EXPECT_EQ(hex(decode_utf16le_bytes(s)), peer[i][1].get<std::string>()) << "utf-16le " << hex(s);
        EXPECT_EQ(hex(decode_utf16be_bytes(s)), peer[i][2].get<std::string>()) << "utf-16be " << hex(s);
        EXPECT_EQ(hex(decode_windows_1252_bytes(s)), peer[i][3].get<std::string>()) << "windows-1252 " << hex(s);
    }
}

}  // namespace
}  // namespace orvane::archive
