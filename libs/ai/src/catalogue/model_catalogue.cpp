/*
 * Answers which models a provider offers. list_models is the way in: it looks in a mutex-guarded
 * cache under a fingerprint of provider, base address and key, and on a miss lets fetch ask the
 * provider over HTTP. Parsed entries go through live_model_list, which picks a recommendation for
 * cloud providers; a failure becomes a ModelListNote that builtin_model_list wraps with the
 * default model or, for a local provider, an empty list. Callers therefore get a ModelListReply in
 * both cases, and its source field tells them apart. write_model_list_reply turns that reply into
 * JSON.
 */
#include "orvane/ai/model_catalogue.hpp"
#include "orvane/base/gcc_warnings.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "orvane/ai/model_recommendation.hpp"
#include "orvane/ai/redaction.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::ai {

using nlohmann::json;
using Kind = ModelListNote::Kind;

// These strings go out as note_code.code in the JSON, so a reader of that JSON depends on their
// spelling. The return after the switch covers a value outside the enumerators.
std::string_view model_note_code(Kind kind) {
    switch (kind) {
        case Kind::no_local_models: return "no_local_models";
        case Kind::local_unreachable: return "local_unreachable";
        case Kind::needs_key: return "needs_key";
        case Kind::timeout: return "timeout";
        case Kind::unreachable: return "unreachable";
        case Kind::key_refused: return "key_refused";
        case Kind::no_model_list: return "no_model_list";
        case Kind::rate_limited: return "rate_limited";
        case Kind::server_trouble: return "server_trouble";
        case Kind::refused: return "refused";
        case Kind::unreadable: return "unreadable";
        case Kind::text: return "text";
    }
    return "text";
}

// What n.argument holds depends on the kind: a host for the two local kinds, a provider label for
// most others, the finished sentence for Kind::text, and nothing of use for needs_key. The status
// is shown for server_trouble and refused only.
std::string model_note_text(const ModelListNote& n) {
    const std::string& a = n.argument;
    const std::string status = std::to_string(n.status);
    switch (n.kind) {
        case Kind::no_local_models: return "No models found at " + a + ". Run `ollama pull <model>`, or type a model name.";
        case Kind::local_unreachable:
            return "Couldn't reach a model server at " + a + ". Start Ollama, or type a model name.";
        case Kind::needs_key: return "Add your API key to see all models.";
        case Kind::timeout: return a + " didn't answer in time. Check your connection and try again.";
        case Kind::unreachable: return "Couldn't reach " + a + ". Check your connection and the base URL.";
        case Kind::key_refused: return a + " didn't accept this API key. Check it, or create a new one.";
        case Kind::no_model_list: return a + " has no model list at this base URL. Check the address.";
        case Kind::rate_limited: return a + " is limiting requests from this key. Try again in a minute.";
        case Kind::server_trouble: return a + " is having trouble right now (error " + status + "). Try again later.";
        case Kind::refused: return a + " turned down the request (error " + status + ").";
        case Kind::unreadable: return a + " sent a model list Orvane couldn't read.";
        case Kind::text: return a;
    }
    return a;
}

// The note appears twice: as an English sentence in "note" and in parts under "note_code", so a
// reader can build its own wording. Whoever fills a reply has to set both together, since nothing
// here derives one from the other.
std::string write_model_list_reply(const ModelListReply& r) {
    std::string out;
    base::json::Writer w(out);
    w.begin_object().member("provider", r.provider).key("models").begin_array();
    for (const auto& m : r.models)
        w.begin_object().member("id", m.id).member("label", m.label).member("recommended", m.recommended).end_object();
    w.end_array().member("recommended", r.recommended).member("source", r.source).member("note", r.note);
    w.key("note_code");
    if (!r.note_code) {
        w.null();
    } else {
        const auto& n = *r.note_code;
        w.begin_object().member("code", model_note_code(n.kind));
        // The name of the argument follows the kind, matching the roles in model_note_text. A
        // server_trouble note for OpenAI with status 503 gives
        // {"code":"server_trouble","args":{"provider":"OpenAI","status":503}}, while needs_key has
        // no "args" member at all. A new kind lands in the default branch and has its argument
        // labelled "provider".
        switch (n.kind) {
            case Kind::needs_key: break;
            case Kind::no_local_models:
            case Kind::local_unreachable: w.key("args").begin_object().member("host", n.argument).end_object(); break;
            case Kind::text: w.key("args").begin_object().member("text", n.argument).end_object(); break;
            case Kind::server_trouble:
            case Kind::refused:
                w.key("args").begin_object().member("provider", n.argument).member("status", n.status).end_object();
                break;
            default: w.key("args").begin_object().member("provider", n.argument).end_object(); break;
        }
        w.end_object();
    }
    w.end_object();
    return out;
}

