/*
 * Turns the invite the page sends into InviteArgs and then judges whether it may be acted on.
 * Reading comes in two layers: the record table fills PageInvite with plain text and numbers, and
 * read_invite_args converts that into typed values. A kind or role that doesn't parse is no read
 * error: it becomes none, and invite_request_valid turns it down later. A caller therefore needs
 * both calls, the read and then the check.
 */
#include "orvane/sync/share_pass/invite_request.hpp"

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/record.hpp"

namespace orvane::sync {
namespace {

namespace json = base::json;

// As the page sends it; the days stay none until the default is put in.
struct PageInvite {
    std::string kind;
    std::string role;
    std::optional<std::string> email;
    std::string local_id;
    std::string via;
    std::optional<std::uint32_t> expires_days;
    std::optional<std::string> access_until;
    std::optional<std::string> inviter_name;
};

const auto kPageInvite = json::record<PageInvite>(
    {.expected = "struct InviteArgs", .array_expected = "struct InviteArgs with 8 elements", .allow_array = false},
    json::required("kind", &PageInvite::kind, json::read_string),
    json::required("role", &PageInvite::role, json::read_string),
    json::optional("email", &PageInvite::email, json::read_string),
    json::required("localId", &PageInvite::local_id, json::read_string),
    json::required("via", &PageInvite::via, json::read_string),
    json::optional("expiresDays", &PageInvite::expires_days, json::read_int<std::uint32_t>),
    json::optional("accessUntil", &PageInvite::access_until, json::read_string),
    json::optional("inviterName", &PageInvite::inviter_name, json::read_string));

// The second search can't fail, since the first has found a character that isn't blank. With "
// Ana " the first is at 2 and the last at 4, so 3 characters are kept. Text of blanks alone comes
// back as none, like a missing one.
std::optional<std::string> trimmed_or_none(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = text->find_first_not_of(blanks);
    if (first == std::string::npos) return std::nullopt;
    return text->substr(first, text->find_last_not_of(blanks) - first + 1);
}

}  // namespace

ipc::Outcome<InviteArgs> read_invite_args(const ipc::CommandArgs& args) {
    auto page = args.required("invite", [](json::Reader& r) { return json::read_record(r, kPageInvite); });
    if (!page) return std::unexpected(std::move(page).error());
    auto kind = db::parse_share_kind(page->kind);
    auto role = db::parse_share_role(page->role);
    // The missing days become 7 here, so the check below sees a number in every case. Only the
    // inviter's name is trimmed; the other texts pass on as sent.
    return InviteArgs{.kind = kind ? std::optional(*kind) : std::nullopt,
                      .local_id = std::move(page->local_id),
                      .via = std::move(page->via),
                      .role = role ? std::optional(*role) : std::nullopt,
                      .email = std::move(page->email),
                      .expires_days = page->expires_days.value_or(7),
                      .access_until = std::move(page->access_until),
                      .inviter_name = trimmed_or_none(page->inviter_name)};
}

bool invite_request_valid(const InviteArgs& invite) {
    const bool kind = invite.kind.has_value();
    // An unparsed role and the owner role both fail: ownership isn't given by invite.
    const bool role = invite.role && *invite.role != db::ShareRole::owner;
    // Exact values only: 7 passes, 8 doesn't, and neither does an explicit 0, as the default
    // replaces only a missing number.
    const bool days = invite.expires_days == 1 || invite.expires_days == 7 || invite.expires_days == 30;
    const bool via = invite.via == "link" || invite.via == "email";
    return kind && role && days && via;
}

}  // namespace orvane::sync
