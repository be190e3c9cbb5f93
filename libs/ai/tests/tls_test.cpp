// The client trusts only its trust store: a certificate from an unknown CA
// is refused; the same server is accepted once its CA is trusted.
#include <gtest/gtest.h>

#include <filesystem>

#include "fake_provider.hpp"
#include "orvane/ai/model_client.hpp"
#include "run_async.hpp"

namespace orvane::ai {
namespace {

TEST(Tls, CertificateOutsideTheTrustStoreIsRefused) {
    const auto certs = testing::TestCertificates::make();
    testing::FakeProvider server(certs);
    boost::asio::io_context io;
    base::SystemClock clock;
    const AiProviderConfig config{"openai", server.base() + "/v1", "", "sk-test", std::nullopt};

    auto client_with = [&](std::string trust) {
        ModelClientOptions o;
        o.http.trust_file = std::move(trust);
        return std::make_unique<ModelClient>(io.get_executor(), clock, std::move(o));
    };
    auto refused = testing::run_async(io, client_with("")->complete_chat(config, "s", "u", 10));
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().starts_with("OpenAI request failed: could not connect: ")) << refused.error();
    EXPECT_TRUE(server.log().empty());

    auto trusted = testing::run_async(io, client_with(certs.ca_file.string())->complete_chat(config, "s", "u", 10));
    ASSERT_TRUE(trusted) << trusted.error();
    EXPECT_EQ(*trusted, "hello from openai");
    std::filesystem::remove_all(certs.dir);
}

}  // namespace
}  // namespace orvane::ai
