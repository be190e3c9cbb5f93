#include "orvane/ipc/reply.hpp"

#include "orvane/base/json/value.hpp"

namespace orvane::ipc {

Reply Reply::reject(const Failure& failure) {
    std::string out;
    base::json::append_string(out, failure_text(failure));
    return {false, std::move(out)};
}

Outcome<std::string> json_values_reply(const Outcome<std::vector<nlohmann::json>>& outcome) {
    return reply_with(outcome, [](base::json::Writer& w, const std::vector<nlohmann::json>& values) {
        w.begin_array();
        for (const auto& v : values) base::json::write_value(w, v);
        w.end_array();
    });
}

}  // namespace orvane::ipc
