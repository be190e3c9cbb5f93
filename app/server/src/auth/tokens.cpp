/*
 * Makes and reads signed JWTs and refresh tokens, with the random, base64url and hash helpers they
 * rest on. One secret in TokenSigner keys every HMAC: sign feeds it the JWT text itself, while
 * keyed_hex and keyed_tag put a purpose in front so that a digest made for one use does not fit
 * another. refresh_token_text joins sign-in id, secret and tag with dots, and read_refresh_token
 * takes them apart again.
 */
#include "auth/tokens.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>

#include "orvane/base/hex.hpp"

namespace orvane::server {

std::string base64url_encode(std::string_view bytes) {
    // EVP_EncodeBlock writes four characters for every three bytes begun, and a null: 32 bytes
    // need 4 * 11 + 1 = 45, cut to 44 and then, without the one '=', to 43.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    while (!out.empty() && out.back() == '=') out.pop_back();
    for (char& c : out) {
        if (c == '+') c = '-';
        else if (c == '/') c = '_';
    }
    return out;
}

// Accepts the unpadded form alone: '+', '/' and '=' are refused, and so is white space, which
// EVP_DecodeBlock would trim by itself.
std::expected<std::string, std::string> base64url_decode(std::string_view text) {
    std::string padded;
    padded.reserve(text.size() + 3);
    for (char c : text) {
        if (c == '-') padded += '+';
        else if (c == '_') padded += '/';
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) padded += c;
        else return std::unexpected("not base64url");
    }
    // A single character left over carries six bits, less than a byte, so no input encodes to such
    // a length.
    if (padded.size() % 4 == 1) return std::unexpected("not base64url");
    std::size_t pad = (4 - padded.size() % 4) % 4;
    padded.append(pad, '=');
    std::string out(padded.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(padded.data()), static_cast<int>(padded.size()));
    if (n < 0) return std::unexpected("not base64url");
    // EVP_DecodeBlock counts the padding as zero bytes: "QQ" is padded to "QQ==", decodes to 3
    // bytes, and 3 - 2 leaves "A".
    out.resize(static_cast<std::size_t>(n) - pad);
    return out;
}

std::string TokenSigner::mac(std::string_view data) const {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), secret_.c_str(), static_cast<int>(secret_.view().size()),
              reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &size))
        throw std::runtime_error("HMAC failed");
    // These are raw bytes that may include nulls, hence the explicit size.
    return std::string(reinterpret_cast<const char*>(digest), size);
}

namespace {

// The leading null keeps these inputs apart from the JWT text that sign passes to mac, which
// starts with a base64url character. The second null ends the purpose, so "ab" with "c" differs
// from "a" with "bc"; a purpose must therefore hold no null.
std::string keyed_input(std::string_view purpose, std::string_view text) {
    std::string input;
    input += '\0';
    input += purpose;
    input += '\0';
    input += text;
    return input;
}

}  // namespace

std::string TokenSigner::keyed_hex(std::string_view purpose, std::string_view text) const {
    std::string input = keyed_input(purpose, text);
    std::string digest = mac(input);
    // The text can be secret, such as the mailed code that code_digest passes.
    base::secure_wipe(input);
    return base::lower_hex(digest);
}

// The same mac as keyed_hex in 43 characters instead of 64, none of them a dot, so the tag can
// close a dotted token.
std::string TokenSigner::keyed_tag(std::string_view purpose, std::string_view text) const {
    std::string input = keyed_input(purpose, text);
    std::string digest = mac(input);
    base::secure_wipe(input);
    std::string tag = base64url_encode(digest);
    base::secure_wipe(digest);
    return tag;
}

// dump() throws when a string in the claims is not valid UTF-8.
std::string TokenSigner::sign(const nlohmann::json& claims) const {
    std::string body = base64url_encode(R"({"alg":"HS256","typ":"JWT"})") + "." + base64url_encode(claims.dump());
    return body + "." + base64url_encode(mac(body));
}