namespace {

// Null stands for a reply that is no object, a missing key and a value that is no array alike, so
// the parsers treat a malformed reply as an empty list. The pointer leads into reply and is good
// only while reply lives unchanged.
const json* array_at(const json& reply, const char* key) {
    if (!reply.is_object()) return nullptr;
    auto it = reply.find(key);
    if (it == reply.end() || !it->is_array()) return nullptr;
    return &*it;
}

// As with array_at, the result points into the JSON value and must not outlive it.
const std::string* string_member(const json& e, const char* key) {
    if (!e.is_object()) return nullptr;
    auto it = e.find(key);
    if (it == e.end() || !it->is_string()) return nullptr;
    return &it->get_ref<const std::string&>();
}

// Matches substrings, not whole name segments, and expects text already in lower case. The word
// lists must be lower case too, or they would not match.
template <std::size_t N>
bool contains_any(const std::string& lower, const std::array<std::string_view, N>& words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return lower.find(w) != std::string::npos; });
}

// Gives "Name (id)" when the provider sent a display name and the bare id otherwise, so the id
// that will be used stays visible.
std::string labelled(const std::string* display, const std::string& id) {
    return display ? *display + " (" + id + ")" : id;
}

}  // namespace

// Entries without a string "id" are skipped; order and duplicates stay as sent. Besides the OpenAI
// parser, fetch uses it for local servers that answer on /models.
std::vector<std::string> parse_model_ids(const json& reply) {
    std::vector<std::string> ids;
    if (const json* data = array_at(reply, "data"))
        for (const auto& e : *data)
            if (const auto* id = string_member(e, "id")) ids.push_back(*id);
    return ids;
}

std::vector<ModelEntry> parse_openai_models(const json& reply) {
    // A substring match reaches further than the word suggests: "search" also drops an id such as
    // o3-deep-research, because "research" contains it. Check a new word against the ids that
    // should stay.
    static constexpr std::array<std::string_view, 14> dropped{
        "embedding", "tts",    "whisper", "transcribe", "audio", "realtime", "image",
        "dall-e",    "moderation", "search", "davinci", "babbage", "sora", "computer-use"};
    std::vector<std::string> ids;
    for (auto& id : parse_model_ids(reply))
        if (!contains_any(base::to_lower(id), dropped)) ids.push_back(std::move(id));
    // Descending byte order, not numeric order: gpt-5 comes before gpt-4o, but gpt-10 would come
    // after both, since '1' is less than '4'. The recommended entry is moved to the front later,
    // in live_model_list.
    std::sort(ids.begin(), ids.end(), std::greater<>());
    std::vector<ModelEntry> out;
    for (auto& id : ids) out.push_back({id, id});
    return out;
}

std::vector<ModelEntry> parse_anthropic_models(const json& reply) {
    std::vector<ModelEntry> out;
    const json* data = array_at(reply, "data");
    if (!data) return out;
    for (const auto& e : *data) {
        if (!e.is_object()) continue;
        // Only an explicit false drops the model. A missing path, a value of another type or an
        // exception from the pointer lookup leaves the entry in, so a reply without capability
        // data still gives a full list.
        try {
            const json::json_pointer p{"/capabilities/structured_outputs/supported"};
            if (e.contains(p) && e.at(p).is_boolean() && !e.at(p).get<bool>()) continue;
        } catch (const json::exception&) {
        }
        const auto* id = string_member(e, "id");
        if (!id) continue;
        out.push_back({*id, labelled(string_member(e, "display_name"), *id)});
    }
    return out;
}

