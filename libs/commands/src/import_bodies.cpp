// The bodies of the import commands: what another app's export would bring,
// bringing it in as one batch, and taking a batch back.
#include <nlohmann/json.hpp>

#include "bodies.hpp"
#include "orvane/archive/import/import_preview.hpp"
#include "orvane/commands/import_run.hpp"
#include "orvane/i18n/languages.hpp"
#include "orvane/ipc/failures.hpp"

namespace orvane::commands {

namespace {

// The catalogue of the current interface language.
std::string ui_message_locale(i18n::Localisation& texts) {
    // Falls back to "en" when the current locale cannot be read.
    auto state = texts.current_locale();
    return i18n::message_locale(state ? state->ui_locale : "en", texts.environment());
}

}  // namespace

// Builds the preview and writes nothing to the database. The warnings and the skipped-row reasons
// are worded in the interface language before the preview is serialised, since the reply carries
// the finished text.
ipc::Outcome<std::string> preview_and_reply(Context& ctx, std::string_view source, std::string_view content) {
    auto* texts = ctx.l10n();
    if (!texts) return std::unexpected(ipc::Failure("import texts are not available"));
    // One reading of the clock supplies the day, the moment and the zone, so they agree with each
    // other.
    const auto when = import_now(ctx.clock());
    auto preview = archive::build_import_preview(*texts, source, content, when.today, when.now, when.zone);
    if (!preview) return std::unexpected(ipc::Failure::coded(archive::import_invoke_error(preview.error())));
    const std::string language = ui_message_locale(*texts);
    archive::render_import_warnings(*texts, preview->warnings, preview->warning_messages, language);
    archive::render_import_warnings(*texts, preview->skipped_row_reasons, preview->skipped_row_messages, language);
    return archive::write_import_preview(*preview);
}

// Shared by import_data and the import of an opened export file; the source word tells the two
// apart. It parses, commits and words the reply through run_import_batch.
ipc::Outcome<std::string> import_and_reply(Context& ctx, const db::Database& database, std::string_view source,
                                           std::string_view content, const std::optional<std::string>& sanitize_mode) {
    auto* texts = ctx.l10n();
    if (!texts) return std::unexpected(ipc::Failure("import texts are not available"));
    auto reply = run_import_batch(*texts, database, source, content, archive::keep_as_is(sanitize_mode),
                                  import_now(ctx.clock()), ui_message_locale(*texts));
    // A failed import returns here, before the reminders are woken, as it has no new tasks to
    // announce. After a successful one the result of the wake is ignored, because the batch is
    // already stored.
    if (!reply) return std::unexpected(std::move(reply.error()));
    (void)ctx.reminder_wake.wake();
    return serialize_import_reply(*reply);
}

}  // namespace orvane::commands

namespace orvane::commands::detail {

// Reads both arguments first, so a bad argument is reported before the size is looked at. Content
// of exactly kImportContentLimit bytes is still accepted.
Reply preview_import(Context& ctx, Invocation call) {
    const auto args = args_of("preview_import", call);
    auto source = args.text("sourceType");
    if (!source) return std::unexpected(source.error());
    auto content = args.text("rawContent");
    if (!content) return std::unexpected(content.error());
    // The preview needs no database; the window's command gate refuses it
    // while the app lock is engaged, as it does every command not always allowed.
    if (content->size() > kImportContentLimit) return std::unexpected(ipc::import_too_big_error());
    return preview_and_reply(ctx, *source, *content);
}

Reply import_data(Context& ctx, Invocation call) {
    const auto args = args_of("import_data", call);
    auto source = args.text("sourceType");
    if (!source) return std::unexpected(source.error());
    auto content = args.text("rawContent");
    if (!content) return std::unexpected(content.error());
    // There are two layers here: the outer result carries an argument error, while the inner value
    // is an optional that may be empty and is passed on as it is.
    auto mode = args.optional_text("sanitizeMode");
    if (!mode) return std::unexpected(mode.error());
    // The database is opened before the size check, so when both would fail the caller hears about
    // the database.
    auto database = open_database(ctx);
    if (!database) return std::unexpected(database.error());
    if (content->size() > kImportContentLimit) return std::unexpected(ipc::import_too_big_error());
    return import_and_reply(ctx, *database, *source, *content, *mode);
}


// Takes back the batch whose id an earlier import reply gave as batch_id. The reminders are woken
// only once the undo has succeeded.
Reply rollback_import_batch(Context& ctx, Invocation call) {
    const auto args = args_of("rollback_import_batch", call);
    auto batch_id = args.text("batchId");
    if (!batch_id) return std::unexpected(batch_id.error());
    auto database = open_database(ctx);
    if (!database) return std::unexpected(database.error());
    auto removed = database->undo_import_batch(*batch_id);
    if (!removed) return std::unexpected(db_error_text(removed.error()));
    (void)ctx.reminder_wake.wake();
    // The reply is the bare count, which is valid JSON by itself: 3 removed gives the text 3.
    return std::to_string(*removed);
}

}  // namespace orvane::commands::detail
