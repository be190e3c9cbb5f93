/*
 * Gathers the command tables into one list sorted by name, in which each row is a callable of the
 * same signature. The wrappers check that the services a body needs are present, answer the locked
 * failure if not, and bring the call's arguments into the form the body takes. The list is built
 * once, on first use, and lookups rely on the sort that ends the build.
 */
#include "orvane/commands/registry.hpp"

#include <algorithm>

#include "orvane/commands/ai_task_commands.hpp"
#include "orvane/commands/kit/kit_commands.hpp"
#include "orvane/commands/lock/lock_commands.hpp"
#include "orvane/commands/tasks/task_commands.hpp"
#include "orvane/ipc/error_codes.hpp"

namespace orvane::commands {

namespace {

Reply locked() { return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked)); }

std::vector<Registered> build() {
    std::vector<Registered> rows;
    auto add = [&rows](std::string_view name, std::string_view library, auto run) {
        // The first table to name a command holds its body: erase_all_data
        // is also a vault command, and the kit's body is the one both call.
        if (std::ranges::find(rows, name, &Registered::name) != rows.end()) return;
        rows.push_back({name, library, std::move(run)});
    };
    auto context_bodies = [&](std::span<const CommandEntry> entries, std::string_view library = "commands") {
        // The wrapper copies the body out of the entry, because it runs long after this loop's
        // reference is gone.
        for (const auto& e : entries)
            add(e.name, library, [body = e.body](const Services& s, const Call& c) -> Reply {
                if (!s.context) return locked();
                return body(*s.context, Invocation{c.args, std::string(c.window)});
            });
    };
    // The order of these calls matters: moving a table up or down can change which body a repeated
    // name runs.
    context_bodies(core_command_bodies());
    context_bodies(lock_command_bodies());
    context_bodies(kit_command_bodies());
    context_bodies(ai_command_bodies(), "ai");
    context_bodies(calendar_command_bodies(), "archive");
    context_bodies(export_command_bodies(), "archive");
    context_bodies(bridge_command_bodies(), "bridge");
    context_bodies(agent_request_command_bodies(), "bridge");
    context_bodies(import_command_bodies(), "archive");
    context_bodies(account_command_bodies(), "sync");
    context_bodies(sync_command_bodies(), "sync");
    context_bodies(link_command_bodies(), "sync");
    context_bodies(share_invite_command_bodies(), "sync");
    context_bodies(share_command_bodies(), "sync");
    context_bodies(live_command_bodies(), "sync");
    for (const auto& e : ai_task_command_bodies())
        add(e.name, "ai", [body = e.body](const Services& s, const Call& c) -> Reply {
            // These bodies need both the context and the task services, so either one missing
            // counts as locked.
            if (!s.context || !s.tasks) return locked();
            return body(*s.context, *s.tasks, Invocation{c.args, std::string(c.window)});
        });
    // The largest reply goes out as it is written when the caller takes pieces.
    add("get_bootstrap_state", "commands", [](const Services& s, const Call& c) -> Reply {
        if (!s.tasks) return locked();
        if (!c.pieces) return tasks::get_bootstrap_state_body(*s.tasks);
        // With a sink for pieces the state goes out through it and the string returned below is
        // empty. A caller that passes a sink must therefore not take the returned text for the
        // reply.
        auto written = tasks::write_bootstrap_state(*s.tasks, *c.pieces, 64 * 1024,
                                                    c.open_tasks_first ? tasks::BootstrapParts::open_first
                                                                       : tasks::BootstrapParts::one);
        if (!written) return std::unexpected(std::move(written).error());
        return std::string();
    });
    // The caller is a worker already, so the blocking form runs here: no
    // coroutine and no further thread.
    for (const auto& e : tasks::blocking_task_bodies())
        add(e.name, "commands", [run = e.run, name = e.name](const Services& s, const Call& c) -> Reply {
            if (!s.tasks) return locked();
            // Arguments already readable by key go straight to the body. Otherwise they are built
            // from the call's JSON value, and a failure there is answered before the body runs.
            if (c.by_key) return run(*s.tasks, *c.by_key);
            auto args = ipc::CommandArgs::from_value(name, c.args);
            if (!args) return std::unexpected(std::move(args).error());
            return run(*s.tasks, *args);
        });
    for (const auto& row : boot::boot_command_rows())
        add(row.name, "boot", [body = row.body, name = row.name](const Services& s, const Call& c) -> Reply {
            if (!s.vault) return locked();
            if (c.by_key) return body(*s.vault, *c.by_key);
            // Boot rows parse the raw argument text, unlike the task rows above, which start from
            // the decoded value.
            auto args = ipc::CommandArgs::parse(name, c.args_text);
            if (!args) return std::unexpected(std::move(args).error());
            return body(*s.vault, *args);
        });
    // Has to follow the last add, since the lookup halves the range by name. Names are unique by
    // now, so the order is fully settled.
    std::ranges::sort(rows, {}, &Registered::name);
    return rows;
}

}  // namespace

std::span<const Registered> registry() {
    // Initialised once even when several threads arrive together, and not changed afterwards, so
    // pointers into it stay good.
    static const std::vector<Registered> rows = build();
    return rows;
}

const Registered* find_registered(std::string_view name) {
    auto rows = registry();
    // The search gives the first name not below the wanted one, which may be a different command.
    // Hence the equality test, with null for an unknown name.
    auto it = std::ranges::lower_bound(rows, name, {}, &Registered::name);
    return it != rows.end() && it->name == name ? &*it : nullptr;
}

}  // namespace orvane::commands
