/*
 * Maps errno values to fixed kind names through one switch; the std::error_code overload checks
 * the category and then uses the same switch. The names are string literals, so the returned views
 * stay valid for the whole run.
 */
#include "orvane/base/io_kind.hpp"

#include <cerrno>

namespace orvane::base {

std::string_view io_kind_name(int os_code) noexcept {
    switch (os_code) {
        case ENOENT: return "NotFound";
        case EPERM:
        case EACCES: return "PermissionDenied";
        case ECONNREFUSED: return "ConnectionRefused";
        case ECONNRESET: return "ConnectionReset";
        case EHOSTUNREACH: return "HostUnreachable";
        case ENETUNREACH: return "NetworkUnreachable";
        case ECONNABORTED: return "ConnectionAborted";
        case ENOTCONN: return "NotConnected";
        case EADDRINUSE: return "AddrInUse";
        case EADDRNOTAVAIL: return "AddrNotAvailable";
        case ENETDOWN: return "NetworkDown";
        case EPIPE: return "BrokenPipe";
        case EEXIST: return "AlreadyExists";
        // EWOULDBLOCK has the same value on Linux, so it lands here too; a case of its own would
        // be a duplicate label.
        case EAGAIN: return "WouldBlock";
        case ENOTDIR: return "NotADirectory";
        case EISDIR: return "IsADirectory";
        case ENOTEMPTY: return "DirectoryNotEmpty";
        case EROFS: return "ReadOnlyFilesystem";
        case ELOOP: return "FilesystemLoop";
        case ESTALE: return "StaleNetworkFileHandle";
        case EINVAL: return "InvalidInput";
        case ETIMEDOUT: return "TimedOut";
        case ENOSPC: return "StorageFull";
        case ESPIPE: return "NotSeekable";
        case EDQUOT: return "FilesystemQuotaExceeded";
        case EFBIG: return "FileTooLarge";
        case EBUSY: return "ResourceBusy";
        case ETXTBSY: return "ExecutableFileBusy";
        case EDEADLK: return "Deadlock";
        case EXDEV: return "CrossesDevices";
        case EMLINK: return "TooManyLinks";
        case ENAMETOOLONG: return "InvalidFilename";
        case E2BIG: return "ArgumentListTooLong";
        case EINTR: return "Interrupted";
        case ENOSYS:
        // On Linux this also covers ENOTSUP, which has the same value.
        case EOPNOTSUPP: return "Unsupported";
        case ENOMEM: return "OutOfMemory";
        case EINPROGRESS: return "InProgress";
        // Zero, the success code, ends here as well.
        default: return "Other";
    }
}

std::string_view io_kind_name(const std::error_code& error) noexcept {
    // Only these two categories carry errno values on POSIX systems. The same number in another
    // category means something else: a 2 there is not ENOENT and must not read as "NotFound".
    if (error.category() != std::generic_category() && error.category() != std::system_category()) return "Other";
    return io_kind_name(error.value());
}

}  // namespace orvane::base
