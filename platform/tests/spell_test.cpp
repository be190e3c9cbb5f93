/*
 * Tests spell checking in layers: the choice of dictionaries for a language tag, the worker that
 * puts checks and suggestions to an engine under a time limit and caches verdicts, the word-list
 * speller, and Hunspell with system dictionaries. SpellWorker::start takes a factory for the
 * engine, so a test can pass in one that answers from lists(), one that blocks, or none.
 * SpellWorkerProbe reads the size of the verdict cache, which shows what was kept.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "orvane/platform/spell_hunspell.hpp"
#include "orvane/testing/word_list_speller.hpp"
#include "orvane/platform/spell_worker.hpp"
#include "orvane/testing/spell_worker_probe.hpp"

using namespace orvane::platform;
using namespace std::chrono_literals;

namespace {

// The suggestions for helo name hello twice, so a test sees duplicates dropped: hello, halo, hello
// comes back as hello, halo. No list is plain en or de, which makes those tags fall back to a
// regional list.
std::vector<WordList> lists() {
    return {
        {"en-US", {"hello", "world"}, {{"helo", {"hello", "halo", "hello"}}}},
        {"de-DE", {"hallo"}, {}},
        {"pt-PT", {"olá"}, {}},
        {"pt", {"oi"}, {}},
    };
}

// An engine that blocks every check until released, to test the bounded wait.
struct SlowEngine final : SpellEngine {
    // Shared by the test, the engine and its checkers: setting it once frees a check that is still
    // blocked after the caller has given up on it.
    std::shared_ptr<std::atomic<bool>> release;
    struct Checker final : SpellChecker {
        std::shared_ptr<std::atomic<bool>> release;
        std::optional<bool> check(std::string_view) override {
            while (!*release) std::this_thread::sleep_for(1ms);
            return true;
        }
        std::optional<std::string> replacement(std::string_view) override { return "fixed"; }
        std::vector<std::string> suggest(std::string_view) override { return {"fixed", "other"}; }
    };
    std::vector<std::string> supported_languages() override { return {"en"}; }
    std::optional<std::string> user_default_locale() override { return std::nullopt; }
    std::unique_ptr<SpellChecker> create_checker(const std::string&) override {
        auto c = std::make_unique<Checker>();
        c->release = release;
        return c;
    }
};

}  // namespace

TEST(SpellCandidates, ChoosesByTagRegionAndDefault) {
    const std::vector<std::string> sup{"de-AT", "de-DE", "en-GB", "en-US", "pt", "pt-BR", "pt-PT"};
    struct Case {
        std::string tag;
        std::optional<std::string> def;
        std::vector<std::string> expect;
    };
    // de-CH has neither its own entry nor a plain de, so the regional ones come in list order, and
    // a default of de_DE moves de-DE to the front. Underscores and case in the tag do not matter.
    const Case cases[] = {
        {"de-CH", std::nullopt, {"de-AT", "de-DE"}},
        {"de-CH", "de_DE", {"de-DE", "de-AT"}},
        {"en_us", std::nullopt, {"en-US", "en-GB"}},
        {"pt-BR", std::nullopt, {"pt-BR", "pt"}},  // never pt-PT
        {"pt_br", std::nullopt, {"pt-BR", "pt"}},
        {"pt", std::nullopt, {"pt", "pt-BR", "pt-PT"}},
        {"fr", std::nullopt, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(spell_candidates(c.tag, sup, c.def), c.expect) << c.tag;
}

TEST(SpellWorker, ChecksSuggestsAndCaches) {
    auto w = SpellWorker::start([] { return make_word_list_engine(lists()); });
    EXPECT_EQ(w->check_spelling("hello", "en"), SpellVerdict::correct);
    EXPECT_EQ(w->check_spelling("helo", "en"), SpellVerdict::misspelled);
    EXPECT_EQ(w->check_spelling("hallo", "de-CH"), SpellVerdict::correct);
    EXPECT_EQ(w->check_spelling("hello", "ja"), SpellVerdict::no_verdict);
    // pt-BR takes "pt" but not "pt-PT": "olá" is unknown there, "oi" is known.
    EXPECT_EQ(w->check_spelling("oi", "pt_BR"), SpellVerdict::correct);
    EXPECT_EQ(w->check_spelling("olá", "pt-br"), SpellVerdict::misspelled);
    EXPECT_EQ(w->suggest_spelling("helo", "en"), (std::vector<std::string>{"hello", "halo"}));
    EXPECT_TRUE(w->suggest_spelling("helo", "fr").empty());
    // Six checks, six entries: the no_verdict for ja is kept too, while the two suggestion calls
    // add nothing.
    EXPECT_EQ(SpellWorkerProbe::cached_verdicts(*w), 6u);
}

TEST(SpellWorker, CacheIsEmptiedWhenFull) {
    auto w = SpellWorker::start([] { return make_word_list_engine(lists()); });
    // Distinct words w0, w1 and on fill the cache exactly to its limit; the next new word empties
    // it and is then stored alone, hence the 1 below.
    for (std::size_t i = 0; i < SpellWorker::kCacheLimit; ++i) w->check_spelling(std::string("w").append(std::to_string(i)), "en");
    EXPECT_EQ(SpellWorkerProbe::cached_verdicts(*w), SpellWorker::kCacheLimit);
    w->check_spelling("one more", "en");
    EXPECT_EQ(SpellWorkerProbe::cached_verdicts(*w), 1u);
}

TEST(SpellWorker, SlowAnswersTimeOutAndAreNotCached) {
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto w = SpellWorker::start(
        [release] {
            auto e = std::make_unique<SlowEngine>();
            e->release = release;
            return e;
        },
        50ms);
    auto t0 = std::chrono::steady_clock::now();
    // The checker is still blocked when the 50 ms run out. The 2 s bound below leaves room for a
    // busy machine, and the empty cache shows that a timeout's no_verdict is not kept, unlike the
    // one for an unknown language.
    EXPECT_EQ(w->check_spelling("x", "en"), SpellVerdict::no_verdict);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 2s);
    EXPECT_EQ(SpellWorkerProbe::cached_verdicts(*w), 0u);
    *release = true;
    // The late answer is dropped; asking again reaches the worker and is kept.
    EXPECT_EQ(w->check_spelling("x", "en"), SpellVerdict::correct);
    EXPECT_EQ(SpellWorkerProbe::cached_verdicts(*w), 1u);
    EXPECT_EQ(w->suggest_spelling("x", "en"), (std::vector<std::string>{"fixed", "other"}));
}

TEST(SpellWorker, NoEngineGivesNoVerdict) {
    // A factory may return null; the worker then answers without an engine.
    auto w = SpellWorker::start([] { return std::unique_ptr<SpellEngine>(); });
    EXPECT_EQ(w->check_spelling("hello", "en"), SpellVerdict::no_verdict);
    EXPECT_TRUE(w->suggest_spelling("helo", "en").empty());
}

TEST(WordListSpeller, AnswersFromLists) {
    WordListSpeller s(lists());
    EXPECT_EQ(s.check_spelling("world", "en"), SpellVerdict::correct);
    // en-GB has no list here, so the en-US one judges the word.
    EXPECT_EQ(s.check_spelling("wrld", "en-GB"), SpellVerdict::misspelled);
    EXPECT_EQ(s.check_spelling("world", "es"), SpellVerdict::no_verdict);
    EXPECT_EQ(s.suggest_spelling("helo", "en").front(), "hello");
    // Three checks and one suggestion; the check without a verdict counts as well.
    EXPECT_EQ(s.calls(), 4u);
}

// Runs against the installed Debian dictionaries; skipped where they are absent.
// Loading a large dictionary on a busy machine can take longer than the
// program's wait, and the test is about the verdicts, so it waits long.
TEST(HunspellSpeller, ChecksWithSystemDictionaries) {
    if (!std::filesystem::exists(std::string(kSystemDictionaryDir) + "/en_US.dic")) GTEST_SKIP();
    auto w = SpellWorker::start([] { return make_hunspell_engine(); }, 120'000ms);
    EXPECT_EQ(w->check_spelling("hello", "en"), SpellVerdict::correct);
    EXPECT_EQ(w->check_spelling("helo", "en"), SpellVerdict::misspelled);
    // The English dictionary knows "cafe" only; the accented word is kept.
    EXPECT_EQ(w->check_spelling("Café", "en"), SpellVerdict::correct);
    EXPECT_EQ(w->check_spelling("cafés", "en"), SpellVerdict::correct);
    // Leniency about accents stops at words whose plain form is unknown too.
    EXPECT_EQ(w->check_spelling("cäfx", "en"), SpellVerdict::misspelled);
    auto s = w->suggest_spelling("helo", "en");
    EXPECT_NE(std::find(s.begin(), s.end(), "hello"), s.end());
    // adjacent_find compares only neighbours, so the sort has to come first for it to find a
    // repeated suggestion.
    std::sort(s.begin(), s.end());
    EXPECT_EQ(std::adjacent_find(s.begin(), s.end()), s.end());
    if (std::filesystem::exists(std::string(kSystemDictionaryDir) + "/de_DE.dic")) {
        EXPECT_EQ(w->check_spelling("Straße", "de-CH"), SpellVerdict::correct);
    }
    if (std::filesystem::exists(std::string(kSystemDictionaryDir) + "/fr.dic")) {
        EXPECT_EQ(w->check_spelling("été", "fr-FR"), SpellVerdict::correct);
    }
    EXPECT_EQ(w->check_spelling("hello", "xx"), SpellVerdict::no_verdict);
}
