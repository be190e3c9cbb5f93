#include "orvane_import.hpp"

#include "orvane/ipc/error_codes.hpp"

namespace orvane::commands::exports {

// Import batches are not written by this build yet: the run answers
// NOT_AVAILABLE, and the opened file stays ready for a later try.
ipc::Outcome<std::string> import_archive_text(Context&, const db::Database&, std::string_view,
                                              const std::optional<std::string>&) {
    return std::unexpected(ipc::Failure::coded(ipc::code::not_available));
}

}  // namespace orvane::commands::exports
