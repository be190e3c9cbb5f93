// The page's account commands. Their failures are the texts of the session
// and the backend (InvokeError JSON for coded ones, "signed_out", "offline",
// or the backend's own message), passed through as final texts.
#include "orvane/sync/account_service.hpp"

#include <array>

#include "orvane/base/json/writer.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/commands/browser_pages.hpp"
#include "orvane/commands/page_entries.hpp"
#include "orvane/commands/sync_hub.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/ipc/invoke_error.hpp"
#include "orvane/sync/auth_errors.hpp"

namespace orvane::sync {

namespace {

using Answer = ipc::Outcome<std::string>;

// The text reaches the page as it stands, so callers hand over wording that is already final. A
// failure the page knows by a code goes through coded instead.
Answer fail(std::string text) { return std::unexpected(ipc::Failure::text(std::move(text))); }
Answer coded(std::string_view code) { return std::unexpected(ipc::Failure::coded(code)); }
// The JSON literal null, the reply of commands that have nothing to tell beyond having worked.
std::string null_reply() { return "null"; }

// Tells the page which step follows. The kind is written only when there is one: "code" with
// "email" gives {"next":"code","kind":"email"}, while "signed_in" alone gives
// {"next":"signed_in"}. The page hands the kind back to verify_code, which checks the code under
// it.
std::string next_reply(std::string_view next, std::string_view kind = {}) {
    std::string out;
    base::json::Writer w(out);
    w.begin_object();
    w.member("next", next);
    if (!kind.empty()) w.member("kind", kind);
    w.end_object();
    return out;
}

std::string trim(std::string_view text) { return std::string(base::trim_white_space(text)); }

// Only A to Z change; bytes of other letters pass through, so the result does not depend on the C
// locale.
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The length test comes first because the loop indexes both texts by the length of the first.
// Letters outside ASCII must match byte for byte.
bool ascii_iequal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

// Checks the form only: "DE" passes, "de", "DEU" and an empty text do not. Whether such a country
// exists is not looked up.
bool is_country(std::string_view c) {
    return c.size() == 2 && c[0] >= 'A' && c[0] <= 'Z' && c[1] >= 'A' && c[1] <= 'Z';
}

// Gives a locale state in every case, so callers use it without a null check. Both the
// localization service and its current state may be absent; English then fills all four locale
// fields.
i18n::LocaleStatePtr locale_of(const commands::Context& ctx) {
    if (auto* l10n = ctx.l10n())
        if (auto state = l10n->current_locale()) return state;
    auto fallback = std::make_shared<i18n::LocaleState>();
    fallback->ui_locale = fallback->format_locale = fallback->system_ui_locale = fallback->system_format_locale = "en";
    return fallback;
}

// The two pseudo-locales go to the backend as plain English.
std::string signup_locale(std::string ui) {
    // The tag is compared without regard to case, so "en-xa" becomes "en" too, while "en-GB" goes
    // out unchanged.
    if (ui.size() == 5 && (ascii_iequal(ui, "en-XA") || ascii_iequal(ui, "en-XB"))) return "en";
    return ui;
}

}  // namespace

std::unique_ptr<platform::CredentialStore> default_account_credentials(
    std::shared_ptr<platform::KeyringState> keyring) {
    return platform::KeyringCredentialStore::for_this_user(std::move(keyring));
}

// The options are taken apart member by member: the backend settings and the account folder are
// moved out separately, and the credentials are read from a member that neither move touches. The
// session works through this service's own backend. The sandbox flag goes to both the refresh
// token entry and the device part.
AccountService::AccountService(commands::Context& ctx, AccountOptions options)
    : ctx_(ctx),
      backend_(ctx.runtime().executor(), std::move(options.backend)),
      session_(backend_, RefreshTokenEntry(options.credentials, ctx.sandbox()), ctx.clock(), ctx.log()),
      device_(std::move(options.account_folder), ctx.sandbox()) {}

// The commands of one call. It only borrows the service and the arguments, so it must not outlive
// run. The methods are const because they change nothing of their own; what they change is the
// service behind the reference.
struct AccountService::Commands {
    AccountService& a;
    const ipc::CommandArgs& args;

