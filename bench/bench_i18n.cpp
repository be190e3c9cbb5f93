// Localisation: messages formatted per second (plain text, arguments with
// isolation, plural selects), and the cold start of parsing all five
// catalogues into bundles.
#include <benchmark/benchmark.h>

#include "orvane/i18n.hpp"

using namespace orvane::i18n;

namespace {

void BM_FormatPlainMessage(benchmark::State& state) {
    MessageFormatter f;
    // The first call is left out of the timing: it makes the formatter load its English texts, so
    // the loop measures formatting alone. The next three benchmarks warm their own language in the
    // same way.
    f.format_message("en", "tray-quit", {}, false);
    for (auto _ : state) benchmark::DoNotOptimize(f.format_message("en", "tray-quit", {}, false));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatPlainMessage);

void BM_FormatMessageWithArguments(benchmark::State& state) {
    MessageFormatter f;
    const MessageArgs args{{"client", std::string("Claude Code")}};
    f.format_message("de", "notification-agent-waiting", args, true);
    // The last argument is true wherever values are placed into the text and false for the plain
    // message, so the cost of isolation falls only on messages with arguments.
    for (auto _ : state) benchmark::DoNotOptimize(f.format_message("de", "notification-agent-waiting", args, true));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatMessageWithArguments);

void BM_FormatPluralSelect(benchmark::State& state) {
    MessageFormatter f;
    // French treats 0 and 1 as singular, so 3 selects the plural form.
    const MessageArgs args{{"count", 3.0}};
    f.format_message("fr", "notification-missed-reminders", args, true);
    for (auto _ : state) benchmark::DoNotOptimize(f.format_message("fr", "notification-missed-reminders", args, true));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatPluralSelect);

void BM_FormatNestedSelects(benchmark::State& state) {
    MessageFormatter f;
    // Two words act as switches and two numbers as the values behind them, so one message has
    // several choices to resolve.
    const MessageArgs args{{"show_left", std::string("yes")}, {"left", 3.0}, {"show_wait", std::string("yes")}, {"wait", 30.0}};
    f.format_message("pt-BR", "error-passcode-wrong", args, true);
    for (auto _ : state) benchmark::DoNotOptimize(f.format_message("pt-BR", "error-passcode-wrong", args, true));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatNestedSelects);

// A fresh formatter each time: every catalogue parsed and its bundle built.
void BM_ColdStartAllCatalogues(benchmark::State& state) {
    // The formatter is made inside the loop on purpose: kept outside, it would hold its bundles
    // after the first pass and later passes would measure only formatting.
    for (auto _ : state) {
        MessageFormatter f;
        for (auto lang : kCatalogueLanguages) benchmark::DoNotOptimize(f.format_message(lang, "tray-quit", {}, false));
    }
    // One item is one language, so ten passes over five catalogues count as 50 items.
    state.SetItemsProcessed(state.iterations() * std::size(kCatalogueLanguages));
}
BENCHMARK(BM_ColdStartAllCatalogues)->Unit(benchmark::kMillisecond);

void BM_ParseEnglishCatalogue(benchmark::State& state) {
    size_t bytes = 0;
    // Adds up the same English resources that each pass parses, so bytes per second relate to the
    // text really read. Each must exist, as the result is dereferenced unchecked.
    for (auto res : kCatalogueResources) bytes += catalogue_source("en", res)->size();
    for (auto _ : state)
        for (auto res : kCatalogueResources) benchmark::DoNotOptimize(fluent::parse_resource(*catalogue_source("en", res)));
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ParseEnglishCatalogue)->Unit(benchmark::kMicrosecond);

void BM_NegotiateLocale(benchmark::State& state) {
    // The extension in the regional tag asks for weeks starting on Monday and a 24-hour clock, so
    // the resolver meets a tag that carries preferences as well as a language.
    SystemLocale sys{{"de-AT", "en-GB"}, "de-AT-u-fw-mon-hc-h23", false};
    for (auto _ : state) benchmark::DoNotOptimize(resolve_locale("system", "system", sys, embedded_languages()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NegotiateLocale);

void BM_FormatDateInLocale(benchmark::State& state) {
    // The arguments are year, month and day, with the month counted from 1: this is 17 November
    // 2026.
    for (auto _ : state) benchmark::DoNotOptimize(format_date_in_locale("fr-FR", 2026, 11, 17, DateLength::long_));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatDateInLocale)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
