// One program at a time on a data folder: an exclusive lock on a file in it,
// taken before the vault opens and held until the lock goes, the process
// ends or it runs another program (a restart takes it again).
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "orvane/base/result.hpp"

namespace orvane::boot {

inline constexpr std::string_view folder_lock_name = "orvane.lock";
inline constexpr std::string_view folder_held_text = "Orvane is already running on this folder";

struct FolderLockError {
    enum class Kind { held, unusable };
    Kind kind = Kind::unusable;
    std::string message;
    int os_code = 0;
};

class FolderLock {
public:
    // Makes the folder (this user's alone) when it is missing. While another
    // process holds the lock it is tried again until `wait` has passed: a
    // program that was just told to quit may still be ending.
    static base::Result<FolderLock, FolderLockError> take(const std::filesystem::path& folder,
                                                          std::chrono::milliseconds wait = {});

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace orvane::boot
