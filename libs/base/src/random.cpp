/*
 * Fills a buffer from the kernel's random source, or returns an error, in which case the buffer
 * may be partly filled.
 */
#include "orvane/base/random.hpp"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace orvane::base {

Result<void, Error> random_bytes(std::span<std::uint8_t> out) {
    std::size_t filled = 0;
    while (filled < out.size()) {
        const ssize_t n = ::getrandom(out.data() + filled, out.size() - filled, 0);
        // A signal interrupted the call before any bytes arrived, so it is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so EIO is reported for it.
            const int code = n < 0 ? errno : EIO;
            Error e = Error::unavailable(std::string("the system random source failed: ") + std::strerror(code));
            e.os_code = code;
            return std::unexpected(std::move(e));
        }
        filled += static_cast<std::size_t>(n);
    }
    return {};
}

}  // namespace orvane::base
