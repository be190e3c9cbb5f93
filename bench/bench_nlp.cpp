// Quick-capture extraction speed: lines per second over a mixed-language
// corpus (with p50 and p99 per line), and the cold build of the five
// lexicon indexes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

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

void BM_ExtractCorpus(benchmark::State& state) {
    const auto lines = corpus();
    const DateOrderContext order{true, false, DottedOrder::none};
    std::vector<double> per_line;
    per_line.reserve(lines.size());
    for (auto _ : state) {
        per_line.clear();
        for (const Line& l : lines) {
            auto t0 = std::chrono::steady_clock::now();
            auto tokens = preprocess_tokens(l.lexicons, tokenize_capture(l.text));
            auto r = extract_mentions(tokens, l.lexicons, kNow, order);
            benchmark::DoNotOptimize(r);
            per_line.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    std::sort(per_line.begin(), per_line.end());
    state.counters["lines_per_s"] =
        benchmark::Counter(static_cast<double>(lines.size()) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["p50_us"] = per_line[per_line.size() / 2];
    state.counters["p99_us"] = per_line[per_line.size() * 99 / 100];
}
BENCHMARK(BM_ExtractCorpus)->Unit(benchmark::kMillisecond);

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
