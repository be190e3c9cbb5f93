// What the spelling worker's handle, its warm-up thread and its worker
// thread share: the request queue and the answer caches, each under its own
// mutex.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "orvane/platform/spell_worker.hpp"

namespace orvane::platform {

struct SpellRequest {
    bool suggest = false;
    std::string word;
    std::string language;
    std::promise<SpellVerdict> verdict;
    std::promise<std::vector<std::string>> list;
};

struct SpellKeyHash {
    std::size_t operator()(const std::pair<std::string, std::string>& p) const noexcept {
        return std::hash<std::string>{}(p.first) * 31 ^ std::hash<std::string>{}(p.second);
    }
};

// Shared by the handle and the warm-up thread, so the worker outlives both.
struct SpellWorker::Impl {
    explicit Impl(std::chrono::milliseconds w) : wait(w) {}
    ~Impl();

    void run(EngineFactory factory);
    template <class T>
    std::optional<T> ask(bool suggest, std::string_view word, std::string_view language);
    SpellVerdict check_spelling(std::string_view word, std::string_view language);
    std::vector<std::string> suggest_spelling(std::string_view word, std::string_view language);

    std::chrono::milliseconds wait;
    std::mutex queue_mutex;
    std::condition_variable queue_cv;
    std::deque<std::shared_ptr<SpellRequest>> queue;
    bool closing = false;
    std::thread worker;

    std::mutex verdict_mutex;
    std::unordered_map<std::pair<std::string, std::string>, SpellVerdict, SpellKeyHash> verdicts;
    std::mutex suggestion_mutex;
    std::unordered_map<std::pair<std::string, std::string>, std::vector<std::string>, SpellKeyHash> suggestions;
};

}  // namespace orvane::platform
