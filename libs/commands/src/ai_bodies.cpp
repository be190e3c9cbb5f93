// The bodies of the AI set-up commands: the model list and the connection
// check, on the configuration the page sends or the saved one.
#include <sodium.h>

#include "bodies.hpp"
#include "wait_on_runtime.hpp"
#include "orvane/ai/command_config.hpp"
#include "orvane/ai/connection_test.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/commands/ai_key.hpp"
#include "orvane/commands/ai_services.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/commands/tasks/ai_config.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::commands::detail {

namespace {

void wipe(std::optional<std::string>& key) {
    if (key) sodium_memzero(key->data(), key->size());
    key.reset();
}

// The page's configuration joined with the saved key; both copies of the
// key are wiped when it goes.
struct HeldConfig {
    std::optional<AiProviderConfig> page;
    AiProviderConfig config;
    HeldConfig() = default;
    HeldConfig(const HeldConfig&) = delete;
    HeldConfig& operator=(const HeldConfig&) = delete;
    ~HeldConfig() {
        if (page) wipe(page->api_key);
        wipe(config.api_key);
    }
};

domain::CivilDate local_today(const Context& ctx) {
    static const base::SystemTimeZoneProvider zones;
    return domain::local_now(ctx.clock(), zones).date;
}

ipc::asio::awaitable<Reply> list_models_waiting(Context& ctx, Invocation call) {
    auto page = read_ai_provider_arg(call.args, "config", "list_ai_models");
    if (!page) co_return std::unexpected(page.error());
    HeldConfig held;
    held.page = std::move(*page);
    auto opened = open_database(ctx);
    if (!opened) co_return std::unexpected(opened.error());
    held.config = tasks::current_ai_config(*opened, held.page, ctx.log());
    auto reply = co_await ctx.ai().catalogue.list_models(held.config);
    // A failed store only loses the reminder; the list is still the answer.
    ai::save_recommended_model(*opened, reply, local_today(ctx), ctx.log());
    co_return ai::write_model_list_reply(reply);
}

ipc::asio::awaitable<Reply> test_connection_waiting(Context& ctx, Invocation call) {
    auto page = read_ai_provider_arg(call.args, "config", "test_ai_connection");
    if (!page) co_return std::unexpected(page.error());
    HeldConfig held;
    held.page = std::move(*page);
    auto opened = open_database(ctx);
    if (!opened) co_return std::unexpected(opened.error());
    held.config = tasks::current_ai_config(*opened, held.page, ctx.log());
    auto outcome = co_await ai::test_ai_connection(ctx.ai().client, held.config);
    if (!outcome) co_return std::unexpected(std::move(outcome).error());
    co_return json_string(*outcome);
}

}  // namespace

// Both wait on a model's network answer: the wait runs on the runtime, the
// worker only blocks for it.
Reply list_ai_models(Context& ctx, Invocation call) {
    return wait_on_runtime(ctx.runtime(), list_models_waiting(ctx, std::move(call)));
}

Reply test_ai_connection(Context& ctx, Invocation call) {
    return wait_on_runtime(ctx.runtime(), test_connection_waiting(ctx, std::move(call)));
}

}  // namespace orvane::commands::detail
