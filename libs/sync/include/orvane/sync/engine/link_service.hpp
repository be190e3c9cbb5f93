// Linking computers from the page: this computer asks to join the account
// (its request stepped on a thread of its own until it is linked, refused or
// over), a computer of the account approves or refuses a request by its
// code, or this computer joins with the account's Recovery Kit code. The
// new computer's work is serialised by one link lock. Owned by the
// SyncService; safe from any thread; commands block.
#pragma once

#include <condition_variable>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "orvane/boot/vault_session.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/ipc/command_args.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/sync/account_service.hpp"
#include "orvane/sync/engine/engine_handle.hpp"
#include "orvane/sync/link/link_prompt.hpp"
#include "orvane/sync/link/link_requests.hpp"

namespace orvane::sync {

struct LinkServiceParts {
    commands::Context* ctx = nullptr;     // outlives the service
    AccountService* account = nullptr;    // outlives the service
    SyncCenter* center = nullptr;         // outlives the service
    link::PendingLinkPrompt* prompt = nullptr;  // outlives the service
    std::function<boot::VaultSession*()> vault;
    // This computer's sync device id.
    std::function<std::expected<std::string, std::string>()> device_id;
    // `sync-link-request` to every window.
    std::function<void(const nlohmann::json&)> emit_link_request;
    // The prompt window; none without windows.
    std::function<link::LinkPromptWindows*()> prompt_windows;
    // The realtime channel's queue; none without the channel.
    std::function<void(live::LiveMessage)> post_live;
};

class LinkService {
public:
    explicit LinkService(LinkServiceParts parts);
    ~LinkService();

    // link_start, link_cancel, link_approve, link_refuse and
    // link_with_recovery_kit; none for another name.
    std::optional<ipc::Outcome<std::string>> run(std::string_view name, const ipc::CommandArgs& args);

    // The erase: the open request is dropped and the wrong-code count cleared.
    void stop();
    // Sync switched off: this computer's open request ends and is withdrawn
    // from the server, so no approval can turn sync back on.
    void end_for_sync_off();
    // Signed out: this computer's own request is dropped (its row goes at
    // the next start, the sign-in it was made with being over) and a new one
    // may be asked for by itself again.
    void signed_out();
    // After a sync turn found that this computer must be linked: when it
    // holds no request and may ask by itself, it asks for its code now,
    // unless a link finished since the turn began (`links_seen`).
    void ask_if_armed(std::uint64_t links_seen);
    // A realtime broadcast about link requests ("link") or a step of one
    // ("link-step"): looked at now rather than at the next poll.
    void request_changed();
    void step_announced();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvane::sync
