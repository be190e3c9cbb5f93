// HTTPS on Boost.Beast: one thread per connection, keep-alive, bodies capped.
#pragma once

#include <expected>
#include <string>

#include "service.hpp"

namespace orvane::server {

// Listens on the configured address, writes the bound port to the port file
// when one is named, and serves until the process ends.
std::expected<void, std::string> serve_forever(Service& service);

}  // namespace orvane::server
