/*
 * Walks one JSON value to its end and discards it, so that only the reader's own errors come out,
 * passed up by TRY.
 */
#include "document.hpp"

namespace orvane::archive {

namespace json = base::json;

base::json::ReadResult<void> check_document_value(json::Reader& r) {
    switch (TRY(r.peek())) {
        case json::Kind::null: return r.read_null("unit");
        case json::Kind::boolean: TRY(r.read_bool("a boolean")); return {};
        case json::Kind::number: TRY(r.read_number("a number")); return {};
        case json::Kind::string: TRY(r.read_str("a string")); return {};
        case json::Kind::array:
            // Elements recurse with the same reader, which must stand at the start of a value on
            // each call.
            TRY(r.begin_array("a sequence"));
            while (TRY(r.next_element())) TRY(check_document_value(r));
            return {};
        case json::Kind::object: {
            TRY(r.begin_object("a map"));
            while (TRY(r.next_key())) TRY(check_document_value(r));
            return {};
        }
    }
    return {};
}

}  // namespace orvane::archive
