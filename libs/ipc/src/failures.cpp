/*
 * Maps errors from the passcode, vault, file-opening and import code to the Failure values a
 * caller receives. Some carry just a code, others a code with arguments, and a few a bare code or
 * ready text. The file helpers below also turn a path into a short name that can be shown, so a
 * failure names the file without its folders.
 */
#include "orvane/ipc/failures.hpp"

#include "orvane/base/io_kind.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/ipc/io_error_kind.hpp"

namespace orvane::ipc {

namespace {

// Joins several lambdas into one visitor. An alternative that none of them accepts fails to
// compile, so a new PasscodeError kind can't slip through unmapped.
template <class... F>
struct overloaded : F... {
    using F::operator()...;
};

}  // namespace

// Uses the error up: the Ready case moves its finished failure out, which is why that lambda takes
// a non-const reference.
Failure passcode_failure(PasscodeError&& error) {
    return std::visit(
        overloaded{
            [](PasscodeError::NotSet) { return Failure::coded(InvokeError(code::passcode_not_set).with_os_arg()); },
            [](PasscodeError::Paused) { return Failure::coded(code::passcode_paused); },
            [](PasscodeError::Wait w) {
                return Failure::coded(InvokeError(code::passcode_wait).with_count("seconds", w.seconds));
            },
            [](PasscodeError::Wrong w) {
                // No attempts left is reported as a pause, and the wait time is dropped. From one
                // attempt up, the counts go out with yes/no switches beside them: left 5 and wait
                // 0 give show_left "yes" and show_wait "no", while left 6 gives show_left "no".
                if (w.attempts_left == 0) return Failure::coded(code::passcode_paused);
                return Failure::coded(InvokeError(code::passcode_wrong)
                                                    .with_count("left", w.attempts_left)
                                                    .with_arg("show_left", w.attempts_left <= 5 ? "yes" : "no")
                                                    .with_count("wait", w.wait_seconds)
                                                    .with_arg("show_wait", w.wait_seconds > 0 ? "yes" : "no"));
            },
            [](PasscodeError::Locked) { return Failure::bare(bare::orvane_locked); },
            [](PasscodeError::Ready& r) { return std::move(r.failure); },
        },
        error.kind);
}

Failure privacy_status_failure(const vault::PrivacyStatusError& error) {
    if (error.kind == vault::PrivacyStatusError::Kind::Locked) return Failure::bare(bare::orvane_locked);
    return Failure::text(error.recovery_kit_text);
}

Failure import_too_big_error() { return Failure::coded(InvokeError(code::import_too_big).with_count("mb", 20)); }

Failure open_failure(OpenError error) {
    switch (error) {
        case OpenError::needs_passphrase: return Failure::coded(code::open_needs_passphrase);
        case OpenError::wrong_passphrase: return Failure::coded(code::open_wrong_passphrase);
        case OpenError::other_vault: return Failure::coded(code::open_other_vault);
        case OpenError::not_orvane: return Failure::coded(code::open_not_orvane);
        case OpenError::tampered: return Failure::coded(code::open_tampered);
        case OpenError::too_much_work: return Failure::coded(InvokeError(code::open_too_much_work).with_os_arg());
        case OpenError::too_big: return Failure::coded(InvokeError(code::open_too_big).with_count("mb", 200));
        case OpenError::newer: return Failure::coded(code::open_newer);
    }
    // Reached only by a value outside the named cases. Leaving out a default lets the compiler
    // warn when a new enumerator has no case.
    return Failure::coded(code::open_not_orvane);
}

Failure kit_folder_refused_error() { return Failure::coded(InvokeError(code::kit_folder_refused).with_os_arg()); }

std::string file_display_name(const std::filesystem::path& path, std::string_view unknown_name) {
    // "notes/" names the folder "notes", as "notes/." does.
    std::filesystem::path last = path;
    // Drops trailing empty and "." parts. The has_relative_path test ends the loop: the parent of
    // "/" is "/" again, so without it the root would loop forever.
    while (last.has_relative_path() && (last.filename().empty() || last.filename() == "."))
        last = last.parent_path();
    auto name = last.has_relative_path() ? last.filename().native() : std::string();
    // "/", "." and an empty path leave no name, and ".." names no particular folder, so these get
    // the caller's fallback.
    if (name.empty() || name == "..") return std::string(unknown_name);
    // A POSIX file name can hold arbitrary bytes, while the name ends up in JSON text.
    return base::to_valid_utf8(name);
}

Failure file_not_read_error(const base::Logger& log, const std::filesystem::path& path, std::error_code io_error,
                              std::string_view unknown_name) {
    // The log gets the kind of I/O error but not the path; the file's name goes into the returned
    // failure alone.
    log.warn("import: the file couldn't be read", {{"kind", std::string(base::io_kind_name(io_error))}});
    return Failure::coded(InvokeError(code::file_not_read).with_arg("file", file_display_name(path, unknown_name)));
}

std::string bytes_into_text_lossy(std::string_view bytes) { return base::to_valid_utf8(bytes); }

}  // namespace orvane::ipc
