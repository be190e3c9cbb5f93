/*
 * Checks that provider names are trimmed and lowercased, with offline becoming heuristic.
 */
#include "orvane/domain/provider_name.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "orvane/base/clock.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/time/time_values.hpp"

using namespace orvane::domain;

namespace {

TEST(ProviderName, TrimsAndLowers) {
    struct Case { const char* in; const char* out; };
    // Lowercasing reaches beyond ASCII, as É becomes é. Names without a special mapping, such as
    // ollama, keep their own spelling.
    const Case cases[] = {{"", "heuristic"}, {"  Offline ", "heuristic"}, {"OpenAI", "openai"}, {"ollama ", "ollama"},
                          {"\u00c9X", "\u00e9x"}};
    for (const auto& c : cases) EXPECT_EQ(normalize_provider(c.in), c.out);
}

}  // namespace
