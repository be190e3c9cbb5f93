// A signed-in session against a scripted backend for the push and pull
// tests, with key steps shared by every computer of the test.
#pragma once

#include <map>
#include "orvane/testing/memory_credential_store.hpp"
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend_fixture.hpp"
#include "cycle_computer.hpp"
#include "orvane/base/clock.hpp"
#include "orvane/platform/credential_store.hpp"
#include "orvane/sync/cycle/pull.hpp"
#include "orvane/sync/cycle/push.hpp"
#include "orvane/sync/session.hpp"
#include "orvane/testing/captured_logs.hpp"
#include "orvane/testing/manual_clock.hpp"

namespace orvane::sync::testing {

// A signed-in session and its transport against the scripted backend.
struct CycleFixture : BackendFixture {
    ::orvane::testing::CapturedLogs logs;
    orvane::testing::MemoryCredentialStore store;
    base::ManualClock clock{std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000))};
    Session session{*backend, RefreshTokenEntry(&store, false), clock};
    Transport transport{*backend, &session, logs.logger()};
    base::SecretString token;
    MemoryKeySteps steps;

    CycleFixture() {
        nlohmann::json answer = {{"access_token", "t1"}, {"refresh_token", "r1"}, {"expires_in", 3600},
                                 {"user", {{"id", "user-1"}}}};
        if (!session.store_session(answer)) throw std::runtime_error("no session");
        token = base::SecretString::copy_of("t1");
    }
    StreamContext context(Computer& c) {
        return StreamContext{.db = *c.db, .transport = transport, .access_token = token, .user_id = "user-1",
                            .keys = c.keys, .key_steps = steps, .log = logs.logger()};
    }
};

}  // namespace orvane::sync::testing