std::expected<nlohmann::json, std::string> TokenSigner::verify(std::string_view token, std::int64_t now) const {
    auto first = token.find('.');
    auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
    // Exactly two dots pass; with none, `second` takes over npos from `first`.
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos)
        return std::unexpected("invalid");
    auto signature = base64url_decode(token.substr(second + 1));
    // Covers the text up to the second dot, as sign did, and compares in constant time so that the
    // delay does not tell how many bytes matched.
    if (!signature || !base::constant_time_equal(*signature, mac(token.substr(0, second))))
        return std::unexpected("invalid");
    // The header is checked after the signature, so only our own tokens are parsed.
    auto header = base64url_decode(token.substr(0, first));
    auto payload = base64url_decode(token.substr(first + 1, second - first - 1));
    if (!header || !payload) return std::unexpected("invalid");
    // With false as the last argument a parse failure gives a discarded value instead of throwing,
    // and is_object() then refuses it.
    auto head = nlohmann::json::parse(*header, nullptr, false);
    auto claims = nlohmann::json::parse(*payload, nullptr, false);
    if (!head.is_object() || head.value("alg", "") != "HS256" || !claims.is_object()) return std::unexpected("invalid");
    // A token without exp has no end here. One with it ends on that very second: exp 100 is
    // expired at now 100.
    if (claims.contains("exp")) {
        if (!claims["exp"].is_number_integer()) return std::unexpected("invalid");
        if (claims["exp"].get<std::int64_t>() <= now) return std::unexpected("expired");
    }
    return claims;
}

std::string random_token() {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes");
    std::string token = base64url_encode(std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes));
    base::secure_wipe(bytes, sizeof bytes);
    return token;
}

namespace {

// Lowercase digits only; read_refresh_token treats a token with an uppercase id as having no id
// and hashes it whole.
bool is_uuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Changing this would stop the tags of refresh tokens already handed out from matching.
constexpr std::string_view kRefreshTag = "refresh-token";

std::string tagged_text(std::string_view sign_in, std::string_view secret) {
    std::string text;
    text.reserve(sign_in.size() + 1 + secret.size());
    text.append(sign_in).append(1, '.').append(secret);
    return text;
}

}  // namespace

// Reads three shapes: without a leading id the whole text is hashed, "id.secret" has no tag to
// check, and "id.secret.tag" is checked. A wrong tag is not refused here: the last member comes
// back false and the caller has to look at it.
RefreshToken read_refresh_token(const TokenSigner& signer, std::string_view token) {
    const auto dot = token.find('.');
    if (dot == std::string_view::npos || !is_uuid(token.substr(0, dot))) return {{}, sha256_hex(token)};
    const std::string_view sign_in = token.substr(0, dot);
    const std::string_view rest = token.substr(dot + 1);
    // Searched from the end because a tag holds no dot, so a secret containing dots stays whole
    // when a tag follows.
    const auto last = rest.rfind('.');
    if (last == std::string_view::npos) return {std::string(sign_in), sha256_hex(rest)};
    const std::string_view secret = rest.substr(0, last);
    std::string text = tagged_text(sign_in, secret);
    std::string tag = signer.keyed_tag(kRefreshTag, text);
    const bool given = base::constant_time_equal(tag, rest.substr(last + 1));
    base::secure_wipe(text);
    base::secure_wipe(tag);
    return {std::string(sign_in), sha256_hex(secret), given};
}

// `sign_in` must be a lowercase UUID, or read_refresh_token will not split the result.
std::string refresh_token_text(const TokenSigner& signer, std::string_view sign_in, std::string_view secret) {
    std::string text = tagged_text(sign_in, secret);
    std::string tag = signer.keyed_tag(kRefreshTag, text);
    text.append(1, '.').append(tag);
    base::secure_wipe(tag);
    return text;
}

// Gives 64 lowercase digits, the form the queries pass to decode(..., 'hex').
std::string sha256_hex(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return base::lower_hex(digest);
}

}  // namespace orvane::server
