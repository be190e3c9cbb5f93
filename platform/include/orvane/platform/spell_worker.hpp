// The spelling service over one worker thread ("orvane-spelling") that alone
// owns the engine and its checkers. Callers on any thread hand a request over
// and wait at most a bounded time (0.5 s) for the answer; answers are cached
// per (language tag, word).
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/threads.hpp"
#include "orvane/platform/spell_engine.hpp"
#include "orvane/platform/spell_service.hpp"

namespace orvane::platform {

// How a checker list is chosen for a requested tag from the supported ones.
std::vector<std::string> spell_candidates(std::string_view requested, const std::vector<std::string>& supported,
                                          const std::optional<std::string>& user_default);

class SpellWorker final : public SpellService {
public:
    using EngineFactory = std::function<std::unique_ptr<SpellEngine>()>;
    static constexpr std::size_t kCacheLimit = 4096;

    // The factory runs on the worker thread; a null engine answers every
    // request as if no checker existed.
    static std::shared_ptr<SpellWorker> start(EngineFactory factory,
                                              std::chrono::milliseconds wait = std::chrono::milliseconds(500));
    ~SpellWorker() override;
    SpellWorker(const SpellWorker&) = delete;
    SpellWorker& operator=(const SpellWorker&) = delete;

    SpellVerdict check_spelling(std::string_view word, std::string_view language) override;
    std::vector<std::string> suggest_spelling(std::string_view word, std::string_view language) override;

    // Asks for "hello" in the interface language and in "en" from a short
    // thread ("orvane-spelling-warm"), so both checkers exist early. The
    // worker stays up until that thread is done, and it is joined when the
    // worker goes.
    void warm_up(std::string ui_language);

private:
    friend struct SpellWorkerProbe;
    struct Impl;
    explicit SpellWorker(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

    std::shared_ptr<Impl> impl_;
    // After impl_: joined before this worker lets go of it.
    base::Threads warmers_;
};

}  // namespace orvane::platform