    void signal(bool signed_in = true) const { commands::wake_sync_engine_for_account(a.ctx_.sync_hub, signed_in); }

    // A code checked with the key of the request that asked for it, which goes once the code is taken.
    BackendAnswer verify(nlohmann::json& body) const {
        // The address and type are copied out before the request, since they name the key again
        // after the answer. The body must already hold both as strings, or get throws.
        const std::string email = body["email"].get<std::string>();
        const std::string type = body["type"].get<std::string>();
        // A missing key is no failure here: the code is then sent without one and the backend
        // decides.
        if (auto key = a.code_keys_.held(email, type)) body["code_key"] = std::string(key->view());
        auto answer = a.backend_.backend_request({"POST", "/auth/v1/verify"}, body);
        // The body comes in by reference so that the caller's own copy of the code is emptied
        // here, whether the request worked or not. The contains test matters: indexing a JSON
        // object with an absent name would insert a null member, and code_key is often absent.
        for (const char* member : {"token", "code_key"})
            if (auto* t = body.contains(member) ? body[member].get_ptr<std::string*>() : nullptr)
                (void)base::SecretString::take(std::move(*t));
        // Only a code that was taken drops the key. After a mistyped code the key stays, so the
        // user can try again without asking for a new mail.
        if (answer) a.code_keys_.forget(email, type);
        return answer;
    }

    // A password sign-in, with the proof of an earlier sign-in to the
    // address when this computer holds one.
    BackendAnswer password_grant(const std::string& email, const base::SecretString& password) const {
        // JSON can hold the password only as a plain string, which is why the secret is copied out
        // here and taken back into a SecretString once the request returns.
        nlohmann::json body = {{"email", email}, {"password", std::string(password.view())}};
        // The grant type stays password: the earlier token goes along as proof only and does not
        // replace the password. Without a proof the member is left out.
        if (auto proof = a.session_.sign_in_proofs().read(email)) body["refresh_token"] = std::string(proof->view());
        auto answer = a.backend_.backend_request({"POST", "/auth/v1/token?grant_type=password"}, body);
        for (const char* member : {"password", "refresh_token"})
            if (auto* t = body.contains(member) ? body[member].get_ptr<std::string*>() : nullptr)
                (void)base::SecretString::take(std::move(*t));
        return answer;
    }

    // A token answer adopted, the engine told, "signed_in" or another next.
    Answer adopt(const nlohmann::json& answer, std::string reply) const {
        // The session is stored before the engine is woken, so that the engine finds it when it
        // looks. If storing fails, the engine is not woken and the caller's reply is dropped for
        // the failure's text.
        if (auto stored = a.session_.store_session(answer); !stored) return fail(stored.error());
        signal();
        return reply;
    }

    // The computer the account was made on sets it up without being switched
    // on by hand; one merely signed in waits for the switch, so that two
    // signed in at once never race to be the first.
    void mark_made_here() const {
        auto db = a.ctx_.database();
        if (!db) return;
        // Only a stored "1" keeps sync off, since the user chose that. No value, another value or
        // a failed read all lead to writing "0". A failed write is logged and nothing more, so it
        // cannot spoil a sign-up that already succeeded.
        auto off = db->get_meta("sync_off_by_user");
        if (off && *off == std::optional<std::string>("1")) return;
        if (auto r = db->set_meta("sync_off_by_user", "0"); !r)
            a.ctx_.log().warn("could not record that sync is on for the new account", {{"error", r.error().message}});
    }

