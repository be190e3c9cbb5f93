// The spelling service over one worker thread ("orvane-spelling") that alone
// owns the engine and its checkers. Callers on any thread hand a request over
// and wait at most a bounded time (0.5 s) for the answer; answers are cached
// per (language tag, word).
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "orvane/platform/spell_engine.hpp"
#include "orvane/platform/spell_service.hpp"

namespace orvane::platform {

// How a checker list is chosen for a requested tag from the supported ones.
std::vector<std::string> spell_candidates(std::string_view requested, const std::vector<std::string>& supported,
                                          const std::optional<std::string>& user_default);

class SpellWorker final : public SpellService, public std::enable_shared_from_this<SpellWorker> {
public:
    using EngineFactory = std::function<std::unique_ptr<SpellEngine>()>;
    static constexpr std::size_t kCacheLimit = 4096;

    // The factory runs on the worker thread; a null engine answers every
    // request as if no checker existed.
    static std::shared_ptr<SpellWorker> start(EngineFactory factory,
                                              std::chrono::milliseconds wait = std::chrono::milliseconds(500));
    ~SpellWorker() override;

    SpellVerdict check_spelling(std::string_view word, std::string_view language) override;
    std::vector<std::string> suggest_spelling(std::string_view word, std::string_view language) override;

    // Asks for "hello" in the interface language and in "en" from a short
    // thread ("orvane-spelling-warm"), so both checkers exist early.
    void warm_up(std::string ui_language);

    std::size_t cached_verdicts() const;

    struct Request;

private:
    explicit SpellWorker(std::chrono::milliseconds wait) : wait_(wait) {}
    void run(EngineFactory factory);
    template <class T>
    std::optional<T> ask(bool suggest, std::string_view word, std::string_view language);

    std::chrono::milliseconds wait_;
    std::mutex queue_mutex_;
    std::condition_variable queue_cv_;
    std::deque<std::shared_ptr<Request>> queue_;
    bool closing_ = false;
    std::thread worker_;

    struct PairHash {
        std::size_t operator()(const std::pair<std::string, std::string>& p) const noexcept {
            return std::hash<std::string>{}(p.first) * 31 ^ std::hash<std::string>{}(p.second);
        }
    };
    mutable std::mutex verdict_mutex_;
    std::unordered_map<std::pair<std::string, std::string>, SpellVerdict, PairHash> verdicts_;
    std::mutex suggestion_mutex_;
    std::unordered_map<std::pair<std::string, std::string>, std::vector<std::string>, PairHash> suggestions_;
};

}  // namespace orvane::platform
