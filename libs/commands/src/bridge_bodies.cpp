// The bodies of the page's agent-connection commands: the lock refusal, the
// user's proof (skipped when no unlock method is set up), then the bridge's
// own work. The passcode is wiped when the command ends.
#include <memory>
#include <optional>

#include "bodies.hpp"
#include "bridge_args.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/commands/bridge_control.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/commands/guarded.hpp"
#include "orvane/ipc/command_args.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/lock/lock_service.hpp"

namespace orvane::commands::detail {

namespace {

// The lock service's error code that prover reads as "no unlock method", not as a failure.
constexpr std::string_view kNeedsVerifier = "NEEDS_VERIFIER";

// Null and absent both give none. The text is taken by reference, so no plain string copy is left
// behind beside the secret one.
std::optional<base::SecretString> passcode_of(const nlohmann::json& args) {
    auto it = args.find("passcode");
    if (it == args.end() || !it->is_string()) return std::nullopt;
    return base::SecretString::copy_of(it->get_ref<const std::string&>());
}

// The verifier for this call: no unlock method set up lets the call go on.
ProveUser prover(Context& ctx, const db::Database& database, std::optional<base::SecretString> passcode) {
    // Shared ownership lets the returned function be copied while the copies use one passcode,
    // which goes away with the last of them.
    auto held = std::make_shared<std::optional<base::SecretString>>(std::move(passcode));
    // The context and database are held by reference, and the database lives in with_bridge's
    // frame, so the bridge must not keep this function after its call returns.
    return [&ctx, &database, held](std::string_view reason) -> ipc::Outcome<void> {
        // The slot may be empty or hold a null pointer, so both levels are tested before use; in
        // either case there is nothing to ask and the proof passes.
        auto* const* lock = ctx.lock_service.get();
        if (!lock || !*lock) return {};
        auto choice = (*lock)->choose_user_verifier(database);
        if (!choice) {
            // This one code lets the call go on. Another error from the choice ends the proof with
            // that error, so a failed lookup is not taken for a missing unlock method.
            if (choice.error().is(kNeedsVerifier)) return {};
            return std::unexpected(choice.error());
        }
        // The choice above tells just whether a method exists; the user is checked here, with the
        // reason the bridge gave and the passcode, which may be none.
        return (*lock)->verify_user(database, reason, *held);
    };
}

// Runs a body's work with an open database and a live bridge, and answers ORVANE_LOCKED if either
// is lacking. The database is a local here, so it outlasts the work, which runs before this
// returns.
template <class Run>
Reply with_bridge(Context& ctx, Run&& run) {
    auto opened = open_database(ctx);
    if (!opened) return std::unexpected(opened.error());
    auto* const* bridge = ctx.bridge.get();
    if (!bridge || !*bridge) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    auto answer = run(**bridge, *opened);
    // The bridge may have closed behind a command that erased meanwhile.
    if (ctx.locked()) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    // Reached only if the app is still unlocked; otherwise the finished answer, even a successful
    // one, has been dropped for ORVANE_LOCKED.
    return answer;
}

}  // namespace

// Decoding comes before the lock test, so a malformed call gets its argument error even while the
// app is locked. The proof goes to the bridge as a function, which lets the bridge ask for it at
// the point where it needs it.
Reply bridge_set_enabled(Context& ctx, Invocation call) {
    if (auto decoded = decode_bridge_args("bridge_set_enabled", call.args); !decoded) return std::unexpected(decoded.error());
    return with_bridge(ctx, [&](BridgeControl& b, const db::Database& d) {
        return b.set_enabled(d, call.args, prover(ctx, d, passcode_of(call.args)));
    });
}

Reply bridge_set_http_enabled(Context& ctx, Invocation call) {
    if (auto decoded = decode_bridge_args("bridge_set_http_enabled", call.args); !decoded) return std::unexpected(decoded.error());
    return with_bridge(ctx, [&](BridgeControl& b, const db::Database& d) {
        return b.set_http_enabled(d, call.args, prover(ctx, d, passcode_of(call.args)));
    });
}

// The id and name have been decoded as strings by the time the bridge sees them; permissions and
// lists may still be absent or null.
Reply bridge_create_client(Context& ctx, Invocation call) {
    if (auto decoded = decode_bridge_args("bridge_create_client", call.args); !decoded)
        return std::unexpected(decoded.error());
    return with_bridge(ctx, [&](BridgeControl& b, const db::Database& d) {
        return b.create_client(d, call.args, prover(ctx, d, passcode_of(call.args)));
    });
}

// Takes no arguments and asks for no proof, so there is nothing to decode.
Reply bridge_list_clients(Context& ctx, Invocation) {
    return with_bridge(ctx, [&](BridgeControl& b, const db::Database& d) { return b.list_clients(d); });
}

// Cutting a connection off takes no proof, while resuming one does.
Reply bridge_revoke_client(Context& ctx, Invocation call) {
    if (auto decoded = decode_bridge_args("bridge_revoke_client", call.args); !decoded) return std::unexpected(decoded.error());
    return with_bridge(ctx, [&](BridgeControl& b, const db::Database& d) { return b.revoke_client(d, call.args); });
}

Reply bridge_resume_client(Context& ctx, Invocation call) {
    if (auto decoded = decode_bridge_args("bridge_resume_client", call.args); !decoded) return std::unexpected(decoded.error());
    return with_bridge(ctx, [&](BridgeControl& b, const db::Database& d) {
        return b.resume_client(d, call.args, prover(ctx, d, passcode_of(call.args)));
    });
}

Reply bridge_show_http_key(Context& ctx, Invocation call) {
    if (auto decoded = decode_bridge_args("bridge_show_http_key", call.args); !decoded) return std::unexpected(decoded.error());
    // The id names the key's entry in the credential store: an odd one is
    // refused before anything is looked up.
    if (auto id = call.args.find("id"); id != call.args.end() && id->is_string())
        if (auto refused = check_connection_id(id->get_ref<const std::string&>()))
            return std::unexpected(ipc::Failure::text(ipc::ErrorText(std::move(*refused))));
    // An id that is missing or no string has already been refused by the decoding, so the check
    // above has seen the id whenever this runs.
    return with_bridge(ctx, [&](BridgeControl& b, const db::Database& d) {
        return b.show_http_key(d, call.args, prover(ctx, d, passcode_of(call.args)));
    });
}

Reply bridge_set_permissions(Context& ctx, Invocation call) {
    if (auto decoded = decode_bridge_args("bridge_set_permissions", call.args); !decoded) return std::unexpected(decoded.error());
    return with_bridge(ctx, [&](BridgeControl& b, const db::Database& d) {
        return b.set_permissions(d, call.args, prover(ctx, d, passcode_of(call.args)));
    });
}

// Lists that are absent or null reach the bridge as they came, since the table marks them
// optional.
Reply bridge_set_lists(Context& ctx, Invocation call) {
    if (auto decoded = decode_bridge_args("bridge_set_lists", call.args); !decoded) return std::unexpected(decoded.error());
    return with_bridge(ctx, [&](BridgeControl& b, const db::Database& d) {
        return b.set_lists(d, call.args, prover(ctx, d, passcode_of(call.args)));
    });
}

}  // namespace orvane::commands::detail
