#include <gtest/gtest.h>

#include <cerrno>
#include <future>

#include "orvane/base/io_kind.hpp"

namespace orvane::base {
namespace {

// One CamelCase word per kind, whatever the call or the locale; codes
// without a kind of their own, and errors of other categories, are Other.
TEST(IoKindName, NamesEachKindInOneSpelling) {
    const std::pair<int, std::string_view> cases[] = {
        {EACCES, "PermissionDenied"}, {EPERM, "PermissionDenied"}, {ENOENT, "NotFound"},
        {EEXIST, "AlreadyExists"},    {ENOSPC, "StorageFull"},     {ENOTDIR, "NotADirectory"},
        {EROFS, "ReadOnlyFilesystem"}, {EXDEV, "CrossesDevices"},  {EIO, "Other"},
        {0, "Other"},
    };
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(io_kind_name(code), name) << code;
        EXPECT_EQ(io_kind_name(std::error_code(code, std::generic_category())), name) << code;
        EXPECT_EQ(io_kind_name(std::error_code(code, std::system_category())), name) << code;
    }
    EXPECT_EQ(io_kind_name(std::make_error_code(std::future_errc::no_state)), "Other");
}

}  // namespace
}  // namespace orvane::base
