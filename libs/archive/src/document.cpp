#include "document.hpp"

#include <set>
#include <string>

namespace orvane::archive {
namespace {

namespace json = base::json;

// `Out` is nlohmann::json to build the value, or nullptr_t to check it only.
template <class Out>
json::ReadResult<void> walk(json::Reader& r, Out& out) {
    constexpr bool build = !std::is_same_v<Out, std::nullptr_t>;
    auto kind = r.peek();
    if (!kind) return std::unexpected(std::move(kind).error());
    switch (*kind) {
        case json::Kind::null: {
            if (auto n = r.read_null("unit"); !n) return n;
            if constexpr (build) out = nullptr;
            return {};
        }
        case json::Kind::boolean: {
            auto b = r.read_bool("a boolean");
            if (!b) return std::unexpected(std::move(b).error());
            if constexpr (build) out = *b;
            return {};
        }
        case json::Kind::number: {
            auto n = r.read_number("a number");
            if (!n) return std::unexpected(std::move(n).error());
            if constexpr (build) {
                switch (n->type) {
                    case json::Number::Type::unsigned_integer: out = n->u; break;
                    case json::Number::Type::signed_integer: out = n->i; break;
                    case json::Number::Type::floating: out = n->f; break;
                }
            }
            return {};
        }
        case json::Kind::string: {
            auto s = r.read_str("a string");
            if (!s) return std::unexpected(std::move(s).error());
            if constexpr (build) out = std::string(*s);
            return {};
        }
        case json::Kind::array: {
            if (auto b = r.begin_array("a sequence"); !b) return b;
            if constexpr (build) out = nlohmann::json::array();
            for (;;) {
                auto more = r.next_element();
                if (!more) return std::unexpected(std::move(more).error());
                if (!*more) return {};
                if constexpr (build) {
                    out.push_back(nullptr);
                    if (auto e = walk(r, out.back()); !e) return e;
                } else if (auto e = walk(r, out); !e) {
                    return e;
                }
            }
        }
        case json::Kind::object: {
            if (auto b = r.begin_object("a map"); !b) return b;
            if constexpr (build) out = nlohmann::json::object();
            [[maybe_unused]] std::set<std::string, std::less<>> seen;
            for (;;) {
                auto key = r.next_key();
                if (!key) return std::unexpected(std::move(key).error());
                if (!*key) return {};
                if constexpr (build) {
                    auto [slot, fresh] = out.template get_ref<nlohmann::json::object_t&>().try_emplace(std::string(**key));
                    if (!fresh) return std::unexpected(r.locate(json::JsonError::duplicate_field(slot->first)));
                    if (auto e = walk(r, slot->second); !e) return e;
                } else {
                    auto [slot, fresh] = seen.emplace(**key);
                    if (!fresh) return std::unexpected(r.locate(json::JsonError::duplicate_field(*slot)));
                    if (auto e = walk(r, out); !e) return e;
                }
            }
        }
    }
    return {};
}

}  // namespace

json::ReadResult<void> read_document_value(json::Reader& r, nlohmann::json& out) { return walk(r, out); }

json::ReadResult<void> check_document_value(json::Reader& r) {
    std::nullptr_t none = nullptr;
    return walk(r, none);
}

}  // namespace orvane::archive
