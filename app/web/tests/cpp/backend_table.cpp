// Prints what the back end writes, for the page's tests to compare with their
// own. Reads one request per line and answers one line each ("-" for none):
//   date <tag> <year> <month> <day> <short|medium|long>   a locale date
//   accent <text> / rtl <text>                            a pseudo-locale transform
//   message <tag> <plain|isolated> <id> <JSON object>     a catalogue message
// Texts are answered as JSON strings, so any character survives the line.
#include <nlohmann/json.hpp>

#include <iostream>
#include <sstream>
#include <string>

#include "orvane/i18n/date_format.hpp"
#include "orvane/i18n/languages.hpp"
#include "orvane/i18n/messages.hpp"

namespace {

using namespace orvane::i18n;

std::string answer(const std::string& line, const MessageFormatter& formatter) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    if (kind == "date") {
        std::string tag, length;
        int year = 0, month = 0, day = 0;
        if (!(in >> tag >> year >> month >> day >> length)) return "-";
        const DateLength l = length == "long" ? DateLength::long_ : length == "medium" ? DateLength::medium : DateLength::short_;
        auto text = format_date_in_locale(tag, static_cast<int16_t>(year), static_cast<uint8_t>(month),
                                          static_cast<uint8_t>(day), l);
        return text ? nlohmann::json(*text).dump() : "-";
    }
    if (kind == "accent" || kind == "rtl") {
        std::string text = line.size() > kind.size() + 1 ? line.substr(kind.size() + 1) : "";
        text = nlohmann::json::parse(text).get<std::string>();
        return nlohmann::json(kind == "accent" ? pseudo_accent(text) : pseudo_rtl(text)).dump();
    }
    if (kind == "message") {
        std::string tag, mode, id;
        if (!(in >> tag >> mode >> id)) return "-";
        std::string rest;
        std::getline(in, rest);
        MessageArgs args;
        const auto given = nlohmann::json::parse(rest);
        for (const auto& [name, value] : given.items()) {
            if (value.is_number()) args.push_back({name, value.get<double>()});
            else args.push_back({name, value.get<std::string>()});
        }
        return nlohmann::json(formatter.format_message(tag, id, args, mode == "isolated")).dump();
    }
    return "-";
}

}  // namespace

int main() {
    MessageFormatter formatter;
    std::string line;
    while (std::getline(std::cin, line)) {
        try {
            std::cout << answer(line, formatter) << '\n';
        } catch (const std::exception& e) {
            std::cerr << e.what() << '\n';
            std::cout << "-\n";
        }
    }
    return 0;
}
