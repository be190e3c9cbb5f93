/*
 * Runs a spelling engine on one thread of its own and answers callers within a time limit. A
 * request goes through the caches in Impl, then ask() queues it and waits on a future that run()
 * fulfils. The engine and its checkers live entirely inside run(), so they need no lock; the queue
 * and the two caches each have their own mutex. A caller that gets no answer in time receives
 * no_verdict or an empty list, and the worker still finishes the request.
 */
#include "orvane/platform/spell_worker.hpp"

#include "spell_worker_impl.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace orvane::platform {

namespace {

// Makes tags comparable: "en_US" becomes "en-us". Only ASCII letters are changed, so the process
// locale has no effect.
std::string normalised(std::string_view tag) {
    std::string out(tag);
    for (char& c : out) {
        if (c == '_') c = '-';
        else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string primary_of(const std::string& norm) { return norm.substr(0, norm.find('-')); }

// Gives all that follows the first dash: "zh-hant-tw" yields "hant-tw", and "en" yields nothing.
std::optional<std::string> region_of(const std::string& norm) {
    auto dash = norm.find('-');
    if (dash == std::string::npos) return std::nullopt;
    return norm.substr(dash + 1);
}

}  // namespace

// Orders the supported tags that suit a request: the exact tag, then the user's default, then
// others of the same primary language. Example: "en" with "en-AU", "en-GB", "en-US" and the
// default "en_US" gives "en-US", "en-AU", "en-GB". A request for "pt-BR" with "pt-PT" and "pt"
// gives only "pt". The tags come back as the engine spells them, since create_checker() is called
// with them.
std::vector<std::string> spell_candidates(std::string_view requested, const std::vector<std::string>& supported,
                                          const std::optional<std::string>& user_default) {
    std::string r = normalised(requested);
    std::string p = primary_of(r);
    auto g = region_of(r);
    std::string def = user_default ? normalised(*user_default) : std::string();
    std::vector<std::pair<int, std::string>> ranked;
    for (const std::string& s : supported) {
        std::string n = normalised(s);
        bool exact = n == r;
        if (!exact) {
            if (primary_of(n) != p) continue;
            // Brazilian and European Portuguese spell differently: a regional
            // request never takes the other region.
            if (p == "pt" && g && region_of(n)) continue;
        }
        ranked.emplace_back(exact ? 0 : (user_default && n == def ? 1 : 2), s);
    }
    // A stable sort keeps tags of equal rank in the order in which the engine listed them.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& [rank, s] : ranked) out.push_back(std::move(s));
    return out;
}

std::shared_ptr<SpellWorker> SpellWorker::start(EngineFactory factory, std::chrono::milliseconds wait) {
    auto impl = std::make_shared<Impl>(wait);
    try {
        // The thread holds a plain pointer: a shared one would keep Impl alive from its own
        // thread, and the destructor that ends the thread would never run. The pointer stays valid
        // because ~Impl() joins.
        impl->worker = std::thread([raw = impl.get(), f = std::move(factory)]() mutable { raw->run(std::move(f)); });
    } catch (const std::system_error&) {
        // No worker: every request finds the queue closed and gets no answer.
        impl->closing = true;
    }
    return std::shared_ptr<SpellWorker>(new SpellWorker(std::move(impl)));
}

SpellWorker::~SpellWorker() = default;

SpellWorker::Impl::~Impl() {
    {
        // closing is set under the queue's mutex, so the worker cannot check it, miss the change
        // and then sleep through the notification.
        std::lock_guard lock(queue_mutex);
        closing = true;
    }
    queue_cv.notify_all();
    if (worker.joinable()) worker.join();
}

// The engine is declared before the checkers and so destroyed after them, which checkers that
// refer to their engine depend on. If set-up throws, the engine is dropped but the loop still
// runs: requests then get no_verdict or an empty list instead of waiting for the timeout.
void SpellWorker::Impl::run(EngineFactory factory) {
    base::name_this_thread("orvane-spelling");
    std::unique_ptr<SpellEngine> engine;
    std::vector<std::string> supported;
    std::optional<std::string> user_default;
    try {
        engine = factory ? factory() : nullptr;
        if (engine) {
            supported = engine->supported_languages();
            if (supported.size() > 65) supported.resize(65);
            user_default = engine->user_default_locale();
            if (user_default && user_default->size() < 2) user_default.reset();
        }
    } catch (const std::exception&) {
        engine.reset();
    }
    // Keyed by the tag exactly as received; a tag with no checker keeps an
    // empty list so the engine is not asked again.
    std::unordered_map<std::string, std::vector<std::unique_ptr<SpellChecker>>> checkers;
    // The returned reference stays valid as the map grows, because unordered_map does not move its
    // elements. A candidate whose checker is null or throws is skipped, and the others are still
    // used.
    auto checkers_for = [&](const std::string& tag) -> std::vector<std::unique_ptr<SpellChecker>>& {
        auto it = checkers.find(tag);
        if (it != checkers.end()) return it->second;
        std::vector<std::unique_ptr<SpellChecker>> made;
        if (engine) {
            for (const std::string& c : spell_candidates(tag, supported, user_default)) {
                try {
                    if (auto ch = engine->create_checker(c)) made.push_back(std::move(ch));
                } catch (const std::exception&) {
                }
            }
        }
        return checkers.emplace(tag, std::move(made)).first->second;
    };

    while (true) {
        std::shared_ptr<SpellRequest> req;
        {
            std::unique_lock lock(queue_mutex);
            queue_cv.wait(lock, [&] { return closing || !queue.empty(); });
            // The wait also ends on closing, but the loop stops only with an empty queue, so
            // requests already queued are handled before shutdown.
            if (queue.empty()) break;
            req = std::move(queue.front());
            queue.pop_front();
        }
        auto& list = checkers_for(req->language);
        try {
            if (!req->suggest) {
                // One checker that accepts the word is enough: if "en-US" rejects "colour" and
                // "en-GB" accepts it, the verdict is correct. Checkers without an opinion do not
                // count, and if none has one the result is no_verdict.
                bool any = false, correct = false;
                for (auto& ch : list) {
                    auto v = ch->check(req->word);
                    if (!v) continue;
                    any = true;
                    correct = correct || *v;
                }
                req->verdict.set_value(!any ? SpellVerdict::no_verdict
                                            : correct ? SpellVerdict::correct : SpellVerdict::misspelled);
            } else {
                std::vector<std::string> out;
                if (!list.empty()) {
                    // Suggestions come from the best candidate alone. Its replacement goes first
                    // and is not repeated if suggest() offers it too; the cap applies to the
                    // suggest() list before the two are joined.
                    SpellChecker& ch = *list.front();
                    if (auto r = ch.replacement(req->word); r && !r->empty()) out.push_back(*r);
                    auto more = ch.suggest(req->word);
                    if (more.size() > 65) more.resize(65);
                    for (auto& s : more)
                        if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(std::move(s));
                }
                req->list.set_value(std::move(out));
            }
        } catch (const std::exception&) {
            // A failing checker leaves the caller without an answer; it times out.
        }
    }
}

// Queues a request and waits for its answer; an empty result means that the worker is closing or
// that time ran out. Caller and worker share the request, so the worker can still set the promise
// after the caller has left.
template <class T>
std::optional<T> SpellWorker::Impl::ask(bool suggest, std::string_view word, std::string_view language) {
    auto req = std::make_shared<SpellRequest>();
    req->suggest = suggest;
    req->word = std::string(word);
    req->language = std::string(language);
    std::future<T> answer;
    if constexpr (std::is_same_v<T, SpellVerdict>) answer = req->verdict.get_future();
    else answer = req->list.get_future();
    // Time runs from before the lock is taken, so waiting for the mutex and in the queue counts
    // towards the limit.
    auto sent = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(queue_mutex);
        if (closing) return std::nullopt;
        queue.push_back(req);
    }
    queue_cv.notify_one();
    if (answer.wait_until(sent + wait) != std::future_status::ready) return std::nullopt;
    return answer.get();
}

// No lock is held while the worker is asked, so a slow word does not hold up cached ones. A
// timeout is not cached and the word is asked again next time, whereas a no_verdict that came from
// the worker is kept.
SpellVerdict SpellWorker::Impl::check_spelling(std::string_view word, std::string_view language) {
    auto key = std::make_pair(std::string(language), std::string(word));
    {
        std::lock_guard lock(verdict_mutex);
        if (auto it = verdicts.find(key); it != verdicts.end()) return it->second;
    }
    auto v = ask<SpellVerdict>(false, word, language);
    if (!v) return SpellVerdict::no_verdict;
    std::lock_guard lock(verdict_mutex);
    // A full cache is emptied at once instead of tracking which entries are old.
    if (verdicts.size() >= kCacheLimit) verdicts.clear();
    verdicts.emplace(std::move(key), *v);
    return *v;
}

// Follows check_spelling() with a cache and mutex of its own. An empty list from the worker is
// cached as an answer; a timeout returns an empty list without caching it.
std::vector<std::string> SpellWorker::Impl::suggest_spelling(std::string_view word, std::string_view language) {
    auto key = std::make_pair(std::string(language), std::string(word));
    {
        std::lock_guard lock(suggestion_mutex);
        if (auto it = suggestions.find(key); it != suggestions.end()) return it->second;
    }
    auto v = ask<std::vector<std::string>>(true, word, language);
    if (!v) return {};
    std::lock_guard lock(suggestion_mutex);
    if (suggestions.size() >= kCacheLimit) suggestions.clear();
    suggestions.emplace(std::move(key), *v);
    return std::move(*v);
}

SpellVerdict SpellWorker::check_spelling(std::string_view word, std::string_view language) {
    return impl_->check_spelling(word, language);
}

std::vector<std::string> SpellWorker::suggest_spelling(std::string_view word, std::string_view language) {
    return impl_->suggest_spelling(word, language);
}

// The answers are not used. Asking makes the worker build the checkers for both tags, so
// dictionaries are loaded before the first real word. The task holds its own share of Impl, which
// therefore outlives it.
void SpellWorker::warm_up(std::string ui_language) {
    warmers_.start("orvane-spl-warm", [impl = impl_, tag = std::move(ui_language)] {
        impl->check_spelling("hello", tag);
        impl->check_spelling("hello", "en");
    });
}

}  // namespace orvane::platform
