#include "orvane/commands/command_table.hpp"

#include <algorithm>
#include <array>
#include <future>

#include "bodies.hpp"

namespace orvane::commands {

namespace {

#define ORVANE_ENTRY(name) CommandEntry{#name, &detail::name},
constexpr auto kEntries = std::to_array<CommandEntry>({ORVANE_CORE_COMMANDS(ORVANE_ENTRY)});
#undef ORVANE_ENTRY

static_assert(std::ranges::is_sorted(kEntries, {}, &CommandEntry::name), "keep the command list in byte order");

}  // namespace

std::span<const CommandEntry> core_command_bodies() { return kEntries; }

const CommandEntry* find_core_command(std::string_view name) {
    auto it = std::ranges::lower_bound(kEntries, name, {}, &CommandEntry::name);
    return it != kEntries.end() && it->name == name ? &*it : nullptr;
}

Reply run_command(Context& ctx, CommandBody body, Invocation call) {
    auto done = std::make_shared<std::promise<Reply>>();
    auto answer = done->get_future();
    ipc::asio::co_spawn(
        ctx.runtime().executor(),
        [](Context& c, CommandBody b, Invocation inv, std::shared_ptr<std::promise<Reply>> p) -> ipc::asio::awaitable<void> {
            p->set_value(co_await b(c, std::move(inv)));
        }(ctx, body, std::move(call), done),
        [done](std::exception_ptr e) {
            // A body that never resumed (the runtime shut down) still answers.
            if (e) {
                try {
                    done->set_exception(e);
                } catch (...) {
                }
            }
        });
    try {
        return answer.get();
    } catch (const std::future_error&) {
        return std::unexpected(std::string("the command was cancelled"));
    }
}

}  // namespace orvane::commands
