/*
 * Builds a printable HTML page that shows a recovery code as text and as a QR picture, then saves
 * it. The secret is formatted once; that text feeds both the picture and the visible line, which
 * are then copied into the page. kit_html wipes its working copies of the code, and write_kit_page
 * wipes the page after the save, whether it worked or not. Saving goes through a temporary file
 * and a rename, with a direct write to the target when permissions forbid that.
 */
#include "orvane/lock/kit/kit_page.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <vector>

#include <date/tz.h>
#include <qrcodegen/qrcodegen.hpp>

#include "orvane/base/clock_zone.hpp"
#include "orvane/base/markup.hpp"
#include "orvane/i18n/date_format.hpp"
#include "orvane/i18n/locale.hpp"
#include "orvane/vault/recovery_code.hpp"
#include "page_file.hpp"

namespace orvane::lock {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDash = R"(<span class="dash" aria-hidden="true">-</span>)";
// Light border on each side of the QR code, in modules; scanners need it to find the edge.
constexpr int kQuietZone = 4;
constexpr int kMinPicture = 180;

ipc::Failure coded(std::string_view c) { return ipc::Failure::coded(c); }

// Escaping comes after formatting, so inserted arguments go through it as well, and callers put
// the result into the page as it is.
std::string text_of(const KitLocale& locale, std::string_view id, const i18n::MessageArgs& args = {}) {
    return base::escape_markup(locale.messages->format_message(locale.message_locale, id, args, false),
                              base::Apostrophe::numeric);
}

i18n::MessageArgs os_args() { return {{"os", std::string(ipc::os_name)}}; }

void append_number(base::SecretString& out, int n) { out.append(std::to_string(n)); }

// The day depends on the zone: 23:30 UTC on 1 March is already 2 March two hours east. Without a
// zone, or when the conversion throws, the UTC day is used.
std::string kit_date(const KitLocale& locale, const vault::Instant& at) {
    using namespace std::chrono;
    const sys_seconds t{seconds{at.seconds}};
    date::year_month_day ymd{floor<days>(t)};
    if (const auto* zone = locale.zone) {
        try {
            ymd = date::year_month_day{date::floor<days>(zone->to_local(t))};
        } catch (...) {
        }
    }
    const int y = int(ymd.year());
    const unsigned m = unsigned(ymd.month()), d = unsigned(ymd.day());
    if (auto styled = i18n::format_date_in_locale(locale.format_locale, static_cast<std::int16_t>(y),
                                                  static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(d),
                                                  i18n::DateLength::long_))
        return *styled;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", y, m, d);
    return buf;
}

// Takes the first eight hex digits in upper case, so an id starting 3fa85f64 gives 3FA8-5F64.
std::string vault_label(const base::Uuid& id) {
    std::string hex = id.to_simple_string();
    for (auto& c : hex)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return hex.substr(0, 4) + "-" + hex.substr(4, 4);
}

// The styles are inline because the page's content policy blocks outside style sheets.
constexpr std::string_view kStyle =
    "<style>\n"
    "  body { font-family: \"Segoe UI\", system-ui, sans-serif; color: #111; background: #fff; margin: 0; }\n"
    "  main { max-width: 640px; margin: 32px auto; padding: 32px; border: 2px solid #111; border-radius: 12px; }\n"
    "  h1 { font-size: 28px; margin: 0 0 4px; }\n"
    "  .meta { color: #444; margin: 0 0 24px; }\n"
    "  .code { font-family: \"Cascadia Mono\", Consolas, ui-monospace, monospace; font-size: 26px; font-weight: 600; "
    "letter-spacing: 0.08em; margin: 8px 0 20px;\n"
    "          word-break: keep-all; user-select: all; }\n"
    "  .code .dash { color: #777; padding: 0 2px; }\n"
    "  .qr { width: 180px; height: 180px; }\n"
    "  .qr svg { width: 100%; height: 100%; }\n"
    "  .row { display: flex; gap: 24px; align-items: center; flex-wrap: wrap; }\n"
    "  ol { padding-left: 20px; line-height: 1.5; }\n"
    "  .warn { border-left: 4px solid #111; padding: 8px 12px; background: #f3f3f3; }\n"
    "  @media print { main { margin: 0; border-width: 1px; } }\n"
    "</style>\n";

// Writes all of `bytes` to `fd` and flushes it; 0 or the errno.
int write_all_synced(int fd, std::string_view bytes) {
    // write may take fewer bytes than asked: if 4096 of 10000 are taken, the next call starts at
    // byte 4096. A call interrupted by a signal is repeated from the same place.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Create or truncate, write, flush, close; 0 or the errno of the first step
// that failed.
int write_file(const fs::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    int failed = write_all_synced(fd, bytes);
    if (::close(fd) != 0 && failed == 0) failed = errno;
    return failed;
}

// Flushes the folder entry, so that the rename itself can outlast a power cut. Errors are dropped
// because the page already has its final name by then. An empty folder stands for the current
// directory.
void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

ipc::Outcome<base::SecretString> kit_qr_svg(const KitLocale& locale, std::string_view text) {
    using qrcodegen::QrCode;
    using qrcodegen::QrSegment;
    std::optional<QrCode> qr;
    // makeSegments takes a zero-terminated string, which a view need not be. This copy holds the
    // code, so it is wiped after the try block on success and failure alike.
    std::string owned(text);
    try {
        auto segments = QrSegment::makeSegments(owned.c_str());
        // Versions 1 to 40 are all allowed, -1 lets the library pick the mask, and false keeps
        // error correction at medium even if a higher level would fit.
        qr.emplace(QrCode::encodeSegments(segments, QrCode::Ecc::MEDIUM, 1, 40, -1, false));
    } catch (...) {
        qr.reset();
    }
    base::secure_wipe(owned);
    if (!qr) return std::unexpected(coded(kit_code::qr_not_drawn));
    const int modules = qr->getSize();
    const int n = modules + 2 * kQuietZone;
    // Rounds up, so the side is at least 180 with whole units per module: 29 modules plus 8 of
    // border make 37, s is (180 + 36) / 37 = 5, and the side is 185.
    int s = (kMinPicture + n - 1) / n;
    if (s < 1) s = 1;
    const int side = n * s;

    base::SecretString svg;
    svg.append(R"(<?xml version="1.0" standalone="yes"?>)");
    svg.append("\n");
    svg.append(R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width=")");
    append_number(svg, side);
    svg.append(R"(" height=")");
    append_number(svg, side);
    svg.append(R"(" viewBox="0 0 )");
    append_number(svg, side);
    svg.append(" ");
    append_number(svg, side);
    svg.append(R"(" shape-rendering="crispEdges">)");
    svg.append(R"(<rect x="0" y="0" width=")");
    append_number(svg, side);
    svg.append(R"(" height=")");
    append_number(svg, side);
    svg.append(R"(" fill="#ffffff"/>)");
    svg.append(R"(<path fill="#000000" d=")");
    // Only dark modules are drawn, over the white rectangle. With s = 5 the module at column 0,
    // row 0 becomes M20 20h5v5H20V20, a square that starts right after the border.
    for (int row = 0; row < modules; ++row) {
        for (int col = 0; col < modules; ++col) {
            if (!qr->getModule(col, row)) continue;
            const int x = (col + kQuietZone) * s;
            const int y = (row + kQuietZone) * s;
            svg.append("M");
            append_number(svg, x);
            svg.append(" ");
            append_number(svg, y);
            svg.append("h");
            append_number(svg, s);
            svg.append("v");
            append_number(svg, s);
            svg.append("H");
            append_number(svg, x);
            svg.append("V");
            append_number(svg, y);
        }
    }
    svg.append(R"("/></svg>)");

    // The XML header has no place inside HTML, so everything up to and including the svg tag name
    // is cut, and a new opening with role and label replaces it. The view points into svg, which
    // must stay unchanged until the append.
    const auto full = svg.view();
    const auto start = full.find("<svg ");
    base::SecretString out;
    out.append(R"(<svg role="img" aria-label=")");
    out.append(text_of(locale, "kit-page-qr-label"));
    out.append(R"(" )");
    out.append(full.substr(start + 5));
    return out;
}

ipc::Outcome<base::SecretString> kit_html(const KitLocale& locale, const vault::Secret16& secret,
                                                const vault::Instant& created_at, const base::Uuid& vault_id) {
    const vault::RecoveryCode code{secret};
    auto code_text = vault::format_recovery_code(code);
    auto qr = kit_qr_svg(locale, code_text.view());
    if (!qr) {
        code_text.wipe();
        return std::unexpected(qr.error());
    }

    base::SecretString code_line;
    const auto text = code_text.view();
    std::size_t from = 0;
    // Splits at the dashes: AB-CD gives AB, the dash span, then CD. The last group has no dash
    // after it and ends the loop.
    while (true) {
        const auto dash = text.find('-', from);
        code_line.append(text.substr(from, dash == std::string_view::npos ? std::string_view::npos : dash - from));
        if (dash == std::string_view::npos) break;
        code_line.append(kDash);
        from = dash + 1;
    }
    // text is a view into code_text, so this wipe must stay after the loop.
    code_text.wipe();

    const std::string title = text_of(locale, "kit-page-title");
    const std::string meta =
        text_of(locale, "kit-page-meta", {{"date", kit_date(locale, created_at)}, {"vault", vault_label(vault_id)}});
    const std::string dir = i18n::is_rtl_locale(locale.ui_locale) ? "rtl" : "ltr";

    base::SecretString page;
    auto line = [&](std::string_view a, std::string_view b = {}, std::string_view c = {}) {
        page.append(a);
        page.append(b);
        page.append(c);
        page.append("\n");
    };
    line("<!DOCTYPE html>");
    page.append(R"(<html lang=")");
    page.append(base::escape_markup(locale.ui_locale, base::Apostrophe::numeric));
    page.append(R"(" dir=")");
    page.append(dir);
    line(R"(">)");
    line("<head>");
    line(R"(<meta charset="utf-8">)");
    // Blocks scripts and outside loads and allows only inline styles. The QR code is inline
    // markup, so it still shows.
    line(R"(<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'">)");
    line(R"(<meta name="viewport" content="width=device-width, initial-scale=1">)");
    line("<title>", title, "</title>");
    page.append(kStyle);
    line("</head>");
    line("<body>");
    line("<main>");
    line("  <h1>", title, "</h1>");
    line(R"(  <p class="meta">)", meta, "</p>");
    line("  <h2>", text_of(locale, "kit-page-code-heading"), "</h2>");
    line(R"(  <div class="row">)");
    // The code stays left to right even when the page is rtl, so its groups keep their order.
    line(R"(    <p class="code" dir="ltr">)", code_line.view(), "</p>");
    line(R"(    <div class="qr">)", qr->view(), "</div>");
    line("  </div>");
    page.append(R"(  <p class="warn"><strong>)");
    page.append(text_of(locale, "kit-page-warning-title", os_args()));
    page.append("</strong> ");
    line(text_of(locale, "kit-page-warning-body"), "</p>");
    line("  <h2>", text_of(locale, "kit-page-when-heading"), "</h2>");
    line("  <ol>");
    line("    <li>", text_of(locale, "kit-page-when-step-1", os_args()), "</li>");
    line("    <li>", text_of(locale, "kit-page-when-step-2"), "</li>");
    line("  </ol>");
    line("  <h2>", text_of(locale, "kit-page-keep-heading"), "</h2>");
    line("  <ul>");
    line("    <li>", text_of(locale, "kit-page-keep-copies", os_args()), "</li>");
    line("    <li>", text_of(locale, "kit-page-keep-replaced"), "</li>");
    line("  </ul>");
    line("</main>");
    line("</body>");
    line("</html>");
    // The page has its own copies by now. It still holds the code when returned, so wiping it is
    // up to the caller.
    code_line.wipe();
    qr->wipe();
    return page;
}

ipc::Outcome<void> write_kit_page(const fs::path& target, const KitLocale& locale,
                                        const vault::Secret16& secret, const vault::Instant& created_at,
                                        const base::Uuid& vault_id) {
    auto page = TRY(kit_html(locale, secret, created_at, vault_id));
    // The result is held rather than returned at once, so that the page is wiped after a failed
    // save too.
    auto written = detail::write_page_file(target, page.view(), detail::PageFileOps::system());
    page.wipe();
    return written;
}

namespace detail {

PageFileOps PageFileOps::system() {
    return {write_file, [](const fs::path& from, const fs::path& to) { return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno; }};
}

ipc::Outcome<void> write_page_file(const fs::path& target, std::string_view page, const PageFileOps& ops) {
    auto id = base::Uuid::new_v4();
    if (!id) return std::unexpected(coded(kit_code::not_saved_there));
    const fs::path folder = target.parent_path();
    // The temporary file sits beside the target so that the rename stays in one folder and
    // replaces the target in one step. The random id keeps two saves from sharing a name.
    const fs::path temp = folder / ("." + target.filename().string() + "." + id->to_simple_string() + ".tmp");

    int failed = ops.write(temp, page);
    if (failed == 0) failed = ops.rename(temp, target);
    if (failed == 0) {
        sync_folder(folder);
        return {};
    }
    ::unlink(temp.c_str());
    // These codes can mean that the folder takes no new files while the target itself is writable,
    // so the page is written straight into it. Other errors, such as a full disk during the
    // temporary write, leave the target untouched.
    if ((failed == EACCES || failed == EPERM) && ops.write(target, page) == 0) return {};
    if (failed == EACCES || failed == EPERM) {
        // Whatever reached the target holds part of the code.
        ::truncate(target.c_str(), 0);
        ::unlink(target.c_str());
    }
    return std::unexpected(coded(kit_code::not_saved_there));
}

}  // namespace detail

}  // namespace orvane::lock
