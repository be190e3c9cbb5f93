// The embedded catalogues: every language has every English message with the
// same variables, and our formatter agrees with @fluent/bundle on every
// message, in every language, with and without isolation.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "orvane/i18n/messages.hpp"
#include "orvane/testing/fluent_variables.hpp"

using namespace orvane::i18n;
namespace fs = std::filesystem;

namespace {

// Messages keep their parsed entry for later comparison; for terms the id is enough, since the
// tests compare just which ones exist.
struct Catalogue {
    std::map<std::string, std::shared_ptr<const fluent::Entry>> messages;
    std::set<std::string> terms;
};

// Parses all resources of one language into one catalogue. The checks are EXPECTs, so a missing
// file or a broken entry is reported and the rest is still loaded. An id counts as defined twice
// even when the two definitions are in different resources.
Catalogue load(std::string_view lang) {
    Catalogue c;
    for (auto res : kCatalogueResources) {
        auto src = catalogue_source(lang, res);
        EXPECT_TRUE(src) << lang << "/" << res;
        if (!src) continue;
        auto parsed = fluent::parse_resource(*src);
        EXPECT_EQ(parsed.skipped, 0u) << lang << "/" << res << " has entries that do not parse";
        for (const auto& e : parsed.entries) {
            // A leading "-" marks a Fluent term, which messages can refer to but which is not a
            // message itself.
            if (e->id.starts_with("-")) c.terms.insert(e->id);
            else EXPECT_TRUE(c.messages.emplace(e->id, e).second) << lang << ": " << e->id << " defined twice";
        }
    }
    return c;
}

// Keys of select expressions on a variable, by variable name.
void selector_keys(const fluent::Pattern& p, std::map<std::string, std::set<std::string>>& out);

// Works in turn with the overload for patterns: this one records the keys of a select, the other
// finds the expressions inside a pattern. { $n -> [one] a *[other] b } adds "one" and "other"
// under "n". Number keys such as [0] are not strings and are left out.
void selector_keys(const fluent::Expression& e, std::map<std::string, std::set<std::string>>& out) {
    auto* s = std::get_if<fluent::SelectExpression>(&e.value);
    if (!s) return;
    if (auto* v = std::get_if<fluent::VariableReference>(&s->selector->value))
        for (const auto& var : s->variants)
            if (auto* k = std::get_if<std::string>(&var.key)) out[v->name].insert(*k);
    // Variants are walked even when the selector is not a variable, so that selects nested in
    // their texts are found too.
    for (const auto& var : s->variants) selector_keys(var.value, out);
}

// Plain text elements hold no expression and are passed over.
void selector_keys(const fluent::Pattern& p, std::map<std::string, std::set<std::string>>& out) {
    for (const auto& el : p.elements)
        if (auto* e = std::get_if<fluent::ExpressionPtr>(&el.value)) selector_keys(**e, out);
}

// These are the six CLDR plural categories. Callers treat a variable as a number as soon as one of
// its keys is in this list, so a default variant named "other" is enough.
bool is_plural_key(const std::string& k) {
    return k == "zero" || k == "one" || k == "two" || k == "few" || k == "many" || k == "other";
}

// Sample argument sets for one message: a base set, then one set per value
// each select can take (and one that matches no key), numbers for plurals.
std::vector<MessageArgs> sample_args(const fluent::Entry& e) {
    // The keys decide what values a variable gets, so they are gathered before any arguments are
    // built.
    std::map<std::string, std::set<std::string>> keys;
    if (e.value) selector_keys(*e.value, keys);
    std::set<std::string> numeric;
    for (const auto& [var, ks] : keys)
        if (std::any_of(ks.begin(), ks.end(), is_plural_key)) numeric.insert(var);
    const auto vars = fluent::variables_of(e);
    // Gives each variable a value of a fitting kind: 2 for a plural, the first key in sorted order
    // for a string select, and otherwise a text with &, < and > in it, so that escaping by one
    // engine would show as a difference.
    auto base = [&]() {
        MessageArgs args;
        for (const auto& v : vars) {
            if (numeric.contains(v)) args.push_back({v, 2.0});
            else if (keys.contains(v)) args.push_back({v, *keys[v].begin()});
            else args.push_back({v, "«" + v + " & <x>»"});
        }
        return args;
    };
    // The empty set leaves all variables undefined, which makes both engines write their
    // substitutes for missing values.
    std::vector<MessageArgs> sets{base(), {}};
    for (const auto& [var, ks] : keys) {
        std::vector<fluent::Argument> values;
        if (numeric.contains(var)) {
            // The numbers reach different plural rules and number formats: French puts 0 and 1.5
            // in "one", 1.5 needs a decimal sign and 1234567 needs grouping.
            for (double n : {0.0, 1.0, 3.0, 11.0, 21.0, 1.5, 1234567.0}) values.emplace_back(n);
        } else {
            for (const auto& k : ks) values.emplace_back(k);
            values.emplace_back(std::string("no-such-key"));
        }
        // One variable changes at a time while the others keep their base value, so the sets add
        // up rather than multiply. A message with a single plural variable gets 2 + 7 = 9 sets.
        for (const auto& value : values) {
            MessageArgs args = base();
            for (auto& [name, v] : args)
                if (name == var) v = value;
            sets.push_back(std::move(args));
        }
    }
    return sets;
}

// The environment variable names the parent of node_modules, while the built-in path is used as it
// stands.
std::string node_modules_dir() {
    if (const char* d = std::getenv("ORVANE_NPM_DIR")) return std::string(d) + "/node_modules";
    return ORVANE_FLUENT_DIR;
}

// Returns what the command wrote to standard output. The exit status is dropped: a command that
// fails or cannot start shows up as output that is not the expected JSON.
std::string run(const std::string& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

nlohmann::json to_json(const MessageArgs& args) {
    // Starting from an object makes an empty argument list come out as {} and not as null.
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [name, v] : args) {
        if (auto* s = std::get_if<std::string>(&v)) j[name] = *s;
        else j[name] = std::get<double>(v);
    }
    return j;
}

std::string read_file(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Runs the reference engine on a request; an array of texts (or nulls).
nlohmann::json run_reference(const nlohmann::json& request) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char dir_template[] = "/tmp/orvane-fluent-XXXXXX";
    if (!mkdtemp(dir_template)) return nullptr;
    const fs::path dir = dir_template;
    {
        // The inner block closes the stream, which flushes the request to disk before node is
        // started to read it.
        std::ofstream f(dir / "request.json", std::ios::binary);
        f << request.dump();
    }
    const std::string output = run("node '" ORVANE_TEST_DATA_DIR "/fluent_reference.js' '" + node_modules_dir() + "' '" +
                                   (dir / "request.json").string() + "'");
    fs::remove_all(dir);
    // With exceptions turned off, bad output gives a discarded value. That is not an array, so the
    // callers' check on type and size catches it.
    return nlohmann::json::parse(output, nullptr, false);
}

// Both parts are needed: the package directory must exist and node must run.
bool reference_available() {
    return fs::exists(node_modules_dir() + "/@fluent/bundle") && std::system("node --version > /dev/null 2>&1") == 0;
}

}  // namespace