    // Has three good ends: "signed_in" when the backend opens a session at once, "exists" when the
    // address already has an account, and "code" when a mailed code must be entered. The arguments
    // are all read before anything is sent, so a bad one costs no request.
    Answer sign_up() const {
        auto email = args.text("email");
        if (!email) return std::unexpected(email.error());
        auto password = args.secret("password");
        if (!password) return std::unexpected(password.error());
        auto full_name = args.optional_text("fullName");
        if (!full_name) return std::unexpected(full_name.error());
        auto country = args.optional_text("country");
        if (!country) return std::unexpected(country.error());
        auto marketing = args.flag("marketing");
        if (!marketing) return std::unexpected(marketing.error());

        nlohmann::json data = {{"signup_origin", "orvane"},
                               {"marketing_opt_in", *marketing},
                               {"terms_version", kDocumentVersion},
                               {"privacy_version", kDocumentVersion},
                               {"eula_version", kDocumentVersion},
                               {"locale", signup_locale(locale_of(a.ctx_)->ui_locale)}};
        // An absent name and one of blanks alone are treated alike: the member is left out rather
        // than sent empty.
        if (*full_name && !trim(**full_name).empty()) data["full_name"] = trim(**full_name);
        if (*country && !(*country)->empty()) data["country"] = **country;
        nlohmann::json body = {{"email", trim(*email)}, {"password", std::string(password->view())}, {"data", data}};
        auto answer = a.backend_.backend_request(
            {"POST", "/auth/v1/signup?" + redirect_query(a.backend_.settings().site_url)}, body);
        (void)base::SecretString::take(std::move(body["password"].get_ref<std::string&>()));
        if (!answer) return fail(answer.error().message);
        // A token in the answer means that no mailed code is needed. The switch is recorded before
        // adopt, because adopt wakes the engine, which should find it already set.
        if (answer->is_object() && answer->contains("access_token") && (*answer)["access_token"].is_string()) {
            mark_made_here();
            return adopt(*answer, next_reply("signed_in"));
        }
        // The mailed code proves the address only with this sign-up's key.
        a.code_keys_.keep(*email, "signup", *answer);
        const nlohmann::json* record = nullptr;
        // The backend answers in two shapes: the user's record under "user", or the record as the
        // whole answer. An answer that is no object leaves the record null and ends in "code".
        if (answer->is_object()) {
            auto user = answer->find("user");
            record = (user != answer->end() && user->is_object()) ? &*user : &*answer;
        }
        if (record) {
            // For an address that already has an account the backend does not fail, but sends a
            // record with an empty identities list. Only a list that is present and empty counts;
            // a missing one leads to "code".
            auto ids = record->find("identities");
            if (ids != record->end() && ids->is_array() && ids->empty()) return next_reply("exists");
        }
        return next_reply("code");
    }

    Answer sign_in() const {
        auto email = args.text("email");
        if (!email) return std::unexpected(email.error());
        auto password = args.secret("password");
        if (!password) return std::unexpected(password.error());
        auto answer = password_grant(trim(*email), *password);
        // Two refusals are not final, because a mailed code can still complete the sign-in. For
        // these the code is sent at once and the page is told its kind; other refusals go to the
        // page unchanged.
        if (!answer) {
            // Past the address's bound of wrong passwords the sign-in takes a mailed code.
            if (answer.error().message == ipc::invoke_error_text("SIGN_IN_CODE_NEEDED")) {
                // send_email_code gives a text only when it failed, so a value here is the error
                // and an empty result means the mail is on its way.
                if (auto sent = a.backend_.send_email_code(*email, "email", signup_locale(locale_of(a.ctx_)->ui_locale)))
                    return fail(*sent);
                return next_reply("code", "email");
            }
            // This refusal is known only by its wording, so it is matched as part of the
            // lower-cased message. "Email not confirmed" is caught whatever its capitals or the
            // text around it. A change of the backend's wording would turn this case into a plain
            // failure.
            if (base::to_lower(answer.error().message).find("email not confirmed") != std::string::npos) {
                if (auto sent = a.backend_.send_email_code(*email, "signup", signup_locale(locale_of(a.ctx_)->ui_locale),
                                                           &a.code_keys_))
                    return fail(*sent);
                return next_reply("code", "signup");
            }
            return fail(answer.error().message);
        }
        return adopt(*answer, next_reply("signed_in"));
    }

