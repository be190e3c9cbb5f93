/*
 * Field readers that turn JSON values into integers, texts, instants or free JSON; a failure comes
 * back as a JsonError value, one from the timestamp parser included.
 */
#include "row_reading.hpp"

namespace orvane::sync::clients {
namespace {

namespace json = base::json;

// Walks the captured tree depth first and rebuilds it as nlohmann JSON; in an object, a key that
// comes twice keeps its later value.
nlohmann::json content_to_json(const json::Content& c) {
    switch (c.type) {
    case json::Content::Type::null: return nullptr;
    case json::Content::Type::boolean: return c.boolean;
    case json::Content::Type::number:
        // Integers stay integers: 9007199254740993 sent through a double would come out as
        // 9007199254740992.
        if (c.number.type == json::Number::Type::unsigned_integer) return c.number.u;
        if (c.number.type == json::Number::Type::signed_integer) return c.number.i;
        return c.number.f;
    case json::Content::Type::string: return c.string;
    case json::Content::Type::sequence: {
        auto out = nlohmann::json::array();
        for (const auto& e : c.sequence) out.push_back(content_to_json(e));
        return out;
    }
    case json::Content::Type::map: {
        auto out = nlohmann::json::object();
        for (const auto& m : c.map) out[m.key] = content_to_json(m.value);
        return out;
    }
    }
    // Reached only by a type outside the cases above.
    return nullptr;
}

}  // namespace

json::ReadResult<std::int64_t> read_i64(json::Reader& r) { return r.read_integer<std::int64_t>(); }
json::ReadResult<std::string> read_text(json::Reader& r) { return r.read_string(); }

json::ReadResult<vault::Instant> read_instant(json::Reader& r) {
    auto text = r.read_string("a timestamp");
    if (!text) return std::unexpected(std::move(text).error());
    auto t = vault::parse_datetime_text(*text);
    if (!t) return std::unexpected(json::JsonError::custom(t.error().text()));
    return *t;
}

json::ReadResult<nlohmann::json> read_any(json::Reader& r) {
    auto c = r.capture();
    if (!c) return std::unexpected(std::move(c).error());
    return content_to_json(*c);
}


}  // namespace orvane::sync::clients
