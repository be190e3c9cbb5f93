/*
 * Runs the four share invite commands by name: accept, create, verify and withdraw. A command
 * reads its arguments first, then open_session gathers the database, key cache, transport, token
 * and ids into one ShareSession, which the share functions work on. That session lasts for one
 * command, while the key cache and the account's identity stay in the object between commands.
 * use_vault has to supply the keys beforehand, or open_session answers that the vault is locked.
 * Results are JSON text, and failures are mostly short codes.
 */
#include "orvane/sync/share_pass/invite_commands.hpp"

#include "orvane/base/join_address.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/commands/share_refusal.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/ipc/db_errors.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/identity/sync_identity.hpp"
#include "orvane/sync/identity/vault_ark.hpp"
#include "orvane/sync/share_pass/invite_request.hpp"
#include "orvane/sync/share_pass/share_accept.hpp"
#include "orvane/sync/share_pass/share_pass.hpp"
#include "orvane/sync/share_pass/invite_create.hpp"
#include "orvane/vault/invite.hpp"

namespace orvane::sync {
namespace {

using Outcome = ipc::Outcome<std::string>;

ipc::Failure code(std::string_view c) { return ipc::Failure::bare(c); }

// For the log: the failure's kind and what it carries.
std::string failure_text(const SyncError& e) {
    // Starts with the kind's number and adds whichever parts the error holds, so a kind 2 that
    // carries just the text "x" reads "kind 2: x".
    std::string out = "kind " + std::to_string(static_cast<int>(e.kind));
    if (const auto* t = e.transport_error()) out += ": " + t->text();
    if (const auto* l = e.local_error()) out += ": local " + std::to_string(static_cast<int>(l->kind)) + " " + l->message;
    if (const auto* text = std::get_if<std::string>(&e.detail)) out += ": " + *text;
    if (const auto* s = e.store_error()) out += ": " + s->message;
    return out;
}

}  // namespace

// The order decides the code. A transport error is answered by its own code whatever the kind
// says, then come the cases that linking would solve, and what is left becomes SHARE_FAILED. The
// link invite code answers with it too.
std::string_view share_failure_code(const SyncError& e) {
    if (const auto* t = e.transport_error()) return transport_failure_code(*t);
    if (e.kind == SyncError::Kind::NeedsLink) return "SHARE_NEEDS_LINK";
    if (const auto* l = e.local_error()) {
        using K = SyncLocalError::Kind;
        // Keys that are locked or missing get the same code as NeedsLink, so the caller has one
        // case to handle.
        if (l->kind == K::Locked || l->kind == K::KeysMissing) return "SHARE_NEEDS_LINK";
    }
    return "SHARE_FAILED";
}

// What one command needs while it runs. The session points at the transport and token beside it,
// so this object must stay at one address and outlive any use of the session; that is why it is
// handed around by unique_ptr.
struct InviteCommands::Opened {
    Opened(AccountService& account, base::Logger log)
        : transport(account.backend(), &account.session(), std::move(log)) {}
    Transport transport;
    base::SecretString token;
    // Last on purpose: members are destroyed in reverse order, so the session goes before the
    // transport and token it points at. It is empty until open_session fills it.
    std::optional<ShareSession> session;
};

InviteCommands::InviteCommands(commands::Context& ctx, AccountService& account)
    : ctx_(ctx), account_(account), log_(ctx.log().with_target("orvane_app_lib::sync::share")) {}

InviteCommands::~InviteCommands() = default;

// A null vault leaves the present keys as they are. A new vault replaces the cache and destroys
// the former one, which an open session still points at, so this must not run during a command.
void InviteCommands::use_vault(boot::VaultSession* vault) {
    if (vault) keys_ = std::make_unique<SyncKeyCache>(ArkAccess(with_vault_keys_of(*vault)), log_);
}

// Keep these names in step with run: a name found just here would be answered NOT_AVAILABLE.
bool InviteCommands::handles(std::string_view name) {
    return name == "share_accept" || name == "share_create_invite" || name == "share_verify" ||
           name == "share_withdraw_invite";
}

// Checks what is known locally before asking for a token, so a locked or erasing app is refused
// early. On success the session in the result is set, and callers dereference it without a check.
std::expected<std::unique_ptr<InviteCommands::Opened>, ipc::Failure> InviteCommands::open_session() {
    auto db = ctx_.database();
    if (!db || ctx_.erasing() || !keys_) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    auto grant = account_.session().valid_access_token();
    if (!grant) return std::unexpected(ipc::Failure::text(grant.error()));
    auto device = account_.device().device_id();
    if (!device) return std::unexpected(ipc::Failure::text(device.error()));
    auto opened = std::make_unique<Opened>(account_, log_);
    // The session takes the address of this member; grant itself ends with this function.
    opened->token = std::move(grant->access_token);
    opened->session = ShareSession{*db,
                                   keys_.get(),
                                   &opened->transport,
                                   &opened->token,
                                   std::move(grant->user_id),
                                   effective_sync_device_id(*db, *device)};
    return opened;
}

Outcome InviteCommands::run(std::string_view name, const ipc::CommandArgs& args) {
    if (name == "share_verify") return verify(args);
    if (name == "share_create_invite") return create_invite(args);
    if (name == "share_withdraw_invite") return withdraw_invite(args);
    if (name == "share_accept") return accept(args);
    return std::unexpected(ipc::Failure::coded("NOT_AVAILABLE"));
}

// Compares two public identities, the member's as recorded here and the account's own. The member
// is looked up before a session is opened, so an unknown one is refused without asking for a
// token.
Outcome InviteCommands::verify(const ipc::CommandArgs& args) {
    auto stream = args.text("streamId");
    if (!stream) return std::unexpected(std::move(stream).error());
    auto user = args.text("userId");
    if (!user) return std::unexpected(std::move(user).error());
    auto db = ctx_.database();
    if (!db || ctx_.erasing()) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    std::vector<db::ShareMember> members;
    if (auto read = db->share_read([&](db::ShareWork& w) -> db::DbResult<void> {
            auto got = w.list_share_members(*stream);
            if (!got) return std::unexpected(std::move(got).error());
            // Moved out of the read, because the members are used after it has ended.
            members = std::move(*got);
            return {};
        });
        !read)
        return std::unexpected(ipc::db_error_failure(read.error()));
    // A member who is missing, has no public key yet or has one that can't be decoded gets the
    // same SHARE_NOT_FOUND.
    auto member = std::ranges::find(members, *user, &db::ShareMember::user_id);
    if (member == members.end() || !member->public_key) return std::unexpected(code("SHARE_NOT_FOUND"));
    auto theirs = vault::decode_public_identity(*member->public_key);
    if (!theirs) return std::unexpected(code("SHARE_NOT_FOUND"));
    auto opened = open_session();
    if (!opened) return std::unexpected(std::move(opened).error());
    // The cached identity is enough for the code; the longer way of ensuring one is taken when
    // nothing is cached for this user.
    auto mine = identity_.cached_public((*opened)->session->user_id);
    if (!mine) {
        auto ensured = ensure_account_identity(*(*opened)->session, identity_, std::nullopt, log_);
        if (!ensured) {
            log_.warn("the account's identity for sharing isn't ready", {{"error", failure_text(ensured.error())}});
            return std::unexpected(code(share_failure_code(ensured.error())));
        }
        mine = *ensured;
    }
    return nlohmann::json(vault::compute_safety_code(*mine, *theirs)).dump();
}

// The server is asked first and the local secret is deleted after it. If the request fails, the
// secret stays and the command can be run again.
Outcome InviteCommands::withdraw_invite(const ipc::CommandArgs& args) {
    auto invite = args.text("inviteId");
    if (!invite) return std::unexpected(std::move(invite).error());
    auto opened = open_session();
    if (!opened) return std::unexpected(std::move(opened).error());
    const ShareSession& s = *(*opened)->session;
    BackendRequest request{.method = "POST",
                           .path = "/rest/v1/rpc/orvane_invite_update",
                           .bearer = s.token,
                           .body = nlohmann::json{{"p_invite", *invite}, {"p_withdraw", true}, {"p_link_sealed", nullptr}}};
    // Whatever the server held under that id, nothing is open under it now.
    auto answer = s.transport->send_backend_request(request);
    if (!answer) return std::unexpected(code(transport_failure_code(answer.error())));
    // The name must match the one create_link_invite stores the secret under.
    if (auto gone = s.db.delete_secret("share-invite:" + *invite); !gone)
        return std::unexpected(ipc::db_error_failure(gone.error()));
    // The JSON text for null, since callers expect JSON even when there is nothing to tell.
    return std::string("null");
}

Outcome InviteCommands::accept(const ipc::CommandArgs& args) {
    AcceptArgs accept;
    auto invite = args.text("inviteId");
    if (!invite) return std::unexpected(std::move(invite).error());
    accept.invite_id = std::move(*invite);
    auto secret = args.optional_text("secret");
    if (!secret) return std::unexpected(std::move(secret).error());
    accept.secret = std::move(*secret);
    auto name = args.optional_text("displayName");
    if (!name) return std::unexpected(std::move(name).error());
    // A name made up of blanks counts as no name, so display_name stays unset.
    if (*name && !base::trim_white_space(**name).empty()) accept.display_name = std::string(base::trim_white_space(**name));
    auto opened = open_session();
    if (!opened) return std::unexpected(std::move(opened).error());
    return accept_share_invite(*(*opened)->session, identity_, accept, log_);
}

// The order matters: the identity is needed to record a stream, the stream must exist before the
// share pass, and the pass must end before keys are gathered. A step that fails ends the command,
// but what earlier steps recorded stays, and start_or_find_stream finds it at the next try.
Outcome InviteCommands::create_invite(const ipc::CommandArgs& args) {
    auto invite = read_invite_args(args);
    if (!invite) return std::unexpected(std::move(invite).error());
    // Every check of the request comes before anything is made.
    if (!invite_request_valid(*invite)) return std::unexpected(code("SHARE_BAD_INPUT"));
    if (invite->via == "email" && !invite_address(invite->email)) return std::unexpected(code("SHARE_BAD_EMAIL"));
    auto opened = open_session();
    if (!opened) return std::unexpected(std::move(opened).error());
    const ShareSession& s = *(*opened)->session;
    // Until the group's share is recorded, a list placed in it counts as going into a shared group.
    std::optional<db::GroupShareHolds::Hold> held;
    // The optional belongs to the whole function, so the hold isn't dropped at the end of this
    // statement. For a list it stays empty.
    if (invite->kind == db::ShareKind::group) held.emplace(s.db.hold_group_share(invite->local_id));
    auto mine = ensure_account_identity(s, identity_, invite->inviter_name, log_);
    if (!mine) {
        log_.warn("the account's identity for sharing isn't ready", {{"error", failure_text(mine.error())}});
        return std::unexpected(code(share_failure_code(mine.error())));
    }
    auto stream = start_or_find_stream(s, identity_, *invite, *mine, log_);
    if (!stream) return std::unexpected(std::move(stream).error());
    // A group's lists get their streams and keys now, so that a link carries them all.
    if (auto pass = run_share_pass_through_busy(s, identity_, log_); !pass) {
        log_.warn("the share cycle before an invite failed", {{"error", failure_text(pass.error())}});
        return std::unexpected(code(share_failure_code(pass.error())));
    }
    // Copied because the next line moves the stream away, and the warning still needs the id if no
    // stream comes back.
    const auto made_stream = stream->stream_id;
    stream = stream_after_pass(s, identity_, *invite, std::move(*stream));
    if (!stream) {
        log_.warn("an invite's share wasn't ready after its share cycle",
                  {{"stream", made_stream}, {"error", std::string(stream.error().code())}});
        return std::unexpected(std::move(stream).error());
    }
    // A mailed invite carries no keys, so it leaves before they are gathered.
    if (invite->via == "email") return send_mail_invite(s, *invite, stream->stream_id);
    auto keys = invite_keys(s, identity_, *invite, *stream);
    if (!keys) return std::unexpected(std::move(keys).error());
    return create_link_invite(s, *mine, *invite, *stream, std::move(*keys), base::join_address());
}

}  // namespace orvane::sync
