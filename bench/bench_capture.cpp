// Full capture previews: the parse, typo and spelling passes against a
// zero-latency word-list speller, the render with lists and learning rows,
// and the page's overrides, over a mixed-language corpus (p50 and p99 per
// line).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "orvane/nlp.hpp"
#include "orvane/testing/word_list_speller.hpp"

using namespace orvane::nlp;

namespace {

// The language is kept with the text because it decides which context the line is parsed in.
struct Line {
    CaptureLanguage language;
    std::string text;
};

std::vector<Line> corpus() {
    // Some words are misspelt on purpose for the spelling passes: the speller below has
    // corrections for `tomorow` and `recieve`, while `grocries` comes close to the list name
    // Groceries.
    const std::vector<std::pair<CaptureLanguage, std::vector<std::string>>> templates = {
        {kLanguageEn,
         {"call mom every other sunday at 6pm #family", "pay rent on the 1st of every month ~10m",
          "dentist tue 3pm remind me 30 minutes before", "finish report by friday eod !high",
          "buy milk tomorow morning @grocries", "stand-up every weekday until march 31", "I need to recieve the parcel",
          "book flights 13/3 for 2 hours", "meet sam next week at 12:30", "call the bank soon // about the loan"}},
        {kLanguageEs,
         {"llamar a mamá el viernes a las 5 de la tarde", "todos los días 15 pagar el alquiler",
          "cada 2 semanas limpiar la casa", "recuérdame mañana comprar pan", "dentro de 3 días enviar informe"}},
        {kLanguageFr,
         {"rendez-vous vendredi prochain à 14h30", "tous les lundis réunion d'équipe", "rappelle-moi demain soir à 20h",
          "avant le 15 mai déclarer les impôts", "dans 2 semaines vacances"}},
        {kLanguageDe,
         {"Zahnarzt morgen um 17 Uhr", "am 3. März um halb acht Bahn buchen", "montags und mittwochs Sport",
          "bis Freitag spätestens Steuererklärung", "in 3 Tagen Paket abholen"}},
        {kLanguagePt,
         {"reunião amanhã às 9", "toda segunda-feira academia", "até o dia 15 pagar boleto", "me lembre amanhã de ligar",
          "daqui a 2 semanas viagem"}},
    };
    std::vector<Line> lines;
    std::size_t k = 0;
    // Cycles through the 30 templates until there are 1,000 lines: 33 full rounds make 990, and
    // the last ten are the English ones again. That gives 340 English lines and 165 in each other
    // language. The running item number makes every line different, so no text is parsed twice
    // within a pass.
    while (lines.size() < 1000)
        for (const auto& [lang, texts] : templates)
            for (const auto& t : texts)
                if (lines.size() < 1000) lines.push_back({lang, t + " item" + std::to_string(k++)});
    return lines;
}

// Makes the settings for one line. All contexts hold the same speller through the shared pointer,
// so its word lists exist once.
CaptureContext context_for(CaptureLanguage language, std::shared_ptr<orvane::platform::SpellService> speller) {
    CaptureContext c;
    c.languages = {language};
    // The line's own language stays first and English follows as the second. An English line has
    // just the one entry.
    if (language != kLanguageEn) c.languages.push_back(kLanguageEn);
    c.day_first = 1;
    c.remind_at_time = 1;
    // A fixed Thursday morning, so that words such as `friday` or `tomorrow` resolve to the same
    // dates on whatever day the benchmark runs.
    c.reference = ReferenceTime{"Europe/Berlin", *orvane::domain::new_civil_date(2026, 3, 5),
                                *orvane::domain::new_civil_time(10, 7, 0)};
    c.lists = {{"l-groceries", "Groceries", {}}, {"l-work", "Work", {}}, {"l-home", "Home", {"Casa"}}};
    // The three words occur in corpus lines about buying milk, finishing a report and paying rent,
    // so the learning rows have something to match.
    c.signals = {{"milk", "list", "l-groceries", 4, 0}, {"report", "emotional_weight", "high_energy", 3, 1},
                 {"rent", "estimate_minutes", "10", 5, 0}};
    c.speller = CaptureSpeller{{}, std::move(speller)};
    return c;
}

// Every line once, timed one by one; a function of its own so that an
// instruction count (callgrind --toggle-collect='*timed_pass*') sees the
// timed lines alone.
[[gnu::noinline]] void timed_pass(const std::vector<Line>& lines, const std::vector<CaptureContext>& contexts,
                                  const CaptureOverrides& overrides, std::vector<double>& per_line) {
    // `contexts` must be as long as `lines`, since entry i of one belongs to entry i of the other.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto t0 = std::chrono::steady_clock::now();
        auto parsed = extract_capture(lines[i].text, {}, contexts[i]);
        // The parse result is moved in, so `parsed` is not to be used after this.
        auto preview = parse_and_render_capture(lines[i].text, std::move(parsed), contexts[i], overrides);
        auto json = capture_preview_json(preview);
        benchmark::DoNotOptimize(json);
        // The clock is read while the argument is worked out, before `push_back` runs, so any
        // growth of the vector stays out of this line's time.
        per_line.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
}

void BM_CapturePreviewCorpus(benchmark::State& state) {
    using orvane::platform::WordList;
    auto speller = std::make_shared<orvane::platform::WordListSpeller>(std::vector<WordList>{
        {"en", {"call", "mom", "pay", "rent", "buy", "milk", "need", "to", "the", "parcel", "meet", "book", "flights"},
         {{"recieve", {"receive"}}, {"tomorow", {"tomorrow"}}}},
        {"es", {"llamar", "comprar", "pan"}, {}},
        {"fr", {"vacances"}, {}},
        {"de", {"Zahnarzt", "Sport"}, {}},
        {"pt-BR", {"academia", "viagem"}, {}}});
    const auto lines = corpus();
    std::vector<CaptureContext> contexts;
    // One context per line, made before timing starts, so that building lists and signals is not
    // counted as preview work.
    for (const Line& l : lines) contexts.push_back(context_for(l.language, speller));
    // The same overrides go to every line, so each render also does the work of applying them.
    const CaptureOverrides overrides{{{"estimate_minutes", "25"}}, {{"spelling", "nothing"}}};
    // One pass first, so the lexicon indexes, case tables and the speller's
    // lists are built before any line is timed.
    for (std::size_t i = 0; i < lines.size(); ++i)
        benchmark::DoNotOptimize(capture_preview_json(parse_and_render_capture(
            lines[i].text, extract_capture(lines[i].text, {}, contexts[i]), contexts[i], overrides)));
    // Every pass's times, so the percentiles do not rest on the last pass
    // alone when the machine is busy for a moment.
    std::vector<double> per_line;
    for (auto _ : state) timed_pass(lines, contexts, overrides, per_line);
    // The percentiles are read by position, so the times have to be in order first. With a single
    // pass of 1,000 lines, p50 is entry 500 and p99 is entry 990.
    std::sort(per_line.begin(), per_line.end());
    // One iteration is a whole pass, so the number of lines is multiplied in to give previews and
    // not passes per second.
    state.counters["previews_per_s"] =
        benchmark::Counter(static_cast<double>(lines.size()) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["p50_us"] = per_line[per_line.size() / 2];
    state.counters["p99_us"] = per_line[per_line.size() * 99 / 100];
}
// The main time is for all 1,000 lines together; the time of one line is in the counters.
BENCHMARK(BM_CapturePreviewCorpus)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
