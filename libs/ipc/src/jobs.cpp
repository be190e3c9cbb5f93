/*
 * Names the kinds of background job and decides what a caller is told when one of them fails to
 * finish. Each kind belongs to one owner, and JobFailure::text picks its wording by that owner
 * rather than by the kind. The names are plain lookups.
 */
#include "orvane/ipc/jobs.hpp"

#include "orvane/ipc/bridge_errors.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/ipc/sync_errors.hpp"

namespace orvane::ipc {

std::string_view job_kind_name(JobKind kind) {
    switch (kind) {
        case JobKind::user_verification: return "user_verification";
        case JobKind::pipe_admission: return "pipe_admission";
        case JobKind::http_admission: return "http_admission";
        case JobKind::http_tool_call: return "http_tool_call";
        case JobKind::mcp_call_pipe: return "mcp_call_pipe";
        case JobKind::mcp_call_http: return "mcp_call_http";
        case JobKind::load_push_batch: return "load_push_batch";
        case JobKind::load_share_push_batch: return "load_share_push_batch";
        case JobKind::finish_push: return "finish_push";
        case JobKind::switch_sync_on: return "switch_sync_on";
        case JobKind::check_pulled_signatures: return "check_pulled_signatures";
        case JobKind::open_pulled_operations: return "open_pulled_operations";
        case JobKind::apply_pull_page: return "apply_pull_page";
        case JobKind::apply_share_pull_page: return "apply_share_pull_page";
    }
    // Reached only by a value that is none of the enumerators.
    return "unknown";
}

JobOwner job_owner(JobKind kind) {
    switch (kind) {
        case JobKind::user_verification: return JobOwner::sync_verification;
        // The MCP service on the pipe answers like the other bridge jobs:
        // the agent gets one refusal it can retry, whatever the transport.
        case JobKind::pipe_admission:
        case JobKind::http_admission:
        case JobKind::http_tool_call:
        case JobKind::mcp_call_pipe:
        case JobKind::mcp_call_http: return JobOwner::bridge;
        // The remaining kinds, from load_push_batch to apply_share_pull_page, belong to the sync
        // engine. A kind added without a case of its own lands here silently, since the default
        // also keeps the compiler from warning about it.
        default: return JobOwner::sync_engine;
    }
}

// Only the sync engine's text carries the join description: a failed finish_push passes it to
// SyncError, while a failed http_tool_call gives the bridge's fixed text and drops it.
std::string JobFailure::text() const {
    switch (job_owner(kind)) {
        case JobOwner::sync_verification: return std::string(bare::sync_local);
        case JobOwner::bridge: return std::string(bridge_job_not_joined_text);
        case JobOwner::sync_engine: return SyncError::job_not_joined(join.description).text();
    }
    // Needed for an owner outside the three cases; it gives the same code as a failed
    // verification.
    return std::string(bare::sync_local);
}

}  // namespace orvane::ipc