TEST(Catalogue, EveryLanguageHasEveryEnglishMessageWithTheSameVariables) {
    const Catalogue en = load("en");
    // The count is fixed, so adding or removing an English message means changing this number too.
    EXPECT_EQ(en.messages.size(), 368u);
    EXPECT_EQ(en.terms, std::set<std::string>{"-passphrase-guidance"});
    // Compares each language with English in both directions: the inner loop finds messages that
    // are lacking, and the loop after it finds extra ones.
    for (auto lang : kCatalogueLanguages) {
        const Catalogue c = load(lang);
        EXPECT_EQ(c.terms, en.terms) << lang;
        for (const auto& [id, entry] : en.messages) {
            auto it = c.messages.find(id);
            if (it == c.messages.end()) {
                ADD_FAILURE() << lang << " lacks " << id;
                continue;
            }
            EXPECT_EQ(fluent::variables_of(*it->second), fluent::variables_of(*entry)) << lang << ": " << id;
            // The string keys have to be equal, not just cover the English ones: a translation
            // that adds [many] where English has [one] and [other] fails here.
            std::map<std::string, std::set<std::string>> want, got;
            if (entry->value) selector_keys(*entry->value, want);
            if (it->second->value) selector_keys(*it->second->value, got);
            EXPECT_EQ(got, want) << lang << ": " << id << " selects differently";
        }
        for (const auto& [id, _] : c.messages) EXPECT_TRUE(en.messages.contains(id)) << lang << " has extra " << id;
    }
}

// Numbers written as digits in a text, as tokens ("21" holds no "1").
std::set<std::string> digit_runs(std::string_view text) {
    // Collects whole runs of digits, so a separator splits a number: "1,234" gives "1" and "234".
    std::set<std::string> out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        out.emplace(text.substr(i, j - i));
        // Continues after the run; starting inside it would add its tail as a token of its own.
        i = j;
    }
    return out;
}

