/*
 * Lets a Content tree held in memory be read through the same calls as JSON text. ContentTraits
 * tells the shared TreeCursor how to look into a Content node, and ContentReader passes its calls
 * on to one cursor, which is the reader's whole state apart from its origin. Only capture takes
 * another way: capture_content calls back into this reader's own peek, read and next methods.
 */
#include "json/tree_cursor.hpp"
#include "orvane/base/json/reader.hpp"

namespace orvane::base::json {
namespace {

// The functions are static and take the node, so the traits hold no state. Strings and keys come
// back as views into the Content, which must outlive them unchanged.
struct ContentTraits {
    using Node = Content;
    using MemberIt = std::vector<ContentMember>::const_iterator;

    static Kind kind(const Node& n) {
        switch (n.type) {
            case Content::Type::null: return Kind::null;
            case Content::Type::boolean: return Kind::boolean;
            case Content::Type::number: return Kind::number;
            case Content::Type::string: return Kind::string;
            case Content::Type::sequence: return Kind::array;
            case Content::Type::map: return Kind::object;
        }
        // Met only by a type that none of the cases name; such a node reads as null.
        return Kind::null;
    }
    static Number number(const Node& n) { return n.number; }
    static bool boolean(const Node& n) { return n.boolean; }
    static std::string_view string(const Node& n) { return n.string; }
    static Found found(const Node& n) {
        switch (n.type) {
            case Content::Type::null: return Found::null();
            case Content::Type::boolean: return Found::boolean(n.boolean);
            case Content::Type::number: return n.number.found();
            case Content::Type::string: return Found::string(n.string);
            case Content::Type::sequence: return Found::sequence();
            case Content::Type::map: return Found::map();
        }
        return Found::null();
    }
    static MemberIt members_begin(const Node& n) { return n.map.cbegin(); }
    static MemberIt members_end(const Node& n) { return n.map.cend(); }
    static std::size_t member_count(const Node& n) { return n.map.size(); }
    static std::string_view key(const MemberIt& it) { return it->key; }
    static const Node& value(const MemberIt& it) { return it->value; }
    static std::size_t size(const Node& n) { return n.sequence.size(); }
    static const Node& at(const Node& n, std::size_t i) { return n.sequence[i]; }
    // With total 3 and used 1 the message is "invalid length 3, expected 1 element in sequence";
    // with used 2 it ends in "2 elements in sequence".
    static JsonError too_many(std::size_t total, std::size_t used) {
        return JsonError::invalid_length(
            total, used == 1 ? std::string("1 element in sequence") : std::to_string(used) + " elements in sequence");
    }
};

}  // namespace

struct ContentReader::Impl {
    explicit Impl(const Content& root) : cursor(root) {}
    detail::TreeCursor<ContentTraits> cursor;
};

// The origin is kept beside the cursor because it changes what is accepted:
// read_variant_identifier takes a number as a variant index only when the origin is content.
ContentReader::ContentReader(const Content& root, Origin origin)
    : impl_(std::make_unique<Impl>(root)), origin_(origin) {}
// Defaulted here, where Impl is complete, because unique_ptr has to be able to delete it.
ContentReader::~ContentReader() = default;

ReadResult<Kind> ContentReader::peek() { return impl_->cursor.peek(); }
ReadResult<void> ContentReader::read_null(std::string_view e) { return impl_->cursor.read_null(e); }
ReadResult<bool> ContentReader::read_bool(std::string_view e) { return impl_->cursor.read_bool(e); }
ReadResult<Number> ContentReader::read_number(std::string_view e) { return impl_->cursor.read_number(e); }
ReadResult<std::string_view> ContentReader::read_str(std::string_view e) { return impl_->cursor.read_str(e); }
ReadResult<void> ContentReader::begin_object(std::string_view e) { return impl_->cursor.begin_object(e); }
ReadResult<std::optional<std::string_view>> ContentReader::next_key() { return impl_->cursor.next_key(); }
ReadResult<void> ContentReader::begin_array(std::string_view e) { return impl_->cursor.begin_array(e); }
ReadResult<bool> ContentReader::next_element() { return impl_->cursor.next_element(); }
ReadResult<void> ContentReader::end_array() { return impl_->cursor.end_array(); }
ReadResult<void> ContentReader::skip_value() { return impl_->cursor.skip_value(); }
ReadResult<Content> ContentReader::capture() { return detail::capture_content(*this); }
std::optional<std::size_t> ContentReader::object_size() { return impl_->cursor.object_size(); }
JsonError ContentReader::unexpected(std::string_view e) { return impl_->cursor.unexpected(e); }

}  // namespace orvane::base::json
