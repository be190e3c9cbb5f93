/*
 * Turns an OpPayload into JSON text and back. Reading goes through the kPayload table, whose
 * entries hand nested values to read_clocks and read_actor; writing emits the same keys by hand,
 * in the same order, so a change of field has to be made in both places. The two nested readers
 * differ in strictness: a bad clock map fails the payload, a misshapen actor merely leaves it
 * without one.
 */
#include "orvane/sync/payload/op_payload.hpp"

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/record.hpp"
#include "orvane/base/json/value.hpp"
#include "orvane/base/json/writer.hpp"

namespace orvane::sync {
namespace {

namespace json = base::json;

// Takes either {"k": kind, "n": name} or [kind, name], where the name may be null or left out. A
// wrong type, a repeated key or a wrong element count gives no actor at all, not a partial one:
// ["x", 5] yields nothing, ["x", null] an Actor of kind x without a name.
std::optional<Actor> actor_from(const json::Content& c) {
    using T = json::Content::Type;
    // The outer optional says whether the type is acceptable, the inner one whether there is a
    // name, so null and a wrong type stay apart.
    auto name_of = [](const json::Content& n) -> std::optional<std::optional<std::string>> {
        if (n.type == T::null) return std::optional<std::string>{};
        if (n.type == T::string) return std::optional<std::string>{n.string};
        return std::nullopt;
    };
    if (c.type == T::map) {
        const json::Content* k = nullptr;
        const json::Content* n = nullptr;
        for (const auto& m : c.map) {
            const json::Content** slot = m.key == "k" ? &k : m.key == "n" ? &n : nullptr;
            if (!slot) continue;
            if (*slot) return std::nullopt;  // a repeated key
            *slot = &m.value;
        }
        if (!k || k->type != T::string) return std::nullopt;
        Actor a{.kind = k->string};
        if (n) {
            auto name = name_of(*n);
            if (!name) return std::nullopt;
            a.name = std::move(*name);
        }
        return a;
    }
    if (c.type == T::sequence) {
        if (c.sequence.empty() || c.sequence.size() > 2 || c.sequence[0].type != T::string) return std::nullopt;
        Actor a{.kind = c.sequence[0].string};
        if (c.sequence.size() == 2) {
            auto name = name_of(c.sequence[1]);
            if (!name) return std::nullopt;
            a.name = std::move(*name);
        }
        return a;
    }
    return std::nullopt;
}

// An error comes back just when capture() fails; a captured value that does not fit becomes an
// empty optional, and the rest of the payload can still be read.
json::ReadResult<std::optional<Actor>> read_actor(json::Reader& r) {
    auto c = r.capture();
    if (!c) return std::unexpected(std::move(c).error());
    return actor_from(*c);
}

json::ReadResult<std::map<std::string, std::string>> read_clocks(json::Reader& r) {
    std::map<std::string, std::string> out;
    if (auto b = r.begin_object("a map"); !b) return std::unexpected(std::move(b).error());
    for (;;) {
        auto key = r.next_key();
        if (!key) return std::unexpected(std::move(key).error());
        if (!*key) break;
        std::string name(**key);
        auto clock = r.read_string();
        if (!clock) return std::unexpected(std::move(clock).error());
        // emplace is given name as a copy, not moved, so it is still intact for the error.
        if (!out.emplace(name, std::move(*clock)).second)
            return std::unexpected(r.locate(json::JsonError::duplicate_field(name)));
    }
    return out;
}

// array_expected states the number of entries, so the two change together.
const auto kPayload = json::record<OpPayload>(
    {.expected = "struct OpPayload", .array_expected = "struct OpPayload with 9 elements"},
    json::required("v", &OpPayload::v, [](json::Reader& r) { return r.read_integer<std::uint16_t>(); }),
    json::required("e", &OpPayload::e, [](json::Reader& r) { return r.read_string(); }),
    json::required("id", &OpPayload::id, [](json::Reader& r) { return r.read_string(); }),
    json::nullable("f", &OpPayload::f, [](json::Reader& r) { return r.read_string(); }),
    json::required("val", &OpPayload::val, json::read_json_value),
    json::required("hlc", &OpPayload::hlc, [](json::Reader& r) { return r.read_string(); }),
    json::optional("fc", &OpPayload::fc, read_clocks),
    json::optional("b", &OpPayload::b, [](json::Reader& r) { return r.read_string(); }),
    json::optional("a", &OpPayload::a, read_actor));

}  // namespace

std::string serialize_op_payload(const OpPayload& p) {
    std::string out;
    json::Writer w(out);
    w.begin_object();
    w.key("v").integer(p.v);
    w.key("e").string(p.e);
    w.key("id").string(p.id);
    if (p.f) w.key("f").string(*p.f);
    w.key("val");
    json::write_value(w, p.val);
    w.key("hlc").string(p.hlc);
    // A map that is present but empty is still written, as {}; only an absent one drops the key.
    if (p.fc) {
        w.key("fc").begin_object();
        for (const auto& [field, clock] : *p.fc) w.key(field).string(clock);  // std::map: ascending
        w.end_object();
    }
    if (p.b) w.key("b").string(*p.b);
    if (p.a) {
        w.key("a").begin_object().key("k").string(p.a->kind);
        if (p.a->name) w.key("n").string(*p.a->name);
        w.end_object();
    }
    w.end_object();
    return out;
}

base::Result<OpPayload, json::JsonError> deserialize_op_payload(std::string_view text) {
    json::TextReader r(text);
    auto p = json::read_record(r, kPayload);
    if (!p) return std::unexpected(std::move(p).error());
    // Asked after the record is read, and its error fails the call even though p is complete.
    if (auto end = r.finish(); !end) return std::unexpected(std::move(end).error());
    return p;
}

}  // namespace orvane::sync
