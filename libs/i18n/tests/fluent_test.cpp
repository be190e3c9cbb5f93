/*
 * Tests the Fluent parser and bundle on small sources written in place, without node. Most tests
 * parse a source into a bundle through the fixture and compare the formatted text; others look at
 * the parsed entries, the skip count or the list of errors. Together they cover plural choice,
 * isolation marks, references, recovery from broken input and number parsing under another process
 * locale.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "orvane/i18n/fluent.hpp"
#include "orvane/testing/decimal_comma_locale.hpp"
#include "orvane/testing/fluent_variables.hpp"

using namespace orvane::i18n::fluent;

namespace {

// U+2068 opens a bidirectional isolate and U+2069 closes it; they keep the direction of an
// inserted value from disturbing the text around it.
const char kFsi[] = "\u2068";
const char kPdi[] = "\u2069";

// Holds one bundle filled from one source. Isolation is off unless asked for, so that expected
// texts need no invisible marks.
struct Fixture {
    Bundle bundle;
    Fixture(const char* locale, const char* src, bool isolate = false, Transform tr = {})
        : bundle(locale, isolate, std::move(tr)) {
        bundle.add_resource(parse_resource(src));
    }
    std::string fmt(const char* id, const Arguments& args = {}, std::vector<ResolveError>* errors = nullptr) const {
        const Entry* m = bundle.message(id);
        // The same answer stands for a message that is absent and for one that has no value; a
        // test that needs to tell them apart asks the bundle itself.
        if (!m || !m->value) return "<none>";
        return bundle.format_pattern(*m->value, args, errors);
    }
};

// Mixes an exact number key with plural categories. French counts 0 as "one", yet the result is
// "none" because [0] matches the number itself.
constexpr const char* kPlural = R"(
count =
    { $n ->
        [0] none
        [one] one item
        [few] a few
        [many] many
       *[other] { $n } items
    }
)";

}  // namespace

TEST(Fluent, PluralCategoriesPerLanguage) {
    struct Case {
        const char* locale;
        double n;
        std::string out;
    };
    // The expected texts also pin number formats: German writes 1.234,5, while Spanish leaves 1234
    // ungrouped because it starts grouping at five digits. A million is "many" in French and
    // Spanish.
    const Case cases[] = {
        {"en", 1, "one item"}, {"en", 0, "none"}, {"en", 2, "2 items"}, {"en", 1.5, "1.5 items"},
        {"fr", 0, "none"},     {"fr", 1, "one item"}, {"fr", 1.5, "one item"}, {"fr", 2, "2 items"},
        {"fr", 1000000, "many"}, {"es", 1, "one item"}, {"es", 1000000, "many"}, {"es", 5, "5 items"},
        {"de", 1, "one item"}, {"de", 1234.5, "1.234,5 items"}, {"pt-BR", 0, "none"}, {"pt-BR", 1.5, "one item"},
        {"pt-BR", 2, "2 items"}, {"en", 1234567, "1,234,567 items"}, {"es", 1234, "1234 items"},
    };
    for (const auto& c : cases) {
        Fixture f(c.locale, kPlural);
        EXPECT_EQ(f.fmt("count", {{"n", c.n}}), c.out) << c.locale << " " << c.n;
    }
}

TEST(Fluent, IsolationMarksOnlyAroundPlaceablesAmongText) {
    const char* src = "greet = Hello { $name }!\nonly = { $name }\nsel = { $n ->\n  [one] one { $n }\n *[other] many\n}\n";
    Fixture on("en", src, true), off("en", src, false);
    EXPECT_EQ(on.fmt("greet", {{"name", std::string("Ana")}}), std::string("Hello ") + kFsi + "Ana" + kPdi + "!");
    EXPECT_EQ(off.fmt("greet", {{"name", std::string("Ana")}}), "Hello Ana!");
    EXPECT_EQ(on.fmt("only", {{"name", std::string("Ana")}}), "Ana");
    // The select is the whole message and gets no marks, but { $n } stands next to text inside its
    // variant and does.
    EXPECT_EQ(on.fmt("sel", {{"n", 1.0}}), std::string("one ") + kFsi + "1" + kPdi);
}

TEST(Fluent, ReferencesTermsAndStringSelectors) {
    const char* src = R"(
-brand = Orvane
-guide = Use { $min } words or more.
word = ERASE
confirm = Type { word } to confirm.
about = { -brand } keeps it.
guided = Short. { -guide(min: 4) }
os = { $os ->
    [macos] Mac
    [linux] Linux
   *[windows] PC
}
literal = { "{" }braces{ "\u00e9" }
number = { 3.50 }
)";
    // In this source -guide is called with min: 4, so the 9 passed by the caller must not reach
    // it. A missing or unknown $os takes the starred variant, and 3.50 keeps the decimals it was
    // written with.
    Fixture f("en", src);
    EXPECT_EQ(f.fmt("confirm"), "Type ERASE to confirm.");
    EXPECT_EQ(f.fmt("about"), "Orvane keeps it.");
    EXPECT_EQ(f.fmt("guided", {{"min", 9.0}}), "Short. Use 4 words or more.");  // terms see only their own args
    EXPECT_EQ(f.fmt("os", {{"os", std::string("linux")}}), "Linux");
    EXPECT_EQ(f.fmt("os", {{"os", std::string("beos")}}), "PC");
    EXPECT_EQ(f.fmt("os"), "PC");
    EXPECT_EQ(f.fmt("literal"), "{braces\u00e9");
    EXPECT_EQ(f.fmt("number"), "3.50");
    // Terms live apart from messages: asking for one by id gives null even though references to it
    // work.
    EXPECT_EQ(f.bundle.message("-brand"), nullptr);
}

TEST(Fluent, ResolutionErrorsLeaveSubstitutes) {
    // A failed reference does not stop the message: its own source form is written in its place,
    // and the errors are listed in the order of the text. FOO loses its argument and appears as
    // FOO().
    const char* src = "a = Hi { $who } and { nobody } and { -nothing } and { FOO($x) }\nloop = { loop }\n";
    Fixture f("en", src);
    std::vector<ResolveError> errors;
    EXPECT_EQ(f.fmt("a", {}, &errors), "Hi {$who} and {nobody} and {-nothing} and {FOO()}");
    using Code = ResolveError::Code;
    EXPECT_EQ(errors, (std::vector<ResolveError>{{Code::unknown_variable, "$who"},
                                                 {Code::unknown_message, "nobody"},
                                                 {Code::unknown_term, "-nothing"},
                                                 {Code::unknown_function, "FOO()"}}));
    errors.clear();
    // A message that refers to itself ends with a fixed substitute and one error instead of
    // endless recursion.
    EXPECT_EQ(f.fmt("loop", {}, &errors), "{???}");
    EXPECT_EQ(errors, (std::vector<ResolveError>{{Code::cyclic_reference, ""}}));
}

TEST(Fluent, BrokenEntriesAreSkippedAlone) {
    const char* src = R"(
# comment
good-one = First
bad = { $x
good-two = Second
bad-brace = oops }
   indented = not an entry
sel-no-default = { $n ->
    [one] x
}
multi =
    Line one
      indented more
    line three
attr-only =
    .label = Label
good-three = Third
)";
    auto res = parse_resource(src);
    // The three are bad, bad-brace and sel-no-default. Parsing resumes at the next line that can
    // start an entry, so the indented lines after a broken one belong to it and are not counted
    // again.
    EXPECT_EQ(res.skipped, 3u);
    Fixture f("en", src);
    EXPECT_EQ(f.fmt("good-one"), "First");
    EXPECT_EQ(f.fmt("good-two"), "Second");
    EXPECT_EQ(f.fmt("good-three"), "Third");
    // The indentation shared by all lines, four spaces, is removed; the second line has six and
    // keeps two.
    EXPECT_EQ(f.fmt("multi"), "Line one\n  indented more\nline three");
    EXPECT_EQ(f.fmt("bad"), "<none>");
    // A message with attributes alone is valid: it is found in the bundle but has no value.
    ASSERT_NE(f.bundle.message("attr-only"), nullptr);
    EXPECT_FALSE(f.bundle.message("attr-only")->value);
}

TEST(Fluent, LaterDefinitionsReplaceEarlierOnes) {
    // Replacement works per id, so the second resource changes x and leaves y from the first.
    Bundle b("en", false);
    b.add_resource(parse_resource("x = one\ny = keep\n"));
    b.add_resource(parse_resource("x = two\n"));
    EXPECT_EQ(b.format_pattern(*b.message("x")->value, {}), "two");
    EXPECT_EQ(b.format_pattern(*b.message("y")->value, {}), "keep");
}

TEST(Fluent, TransformTouchesOnlyLiteralText) {
    // The transform is called for each stretch of text, "ab " and " cd " here. Neither the
    // variable's value nor the quoted literal passes through it.
    Fixture f("en", "m = ab { $v } cd { \"lit\" }\n", false, [](std::string_view s) { return "<" + std::string(s) + ">"; });
    EXPECT_EQ(f.fmt("m", {{"v", std::string("val")}}), "<ab >val< cd >lit");
}

TEST(Fluent, VariablesOf) {
    // $a occurs twice but is listed once, $c is found inside a variant, and k is an argument name
    // of the term rather than a variable.
    auto res = parse_resource("m = { $a } { $b -> \n [x] { $c }\n *[y] z\n} { -t(k: 1) } { $a }\n");
    ASSERT_EQ(res.entries.size(), 1u);
    EXPECT_EQ(variables_of(*res.entries[0]), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Fluent, NumberLiteralsIgnoreTheProcessLocale) {
    orvane::testing::DecimalCommaLocale locale;
    if (!locale) GTEST_SKIP() << "no decimal-comma locale is installed and localedef could not build one";
    // Under a decimal comma strtod stops at the point and returns 1. Without this check the test
    // could pass in an ordinary locale and prove nothing.
    ASSERT_EQ(std::strtod("1.5", nullptr), 1.0) << "the locale in use does not have a decimal comma";
    auto res = parse_resource("n = { -1.5 }\nkey = { $n ->\n [2.25] matched\n *[other] missed\n}\nshown = { 3.50 }\n");
    ASSERT_EQ(res.entries.size(), 3u);
    const auto& el = res.entries[0]->value->elements.at(0);
    const auto& literal = std::get<NumberLiteral>(std::get<ExpressionPtr>(el.value)->value);
    EXPECT_EQ(literal.value, -1.5) ;
    // Precision is the number of digits after the point, one for -1.5; it is what lets 3.50 be
    // shown with its zero.
    EXPECT_EQ(literal.precision, 1);
    Fixture f("en", "key = { $n ->\n [2.25] matched\n *[other] missed\n}\nshown = { 3.50 }\n");
    // Matches only if the key [2.25] was parsed in full; cut off at the point it would be 2 and
    // the default would be taken.
    EXPECT_EQ(f.fmt("key", {{"n", 2.25}}), "matched");
    EXPECT_EQ(f.fmt("shown"), "3.50");
}
