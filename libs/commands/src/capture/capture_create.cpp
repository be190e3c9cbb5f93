/*
 * Turns a line of captured text into a stored task, and reads the same line again when the user
 * keeps words that the spelling correction had changed. Both paths choose a reference time, parse
 * the line, check lengths and write through the database, and after a successful write they signal
 * the change, emit an event and, where learning is on, record signals. A list guess is recorded
 * under a feature built from the task id, which is how the keep path finds it again and takes it
 * back once it no longer holds.
 */
#include "orvane/commands/capture/capture_create.hpp"

#include <algorithm>

#include "orvane/base/json/writer.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/commands/tasks/task_save.hpp"
#include "orvane/commands/tasks/task_views.hpp"
#include "orvane/domain/notes_cap.hpp"
#include "orvane/domain/time/zones.hpp"
#include "../tasks/task_text.hpp"

namespace orvane::commands::capture {

namespace json = base::json;
using tasks::Answer;

namespace {

constexpr std::string_view kTaskChanged = "TASK_CHANGED";

// A number above heavy_admin becomes no weight, because the cast would otherwise yield a value the
// enum does not name. A weight added after heavy_admin would be dropped here until this bound
// moves.
std::optional<domain::EmotionalWeight> weight_of(std::uint8_t w) {
    if (w > static_cast<std::uint8_t>(domain::EmotionalWeight::heavy_admin)) return std::nullopt;
    return static_cast<domain::EmotionalWeight>(w);
}

// Unlike weight_of, an out-of-range number falls back to a real value, inbox, so the caller gets a
// named horizon for whatever number the parser hands over.
domain::Horizon horizon_of(std::uint8_t h) {
    if (h > static_cast<std::uint8_t>(domain::Horizon::someday)) return domain::Horizon::inbox;
    return static_cast<domain::Horizon>(h);
}

// Writes a key and then its array, so the caller must have an object open on the writer. An empty
// list still writes the key, with [] as its value.
void write_pairs(json::Writer& w, std::string_view key, const std::vector<nlp::CaptureFieldValue>& pairs) {
    w.key(key).begin_array();
    for (const auto& p : pairs) w.begin_object().member("field", p.field).member("value", p.value).end_object();
    w.end_array();
}

// Each count is its own transaction after the commit; one that fails is
// dropped so the others still run and the task stands.
void count_signals(const db::Database& db, const nlp::CapturePreview& preview,
                   const std::vector<nlp::CaptureFieldValue>& confirmed, const nlp::CaptureOverrides& overrides,
                   const domain::Task& task) {
    // The last two numbers are the acceptances and rejections to add: a confirmed pair counts 1, 0
    // and a dismissed pair counts 0, 1, both against the features of the line.
    for (const auto& p : confirmed) (void)db.record_capture_signal(preview.features, p.field, p.value, 1, 0);
    for (const auto& p : overrides.dismissed) (void)db.record_capture_signal(preview.features, p.field, p.value, 0, 1);
    // Looks for the first list suggestion that came from learning or the lexicon. A list
    // suggestion from another source is not a guess that may need taking back, so it leaves no
    // row.
    const auto guess = std::find_if(preview.applied.begin(), preview.applied.end(), [](const nlp::CaptureSuggestion& s) {
        return s.field == "list" && (s.source == nlp::NoteSource::learned || s.source == nlp::NoteSource::lexicon);
    });
    // The guess counts only if the task really ended up in that list; a task without a list, or in
    // a different one, records nothing here.
    if (guess != preview.applied.end() && task.list_id && task.list_id->to_string() == guess->value) {
        // The feature is the task's own id rather than words of the line, so the row belongs to
        // this one task. keep_capture_spelling_body builds the same "task:" string to find it, so
        // the two must change together.
        const std::string feature[] = {"task:" + task.id.to_string()};
        (void)db.record_capture_signal(feature, "guessed_list", guess->value, 1, 0);
    }
}

std::string updated_payload(const base::Uuid& id) {
    std::string out;
    json::Writer(out).begin_object().member("updated", id.to_string()).end_object();
    return out;
}

}  // namespace

// Maps a preview onto task fields for both creating and re-reading. The list comes in separately
// because the preview may name a list that has no id yet, and the callers settle that in different
// ways.
tasks::TaskFields capture_task_fields(const nlp::CapturePreview& p, const std::optional<base::Uuid>& list) {
    tasks::TaskFields f;
    f.due_date = p.due_date;
    f.reminder_at = p.reminder_at;
    f.title = p.title;
    f.description = p.description;
    f.scheduled_time = p.scheduled_time;
    f.recurrence_rule = p.recurrence;
    // The patch is either a value or an explicit clear, never left unset, so a reading without a
    // zone states that there is none.
    f.time_zone = p.time_zone ? ipc::Patch<std::string>::of(*p.time_zone) : ipc::Patch<std::string>::cleared_value();
    f.estimated_minutes = p.estimate_minutes;
    f.reminder_lead_minutes = p.reminder_lead_minutes;
    f.do_date = p.do_date;
    f.list_id = list;
    f.is_urgent_alarm = p.is_urgent_alarm;
    f.horizon = horizon_of(p.horizon);
    f.emotional_weight = weight_of(p.emotional_weight);
    return f;
}

// The fields a capture's reading sets and a re-reading would replace.
bool same_read_fields(const domain::Task& a, const domain::Task& b) {
    // Emotional weight and estimated minutes are left out because the re-reading copies them from
    // the live task. Any other field that a reading starts to set belongs in this comparison, or
    // an edit made to it by hand would be overwritten unnoticed.
    return a.title == b.title && a.list_id == b.list_id && a.description == b.description && a.do_date == b.do_date &&
           a.due_date == b.due_date && a.scheduled_time == b.scheduled_time && a.reminder_at == b.reminder_at &&
           a.is_urgent_alarm == b.is_urgent_alarm && a.reminder_lead_minutes == b.reminder_lead_minutes &&
           a.time_zone == b.time_zone && a.recurrence_rule == b.recurrence_rule && a.horizon == b.horizon;
}

// Picks out the applied spelling corrections. The first label argument is the text as typed and
// the second the corrected text, so arguments "tomorow" and "tomorrow" give typed "tomorow" and
// fixed "tomorrow".
std::vector<SpellingFix> spelling_fixes(const std::vector<nlp::CaptureSuggestion>& applied) {
    std::vector<SpellingFix> out;
    for (const auto& item : applied) {
        if (item.field != "spelling" || item.label_code.kind != nlp::NoteKind::spelled) continue;
        const auto& args = item.label_code.args;
        // A missing argument, or one that is not a string, reads as empty text, so a short
        // argument list never causes an out-of-range access.
        const auto text = [&](std::size_t i) {
            const auto* s = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
            return s ? *s : std::string();
        };
        out.push_back({text(0), text(1), item.value});
    }
    return out;
}

// Without corrections, or when quiet, the payload is just {"captured": id}. With corrections it
// also carries the title, the fixes and the capture itself, under the member names
// read_capture_record reads, so the line can be parsed again later.
std::string capture_event_payload(const domain::Task& task, const nlp::CapturePreview& preview,
                                  const CaptureArgs& args, bool quiet) {
    std::string out;
    json::Writer w(out);
    w.begin_object().member("captured", task.id.to_string());
    const auto fixes = quiet ? std::vector<SpellingFix>{} : spelling_fixes(preview.applied);
    if (!fixes.empty()) {
        w.member("title", task.title).key("spelling").begin_array();
        for (const auto& f : fixes)
            w.begin_object().member("typed", f.typed).member("fixed", f.fixed).member("value", f.value).end_object();
        w.end_array();
        w.key("capture").begin_object().member("rawText", args.raw_text).key("ignoredSpans").begin_array();
        // The spans go out as they came in, in the page's own UTF-16 units, not in the character
        // offsets the parser works with.
        for (const auto& [start, end] : args.ignored_spans) w.begin_array().integer(start).integer(end).end_array();
        w.end_array();
        const auto overrides = args.overrides.value_or(nlp::CaptureOverrides{});
        w.key("overrides").begin_object();
        write_pairs(w, "set", overrides.set);
        write_pairs(w, "dismissed", overrides.dismissed);
        // The reference time is taken from the preview, not from the request, where it may be
        // absent.
        w.end_object().member("referenceNow", preview.reference_now).end_object();
    }
    w.end_object();
    return out;
}

// Creates the task in a fixed order: parse, check, write, signal, emit, learn. Every length check
// comes before the first write, so a refused capture stores nothing.
Answer<domain::TaskView> create_task_from_capture_body(tasks::TaskContext& ctx, const CaptureArgs& args, bool quiet) {
    auto db = ctx.database();
    if (!db) return std::unexpected(tasks::locked_text());
    // Read once and reused for both the parse and the event, so that a lock change in between
    // cannot mix a full reading with a locked reply or the reverse.
    const bool ui_locked = ctx.ui_locked();
    const auto reference = choose_reference_time(ctx.clock(), ctx.zones(), args.reference_now);
    auto parse = parse_capture_for_page(ctx, *db, ui_locked, args, reference);
    const auto& preview = parse.preview;
    if (preview.description && domain::notes_too_long(*preview.description))
        return std::unexpected(tasks::coded_failure(tasks::code::notes_too_long));
    if (domain::title_too_long(preview.title))
        return std::unexpected(tasks::coded_failure(tasks::code::title_too_long));
    // In both of these cases the list has a name but no id yet, and it is made together with the
    // task further down.
    const bool names_list = preview.list.kind == nlp::PreviewList::Kind::new_list ||
                            preview.list.kind == nlp::PreviewList::Kind::deferred;
    if (names_list && domain::list_name_too_long(base::trim_white_space(preview.list.name)))
        return std::unexpected(tasks::coded_failure(tasks::code::list_name_too_long));
    // A copy, because the id of a newly made list is added to it after the write.
    auto confirmed = preview.confirmed;

    std::optional<base::Uuid> chosen;
    if (preview.list.kind == nlp::PreviewList::Kind::existing) {
        auto id = base::Uuid::parse(preview.list.id);
        if (!id) return std::unexpected(id.error().message());
        chosen = *id;
    }
    auto fields = capture_task_fields(preview, chosen);
    const base::Uuid id = *base::Uuid::new_v4();
    // Shared by both write paths, so that they differ only in the list. It copies the fields
    // instead of moving them out, which leaves them whole if the callback runs again.
    const auto make = [&](std::optional<base::Uuid> list) {
        db::Database::TaskWrite write;
        auto f = fields;
        f.list_id = list;
        write.task = tasks::new_task_from_fields(std::move(f), id, tasks::kPageDeviceId, ctx.clock(), ctx.zones());
        write.tag_names = preview.tags;
        return write;
    };

    domain::Task task;
    if (names_list) {
        // The list is made in the task's own unit of work: a task that cannot
        // be stored leaves no list behind.
        auto made = db->create_task_in_named_list(preview.list.name, tasks::kNewListColor, tasks::kNewTagColor,
                                                  [&](const domain::List& list) { return make(list.id); });
        if (!made) return std::unexpected(tasks::db_failure(made.error()));
        task = std::move(*made);
        // The new list had no id at parse time, so the pair could not be among the preview's
        // confirmed ones. Adding it here lets count_signals tie the line's words to the list just
        // made.
        confirmed.push_back({"list", task.list_id->to_string()});
    } else {
        auto made = db->write_task(id, tasks::kNewTagColor, [&](const std::optional<domain::Task>& live)
                                                                -> std::optional<db::Database::TaskWrite> {
            if (live) return std::nullopt;  // a fresh random id is never in use
            return make(chosen);
        });
        if (!made) return std::unexpected(tasks::db_failure(made.error()));
        // The outer result reports a database failure; an empty inner value means the callback
        // declined to write because the id was taken.
        if (!*made) return std::unexpected(std::string("task id already in use"));
        task = std::move(**made);
    }
    ctx.signal_tasks_changed();

    if (ui_locked) {
        // Nothing of the capture goes to the page behind the lock screen,
        // and nothing is learned from it.
        ctx.emit_tasks_updated(capture_event_payload(task, preview, args, true));
        // Built from the parsed tags and returned early, so the locked path skips both the
        // learning and the full view.
        return domain::TaskView{std::move(task), preview.tags, false};
    }
    ctx.emit_tasks_updated(capture_event_payload(task, preview, args, quiet));
    // Must come before the return below, which moves the task away while count_signals still needs
    // its id and list.
    if (parse.learning) count_signals(*db, preview, confirmed, args.overrides.value_or(nlp::CaptureOverrides{}), task);
    return tasks::build_task_view(*db, ctx, std::move(task));
}

// Reads the arguments in turn and returns the first error. The task id stays plain text here and
// is parsed in the body; the nested capture goes through read_capture_record.
ipc::Outcome<KeepSpelling> read_keep_spelling_args(const ipc::CommandArgs& a) {
    KeepSpelling out;
    auto id = a.text("taskId");
    if (!id) return std::unexpected(std::move(id).error());
    out.task_id = std::move(*id);
    auto words = a.texts("words");
    if (!words) return std::unexpected(std::move(words).error());
    out.words = std::move(*words);
    auto expected = a.optional_text("expectedTitle");
    if (!expected) return std::unexpected(std::move(expected).error());
    out.expected_title = std::move(*expected);
    auto capture = a.required("capture", read_capture_record);
    if (!capture) return std::unexpected(std::move(capture).error());
    out.capture = std::move(*capture);
    return out;
}

// Reads the line twice, as first captured and with the kept words added, and replaces the task's
// fields with the second reading. The write goes ahead only if the live task still matches one of
// the two. It takes its argument by value because it adds overrides to the capture.
Answer<domain::TaskView> keep_capture_spelling_body(tasks::TaskContext& ctx, KeepSpelling keep) {
    auto db = ctx.database();
    if (!db) return std::unexpected(tasks::locked_text());
    auto id = base::Uuid::parse(keep.task_id);
    if (!id) return std::unexpected(id.error().message());

    auto& capture = keep.capture;
    // The line as it was first read, before these words are kept.
    const auto first_capture = capture;
    // Creates the overrides when the capture had none, so the reference taken next has something
    // to refer to.
    if (!capture.overrides) capture.overrides.emplace();
    auto& set = capture.overrides->set;
    for (const auto& word : keep.words) {
        // A word that is already kept is not added twice, so repeating a request leaves the
        // overrides as they were.
        const nlp::CaptureFieldValue pair{"spelling", word};
        if (std::find(set.begin(), set.end(), pair) == set.end()) set.push_back(pair);
    }
    // One reference time serves both readings, so relative dates resolve alike and the kept words
    // are what sets the readings apart.
    const auto reference = choose_reference_time(ctx.clock(), ctx.zones(), capture.reference_now);
    const auto parse = parse_capture_for_page(ctx, *db, ctx.ui_locked(), capture, reference);
    const auto first = parse_capture_for_page(ctx, *db, ctx.ui_locked(), first_capture, reference);
    if (parse.preview.description && domain::notes_too_long(*parse.preview.description))
        return std::unexpected(tasks::coded_failure(tasks::code::notes_too_long));
    if (domain::title_too_long(parse.preview.title))
        return std::unexpected(tasks::coded_failure(tasks::code::title_too_long));

    // The same feature string count_signals uses for the guessed list. If the lookup fails the
    // rows count as empty, and there is simply nothing to forget later.
    const std::string own_feature[] = {"task:" + id->to_string()};
    auto own_rows = db->capture_learning(own_feature);
    const auto own = own_rows ? std::move(*own_rows) : std::vector<db::CaptureSignal>{};

    // These three are filled inside the write callback and read after it: why it declined, and how
    // the task stood before the change.
    std::optional<std::string_view> refused;
    bool had_no_list = false;
    std::optional<domain::Task> before;
    auto saved = db->write_task(*id, tasks::kNewTagColor, [&](const std::optional<domain::Task>& live)
                                                              -> std::optional<db::Database::TaskWrite> {
        if (!live) {
            refused = ipc::bare::not_found;
            return std::nullopt;
        }
        if (keep.expected_title && *keep.expected_title != live->title) {
            refused = kTaskChanged;
            return std::nullopt;
        }
        // Works out what the live task would become under a given reading, without storing
        // anything. It runs for both readings in the check below and once more for the actual
        // write.
        const auto reread = [&](const nlp::CapturePreview& preview) {
            // A list the reading names but that does not exist yet is not
            // made here: the task stays where it is.
            std::optional<base::Uuid> list = live->list_id;
            if (preview.list.kind == nlp::PreviewList::Kind::existing) {
                // An id that does not parse leaves the task in its present list, while a reading
                // with no list at all clears it.
                if (auto id = base::Uuid::parse(preview.list.id)) list = *id;
            } else if (preview.list.kind == nlp::PreviewList::Kind::none) {
                list = std::nullopt;
            }
            auto fields = capture_task_fields(preview, list);
            // Weight and estimate always stay as the live task has them. The horizon stays too
            // while both dates are unchanged, so one chosen by hand survives a correction that
            // touches only the title.
            fields.emotional_weight = live->emotional_weight;
            fields.estimated_minutes = live->estimated_minutes;
            if (fields.do_date == live->do_date && fields.due_date == live->due_date) fields.horizon = live->horizon;
            domain::Task task = *live;
            tasks::apply_task_edit(task, std::move(fields), ctx.clock(), ctx.zones());
            return task;
        };
        // An edit made since the capture (or by an earlier keep) would be
        // lost to the re-reading, whether or not the title was sent.
        if (!same_read_fields(reread(first.preview), *live) && !same_read_fields(reread(parse.preview), *live)) {
            refused = kTaskChanged;
            return std::nullopt;
        }
        // Both are taken before the write, since the saved task no longer shows where it was.
        had_no_list = !live->list_id;
        before = *live;
        db::Database::TaskWrite write;  // no tag names: the links stay
        write.task = reread(parse.preview);
        return write;
    });
    if (!saved) return std::unexpected(tasks::db_failure(saved.error()));
    // An empty inner value means the callback declined, and refused says why.
    if (!*saved) return std::unexpected(std::string(refused.value_or(ipc::bare::not_found)));
    domain::Task task = std::move(**saved);

    // Moved into the Inbox: what the capture guessed for it no longer holds.
    if (had_no_list)
        for (const auto& row : own) (void)db->forget_capture_signal(row.feature, row.field, row.value);
    // The kept word moved the task to another list: a fresh capture's list
    // guess was wrong, and the line's words learn the list it now has.
    if (before && before->list_id && task.list_id && *before->list_id != *task.list_id && parse.learning &&
        domain::nanos_between(before->created_at, domain::timestamp_now(ctx.clock())) < 86'400'000'000'000) {
        // Reached only when the task was created less than 86,400 seconds, or 24 hours, ago. The
        // branch above needs a task that had no list and this one a task that had one, so the rows
        // are never forgotten twice.
        for (const auto& row : own) (void)db->forget_capture_signal(row.feature, row.field, row.value);
        const auto& words = parse.preview.features;
        (void)db->record_capture_signal(words, "list", before->list_id->to_string(), 0, 1);
        // A move into the inbox list counts against the old list but teaches nothing in favour of
        // the inbox.
        if (*task.list_id != tasks::inbox_list_id())
            (void)db->record_capture_signal(words, "list", task.list_id->to_string(), 1, 0);
    }
    ctx.signal_tasks_changed();
    ctx.emit_tasks_updated(updated_payload(task.id));
    // Each kept word adds one rejection under "spelling", in lower case, so that its capitals in
    // this line do not matter. The results are dropped because the task is already saved.
    if (parse.learning)
        for (const auto& word : keep.words)
            (void)db->record_capture_signal(parse.preview.features, "spelling", base::to_lower(word), 0, 1);
    return tasks::build_task_view(*db, ctx, std::move(task));
}

}  // namespace orvane::commands::capture
