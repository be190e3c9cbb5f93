/*
 * Cuts a free-form note into separate task texts. split_brain_dump walks the text line by line,
 * strips list markers and hands each line to split_clauses. That asks find_breaks for candidate
 * breaks, then decides at each one whether the next clause starts a new task, using word lists and
 * trial parses. clean_piece tidies each cut piece, and split_brain_dump finally splits on joining
 * phrases such as " also ". Offsets are byte positions in UTF-8 text, and the views point into the
 * caller's text until a piece is copied into a string.
 */
#include "orvane/ai/offline/line_splitting.hpp"

#include <algorithm>

#include "offline/brain_dump_words.hpp"
#include "offline/line_splitting_words.hpp"
#include "orvane/ai/offline/task_start.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/nlp/capture/parse.hpp"
#include "orvane/nlp/lexicon.hpp"
#include "orvane/nlp/word_fold.hpp"

namespace orvane::ai::offline {

namespace {

// Marks that can end a clause. Being listed makes a mark a candidate only; find_breaks and
// split_clauses may still reject it.
constexpr std::u32string_view breaks = U".!?,;\u2026\uFF0C\uFF1B\u3001\u060C\u061B\u3002\uFF01\uFF1F\u061F\u0964";
// One of these in a run gives kind 0, the strongest break. The plain full stop is absent because
// it may belong to an abbreviation.
constexpr std::u32string_view strong = U"!?\u061F\u0964\u3002\uFF01\uFF1F";
// Marks that may break with no white space after them. No ASCII mark is among them.
constexpr std::u32string_view space_free = U"\uFF0C\uFF1B\u3001\u060C\u061B\u3002\uFF01\uFF1F\u061F\u0964";
// Marks that stay on the piece they end.
constexpr std::u32string_view kept_marks = U"!?\u061F\uFF01\uFF1F";
// Separators trimmed from the edges of pieces. Full stops and question marks are not here, so
// trimming leaves them in place.
constexpr std::u32string_view trailing_commas = U",;\uFF0C\uFF1B\u3001\u060C\u061B";

bool has(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }
bool in(std::span<const std::string_view> list, std::string_view w) {
    return std::find(list.begin(), list.end(), w) != list.end();
}
bool ascii_digit(char c) { return c >= '0' && c <= '9'; }

// Decodes the scalar at byte i, which must lie inside s. Scanning loops advance by len rather than
// by one, to stay on scalar boundaries.
char32_t at(std::string_view s, std::size_t i, std::size_t* len = nullptr) {
    const auto d = base::decode_utf8_at(s, i);
    if (len) *len = d.length;
    return d.scalar;
}

// Start of the scalar that ends at byte `i` (exclusive).
std::size_t back_one(std::string_view s, std::size_t i) {
    // Needs i > 0, as the subtraction would wrap at 0. The loop then steps back over continuation
    // bytes (10xxxxxx) to the lead byte.
    std::size_t j = i - 1;
    while (j > 0 && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) --j;
    return j;
}

// Strips white space and the marks in extra from both ends, whole scalars at a time. The result is
// a view into s, empty when nothing else remains.
std::string_view trim_set(std::string_view s, std::u32string_view extra) {
    while (!s.empty()) {
        std::size_t len = 0;
        const char32_t c = at(s, 0, &len);
        if (!base::is_white_space(c) && !has(extra, c)) break;
        s.remove_prefix(len);
    }
    while (!s.empty()) {
        const std::size_t j = back_one(s, s.size());
        const char32_t c = at(s, j);
        if (!base::is_white_space(c) && !has(extra, c)) break;
        s = s.substr(0, j);
    }
    return s;
}

// True for an empty string too; split_clauses relies on that to drop a break at the very end of
// the line.
bool only_space_and_breaks(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        std::size_t len = 0;
        const char32_t c = at(s, i, &len);
        if (!base::is_white_space(c) && !is_clause_break(c)) return false;
        i += len;
    }
    return true;
}

bool has_letter(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        std::size_t len = 0;
        if (base::is_alphabetic(at(s, i, &len))) return true;
        i += len;
    }
    return false;
}

