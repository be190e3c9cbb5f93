/*
 * Reads a whole JSON value from a Reader into flat arrays and lets it be read again through
 * DocumentReader. Document::read first has read_node append nodes, text and child indexes, and
 * only then turns offsets into pointers, because the arrays may move while they grow. Objects drop
 * the earlier of two equal keys and are stored sorted by key, so the source order is not kept.
 * DocumentTraits explains this layout to the TreeCursor inside each DocumentReader.
 */
#include "orvane/base/json/document.hpp"

#include <algorithm>
#include <set>

#include "json/reader_internal.hpp"
#include "json/tree_cursor.hpp"

namespace orvane::base::json {
namespace {

// Beyond this many members a repeat is looked for in a set, not by scanning.
constexpr std::size_t scanned_members = 16;

}  // namespace

// Replaces whatever the document held. If read_node fails, the error goes up before any pointer is
// set, so the part-built nodes must not be read.
ReadResult<void> Document::read(Reader& r) {
    nodes_.clear();
    text_.clear();
    index_.clear();
    links_.clear();
    TRY(read_node(r));
    // links_ mirrors index_ entry for entry, so a container's first is a valid offset into both.
    links_.reserve(index_.size());
    for (const auto i : index_) links_.push_back(&nodes_[i]);
    // From here on the nodes point into text_ and links_, and links_ points into nodes_. Growing
    // any of them afterwards could leave those pointers dangling.
    for (auto& n : nodes_) {
        if (n.kind == Kind::string) n.text = text_.data() + n.first;
        else if (n.kind == Kind::array || n.kind == Kind::object) n.children = links_.data() + n.first;
    }
    return {};
}

// Appends the value's own node and then everything inside it, so a parent comes before its
// children and the root is node 0. For a string, first and count are a range of text_; for an
// array or object, a range of index_.
ReadResult<void> Document::read_node(Reader& r) {
    const auto kind = TRY(r.peek());
    // The node is addressed by its index, not by a held reference, because reading the children
    // appends to nodes_ and may move it.
    const auto at = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back(Node{.kind = kind});
    switch (kind) {
        case Kind::null: return r.read_null("unit");
        case Kind::boolean: nodes_[at].boolean = TRY(r.read_bool("a boolean")); return {};
        case Kind::number: nodes_[at].number = TRY(r.read_number("a number")); return {};
        case Kind::string: {
            const auto s = TRY(r.read_str("a string"));
            nodes_[at].first = static_cast<std::uint32_t>(text_.size());
            nodes_[at].count = static_cast<std::uint32_t>(s.size());
            text_.append(s);
            return {};
        }
        case Kind::array: {
            TRY(r.begin_array("a sequence"));
            // scratch_ is a stack shared by all open containers, and the entries from mark on
            // belong to this one. A nested container cuts back to its own mark before it returns,
            // so only direct children are left here. For [1,[2,3]] the inner array puts nodes 3
            // and 4 into index_ first and the outer one then adds 1 and 2, which keeps each
            // container's children side by side.
            const std::size_t mark = scratch_.size();
            while (TRY(r.next_element())) {
                scratch_.push_back(static_cast<std::uint32_t>(nodes_.size()));
                TRY(read_node(r));
            }
            nodes_[at].count = static_cast<std::uint32_t>(scratch_.size() - mark);
            nodes_[at].first = static_cast<std::uint32_t>(index_.size());
            index_.insert(index_.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(mark), scratch_.end());
            scratch_.resize(mark);
            return {};
        }
        case Kind::object: {
            TRY(r.begin_object("a map"));
            const std::size_t mark = scratch_.size();
            // Holds copies of the keys, since views into text_ would break when it grows. It stays
            // empty for an object of up to 16 members.
            std::set<std::string, std::less<>> many;
            for (;;) {
                const auto key = TRY(r.next_key());
                if (!key) break;
                const std::size_t members = scratch_.size() - mark;
                bool repeated = false;
                if (members >= scanned_members) {
                    // Filled once, when a key arrives with 16 members already held; after that
                    // each key is added as it comes.
                    if (many.empty())
                        for (std::size_t i = mark; i < scratch_.size(); ++i)
                            many.emplace(std::string_view(text_).substr(nodes_[scratch_[i]].first,
                                                                         nodes_[scratch_[i]].count));
                    repeated = !many.emplace(*key).second;
                }
                // With few members every new key is compared with the earlier ones. With many, the
                // scan runs only once the set has shown that there is a match to remove.
                if (members < scanned_members || repeated) {
                    // The later value replaces the earlier one; the earlier
                    // nodes stay behind, reached by nothing.
                    for (std::size_t i = mark; i < scratch_.size(); ++i) {
                        const Node& k = nodes_[scratch_[i]];
                        if (std::string_view(text_).substr(k.first, k.count) != *key) continue;
                        scratch_.erase(scratch_.begin() + static_cast<std::ptrdiff_t>(i));
                        break;
                    }
                }
                scratch_.push_back(static_cast<std::uint32_t>(nodes_.size()));
                // The value's node must come directly after its key's node, because
                // DocumentTraits::value looks one past the key; append nothing between this push
                // and read_node. The key is also copied to text_ first, as reading the value may
                // overwrite the view.
                nodes_.push_back(Node{.kind = Kind::string,
                                      .count = static_cast<std::uint32_t>(key->size()),
                                      .first = static_cast<std::uint32_t>(text_.size())});
                text_.append(*key);
                TRY(read_node(r));
            }
            auto begin = scratch_.begin() + static_cast<std::ptrdiff_t>(mark);
            const std::string_view text(text_);
            // Keys are unique by now, so comparing their bytes fixes the order completely. In
            // {"a":1,"b":2,"a":3} the keys are nodes 1, 3 and 5; node 1 is dropped and the sort
            // gives 5, 3.
            std::sort(begin, scratch_.end(), [&](std::uint32_t a, std::uint32_t b) {
                return text.substr(nodes_[a].first, nodes_[a].count) < text.substr(nodes_[b].first, nodes_[b].count);
            });
            // Counts members, not nodes: only the keys are listed in index_.
            nodes_[at].count = static_cast<std::uint32_t>(scratch_.size() - mark);
            nodes_[at].first = static_cast<std::uint32_t>(index_.size());
            index_.insert(index_.end(), begin, scratch_.end());
            scratch_.resize(mark);
            return {};
        }
    }
    return {};
}

namespace {

struct DocumentTraits {
    using Node = Document::Node;
    using MemberIt = const Node* const*;

