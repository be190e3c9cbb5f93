// The background blocking jobs that async loops and the sync commands start
// and await, by kind, and what a job that could not be joined becomes for
// each awaiting task. Run with run_job from a coroutine on the runtime.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "orvane/ipc/offload.hpp"

namespace orvane::ipc {

enum class JobKind {
    user_verification,        // verify_user_for_sync
    pipe_admission,           // the named pipe's per-connection task
    http_admission,           // the HTTP listener, before it serves an agent
    http_tool_call,           // POST /v1/<tool name>
    mcp_call_pipe,            // an MCP tool call on a named-pipe session
    mcp_call_http,            // an MCP tool call on an HTTP session
    load_push_batch,          // the sync engine's push step
    load_share_push_batch,    // the share push of shared lists
    finish_push,              // the push step and the share push
    switch_sync_on,           // the push step
    check_pulled_signatures,  // the pull step
    open_pulled_operations,   // the pull step
    apply_pull_page,          // the pull step
    apply_share_pull_page,    // the share pull of shared lists
};

inline constexpr std::size_t job_kind_count = 14;

// The name used in logs ("load_push_batch").
std::string_view job_kind_name(JobKind kind);

// Who awaits a kind of job, which decides what a failed join becomes.
enum class JobOwner { sync_verification, bridge, sync_engine };
JobOwner job_owner(JobKind kind);

// A job that gave no result.
struct JobFailure {
    JobKind kind;
    JoinError join;

    // "SYNC_LOCAL" for the verification job of sync; the bridge's internal
    // refusal "Orvane couldn't check this request. Try again." for the
    // bridge's jobs; "a database task didn't finish: " and the runtime's
    // description for the jobs of the sync engine and the share cycle.
    std::string text() const;
};

// Starts `body` as a job of `kind` on the blocking pool and awaits it.
template <class F>
auto run_job(Runtime& runtime, JobKind kind, F body)
    -> asio::awaitable<base::Result<detail::Stored<std::invoke_result_t<F&>>, JobFailure>> {
    auto joined = co_await spawn_blocking(runtime, std::move(body));
    if (!joined) co_return std::unexpected(JobFailure{kind, std::move(joined).error()});
    co_return std::move(*joined);
}

}  // namespace orvane::ipc