// One candidate break. The offsets keep the order text_end <= kept_end <= next_start, and
// successive breaks do not overlap.
struct Break {
    // text_end closes the text that is analysed, kept_end the text that is output. For "Done?
    // Call" they are 4 and 5, and next_start is 6.
    std::size_t text_end, kept_end, next_start;
    // 0 is a sentence end, 1 a weak break such as a comma or an ellipsis, 2 a full stop that may
    // only belong to an abbreviation.
    int kind;
};

// English goes last and only when missing, so the given languages keep their order.
std::vector<nlp::CaptureLanguage> with_english(std::vector<nlp::CaptureLanguage> languages) {
    if (std::find(languages.begin(), languages.end(), nlp::kLanguageEn) == languages.end())
        languages.push_back(nlp::kLanguageEn);
    return languages;
}

// Lists the leading words to strip: the given English ones first, then those from the packs of the
// other languages.
std::vector<std::string> connectors(std::initializer_list<std::string_view> english,
                                    const std::vector<nlp::CaptureLanguage>& languages) {
    std::vector<std::string> out(english.begin(), english.end());
    for (auto l : languages) {
        if (l == nlp::kLanguageEn) continue;
        // The added space makes a connector match only as a whole word. It also means no added
        // entry is empty, so a loop that strips them shrinks the text each time.
        if (const auto* pack = brain_dump_pack_for(l))
            for (auto c : pack->connectors) out.push_back(std::string(c) + " ");
    }
    return out;
}

