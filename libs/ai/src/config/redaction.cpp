#include "orvane/ai/redaction.hpp"

#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"

namespace orvane::ai {

std::optional<std::string> configured_key(const AiProviderConfig& config) {
    if (!config.api_key) return std::nullopt;
    auto k = base::trim_white_space(*config.api_key);
    if (k.empty()) return std::nullopt;
    return std::string(k);
}

std::string missing_key_text(std::string_view display_name) {
    return std::string(display_name) +
           " API key is required. Add your API key in AI Settings or switch to Offline Heuristic / Local Ollama.";
}

namespace {

bool ends_value(char32_t c) {
    return base::is_white_space(c) || c == ' ' || c == '"' || c == '&' || c == '\'' || c == ')';
}

}  // namespace

std::string redact_secrets(std::string_view text, const AiProviderConfig& config) {
    std::string first;
    if (auto key = configured_key(config)) {
        std::size_t pos = 0;
        while (true) {
            auto hit = text.find(*key, pos);
            if (hit == std::string_view::npos) break;
            first.append(text.substr(pos, hit - pos));
            first.append(redaction_mark);
            pos = hit + key->size();
        }
        first.append(text.substr(pos));
    } else {
        first.assign(text);
    }
    std::string out;
    std::string_view rest = first;
    while (true) {
        auto hit = rest.find("key=");
        if (hit == std::string_view::npos) break;
        out.append(rest.substr(0, hit + 4));
        rest.remove_prefix(hit + 4);
        std::size_t end = 0;
        while (end < rest.size()) {
            auto d = base::decode_utf8_at(rest, end);
            if (ends_value(d.scalar)) break;
            end += d.length;
        }
        if (end > 0) out.append(redaction_mark);
        rest.remove_prefix(end);
    }
    out.append(rest);
    return out;
}

std::string url_for_text(std::string_view url) {
    auto scheme_end = url.find("://");
    if (scheme_end == std::string_view::npos) return std::string(url);
    auto authority_start = scheme_end + 3;
    auto authority_end = url.find_first_of("/?#", authority_start);
    if (authority_end == std::string_view::npos) authority_end = url.size();
    auto authority = url.substr(authority_start, authority_end - authority_start);
    auto at = authority.rfind('@');
    if (at == std::string_view::npos) return std::string(url);
    std::string out(url.substr(0, authority_start));
    out.append(url.substr(authority_start + at + 1));
    return out;
}

std::optional<std::string_view> ai_key_page_for(std::string_view provider) {
    auto id = base::to_lower(base::trim_white_space(provider));
    if (id == "anthropic") return "https://console.anthropic.com/settings/keys";
    if (id == "openai") return "https://platform.openai.com/api-keys";
    if (id == "gemini") return "https://aistudio.google.com/app/apikey";
    if (id == "ollama" || id == "local") return "https://ollama.com/download";
    return std::nullopt;
}

}  // namespace orvane::ai
