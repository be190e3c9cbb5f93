/*
 * Pins down the text helpers that let imported headings, column names and cells be compared or
 * written out. Folding reduces a label to a plain comparable form, and the inbox names are
 * expected already folded; the other helpers measure spelling distance, trim ends, list catalogue
 * languages and spot cells that need a leading apostrophe.
 */
#include "orvane/archive/import/labels.hpp"

#include <gtest/gtest.h>

#include "../support/export_fixture.hpp"

namespace orvane::archive {
namespace {

// Case, accents and stray combining marks go, ß becomes ss, and runs of spaces, underscores,
// hyphens or dots shrink to one space, so " - " folds to nothing. Apostrophe variants become the
// plain one. Greek capital sigma at the end of a word must give the final form ς.
TEST(Labels, FoldMakesLabelsComparable) {
    struct Case {
        std::string_view text, folded;
    } cases[] = {
        {"  Fecha de Vencimiento  ", "fecha de vencimiento"},
        {"Date_d’Échéance", "date d'echeance"},
        {"Fällig-am", "fallig am"},
        {"Straße", "strasse"},
        {"STRASSE", "strasse"},
        {"e.g.\u00A0mark", "e g mark"},
        {"a`b\u02BCc", "a'b'c"},
        {"Ça\t\n va", "ca va"},
        {"x\u0308\u1AB0\u1DC0\u20D0\uFE20y", "xy"},
        {"ΣΊΣΥΦΟΣ", "σισυφος"},
        {"", ""},
        {" - ", ""},
        {"Prévue le", "prevue le"},
    };
    for (const auto& k : cases) EXPECT_EQ(fold_label(k.text), k.folded) << k.text;
}

// Only the first character counts: " =x" and "'=x" stay as they are.
TEST(Labels, FormulaGuardTakesTheSixOpenings) {
    struct Case {
        std::string_view cell, written;
    } cases[] = {
        {"=1+1", "'=1+1"}, {"+1", "'+1"},   {"-2", "'-2"},   {"@a", "'@a"}, {"\tx", "'\tx"},
        {"\rx", "'\rx"},   {"", ""},        {"a=b", "a=b"},  {" =x", " =x"}, {"'=x", "'=x"},
        {"[x] Buy", "[x] Buy"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(needs_formula_guard(k.cell) ? "'" + std::string(k.cell) : std::string(k.cell), k.written) << k.cell;
}

// The development languages are appended after the regular ones, so the setting doesn't disturb
// the usual order.
TEST(Labels, CatalogueLanguagesStartWithEnglishOnce) {
    i18n::FixedEnvironment plain;
    EXPECT_EQ(catalog_languages(plain), (std::vector<std::string>{"en", "es", "fr", "de", "pt-BR"}));
    i18n::FixedEnvironment sandbox{{"ORVANE_DEV_SANDBOX", "1"}};
    EXPECT_EQ(catalog_languages(sandbox),
              (std::vector<std::string>{"en", "es", "fr", "de", "pt-BR", "en-XA", "en-XB"}));
}

// Distance is counted in code points, not bytes: tâche is 5 away from the empty text though UTF-8
// stores it in six bytes. Moving a letter costs two edits, as in abc and cab.
TEST(Labels, DistanceCountsScalarEdits) {
    struct Case {
        std::string_view a, b;
        std::size_t distance;
    } cases[] = {
        {"", "", 0},          {"", "tâche", 5},      {"title", "", 5},        {"tittle", "title", 1},
        {"fechas", "fecha", 1}, {"tache", "tâche", 1}, {"kitten", "sitting", 3}, {"abc", "cab", 2},
        {"état", "etat", 1},  {"date", "date", 0},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(label_distance(k.a, k.b), k.distance) << k.a << " / " << k.b;
        // The distance must not depend on which text comes first.
        EXPECT_EQ(label_distance(k.b, k.a), k.distance) << k.b << " / " << k.a;
    }
}

// Whole runs are removed at both ends and inner ones survive: "a "b"" in quotes loses one quote in
// front and two behind. Curly quotes are not trimmed.
TEST(Labels, TrimsCleanTheEndsOnly) {
    struct Case {
        std::string_view text, spaces_and_commas, quotes;
    } cases[] = {
        {" , a, b ,\u00A0", "a, b", " , a, b ,\u00A0"},
        {"\"\"x\"\"", "\"\"x\"\"", "x"},
        {"\"a \"b\"\"", "\"a \"b\"\"", "a \"b"},
        {",,,", "", ",,,"},
        {"", "", ""},
        {"\u201Cx\u201D", "\u201Cx\u201D", "\u201Cx\u201D"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(trim_spaces_and_commas(k.text), k.spaces_and_commas) << k.text;
        EXPECT_EQ(trim_quotes(k.text), k.quotes) << k.text;
    }
}

TEST(Labels, InboxNamesAreFoldedAndEachOnce) {
    testing::Catalogue c;
    // The catalogue's Inbox words of German and Portuguese repeat built-in ones.
    EXPECT_EQ(inbox_heading_names(c.texts),
              (std::vector<std::string>{"inbox", "bandeja de entrada", "boite de reception", "eingang",
                                        "caixa de entrada", "entrada"}));
}

}  // namespace
}  // namespace orvane::archive