    static Kind kind(const Node& n) { return n.kind; }
    static Number number(const Node& n) { return n.number; }
    static bool boolean(const Node& n) { return n.boolean; }
    static std::string_view string(const Node& n) { return {n.text, n.count}; }
    static Found found(const Node& n) {
        switch (n.kind) {
            case Kind::null: return Found::null();
            case Kind::boolean: return Found::boolean(n.boolean);
            case Kind::number: return n.number.found();
            case Kind::string: return Found::string(string(n));
            case Kind::array: return Found::sequence();
            case Kind::object: return Found::map();
        }
        return Found::null();
    }
    static MemberIt members_begin(const Node& n) { return n.children; }
    static MemberIt members_end(const Node& n) { return n.children + n.count; }
    static const Node& at(const Node& n, std::size_t i) { return *n.children[i]; }
    static std::size_t member_count(const Node& n) { return n.count; }
    static std::string_view key(const MemberIt& it) { return string(**it); }
    // children points at key nodes only; the value is the next entry in nodes_.
    static const Node& value(const MemberIt& it) { return *(*it + 1); }
    // count means members for an object and bytes for a string, so only an array reports it as a
    // size.
    static std::size_t size(const Node& n) { return n.kind == Kind::array ? n.count : 0; }
    // The number of elements used is ignored: a total of 3 gives "invalid length 3, expected fewer
    // elements in array".
    static JsonError too_many(std::size_t total, std::size_t) {
        return JsonError::invalid_length(total, "fewer elements in array");
    }
};

}  // namespace

struct DocumentReader::Impl {
    explicit Impl(const Document& d) : cursor(d.root()) {}
    detail::TreeCursor<DocumentTraits> cursor;
};


// Needs a document whose read succeeded, because the cursor starts at its root. The document must
// then stay unchanged, as strings and keys are views into it.
DocumentReader::DocumentReader(const Document& document) : impl_(std::make_unique<Impl>(document)) {}
DocumentReader::~DocumentReader() = default;

ReadResult<Kind> DocumentReader::peek() { return impl_->cursor.peek(); }
ReadResult<void> DocumentReader::read_null(std::string_view e) { return impl_->cursor.read_null(e); }
ReadResult<bool> DocumentReader::read_bool(std::string_view e) { return impl_->cursor.read_bool(e); }
ReadResult<Number> DocumentReader::read_number(std::string_view e) { return impl_->cursor.read_number(e); }
ReadResult<std::string_view> DocumentReader::read_str(std::string_view e) { return impl_->cursor.read_str(e); }
ReadResult<void> DocumentReader::begin_object(std::string_view e) { return impl_->cursor.begin_object(e); }
ReadResult<std::optional<std::string_view>> DocumentReader::next_key() { return impl_->cursor.next_key(); }
ReadResult<void> DocumentReader::begin_array(std::string_view e) { return impl_->cursor.begin_array(e); }
ReadResult<bool> DocumentReader::next_element() { return impl_->cursor.next_element(); }
ReadResult<void> DocumentReader::end_array() { return impl_->cursor.end_array(); }
ReadResult<void> DocumentReader::skip_value() { return impl_->cursor.skip_value(); }
ReadResult<Content> DocumentReader::capture() { return detail::capture_content(*this); }
std::optional<std::size_t> DocumentReader::object_size() { return impl_->cursor.object_size(); }
JsonError DocumentReader::unexpected(std::string_view e) { return impl_->cursor.unexpected(e); }


}  // namespace orvane::base::json
