/*
 * Turns the page's calls about the app lock, the passcode and locked tasks into calls on the lock
 * service. A handler that takes arguments reads them first, and with_service then finds the
 * service and runs a small lambda on it. The service's reply goes back as it is, or is shaped by
 * null_or or task_reply where the service returns no reply text. No state is kept here: what is
 * locked or revealed is asked of the service. The sorted table at the end ties command names to
 * handlers.
 */
#include <algorithm>
#include <array>

#include "orvane/base/json/writer.hpp"
#include "orvane/commands/lock/lock_commands.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/ipc/command_args.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/lock/proofs/proofs.hpp"

namespace orvane::commands {

namespace {

// The JSON text sent as the reply by commands that succeed with nothing to tell.
const std::string kNull = "null";

// Null both when no cell is installed and when the cell holds no service, so callers have one case
// to test.
lock::LockService* service_of(const Context& ctx) {
    auto* cell = ctx.lock_service.get();
    return cell ? *cell : nullptr;
}

Reply locked() { return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked)); }

// Runs `core` with the lock service, or answers ORVANE_LOCKED without one.
template <class Core>
Reply with_service(Context& ctx, Core core) {
    auto* service = service_of(ctx);
    if (!service) return locked();
    // The core runs before this function returns, so the lambdas below may capture locals by
    // reference and move secrets out of them.
    return core(*service);
}

Reply null_or(const ipc::Outcome<void>& r) {
    if (!r) return std::unexpected(r.error());
    return kNull;
}

// The task as the page sees it: a locked task not revealed in this run is
// redacted.
Reply task_reply(const Context& ctx, const lock::LockService& service, ipc::Outcome<domain::Task> task) {
    if (!task) return std::unexpected(std::move(task.error()));
    auto database = ctx.database();
    // Tags are a best effort: without a database, or when reading them fails, the task is still
    // answered, with an empty tag list.
    std::vector<domain::Tag> tags;
    if (database)
        if (auto known = database->tags()) tags = std::move(*known);
    // Must be worked out before the task is moved from on the next line. A task that is not locked
    // counts as revealed without asking the service; a locked one depends on the service's record
    // for its id.
    const bool revealed = !task->is_locked || service.is_task_revealed(task->id);
    auto view = domain::make_task_view(std::move(*task), tags, revealed);
    std::string out;
    base::json::Writer w(out);
    domain::write_task_view(w, view);
    return out;
}

// A `Proof` argument, read from the page's value as it came.
ipc::Outcome<std::optional<lock::Proof>> proof_arg(std::string_view command, const Invocation& call,
                                                         std::string_view key, bool required) {
    // Every failure starts with this text, so the page learns both the argument and the command,
    // for example currentProof and remove_passcode.
    const std::string prefix = "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: ";
    // Points into call.args, so callers must not move the arguments away before this function has
    // returned. Arguments that are not an object are treated as if the key were absent.
    const nlohmann::json* value = nullptr;
    if (call.args.is_object())
        if (auto it = call.args.find(key); it != call.args.end()) value = &*it;
    // An optional proof may be absent or null, and both give an empty result. A required proof
    // that is absent is an error here, while a required null goes on to read_proof, which judges
    // it like any other value.
    if (!value || (value->is_null() && !required)) {
        if (!required) return std::optional<lock::Proof>{};
        return std::unexpected(prefix + "command " + std::string(command) + " missing required key " + std::string(key));
    }
    auto proof = lock::read_proof(*value);
    if (!proof) return std::unexpected(prefix + proof.error());
    return std::optional<lock::Proof>(std::move(*proof));
}

