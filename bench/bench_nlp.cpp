// Quick-capture extraction speed: lines per second over a mixed-language
// corpus (with p50 and p99 per line), the cold build of the five lexicon
// indexes, and English lines against chrono-node, the JavaScript date
// parser, run by node on the same lines (ORVANE_CHRONO_NODE names its
// package folder; scripts/bench installs it into the build folder).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "orvane/nlp.hpp"

using namespace orvane::nlp;

namespace {

struct Line {
    std::vector<const Lexicon*> lexicons;
    std::string text;
};

// 1,000 lines: templates in the five languages, each with English second,
// varied by a counter so that no two lines are equal.
std::vector<Line> corpus() {
    const std::vector<std::pair<CaptureLanguage, std::vector<std::string>>> templates = {
        {kLanguageEn,
         {"call mom every other sunday at 6pm #family", "pay rent on the 1st of every month ~10m",
          "dentist tue 3pm remind me 30 minutes before", "finish report by friday eod !high",
          "buy milk tomorrow morning @groceries", "stand-up every weekday until march 31",
          "water plants daily", "book flights 13/3 for 2 hours", "meet sam next week at 12:30",
          "2 days before friday send the invite"}},
        {kLanguageEs,
         {"llamar a mamá el viernes a las 5 de la tarde", "todos los días 15 pagar el alquiler",
          "cada 2 semanas limpiar la casa", "recuérdame mañana comprar pan", "dentro de 3 días enviar informe"}},
        {kLanguageFr,
         {"rendez-vous vendredi prochain à 14h30", "tous les lundis réunion d'équipe",
          "rappelle-moi demain soir à 20h", "avant le 15 mai déclarer les impôts", "dans 2 semaines vacances"}},
        {kLanguageDe,
         {"Zahnarzt morgen um 17 Uhr", "am 3. März um halb acht Bahn buchen", "montags und mittwochs Sport",
          "bis Freitag spätestens Steuererklärung", "in 3 Tagen Paket abholen"}},
        {kLanguagePt,
         {"reunião amanhã às 9", "toda segunda-feira academia", "até o dia 15 pagar boleto",
          "me lembre amanhã de ligar", "daqui a 2 semanas viagem"}},
    };
    std::vector<Line> lines;
    std::size_t k = 0;
    while (lines.size() < 1000) {
        for (const auto& [lang, texts] : templates) {
            for (const auto& t : texts) {
                if (lines.size() == 1000) break;
                Line l;
                l.lexicons.push_back(&lexicon_for(lang));
                if (lang != kLanguageEn) l.lexicons.push_back(&lexicon_for(kLanguageEn));
                l.text = t + " item" + std::to_string(k++);
                lines.push_back(std::move(l));
            }
        }
    }
    return lines;
}

const CivilDateTime kNow{*orvane::domain::new_civil_date(2026, 3, 5), *orvane::domain::new_civil_time(10, 7, 0)};

// Every line once, timed one by one; a function of its own so that an
// instruction count (callgrind --toggle-collect='*timed_pass*') sees the
// timed lines alone.
[[gnu::noinline]] void timed_pass(const std::vector<Line>& lines, const DateOrderContext& order,
                                  std::vector<double>& per_line) {
    for (const Line& l : lines) {
        auto t0 = std::chrono::steady_clock::now();
        // One set of look-ups for both passes, as the capture parse runs them.
        const LineLookups line(l.lexicons);
        auto tokens = preprocess_tokens(line.lexicons(), tokenize_capture(l.text));
        auto r = extract_mentions(tokens, line.lexicons(), kNow, order);
        benchmark::DoNotOptimize(r);
        per_line.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
}

void BM_ExtractCorpus(benchmark::State& state) {
    const auto lines = corpus();
    const DateOrderContext order{true, false, DottedOrder::none};
    // One pass first, so the lexicon indexes and case tables are built
    // before any line is timed.
    for (const Line& l : lines)
        benchmark::DoNotOptimize(extract_mentions(preprocess_tokens(l.lexicons, tokenize_capture(l.text)), l.lexicons,
                                                  kNow, order));
    // Every pass's times, so the percentiles do not rest on the last pass
    // alone when the machine is busy for a moment.
    std::vector<double> per_line;
    for (auto _ : state) timed_pass(lines, order, per_line);
    std::sort(per_line.begin(), per_line.end());
    state.counters["lines_per_s"] =
        benchmark::Counter(static_cast<double>(lines.size()) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["p50_us"] = per_line[per_line.size() / 2];
    state.counters["p99_us"] = per_line[per_line.size() * 99 / 100];
}
BENCHMARK(BM_ExtractCorpus)->Unit(benchmark::kMillisecond);

// The English lines both parsers read: the English templates, varied.
std::vector<std::string> english_lines() {
    std::vector<std::string> lines;
    for (const Line& l : corpus())
        if (l.lexicons.size() == 1) lines.push_back(l.text);
    lines.resize(std::min<std::size_t>(lines.size(), 200));
    return lines;
}

struct Percentiles {
    double p50 = 0;
    double p99 = 0;
};

Percentiles extract_english(const std::vector<std::string>& lines, int rounds) {
    const std::vector<const Lexicon*> en{&lexicon_for(kLanguageEn)};
    const DateOrderContext order{true, false, DottedOrder::none};
    std::vector<double> per_line;
    for (int r = 0; r < rounds; ++r) {
        for (const std::string& l : lines) {
            auto t0 = std::chrono::steady_clock::now();
            const LineLookups line(en);
            auto tokens = preprocess_tokens(line.lexicons(), tokenize_capture(l));
            auto m = extract_mentions(tokens, line.lexicons(), kNow, order);
            benchmark::DoNotOptimize(m);
            per_line.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    std::sort(per_line.begin(), per_line.end());
    return {per_line[per_line.size() / 2], per_line[per_line.size() * 99 / 100]};
}

// chrono.parse on every line with the same reference time, warmed up first;
// prints the p50 and p99 per line in microseconds.
constexpr const char* kChronoScript = R"js(
const chrono = require(process.argv[2]);
const lines = require('fs').readFileSync(process.argv[3], 'utf8').split('\n').filter(Boolean);
const rounds = Number(process.argv[4]);
const ref = new Date(Date.UTC(2026, 2, 5, 10, 7, 0));
for (let r = 0; r < rounds; r++) for (const l of lines) chrono.parse(l, ref);
const per = [];
for (let r = 0; r < rounds; r++)
  for (const l of lines) {
    const t0 = process.hrtime.bigint();
    chrono.parse(l, ref);
    per.push(Number(process.hrtime.bigint() - t0) / 1000);
  }
per.sort((a, b) => a - b);
console.log(per[per.length >> 1], per[Math.floor(per.length * 99 / 100)]);
)js";

std::string shell_quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::optional<Percentiles> chrono_node(const std::string& package, const std::vector<std::string>& lines, int rounds) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("orvane-chrono-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream(dir / "lines.txt") << [&] {
            std::string all;
            for (const auto& l : lines) all += l + "\n";
            return all;
        }();
        std::ofstream(dir / "run.js") << kChronoScript;
    }
    const std::string cmd = "node " + shell_quote((dir / "run.js").string()) + " " + shell_quote(package) + " " +
                            shell_quote((dir / "lines.txt").string()) + " " + std::to_string(rounds);
    std::optional<Percentiles> out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        Percentiles r;
        if (std::fscanf(p, "%lf %lf", &r.p50, &r.p99) == 2) out = r;
        ::pclose(p);
    }
    fs::remove_all(dir);
    return out;
}

void BM_EnglishAgainstChronoNode(benchmark::State& state) {
    const char* package = std::getenv("ORVANE_CHRONO_NODE");
    if (!package || !*package) {
        state.SkipWithError("ORVANE_CHRONO_NODE is not set (scripts/bench sets it)");
        return;
    }
    const auto lines = english_lines();
    constexpr int kRounds = 50;
    Percentiles ours;
    for (auto _ : state) ours = extract_english(lines, kRounds);
    auto theirs = chrono_node(package, lines, kRounds);
    if (!theirs) {
        state.SkipWithError("node could not run chrono-node");
        return;
    }
    state.counters["p50_us"] = ours.p50;
    state.counters["chrono_p50_us"] = theirs->p50;
    state.counters["ratio_p50"] = ours.p50 / theirs->p50;
    state.counters["p99_us"] = ours.p99;
    state.counters["chrono_p99_us"] = theirs->p99;
}
BENCHMARK(BM_EnglishAgainstChronoNode)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ColdLexiconIndexes(benchmark::State& state) {
    for (auto _ : state) {
        for (CaptureLanguage id = 0; id < kLanguageCount; ++id) {
            auto index = load_lexicon(lexicon_data_for(id));
            benchmark::DoNotOptimize(index);
        }
    }
}
BENCHMARK(BM_ColdLexiconIndexes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
