// The model requests go through the program's shared HTTP client.
#pragma once

#include "orvane/net/http_client.hpp"

namespace orvane::ai {

namespace asio = base::asio;

using net::HttpClient;
using net::HttpClientOptions;
using net::HttpHeader;
using net::HttpReply;
using net::HttpRequest;
using net::reason_phrase;
using net::same_origin;
using net::SendOutcome;
using net::TransportError;

}  // namespace orvane::ai
