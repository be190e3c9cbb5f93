// The words of a mailed address code, in the language the program asked
// in: English, Spanish, French, German or Brazilian Portuguese.
#pragma once

#include <string>
#include <string_view>

namespace orvane::server {

struct CodeMailTexts {
    std::string subject;
    std::string intro;      // the line before the code
    std::string good_for;   // once, within so many minutes
    std::string ignore;     // what to do when one did not ask
};

// `kind` is "signup", "recovery" or anything else for a sign-in code;
// `language` a tag such as "de" or "pt-BR". English for a tag it does not know.
CodeMailTexts code_mail_texts(std::string_view kind, std::string_view language, long long minutes);

}  // namespace orvane::server