// French and Portuguese put 0 (and 1.5) in "one", where English says "0
// reminders": a translated "one" variant that says "a reminder" is wrong there.
TEST(Catalogue, CountedMessagesShowTheNumberWhereEnglishDoes) {
    // English decides what is checked. For a given count it is formatted first, and only if its
    // text shows the number must the other languages show it as well. With n = 1 and an English
    // text like "a reminder" there is no "1", so that number is skipped for all languages.
    const Catalogue en = load("en");
    MessageFormatter formatter;
    size_t counted = 0;
    for (const auto& [id, entry] : en.messages) {
        std::map<std::string, std::set<std::string>> keys;
        if (entry->value) selector_keys(*entry->value, keys);
        // A message can select on several counts; each gets its own round with the four numbers
        // below.
        std::set<std::string> counts;
        for (const auto& [var, ks] : keys)
            if (std::any_of(ks.begin(), ks.end(), is_plural_key)) counts.insert(var);
        if (counts.empty()) continue;
        ++counted;
        for (const auto& count : counts) {
            for (double n : {0.0, 1.0, 2.0, 21.0}) {
                // Other counts stay at 7, so that only this one can show n.
                MessageArgs args;
                for (const auto& v : fluent::variables_of(*entry)) {
                    if (v == count) args.push_back({v, n});
                    else if (counts.contains(v)) args.push_back({v, 7.0});
                    else if (keys.contains(v)) args.push_back({v, *keys[v].begin()});
                    else args.push_back({v, "«" + v + "»"});
                }
                // The values of n are whole numbers, so the cast loses nothing and gives "21" for
                // 21.0.
                const std::string number = std::to_string(static_cast<int>(n));
                const std::string english = formatter.format_message("en", id, args, false);
                if (!digit_runs(english).contains(number)) continue;
                for (auto lang : kCatalogueLanguages) {
                    const std::string text = formatter.format_message(lang, id, args, false);
                    EXPECT_TRUE(digit_runs(text).contains(number))
                        << lang << ": " << id << " with " << count << " = " << number << " reads \"" << text
                        << "\"; English: \"" << english << "\"";
                }
            }
        }
    }
    EXPECT_GE(counted, 20u);  // the walk found the counted messages at all
}

// Collects all cases into one request, so that node starts once for the whole run. The answers
// carry no id and are matched to the cases by position, which is why both loops must follow the
// order of the same vector.
TEST(Catalogue, FormatsLikeTheReferenceEngine) {
    ASSERT_TRUE(reference_available()) << "node and @fluent/bundle (in " << node_modules_dir()
                                       << ") are needed: run scripts/setup";

    nlohmann::json request;
    struct Case {
        std::string lang, id;
        MessageArgs args;
        bool isolate;
    };
    std::vector<Case> cases;
    const Catalogue en = load("en");
    for (auto lang : kCatalogueLanguages) {
        // The reference engine gets the same source texts that are built into the library, grouped
        // by language.
        for (auto res : kCatalogueResources) request["resources"][std::string(lang)].push_back(std::string(*catalogue_source(lang, res)));
        const Catalogue c = load(lang);
        for (const auto& [id, entry] : en.messages) {
            // If the language lacks the message, the arguments are made from the English entry, so
            // the case is still compared.
            auto it = c.messages.find(id);
            for (const auto& args : sample_args(it == c.messages.end() ? *entry : *it->second))
                for (bool isolate : {true, false}) cases.push_back({std::string(lang), id, args, isolate});
        }
    }
    for (const auto& c : cases)
        request["cases"].push_back({{"lang", c.lang}, {"id", c.id}, {"args", to_json(c.args)}, {"isolate", c.isolate}});

    auto reference = run_reference(request);
    // The size has to match before the loop below may index the answers; the start of the output
    // is printed to show a node error.
    ASSERT_TRUE(reference.is_array() && reference.size() == cases.size()) << "node gave: " << reference.dump().substr(0, 500);

    MessageFormatter formatter;
    size_t failures = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        // A null means that the reference found no text for the id; the get<std::string> calls
        // below rely on a string.
        ASSERT_TRUE(reference[i].is_string()) << c.lang << ": " << c.id << " missing in the reference";
        const std::string ours = formatter.format_message(c.lang, c.id, c.args, c.isolate);
        // The counter goes up for each difference, but just the first 20 are printed in full; the
        // final check reports the total.
        if (ours != reference[i].get<std::string>() && ++failures <= 20)
            ADD_FAILURE() << c.lang << ": " << c.id << " args " << to_json(c.args).dump() << " isolate " << c.isolate
                          << "\n ours: " << ours << "\n  ref: " << reference[i].get<std::string>();
    }
    EXPECT_EQ(failures, 0u) << "of " << cases.size() << " cases";
}