    // Also serves a repeat request. The key that comes with the mail is put in code_keys_, where
    // verify looks for it by address and type.
    Answer send_code() const {
        auto email = args.text("email");
        if (!email) return std::unexpected(email.error());
        auto kind = args.text("kind");
        if (!kind) return std::unexpected(kind.error());
        if (auto failed =
                a.backend_.send_email_code(*email, *kind, signup_locale(locale_of(a.ctx_)->ui_locale), &a.code_keys_))
            return fail(*failed);
        return null_reply();
    }

    Answer verify_code() const {
        auto email = args.text("email");
        if (!email) return std::unexpected(email.error());
        auto code = args.secret("code");
        if (!code) return std::unexpected(code.error());
        auto kind = args.text("kind");
        if (!kind) return std::unexpected(kind.error());
        // Two words are in play: the page's kind and the type the backend expects. The request and
        // the reply go by the type, the sign-up test below by the kind.
        const std::string type(code_type(*kind));
        // Blanks around a pasted code are dropped, as they are around the address.
        nlohmann::json body = {{"email", trim(*email)}, {"token", trim(code->view())}, {"type", type}};
        auto answer = verify(body);
        if (!answer) return fail(answer.error().message);
        // As in sign_up, the switch is set before adopt wakes the engine.
        if (*kind == "signup") mark_made_here();
        // A recovery code opens a full session too, and it has to be stored: set_password needs
        // its access token. Only the reply differs, sending the page on to ask for the new
        // password.
        return adopt(*answer, next_reply(type == "recovery" ? "new_password" : "signed_in"));
    }

    // Needs no old password, only a valid access token. It therefore serves both a signed-in user
    // and one whom a recovery code has just let in.
    Answer set_password() const {
        auto password = args.secret("password");
        if (!password) return std::unexpected(password.error());
        auto grant = a.session_.valid_access_token();
        if (!grant) return fail(grant.error());
        nlohmann::json body = {{"password", std::string(password->view())}};
        // The request holds a pointer to the token inside grant, so grant has to live until the
        // call returns.
        auto answer = a.backend_.backend_request({"PUT", "/auth/v1/user", &grant->access_token}, body);
        (void)base::SecretString::take(std::move(body["password"].get_ref<std::string&>()));
        if (!answer) return fail(answer.error().message);
        signal();
        return null_reply();
    }

    // Takes two calls: one records terms and privacy together, the other the EULA. If the second
    // fails, the first stays recorded and the page still gets a failure; trying again sends both
    // once more. A version the page leaves out is filled with kDocumentVersion, each on its own.
    Answer accept_terms() const {
        auto terms = args.optional_text("termsVersion");
        if (!terms) return std::unexpected(terms.error());
        auto privacy = args.optional_text("privacyVersion");
        if (!privacy) return std::unexpected(privacy.error());
        auto eula = args.optional_text("eulaVersion");
        if (!eula) return std::unexpected(eula.error());
        auto grant = a.session_.valid_access_token();
        if (!grant) return fail(grant.error());
        const std::string version = a.ctx_.build().version;
        const std::string fallback(kDocumentVersion);
        nlohmann::json first = {{"p_app_version", version},
                                {"p_privacy_version", privacy->value_or(fallback)},
                                {"p_product", "orvane"},
                                {"p_terms_version", terms->value_or(fallback)}};
        if (auto r = a.backend_.backend_request({"POST", "/rest/v1/rpc/accept_terms", &grant->access_token}, first);
            !r)
            return fail(r.error().message);
        nlohmann::json second = {{"p_app_version", version},
                                 {"p_document", "eula"},
                                 {"p_product", "orvane"},
                                 {"p_version", eula->value_or(fallback)}};
        if (auto r = a.backend_.backend_request({"POST", "/rest/v1/rpc/accept_document", &grant->access_token}, second);
            !r)
            return fail(r.error().message);
        return null_reply();
    }

