// A parsed JSON value held flat, for reading many records fast: one node
// array and one text buffer, reused from value to value, so that reading
// a large input record by record allocates next to nothing. Its reader
// reads as ValueReader reads a nlohmann tree: members in byte order of
// their keys, no positions. A Document and its reader belong to one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orvane/base/json/reader.hpp"

namespace orvane::base::json {

class Document {
public:
    struct Node {
        Kind kind = Kind::null;
        bool boolean = false;
        std::uint32_t count = 0;  // string bytes, array elements, object members
        std::uint32_t first = 0;  // string: offset in the text; array, object: offset in the index
        Number number;
        const char* text = nullptr;
        // An array's elements or an object's key nodes, members in byte
        // order of their keys (each key node is followed by its value).
        const Node* const* children = nullptr;
    };

    // Reads the value `r` stands at, replacing what was held. The reader's
    // own rules hold (syntax, depth); an object that repeats a key keeps
    // the later value, as a parsed tree does.
    ReadResult<void> read(Reader& r);

    const Node& root() const { return nodes_.front(); }

private:
    ReadResult<void> read_node(Reader& r);

    std::vector<Node> nodes_;
    std::string text_;
    std::vector<std::uint32_t> index_;  // node numbers, per array or object
    std::vector<const Node*> links_;    // the same as pointers, once read
    std::vector<std::uint32_t> scratch_;
    std::vector<std::string> long_keys_;
};

class DocumentReader final : public Reader {
public:
    // The document must outlive the reader and stay unchanged.
    explicit DocumentReader(const Document& document);
    ~DocumentReader() override;
    DocumentReader(const DocumentReader&) = delete;
    DocumentReader& operator=(const DocumentReader&) = delete;

    Origin origin() const override { return Origin::value; }
    ReadResult<Kind> peek() override;
    ReadResult<void> read_null(std::string_view expected) override;
    ReadResult<bool> read_bool(std::string_view expected) override;
    ReadResult<Number> read_number(std::string_view expected) override;
    ReadResult<std::string_view> read_str(std::string_view expected) override;
    ReadResult<void> begin_object(std::string_view expected) override;
    ReadResult<std::optional<std::string_view>> next_key() override;
    ReadResult<void> begin_array(std::string_view expected) override;
    ReadResult<bool> next_element() override;
    ReadResult<void> end_array() override;
    ReadResult<void> skip_value() override;
    ReadResult<Content> capture() override;
    std::optional<std::size_t> object_size() override;
    JsonError unexpected(std::string_view expected) override;
    JsonError locate(JsonError error) const override { return error; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvane::base::json
