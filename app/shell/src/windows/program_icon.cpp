/*
 * Draws the program icon in code and encodes it as a PNG without an image library. pixels computes
 * the rows, zlib_stored wraps them uncompressed, and chunk frames each part with its length and
 * checksum.
 */
#include "orvane/shell/windows/program_icon.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace orvane::shell {
namespace {

// The square is centred through N, but its half-side and the tick's coordinates below are plain
// pixel numbers, so a different size needs those adjusted too.
constexpr int N = kProgramIconSize;

// The CRC-32 that PNG requires, in its bit-reversed form. The table is built on the first call,
// and the register is inverted at the start and the end.
std::uint32_t crc32(std::string_view bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Most significant byte first, as PNG expects: 128 is written as 00 00 00 80.
void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The length counts only the data, while the checksum covers the type and the data together.
void chunk(std::string& png, std::string_view type, std::string_view data) {
    put32(png, static_cast<std::uint32_t>(data.size()));
    std::string body(type);
    body.append(data);
    png += body;
    put32(png, crc32(body));
}

// Distance from (x, y) to the segment a-b.
double segment_distance(double x, double y, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    // The clamp keeps the nearest point on the segment, which gives the tick round ends. The two
    // end points must differ, or the divisor is zero.
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// Signed distance to a square of half-side h with corners of radius r, centred.
double rounded_square_distance(double x, double y, double h, double r) {
    // Negative inside, positive outside. With h 58 and r 26, the centre has qx = qy = -32, so the
    // result is 0 - 32 - 26 = -58.
    const double qx = std::abs(x - N / 2.0) - (h - r), qy = std::abs(y - N / 2.0) - (h - r);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

// Straight RGBA rows, each led by the "no filter" byte.
std::string pixels() {
    std::string raw;
    raw.reserve(std::size_t(N) * (1 + 4 * N));
    for (int y = 0; y < N; ++y) {
        raw.push_back(0);
        for (int x = 0; x < N; ++x) {
            // Distances are measured from the middle of the pixel.
            const double px = x + 0.5, py = y + 0.5;
            // Used as coverage: 1 at half a pixel inside the edge, 0.5 on it and 0 at half a pixel
            // outside, which smooths the outline.
            const double square = std::clamp(0.5 - rounded_square_distance(px, py, 58, 26), 0.0, 1.0);
            const double tick_d = std::min(segment_distance(px, py, 36, 66, 56, 86), segment_distance(px, py, 56, 86, 94, 44));
            // Full up to 6.5 pixels from the centre line and gone at 7.5. Multiplying by square
            // keeps the tick within the rounded shape.
            const double tick = std::clamp(7.5 - tick_d, 0.0, 1.0) * square;
            // Indigo, lighter towards the top.
            const double shade = double(y) / (N - 1);
            // Runs from (99, 102, 241) in the top row to (79, 70, 229) in the bottom one. The
            // pushes below blend this towards white by the tick's coverage.
            const double r = 99 - 20 * shade, g = 102 - 32 * shade, b = 241 - 12 * shade;
            raw.push_back(static_cast<char>(std::lround(r + (255 - r) * tick)));
            raw.push_back(static_cast<char>(std::lround(g + (255 - g) * tick)));
            raw.push_back(static_cast<char>(std::lround(b + (255 - b) * tick)));
            raw.push_back(static_cast<char>(std::lround(255 * square)));
        }
    }
    return raw;
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string zlib_stored(std::string_view data) {
    std::string out{"\x78\x01", 2};
    std::size_t at = 0;
    do {
        // A stored block holds at most 65535 bytes, so 100000 bytes become blocks of 65535 and
        // 34465, with only the second marked as last. The do-while also writes one empty final
        // block when there is no data.
        const std::size_t n = std::min<std::size_t>(data.size() - at, 65535);
        const bool last = at + n == data.size();
        out.push_back(last ? 1 : 0);
        // The length and then its complement, both low byte first, unlike the big-endian checksum
        // at the end.
        out.push_back(static_cast<char>(n & 0xFF));
        out.push_back(static_cast<char>(n >> 8));
        out.push_back(static_cast<char>(~n & 0xFF));
        out.push_back(static_cast<char>((~n >> 8) & 0xFF));
        out.append(data.substr(at, n));
        at += n;
    } while (at < data.size());
    // Adler-32 over the uncompressed data, as the zlib format demands.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : data) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(out, (b << 16) | a);
    return out;
}

}  // namespace

std::string program_icon_png() {
    // The explicit lengths here and in the header matter: the header bytes contain zeros, at which
    // a plain C string would end.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32(header, N);
    put32(header, N);
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", zlib_stored(pixels()));
    chunk(png, "IEND", {});
    return png;
}

}  // namespace orvane::shell
