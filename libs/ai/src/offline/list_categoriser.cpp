/*
 * Sorts list entries into shopping categories, either from a language model's reply or with the
 * built-in classifiers alone. For the model it supplies the prompt and schema and then reads the
 * reply, where item texts are only matched against the user's entries; entries left over go to the
 * offline classifier. English category names are the internal keys, and the tables here add
 * translations, icons and sort ranks. write_categorized_list turns either result into JSON.
 */
#include "orvane/ai/offline/list_categoriser.hpp"

#include <algorithm>
#include <array>

#include "orvane/ai/offline/reply_language.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/nlp/word_fold.hpp"

namespace orvane::ai::offline {

using nlohmann::json;

namespace {

// english is the lookup key; the other names serve for display and for recognising a translated
// category.
struct Category {
    std::string_view english, icon, de, es, fr, pt;
    // Position in offline lists, lowest first.
    int rank;
};

// Translations follow the field order de, es, fr, pt. All are string views, so a swapped pair
// would still compile.
constexpr std::array<Category, 11> categories{{
    {"Produce", "\U0001F34E", "Obst & Gem\u00fcse", "Frutas y verduras", "Fruits et l\u00e9gumes", "Hortifr\u00fati", 1},
    {"Dairy & Refrigerated", "\U0001F9C0", "Milchprodukte & K\u00fchlregal", "L\u00e1cteos y refrigerados",
     "Produits laitiers et frais", "Latic\u00ednios e frios", 2},
    {"Bakery", "\U0001F35E", "Backwaren", "Panader\u00eda", "Boulangerie", "Padaria", 3},
    {"Meat & Seafood", "\U0001F969", "Fleisch & Fisch", "Carne y pescado", "Viandes et poissons", "Carnes e peixes", 4},
    {"Pantry", "\U0001F96B", "Vorr\u00e4te", "Despensa", "\u00c9picerie", "Mercearia", 5},
    {"Frozen", "\U0001F9CA", "Tiefk\u00fchlkost", "Congelados", "Surgel\u00e9s", "Congelados", 6},
    {"Beverages", "\u2615", "Getr\u00e4nke", "Bebidas", "Boissons", "Bebidas", 7},
    {"Snacks", "\U0001F37F", "Snacks & S\u00fc\u00dfes", "Snacks y dulces", "Snacks et sucreries", "Petiscos e doces", 8},
    {"Household", "\U0001F9F9", "Haushalt", "Hogar y limpieza", "Entretien", "Limpeza e casa", 9},
    {"Personal Care", "\U0001F9F4", "Drogerie", "Cuidado personal", "Hygi\u00e8ne et soins", "Higiene pessoal", 10},
    {"Other", "\U0001F4E6", "Sonstiges", "Otros", "Autres", "Outros", 99},
}};

struct IconName {
    std::string_view name, icon;
};

// Names must be lowercase, as category_icon lowers its lookup. The array size must equal the
// number of entries: a spare slot would have an empty name and icon, and a blank category name
// would match it. Some names, such as "tools", have no category above and serve names from outside
// that table.
constexpr std::array<IconName, 40> icon_names{{
    {"produce", "\U0001F34E"}, {"fruits", "\U0001F34E"}, {"vegetables", "\U0001F34E"},
    {"dairy & refrigerated", "\U0001F9C0"}, {"dairy", "\U0001F9C0"}, {"eggs", "\U0001F9C0"},
    {"cheese", "\U0001F9C0"}, {"refrigerated", "\U0001F9C0"},
    {"bakery", "\U0001F35E"}, {"bread", "\U0001F35E"},
    {"meat & seafood", "\U0001F969"}, {"meat", "\U0001F969"}, {"deli", "\U0001F969"}, {"seafood", "\U0001F969"},
    {"poultry", "\U0001F969"},
    {"pantry", "\U0001F96B"}, {"pasta", "\U0001F96B"}, {"spices", "\U0001F96B"}, {"grains", "\U0001F96B"},
    {"canned goods", "\U0001F96B"},
    {"frozen", "\U0001F9CA"}, {"ice cream", "\U0001F9CA"},
    {"beverages", "\u2615"}, {"drinks", "\u2615"}, {"coffee", "\u2615"}, {"tea", "\u2615"},
    {"snacks", "\U0001F37F"}, {"chips", "\U0001F37F"}, {"sweets", "\U0001F37F"},
    {"household", "\U0001F9F9"}, {"cleaning", "\U0001F9F9"}, {"paper goods", "\U0001F9F9"},
    {"personal care", "\U0001F9F4"}, {"health", "\U0001F9F4"}, {"pharmacy", "\U0001F9F4"},
    {"office", "\U0001F4CE"}, {"stationery", "\U0001F4CE"},
    {"tools", "\U0001F527"}, {"hardware", "\U0001F527"},
    {"other", "\U0001F4E6"},
}};

// Lowers once more after folding, so the key is lowercase whatever the fold yields.
std::string prepared(std::string_view s) {
    return base::to_lower(nlp::fold_for_lexicon(base::to_lower(base::trim_white_space(s))));
}

// The tag must match exactly: "pt-BR" is known, a bare "pt" falls through to English.
std::string_view display_in(const Category& c, std::string_view language) {
    if (language == "de") return c.de;
    if (language == "es") return c.es;
    if (language == "fr") return c.fr;
    if (language == "pt-BR") return c.pt;
    return c.english;
}

}  // namespace

// The match is exact and case-sensitive. An unknown name comes back unchanged.
std::string localized_category_name(std::string_view english, std::string_view language) {
    for (const auto& c : categories)
        if (c.english == english) return std::string(display_in(c, language));
    return std::string(english);
}

// Accepts a category name in any of the table's languages. "Backwaren" is traced back to "Bakery",
// lowered to "bakery" and then found in icon_names.
std::string category_icon(std::string_view name) {
    const auto key = prepared(name);
    std::string english;
    for (const auto& c : categories) {
        for (auto d : {c.de, c.es, c.fr, c.pt})
            if (prepared(d) == key) {
                english = std::string(c.english);
                break;
            }
        // The break above leaves only the inner loop, so this one ends the search.
        if (!english.empty()) break;
    }
    // A name that is no known translation is looked up as it stands, which covers English names
    // and extras such as "cheese".
    const std::string lookup = english.empty() ? base::to_lower(base::trim_white_space(name)) : base::to_lower(english);
    for (const auto& i : icon_names)
        if (i.name == lookup) return std::string(i.icon);
    return "\U0001F4E6";
}

// Unknown names share rank 99 with "Other" and so sort to the end.
int category_rank(std::string_view english) {
    for (const auto& c : categories)
        if (c.english == english) return c.rank;
    return 99;
}

// Makes the key that pairs reply items with entries: "  Whole   Milk " becomes "whole milk".
// Accents are not folded here, unlike in prepared.
std::string item_match_key(std::string_view text) {
    std::string joined;
    std::string_view rest = text;
    while (true) {
        rest = base::trim_white_space_start(rest);
        if (rest.empty()) break;
        std::size_t end = 0;
        while (end < rest.size()) {
            const auto d = base::decode_utf8_at(rest, end);
            if (base::is_white_space(d.scalar)) break;
            end += d.length;
        }
        if (!joined.empty()) joined += ' ';
        joined.append(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    return base::to_lower(joined);
}

// Adds entries to the group of that name, ignoring ASCII case, or appends a new group. An existing
// group keeps its own name and icon, and the new icon is dropped.
void add_to_groups(std::vector<CategoryGroup>& groups, std::string name, std::string icon,
                   std::vector<std::string> entries) {
    for (auto& g : groups)
        if (base::ascii_iequals(g.category, name)) {
            g.items.insert(g.items.end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
            return;
        }
    groups.push_back({std::move(name), std::move(icon), std::move(entries)});
}

const ReplySchema& categorized_list_schema() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const ReplySchema schema{
        "categorized_list", "The input items grouped into categories, each item exactly once.",
        json::parse(R"({"type":"object","properties":{"groups":{"type":"array","items":{"type":"object",
            "properties":{"category":{"type":"string"},"icon":{"type":"string"},
            "items":{"type":"array","items":{"type":"string"}}},
            "required":["category","icon","items"],"additionalProperties":false}}},
            "required":["groups"],"additionalProperties":false})")};
    return schema;
}

