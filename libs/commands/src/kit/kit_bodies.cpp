/*
 * Answers the page's commands for the Recovery Kit, key rotation, privacy status and erasing all
 * data. A handler reads its arguments, finds the kit services through services_of and passes the
 * work to the kit object or the lock library, then turns the outcome into JSON text or a failure.
 * erase_all_data is the exception, as it needs no kit services here. Secrets are shown by one
 * command and saved or confirmed by later ones, so the state between calls lives in the shared kit
 * object and not in these functions.
 */
#include <algorithm>
#include <array>

#include "../body_support.hpp"
#include "kit_support.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/commands/kit/kit_commands.hpp"
#include "orvane/i18n/languages.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/ipc/failures.hpp"
#include "orvane/ipc/reply_records.hpp"
#include "orvane/lock/privacy/privacy.hpp"

namespace orvane::commands {

namespace {

using detail::args_of;

ipc::Failure locked_text() { return ipc::Failure::bare(ipc::bare::orvane_locked); }

// Gives the services only when both session and kit are set, so a caller that gets a non-null
// pointer may use s->kit without another check. Callers answer null with the locked failure.
KitServices* services_of(const Context& ctx) {
    const auto* cell = ctx.kit_services.get();
    return cell && *cell && (*cell)->session && (*cell)->kit ? cell->get() : nullptr;
}

lock::Prove prove_for(const Context& ctx, KitServices& s, std::string_view reason,
                      const std::optional<base::SecretString>& passcode) {
    // The closure holds references to the context, the services and the passcode, and a view of
    // the reason. It must be called before any of them ends or is wiped, which is why callers wipe
    // the passcode only after the lock call has returned.
    return [&ctx, &s, reason, &passcode] { return kit_detail::prove_user(ctx, s, reason, passcode); };
}

// Without localisation the message id itself is returned, so a dialog still gets a title.
std::string text_of(const Context& ctx, std::string_view id) {
    return ctx.l10n() ? ctx.l10n()->t_plain(id) : std::string(id);
}

std::string message_locale_of(const Context& ctx) {
    auto* l10n = ctx.l10n();
    if (!l10n) return "en";
    // The language can be unknown even when localisation exists. English is then the starting tag,
    // and it still goes through message_locale like any other.
    auto state = l10n->current_locale();
    return i18n::message_locale(state ? state->ui_locale : "en", l10n->environment());
}

// Returns a reference into the context or the services, so the result must not outlive either of
// them.
const i18n::MessageFormatter& messages_of(const Context& ctx, const KitServices& s) {
    return ctx.l10n() ? ctx.l10n()->messages() : s.fallback_messages;
}

Reply status_reply(const ipc::Outcome<lock::RecoveryKitStatus>& status) {
    return ipc::serialize_recovery_kit_reply(status);
}

Reply new_kit_reply(const ipc::Outcome<lock::NewKit>& kit) {
    if (!kit) return std::unexpected(kit.error());
    auto text = lock::serialize_new_kit_reply(*kit);
    // The view belongs to the local text, so the reply needs its own copy.
    return std::string(text.view());
}

// file:// with every byte outside the unreserved set and "/" escaped.
std::string file_uri(const std::filesystem::path& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out = "file://";
    // Walks bytes, not characters, and unsigned so that the shift below gives an index from 0 to
    // 15. A space, 0x20, becomes %20: hex[2] and then hex[0].
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// --- bodies ---

Reply kit_save_body(Context& ctx, KitServices& s, std::string_view format) {
    if (ctx.locked()) return std::unexpected(locked_text());
    if (format != "html") return std::unexpected(ipc::Failure::coded(lock::kit_code::format_html));
    // Checked before the dialog opens, so the user is not asked for a place when there is no shown
    // secret left to save.
    if (!s.kit->holds_shown_secret()) return std::unexpected(ipc::Failure::coded(lock::kit_code::already_saved));
    // Starting from cancelled means that a run without a save dialog answers the same as a user
    // who closed it.
    SaveChoice choice = SaveCancelled{};
    if (s.save_dialog)
        choice = s.save_dialog->ask({text_of(ctx, "dialog-kit-save-title"),
                                     text_of(ctx, "file-name-recovery-kit") + ".html",
                                     text_of(ctx, "dialog-filter-web-page"), "html"});
    std::string out;
    base::json::Writer w(out);
    if (std::holds_alternative<SaveCancelled>(choice)) {
        // Cancelling is a success with saved false and null for the other two, so the page gets
        // the same three keys in both cases.
        w.begin_object().member("saved", false).key("file_name").null().key("status").null().end_object();
        return out;
    }
    if (std::holds_alternative<SaveNotAPath>(choice)) return std::unexpected(ipc::kit_folder_refused_error());
    const auto& path = std::get<std::filesystem::path>(choice);
    // The name and the reply are built only after this has succeeded, so saved true is never sent
    // for a failed save.
    auto status = s.kit->finish_kit_save(path);
    if (!status) return std::unexpected(status.error());
    std::optional<std::string> name;
    // A file name may hold bytes that are not valid text, hence the lossy conversion. A path
    // without a file name leaves the name empty.
    if (path.has_filename()) name = ipc::bytes_into_text_lossy(path.filename().string());
    w.begin_object().member("saved", true).member("file_name", name).key("status");
    // The status is already serialized JSON, so it goes in raw; writing it as a string member
    // would quote it.
    w.raw(lock::serialize_recovery_kit_status(*status)).end_object();
    return out;
}

Reply kit_print_body(Context& ctx, KitServices& s) {
    if (ctx.locked()) return std::unexpected(locked_text());
    // The kit is marked first, and a failure here ends the command before anything is opened.
    auto status = s.kit->mark_kit_printed();
    if (!status) return status_reply(status);
    // The desktop prints the page saved in this run from its own viewer.
    if (auto page = s.kit->last_saved_page(); page && ctx.desktop().browser) {
        auto opened = ctx.desktop().browser->open(file_uri(*page));
        // A page that does not open is only logged, and the reply still carries the status from
        // the marking above.
        if (!std::holds_alternative<platform::BrowserOpened>(opened))
            ctx.log().warn("the saved Recovery Kit page could not be opened for printing");
    }
    return status_reply(status);
}

Reply rotate_body(Context& ctx, KitServices& s, const base::SecretString& confirm,
                  const std::optional<base::SecretString>& passcode) {
    if (ctx.locked()) return std::unexpected(locked_text());
    // The request carries a view of confirm and a pointer to the messages, so both must stay alive
    // until run_rotate_keys returns.
    lock::RotateRequest request;
    request.confirm = confirm.view();
    request.messages = &messages_of(ctx, s);
    request.message_locale = message_locale_of(ctx);
    request.database = ctx.database();
    request.prove = prove_for(ctx, s, "hello-reason-rotate-keys", passcode);
    request.options.bootstrap = s.bootstrap;
    // In the sandbox the rotation gets neither the hardware nor the device key deleter, so neither
    // is handed to it from here.
    request.options.hardware = ctx.sandbox() ? nullptr : s.hardware;
    request.options.now = vault::Instant::from_time_point(ctx.clock().now());
    if (!ctx.sandbox()) request.options.deleter = s.device_key_deleter;
    return new_kit_reply(lock::run_rotate_keys(*s.kit, s.rotation, request));
}

// --- the table ---

Reply privacy_status(Context& ctx, Invocation) {
    auto* s = services_of(ctx);
    if (!s) return std::unexpected(locked_text());
    lock::PrivacyOptions options;
    // Database and app lock state are passed as callbacks, so they are read when the lock library
    // asks for them and not while the options are built.
    options.database = [&ctx] { return ctx.database(); };
    options.cipher_version = s->cipher_version;
    options.threads = s->threads;
    options.app_lock_on = [&ctx, s] { return kit_detail::app_lock_on(ctx, *s); };
    return lock::privacy_status(*s->kit, options);
}

Reply recovery_kit_begin(Context& ctx, Invocation call) {
    auto* s = services_of(ctx);
    if (!s) return std::unexpected(locked_text());
    auto args = args_of("recovery_kit_begin", call);
    auto passcode = args.optional_secret("passcode");
    // Two layers: the outer one fails when the argument cannot be read, the inner one is empty
    // when no passcode was sent.
    if (!passcode) return std::unexpected(passcode.error());
    auto shown = s->kit->begin_recovery_kit(prove_for(ctx, *s, "hello-reason-kit-replace", *passcode));
    // Runs whether the kit was begun or refused, since shown is turned into a reply only
    // afterwards.
    if (*passcode) (*passcode)->wipe();
    return new_kit_reply(shown);
}

Reply recovery_kit_print(Context& ctx, Invocation) {
    auto* s = services_of(ctx);
    if (!s) return std::unexpected(locked_text());
    return kit_print_body(ctx, *s);
}

Reply recovery_kit_save(Context& ctx, Invocation call) {
    auto* s = services_of(ctx);
    if (!s) return std::unexpected(locked_text());
    auto format = args_of("recovery_kit_save", call).text("format");
    if (!format) return std::unexpected(format.error());
    return kit_save_body(ctx, *s, *format);
}

Reply recovery_kit_status(Context& ctx, Invocation) {
    auto* s = services_of(ctx);
    // The lock is checked here because this handler calls the kit directly, without a body
    // function that would check it.
    if (!s || ctx.locked()) return std::unexpected(locked_text());
    return status_reply(s->kit->current_kit_status());
}

Reply recovery_kit_verify(Context& ctx, Invocation call) {
    auto* s = services_of(ctx);
    if (!s) return std::unexpected(locked_text());
    // Read before the lock check, so a bad lastGroup is reported as an argument error even while
    // locked.
    auto group = args_of("recovery_kit_verify", call).secret("lastGroup");
    if (!group) return std::unexpected(group.error());
    if (ctx.locked()) return std::unexpected(locked_text());
    auto status = s->kit->confirm_kit_group(group->view());
    // Wiped only after confirm_kit_group has returned, because that call works on a view of this
    // secret.
    group->wipe();
    return status_reply(status);
}

Reply rotate_keys(Context& ctx, Invocation call) {
    auto* s = services_of(ctx);
    if (!s) return std::unexpected(locked_text());
    auto args = args_of("rotate_keys", call);
    auto confirm = args.secret("confirm");
    if (!confirm) return std::unexpected(confirm.error());
    auto passcode = args.optional_secret("passcode");
    if (!passcode) return std::unexpected(passcode.error());
    // The proof closure made inside rotate_body refers to this passcode, so the wipe has to follow
    // the call.
    auto reply = rotate_body(ctx, *s, *confirm, *passcode);
    if (*passcode) (*passcode)->wipe();
    return reply;
}

Reply erase_all_data(Context& ctx, Invocation call) {
    auto args = args_of("erase_all_data", call);
    auto confirm = args.secret("confirm");
    if (!confirm) return std::unexpected(confirm.error());
    auto passcode = args.optional_secret("passcode");
    if (!passcode) return std::unexpected(passcode.error());
    // The reply tells the page whether a restart is under way, using the value the body returned.
    auto restarting = erase_all_data_body(ctx, *confirm, *passcode);
    if (!restarting) return std::unexpected(restarting.error());
    std::string out;
    base::json::Writer(out).begin_object().member("restarting", *restarting).end_object();
    return out;
}

// A new command must be put in its sorted place or the build stops. For example recovery_kit_save
// comes before recovery_kit_status because a sorts before t.
constexpr auto kEntries = std::to_array<CommandEntry>({
    {"erase_all_data", &erase_all_data},
    {"privacy_status", &privacy_status},
    {"recovery_kit_begin", &recovery_kit_begin},
    {"recovery_kit_print", &recovery_kit_print},
    {"recovery_kit_save", &recovery_kit_save},
    {"recovery_kit_status", &recovery_kit_status},
    {"recovery_kit_verify", &recovery_kit_verify},
    {"rotate_keys", &rotate_keys},
});
static_assert(std::ranges::is_sorted(kEntries, {}, &CommandEntry::name), "keep the command list in byte order");

}  // namespace

lock::KitLocale kit_locale_of(const Context& ctx, const KitServices& services) {
    lock::KitLocale l;
    // Points into the context or the services, so the returned locale must not outlive them.
    l.messages = &messages_of(ctx, services);
    if (auto* l10n = ctx.l10n()) {
        if (auto state = l10n->current_locale()) {
            l.ui_locale = state->ui_locale;
            l.format_locale = state->format_locale;
        }
        // Worked out from l.ui_locale, so it has to come after the assignment above. With no
        // current locale it starts from the default value of that field.
        l.message_locale = i18n::message_locale(l.ui_locale, l10n->environment());
    }
    l.zone = base::SystemTimeZoneProvider().zone();
    return l;
}

// The table has static storage, so the span stays valid for the whole run.
std::span<const CommandEntry> kit_command_bodies() { return kEntries; }

}  // namespace orvane::commands
