// The program's log file: lines kept in memory (up to 64 KiB) until the
// log folder is known, then appended to orvane.log, which rotates into
// orvane.log.1 and orvane.log.2 past 1,000,000 bytes; stopped for good by
// the erase. Losing a line is the worst that happens. Any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::shell {

inline constexpr std::size_t kLogBufferLimit = 65536;
inline constexpr std::uint64_t kLogRotateSize = 1000000;

class LogFile {
public:
    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile();

    // One scrubbed line (or block of lines), line feed included.
    void append(std::string_view bytes);
    // The same unless another thread is appending: then the line is dropped.
    void try_append(std::string_view bytes);
    // Hands the kept lines to orvane.log in `folder`; none drops them.
    void set_folder(const std::optional<std::filesystem::path>& folder);
    void stop();

private:
    struct Open {
        std::filesystem::path folder;
        int fd = -1;
        std::uint64_t size = 0;
    };
    static std::optional<Open> open_in(const std::filesystem::path& folder);
    void append_locked(std::string_view bytes);
    void rotate_locked();

    mutable std::mutex mutex_;
    std::optional<Open> file_;
    std::string buffer_;
    bool stopped_ = false;
};

}  // namespace orvane::shell
