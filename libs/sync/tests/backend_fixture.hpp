// A scripted backend over TLS on 127.0.0.1 and the Backend that calls it,
// with the io_context the exchanges run on kept turning on a thread.
#pragma once

#include <memory>
#include <thread>

#include "fake_provider.hpp"
#include "orvane/base/asio.hpp"
#include "orvane/sync/backend.hpp"

namespace orvane::sync::testing {

using ai::testing::FakeProvider;
using ai::testing::ScriptedReply;
using ai::testing::TestCertificates;

inline constexpr const char* kAnonKey = "anon-key-for-tests";

struct BackendFixture {
    TestCertificates certs = TestCertificates::make();
    FakeProvider server{certs};
    boost::asio::io_context io;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{io.get_executor()};
    std::thread runner{[this] { io.run(); }};
    std::unique_ptr<Backend> backend = std::make_unique<Backend>(io.get_executor(), settings());

    BackendSettings settings() const {
        BackendSettings s;
        s.base_url = server.base();
        s.anon_key = kAnonKey;
        s.extra_ca = certs.ca_file.string();
        s.site_url = "https://example.org";
        return s;
    }
    ~BackendFixture() {
        backend.reset();
        work.reset();
        io.stop();
        runner.join();
    }
};

}  // namespace orvane::sync::testing
