// The start-up run of the notifications thread against a temporary data
// folder and a recording sender; the icon is read back by gdk-pixbuf, as
// the desktop reads it.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "orvane/base/files.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/shell/reminders/notifications_start.hpp"
#include "orvane/shell/windows/program_icon.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "vault_doubles.hpp"

namespace orvane::shell {
namespace {

namespace fs = std::filesystem;

// Each call is written down before its preset error is returned, so calls lists attempts and not
// successes.
struct RecordingSender final : platform::NotificationSender {
    std::optional<std::string> register_error, introduce_error;
    std::vector<std::string> calls;
    std::string icon_bytes;
    std::expected<void, std::string> register_sender(const fs::path& icon) override {
        calls.push_back("register " + icon.filename().string());
        // Read during the call, which shows that the icon was already on disk when it was
        // registered. A file that cannot be read leaves the bytes empty.
        icon_bytes = base::read_file(icon).value_or("");
        if (register_error) return std::unexpected(*register_error);
        return {};
    }
    std::expected<void, std::string> introduce() override {
        calls.push_back("introduce");
        if (introduce_error) return std::unexpected(*introduce_error);
        return {};
    }
};

struct StartRun {
    // Declared before data and second because both are built from its path, and members are
    // initialised in the order of declaration.
    testing::TempFolder temp;
    RecordingSender sender;
    std::shared_ptr<base::CaptureLogSink> sink = std::make_shared<base::CaptureLogSink>();
    // The constructor makes second but not this folder, so the run has to create it before it can
    // write the icon.
    fs::path data = temp.path() / "data" / "com.orvane.todo";
    fs::path second = temp.path() / "roaming";

    StartRun() {
        fs::create_directories(second);
        std::ofstream(second / "notification-icon.png") << "old icon";
    }
    void go() {
        auto router = std::make_shared<base::LogRouter>();
        router->add_sink(sink);
        run_notifications_start({data, second, &sender, base::Logger(router, "orvane_app_lib")});
    }
    // Flattens an entry to its level, its message and then name=value for each field, as in "info
    // notification sender introduced ok=true".
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& l : sink->lines()) {
            std::string s = std::string(base::log_level_name(l.level)) + " " + l.message;
            for (const auto& f : l.fields) s += " " + f.name + "=" + f.value;
            out.push_back(s);
        }
        return out;
    }
};

TEST(NotificationsStart, WritesTheIconRegistersItAndIntroducesTheSender) {
    StartRun run;
    run.go();
    EXPECT_EQ(run.sender.calls, (std::vector<std::string>{"register notification-icon.png", "introduce"}));
    EXPECT_EQ(run.sender.icon_bytes, program_icon_png());
    EXPECT_EQ(run.lines(), (std::vector<std::string>{"info notification sender registered",
                                                     "info notification sender introduced ok=true"}));
    EXPECT_FALSE(fs::exists(run.second / "notification-icon.png")) << "the old folder's icon goes";
}

TEST(NotificationsStart, AFailedRegistrationStillIntroducesAndKeepsTheOldIcon) {
    StartRun refused;
    // Both steps fail here and both are still tried. The refused registration becomes a warning,
    // the failed introduction an info line with ok=false, and the old icon stays because it is
    // removed only when registration worked.
    refused.sender.register_error = "read-only icon theme";
    refused.sender.introduce_error = "no notification server answered";
    refused.go();
    EXPECT_EQ(refused.lines(), (std::vector<std::string>{
                                   "warn notification registration failed error=read-only icon theme",
                                   "info notification sender introduced ok=false"}));
    EXPECT_TRUE(fs::exists(refused.second / "notification-icon.png"));

    // A file where the data folder should be: nothing to register from.
    StartRun blocked;
    // Only the parent is made, then a plain file takes the folder's own name. The folder cannot be
    // created, so register_sender is not reached.
    fs::create_directories(blocked.data.parent_path());
    std::ofstream(blocked.data) << "not a folder";
    blocked.go();
    EXPECT_EQ(blocked.sender.calls, std::vector<std::string>{"introduce"});
    // Stops the test on a wrong count, since the next line reads the first entry.
    ASSERT_EQ(blocked.lines().size(), 2u);
    EXPECT_TRUE(blocked.lines()[0].starts_with("warn notification registration failed error=")) << blocked.lines()[0];
}

TEST(ProgramIcon, IsA128SquarePngWithATransparentCornerAndAnOpaqueMiddle) {
    const std::string png = program_icon_png();
    EXPECT_EQ(png, program_icon_png()) << "the same bytes every time";
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
    ASSERT_TRUE(loader);
    GError* error = nullptr;
    // The close is skipped after a failed write because that has already closed the loader.
    // Closing also finishes the decoding, so a truncated image is reported here.
    const bool read = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png.data()), png.size(), &error) &&
                      gdk_pixbuf_loader_close(loader, &error);
    ASSERT_TRUE(read) << (error ? error->message : "?");
    // The loader owns this image and the pixels read from it below, so the loader is released
    // last.
    GdkPixbuf* image = gdk_pixbuf_loader_get_pixbuf(loader);
    ASSERT_TRUE(image);
    EXPECT_EQ(gdk_pixbuf_get_width(image), kProgramIconSize);
    EXPECT_EQ(gdk_pixbuf_get_height(image), kProgramIconSize);
    // at() counts 4 bytes to a pixel, which holds only with an alpha channel; with 3 its offsets
    // would land on other pixels.
    ASSERT_TRUE(gdk_pixbuf_get_has_alpha(image));
    const guchar* px = gdk_pixbuf_read_pixels(image);
    const int stride = gdk_pixbuf_get_rowstride(image);
    // Rows can be padded, so y moves by the rowstride and not by width * 4. The pixel (64, 20)
    // starts at 20 * stride + 256, and its index 3 is the alpha value.
    auto at = [&](int x, int y) { return px + y * stride + x * 4; };
    EXPECT_EQ(at(0, 0)[3], 0) << "the corner is clear";
    EXPECT_EQ(at(64, 20)[3], 255) << "the square is solid";
    const guchar* tick = at(56, 85);
    EXPECT_EQ((std::array<int, 4>{tick[0], tick[1], tick[2], tick[3]}), (std::array<int, 4>{255, 255, 255, 255}))
        << "the tick is white";
    g_object_unref(loader);
}

}  // namespace
}  // namespace orvane::shell
