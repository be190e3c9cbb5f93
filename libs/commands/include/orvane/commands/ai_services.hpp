// The model client and the model catalogue one run of the program shares:
// one HTTP client, one cache of model lists. Safe from any thread.
#pragma once

#include "orvane/ai/model_catalogue.hpp"
#include "orvane/ai/model_client.hpp"

namespace orvane::commands {

struct AiServices {
    AiServices(ai::asio::any_io_executor executor, const base::Clock& clock) : client(executor, clock), catalogue(client) {}

    ai::ModelClient client;
    ai::ModelCatalogue catalogue;
};

}  // namespace orvane::commands
