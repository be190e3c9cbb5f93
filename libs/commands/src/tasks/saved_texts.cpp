/*
 * Keeps two small texts in the database's secret store: the step categories, as a JSON object, and
 * the brain dump draft, as plain text. Each has a save and a read that share one key, and saving
 * something empty deletes the entry instead of storing it. Sizes are checked before a write, and
 * stored content that no longer decodes reads as if nothing were there.
 */
#include "orvane/commands/tasks/saved_texts.hpp"

#include "orvane/base/json/value.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/commands/tasks/task_views.hpp"
#include "task_text.hpp"

namespace orvane::commands::tasks {

namespace json = base::json;

namespace {

constexpr std::string_view kCategoriesSecret = "step_categories";
constexpr std::string_view kDraftSecret = "brain_dump_draft";

// A view, not a copy: the text must outlive the call that uses the bytes.
std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// With a limit of 10, ten ASCII letters pass on size alone; ten two-byte letters are 20 bytes, so
// they are counted, come to 10 and pass too.
bool too_long(std::string_view text, std::size_t max) {
    // Bytes bound characters from above: most texts need no count.
    return text.size() > max && base::count_scalars(text) > max;
}

}  // namespace

json::ReadResult<StepCategories> read_step_categories(json::Reader& r) {
    if (auto b = r.begin_object("a map"); !b) return std::unexpected(std::move(b).error());
    StepCategories out;
    for (;;) {
        auto key = r.next_key();
        if (!key) return std::unexpected(std::move(key).error());
        if (!*key) break;
        std::string k(**key);
        auto value = r.read_string();
        if (!value) return std::unexpected(std::move(value).error());
        // A repeated key is no error here: the later value replaces the earlier one.
        out.insert_or_assign(std::move(k), std::move(*value));
    }
    return out;
}

Answer<void> save_step_categories_body(TaskContext& ctx, const StepCategories& categories) {
    auto db = ctx.database();
    if (!db) return std::unexpected(locked_text());
    // One code answers both for too many entries and for a key or value that is too long.
    const auto refused = [] { return coded_failure("TOO_MANY_AISLES"); };
    // Both limits are checked over the whole map before the store is touched, so a refused save
    // leaves the earlier categories as they were.
    if (categories.size() > kMaxStepCategories) return std::unexpected(refused());
    for (const auto& [key, value] : categories)
        if (too_long(key, kMaxStepCategoryChars) || too_long(value, kMaxStepCategoryChars))
            return std::unexpected(refused());
    // An empty map removes the entry, which the read then reports as no categories.
    if (categories.empty()) {
        if (auto gone = db->delete_secret(kCategoriesSecret); !gone) return std::unexpected(db_failure(gone.error()));
        return {};
    }
    std::string out;
    out.reserve(128);
    json::Writer w(out);
    w.begin_object();
    for (const auto& [key, value] : categories) w.member(key, value);
    w.end_object();
    if (auto put = db->put_secret(kCategoriesSecret, bytes_of(out)); !put) return std::unexpected(db_failure(put.error()));
    return {};
}

Answer<std::optional<std::string>> get_step_categories_body(TaskContext& ctx) {
    using R = std::optional<std::string>;
    auto db = ctx.database();
    if (!db) return std::unexpected(locked_text());
    auto stored = db->get_secret(kCategoriesSecret);
    if (!stored) return std::unexpected(db_failure(stored.error()));
    // Nothing stored and stored text that is not a JSON object give the same empty answer; only a
    // failed database read is an error.
    if (!*stored) return R{};
    const std::string_view text(reinterpret_cast<const char*>((*stored)->data()), (*stored)->size());
    auto value = json::parse_value(text);
    if (!value || !value->is_object()) return R{};
    // Written out again from the parsed value, so the caller gets the text of a checked object and
    // not the raw stored bytes.
    return R{value->dump()};
}

Answer<void> save_brain_dump_draft_body(TaskContext& ctx, const std::string& text) {
    auto db = ctx.database();
    if (!db) return std::unexpected(locked_text());
    // The length is taken before trimming, so an overlong run of blanks is refused rather than
    // treated as an empty draft.
    if (too_long(text, kMaxDraftChars)) return std::unexpected(coded_failure("DRAFT_TOO_LONG"));
    // Blanks alone delete the draft, but any other text is stored untrimmed, with its leading and
    // trailing blanks.
    auto done = base::trim_white_space(text).empty() ? db->delete_secret(kDraftSecret)
                                                     : db->put_secret(kDraftSecret, bytes_of(text));
    if (!done) return std::unexpected(db_failure(done.error()));
    return {};
}

Answer<std::string> read_brain_dump_draft(TaskContext& ctx) {
    auto db = ctx.database();
    if (!db) return std::unexpected(locked_text());
    auto stored = db->get_secret(kDraftSecret);
    if (!stored) return std::unexpected(db_failure(stored.error()));
    if (!*stored) return std::string();
    std::string text(reinterpret_cast<const char*>((*stored)->data()), (*stored)->size());
    // Checked because the bytes come straight from the store; text that is not valid UTF-8 reads
    // as an empty draft, the same as none saved.
    if (!base::is_valid_utf8(text)) return std::string();
    return text;
}

}  // namespace orvane::commands::tasks
