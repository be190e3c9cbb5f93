/*
 * Turns a message into mail text and delivers it one of two ways: to an SMTP relay through libcurl
 * when a relay URL is set, otherwise as a file in a folder. Both ways share the same rendering,
 * and both wipe the rendered text once it has been handed over. Failures come back as error
 * strings.
 */
#include "mail/mail.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>

#include <curl/curl.h>
#include <openssl/rand.h>

#include "orvane/base/secret.hpp"

namespace orvane::server {
namespace {

// Two lowercase digits per byte, zero-padded, so 0x0a gives "0a" and 16 bytes give 32 characters.
// The buffer holds 16 bytes, so callers must ask for no more than that.
std::string random_hex(std::size_t bytes) {
    std::array<unsigned char, 16> raw{};
    RAND_bytes(raw.data(), static_cast<int>(bytes));
    std::string out;
    for (std::size_t i = 0; i < bytes; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", raw[i]);
        out += pair;
    }
    return out;
}

// Holds a reference and a position, so the text must outlive the transfer and stay unchanged
// during it.
struct Reader {
    const std::string& text;
    std::size_t at = 0;
};

// libcurl calls this repeatedly until it returns 0, which marks the end of the upload. A 100-byte
// text read through a 64-byte buffer gives 64, then 36, then 0.
std::size_t read_message(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto& reader = *static_cast<Reader*>(user);
    std::size_t n = std::min(size * count, reader.text.size() - reader.at);
    std::copy_n(reader.text.data() + reader.at, n, buffer);
    reader.at += n;
    return n;
}

// Frees the handle and the recipient list on every return path. libcurl does not copy the list, so
// it has to live until the transfer is over.
struct CurlHandle {
    CURL* handle = curl_easy_init();
    curl_slist* recipients = nullptr;
    ~CurlHandle() {
        curl_slist_free_all(recipients);
        if (handle) curl_easy_cleanup(handle);
    }
};

}  // namespace

Mailer::~Mailer() { base::secure_wipe(settings_.smtp_password); }

std::string Mailer::render(const MailMessage& message) const {
    char date[64];
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &utc);
    // Without an '@', find returns npos, adding 1 wraps to 0, and the whole sender string becomes
    // the domain.
    std::string domain = settings_.from.substr(settings_.from.find('@') + 1);
    std::string out;
    out += "Date: " + std::string(date) + "\r\n";
    out += "From: Orvane <" + settings_.from + ">\r\n";
    out += "To: <" + message.to + ">\r\n";
    out += "Subject: " + message.subject + "\r\n";
    out += "Message-ID: <" + random_hex(16) + "@" + domain + ">\r\n";
    out += "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";
    for (char c : message.text) {
        if (c == '\n') out += "\r\n";
        else out += c;
    }
    // "a\nb" leaves the loop as "a\r\nb" and gets its last line end here. An empty text adds
    // nothing, since the headers already end in a line end.
    if (!out.ends_with("\r\n")) out += "\r\n";
    return out;
}

std::expected<void, std::string> Mailer::send(const MailMessage& message) const {
    // The address is placed between angle brackets in the To header and in the relay's envelope,
    // so a bracket, space or line break would alter the structure around it.
    if (message.to.empty() || message.to.find_first_of("\r\n<> ") != std::string::npos)
        return std::unexpected("the recipient is not a plain address");
    return settings_.smtp_url.empty() ? to_folder(message) : to_relay(message);
}

std::expected<void, std::string> Mailer::to_folder(const MailMessage& message) const {
    if (settings_.folder.empty()) return std::unexpected("no mail relay and no mail folder are set");
    // The error code is not examined; if the folder could not be made, the open below fails and
    // reports it.
    std::error_code ec;
    std::filesystem::create_directories(settings_.folder, ec);
    std::time_t now = std::time(nullptr);
    std::string name = std::to_string(now) + "-" + random_hex(8) + ".eml";
    auto final_path = settings_.folder / name;
    // The text is written under a hidden temporary name in the same folder and then renamed, so a
    // reader looking for .eml files finds only finished ones.
    auto temp = settings_.folder / ("." + name + ".tmp");
    std::string text = render(message);
    // A code in the folder is as good as the account: only the server's user reads it.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::unexpected("cannot write to the mail folder " + settings_.folder.string());
    std::size_t written = 0;
    // write may accept only part of the data, so the loop carries on from where it stopped.
    while (written < text.size()) {
        auto n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // The data is flushed to disk before the rename gives it its final name.
    bool ok = written == text.size() && ::fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is released even when writing has
    // already failed.
    ok = ::close(fd) == 0 && ok;
    base::secure_wipe(text);
    if (!ok || std::rename(temp.c_str(), final_path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return std::unexpected("cannot write to the mail folder " + settings_.folder.string());
    }
    return {};
}

std::expected<void, std::string> Mailer::to_relay(const MailMessage& message) const {
    CurlHandle curl;
    if (!curl.handle) return std::unexpected("cannot start the mail client");
    std::string text = render(message);
    Reader reader{text};
    std::string from = "<" + settings_.from + ">";
    std::string to = "<" + message.to + ">";
    curl.recipients = curl_slist_append(nullptr, to.c_str());
    CURL* h = curl.handle;
    curl_easy_setopt(h, CURLOPT_URL, settings_.smtp_url.c_str());
    // Limits the configured URL to the mail schemes; with any other, the transfer fails.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, curl.recipients);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, read_message);
    curl_easy_setopt(h, CURLOPT_READDATA, &reader);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole
    // multi-threaded process.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 10L);
    // Caps the whole transfer at 30 seconds, connecting included, because the call below blocks
    // its thread until done.
    curl_easy_setopt(h, CURLOPT_TIMEOUT, 30L);
    // A password never crosses the wire in clear; a relay without one may go without TLS.
    curl_easy_setopt(h, CURLOPT_USE_SSL, settings_.smtp_user.empty() ? CURLUSESSL_TRY : CURLUSESSL_ALL);
    if (!settings_.smtp_user.empty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, settings_.smtp_user.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, settings_.smtp_password.c_str());
    }
    CURLcode done = curl_easy_perform(h);
    // Wiped before the result is checked, so a failed transfer clears the text too.
    base::secure_wipe(text);
    if (done != CURLE_OK) return std::unexpected(std::string("the mail relay refused the message: ") + curl_easy_strerror(done));
    return {};
}

}  // namespace orvane::server
