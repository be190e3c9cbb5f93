#include "orvane/archive/import/labels.hpp"

#include <gtest/gtest.h>

namespace orvane::archive {
namespace {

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

TEST(Labels, FormulaGuardTakesTheSixOpenings) {
    struct Case {
        std::string_view cell, written;
    } cases[] = {
        {"=1+1", "'=1+1"}, {"+1", "'+1"},   {"-2", "'-2"},   {"@a", "'@a"}, {"\tx", "'\tx"},
        {"\rx", "'\rx"},   {"", ""},        {"a=b", "a=b"},  {" =x", " =x"}, {"'=x", "'=x"},
        {"[x] Buy", "[x] Buy"},
    };
    for (const auto& k : cases) EXPECT_EQ(escape_csv_formula(k.cell), k.written) << k.cell;
}

TEST(Labels, CatalogueLanguagesStartWithEnglishOnce) {
    i18n::FixedEnvironment plain;
    EXPECT_EQ(catalog_languages(plain), (std::vector<std::string>{"en", "es", "fr", "de", "pt-BR"}));
    i18n::FixedEnvironment sandbox{{"ORVANE_DEV_SANDBOX", "1"}};
    EXPECT_EQ(catalog_languages(sandbox),
              (std::vector<std::string>{"en", "es", "fr", "de", "pt-BR", "en-XA", "en-XB"}));
}

}  // namespace
}  // namespace orvane::archive
