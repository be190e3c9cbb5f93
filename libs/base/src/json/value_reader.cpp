/*
 * Lets a nlohmann::json tree already in memory be read through the reader interface, without
 * turning it into text first. ValueTraits answers questions about a single node, TreeCursor keeps
 * the position and the open containers, and ValueReader forwards its calls to the cursor held in
 * Impl. Nodes and strings are not copied on the way, so the tree must stay alive and unchanged
 * while the reader or a string view from it is in use.
 */
#include <nlohmann/json.hpp>

#include "json/tree_cursor.hpp"
#include "orvane/base/json/reader.hpp"

namespace orvane::base::json {
namespace {

// The accessors expect a node of the matching kind, which TreeCursor checks before calling them;
// get and get_ref throw on a wrong type.
struct ValueTraits {
    using Node = nlohmann::json;
    using MemberIt = nlohmann::json::const_iterator;

    // Folds the library's types into the reader's kinds: discarded reads as null, and binary
    // passes for an array.
    static Kind kind(const Node& n) {
        switch (n.type()) {
            case nlohmann::json::value_t::null:
            case nlohmann::json::value_t::discarded: return Kind::null;
            case nlohmann::json::value_t::boolean: return Kind::boolean;
            case nlohmann::json::value_t::number_integer:
            case nlohmann::json::value_t::number_unsigned:
            case nlohmann::json::value_t::number_float: return Kind::number;
            case nlohmann::json::value_t::string: return Kind::string;
            case nlohmann::json::value_t::object: return Kind::object;
            case nlohmann::json::value_t::array:
            case nlohmann::json::value_t::binary: return Kind::array;
        }
        return Kind::null;
    }
    // Normalizes integers by sign, not by storage type: a signed 7 goes to u, and only negative
    // values such as -7 go to i as signed_integer.
    static Number number(const Node& n) {
        Number out;
        // Must be tested first, because is_number_integer is also true for unsigned values, and
        // reading 9223372036854775808 as int64 would turn it negative.
        if (n.is_number_unsigned()) {
            out.u = n.get<std::uint64_t>();
        } else if (n.is_number_integer()) {
            const auto v = n.get<std::int64_t>();
            if (v >= 0) {
                // The type is left untouched here and in the unsigned branch, so both count on a
                // fresh Number being an unsigned integer.
                out.u = static_cast<std::uint64_t>(v);
            } else {
                out.type = Number::Type::signed_integer;
                out.i = v;
            }
        } else {
            out.type = Number::Type::floating;
            out.f = n.get<double>();
        }
        return out;
    }
    static bool boolean(const Node& n) { return n.get<bool>(); }
    static std::string_view string(const Node& n) { return n.get_ref<const std::string&>(); }
    static Found found(const Node& n) {
        switch (kind(n)) {
            case Kind::null: return Found::null();
            case Kind::boolean: return Found::boolean(n.get<bool>());
            case Kind::number: return number(n).found();
            case Kind::string: return Found::string(string(n));
            // kind reports binary as an array, so the two are told apart here to let the error
            // name a byte array.
            case Kind::array: return n.is_binary() ? Found::other("byte array") : Found::sequence();
            case Kind::object: return Found::map();
        }
        return Found::null();
    }
    static MemberIt members_begin(const Node& n) { return n.cbegin(); }
    static MemberIt members_end(const Node& n) { return n.cend(); }
    static std::size_t member_count(const Node& n) { return n.size(); }
    // For an object iterator key() returns a reference to the stored key, so the view stays valid
    // after the cursor advances.
    static std::string_view key(const MemberIt& it) { return it.key(); }
    static const Node& value(const MemberIt& it) { return it.value(); }
    // Binary values have no elements to read.
    static std::size_t size(const Node& n) { return n.is_array() ? n.size() : 0; }
    // Does no bounds check. next_element compares i with size first, and the size of 0 keeps
    // binary nodes from getting here.
    static const Node& at(const Node& n, std::size_t i) { return n[i]; }
    // Reports the full length and ignores how many were read: 3 elements with 2 read gives an
    // invalid length of 3.
    static JsonError too_many(std::size_t total, std::size_t) {
        return JsonError::invalid_length(total, "fewer elements in array");
    }
};

}  // namespace

// Holds the cursor, so the template and the traits stay private to this source.
struct ValueReader::Impl {
    explicit Impl(const nlohmann::json& root) : cursor(root) {}
    detail::TreeCursor<ValueTraits> cursor;
};

ValueReader::ValueReader(const nlohmann::json& root) : impl_(std::make_unique<Impl>(root)) {}
// Defined here because destroying impl_ needs the complete Impl type.
ValueReader::~ValueReader() = default;

ReadResult<Kind> ValueReader::peek() { return impl_->cursor.peek(); }
ReadResult<void> ValueReader::read_null(std::string_view e) { return impl_->cursor.read_null(e); }
ReadResult<bool> ValueReader::read_bool(std::string_view e) { return impl_->cursor.read_bool(e); }
ReadResult<Number> ValueReader::read_number(std::string_view e) { return impl_->cursor.read_number(e); }
ReadResult<std::string_view> ValueReader::read_str(std::string_view e) { return impl_->cursor.read_str(e); }
ReadResult<void> ValueReader::begin_object(std::string_view e) { return impl_->cursor.begin_object(e); }
ReadResult<std::optional<std::string_view>> ValueReader::next_key() { return impl_->cursor.next_key(); }
ReadResult<void> ValueReader::begin_array(std::string_view e) { return impl_->cursor.begin_array(e); }
ReadResult<bool> ValueReader::next_element() { return impl_->cursor.next_element(); }
ReadResult<void> ValueReader::end_array() { return impl_->cursor.end_array(); }
ReadResult<void> ValueReader::skip_value() { return impl_->cursor.skip_value(); }
// Passes the reader itself, not the cursor, so capturing goes through the reader interface.
ReadResult<Content> ValueReader::capture() { return detail::capture_content(*this); }
std::optional<std::size_t> ValueReader::object_size() { return impl_->cursor.object_size(); }
JsonError ValueReader::unexpected(std::string_view e) { return impl_->cursor.unexpected(e); }

}  // namespace orvane::base::json
