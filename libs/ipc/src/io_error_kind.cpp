/*
 * Gives an I/O error code a fixed English phrase through one switch over errno values. The phrases
 * don't depend on the system's locale or its own message texts, and several errno values may share
 * one phrase.
 */
#include "orvane/ipc/io_error_kind.hpp"

#include <cerrno>

namespace orvane::ipc {

std::string_view io_error_kind_text(std::error_code error) {
    // The numbers mean errno values only in these two categories. Another category reuses them:
    // std::io_errc::stream is 1, which would otherwise read as EPERM on Linux and come out as
    // "permission denied".
    if (error.category() != std::generic_category() && error.category() != std::system_category())
        return "other error";
    switch (error.value()) {
        case ENOENT: return "entity not found";
        case EPERM:
        case EACCES: return "permission denied";
        case ECONNREFUSED: return "connection refused";
        case ECONNRESET: return "connection reset";
        case EHOSTUNREACH: return "host unreachable";
        case ENETUNREACH: return "network unreachable";
        case ECONNABORTED: return "connection aborted";
        case ENOTCONN: return "not connected";
        case EADDRINUSE: return "address in use";
        case EADDRNOTAVAIL: return "address not available";
        case ENETDOWN: return "network down";
        case EPIPE: return "broken pipe";
        case EEXIST: return "entity already exists";
        // EWOULDBLOCK has the same value as EAGAIN on Linux, where a case of its own would be a
        // duplicate label and not compile.
        case EAGAIN: return "operation would block";
        case ENOTDIR: return "not a directory";
        case EISDIR: return "is a directory";
        case ENOTEMPTY: return "directory not empty";
        case EROFS: return "read-only filesystem or storage medium";
        case ELOOP: return "filesystem loop or indirection limit (e.g. symlink loop)";
        case ESTALE: return "stale network file handle";
        case EINVAL: return "invalid input parameter";
        case ETIMEDOUT: return "timed out";
        case ENOSPC: return "no storage space";
        case ESPIPE: return "seek on unseekable file";
        case EDQUOT: return "quota exceeded";
        case EFBIG: return "file too large";
        case EBUSY: return "resource busy";
        case ETXTBSY: return "executable file busy";
        case EDEADLK: return "deadlock";
        case EXDEV: return "cross-device link or rename";
        case EMLINK: return "too many links";
        case ENAMETOOLONG: return "invalid filename";
        case E2BIG: return "argument list too long";
        case EINTR: return "operation interrupted";
        case ENOSYS:
        // On Linux ENOTSUP equals EOPNOTSUPP, so this case answers for both names.
        case EOPNOTSUPP: return "unsupported";
        case ENOMEM: return "out of memory";
        case EINPROGRESS: return "in progress";
        case EMFILE:
        case ENFILE: return "too many open files";
        case EIO: return "input/output error";
        // Catches errno values without a case above. An error_code holding 0, which means success,
        // ends here too, so callers should ask only about real errors.
        default: return "uncategorized error";
    }
}

}  // namespace orvane::ipc
