/*
 * Checks the printable recovery page and its QR picture down to the character, then how the page
 * reaches the disk. A fixed secret, id and time make the output repeatable, so kit_html can be
 * compared with a literal page and kit_qr_svg with a symbol encoded directly by qrcodegen.
 * modules_of turns the SVG path back into a grid for that comparison. The write tests call
 * write_kit_page, or detail::write_page_file with RefusedTemporary in place of the real file
 * operations, and then look at what is left in a TempFolder.
 */
#include "orvane/lock/kit/kit_page.hpp"

#include <cerrno>

#include <regex>
#include <vector>

#include <gtest/gtest.h>
#include <qrcodegen/qrcodegen.hpp>

#include "orvane/base/clock_zone.hpp"
#include "orvane/vault/recovery_code.hpp"
#include "kit/page_file.hpp"
#include "support/lock_test_support.hpp"

namespace orvane::lock {
namespace {

namespace fs = std::filesystem;
using kit_testing::read_text;
using kit_testing::TempFolder;

// The bytes run 0x00, 0x11, 0x22 up to 0xFF, as 15 * 17 = 255 still fits a byte. Tests call this
// again to rebuild the expected code, so it must give the same bytes each time.
vault::Secret16 fixed_secret() {
    vault::Secret16 s;
    for (std::size_t i = 0; i < 16; ++i) s[i] = static_cast<std::uint8_t>(i * 17);
    return s;
}

// The page shows the first eight digits in capitals: 1a2b3c4d becomes "Vault 1A2B-3C4D".
base::Uuid fixed_vault_id() {
    return *base::Uuid::parse("1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d");
}

// 2026-11-17T22:30:00Z
vault::Instant fixed_created_at() { return vault::Instant{1794954600, 0}; }

class KitPage : public ::testing::Test {
protected:
    // Only the interface language varies; dates and messages stay English, so expected texts hold
    // for any ui value. The result points at messages_ and must not outlive the fixture.
    KitLocale locale(std::string ui = "en") {
        KitLocale l;
        l.ui_locale = ui;
        l.format_locale = "en";
        l.message_locale = "en";
        l.messages = &messages_;
        return l;
    }
    i18n::MessageFormatter messages_;
};

// Reads the squares of the path back into a module grid and checks the
// picture's frame on the way.
std::vector<std::vector<bool>> modules_of(const std::string& svg, int& size_px, int& module_px) {
    std::smatch m;
    // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
    // cannot be used in a function that returns a grid.
    EXPECT_TRUE(std::regex_search(svg, m, std::regex(R"re(width="(\d+)" height="(\d+)" viewBox="0 0 (\d+) (\d+)")re")));
    size_px = std::stoi(m[1]);
    EXPECT_EQ(std::stoi(m[2]), size_px);
    EXPECT_EQ(std::stoi(m[3]), size_px);
    EXPECT_EQ(std::stoi(m[4]), size_px);
    EXPECT_TRUE(std::regex_search(svg, m, std::regex(R"re(<path fill="#000000" d="([^"]*)"/>)re")));
    // Copied into a named string because the regex iterators below keep pointing into it.
    const std::string d = m[1];
    module_px = 0;
    std::vector<std::pair<int, int>> squares;
    // One dark module is one closed square, such as "M24 24h6v6H24V24": move to the corner, go
    // right, go down, then back to the starting x and y.
    const std::regex square(R"(M(\d+) (\d+)h(\d+)v(\d+)H(\d+)V(\d+))");
    std::size_t consumed = 0;
    for (auto it = std::sregex_iterator(d.begin(), d.end(), square); it != std::sregex_iterator(); ++it) {
        const auto& s = *it;
        // Each match must begin where the last one ended. Together with the length check after the
        // loop this proves that the path holds squares and nothing else, since the regex search
        // would silently skip other text.
        EXPECT_EQ(static_cast<std::size_t>(s.position()), consumed) << "nothing between squares";
        consumed += s.length();
        const int x = std::stoi(s[1]), y = std::stoi(s[2]), w = std::stoi(s[3]);
        EXPECT_EQ(std::stoi(s[4]), w);
        EXPECT_EQ(std::stoi(s[5]), x);
        EXPECT_EQ(std::stoi(s[6]), y);
        // The first square sets the module size and the later ones must agree with it.
        if (module_px == 0) module_px = w;
        EXPECT_EQ(w, module_px);
        squares.emplace_back(x, y);
    }
    EXPECT_EQ(consumed, d.size());
    // With no squares found module_px is still 0; the grid then comes out empty instead of
    // dividing by zero.
    const int n = module_px ? size_px / module_px : 0;
    std::vector<std::vector<bool>> grid(n, std::vector<bool>(n, false));
    // Starts below any real position so that a square at 0,0 would pass the order check.
    std::pair<int, int> previous{-1, -1};
    for (auto [x, y] : squares) {
        EXPECT_EQ(x % module_px, 0);
        EXPECT_EQ(y % module_px, 0);
        // Both pairs are compared as (y, x), so rows count before columns. The strict comparison
        // also rejects a square drawn twice.
        EXPECT_TRUE(std::make_pair(y, x) > std::make_pair(previous.second, previous.first)) << "row-major order";
        previous = {x, y};
        grid[y / module_px][x / module_px] = true;
    }
    return grid;
}

// The 34 characters are seven groups of four plus six dashes. They fit a version 2 symbol of 25
// modules; four quiet modules on each side make 33, and 33 * 6 = 198 pixels.
TEST_F(KitPage, QrIsVersionTwoLevelMWithQuietZoneAndSixPixelModules) {
    const auto code = vault::format_recovery_code(vault::RecoveryCode{fixed_secret()});
    ASSERT_EQ(code.size(), 34u);
    auto svg = kit_qr_svg(locale(), code.view());
    ASSERT_TRUE(svg);
    const std::string text(svg->view());
    EXPECT_EQ(text.rfind(R"(<svg role="img" aria-label="QR code of your Recovery Kit code" xmlns="http://www.w3.org/2000/svg" version="1.1" width="198")", 0), 0u);
    // The picture is placed inside the HTML page, where an XML prolog has no place.
    EXPECT_EQ(text.find("<?xml"), std::string::npos);
    EXPECT_NE(text.find(R"(<rect x="0" y="0" width="198" height="198" fill="#ffffff"/>)"), std::string::npos);
    EXPECT_NE(text.find(R"( shape-rendering="crispEdges">)"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\"/></svg>"));

    int size_px = 0, module_px = 0;
    const auto grid = modules_of(text, size_px, module_px);
    EXPECT_EQ(size_px, 198);
    EXPECT_EQ(module_px, 6);
    // Lets the library choose the version (1 to 40) and the mask (-1). The final false keeps it
    // from raising the error correction above medium, which could change the modules.
    const auto reference = qrcodegen::QrCode::encodeSegments(qrcodegen::QrSegment::makeSegments(std::string(code.view()).c_str()),
                                                             qrcodegen::QrCode::Ecc::MEDIUM, 1, 40, -1, false);
    ASSERT_EQ(reference.getVersion(), 2);
    ASSERT_EQ(reference.getSize(), 25);
    ASSERT_EQ(grid.size(), 33u);
    for (int row = 0; row < 33; ++row)
        for (int col = 0; col < 33; ++col) {
            // The symbol covers rows and columns 4 to 28; everything outside must be light.
            // getModule takes x before y, while the grid is indexed by row first.
            const bool inside = row >= 4 && row < 29 && col >= 4 && col < 29;
            const bool expected = inside && reference.getModule(col - 4, row - 4);
            EXPECT_EQ(grid[row][col], expected) << "module " << col << "," << row;
        }
}

// Even the largest QR symbol at its lowest correction level holds 4296 alphanumeric characters, so
// 8000 cannot fit and the caller gets an error text instead of a picture.
TEST_F(KitPage, TooLongTextIsNotDrawn) {
    const std::string huge(8000, 'A');
    auto svg = kit_qr_svg(locale(), huge);
    ASSERT_FALSE(svg);
    EXPECT_EQ(svg.error(), R"({"code":"KIT_QR_NOT_DRAWN","args":{}})");
}

// Compares the whole page, so a change to wording, style or even indentation in kit_html has to be
// made here too. Only the code and the QR picture are inserted; the picture has its own test
// above.
TEST_F(KitPage, PageIsExactlyTheKitHtml) {
    auto page = kit_html(locale(), fixed_secret(), fixed_created_at(), fixed_vault_id());
    ASSERT_TRUE(page);
    const std::string text(page->view());
    const auto code = vault::format_recovery_code(vault::RecoveryCode{fixed_secret()});
    auto qr = kit_qr_svg(locale(), code.view());
    ASSERT_TRUE(qr);

    std::string code_line(code.view());
    // On the page each dash sits in its own span, hidden from screen readers.
    code_line = std::regex_replace(code_line, std::regex("-"), R"(<span class="dash" aria-hidden="true">-</span>)");
    const std::string expected = std::string(R"(<!DOCTYPE html>
<html lang="en" dir="ltr">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Orvane Recovery Kit</title>
<style>
  body { font-family: "Segoe UI", system-ui, sans-serif; color: #111; background: #fff; margin: 0; }
  main { max-width: 640px; margin: 32px auto; padding: 32px; border: 2px solid #111; border-radius: 12px; }
  h1 { font-size: 28px; margin: 0 0 4px; }
  .meta { color: #444; margin: 0 0 24px; }
  .code { font-family: "Cascadia Mono", Consolas, ui-monospace, monospace; font-size: 26px; font-weight: 600; letter-spacing: 0.08em; margin: 8px 0 20px;
          word-break: keep-all; user-select: all; }
  .code .dash { color: #777; padding: 0 2px; }
  .qr { width: 180px; height: 180px; }
  .qr svg { width: 100%; height: 100%; }
  .row { display: flex; gap: 24px; align-items: center; flex-wrap: wrap; }
  ol { padding-left: 20px; line-height: 1.5; }
  .warn { border-left: 4px solid #111; padding: 8px 12px; background: #f3f3f3; }
  @media print { main { margin: 0; border-width: 1px; } }
</style>
</head>
<body>
<main>
  <h1>Orvane Recovery Kit</h1>
  <p class="meta">Created on November 17, 2026 · Vault 1A2B-3C4D</p>
  <h2>Your Recovery Kit code</h2>
  <div class="row">
    <p class="code" dir="ltr">)") + code_line + R"(</p>
    <div class="qr">)" + std::string(qr->view()) + R"(</div>
  </div>
  <p class="warn"><strong>Keep this somewhere safe, not on this computer only.</strong> Anyone with this code and your Orvane files can read your tasks.</p>
  <h2>When you need it</h2>
  <ol>
    <li>If this computer breaks, is lost, or you move to a new one, install Orvane and bring your Orvane folder or its backups along.</li>
    <li>When Orvane asks for your Recovery Kit code, type the code above. Capital letters and dashes don’t matter.</li>
  </ol>
  <h2>Keeping it</h2>
  <ul>
    <li>Print this page, or keep this file on a USB stick or in a cloud folder as well as on this computer.</li>
    <li>If you create a new kit in Orvane, this one stops opening your tasks. Backups made before then still open with it.</li>
  </ul>
</main>
</body>
</html>
)";
    EXPECT_EQ(text, expected);
    // Guards the replacement itself: 28 code characters stay as they are and each of the six
    // dashes grows to a 46-character span, 304 in all.
    EXPECT_EQ(code_line.size(), 28u + 6 * 46u);
}

// The page direction follows ui_locale, but the code paragraph keeps its own dir="ltr", so its
// groups are not reordered by the surrounding right-to-left text.
TEST_F(KitPage, RightToLeftPageKeepsTheCodeLeftToRight) {
    auto page = kit_html(locale("ar"), fixed_secret(), fixed_created_at(), fixed_vault_id());
    ASSERT_TRUE(page);
    const std::string text(page->view());
    EXPECT_NE(text.find(R"(<html lang="ar" dir="rtl">)"), std::string::npos);
    EXPECT_NE(text.find(R"(<p class="code" dir="ltr">)"), std::string::npos);
}

TEST_F(KitPage, DateIsTheDayInTheGivenZone) {
    auto l = locale();
    l.zone = base::find_time_zone("Pacific/Auckland");
    // Stops here if the zone is not found, so that missing zone data is not mistaken for a wrong
    // date.
    ASSERT_NE(l.zone, nullptr);
    auto page = kit_html(l, fixed_secret(), fixed_created_at(), fixed_vault_id());
    ASSERT_TRUE(page);
    // 22:30 UTC is already the next morning in Auckland.
    EXPECT_NE(std::string(page->view()).find("Created on November 18, 2026 · Vault 1A2B-3C4D"), std::string::npos);
}

TEST_F(KitPage, WrittenPageReplacesTheTargetAndLeavesNoTemporaryFile) {
    TempFolder tmp;
    const auto target = tmp.path() / "kit.html";
    kit_testing::write_text(target, "old");
    ASSERT_TRUE(write_kit_page(target, locale(), fixed_secret(), fixed_created_at(), fixed_vault_id()));
    const auto expected = kit_html(locale(), fixed_secret(), fixed_created_at(), fixed_vault_id());
    EXPECT_EQ(read_text(target), expected->view());
    // One entry means that only kit.html is left, with no temporary file beside it.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(tmp.path())) ++entries;
    EXPECT_EQ(entries, 1u);
}

// The folder refuses the temporary file as a read-only folder would; the
// target itself may still be written.
struct RefusedTemporary {
    // When set, the write to the target fails as well, after leaving half of the bytes there.
    bool direct_fails = false;
    std::vector<fs::path> writes;
    detail::PageFileOps ops() {
        // The returned functions hold a copy of the system operations but only a pointer to this
        // object, which therefore has to outlive them.
        auto system = detail::PageFileOps::system();
        return {[this, system](const fs::path& p, std::string_view bytes) -> int {
                    // Recorded before any refusal, so failed attempts count too.
                    writes.push_back(p);
                    // The temporary file is recognised by its leading dot; kit.html has none and
                    // goes on to the direct write.
                    if (p.filename().string().starts_with(".")) return EACCES;
                    if (!direct_fails) return system.write(p, bytes);
                    // Half the page reaches the disk, then the disk is full.
                    kit_testing::write_text(p, bytes.substr(0, bytes.size() / 2));
                    return ENOSPC;
                },
                system.rename};
    }
};

TEST_F(KitPage, FolderRefusingTheTemporaryFileGetsThePageDirectly) {
    TempFolder tmp;
    const auto target = tmp.path() / "kit.html";
    const auto page = kit_html(locale(), fixed_secret(), fixed_created_at(), fixed_vault_id());
    RefusedTemporary refused;
    ASSERT_TRUE(detail::write_page_file(target, page->view(), refused.ops()));
    // The refused temporary file comes first, then the target itself.
    ASSERT_EQ(refused.writes.size(), 2u);
    EXPECT_EQ(refused.writes[1], target);
    EXPECT_EQ(read_text(target), page->view());
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(tmp.path())) ++entries;
    EXPECT_EQ(entries, 1u);
}

// The fake leaves half a page at the target before it reports the full disk, so an empty folder
// afterwards proves that write_page_file removed that half. A partial page could otherwise pass
// for a usable kit.
TEST_F(KitPage, FailedDirectWriteLeavesNoPartOfThePage) {
    TempFolder tmp;
    const auto target = tmp.path() / "kit.html";
    const auto page = kit_html(locale(), fixed_secret(), fixed_created_at(), fixed_vault_id());
    RefusedTemporary refused;
    refused.direct_fails = true;
    auto written = detail::write_page_file(target, page->view(), refused.ops());
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), R"({"code":"KIT_NOT_SAVED_THERE","args":{}})");
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

// The parent folder is not created on the way; the caller gets the same error as for a full disk.
TEST_F(KitPage, MissingFolderIsNotSavedThere) {
    TempFolder tmp;
    auto written = write_kit_page(tmp.path() / "nope" / "kit.html", locale(), fixed_secret(), fixed_created_at(),
                                  fixed_vault_id());
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), R"({"code":"KIT_NOT_SAVED_THERE","args":{}})");
}

}  // namespace
}  // namespace orvane::lock
