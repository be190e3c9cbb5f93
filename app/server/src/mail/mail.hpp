// Outgoing mail: through an SMTP relay when the settings name one, otherwise
// one file a message in the mail folder, for whoever runs the server alone.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace orvane::server {

struct MailMessage {
    std::string to;  // a checked address: no spaces or control characters
    std::string subject;
    std::string text;
};

struct MailSettings {
    std::filesystem::path folder;
    std::string smtp_url;  // smtp://host:port or smtps://host:port; empty for the folder
    std::string smtp_user;
    std::string smtp_password;
    std::string from = "no-reply@orvane.localhost";
};

class Mailer {
public:
    explicit Mailer(MailSettings settings) : settings_(std::move(settings)) {}
    Mailer(Mailer&&) = default;
    ~Mailer();

    std::expected<void, std::string> send(const MailMessage& message) const;
    // The whole message as it goes out, headers included.
    std::string render(const MailMessage& message) const;

private:
    std::expected<void, std::string> to_folder(const MailMessage& message) const;
    std::expected<void, std::string> to_relay(const MailMessage& message) const;
    MailSettings settings_;
};

}  // namespace orvane::server