// Names ten of the eleven categories as examples, in the language of the reply, so that the
// model's names can line up with the table.
std::string categorizer_system_prompt(std::string_view language_tag) {
    const auto language = content_language(language_tag);
    std::string examples;
    for (const auto& c : categories) {
        if (c.english == "Snacks") continue;
        if (!examples.empty()) examples += ", ";
        examples += "'" + localized_category_name(c.english, language) + "'";
    }
    return "You are an intelligent shopping and errand categorizer. Group the provided items into supermarket aisles "
           "or logical categories (e.g., " +
           examples +
           "). RULES: 1. Place every input item exactly once, spelled exactly as given. Never add, merge or rename "
           "items. 2. Assign a suitable single-character emoji icon to each category. 3. Output strictly valid JSON "
           "matching this schema: {\"groups\": [{ \"category\": \"Produce\", \"icon\": \"\U0001F34E\", \"items\": "
           "[\"Apples\", \"Kale\"] }]} " +
           language_instruction("every category name", language_tag);
}

// Fails only if the reply does not parse or has no groups array. Malformed groups and items inside
// it are tolerated, and each non-blank entry ends up in the result exactly once.
std::expected<CategorizedList, std::string> parse_categorization_reply(std::string_view reply,
                                                                       const std::vector<std::string>& entries,
                                                                       std::string_view model_tag,
                                                                       std::string_view language_tag) {
    auto value = parse_reply_json(reply);
    if (!value) return std::unexpected(value.error());
    if (!value->is_object() || !value->contains("groups") || !(*value)["groups"].is_array())
        return std::unexpected("Missing 'groups' array in categorization JSON");
    const auto language = content_language(language_tag);
    // Entries not yet placed, as match key and original text. The output takes the original text,
    // so a reply that changes case or spacing does not alter the user's wording.
    std::vector<std::pair<std::string, std::string>> pending;
    for (const auto& e : entries) {
        const auto trimmed = base::trim_white_space(e);
        if (!trimmed.empty()) pending.emplace_back(item_match_key(trimmed), std::string(trimmed));
    }
    CategorizedList out{{}, std::string(model_tag), std::nullopt};
    for (const auto& g : (*value)["groups"]) {
        std::string name;
        if (g.is_object() && g.contains("category") && g["category"].is_string())
            name = shorten_text(g["category"].get_ref<const std::string&>(), 40);
        // A missing or empty category falls back to the localized "Other", so its items are still
        // placed.
        if (name.empty()) name = localized_category_name("Other", language);
        std::string icon;
        if (g.is_object() && g.contains("icon") && g["icon"].is_string()) {
            const auto t = base::trim_white_space(g["icon"].get_ref<const std::string&>());
            // Counts scalars, not bytes, as one visible emoji can consist of several. A longer
            // text is ignored and category_icon chooses instead.
            if (!t.empty() && base::count_scalars(t) <= 8) icon = std::string(t);
        }
        if (icon.empty()) icon = category_icon(name);
        std::vector<std::string> placed;
        if (g.is_object() && g.contains("items") && g["items"].is_array()) {
            for (const auto& item : g["items"]) {
                if (!item.is_string()) continue;
                const auto key = item_match_key(item.get_ref<const std::string&>());
                // An item that matches no pending entry is skipped, so the model cannot add items.
                auto it = std::find_if(pending.begin(), pending.end(), [&](const auto& p) { return p.first == key; });
                if (it == pending.end()) continue;
                placed.push_back(std::move(it->second));
                // Each match uses up one entry. If "Milk" was entered twice, the reply must name
                // it twice, or the second one goes to the classifier below.
                pending.erase(it);
            }
        }
        // A group in which nothing was placed is left out.
        if (!placed.empty()) add_to_groups(out.groups, std::move(name), std::move(icon), std::move(placed));
    }
    // Whatever the reply missed is classified offline. It joins a group from the reply when the
    // names agree, else it starts a new one at the end.
    for (auto& [key, entry] : pending) {
        auto c = classify_grocery_item(entry, language_tag);
        add_to_groups(out.groups, std::move(c.name), std::move(c.icon), {std::move(entry)});
    }
    return out;
}