// Declares var, or returns the failure from the enclosing function. It expands to several
// statements, so it can't be the body of an if without braces, and each var may be used once per
// scope.
#define LOCK_TAKE(var, expr)                                        \
    auto var##_taken = (expr);                                      \
    if (!var##_taken) return std::unexpected(std::move(var##_taken.error())); \
    auto var = std::move(*var##_taken)

Reply app_lock_status(Context& ctx, Invocation) {
    return with_service(ctx, [](lock::LockService& s) { return s.app_lock_status(); });
}

Reply set_app_lock(Context& ctx, Invocation call) {
    ipc::CommandArgs args("set_app_lock", std::move(call.args));
    // Arguments are read before the service is looked up, so a malformed call gets its argument
    // error even when there is no lock service.
    LOCK_TAKE(mode, args.required("mode", base::json::read_string));
    // Read as an unsigned 32-bit number; which values make sense is left to set_app_lock of the
    // service.
    LOCK_TAKE(idle, args.required("idleMinutes", base::json::read_int<std::uint32_t>));
    LOCK_TAKE(passcode, args.optional_secret("passcode"));
    return with_service(ctx, [&](lock::LockService& s) { return s.set_app_lock(mode, idle, std::move(passcode)); });
}

Reply unlock_app(Context& ctx, Invocation) {
    return with_service(ctx, [](lock::LockService& s) { return s.unlock_app(); });
}

Reply unlock_app_with_passcode(Context& ctx, Invocation call) {
    ipc::CommandArgs args("unlock_app_with_passcode", std::move(call.args));
    LOCK_TAKE(passcode, args.secret("passcode"));
    return with_service(ctx, [&](lock::LockService& s) { return s.unlock_app_with_passcode(std::move(passcode)); });
}

Reply unlock_app_with_recovery_code(Context& ctx, Invocation call) {
    ipc::CommandArgs args("unlock_app_with_recovery_code", std::move(call.args));
    LOCK_TAKE(code, args.secret("code"));
    return with_service(ctx, [&](lock::LockService& s) { return s.unlock_app_with_recovery_code(std::move(code)); });
}

Reply set_lock_method(Context& ctx, Invocation call) {
    ipc::CommandArgs args("set_lock_method", std::move(call.args));
    LOCK_TAKE(method, args.required("method", base::json::read_string));
    LOCK_TAKE(passcode, args.optional_secret("passcode"));
    return with_service(ctx, [&](lock::LockService& s) { return s.set_lock_method(method, std::move(passcode)); });
}

Reply lock_app_now(Context& ctx, Invocation) {
    return with_service(ctx, [](lock::LockService& s) { return s.lock_app_now(); });
}

Reply note_app_activity(Context& ctx, Invocation) {
    // Unlike the other handlers, this one answers null and not a failure when there is no service,
    // so the page can report activity at any time.
    if (auto* s = service_of(ctx)) s->note_app_activity();
    return kNull;
}

Reply passcode_status(Context& ctx, Invocation) {
    return with_service(ctx, [](lock::LockService& s) { return s.passcode_status(); });
}

Reply set_passcode(Context& ctx, Invocation call) {
    // Has to come before args takes over call.args in the next statement, because proof_arg reads
    // them in place.
    auto proof_taken = proof_arg("set_passcode", call, "currentProof", false);
    ipc::CommandArgs args("set_passcode", std::move(call.args));
    LOCK_TAKE(passcode, args.secret("passcode"));
    // The proof's failure is held back until the passcode has been read, so when both are bad the
    // passcode's error is the one reported.
    if (!proof_taken) return std::unexpected(std::move(proof_taken.error()));
    auto proof = std::move(*proof_taken);
    return with_service(ctx, [&](lock::LockService& s) { return s.set_passcode(std::move(passcode), std::move(proof)); });
}

Reply remove_passcode(Context& ctx, Invocation call) {
    auto proof_taken = proof_arg("remove_passcode", call, "currentProof", true);
    // Nothing is read through this object. It takes over the page's arguments so that they are
    // wiped when the body ends, also on the failure return below, and it must stay after
    // proof_arg.
    ipc::CommandArgs wiped("remove_passcode", std::move(call.args));
    if (!proof_taken) return std::unexpected(std::move(proof_taken.error()));
    // The double dereference is valid because proof_arg, when called with required set to true,
    // never succeeds with an empty optional.
    auto proof = std::move(**proof_taken);
    return with_service(ctx, [&](lock::LockService& s) { return s.remove_passcode(std::move(proof)); });
}

Reply reveal_task(Context& ctx, Invocation call) {
    ipc::CommandArgs args("reveal_task", std::move(call.args));
    LOCK_TAKE(id, args.required("id", base::json::read_string));
    LOCK_TAKE(passcode, args.optional_secret("passcode"));
    return with_service(ctx, [&](lock::LockService& s) {
        // The service call is an argument, so it finishes before task_reply asks is_task_revealed.
        // The reply therefore shows the state after the reveal.
        return task_reply(ctx, s, s.reveal_task(id, std::move(passcode)));
    });
}

Reply conceal_task(Context& ctx, Invocation call) {
    ipc::CommandArgs args("conceal_task", std::move(call.args));
    LOCK_TAKE(id, args.required("id", base::json::read_string));
    return with_service(ctx, [&](lock::LockService& s) { return null_or(s.conceal_task(id)); });
}

Reply set_task_lock(Context& ctx, Invocation call) {
    ipc::CommandArgs args("set_task_lock", std::move(call.args));
    LOCK_TAKE(id, args.required("id", base::json::read_string));
    LOCK_TAKE(is_locked, args.required("locked", base::json::read_bool));
    LOCK_TAKE(passcode, args.optional_secret("passcode"));
    return with_service(ctx, [&](lock::LockService& s) {
        // As in reveal_task, the change is made before the view is built, so a task that has just
        // been locked is redacted unless the service counts it as revealed.
        return task_reply(ctx, s, s.set_task_lock(id, is_locked, std::move(passcode)));
    });
}

#undef LOCK_TAKE

// A name that is the beginning of another sorts first, so unlock_app stands before
// unlock_app_with_passcode.
constexpr auto kEntries = std::to_array<CommandEntry>({
    {"app_lock_status", &app_lock_status},
    {"conceal_task", &conceal_task},
    {"lock_app_now", &lock_app_now},
    {"note_app_activity", &note_app_activity},
    {"passcode_status", &passcode_status},
    {"remove_passcode", &remove_passcode},
    {"reveal_task", &reveal_task},
    {"set_app_lock", &set_app_lock},
    {"set_lock_method", &set_lock_method},
    {"set_passcode", &set_passcode},
    {"set_task_lock", &set_task_lock},
    {"unlock_app", &unlock_app},
    {"unlock_app_with_passcode", &unlock_app_with_passcode},
    {"unlock_app_with_recovery_code", &unlock_app_with_recovery_code},
});

static_assert(std::ranges::is_sorted(kEntries, {}, &CommandEntry::name), "keep the command list in byte order");

}  // namespace

std::span<const CommandEntry> lock_command_bodies() { return kEntries; }

}  // namespace orvane::commands
