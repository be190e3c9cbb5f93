/*
 * Pins the exact texts and log fields that front-end callers get for passcode, import, open and
 * file-read errors, and the helpers that shorten a path or name an I/O error. The first tests
 * build a typed error, turn it into a failure and compare the whole string, so argument names,
 * their order and the JSON spacing all count. The file-read test also captures the log, because
 * that call both returns a text and writes a warning. Cases with an os argument expect linux and
 * hold where that is the value written.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <future>

#include "orvane/base/log_sinks.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/ipc/failures.hpp"
#include "orvane/ipc/io_error_kind.hpp"
#include "orvane/testing/capture_log_sink.hpp"

namespace orvane::ipc {
namespace {

TEST(PasscodeErrorText, EachKindGivesItsCode) {
    struct Case {
        PasscodeError error;
        std::string text;
    };
    // For wrong(), the first number is the tries left and the second the wait in seconds. With 0
    // left the result is the paused code and the 60 is dropped. The flags switch at the edges: 5
    // left is shown and 6 is not, a wait of 0 is hidden and 1 is shown. A ready text passes
    // through without being wrapped in a code.
    Case cases[] = {
        {PasscodeError::not_set(), R"({"code":"PASSCODE_NOT_SET","args":{"os":"linux"}})"},
        {PasscodeError::paused(), R"({"code":"PASSCODE_PAUSED","args":{}})"},
        {PasscodeError::wait(42), R"({"code":"PASSCODE_WAIT","args":{"seconds":42}})"},
        {PasscodeError::wrong(0, 60), R"({"code":"PASSCODE_PAUSED","args":{}})"},
        {PasscodeError::wrong(3, 0), R"({"code":"PASSCODE_WRONG","args":{"left":3,"show_left":"yes","show_wait":"no","wait":0}})"},
        {PasscodeError::wrong(5, 30), R"({"code":"PASSCODE_WRONG","args":{"left":5,"show_left":"yes","show_wait":"yes","wait":30}})"},
        {PasscodeError::wrong(6, 1), R"({"code":"PASSCODE_WRONG","args":{"left":6,"show_left":"no","show_wait":"yes","wait":1}})"},
        {PasscodeError::ready("The stored key data is damaged"), "The stored key data is damaged"},
    };
    // Moves the error out of its row, which is why the table isn't const and a row serves for one
    // check.
    for (auto& c : cases) EXPECT_EQ(failure_text(passcode_failure(std::move(c.error))), c.text);
}

TEST(ImportTooBig, CarriesTheLimitInMegabytes) {
    EXPECT_EQ(import_too_big_error(), R"({"code":"IMPORT_TOO_BIG","args":{"mb":20}})");
}

TEST(OpenErrorText, EachKindGivesItsCode) {
    const std::pair<OpenError, std::string_view> cases[] = {
        {OpenError::needs_passphrase, R"({"code":"OPEN_NEEDS_PASSPHRASE","args":{}})"},
        {OpenError::wrong_passphrase, R"({"code":"OPEN_WRONG_PASSPHRASE","args":{}})"},
        {OpenError::other_vault, R"({"code":"OPEN_OTHER_VAULT","args":{}})"},
        {OpenError::not_orvane, R"({"code":"OPEN_NOT_ORVANE","args":{}})"},
        {OpenError::tampered, R"({"code":"OPEN_TAMPERED","args":{}})"},
        {OpenError::too_much_work, R"({"code":"OPEN_TOO_MUCH_WORK","args":{"os":"linux"}})"},
        {OpenError::too_big, R"({"code":"OPEN_TOO_BIG","args":{"mb":200}})"},
        {OpenError::newer, R"({"code":"OPEN_NEWER","args":{}})"},
    };
    for (auto [error, text] : cases) EXPECT_EQ(failure_text(open_failure(error)), text);
    EXPECT_EQ(kit_folder_refused_error(), R"({"code":"KIT_FOLDER_REFUSED","args":{"os":"linux"}})");
}

TEST(FileNotRead, LogsTheKindAndNamesTheFile) {
    auto router = std::make_shared<base::LogRouter>();
    auto sink = std::make_shared<base::CaptureLogSink>();
    router->add_sink(sink);
    base::Logger log(router, "orvane_app_lib::commands");

    // The path holds quotes to show that the file name is escaped inside the JSON, and folders to
    // show that just the last component reaches the user.
    auto text = file_not_read_error(log, "/home/u/export \"1\".csv", std::error_code(EACCES, std::generic_category()),
                                    "unknown file");
    EXPECT_EQ(text, R"({"code":"FILE_NOT_READ","args":{"file":"export \"1\".csv"}})");
    auto lines = sink->lines();
    // Stops the test here if nothing was logged, since lines[0] would then read past the end.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, base::LogLevel::warn);
    EXPECT_EQ(lines[0].message, "import: the file couldn't be read");
    // Compares the whole field list, so a path or file name added to the log entry would fail
    // here. EACCES is logged by its kind.
    EXPECT_EQ(lines[0].fields, (std::vector<base::LogField>{{"kind", "PermissionDenied"}}));
}

TEST(FileDisplayName, LastComponentOrTheUnknownName) {
    EXPECT_EQ(file_display_name("/tmp/a/list.md", "?"), "list.md");
    // A trailing slash is skipped, while a root, an empty path or a final \"..\" has no usable
    // name and gives the fallback.
    EXPECT_EQ(file_display_name("/tmp/a/notes/", "?"), "notes");
    EXPECT_EQ(file_display_name("/", "?"), "?");
    EXPECT_EQ(file_display_name("", "?"), "?");
    EXPECT_EQ(file_display_name("/tmp/..", "?"), "?");
    // The byte ff can't occur in UTF-8 and becomes U+FFFD, written as ef bf bd.
    EXPECT_EQ(file_display_name("/tmp/bad\xff.csv", "?"), "bad\xef\xbf\xbd.csv");
    // c3 opens a two-byte sequence that \"(\" can't continue, so one replacement stands for c3 and
    // the \"(\" is kept.
    EXPECT_EQ(bytes_into_text_lossy("a\xc3(b"), "a\xef\xbf\xbd(b");
}

TEST(IoErrorKind, ErrnoValuesHaveTheirKindTexts) {
    const std::pair<int, std::string_view> cases[] = {
        {ENOENT, "entity not found"},
        {EPERM, "permission denied"},
        {ENOSPC, "no storage space"},
        {EROFS, "read-only filesystem or storage medium"},
        {ELOOP, "filesystem loop or indirection limit (e.g. symlink loop)"},
        {EXDEV, "cross-device link or rename"},
        {EIO, "input/output error"},
        {ECHILD, "uncategorized error"},
    };
    for (auto [value, text] : cases) {
        // An errno value may arrive in either category, and both must give the same text.
        EXPECT_EQ(io_error_kind_text(std::error_code(value, std::generic_category())), text);
        EXPECT_EQ(io_error_kind_text(std::error_code(value, std::system_category())), text);
    }
    // The number in this code belongs to the future category, so it must not be looked up as an
    // errno value.
    EXPECT_EQ(io_error_kind_text(std::make_error_code(std::future_errc::no_state)), "other error");
}

}  // namespace
}  // namespace orvane::ipc
