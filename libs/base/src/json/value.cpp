/*
 * Compares, serializes and builds nlohmann::json trees. strict_equal and write_value walk a tree
 * with an explicit stack instead of recursion, so nesting depth costs heap memory and not call
 * stack. read_json_value goes the other way and recurses, pulling values from a Reader and
 * assembling a tree; parse_value runs it over a text. dump leaves the serializing to the library
 * and turns its exceptions into an error result.
 */
#include "orvane/base/json/value.hpp"

#include <utility>
#include <vector>

namespace orvane::base::json {
namespace {

// The kinds that strict_equal tells apart. Signed and unsigned integers share one class, while
// floating is separate, so 1 and 1.0 differ here although the library's own == treats them as
// equal.
enum class Class { null, boolean, integer, floating, string, array, object, binary, discarded };

Class class_of(const nlohmann::json& v) {
    using t = nlohmann::json::value_t;
    switch (v.type()) {
        case t::null: return Class::null;
        case t::boolean: return Class::boolean;
        case t::number_integer:
        case t::number_unsigned: return Class::integer;
        case t::number_float: return Class::floating;
        case t::string: return Class::string;
        case t::array: return Class::array;
        case t::object: return Class::object;
        case t::binary: return Class::binary;
        case t::discarded: return Class::discarded;
    }
    // Reached only if the type is none of the enumerators above.
    return Class::discarded;
}

// Compares by value across the signed and unsigned storage types, so a signed 5 equals an unsigned
// 5. Signs are compared first because a plain cast to 64 unsigned bits would make -1 equal to
// 18446744073709551615.
bool integers_equal(const nlohmann::json& a, const nlohmann::json& b) {
    const bool an = a.is_number_integer() && !a.is_number_unsigned() && a.get<std::int64_t>() < 0;
    const bool bn = b.is_number_integer() && !b.is_number_unsigned() && b.get<std::int64_t>() < 0;
    if (an != bn) return false;
    if (an) return a.get<std::int64_t>() == b.get<std::int64_t>();
    return a.get<std::uint64_t>() == b.get<std::uint64_t>();
}

}  // namespace

// Takes pairs of nodes from a work list until one pair differs or the list is empty. The order of
// the pairs does not affect the result, as a single difference decides it.
bool strict_equal(const nlohmann::json& a, const nlohmann::json& b) {
    std::vector<std::pair<const nlohmann::json*, const nlohmann::json*>> todo{{&a, &b}};
    while (!todo.empty()) {
        // Copies the two pointers, since the pair itself is gone after pop_back.
        auto [x, y] = todo.back();
        todo.pop_back();
        const Class cx = class_of(*x);
        if (cx != class_of(*y)) return false;
        switch (cx) {
            case Class::null:
            case Class::discarded: break;
            case Class::boolean:
                if (x->get<bool>() != y->get<bool>()) return false;
                break;
            case Class::integer:
                if (!integers_equal(*x, *y)) return false;
                break;
            case Class::floating:
                // Ordinary double comparison: NaN is unequal even to itself, and 0.0 equals -0.0.
                if (x->get<double>() != y->get<double>()) return false;
                break;
            case Class::string:
                if (x->get_ref<const std::string&>() != y->get_ref<const std::string&>()) return false;
                break;
            case Class::binary:
                if (*x != *y) return false;
                break;
            case Class::array:
                // Equal sizes are needed before the loop, which indexes both arrays with the same
                // i.
                if (x->size() != y->size()) return false;
                for (std::size_t i = 0; i < x->size(); ++i) todo.emplace_back(&(*x)[i], &(*y)[i]);
                break;
            case Class::object: {
                if (x->size() != y->size()) return false;
                auto ix = x->cbegin();
                auto iy = y->cbegin();
                // Walks both objects in step and tests only the end of x, which the size check
                // permits. Matching by position works because nlohmann::json keeps its keys
                // sorted, so insertion order plays no part.
                for (; ix != x->cend(); ++ix, ++iy) {
                    if (ix.key() != iy.key()) return false;
                    todo.emplace_back(&ix.value(), &iy.value());
                }
                break;
            }
        }
    }
    return true;
}

ReadResult<std::string> dump(const nlohmann::json& v, InvalidUtf8 mode) {
    try {
        return v.dump(-1, ' ', false,
                      mode == InvalidUtf8::fail ? nlohmann::json::error_handler_t::strict
                                                : nlohmann::json::error_handler_t::replace);
    } catch (const nlohmann::json::exception&) {
        return std::unexpected(JsonError::write("a JSON text holds bytes that are not valid UTF-8"));
    }
}

// Alternates between writing the value in next and advancing the innermost open container. For
// {"a":[1]} the calls are begin_object, key, begin_array, integer, end_array, end_object.
void write_value(Writer& w, const nlohmann::json& root) {
    // Explicit stack: values built in memory may nest arbitrarily deep.
    struct Frame {
        // The container being written and its next child to write.
        const nlohmann::json* node;
        nlohmann::json::const_iterator it;
    };
    std::vector<Frame> stack;
    const nlohmann::json* next = &root;
    for (;;) {
        if (next) {
            const nlohmann::json& v = *next;
            next = nullptr;
            switch (v.type()) {
                case nlohmann::json::value_t::null:
                case nlohmann::json::value_t::discarded: w.null(); break;
                case nlohmann::json::value_t::boolean: w.boolean(v.get<bool>()); break;
                case nlohmann::json::value_t::number_integer: w.integer(v.get<std::int64_t>()); break;
                case nlohmann::json::value_t::number_unsigned: w.integer(v.get<std::uint64_t>()); break;
                case nlohmann::json::value_t::number_float: w.float64(v.get<double>()); break;
                case nlohmann::json::value_t::string: w.string(v.get_ref<const std::string&>()); break;
                // JSON has no binary type, so the bytes 1 and 255 come out as [1,255]. No frame is
                // pushed, as the array is finished right here.
                case nlohmann::json::value_t::binary: {
                    w.begin_array();
                    for (auto byte : v.get_binary()) w.integer(static_cast<unsigned>(byte));
                    w.end_array();
                    break;
                }
                case nlohmann::json::value_t::array:
                    w.begin_array();
                    stack.push_back({&v, v.cbegin()});
                    break;
                case nlohmann::json::value_t::object:
                    w.begin_object();
                    stack.push_back({&v, v.cbegin()});
                    break;
            }
        }
        // An empty stack means the root is complete, whether it was a scalar or a container just
        // closed.
        if (stack.empty()) return;
        Frame& top = stack.back();
        if (top.it == top.node->cend()) {
            if (top.node->is_object()) w.end_object();
            else w.end_array();
            stack.pop_back();
            continue;
        }
        // The key must go out before its value, which is written on the next pass. Iterators have
        // a key only for objects, hence the test.
        if (top.node->is_object()) w.key(top.it.key());
        next = &*top.it;
        // Advance before the child is handled: if it is a container, its push_back may move the
        // frames and leave top dangling.
        ++top.it;
    }
}

// Recurses once per nesting level. A failed read at any level returns its error at once and the
// partly built tree is discarded.
ReadResult<nlohmann::json> read_json_value(Reader& r) {
    switch (TRY(r.peek())) {
        case Kind::null:
            TRY(r.read_null("unit"));
            return nlohmann::json();
        case Kind::boolean:
            return nlohmann::json(TRY(r.read_bool("a boolean")));
        case Kind::number: {
            const Number n = TRY(r.read_number("a number"));
            // Keeps the integer types apart, so 18446744073709551615 stays exact instead of being
            // rounded to a double.
            switch (n.type) {
                case Number::Type::unsigned_integer: return nlohmann::json(n.u);
                case Number::Type::signed_integer: return nlohmann::json(n.i);
                case Number::Type::floating: return nlohmann::json(n.f);
            }
            return nlohmann::json(n.f);
        }
        case Kind::string:
            return nlohmann::json(std::string(TRY(r.read_str("a string"))));
        case Kind::array: {
            TRY(r.begin_array("a sequence"));
            // Starts as an explicit array so that empty input gives [] and not null; the object
            // case does the same for {}.
            nlohmann::json out = nlohmann::json::array();
            while (TRY(r.next_element())) out.push_back(TRY(read_json_value(r)));
            return out;
        }
        case Kind::object: {
            TRY(r.begin_object("a map"));
            nlohmann::json out = nlohmann::json::object();
            for (;;) {
                auto key = TRY(r.next_key());
                if (!key) break;
                // The key is copied before the nested read, so nothing depends on the view while
                // the reader moves on.
                std::string k(*key);
                // A repeated key overwrites the earlier value: {"a":1,"a":2} yields {"a":2}.
                out[std::move(k)] = TRY(read_json_value(r));
            }
            return out;
        }
    }
    return nlohmann::json();
}

ReadResult<nlohmann::json> parse_value(std::string_view text) { return read_text(text, read_json_value); }

}  // namespace orvane::base::json
