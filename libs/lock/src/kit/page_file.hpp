// Writing the kit page's bytes beside and then over the target, through
// file steps a test can replace. Internal; blocking; any thread.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "orvane/ipc/failure.hpp"

namespace orvane::lock::detail {

struct PageFileOps {
    // Create or truncate, write all, flush, close: 0 or the errno.
    std::function<int(const std::filesystem::path&, std::string_view)> write;
    // 0 or the errno.
    std::function<int(const std::filesystem::path& from, const std::filesystem::path& to)> rename;

    static PageFileOps system();
};

ipc::Outcome<void> write_page_file(const std::filesystem::path& target, std::string_view page,
                                         const PageFileOps& ops);

}  // namespace orvane::lock::detail