// Groups entries without a model. Blank entries are skipped, and duplicates are kept.
CategorizedList categorize_offline(const std::vector<std::string>& entries, std::string_view language_tag) {
    const auto language = content_language(language_tag);
    // Holds the English key beside the localized group, since grouping and ranking work on English
    // names.
    struct Working {
        std::string english;
        CategoryGroup group;
    };
    std::vector<Working> working;
    for (const auto& e : entries) {
        const auto trimmed = base::trim_white_space(e);
        if (trimmed.empty()) continue;
        // Languages other than English may find no category, and the entry then goes to "Other".
        const std::string english = language == "en" ? classify_english(trimmed).name
                                                      : classify_in_language(trimmed, language).value_or("Other");
        auto it = std::find_if(working.begin(), working.end(), [&](const Working& w) { return w.english == english; });
        if (it != working.end()) {
            it->group.items.emplace_back(trimmed);
        } else {
            working.push_back(
                {english, {localized_category_name(english, language), category_icon(english), {std::string(trimmed)}}});
        }
    }
    // Orders groups by rank, so Produce (1) comes before Bakery (3) and "Other" (99) is last.
    // Entries inside a group keep their input order.
    std::stable_sort(working.begin(), working.end(),
                     [](const Working& a, const Working& b) { return category_rank(a.english) < category_rank(b.english); });
    CategorizedList out{{}, "heuristic", std::nullopt};
    for (auto& w : working) out.groups.push_back(std::move(w.group));
    return out;
}

// Writes groups first, then provider_used and fallback_notice. Each begin call needs its matching
// end call in reverse order, or the JSON would not nest properly.
std::string write_categorized_list(const CategorizedList& list) {
    std::string out;
    base::json::Writer w(out);
    w.begin_object().key("groups").begin_array();
    for (const auto& g : list.groups) {
        w.begin_object().member("category", g.category).member("icon", g.icon).key("items").begin_array();
        for (const auto& i : g.items) w.string(i);
        w.end_array().end_object();
    }
    w.end_array().member("provider_used", list.provider_used).member("fallback_notice", list.fallback_notice);
    w.end_object();
    return out;
}

}  // namespace orvane::ai::offline