std::vector<ModelEntry> parse_gemini_models(const json& reply) {
    static constexpr std::array<std::string_view, 16> dropped{
        "tts",   "image", "embedding", "live",  "aqa",        "imagen",        "veo",         "lyria",
        "banana", "robotics", "computer-use", "audio", "transcribe", "deep-research", "antigravity", "customtools"};
    std::vector<ModelEntry> out;
    const json* models = array_at(reply, "models");
    if (!models) return out;
    for (const auto& e : *models) {
        if (!e.is_object()) continue;
        auto methods = e.find("supportedGenerationMethods");
        // A model that does not name generateContent among its methods cannot serve the chat call,
        // so it is left out, as is one whose method list is missing or no array.
        if (methods == e.end() || !methods->is_array() ||
            std::none_of(methods->begin(), methods->end(), [](const json& m) { return m == "generateContent"; }))
            continue;
        const auto* name = string_member(e, "name");
        if (!name) continue;
        // The name models/gemini-2.5-flash becomes gemini-2.5-flash. The prefix has to go before
        // recommend_model sees the id, because it would make the first name segment
        // "models/gemini" and no id would fit the shape of a default without it. The view points
        // into reply, which outlives the loop.
        std::string_view id = *name;
        while (id.starts_with("models/")) id.remove_prefix(7);
        if (contains_any(base::to_lower(id), dropped)) continue;
        out.push_back({std::string(id), labelled(string_member(e, "displayName"), std::string(id))});
    }
    return out;
}

std::vector<ModelEntry> parse_ollama_models(const json& reply) {
    std::vector<ModelEntry> out;
    const json* models = array_at(reply, "models");
    if (!models) return out;
    for (const auto& e : *models) {
        if (!e.is_object()) continue;
        // "model" is consulted only when "name" is absent; a "name" that is no string drops the
        // entry.
        auto it = e.find("name");
        if (it == e.end()) it = e.find("model");
        if (it == e.end() || !it->is_string()) continue;
        const std::string& name = it->get_ref<const std::string&>();
        if (name.find("embed") != std::string::npos) continue;
        std::string label = name;
        if (auto size = e.find("size"); size != e.end() && size->is_number_integer()) {
            // The sign is checked in the type the number was stored in, because reading a negative
            // value as unsigned would turn it into a huge size. Zero, negative and fractional
            // sizes leave the label as the plain name.
            const bool positive = size->is_number_unsigned() ? size->get<std::uint64_t>() > 0 : size->get<std::int64_t>() > 0;
            if (positive) {
                char gb[64];
                // Decimal gigabytes: a size of 4683075271 shows as "4.7 GB". The largest 64-bit
                // value needs 13 characters, so the buffer cannot cut the text short.
                std::snprintf(gb, sizeof gb, "%.1f", static_cast<double>(size->get<std::uint64_t>()) / 1e9);
                label = name + " \u00b7 " + gb + " GB";
            }
        }
        out.push_back({name, std::move(label)});
    }
    return out;
}

std::string base_url_host(std::string_view address) {
    if (auto scheme = address.find("://"); scheme != std::string_view::npos) address.remove_prefix(scheme + 3);
    auto end = std::min(address.find('/'), address.find("://"));
    return std::string(address.substr(0, end));
}