    Answer save_profile() const {
        auto full_name = args.text("fullName");
        if (!full_name) return std::unexpected(full_name.error());
        auto country = args.text("country");
        if (!country) return std::unexpected(country.error());
        auto grant = a.session_.valid_access_token();
        if (!grant) return fail(grant.error());
        // Checked after the session, so a signed-out user reads about the sign-in rather than the
        // country. An empty country is refused as well, while an empty name is sent on as it is.
        if (!is_country(*country)) return coded("ACCOUNT_COUNTRY");
        nlohmann::json body = {{"country", *country}, {"full_name", trim(*full_name)}};
        auto answer = a.backend_.backend_request(
            {"PATCH", "/rest/v1/profiles?id=eq." + percent_encode(grant->user_id), &grant->access_token}, body);
        if (!answer) return fail(answer.error().message);
        return null_reply();
    }

    // Never reports a failure: no session, no answer, no row or no usable name all give null, so
    // the page can simply do without the name.
    Answer first_name() const {
        auto grant = a.session_.valid_access_token();
        if (!grant) return null_reply();
        auto answer = a.backend_.backend_request(
            {"GET", "/rest/v1/profiles?id=eq." + percent_encode(grant->user_id) + "&select=full_name",
             &grant->access_token},
            nullptr);
        // A table read answers with an array of rows even when the filter names one id; it is
        // empty when the account has no profile row. The emptiness test must come before front.
        if (!answer || !answer->is_array() || answer->empty()) return null_reply();
        const auto& row = answer->front();
        if (!row.is_object()) return null_reply();
        auto name = row.find("full_name");
        if (name == row.end() || !name->is_string()) return null_reply();
        auto first = first_name_of(name->get_ref<const std::string&>());
        if (!first) return null_reply();
        // dump adds the quotes and escapes that make the name a valid JSON reply: Ann becomes
        // "Ann".
        return nlohmann::json(*first).dump();
    }

    Answer state() const {
        // Says that this computer holds a refresh token, not that the backend would still accept
        // it. The token itself is not needed, so it lives only for the test.
        bool signed_in = false;
        if (auto token = a.session_.held_refresh_token()) signed_in = true;  // wiped here
        const auto email = a.session_.session_email();
        const auto locale = locale_of(a.ctx_);
        std::string out;
        base::json::Writer w(out);
        w.begin_object();
        w.member("signedIn", signed_in);
        // Without a backend nothing of an account can work; the page says so up front.
        w.member("configured", a.backend_.settings().configured());
        w.member("email", email);
        w.member("termsVersion", kDocumentVersion);
        w.member("privacyVersion", kDocumentVersion);
        w.member("appUrl", a.backend_.settings().site_url);
        commands::write_locale_entry(w, *locale);
        w.end_object();
        return out;
    }

    Answer open_page() const {
        auto page = args.text("page");
        if (!page) return std::unexpected(page.error());
        // The page sends a word, not an address, and only these three lead anywhere. A new
        // document page must be added here before it can be opened.
        static constexpr std::array<std::string_view, 3> kPages{"terms", "privacy", "eula"};
        bool known = false;
        for (auto p : kPages) known = known || *page == p;
        if (!known) return coded("PAGE_NOT_OPENABLE");
        const std::string& site = a.backend_.settings().site_url;
        const std::string address = site + "/" + *page;
        // The root: the site address up to the first slash after its host.
        const auto scheme_end = site.find("://");
        if (scheme_end == std::string::npos) return coded("PAGE_NOT_OPENABLE");
        const auto slash = site.find('/', scheme_end + 3);
        const std::string root = slash == std::string::npos ? site + "/" : site.substr(0, slash + 1);
        if (!address.starts_with(root)) return coded("PAGE_NOT_OPENABLE");
        auto opened = commands::open_in_browser(a.ctx_.desktop().browser, address);
        if (!opened) return std::unexpected(opened.error());
        return null_reply();
    }

