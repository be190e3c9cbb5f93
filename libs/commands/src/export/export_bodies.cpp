// The page's export and export-file commands: the encrypted and the plain
// export, each made whole before the Save dialog asks where; and the opening
// of an export file into the context's pending slot, by this account's
// export identities or by the passphrase the user types.
#include <algorithm>
#include <cstdio>

#include "../bodies.hpp"
#include "../kit/kit_support.hpp"
#include "export_gather.hpp"
#include "locked_export.hpp"
#include "orvane_import.hpp"
#include "plain_export.hpp"
#include "orvane/archive/export_document.hpp"
#include "orvane/archive/export_file.hpp"
#include "orvane/archive/export_format.hpp"
#include "orvane/archive/export_io.hpp"
#include "orvane/archive/export_protection.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/commands/import_run.hpp"
#include "orvane/commands/kit/kit_commands.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/ipc/failures.hpp"
#include "orvane/ipc/reply_records.hpp"

namespace orvane::commands::detail {

namespace {

namespace code {
inline constexpr std::string_view needs_confirmation = "EXPORT_NEEDS_CONFIRMATION";
inline constexpr std::string_view not_built = "EXPORT_NOT_BUILT";
inline constexpr std::string_view open_no_file = "OPEN_NO_FILE";
inline constexpr std::string_view open_passphrase_empty = "OPEN_PASSPHRASE_EMPTY";
}  // namespace code

base::Logger export_log(const Context& ctx) { return ctx.log().with_target("orvane_app_lib::orvane_export"); }

// Null covers two cases, a cell that was never filled and a cell that holds an empty pointer.
// Callers test the result once and need not tell them apart.
KitServices* services_of(const Context& ctx) {
    const auto* cell = ctx.kit_services.get();
    return cell && *cell ? cell->get() : nullptr;
}

// Without localisation the message id is returned as the text, so dialogs still get a non-empty
// title.
std::string text_of(const Context& ctx, std::string_view id, const i18n::MessageArgs& args = {}) {
    return ctx.l10n() ? ctx.l10n()->t_plain(id, args) : std::string(id);
}

std::string unknown_name(const Context& ctx) {
    return ctx.l10n() ? ctx.l10n()->t_plain("file-name-unknown") : std::string("the file");
}

// Falls back to "en" both without localisation and when the current locale cannot be read, so
// rendering always has a locale to work with.
std::string ui_locale(const Context& ctx) {
    auto* l10n = ctx.l10n();
    if (!l10n) return "en";
    auto state = l10n->current_locale();
    return state ? state->ui_locale : "en";
}

const base::TimeZoneProvider& system_zones() {
    static const base::SystemTimeZoneProvider zones;
    return zones;
}

// "Orvane export 2026-10-31.csv": the date keeps names sorting by day.
std::string export_file_name(const Context& ctx, archive::ExportFormat format) {
    // The day is taken in the system's time zone, so a file saved shortly after local midnight
    // carries the user's new date even where UTC is still on the day before.
    const auto today = domain::local_now(ctx.clock(), system_zones()).date;
    // A date such as 2026-03-07 takes ten characters and a terminator, and the zero padding keeps
    // March before October when names are sorted as text.
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", today.year(), today.month(), today.day());
    const i18n::MessageArgs args{{"date", i18n::fluent::Argument(std::string(date))}};
    std::string stem = ctx.l10n() ? ctx.l10n()->t_plain("file-name-export", args) : "Orvane export " + std::string(date);
    return stem + "." + std::string(archive::export_extension(format));
}

std::string_view filter_id(archive::ExportFormat format) {
    switch (format) {
        case archive::ExportFormat::own: return "dialog-filter-orvane";
        case archive::ExportFormat::csv: return "dialog-filter-csv";
        case archive::ExportFormat::markdown: return "dialog-filter-markdown";
        case archive::ExportFormat::json: return "dialog-filter-json";
    }
    // Reached only by a value outside the four formats; the switch itself has no default.
    return "dialog-filter-orvane";
}

// The recipient under the vault session's lock, held only while it is chosen.
ipc::Outcome<archive::ExportRecipient> choose_protection(const Context& ctx, std::string_view word,
                                                         base::SecretString passphrase) {
    // Moves the passphrase out, so it may run once per call. Each path below does run it exactly
    // once: with no session, with a closed vault, or with an open one.
    auto choose = [&](const vault::VaultSession* session) -> ipc::Outcome<archive::ExportRecipient> {
        auto chosen = archive::choose_export_protection(word, std::move(passphrase), session);
        if (!chosen) return std::unexpected(ipc::Failure(std::move(chosen).error()));
        return std::move(*chosen);
    };
    auto* s = services_of(ctx);
    if (!s || !s->session) return choose(nullptr);
    return s->session->with_open_vault([&](const std::optional<boot::OpenedVault>& open) {
        if (!open) return choose(nullptr);
        // The view is a local object and the chooser gets its address, so choosing has to finish
        // inside this callback. The recipient is returned by value and is all that leaves it.
        const vault::VaultSession view{open->file, open->ark, false};
        return choose(&view);
    });
}

// An empty list means no session or no open vault. The decryption then simply has no account
// identity to try, and the open fails there with its own error.
std::vector<base::SecretBuffer> identities_of(const Context& ctx) {
    auto* s = services_of(ctx);
    if (!s || !s->session) return {};
    return s->session->with_open_vault([&](const std::optional<boot::OpenedVault>& open) {
        if (!open) return std::vector<base::SecretBuffer>{};
        const vault::VaultSession view{open->file, open->ark, false};
        return archive::export_identities(&view, ctx.log());
    });
}

// Locked tasks leave only once the user proved it is them.
ipc::Outcome<void> confirm_locked_export(const Context& ctx, const db::Database& database,
                                         std::span<const domain::Task> tasks,
                                         const std::optional<base::SecretString>& passcode) {
    // An export without locked tasks, an empty one included, needs no proof and never asks for the
    // passcode.
    if (std::ranges::none_of(tasks, &domain::Task::is_locked)) return {};
    auto* lock = kit_detail::lock_of(ctx);
    // Starts as a refusal that only a successful verification replaces. If the lock service is
    // missing, locked tasks therefore stay in instead of slipping out unchecked.
    ipc::Outcome<void> verified = std::unexpected(ipc::Failure::coded(ipc::code::needs_verifier));
    if (lock) verified = lock->verify_user(database, "hello-reason-export-locked", passcode);
    if (verified) {
        export_log(ctx).info("export of locked tasks confirmed");
        return {};
    }
    // Whether a passcode was supplied goes into the refusal, so a missing proof and a failed one
    // can be told apart.
    return std::unexpected(exports::locked_export_refusal(verified.error(), passcode.has_value()));
}

void persist_lock_policy(const Context& ctx) {
    if (auto* lock = kit_detail::lock_of(ctx)) lock->persist_lock_policy();
}

// Asks where, then writes; a cancelled dialog is `saved` false.
Reply save_prepared(const Context& ctx, archive::ExportFormat format, std::span<const std::uint8_t> bytes,
                    std::string_view logged, std::initializer_list<base::LogField> fields) {
    // Starts as cancelled, so a run without kit services or without a save dialog ends like a
    // dialog the user closed: nothing is written and the reply is not an error. The bytes are
    // borrowed and must stay alive until this returns.
    auto* s = services_of(ctx);
    SaveChoice choice = SaveCancelled{};
    if (s && s->save_dialog)
        choice = s->save_dialog->ask({text_of(ctx, "dialog-export-save-title"), export_file_name(ctx, format),
                                      text_of(ctx, filter_id(format)), std::string(archive::export_extension(format))});
    if (std::holds_alternative<SaveCancelled>(choice)) return ipc::serialize_export_reply(ipc::ExportOutcome{});
    const auto unknown = unknown_name(ctx);
    if (std::holds_alternative<SaveNotAPath>(choice))
        return std::unexpected(ipc::Failure::coded(
            ipc::InvokeError(ipc::code::file_not_saved).with_arg("file", unknown).with_arg("reason", "other")));
    const auto& path = std::get<std::filesystem::path>(choice);
    const auto log = export_log(ctx);
    // The success line is logged after the write has returned, so a failed write never appears in
    // the log as a saved export.
    if (auto written = archive::write_export_file(log, path, bytes, unknown); !written)
        return std::unexpected(std::move(written).error());
    log.info(logged, fields);
    return ipc::serialize_export_reply(ipc::ExportOutcome{true, ipc::file_display_name(path, unknown)});
}

Reply encrypted_body(Context& ctx, std::string_view word, base::SecretString passphrase,
                     const std::optional<base::SecretString>& passcode) {
    auto database = open_database(ctx);
    if (!database) return std::unexpected(database.error());
    // The recipient is settled before the tasks are gathered, so a wrong protection word or an
    // unusable passphrase ends the command before any task is read.
    auto recipient = choose_protection(ctx, word, std::move(passphrase));
    if (!recipient) return std::unexpected(std::move(recipient).error());
    auto archive = exports::gather_export_archive(*database, ctx.build().version, ctx.clock());
    if (!archive) return std::unexpected(std::move(archive).error());
    // Proof is asked of the archive just gathered, not of a separate query, so the tasks checked
    // are the very tasks that get sealed. It comes before sealing, so a refusal leaves no finished
    // file behind.
    if (auto ok = confirm_locked_export(ctx, *database, archive->tasks, passcode); !ok)
        return std::unexpected(ok.error());
    // The manifest tells when the file was written, not when its tasks were read.
    auto sealed = archive::seal_export(*archive, domain::timestamp_now(ctx.clock()), *recipient, ctx.log());
    if (!sealed) return std::unexpected(ipc::Failure::text(std::move(sealed).error()));
    const std::string how(word);
    // The sealed bytes live in this function while save_prepared asks for a place and writes them.
    // The name how is likewise needed as a local, because the log field refers to it during the
    // call.
    return save_prepared(ctx, archive::ExportFormat::own, *sealed, "encrypted export saved", {{"how", how}});
}

Reply plaintext_body(Context& ctx, bool confirmed, std::string_view word,
                     const std::optional<base::SecretString>& passcode) {
    auto database = open_database(ctx);
    if (!database) return std::unexpected(database.error());
    // The page must state that the user agreed to an unencrypted file. This is checked before the
    // format is parsed and before tasks are gathered, so without that consent nothing is prepared.
    if (!confirmed) return std::unexpected(ipc::Failure::coded(code::needs_confirmation));
    auto format = archive::parse_export_format(word);
    if (!format) return std::unexpected(ipc::Failure::text(std::move(format).error()));
    auto archive = exports::gather_export_archive(*database, ctx.build().version, ctx.clock());
    if (!archive) return std::unexpected(std::move(archive).error());
    if (auto ok = confirm_locked_export(ctx, *database, archive->tasks, passcode); !ok)
        return std::unexpected(ok.error());
    // The rendered file carries translated text, so here there is no fallback to message ids as in
    // the dialogs; without localisation the export is refused.
    if (!ctx.l10n()) return std::unexpected(ipc::Failure::coded(code::not_built));
    auto rendered = exports::render_plain_export(*format, *archive, *ctx.l10n(), ui_locale(ctx), system_zones().zone(),
                                                 ctx.clock());
    if (!rendered) return std::unexpected(std::move(rendered).error());
    const std::string ext(archive::export_extension(*format));
    // The rendered result stays owned here until the save has ended, because save_prepared only
    // borrows its bytes.
    return save_prepared(ctx, *format, rendered->bytes(), "plaintext export saved, as confirmed", {{"format", ext}});
}

// Every way of opening other than a passphrase is reported as the recovery kit, so a new value in
// the archive enum would need its own case here.
ipc::OpenedExportFile::OpenedWith reply_word(archive::OpenedWith how) {
    return how == archive::OpenedWith::passphrase ? ipc::OpenedExportFile::OpenedWith::passphrase
                                                  : ipc::OpenedExportFile::OpenedWith::recovery_kit;
}

// The shared end of an open and an unlock: previewed, then ready in the slot.
Reply accept_opened_export(Context& ctx, archive::OpenedExport opened, std::string file_name) {
    // The preview comes first because it reads the archive that is moved into the slot further
    // down, and because its failure must not disturb the slot. After an unlock, a file awaiting
    // its passphrase therefore still waits when the preview fails.
    auto preview = preview_and_reply(ctx, "orvane", opened.archive.view());
    if (!preview) return std::unexpected(ipc::open_failure(ipc::OpenError::not_orvane));
    std::string manifest;
    base::json::Writer w(manifest);
    archive::write_manifest(w, opened.manifest);
    // Replaces whatever the slot held, including the still encrypted copy of this file. The name
    // is copied here because the reply takes the original below.
    ctx.pending_import.store(ReadyImport{std::move(opened.archive), file_name});
    // Only the archive member was moved from, so the way it was opened can still be read.
    const bool by_passphrase = opened.opened_with == archive::OpenedWith::passphrase;
    export_log(ctx).info("export file opened for import", {{"how", by_passphrase ? "Passphrase" : "RecoveryKit"}});
    ipc::OpenedExportFile reply;
    reply.state = "ready";
    reply.file_name = std::move(file_name);
    reply.opened_with = reply_word(opened.opened_with);
    reply.manifest_json = std::move(manifest);
    reply.preview_json = std::move(*preview);
    return ipc::serialize_encrypted_import_reply(std::move(reply));
}

}  // namespace

// Reads the arguments first, then refuses while the program is locked, and only then starts on the
// export. The returns before encrypted_body skip the saving of the lock policy, which is fine
// because no passcode has been tried at that point.
Reply export_encrypted(Context& ctx, Invocation call) {
    auto args = args_of("export_encrypted", call);
    auto word = args.text("protection");
    if (!word) return std::unexpected(std::move(word).error());
    auto passphrase = args.optional_secret("passphrase");
    if (!passphrase) return std::unexpected(std::move(passphrase).error());
    auto passcode = args.optional_secret("passcode");
    if (!passcode) return std::unexpected(std::move(passcode).error());
    if (ctx.locked()) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    // An absent passphrase becomes an empty one, and choose_protection decides whether the chosen
    // protection can do without it.
    auto reply = encrypted_body(ctx, *word, passphrase->has_value() ? std::move(**passphrase) : base::SecretString(),
                                *passcode);
    // A passcode attempt may have been counted.
    persist_lock_policy(ctx);
    return reply;
}

// Follows the same order as export_encrypted, but takes no passphrase and instead requires the
// confirmUnencrypted flag, which plaintext_body checks.
Reply export_plaintext(Context& ctx, Invocation call) {
    auto args = args_of("export_plaintext", call);
    auto word = args.text("format");
    if (!word) return std::unexpected(std::move(word).error());
    auto confirmed = args.flag("confirmUnencrypted");
    if (!confirmed) return std::unexpected(std::move(confirmed).error());
    auto passcode = args.optional_secret("passcode");
    if (!passcode) return std::unexpected(std::move(passcode).error());
    if (ctx.locked()) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    // The reply is held in a variable so that the lock policy is saved on refusals as well.
    // Returning directly on an error would lose the count of a wrong passcode.
    auto reply = plaintext_body(ctx, *confirmed, *word, *passcode);
    persist_lock_policy(ctx);
    return reply;
}

// Leads to one of three replies: canceled, needs_passphrase with the bytes kept in the slot for
// unlock_orvane_import, or ready with the decrypted archive in the slot for import_orvane_file. A
// missing open dialog counts as canceled.
Reply open_orvane_import(Context& ctx, Invocation) {
    if (ctx.locked()) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    auto* s = services_of(ctx);
    OpenChoice choice = OpenCancelled{};
    if (s && s->open_dialog)
        choice = s->open_dialog->ask_open(
            {text_of(ctx, "dialog-export-open-title"), text_of(ctx, "dialog-filter-orvane"), "orvane"});
    if (std::holds_alternative<OpenCancelled>(choice)) {
        ipc::OpenedExportFile reply;
        reply.state = "canceled";
        return ipc::serialize_encrypted_import_reply(std::move(reply));
    }
    // Cleared only after the user has chosen, so a cancelled dialog keeps the file opened earlier.
    // From here on a failure leaves the slot empty, and an older file cannot be imported under the
    // name of the new one.
    ctx.pending_import.clear();
    const auto unknown = unknown_name(ctx);
    if (std::holds_alternative<OpenNotAPath>(choice))
        return std::unexpected(
            ipc::Failure::coded(ipc::InvokeError(ipc::code::file_not_read).with_arg("file", unknown)));
    const auto& path = std::get<std::filesystem::path>(choice);
    auto bytes = archive::read_export_file(ctx.log(), path, unknown);
    if (!bytes) return std::unexpected(std::move(bytes).error());
    auto name = ipc::file_display_name(path, unknown);
    auto sniffed = archive::sniff_export_file(*bytes);
    if (!sniffed) return std::unexpected(ipc::open_failure(sniffed.error()));
    // A passphrase file cannot be opened yet, so its bytes move into the slot and the command ends
    // without trying to decrypt. The name is copied there first and then moved into the reply.
    if (archive::is_passphrase_file(*sniffed)) {
        ctx.pending_import.store(AwaitingPassphrase{std::move(*bytes), name});
        ipc::OpenedExportFile reply;
        reply.state = "needs_passphrase";
        reply.file_name = std::move(name);
        reply.guidance = text_of(ctx, "export-open-passphrase-guidance");
        return ipc::serialize_encrypted_import_reply(std::move(reply));
    }
    // Here the account's identities are the only keys tried; the null stands for no passphrase.
    // With a closed vault the list is empty and the open is refused.
    auto opened = archive::decrypt_export_file(*bytes, identities_of(ctx), nullptr);
    if (!opened) return std::unexpected(ipc::open_failure(opened.error()));
    return accept_opened_export(ctx, std::move(*opened), std::move(name));
}

// The second half of opening a passphrase file. The slot must hold a file that open_orvane_import
// left waiting; otherwise the answer is OPEN_NO_FILE.
Reply unlock_orvane_import(Context& ctx, Invocation call) {
    auto args = args_of("unlock_orvane_import", call);
    auto passphrase = args.secret("passphrase");
    if (!passphrase) return std::unexpected(std::move(passphrase).error());
    if (ctx.locked()) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    if (passphrase->empty()) return std::unexpected(ipc::Failure::coded(code::open_passphrase_empty));
    // Works on a copy, so the slot keeps its own bytes during the decryption and no state has to
    // be restored after a wrong passphrase.
    auto waiting = ctx.pending_import.copy_awaiting();
    if (!waiting) return std::unexpected(ipc::Failure::coded(code::open_no_file));
    // A failure leaves the file waiting, so the user can try again.
    auto opened = archive::decrypt_export_file(waiting->bytes, {}, &*passphrase);
    if (!opened) return std::unexpected(ipc::open_failure(opened.error()));
    return accept_opened_export(ctx, std::move(*opened), std::move(waiting->file_name));
}

// The last step: it uses the archive that an open or an unlock made ready. The argument, the lock
// and the database are checked before the slot is touched, so a failure in any of these leaves the
// file where it was.
Reply import_orvane_file(Context& ctx, Invocation call) {
    auto args = args_of("import_orvane_file", call);
    auto mode = args.optional_text("sanitizeMode");
    if (!mode) return std::unexpected(std::move(mode).error());
    if (ctx.locked()) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    auto database = open_database(ctx);
    if (!database) return std::unexpected(database.error());
    auto ready = ctx.pending_import.take_ready();
    if (!ready) return std::unexpected(ipc::Failure::coded(code::open_no_file));
    // The import reads through a view into ready, which must stay whole until this returns; that
    // is why the archive is moved back only afterwards.
    auto imported = exports::import_archive_text(ctx, *database, ready->archive.view(), *mode);
    // A failed import keeps the file for another try, unless another open
    // stored a newer one meanwhile: the page shows that one now.
    if (!imported) ctx.pending_import.put_back(std::move(*ready));
    return imported;
}

// Drops the pending file in whatever state it is and answers null even when there was none, so the
// page may call it without checking first.
Reply cancel_orvane_import(Context& ctx, Invocation) {
    ctx.pending_import.clear();
    return kNull;
}

}  // namespace orvane::commands::detail
