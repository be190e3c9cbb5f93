/*
 * Sends many calls to one backend function, in batches where it can and one by one where a batch
 * as a whole is turned down. A refusal lets the next call go out; any other failure ends the
 * sending.
 */
#include "orvane/sync/share_pass/share_calls.hpp"

#include <string>

namespace orvane::sync {
namespace {

// The run itself was refused, not what an element asks: its elements go one by one.
bool refused_whole(const TransportError& e) {
    return e.kind == TransportKind::Refused || e.kind == TransportKind::Rejected ||
           (e.kind == TransportKind::RetryLater && e.status == 404);
}

}  // namespace

std::vector<TableAnswer<nlohmann::json>> call_each(const ShareSession& s, std::string_view single,
                                                   std::string_view key, std::span<const nlohmann::json> elements) {
    std::vector<TableAnswer<nlohmann::json>> answers;
    answers.reserve(elements.size());
    ShareTables tables(*s.transport);
    const std::string path = "/rest/v1/rpc/" + std::string(single);
    for (const auto run : share_batches(elements)) {
        if (!answers.empty() && !answers.back() && !refused_whole(answers.back().error())) {
            answers.push_back(std::unexpected(answers.back().error()));
            continue;
        }
        // A run of one skips the batch call: the made-up Rejected counts as refused whole and
        // leads it to the single call below.
        auto many = run.size() > 1 ? tables.call_many(*s.token, single, key, run)
                                   : TableAnswer<std::vector<nlohmann::json>>(std::unexpected(TransportError{
                                         TransportKind::Rejected, std::nullopt, "one alone"}));
        if (many) {
            for (auto& answer : *many) answers.emplace_back(std::move(answer));
            continue;
        }
        if (!refused_whole(many.error())) {
            // A RetryLater with status 503, for one, is no refusal of the batch form, so a run of
            // three takes three copies of the error and nothing is sent singly.
            for (std::size_t i = 0; i < run.size(); ++i) answers.push_back(std::unexpected(many.error()));
            continue;
        }
        for (const auto& element : run) {
            // The rest of the run takes the first error that isn't a refusal, so answers stay in
            // the order of its elements.
            if (!answers.empty() && !answers.back() && !refused_whole(answers.back().error())) {
                answers.push_back(std::unexpected(answers.back().error()));
                continue;
            }
            answers.push_back(s.transport->send_backend_request({"POST", path, s.token, element}));
        }
    }
    return answers;
}

}  // namespace orvane::sync
