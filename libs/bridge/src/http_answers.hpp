// The answers the agents' HTTP listener sends: JSON bodies, the gate's
// refusals (logged), the bridge's errors, plain texts, an MCP answer as one
// event-stream event, and the headers every answer carries. Any thread.
#pragma once

#include <string>
#include <string_view>

#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include "orvane/base/log.hpp"
#include "orvane/bridge/bridge_error.hpp"
#include "orvane/bridge/http_gate.hpp"

namespace orvane::bridge::detail {

using HttpResponse = boost::beast::http::response<boost::beast::http::string_body>;

HttpResponse json_response(int status, const nlohmann::json& body);
HttpResponse refusal_response(const base::Logger& log, GateRefusal g);
HttpResponse error_response(const BridgeError& e);
HttpResponse plain_response(boost::beast::http::status status, std::string_view text);
// Whatever made the answer, none carries CORS permissions and every one
// closes its connection.
void fixed_headers(HttpResponse& r);
// One "message" event holding the answer, its lines each a data line.
std::string event_stream_of(std::string_view json);

}  // namespace orvane::bridge::detail
