// Prints the back end's locale dates for the page's tests to compare with its
// own: reads lines "<tag> <year> <month> <day> <short|medium|long>" and
// writes one line per input, the date as libs/i18n writes it ("-" for none).
#include <iostream>
#include <sstream>
#include <string>

#include "orvane/i18n/date_format.hpp"

int main() {
    using orvane::i18n::DateLength;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string tag, length;
        int year = 0, month = 0, day = 0;
        if (!(in >> tag >> year >> month >> day >> length)) {
            std::cout << "-\n";
            continue;
        }
        const DateLength l = length == "long" ? DateLength::long_ : length == "medium" ? DateLength::medium : DateLength::short_;
        auto text = orvane::i18n::format_date_in_locale(tag, static_cast<int16_t>(year), static_cast<uint8_t>(month),
                                                        static_cast<uint8_t>(day), l);
        std::cout << (text ? *text : "-") << '\n';
    }
    return 0;
}
