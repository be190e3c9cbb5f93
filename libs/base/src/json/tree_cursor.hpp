// The reading logic over an in-memory tree, shared by the value-tree and the
// buffer sources; the traits say how to look at one node.
#pragma once

#include <vector>

#include "json/reader_internal.hpp"
#include "orvane/base/json/reader.hpp"

namespace orvane::base::json::detail {

// Works as a pull reader over one pointer and one stack. pending_ is the node to read next: a
// scalar read consumes it, begin_object and begin_array turn it into a frame, and next_key and
// next_element set it to a child of the innermost frame. For {"a":[1]} a caller runs begin_object,
// next_key, begin_array, next_element, read_number, then next_element and next_key once more,
// which close the two frames.
template <class Traits>
class TreeCursor {
public:
    using Node = typename Traits::Node;
    using MemberIt = typename Traits::MemberIt;

    // Keeps only a pointer, so the root must outlive the cursor.
    explicit TreeCursor(const Node& root) : pending_(&root) {}

    // Hands out the pending node without consuming it, so the read methods can still check its
    // kind and report a mismatch.
    ReadResult<const Node*> next(std::string_view) const {
        if (!pending_) return std::unexpected(JsonError::custom("no JSON value left to read"));
        return pending_;
    }

    ReadResult<Kind> peek() const {
        auto n = next({});
        if (!n) return std::unexpected(std::move(n).error());
        return Traits::kind(**n);
    }

    JsonError unexpected(std::string_view expected) {
        if (!pending_) return JsonError::custom("no JSON value left to read");
        // The error is built from the node, so this comes before the pointer is cleared. Clearing
        // uses the value up: a second read then reports that nothing is left.
        auto e = JsonError::invalid_type(Traits::found(*pending_), expected);
        pending_ = nullptr;
        return e;
    }

    ReadResult<void> read_null(std::string_view expected) {
        TRY(next(expected));
        if (Traits::kind(*pending_) != Kind::null) return std::unexpected(unexpected(expected));
        pending_ = nullptr;
        return {};
    }
    ReadResult<bool> read_bool(std::string_view expected) {
        TRY(next(expected));
        if (Traits::kind(*pending_) != Kind::boolean) return std::unexpected(unexpected(expected));
        const bool v = Traits::boolean(*pending_);
        pending_ = nullptr;
        return v;
    }
    ReadResult<Number> read_number(std::string_view expected) {
        TRY(next(expected));
        if (Traits::kind(*pending_) != Kind::number) return std::unexpected(unexpected(expected));
        Number n = Traits::number(*pending_);
        pending_ = nullptr;
        return n;
    }
    ReadResult<std::string_view> read_str(std::string_view expected) {
        TRY(next(expected));
        if (Traits::kind(*pending_) != Kind::string) return std::unexpected(unexpected(expected));
        std::string_view s = Traits::string(*pending_);
        pending_ = nullptr;
        return s;
    }

    ReadResult<void> begin_object(std::string_view expected) {
        TRY(next(expected));
        if (Traits::kind(*pending_) != Kind::object) return std::unexpected(unexpected(expected));
        // Fails when max_depth containers are already open, and leaves the node pending. The
        // position is 0, 0 because no text position is tracked here.
        if (frames_.size() + 1 > max_depth) return std::unexpected(JsonError::syntax("recursion limit exceeded", 0, 0));
        Frame f;
        f.node = pending_;
        f.array = false;
        f.it = Traits::members_begin(*pending_);
        f.end = Traits::members_end(*pending_);
        frames_.push_back(f);
        pending_ = nullptr;
        return {};
    }
    // Closes the object by itself: at the end it pops the frame and returns an empty optional, so
    // a further call would address the enclosing container. A member value left unread is dropped
    // when the next member replaces it.
    ReadResult<std::optional<std::string_view>> next_key() {
        if (frames_.empty() || frames_.back().array) return std::unexpected(JsonError::custom("no object is open"));
        Frame& f = frames_.back();
        if (f.it == f.end) {
            frames_.pop_back();
            return std::optional<std::string_view>{};
        }
        std::string_view key = Traits::key(f.it);
        // The address is kept, so Traits::value must return a reference into the tree, not a
        // temporary. The same holds for Traits::at.
        pending_ = &Traits::value(f.it);
        ++f.it;
        return std::optional<std::string_view>{key};
    }

    ReadResult<void> begin_array(std::string_view expected) {
        TRY(next(expected));
        if (Traits::kind(*pending_) != Kind::array) return std::unexpected(unexpected(expected));
        if (frames_.size() + 1 > max_depth) return std::unexpected(JsonError::syntax("recursion limit exceeded", 0, 0));
        Frame f;
        f.node = pending_;
        f.array = true;
        f.index = 0;
        frames_.push_back(f);
        pending_ = nullptr;
        return {};
    }
    ReadResult<bool> next_element() {
        if (frames_.empty() || !frames_.back().array) return std::unexpected(JsonError::custom("no array is open"));
        Frame& f = frames_.back();
        if (f.index >= Traits::size(*f.node)) {
            frames_.pop_back();
            return false;
        }
        // index counts the elements handed out so far, which end_array compares with the size.
        pending_ = &Traits::at(*f.node, f.index++);
        return true;
    }
    // For callers that stop before next_element returns false, since that result has already
    // popped the frame. With 3 elements and 2 handed out it closes the array and returns the
    // too_many error.
    ReadResult<void> end_array() {
        if (frames_.empty() || !frames_.back().array) return std::unexpected(JsonError::custom("no array is open"));
        Frame& f = frames_.back();
        // Both numbers are copied first, because f refers into frames_ and dangles after the pop.
        const std::size_t total = Traits::size(*f.node);
        const std::size_t used = f.index;
        frames_.pop_back();
        if (used >= total) return {};
        return std::unexpected(Traits::too_many(total, used));
    }

    // Dropping the pointer skips the whole subtree, as children are reached only through their
    // container's frame.
    ReadResult<void> skip_value() {
        TRY(next({}));
        pending_ = nullptr;
        return {};
    }

    // Gives a count only while the object is still pending, so ask before begin_object.
    std::optional<std::size_t> object_size() const {
        if (!pending_ || Traits::kind(*pending_) != Kind::object) return std::nullopt;
        return Traits::member_count(*pending_);
    }

private:
    // An open container. Arrays advance index, objects advance it towards end; the other fields
    // keep their defaults.
    struct Frame {
        const Node* node = nullptr;
        bool array = false;
        std::size_t index = 0;
        MemberIt it{};
        MemberIt end{};
    };

    const Node* pending_ = nullptr;
    std::vector<Frame> frames_;
};

}  // namespace orvane::base::json::detail