// Lists the phrases that separate tasks inside one piece. Each language other than English adds a
// block of its own, without duplicates inside the block.
std::vector<std::string> joiners(const std::vector<nlp::CaptureLanguage>& languages) {
    std::vector<std::string> out{" and add ", " also ", " plus "};
    for (auto l : languages) {
        if (l == nlp::kLanguageEn) continue;
        std::vector<std::string> block;
        auto add = [&](std::string_view phrase) {
            auto put = [&](std::string p) {
                if (std::find(block.begin(), block.end(), p) == block.end()) block.push_back(std::move(p));
            };
            put(std::string(phrase));
            // The folded spelling is added beside the written one, so a note typed in the folded
            // form matches as well.
            const auto folded = base::to_lower(nlp::fold_for_lexicon(base::to_lower(phrase)));
            if (folded != phrase) put(folded);
        };
        for (auto s : nlp::lexicon_data_for(l).inline_separators) add(s);
        if (const auto* pack = brain_dump_pack_for(l))
            for (auto j : pack->joiners) add(j);
        // Longer phrases go first, because split_brain_dump applies them in this order. A short
        // phrase could otherwise cut inside a longer one and leave the remainder in the text.
        std::stable_sort(block.begin(), block.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

// The English test is an exact comparison with a lowercase list, so w must already be lowercase.
bool is_filler_word(std::string_view w, const std::vector<nlp::CaptureLanguage>& languages) {
    if (in(line_splitting_words().fillers, w)) return true;
    for (auto l : languages)
        if (const auto* pack = l == nlp::kLanguageEn ? nullptr : brain_dump_pack_for(l); pack && word_in_list(pack->fillers, w))
            return true;
    return false;
}

bool is_subordinator(std::string_view w, const std::vector<nlp::CaptureLanguage>& languages) {
    if (in(line_splitting_words().subordinators, w)) return true;
    for (auto l : languages)
        if (const auto* pack = l == nlp::kLanguageEn ? nullptr : brain_dump_pack_for(l);
            pack && word_in_list(pack->subordinators, w))
            return true;
    return false;
}

struct ClauseParse {
    // No title text is left once the parser has taken out what it recognised, so the clause cannot
    // stand as a task.
    bool empty_title;
    bool dated;
};

// Runs the capture parser on a clause and keeps just two facts. split_clauses calls it only after
// the word tests have let the break through.
ClauseParse parse_clause(const nlp::CaptureContext& context, std::string_view clause) {
    const auto parsed = nlp::extract_capture(clause, {}, context);
    return {base::trim_white_space(parsed.title).empty(),
            parsed.do_date || parsed.due_date || parsed.scheduled_time || parsed.recurrence};
}

// Scans the line once and returns the candidates from left to right. A run of adjacent marks
// counts as one break, and marks inside quotes or brackets are passed over.
std::vector<Break> find_breaks(std::string_view line) {
    const auto& words = line_splitting_words();
    std::vector<Break> out;
    bool quoted = false;
    int depth = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t len = 0;
        const char32_t c = at(line, i, &len);
        // Quotes only toggle, so a quote without a partner hides the marks after it. An apostrophe
        // does not toggle, so "don't" hides nothing.
        if (c == '"' || c == U'\u201C' || c == U'\u201D') quoted = !quoted;
        else if (c == '(' || c == '[' || c == '{') ++depth;
        else if ((c == ')' || c == ']' || c == '}') && depth > 0) --depth;
        if (quoted || depth != 0 || !is_clause_break(c)) {
            i += len;
            continue;
        }
        const std::size_t run_start = i;
        std::size_t run_end = i;
        std::u32string run;
        while (run_end < line.size()) {
            std::size_t l = 0;
            const char32_t r = at(line, run_end, &l);
            if (!is_clause_break(r)) break;
            run.push_back(r);
            run_end += l;
        }
        // A run must be followed by white space or the line end unless it holds a space-free mark.
        // This keeps "3.50" and "a,b" whole.
        const bool any_space_free = std::any_of(run.begin(), run.end(), [](char32_t r) { return has(space_free, r); });
        if (run_end < line.size() && !base::is_white_space(at(line, run_end)) && !any_space_free) {
            i = run_end;
            continue;
        }
        // The word before the run.
        std::size_t word_start = run_start;
        // Walks back to the white space before the run. Marks passed over earlier stay in the
        // word, which is how "e.g" or "24.12" arrives in one piece.
        while (word_start > 0) {
            const std::size_t j = back_one(line, word_start);
            if (base::is_white_space(at(line, j))) break;
            word_start = j;
        }
        const std::string_view raw_before = line.substr(word_start, run_start - word_start);
        // Leading punctuation is skipped, so "*Dr" is looked up as "dr".
        std::size_t first_alnum = 0;
        while (first_alnum < raw_before.size()) {
            std::size_t l = 0;
            if (base::is_alphanumeric(at(raw_before, first_alnum, &l))) break;
            first_alnum += l;
        }
        const std::string previous = base::to_lower(raw_before.substr(first_alnum));
        const auto dots = std::count(run.begin(), run.end(), U'.');
        int kind;
        // Tested first, so a strong mark decides whatever else is in the run: "Really?..." gets
        // kind 0, not 1.
        if (std::any_of(run.begin(), run.end(), [](char32_t r) { return has(strong, r); })) {
            kind = 0;
        } else if (has(run, U'\u2026') || dots >= 2) {
            kind = 1;
        } else if (dots == 1) {
            // "Dr. Smith" yields no candidate at all, so no later test can cut there.
            if (in(words.abbreviations, previous)) {
                i = run_end;
                continue;
            }
            // "Oct. 5" is no break, while "in Oct. Call Bob" goes on and gets kind 0.
            if (in(words.month_abbreviations, previous)) {
                std::size_t k = run_end;
                while (k < line.size() && base::is_white_space(at(line, k))) k += base::decode_utf8_at(line, k).length;
                if (k < line.size() && ascii_digit(line[k])) {
                    i = run_end;
                    continue;
                }
            }
            // The stop after a word with inner dots, such as "p.m", may be part of that word.
            // Words with digits or slashes are excluded, so "3.50" at the end of a sentence still
            // breaks normally.
            const bool dotted_word = previous.find('.') != std::string::npos &&
                                     std::none_of(previous.begin(), previous.end(), ascii_digit) &&
                                     previous.find('/') == std::string::npos;
            // A single character is treated like an initial. An empty word means no letter or
            // digit stood in the word before the stop.
            if (in(words.soft_abbreviations, previous) || dotted_word || base::count_scalars(previous) == 1 ||
                previous.empty())
                kind = 2;
            else
                kind = run.size() > 1 ? 1 : 0;
        } else {
            // Only commas and semicolons, of whatever script, are left here.
            kind = 1;
        }
        std::size_t text_end = run_start;
        // A number such as "24.12." keeps its closing stop as part of the text. It needs one or
        // two digits on each side of the inner stop, so "1.234." does not qualify.
        if (!run.empty() && run[0] == U'.' && dots == 1) {
            const auto& b = raw_before;
            const auto dot = b.find('.');
            const bool decimal = dot != std::string_view::npos && dot >= 1 && dot <= 2 && b.size() - dot - 1 >= 1 &&
                                 b.size() - dot - 1 <= 2 && std::all_of(b.begin(), b.begin() + static_cast<long>(dot), ascii_digit) &&
                                 std::all_of(b.begin() + static_cast<long>(dot) + 1, b.end(), ascii_digit);
            if (decimal) text_end += 1;
        }
        std::size_t kept_end = text_end;
        {
            // Moves kept_end behind the last mark to keep: the run "?!," keeps "?!" and loses the
            // comma. A kind 2 stop stays too, so "etc." keeps its dot.
            std::size_t k = run_start;
            for (char32_t r : run) {
                const std::size_t l = base::decode_utf8_at(line, k).length;
                if (has(kept_marks, r) || (kind == 2 && r == U'.')) kept_end = k + l;
                k += l;
            }
            kept_end = std::max(kept_end, text_end);
        }
        std::size_t next = run_end;
        while (next < line.size() && base::is_white_space(at(line, next))) next += base::decode_utf8_at(line, next).length;
        {
            // Skips a list number after the break, so "Buy milk. 2) Call Bob" resumes at "Call".
            // White space must follow the marker, which leaves "2.5 kg" alone.
            std::size_t k = next;
            while (k < line.size() && ascii_digit(line[k])) ++k;
            if (k > next && k < line.size() && (line[k] == ')' || line[k] == '.') && k + 1 < line.size()) {
                std::size_t l = 0;
                if (base::is_white_space(at(line, k + 1, &l))) next = k + 1 + l;
            }
        }
        out.push_back({text_end, kept_end, next, kind});
        // Resuming at next rather than run_end keeps the stop of a skipped "2." from being taken
        // for another break.
        i = next;
        quoted = false;
        depth = 0;
    }
    return out;
}

// Returns the last word as a view into s, or an empty view when there is none.
std::string_view last_space_word(std::string_view s) {
    std::string_view last;
    std::size_t i = 0, start = std::string_view::npos;
    // Runs up to and including s.size(), so the final word is closed inside the loop. The test
    // short-circuits there, so nothing is decoded past the end.
    while (i <= s.size()) {
        std::size_t len = 1;
        const bool space = i == s.size() || base::is_white_space(at(s, i, &len));
        if (space) {
            if (start != std::string_view::npos) last = s.substr(start, i - start);
            start = std::string_view::npos;
        } else if (start == std::string_view::npos) {
            start = i;
        }
        if (i == s.size()) break;
        i += len;
    }
    return last;
}

// Empty text, or text that starts with a digit, does not count as upper case, which prevents a
// kind 2 cut.
bool starts_upper(std::string_view s) {
    if (s.empty()) return false;
    const char32_t c = at(s, 0);
    return (c >= 'A' && c <= 'Z') || base::is_uppercase(c);
}

// Only A to Z ignore case; the bytes of other letters must match exactly.
bool ascii_prefix_ci(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char a = s[i], b = prefix[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

std::string_view trim_space(std::string_view s) { return base::trim_white_space(s); }

}  // namespace

bool is_clause_break(char32_t c) { return has(breaks, c); }

// Makes the final text of one piece. A later piece that opens a task loses its leading connectors,
// so "and also call Bob" becomes "call Bob"; the first piece keeps them.
std::string clean_piece(std::string_view piece, bool not_first, const std::vector<nlp::CaptureLanguage>& languages) {
    std::string_view p = trim_set(piece, trailing_commas);
    if (not_first && clause_opens_task(p, "", languages, nullptr)) {
        const auto list = connectors({"and ", "also ", "plus "}, languages);
        bool again = true;
        // Starts over after each hit, because connectors can follow one another in any order.
        while (again) {
            again = false;
            for (const auto& c : list)
                if (ascii_prefix_ci(p, c)) {
                    p.remove_prefix(c.size());
                    // The gap may be wider than the one space in the list entry, and the next
                    // comparison needs a word at the front.
                    p = base::trim_white_space_start(p);
                    again = true;
                    break;
                }
        }
    }
    return std::string(p);
}

// Walks the breaks and cuts where the next clause looks like a task of its own. At a break that is
// not cut, piece_start stays put and the accumulated text grows.
std::vector<std::string> split_clauses(std::string_view line, const nlp::CaptureContext& context,
                                       const std::vector<nlp::CaptureLanguage>& languages) {
    auto records = find_breaks(line);
    std::size_t end = line.size();
    // Breaks with no content after them are removed from the back. As end moves to kept_end, "Call
    // Bob." loses its stop and "Call Bob?" keeps its mark.
    while (!records.empty() && only_space_and_breaks(line.substr(records.back().next_start, end - records.back().next_start))) {
        end = records.back().kept_end;
        records.pop_back();
    }
    std::vector<std::string> pieces;
    std::size_t piece_start = 0;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const auto& R = records[r];
        // current is the clause just before the break, N the one after it, and acc all the text
        // since the last cut.
        const std::size_t current_start = r == 0 ? 0 : records[r - 1].next_start;
        const std::size_t next_end = r + 1 < records.size() ? records[r + 1].text_end : end;
        const std::string_view current = line.substr(current_start, R.text_end - std::min(current_start, R.text_end));
        const std::string_view N = trim_space(line.substr(R.next_start, next_end - std::min(R.next_start, next_end)));
        // A clause without letters is no task, so "Buy eggs, 12" stays whole.
        if (!has_letter(N)) continue;
        const std::string_view acc = line.substr(piece_start, R.text_end - std::min(piece_start, R.text_end));
        const auto words = first_words(acc);
        // Text made up only of fillers, as in "Ok, so. Call Bob", stays attached to what follows.
        if (words.empty() ||
            std::all_of(words.begin(), words.end(), [&](const std::string& w) { return is_filler_word(w, languages); }))
            continue;
        // Only a weak break is held back by a subordinator; after a sentence end the later tests
        // still decide.
        if (R.kind == 1) {
            const auto first = first_words(current);
            if (!first.empty() && is_subordinator(first[0], languages)) continue;
        }
        std::optional<ClauseParse> acc_parse;
        // A short start may be nothing but a date, as in "Tomorrow, call Bob", and must stay with
        // its task. The parse is kept so that the dated test below can reuse it.
        if (words.size() < 5) {
            acc_parse = parse_clause(context, acc);
            if (acc_parse->empty_title) continue;
        }
        const bool opens = clause_opens_task(N, acc, languages, &context);
        bool cut = false;
        // After a doubtful stop both signs are required: the next clause opens a task and starts
        // with a capital.
        if (R.kind == 2) {
            cut = opens && starts_upper(N);
        } else if (R.kind == 0 && number_starts_date(last_space_word(acc), N, languages)) {
            // In "am 5. Mai" the stop belongs to the date. This branch must come before the one on
            // opens, which would cut.
            cut = false;
        } else if (opens) {
            cut = true;
        } else {
            // The next clause does not open like a task. A sentence end still cuts if that clause
            // has a title; a weak break also needs both sides to be dated, as in "Dentist Monday,
            // gym Friday".
            const auto next_parse = parse_clause(context, N);
            if (next_parse.empty_title) cut = false;
            else if (R.kind == 0) cut = true;
            else {
                if (!acc_parse) acc_parse = parse_clause(context, acc);
                cut = next_parse.dated && acc_parse->dated;
            }
        }
        if (!cut) continue;
        pieces.push_back(clean_piece(line.substr(piece_start, R.kept_end - piece_start), piece_start != 0, languages));
        piece_start = R.next_start;
    }
    pieces.push_back(clean_piece(line.substr(piece_start, end - std::min(piece_start, end)), piece_start != 0, languages));
    // The result can end up empty, so split_brain_dump checks for that before it calls back().
    std::erase_if(pieces, [](const std::string& p) { return only_space_and_breaks(p); });
    return pieces;
}

// Returns the tasks in text order. Blank lines add nothing, and empty text gives an empty list.
std::vector<std::string> split_brain_dump(std::string_view text, const nlp::CaptureContext& context) {
    const auto languages = with_english(context.languages);
    const auto join = joiners(languages);
    const auto leading = connectors({"and "}, languages);
    std::vector<std::string> out;
    std::string_view rest = text;
    while (true) {
        const auto nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        if (line.ends_with('\r')) line.remove_suffix(1);
        line = base::trim_white_space(line);
        const auto bullet = [](char ch) { return ch == ')' || ch == '*' || ch == '-' || ch == '.'; };
        // Removes a leading run of bullets. U+2022 takes three bytes in UTF-8, the other marks
        // one.
        auto strip_bullets = [&](std::string_view s, bool digits) {
            while (!s.empty()) {
                if (bullet(s.front()) || (digits && ascii_digit(s.front()))) s.remove_prefix(1);
                else if (s.starts_with("\u2022")) s.remove_prefix(3);
                else break;
            }
            return s;
        };
        // Digits are left alone at first, since a leading number may be a value or a date; the
        // checks below decide.
        line = strip_bullets(line, false);
        if (!line.empty() && ascii_digit(line.front())) {
            std::size_t k = 0;
            while (k < line.size() && ascii_digit(line[k])) ++k;
            // "3-4", "1.5" and "1/2" are values rather than list numbers, so their digits stay.
            const bool number_like = k + 1 < line.size() && (line[k] == '-' || line[k] == '.' || line[k] == '/') &&
                                     ascii_digit(line[k + 1]);
            if (!number_like) {
                std::size_t after = k;
                while (after < line.size() && line[after] == '.') ++after;
                // "2. Buy milk" becomes "Buy milk", but a number that starts a date is kept.
                if (!number_starts_date(line.substr(0, k), line.substr(after), languages))
                    line = strip_bullets(line, true);
            }
        }
        line = base::trim_white_space(line);
        if (!line.empty()) {
            // Text from " // " on stays out of clause splitting, so its marks cut nothing there.
            // It goes back on the last piece, or stands alone if there is none.
            const auto cut = line.find(" // ");
            const std::string_view head = line.substr(0, cut);
            const std::string_view tail = cut == std::string_view::npos ? std::string_view{} : line.substr(cut);
            auto pieces = split_clauses(head, context, languages);
            if (!pieces.empty()) pieces.back() += tail;
            else if (!tail.empty()) pieces.emplace_back(base::trim_white_space(tail));
            for (auto& piece : pieces) {
                const bool joined = std::any_of(join.begin(), join.end(), [&](const std::string& j) {
                    return piece.find(j) != std::string::npos;
                });
                // A piece without a joiner is output as it is and skips the trimming below.
                if (!joined) {
                    out.push_back(std::move(piece));
                    continue;
                }
                std::vector<std::string> parts{piece};
                // Each joiner splits the results of the one before, so the order of join matters.
                // "Buy milk also call Bob" gives "Buy milk" and "call Bob".
                for (const auto& j : join) {
                    std::vector<std::string> next;
                    for (const auto& p : parts) {
                        std::string_view s = p;
                        // Joiners must not be empty, as the loop moves on by their length. Without
                        // a hit, substr takes the rest and the loop ends.
                        while (true) {
                            const auto hit = s.find(j);
                            next.emplace_back(s.substr(0, hit));
                            if (hit == std::string_view::npos) break;
                            s.remove_prefix(hit + j.size());
                        }
                    }
                    parts = std::move(next);
                }
                for (const auto& p : parts) {
                    std::string_view s = base::trim_white_space(p);
                    for (const auto& c : leading) {
                        while (s.starts_with(c)) s.remove_prefix(c.size());
                        // Trimming here puts the next word at the front for the connectors still
                        // to be tested.
                        s = base::trim_white_space(s);
                    }
                    while (!s.empty()) {
                        const std::size_t j = back_one(s, s.size());
                        if (!has(trailing_commas, at(s, j))) break;
                        s = s.substr(0, j);
                    }
                    // Parts emptied by the trimming are dropped.
                    if (!s.empty()) out.emplace_back(s);
                }
            }
        }
        // Must come before the next line: npos + 1 wraps to 0, so the last line would repeat
        // forever.
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    return out;
}

}  // namespace orvane::ai::offline
