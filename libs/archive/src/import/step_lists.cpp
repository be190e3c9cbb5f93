/*
 * Extracts subtasks from text that marks them with check boxes. Line by line, marked lines become
 * steps and the others are gathered as remaining text; a second form takes steps separated by "|"
 * on one line. Both entry points share the same code and differ in where the ids come from:
 * parse_step_lines has new ones generated, parse_step_text draws from the caller's block.
 */
#include "orvane/archive/import/step_lists.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::archive {
namespace {

// Ids from the caller's block when it gives one, else one at a time.
struct StepIds {
    base::UuidBlock* block = nullptr;
    base::Uuid next() const { return block ? *block->next() : *base::Uuid::new_v4(); }
};

domain::Subtask make_step(StepIds ids, const base::Uuid& task_id, std::string_view title, bool done,
                          std::size_t order, domain::Timestamp now) {
    domain::Subtask step;
    step.id = ids.next();
    step.task_id = task_id;
    step.title = std::string(title);
    step.is_completed = done;
    // Limits the order to the largest value of the signed field before the cast.
    step.order_index = static_cast<std::int32_t>(
        std::min<std::size_t>(order, static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())));
    step.created_at = now;
    // An open step gets no completion time; a done one shares the import moment with created_at.
    if (done) step.completed_at = now;
    return step;
}

struct Mark {
    std::string_view text;
    bool done;
};
// Longer marks first, so "- [x]" is not read as text after a bullet.
constexpr Mark kMarks[] = {
    {"- [x]", true}, {"- [X]", true}, {"* [x]", true}, {"* [X]", true}, {"[x]", true},
    {"[X]", true},   {"\u25AA", true}, {"\u25A0", true}, {"\u25FC", true}, {"\u2611", true},
    {"- [ ]", false}, {"* [ ]", false}, {"[ ]", false},  {"\u25FB", false}, {"\u25A1", false},
    {"\u2610", false},
};

StepLines step_lines(StepIds ids, const base::Uuid& task_id, std::string_view text, domain::Timestamp now) {
    StepLines out;
    std::string kept;
    bool any_kept = false;
    for (;;) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        line = trim_text(line);
        if (!line.empty()) {
            const Mark* mark = nullptr;
            // The shortest marks take three bytes, including each single box character in UTF-8,
            // so shorter lines cannot match.
            if (line.size() > 2)
                for (const auto& m : kMarks)
                    if (line.starts_with(m.text)) {
                        mark = &m;
                        break;
                    }
            if (!mark) {
                // Blank lines were skipped above, so the kept text is joined without gaps.
                if (any_kept) kept += '\n';
                kept += line;
                // A mark with nothing after it is dropped: it makes no step, uses no id and is not
                // kept as text.
                any_kept = true;
            } else if (auto title = trim_text(line.substr(mark->text.size())); !title.empty()) {
                out.steps.push_back(make_step(ids, task_id, title, mark->done, out.steps.size(), now));
            }
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    // Left unset when no plain line was found, so the caller can tell that there is no remaining
    // text.
    if (any_kept) out.rest = std::move(kept);
    return out;
}

std::vector<domain::Subtask> step_text(StepIds ids, const base::Uuid& task_id, std::string_view text,
                                       domain::Timestamp now) {
    // A bar alone may be ordinary punctuation, so a box must also occur somewhere in the text.
    bool piped = text.find('|') != std::string_view::npos &&
                 (text.find("[ ]") != std::string_view::npos || text.find("[x]") != std::string_view::npos ||
                  text.find("[X]") != std::string_view::npos);
    // This path returns the steps alone; lines without a mark are not reported.
    if (!piped) return step_lines(ids, task_id, text, now).steps;
    std::vector<domain::Subtask> steps;
    std::size_t index = 0;
    for (;; ++index) {
        std::size_t bar = text.find('|');
        std::string_view piece = trim_text(text.substr(0, bar));
        if (!piece.empty()) {
            bool done = piece.starts_with("[x]") || piece.starts_with("[X]");
            bool marked = done || piece.starts_with("[ ]");
            // Pieces without a box still count as open steps: "[x] a | b" gives "a" done and "b"
            // open.
            std::string_view title = marked ? trim_text(piece.substr(3)) : piece;
            // The order is the position among all pieces, so skipped empty ones leave gaps: "a||b"
            // gives 0 and 2.
            if (!title.empty()) steps.push_back(make_step(ids, task_id, title, done, index, now));
        }
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    return steps;
}

}  // namespace

StepLines parse_step_lines(const base::Uuid& task_id, std::string_view text, domain::Timestamp now) {
    return step_lines(StepIds{}, task_id, text, now);
}

std::vector<domain::Subtask> parse_step_text(base::UuidBlock& ids, const base::Uuid& task_id, std::string_view text,
                                             domain::Timestamp now) {
    return step_text(StepIds{&ids}, task_id, text, now);
}

}  // namespace orvane::archive