ModelListReply live_model_list(std::string_view provider, std::vector<ModelEntry> entries,
                               const AiProviderConfig& config, const ProviderAddresses& addresses) {
    ModelListReply r{std::string(provider), {}, std::nullopt, "live", std::nullopt, std::nullopt};
    // Local lists carry no recommendation: no entry is flagged and r.recommended stays empty. An
    // empty list is still a "live" reply, with a note that says which host had no models.
    if (is_local_provider(provider)) {
        for (auto& e : entries) r.models.push_back({std::move(e.id), std::move(e.label), false});
        if (r.models.empty()) {
            ModelListNote n{Kind::no_local_models, base_url_host(local_chat_base(config, addresses))};
            r.note = model_note_text(n);
            r.note_code = std::move(n);
        }
        return r;
    }
    // The ids are copied because recommend_model takes a vector of strings, and the loop below
    // then moves the entries out.
    std::vector<std::string> ids;
    for (const auto& e : entries) ids.push_back(e.id);
    const std::string best = recommend_model(provider, ids);
    bool any = false;
    for (auto& e : entries) {
        // Compare before the move in the push_back below, which empties e.id.
        const bool flagged = e.id == best;
        any = any || flagged;
        r.models.push_back({std::move(e.id), std::move(e.label), flagged});
    }
    // recommend_model returns either one of the ids or the built-in default. When the default is
    // not among the entries it is added here, so a cloud list has at least one option and
    // r.recommended names one that exists, even if the provider sent an empty list.
    if (!any) r.models.insert(r.models.begin(), ModelOption{best, best, true});
    // Brings the recommended model to the front; a stable partition keeps the parser's order among
    // the rest.
    std::stable_partition(r.models.begin(), r.models.end(), [](const ModelOption& m) { return m.recommended; });
    r.recommended = best;
    return r;
}

// The note passed in is a proposal. A local provider always gets local_unreachable with its host,
// and a cloud provider without a key gets needs_key, whatever the caller sent. Otherwise the
// caller's note stands, next to the default model as the single, recommended option.
ModelListReply builtin_model_list(std::string_view provider, ModelListNote note, const AiProviderConfig& config,
                                  const ProviderAddresses& addresses) {
    ModelListReply r{std::string(provider), {}, std::nullopt, "built-in", std::nullopt, std::nullopt};
    if (is_local_provider(provider)) {
        note = ModelListNote{Kind::local_unreachable, base_url_host(local_chat_base(config, addresses))};
    } else {
        if (!configured_key(config)) note = ModelListNote{Kind::needs_key};
        const std::string d(default_model_for(provider));
        r.models.push_back({d, d, true});
        r.recommended = d;
    }
    // The text has to be made first, since the next line moves the note away.
    r.note = model_note_text(note);
    r.note_code = std::move(note);
    return r;
}

namespace {

// b must lie between 1 and 63: with 0 the right shift would be by 64 bits, which is undefined for
// a 64-bit value.
std::uint64_t rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

void sip_round(std::uint64_t& v0, std::uint64_t& v1, std::uint64_t& v2, std::uint64_t& v3) {
    v0 += v1; v1 = rotl(v1, 13); v1 ^= v0; v0 = rotl(v0, 32);
    v2 += v3; v3 = rotl(v3, 16); v3 ^= v2;
    v0 += v3; v3 = rotl(v3, 21); v3 ^= v0;
    v2 += v1; v1 = rotl(v1, 17); v1 ^= v2; v2 = rotl(v2, 32);
}

}  // namespace

// SipHash with one round per 8-byte word and three closing rounds. The result serves as a cache
// key, so it needs to be the same for the same input within one process.
std::uint64_t siphash13(std::string_view bytes, std::uint64_t k0, std::uint64_t k1) {
    std::uint64_t v0 = 0x736f6d6570736575ULL ^ k0, v1 = 0x646f72616e646f6dULL ^ k1, v2 = 0x6c7967656e657261ULL ^ k0,
                  v3 = 0x7465646279746573ULL ^ k1;
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    auto word = [&](std::size_t at, std::size_t len) {
        std::uint64_t m = 0;
        // Bytes are put together in little-endian order by shifting, so the result does not depend
        // on the machine's byte order. The cast to unsigned char keeps bytes above 0x7f from being
        // sign-extended over the higher bits.
        for (std::size_t k = 0; k < len; ++k) m |= std::uint64_t(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
        return m;
    };
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t m = word(i, 8);
        v3 ^= m;
        sip_round(v0, v1, v2, v3);
        v0 ^= m;
    }
    // The last word holds the 0 to 7 leftover bytes and, in its top byte, the length modulo 256.
    // For 11 bytes the loop takes 8, word(8, 3) gives the other 3, and 11 goes into bits 56 to 63.
    // It is mixed in even when no bytes are left over.
    const std::uint64_t last = word(i, n - i) | (std::uint64_t(n & 0xff) << 56);
    v3 ^= last;
    sip_round(v0, v1, v2, v3);
    v0 ^= last;
    v2 ^= 0xff;
    for (int r = 0; r < 3; ++r) sip_round(v0, v1, v2, v3);
    return v0 ^ v1 ^ v2 ^ v3;
}

