/*
 * Turns confirmation records in each state into JSON with confirmation_status_result and checks
 * exactly which keys come out. The cases are variations of one pending record, so they differ only
 * in the status and in the optional fields that were filled. A field without a value has to be
 * absent, not null.
 */
#include <gtest/gtest.h>

#include "ops/confirmation_status.hpp"

namespace orvane::bridge::ops {
namespace {

using nlohmann::json;

TEST(ConfirmationStatus, EachStateWritesOnlyWhatItHas) {
    const ConfirmationStatus pending{"c1", "delete_list", "pending", "Still waiting.", "2025-12-29T12:00:00Z",
                                     "2025-12-30T12:00:00Z", std::nullopt, std::nullopt, std::nullopt};
    struct Case {
        const char* label;
        ConfirmationStatus record;
        std::vector<std::string> keys;
    };
    // Copies the pending record and replaces the status and all three optional fields, so nothing
    // optional carries over from one case to another.
    auto with = [&](std::string status, std::optional<std::string> decided, std::optional<json> result,
                    std::optional<std::string> reason) {
        auto r = pending;
        r.status = std::move(status);
        r.decided_at = std::move(decided);
        r.result = std::move(result);
        r.reason = std::move(reason);
        return r;
    };
    // Keys are listed alphabetically because nlohmann::json iterates objects in that order. Denied
    // adds decided_at to the six basic keys, expired adds nothing, and done adds either a result
    // or a reason.
    const std::vector<Case> cases = {
        {"pending", pending, {"created_at", "expires_at", "id", "message", "operation", "status"}},
        {"denied", with("denied", "2025-12-29T13:00:00Z", std::nullopt, std::nullopt),
         {"created_at", "decided_at", "expires_at", "id", "message", "operation", "status"}},
        {"expired", with("expired", std::nullopt, std::nullopt, std::nullopt),
         {"created_at", "expires_at", "id", "message", "operation", "status"}},
        {"done", with("done", "2025-12-29T13:00:00Z", json{{"deleted", true}}, std::nullopt),
         {"created_at", "decided_at", "expires_at", "id", "message", "operation", "result", "status"}},
        {"done but refused", with("done", "2025-12-29T13:00:00Z", std::nullopt, "It changed."),
         {"created_at", "decided_at", "expires_at", "id", "message", "operation", "reason", "status"}},
    };
    for (const auto& c : cases) {
        const auto out = confirmation_status_result(c.record);
        std::vector<std::string> keys;
        // Collecting the full list makes an unexpected key fail the comparison just as a missing
        // one does.
        for (const auto& [k, _] : out.items()) keys.push_back(k);
        EXPECT_EQ(keys, c.keys) << c.label;
        EXPECT_EQ(out["status"], c.record.status) << c.label;
    }
}

}  // namespace
}  // namespace orvane::bridge::ops
