// The accent colour converters on raw values.
#include <gtest/gtest.h>

#include <vector>

#include "orvane/commands/accent_colours.hpp"

using namespace orvane::commands;

TEST(AccentColours, PaletteFromRawBytes) {
    std::vector<std::uint8_t> bytes;
    // Seven entries of four bytes make 28. The first is f0 00 10 ee and reads as #f00010; the
    // seventh starts with f6.
    for (std::uint8_t i = 0; i < 7; ++i) bytes.insert(bytes.end(), {std::uint8_t(0xf0 + i), 0x00, 0x10, 0xee});
    auto palette = accent_palette_from_bytes(bytes);
    ASSERT_TRUE(palette);
    EXPECT_EQ((*palette)[0], "#f00010");  // light3
    EXPECT_EQ((*palette)[6], "#f60010");  // dark3; each fourth byte ignored
    bytes.push_back(0x99);
    EXPECT_EQ(accent_palette_from_bytes(bytes), palette);  // bytes past 28 ignored
    // Cuts off the extra byte and the last entry's fourth one. That byte carries no colour, yet
    // the whole palette is refused for being too short.
    bytes.resize(27);
    EXPECT_EQ(accent_palette_from_bytes(bytes), std::nullopt);
}

TEST(AccentColours, AccentThenColourisationValue) {
    // Red 255, green 0, blue 16.
    const std::uint8_t accent_le[] = {0xff, 0x00, 0x10, 0xff};  // 0xff1000ff: alpha, blue, green, red
    // The same value as above with its bytes reversed, so both must give #ff0010.
    const std::uint8_t accent_be[] = {0xff, 0x10, 0x00, 0xff};
    // The second value has red and blue in swapped places: read like an accent, these bytes would
    // give #1000ff.
    const std::uint8_t colour_le[] = {0x10, 0x00, 0xff, 0xff};  // 0xffff0010: alpha, red, green, blue
    const std::uint8_t three[] = {1, 2, 3};
    struct Case {
        const char* name;
        std::optional<StoredWord> accent, colourisation;
        std::optional<std::string> colour;
    };
    // Kind 4 is read as little-endian and 5 as big-endian; kind 3 is refused even with four good
    // bytes. The second value counts only when the first is unusable.
    const Case cases[] = {
        {"little-endian accent", StoredWord{4, accent_le}, std::nullopt, "#ff0010"},
        {"big-endian accent", StoredWord{5, accent_be}, std::nullopt, "#ff0010"},
        {"a 3-byte accent falls back", StoredWord{4, three}, StoredWord{4, colour_le}, "#ff0010"},
        {"another kind falls back", StoredWord{3, accent_le}, StoredWord{4, colour_le}, "#ff0010"},
        {"neither usable", StoredWord{3, accent_le}, StoredWord{4, three}, std::nullopt},
        {"none at all", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(accent_colour_from_values(c.accent, c.colourisation), c.colour) << c.name;
    EXPECT_EQ(read_accent_color(), std::nullopt);
    EXPECT_EQ(read_accent_palette(), std::nullopt);
}