// The three fields that decide which list a provider returns are joined and hashed, so changing
// the key or the address leads to a new cache entry. Provider and address are normalized first, so
// surrounding white space in the address makes no difference.
std::uint64_t model_list_cache_key(const AiProviderConfig& config) {
    std::string input = normalize_provider(config.provider);
    // The byte 0xff does not occur in valid UTF-8, so it marks where a field ends. Without it,
    // moving characters from one field to the next would give the same input. A missing key still
    // leaves its separator.
    input += '\xff';
    input += base::trim_white_space(config.base_url);
    input += '\xff';
    if (auto key = configured_key(config)) input += *key;
    input += '\xff';
    const auto fingerprint = siphash13(input, 0, 0);
    // The joined text can contain the API key, so it is overwritten once the hash is taken.
    base::secure_wipe(input);
    return fingerprint;
}

// Turns each way a request can fail into a note kind. The error text from read_json_reply is
// dropped in favour of the kind, so no part of the provider's body gets into the note.
asio::awaitable<ModelCatalogue::Fetched> ModelCatalogue::fetch_model_json(HttpClient& http, HttpRequest request,
                                                                         std::string_view label) {
    const std::string name(label);
    auto sent = co_await http.send(std::move(request));
    if (!sent)
        co_return std::unexpected(ModelListNote{
            sent.error().kind == TransportError::Kind::timed_out ? Kind::timeout : Kind::unreachable, name});
    const long s = sent->status;
    // The note stores 16 bits, so an odd status is clamped rather than wrapped round.
    const auto status = static_cast<std::uint16_t>(std::clamp<long>(s, 0, 65535));
    // The order matters: the specific codes come before the two ranges, and 500 and up before 400
    // and up, or every 5xx would be called refused. A status below 200 or in the 300s passes all
    // of these and ends as unreadable, because read_json_reply accepts only 200 to 299.
    if (s == 401 || s == 403) co_return std::unexpected(ModelListNote{Kind::key_refused, name});
    if (s == 404) co_return std::unexpected(ModelListNote{Kind::no_model_list, name});
    if (s == 429) co_return std::unexpected(ModelListNote{Kind::rate_limited, name});
    if (s >= 500) co_return std::unexpected(ModelListNote{Kind::server_trouble, name, status});
    if (s >= 400) co_return std::unexpected(ModelListNote{Kind::refused, name, status});
    auto value = read_json_reply(*sent, name);
    if (!value) co_return std::unexpected(ModelListNote{Kind::unreadable, name});
    co_return std::move(*value);
}

