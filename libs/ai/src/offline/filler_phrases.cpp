// The filler phrases of step titles by content language, and the English
// waiting leads, device leads and device words.
#include "offline/filler_phrases.hpp"

namespace orvane::ai::offline {

namespace {

// Each phrase is searched as a substring of the normalized title, so entries need lower case,
// straight apostrophes and single blanks. "Water plants as needed" is filler through "as needed".
constexpr std::string_view english[] = {
    "keep going",  "check it off", "until it's done", "until it is done", "get started",
    "think about it", "do the task", "finish the task", "work on it",   "just do it",
    "start the task", "if it's a business", "if needed", "if necessary", "as needed"};
// The comma belongs to the first phrase: "mach weiter bis" without it does not match.
constexpr std::string_view german[] = {"mach weiter, bis", "hak es ab", "bei einer firma", "falls n\u00f6tig",
                                       "bei bedarf"};
constexpr std::string_view spanish[] = {"sigue hasta", "m\u00e1rcalo como hecho", "si es una empresa",
                                        "si hace falta", "si es necesario"};
constexpr std::string_view french[] = {"continuez jusqu'\u00e0", "cochez la t\u00e2che",
                                       "s'il s'agit d'une entreprise", "si n\u00e9cessaire", "si besoin"};
constexpr std::string_view portuguese[] = {"continue at\u00e9", "marque como conclu\u00edda", "se for uma empresa",
                                           "se necess\u00e1rio", "se precisar"};

// Tested at the start of the title only. The blank after "await" keeps "awaiting" from matching.
constexpr std::string_view waiting[] = {"wait for", "wait until", "wait while", "await "};
// The blanks at the end make the lead a whole word: "tap " does not match "tape the box".
constexpr std::string_view device[] = {"open ",         "select ",         "unlock your",       "turn on your",
                                       "find and turn on", "pick up your phone", "grab your phone", "tap ",
                                       "click ",        "press the",       "launch ",           "log in to your",
                                       "log into your", "sign in to your"};
// Compared with whole words, so a plural needs an entry of its own, as "contact" and "contacts"
// have.
constexpr std::string_view device_word_list[] = {
    "app",    "tab",     "icon",    "phone",   "email",    "inbox",   "e-mail",   "laptop", "button",   "window", "screen",
    "browser", "contact", "website", "account", "computer", "contacts", "software", "calendar", "messages", "messaging"};

}  // namespace

// A language without a list of its own gets the English phrases. The spans point at constant
// arrays, so they stay valid for the whole run.
std::span<const std::string_view> filler_phrases(std::string_view content_language) {
    if (content_language == "de") return german;
    if (content_language == "es") return spanish;
    if (content_language == "fr") return french;
    if (content_language == "pt-BR") return portuguese;
    return english;
}
std::span<const std::string_view> waiting_leads() { return waiting; }
std::span<const std::string_view> device_leads() { return device; }
std::span<const std::string_view> device_words() { return device_word_list; }

}  // namespace orvane::ai::offline