    // The part of signing out that needs no backend. The engine is told last, when both the
    // session and the stored token are gone, so that it does not wake to a sign-in that is about
    // to vanish.
    void local_sign_out() const {
        a.session_.clear_session();
        a.session_.forget_refresh_token();
        signal(false);
    }

    Answer sign_out() const {
        // The backend is told first, while there is still a token to name the session by. Its
        // answer is ignored: without a network or a valid token the user is still signed out here.
        if (auto grant = a.session_.valid_access_token())
            (void)a.backend_.backend_request({"POST", "/auth/v1/logout?scope=local", &grant->access_token},
                                             nlohmann::json::object());
        local_sign_out();
        return null_reply();
    }

    // Asks for two things: the account's address typed out, and a fresh proof by password or
    // mailed code. The session already open is not enough. Nothing on this computer is cleared
    // until the backend has deleted the account.
    Answer remove_account() const {
        auto confirm_typed = args.text("confirm");
        if (!confirm_typed) return std::unexpected(confirm_typed.error());
        auto password = args.optional_secret("password");
        if (!password) return std::unexpected(password.error());
        auto code = args.optional_secret("code");
        if (!code) return std::unexpected(code.error());
        const std::string confirm = trim(*confirm_typed);
        (void)a.session_.valid_access_token();
        // When the session knows no address, the typed one stands in for it. The comparison then
        // refuses only an empty text, and the password or code has to prove the account.
        const std::string email = a.session_.session_email().value_or(confirm);
        if (confirm.empty() || !ascii_iequal(confirm, email)) return coded("DELETE_ACCOUNT_EMAIL");
        BackendAnswer answer;
        // The password wins when both are given. An empty password, or a code of blanks alone,
        // counts as not given, so a blank form field does not hide the other proof.
        if (*password && !(*password)->empty()) {
            answer = password_grant(confirm, **password);
        } else if (*code && !trim((*code)->view()).empty()) {
            nlohmann::json body = {{"email", confirm}, {"token", trim((*code)->view())}, {"type", "email"}};
            answer = verify(body);
        } else {
            return coded("DELETE_ACCOUNT_PROOF");
        }
        if (!answer) return fail(answer.error().message);
        // The deletion call goes out on the stored session, so the fresh one must be in place
        // first. It is stored directly and not through adopt, which would wake the engine for an
        // account about to go.
        if (auto stored = a.session_.store_session(*answer); !stored) return fail(stored.error());
        auto deleted = a.session_.call_edge_function("delete-account", {{"confirm", confirm}});
        if (!deleted) return fail(deleted.error());
        // Reached only after the backend reported success; a failed deletion leaves this computer
        // signed in with the fresh session. The sign-in proof goes after this, as a proof is meant
        // to outlive an ordinary sign-out.
        local_sign_out();
        // Of an account that is no more.
        a.session_.sign_in_proofs().remove(confirm);
        return null_reply();
    }
};

// The single way in: the name picks the command, and the calls run to their end on the caller's
// thread. An unknown name answers not_available, so a new command needs its line here.
ipc::Outcome<std::string> AccountService::run(std::string_view name, const ipc::CommandArgs& args) {
    const Commands c{*this, args};
    if (name == "account_sign_up") return c.sign_up();
    if (name == "account_sign_in") return c.sign_in();
    if (name == "account_send_code") return c.send_code();
    if (name == "account_verify_code") return c.verify_code();
    if (name == "account_set_password") return c.set_password();
    if (name == "account_accept_terms") return c.accept_terms();
    if (name == "account_save_profile") return c.save_profile();
    if (name == "account_first_name") return c.first_name();
    if (name == "account_state") return c.state();
    if (name == "account_open_page") return c.open_page();
    if (name == "account_sign_out") return c.sign_out();
    if (name == "account_delete") return c.remove_account();
    return std::unexpected(ipc::Failure::coded(ipc::code::not_available));
}

}  // namespace orvane::sync