// Asks the provider named by p. The three cloud branches dereference the key without a test, which
// relies on list_models turning away a non-local provider without one. Both parameters are
// references held across suspensions, so the caller has to keep them alive until the result
// arrives.
ORVANE_GCC12_ASIO_FRAME_FALSE_ALARM_BEGIN
asio::awaitable<ModelListReply> ModelCatalogue::fetch(const AiProviderConfig& config, const std::string& p) {
    const auto& a = client_.addresses();
    auto http = client_.shared_http_client();
    if (!http)
        co_return builtin_model_list(p, ModelListNote{Kind::text, redact_secrets(http.error(), config)}, config, a);
    const auto key = configured_key(config);
    auto get = [&](std::string url, std::vector<HttpHeader> headers) {
        return HttpRequest{"GET", std::move(url), std::move(headers), "", model_list_timeout};
    };
    std::vector<HttpHeader> headers;
    if (p == "openai") {
        add_bearer(headers, *key);
        auto got = co_await fetch_model_json(**http, get(openai_base(config, a) + "/models", headers), "OpenAI");
        if (!got) co_return builtin_model_list(p, got.error(), config, a);
        co_return live_model_list(p, parse_openai_models(*got), config, a);
    }
    if (p == "anthropic") {
        add_anthropic_headers(headers, *key);
        auto got = co_await fetch_model_json(**http, get(anthropic_base(config, a) + "/models?limit=100", headers),
                                             "Anthropic");
        if (!got) co_return builtin_model_list(p, got.error(), config, a);
        co_return live_model_list(p, parse_anthropic_models(*got), config, a);
    }
    if (p == "gemini") {
        headers.push_back({"x-goog-api-key", *key, true});
        auto got = co_await fetch_model_json(**http, get(gemini_base(config, a) + "/models?pageSize=1000", headers),
                                             "Gemini");
        if (!got) co_return builtin_model_list(p, got.error(), config, a);
        co_return live_model_list(p, parse_gemini_models(*got), config, a);
    }
    // A local server may run without a key, so this path does not ask for one. Ollama's own
    // /api/tags is tried first because it gives sizes for the labels; the headers are passed by
    // copy since the second request needs them too.
    apply_bearer_key(headers, config);
    const auto base = local_chat_base(config, a);
    auto tags = co_await fetch_model_json(**http, get(std::string(trim_v1_suffix(base)) + "/api/tags", headers),
                                          "Ollama");
    // Any failure of the first request, or an answer without "models", leads on to the
    // OpenAI-style list. Only that second outcome decides whether the reply is live.
    if (tags && tags->is_object() && tags->contains("models"))
        co_return live_model_list(p, parse_ollama_models(*tags), config, a);
    auto listed = co_await fetch_model_json(**http, get(base + "/models", headers), "Local server");
    if (!listed) co_return builtin_model_list(p, listed.error(), config, a);
    std::vector<ModelEntry> entries;
    for (auto& id : parse_model_ids(*listed)) entries.push_back({id, id});
    co_return live_model_list(p, std::move(entries), config, a);
}
ORVANE_GCC12_ASIO_FRAME_FALSE_ALARM_END

asio::awaitable<ModelListReply> ModelCatalogue::list_models(const AiProviderConfig& config) {
    // Kept in this coroutine's frame, because fetch holds a reference to it while it waits.
    const auto p = normalize_provider(config.provider);
    if (p == "heuristic") co_return ModelListReply{p, {}, std::nullopt, "built-in", std::nullopt, std::nullopt};
    const auto fingerprint = model_list_cache_key(config);
    {
        // The lock covers the lookup alone and is released before any co_await. Two calls that
        // miss at the same time therefore both fetch, and the later one to finish replaces the
        // entry.
        std::lock_guard lock(mutex_);
        if (auto it = cache_.find(fingerprint); it != cache_.end()) {
            const auto now = client_.clock().steady_now();
            // A fetch time in the future counts as fresh.
            if (now < it->second.fetched || now - it->second.fetched < model_list_fresh_for) co_return it->second.reply;
        }
    }
    if (!is_local_provider(p) && !configured_key(config))
        co_return builtin_model_list(p, ModelListNote{Kind::needs_key}, config, client_.addresses());
    auto reply = co_await fetch(config, p);
    // Built-in replies are not stored, so a failure is tried again on the next call instead of
    // lasting for model_list_fresh_for. An empty local list counts as live and is stored. The time
    // is taken after the fetch, so a slow answer does not use up its own freshness.
    if (reply.source == "live") {
        std::lock_guard lock(mutex_);
        cache_.insert_or_assign(fingerprint, Cached{client_.clock().steady_now(), reply});
    }
    co_return reply;
}

}  // namespace orvane::ai
