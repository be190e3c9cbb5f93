/*
 * Turns the fixed table of agent operations into a catalogue object that lists tools and runs
 * them. The constructor copies the table into tools_; later calls return to the table by tool name
 * through find_tool. A run builds a new context for one client, dispatches the operation and hands
 * back either its error or its JSON answer. The free functions at the end build the catalogue and
 * two kinds of error.
 */
#include "orvane/bridge/tools/agent_catalogue.hpp"

#include <array>
#include <exception>
#include <string>

#include "ops/dispatcher.hpp"
#include "orvane/bridge/read_counts.hpp"
#include "orvane/base/clock.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/bridge/tools/catalogue.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::bridge::tools {

namespace {

class AgentCatalogue final : public ToolCatalogue {
public:
    // A null clock selects system_clock_, a member of this same object. Don't copy or move the
    // object then: the new one's clock_ would still refer to the old one's member.
    AgentCatalogue(ops::ChangeSink& sink, ReadNoted reads, const ExportKeys* keys, const base::Clock* clock,
                   base::Logger log)
        : clock_(clock ? *clock : system_clock_), sink_(sink), reads_(std::move(reads)), keys_(keys),
          log_(std::move(log)) {
        const auto ops = agent_operations();
        // tools_ and the table both have tool_count entries, so i stays in range and the listing
        // keeps the table's order.
        for (std::size_t i = 0; i < ops.size(); ++i)
            tools_[i] = {ops[i].name, ops[i].operation(), static_cast<std::uint8_t>(ops[i].permission())};
    }

    std::span<const AgentTool> tools() const override { return tools_; }

    nlohmann::json tool_record(const AgentTool& tool) const override {
        // Without a schema the listing leaves the tool out.
        const auto op = find_tool(tool.name);
        return op ? describe_tool(*op) : nlohmann::json::object();
    }

    ToolOutcome run(const AgentTool& tool, const AdmittedClient& client, const nlohmann::json& arguments,
                    const db::Database& database) const override {
        const auto op = find_tool(tool.name);
        if (!op) return internal_error();
        const auto now = domain::timestamp_now(clock_);
        // The fields are filled by position, so this order must follow OpContext's declaration.
        // The database handle acts under the client's own name.
        ops::OpContext ctx{database.acting_as(db::agent_actor(client.record.name)),
                           client.record,
                           sink_,
                           now,
                           domain::local_now(clock_, zones_).date,
                           zones_,
                           clock_,
                           log_,
                           {},
                           keys_};
        auto result = ops::dispatch_agent_operation(ctx, op->operation(), arguments);
        // An error leaves here, before the read is noted.
        if (auto* e = std::get_if<BridgeError>(&result)) return std::move(*e);
        auto& answer = std::get<nlohmann::json>(result);
        // The callback may be empty, so it is tested first. It must run before the move below,
        // which would leave nothing to count.
        if (reads_) reads_(client.record.id, ctx.today, tasks_in_read_answer(tool.name, answer));
        return std::move(answer);
    }

private:
    std::array<AgentTool, tool_count> tools_{};
    // Declared before clock_ so that it is already constructed when clock_ binds to it.
    base::SystemClock system_clock_;
    const base::Clock& clock_;
    base::SystemTimeZoneProvider zones_;
    ops::ChangeSink& sink_;
    ReadNoted reads_;
    const ExportKeys* keys_;
    base::Logger log_;
};

}  // namespace

// The sink, keys and clock are held by reference or pointer, so they must outlive the returned
// catalogue.
std::unique_ptr<ToolCatalogue> make_agent_tool_catalogue(ops::ChangeSink& sink, ReadNoted reads,
                                                         const ExportKeys* keys, const base::Clock* clock,
                                                         base::Logger log) {
    return std::make_unique<AgentCatalogue>(sink, std::move(reads), keys, clock, std::move(log));
}

BridgeError validation_error(const FieldProblems& problems) {
    BridgeError e{BridgeErrorCode::validation, std::string(validation_message), std::nullopt, std::nullopt, {}};
    // The converted problems come wrapped in their own "fields" member; taking the inner value
    // avoids nesting it twice.
    e.fields["fields"] = field_errors_to_json(problems)["fields"];
    return e;
}

BridgeError tool_not_built(std::string_view name) {
    // NOT_FOUND is the table's one code that is final and says "not here";
    // its own hint would send the agent hunting for an id, so it gets its own.
    return {BridgeErrorCode::not_found,
            "This build of Orvane doesn't have the tool " + std::string(name) + " yet.",
            std::nullopt,
            "Don't retry: this build of Orvane can't do that yet; tell the user.",
            {}};
}

}  // namespace orvane::bridge::tools
