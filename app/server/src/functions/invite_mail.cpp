// The edge function orvane-invite-mail: the owner of a share invites an
// address; the invite is made by the database's own rules, then mailed. A
// mail that cannot go out leaves the invite, answered with "sent" false,
// since the invited person also finds it after signing in.
#include <cstdio>

#include "service.hpp"
#include "logging/server_log.hpp"

namespace orvane::server {
namespace {

using nlohmann::json;

template <class T>
using Work = std::function<std::expected<T, DbError>(PgConnection&)>;

// A name typed by the inviter goes into a mail's subject: one line of printable text.
std::string subject_safe(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) continue;
        out += static_cast<char>(c);
    }
    while (out.size() > 80) {
        out.pop_back();
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
        if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
    }
    return out;
}

}  // namespace

Response invite_mail(Service& service, const Request& request, const std::optional<Caller>& caller) {
    if (request.method != "POST") return error_reply(405, "PGRST105", "method not allowed");
    if (!caller) return error_reply(401, "PGRST301", "sign in first");
    json body = json::parse(request.body, nullptr, false);
    if (!body.is_object()) return error_reply(400, "22023", "the body must be a JSON object");
    auto email = normalised_email(body.value("email", json()));
    if (!email) return error_reply(400, "22023", "email must be an e-mail address");
    json args = {{"p_stream", body.value("stream_id", json())},       {"p_role", body.value("role", json())},
                 {"p_email", *email},                                 {"p_expires_days", body.value("expires_days", json())},
                 {"p_access_until", body.value("access_until", json())}, {"p_inviter_name", body.value("inviter_name", json())}};
    auto made = service.pool.in_request<std::string>(caller->scope(), Work<std::string>([&](PgConnection& c) {
        return map_rows(c.exec("SELECT orvane_invite_create_mail($1::jsonb)::text", {args.dump()}),
                        [](const PgResult& r) { return r.text(0, 0); });
    }));
    if (!made) return db_failure(made.error());
    json invite = json::parse(*made);
    if (invite.value("ok", false) != true) return error_reply(403, "42501", "only the owner of a share invites to it");

    std::string name = body.value("inviter_name", json()).is_string() ? subject_safe(body["inviter_name"].get<std::string>()) : "";
    std::string who = name.empty() ? "Someone" : name;
    MailMessage message{*email, who + " shared a list with you in Orvane",
                        who + " invited you to a shared list in Orvane.\n\n"
                              "To accept, sign in to Orvane with this address (" + *email + ") and open the invite "
                              "under Sharing. It stays open until " + invite.value("expires_at", std::string()) + ".\n\n"
                              "If you do not know the sender, you can ignore this message.\n"};
    bool sent = false;
    // The sender's budget as well as the address's: one account cannot mail many strangers at once.
    if (service.invite_limiter.allow(caller->user_id) && service.mail_limiter.allow("invite " + *email)) {
        auto done = service.mailer.send(message);
        if (!done) log_line(LogLevel::error, "an invite mail was not sent: " + done.error());
        sent = done.has_value();
    }
    return json_reply(200, {{"invite_id", invite["invite_id"]}, {"expires_at", invite["expires_at"]}, {"sent", sent}});
}

}  // namespace orvane::server
