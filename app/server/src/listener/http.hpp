// The request and answer as the routes see them, apart from Beast.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::server {

using Query = std::vector<std::pair<std::string, std::string>>;

struct Request {
    std::string method;
    std::string path;  // without the query
    Query query;       // percent-decoded, in the order sent
    std::string apikey;
    std::string authorization;
    std::string prefer;
    std::string computer_proof;  // Orvane-Computer-Proof: a computer's signature of its sign-in
    std::string kit_proof;       // Orvane-Kit-Proof: the same signed with the Recovery Kit's key
    std::string body;
    int depth = -1;    // how deeply the body nests, when the listener has measured it
    std::string peer;  // the client's address for rate limits (an IPv6 one's /64)
};

struct Response {
    int status = 200;
    std::string body;  // JSON, or empty
    int retry_after = 0;  // seconds, sent as Retry-After when set
};

Response json_reply(int status, const nlohmann::json& body);
// PostgREST-style error body: `code`, `message`, and `msg` for the auth readers.
Response error_reply(int status, std::string_view code, std::string_view message);

std::expected<Query, std::string> parse_query(std::string_view text);
const std::string* query_value(const Query& query, std::string_view key);

}  // namespace orvane::server
