// The accent colours read from raw desktop values; this desktop publishes
// none, so the readers answer none. Pure; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace orvane::commands {

// "#rrggbb", lower-case.
std::string colour_text(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// Seven 4-byte entries of red, green, blue and an ignored byte: light3,
// light2, light1, base, dark1, dark2, dark3. None under 28 bytes.
std::optional<std::array<std::string, 7>> accent_palette_from_bytes(std::span<const std::uint8_t> bytes);

// A stored 32-bit value: kind 4 little-endian, kind 5 big-endian; anything
// else (or not 4 bytes) is unusable.
struct StoredWord {
    std::uint32_t kind = 0;
    std::span<const std::uint8_t> bytes;
};
// The accent value holds alpha, blue, green, red from the high byte down;
// the colourisation value alpha, red, green, blue. The first usable wins.
std::optional<std::string> accent_colour_from_values(std::optional<StoredWord> accent,
                                                     std::optional<StoredWord> colourisation);

// What this desktop offers: none.
std::optional<std::array<std::string, 7>> read_accent_palette();
std::optional<std::string> read_accent_color();

}  // namespace orvane::commands
