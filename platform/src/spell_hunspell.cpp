/*
 * Checks spelling with Hunspell dictionaries found as .dic and .aff pairs in one directory. The
 * engine lists the pairs as language tags, reads the user's locale from the environment and opens
 * a checker for a tag. A checker turns each word into the dictionary's encoding before asking
 * Hunspell and turns suggestions back into UTF-8. start_system_speller() hands the engine's
 * factory to a SpellWorker, which builds and uses the engine on its own thread.
 */
#include "orvane/platform/spell_hunspell.hpp"

#include <hunspell/hunspell.hxx>
#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdlib>

#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"

namespace orvane::platform {

namespace {

// Converts between UTF-8 and a dictionary's own encoding; words that do not
// convert are left out.
std::optional<std::string> convert(std::string_view text, const char* from, const char* to) {
    if (text.empty()) return std::string();
    UErrorCode status = U_ZERO_ERROR;
    // Leaves room for four output bytes per input byte and four more: a 3-byte word gets 16 bytes.
    // The resize below cuts the string to the length actually written.
    std::string out(text.size() * 4 + 4, '\0');
    int32_t n = ucnv_convert(to, from, out.data(), static_cast<int32_t>(out.size()), text.data(),
                             static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// Ignores case, dashes and underscores, so "UTF-8", "utf_8" and "UTF8" all match.
bool is_utf8(const std::string& enc) {
    std::string e;
    for (char c : enc)
        if (c != '-' && c != '_') e.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return e == "utf8";
}

// The word with its accents and other combining marks taken off.
std::string without_marks(std::string_view word) {
    // Splitting into base letters and marks turns "é" into "e" plus an accent, so dropping the
    // marks leaves "e". What remains is composed again at the end.
    const std::string split = base::to_nfd(word);
    std::string out;
    for (std::size_t at = 0; at < split.size();) {
        const auto d = base::decode_utf8_at(split, at);
        // Bytes that are not valid UTF-8 are kept as they stand; only marks that decode properly
        // are dropped.
        if (!d.valid || !base::is_mark(d.scalar)) out.append(split, at, d.length);
        at += d.length;
    }
    return base::to_nfc(out);
}

class HunspellChecker final : public SpellChecker {
public:
    // Each member is set from the one before it, so h_, encoding_ and utf8_ must stay declared in
    // this order.
    HunspellChecker(const std::filesystem::path& aff, const std::filesystem::path& dic)
        : h_(aff.c_str(), dic.c_str()), encoding_(h_.get_dict_encoding()), utf8_(is_utf8(encoding_)) {}

    std::optional<bool> check(std::string_view word) override {
        if (spell(word)) return true;
        // The dictionaries leave the accents out of many borrowed words
        // (café, naïve); the accented form of a known word is no misspelling.
        const std::string bare = without_marks(word);
        // When taking off the marks changes nothing, the second lookup would repeat the first, so
        // the word is misspelled.
        return bare != word && spell(bare);
    }

    std::optional<std::string> replacement(std::string_view) override { return std::nullopt; }

    std::vector<std::string> suggest(std::string_view word) override {
        // Hunspell works in the dictionary's encoding. A word that cannot be converted gets no
        // suggestions, and a suggestion that cannot be converted back is dropped.
        auto w = to_dict(word);
        if (!w) return {};
        std::vector<std::string> out;
        for (const std::string& s : h_.suggest(*w))
            if (auto u = from_dict(s); u && !u->empty()) out.push_back(std::move(*u));
        return out;
    }

private:
    bool spell(std::string_view word) {
        auto w = to_dict(word);
        return w && h_.spell(*w);  // a character the dictionary cannot hold is no word of it
    }
    std::optional<std::string> to_dict(std::string_view w) {
        return utf8_ ? std::optional<std::string>(std::string(w)) : convert(w, "UTF-8", encoding_.c_str());
    }
    std::optional<std::string> from_dict(const std::string& w) {
        return utf8_ ? std::optional<std::string>(w) : convert(w, encoding_.c_str(), "UTF-8");
    }

    Hunspell h_;
    std::string encoding_;
    bool utf8_;
};

class HunspellEngine final : public SpellEngine {
public:
    explicit HunspellEngine(std::filesystem::path dir) : dir_(std::move(dir)) {}

    // "en_US.dic" beside "en_US.aff" is listed as "en-US"; a .dic file without its .aff is passed
    // over. A directory that cannot be opened gives an empty list, because the error goes to ec
    // instead of being thrown.
    std::vector<std::string> supported_languages() override {
        std::vector<std::string> tags;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir_, ec)) {
            if (e.path().extension() != ".dic") continue;
            auto aff = e.path();
            aff.replace_extension(".aff");
            if (!std::filesystem::exists(aff, ec)) continue;
            std::string tag = e.path().stem().string();
            std::replace(tag.begin(), tag.end(), '_', '-');
            tags.push_back(std::move(tag));
        }
        // Directory order is arbitrary; a sorted list keeps choices stable.
        std::sort(tags.begin(), tags.end());
        return tags;
    }

    // The first variable that is set and not empty decides, even if it names no language.
    // "de_DE.UTF-8" gives "de-DE"; "C.UTF-8" is cut to "C" and gives nothing, without a look at
    // the next variable.
    std::optional<std::string> user_default_locale() override {
        for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
            const char* v = std::getenv(var);
            if (!v || !*v) continue;
            std::string s(v);
            s = s.substr(0, s.find_first_of(".@"));
            if (s == "C" || s == "POSIX" || s.size() < 2) return std::nullopt;
            std::replace(s.begin(), s.end(), '_', '-');
            return s;
        }
        return std::nullopt;
    }

    // Turns the tag back into a file name, "en-US" into "en_US", and returns null unless both
    // files exist.
    std::unique_ptr<SpellChecker> create_checker(const std::string& tag) override {
        std::string stem = tag;
        std::replace(stem.begin(), stem.end(), '-', '_');
        auto dic = dir_ / (stem + ".dic");
        auto aff = dir_ / (stem + ".aff");
        std::error_code ec;
        if (!std::filesystem::exists(dic, ec) || !std::filesystem::exists(aff, ec)) return nullptr;
        return std::make_unique<HunspellChecker>(aff, dic);
    }

private:
    std::filesystem::path dir_;
};

}  // namespace

std::unique_ptr<SpellEngine> make_hunspell_engine(std::filesystem::path dictionary_dir) {
    return std::make_unique<HunspellEngine>(std::move(dictionary_dir));
}

std::shared_ptr<SpellService> start_system_speller(std::string ui_language, std::filesystem::path dictionary_dir) {
    // The factory copies the path for the engine it makes, as it runs later on the worker's
    // thread.
    auto w = SpellWorker::start([dir = std::move(dictionary_dir)] { return make_hunspell_engine(dir); });
    w->warm_up(std::move(ui_language));
    return w;
}

}  // namespace orvane::platform
