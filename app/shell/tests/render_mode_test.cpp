// The web views paint without the GPU only where there is none to use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "orvane/shell/windows/render_mode.hpp"

namespace {

namespace fs = std::filesystem;
using orvane::shell::paint_without_gpu;

// Points the check at a made-up device folder and a made-up environment. The process id in the
// folder name keeps test processes running side by side apart, and clearing before as well as
// after removes what a killed run left under a reused id.
struct RenderModeTest : ::testing::Test {
    fs::path dri = fs::temp_directory_path() / ("orvane-dri-" + std::to_string(::getpid()));
    std::map<std::string, std::string, std::less<>> vars;

    void SetUp() override { fs::remove_all(dri); }
    void TearDown() override { fs::remove_all(dri); }
    // Creates the folder on first use, so a test that hasn't called this yet sees none. The node
    // is an ordinary one-byte file.
    void node(const char* name) {
        fs::create_directories(dri);
        std::ofstream(dri / name).put('x');
    }
    bool without_gpu() {
        // An unset variable gives nullopt, while one set to an empty string gives that string.
        return paint_without_gpu(dri, [this](std::string_view name) -> std::optional<std::string> {
            auto it = vars.find(name);
            return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
    }
};

TEST_F(RenderModeTest, OnlyARenderNodeCountsAsAGpu) {
    EXPECT_TRUE(without_gpu()) << "no device folder at all, as in a container";
    node("card0");
    EXPECT_TRUE(without_gpu()) << "a display controller alone renders nothing";
    node("renderD128");
    EXPECT_FALSE(without_gpu());
}

TEST_F(RenderModeTest, ForcedSoftwareRenderingWinsOverTheGpu) {
    node("renderD128");
    for (const char* value : {"1", "true", "yes"}) {
        vars["LIBGL_ALWAYS_SOFTWARE"] = value;
        EXPECT_TRUE(without_gpu()) << value;
    }
    // The render node is still there, so these values must leave the GPU in use, just as an unset
    // variable does.
    for (const char* value : {"", "0", "false"}) {
        vars["LIBGL_ALWAYS_SOFTWARE"] = value;
        EXPECT_FALSE(without_gpu()) << value;
    }
}

}  // namespace
