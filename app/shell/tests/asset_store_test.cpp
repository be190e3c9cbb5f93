/*
 * Asks the embedded web assets for pages and scripts by address and compares the answers with the
 * web folder on disk, the policy rules and the command count. One helper reads the expected bytes
 * from ORVANE_WEB_DIR, the other serves an address from a fresh asset set, so the cases share no
 * state. The navigation test stands apart and puts its addresses straight to navigation_allowed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "orvane/shell/windows/app_config.hpp"
#include "orvane/shell/windows/asset_store.hpp"

namespace orvane::shell {
namespace {

// Binary mode keeps line endings as they are on disk, which the byte comparison needs. A file that
// cannot be opened reads as an empty string and shows up as a mismatch.
std::string read_web_file(const std::string& name) {
    std::ifstream in(std::string(ORVANE_WEB_DIR) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

ServedAsset serve(std::string_view uri) {
    EmbeddedAssets assets;
    auto a = serve_asset(assets, uri, embedded_script_hashes(), {});
    EXPECT_TRUE(a) << uri;
    return a.value_or(ServedAsset{});
}

TEST(AssetStore, ServesEachPageFileByteForByteWithItsType) {
    struct Case {
        const char* file;
        const char* type;
    };
    for (auto c : {Case{"index.html", "text/html"}, Case{"quick-add.html", "text/html"},
                   Case{"ipc.js", "text/javascript"}, Case{"app.js", "text/javascript"},
                   Case{"app.css", "text/css"}}) {
        auto a = serve(std::string("orvane://localhost/") + c.file);
        EXPECT_EQ(a.key, std::string("/") + c.file);
        EXPECT_EQ(a.bytes, read_web_file(c.file)) << c.file;
        EXPECT_EQ(a.content_type, c.type) << c.file;
        EXPECT_EQ(a.security_policy.has_value(), a.key.ends_with(".html")) << c.file;
    }
}

TEST(AssetStore, PagesCarryThePolicyWithEveryScriptHash) {
    auto hashes = embedded_script_hashes();
    // Every script of the page, and the two the build makes: the command list
    // and the message library.
    std::size_t scripts = 2;
    // The iterator does not enter subfolders, so a script placed in one would not be counted here.
    // With ipc.js and app.js alone the sum would be 2 + 2 = 4.
    for (const auto& e : std::filesystem::directory_iterator(ORVANE_WEB_DIR))
        scripts += e.is_regular_file() && e.path().extension() == ".js";
    ASSERT_EQ(hashes.size(), scripts);
    auto policy = *serve("orvane://localhost/").security_policy;
    EXPECT_NE(policy.find("default-src 'self'"), std::string::npos);
    EXPECT_NE(policy.find("object-src 'none'"), std::string::npos);
    EXPECT_NE(policy.find("style-src 'self' 'unsafe-inline'"), std::string::npos);
    EXPECT_EQ(policy.find("unsafe-eval"), std::string::npos);
    for (auto h : hashes) {
        // A SHA-256 digest is 32 bytes, 44 characters in base64; with "sha256-" (7) and the two
        // quotes that makes 53.
        EXPECT_EQ(h.size(), 53u);
        EXPECT_TRUE(h.starts_with("'sha256-")) << h;
        EXPECT_NE(policy.find(std::string(h)), std::string::npos);
    }
    auto script_src = policy.substr(policy.find("script-src"));
    // Cuts the text at the end of the script-src directive. If it is the last one and has no
    // semicolon, find gives npos and the rest is kept whole.
    script_src = script_src.substr(0, script_src.find(';'));
    EXPECT_TRUE(script_src.starts_with("script-src 'self' 'sha256-")) << script_src;
}

TEST(AssetStore, FallsBackToPagesAndFinallyToTheMainPage) {
    struct Case {
        const char* uri;
        const char* key;
    };
    // A name without its extension finds the page, with or without a closing slash; query and
    // fragment are dropped and %2D is read as a hyphen. Names are case-sensitive, so APP.JS misses
    // /app.js and gets the main page like other unknown paths.
    const Case cases[] = {
        {"orvane://localhost", "/index.html"},
        {"orvane://localhost/", "/index.html"},
        {"orvane://localhost/quick-add", "/quick-add.html"},
        {"orvane://localhost/quick-add/", "/quick-add.html"},
        {"orvane://localhost/quick-add.html?x=1#top", "/quick-add.html"},
        {"orvane://localhost/quick%2Dadd.html", "/quick-add.html"},
        {"orvane://localhost/dev-only.json", "/index.html"},
        {"orvane://localhost/../../etc/passwd", "/index.html"},
        {"orvane://localhost/APP.JS", "/index.html"},
    };
    for (const auto& c : cases) EXPECT_EQ(serve(c.uri).key, c.key) << c.uri;
}

TEST(AssetStore, ThePagesCommandListIsTheProgramsOwn) {
    auto list = serve("orvane://localhost/commands.js");
    EXPECT_EQ(list.content_type, "text/javascript");
    EXPECT_NE(list.bytes.find("\"save_task\""), std::string::npos);
    EXPECT_NE(list.bytes.find("\"welcome_look\""), std::string::npos);
    std::size_t count = 0;
    // Counts the closing quote, comma and line break of an entry, so the last entry needs its
    // comma too. The ++at steps past the match; without it the search would find the same place
    // forever.
    for (std::size_t at = 0; (at = list.bytes.find("\",\n", at)) != std::string::npos; ++at) ++count;
    EXPECT_EQ(count, 173u);
}

TEST(NavigationGuard, AdmitsOnlyTheProgramsOwnOrigin) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The host is compared whole, not by its beginning, and a port or user part makes it foreign.
    // about:blank passes only in exactly that form.
    const Case cases[] = {
        {"orvane://localhost/index.html", true},
        {"orvane://localhost/any/path?q=1#f", true},
        {"orvane://localhost", true},
        {"about:blank", true},
        {"about:blank#x", false},
        {"orvane://localhost:8080/index.html", false},
        {"orvane://user@localhost/index.html", false},
        {"orvane://localhost.evil.example/", false},
        {"orvane://other/index.html", false},
        {"https://example.com/", false},
        {"http://localhost/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& c : cases) EXPECT_EQ(navigation_allowed(c.url), c.allowed) << c.url;
}

}  // namespace
}  // namespace orvane::shell