// Syntax corners beyond what the catalogues use: multiline text, CRLF, junk,
// attributes, terms with arguments, literals, missing references, cycles.
TEST(FluentEngine, ReadsAndFormatsLikeTheReferenceEngine) {
    // Uses the same request format as the catalogue test, but compares the bundle directly rather
    // than through MessageFormatter.
    ASSERT_TRUE(reference_available()) << "node and @fluent/bundle are needed: run scripts/setup";
    const std::vector<std::string> sources{read_file(fs::path(ORVANE_TEST_DATA_DIR) / "reference_cases.ftl"),
                                           read_file(fs::path(ORVANE_TEST_DATA_DIR) / "reference_crlf.ftl")};
    nlohmann::json request;
    // Both languages get identical sources, so where their results differ it comes from the
    // locale's plural rules and number format.
    request["resources"]["en"] = sources;
    request["resources"]["fr"] = sources;
    // Terms are left out because they cannot be asked for as messages. Messages with attributes
    // alone stay in, and both sides should answer null for them.
    std::vector<std::string> ids;
    for (const auto& src : sources)
        for (const auto& e : fluent::parse_resource(src).entries)
            if (!e->id.starts_with("-")) ids.push_back(e->id);
    // The sets also change the type of a variable and leave some out: "a" is a text in two of
    // them, the number 7 in another and absent from the rest.
    const std::vector<MessageArgs> arg_sets{
        {},
        {{"name", std::string("Ana")}, {"a", std::string("x")}, {"b", std::string("y")}, {"n", 1.0}, {"kind", std::string("b")}, {"x", 2.5}},
        {{"a", std::string("q")}, {"b", std::string("z")}, {"n", 0.0}, {"kind", std::string("zz")}},
        {{"n", 2.0}, {"a", 7.0}, {"b", std::string("y")}},
        {{"n", 1.5}}, {{"n", 1234567.891}}, {{"n", -1.0}},
    };
    struct Case {
        std::string lang, id;
        MessageArgs args;
        bool isolate;
    };
    std::vector<Case> cases;
    for (std::string lang : {"en", "fr"})
        for (const auto& id : ids)
            for (const auto& args : arg_sets)
                for (bool isolate : {true, false}) cases.push_back({lang, id, args, isolate});
    for (const auto& c : cases)
        request["cases"].push_back({{"lang", c.lang}, {"id", c.id}, {"args", to_json(c.args)}, {"isolate", c.isolate}});
    auto reference = run_reference(request);
    ASSERT_TRUE(reference.is_array() && reference.size() == cases.size()) << reference.dump().substr(0, 500);

    // Bundles are built once per language and isolation setting, four in all, and shared by the
    // cases. The case loop uses the same two lists, so the lookup below finds an existing bundle.
    std::map<std::pair<std::string, bool>, std::unique_ptr<fluent::Bundle>> bundles;
    for (std::string lang : {"en", "fr"})
        for (bool isolate : {true, false}) {
            auto b = std::make_unique<fluent::Bundle>(lang, isolate);
            // Both files go into one bundle, in the order in which the request lists them, since a
            // later definition replaces an earlier one with the same id.
            for (const auto& src : sources) b->add_resource(fluent::parse_resource(src));
            bundles[{lang, isolate}] = std::move(b);
        }
    size_t failures = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const auto& bundle = *bundles[{c.lang, c.isolate}];
        const fluent::Entry* m = bundle.message(c.id);
        // A missing message or one without a value becomes JSON null, so the engines must also
        // agree on what has no text.
        nlohmann::json ours = (m && m->value) ? nlohmann::json(bundle.format_pattern(*m->value, c.args)) : nlohmann::json();
        if (ours != reference[i] && ++failures <= 20)
            ADD_FAILURE() << c.lang << ": " << c.id << " args " << to_json(c.args).dump() << " isolate " << c.isolate
                          << "\n ours: " << ours.dump() << "\n  ref: " << reference[i].dump();
    }
    EXPECT_EQ(failures, 0u) << "of " << cases.size() << " cases";
}
