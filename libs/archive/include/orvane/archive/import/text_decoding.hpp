// Turning the bytes of another application's file into text. The decoders
// are those of the WHATWG Encoding Standard (what browsers do), so every
// ill-formed sequence becomes U+FFFD and decoding never fails.
// Pure functions; any thread may call them.
#pragma once

#include <string>
#include <string_view>

namespace orvane::archive {

// A UTF-8, UTF-16LE or UTF-16BE byte-order mark at the very start picks that
// decoder; otherwise valid UTF-8 is kept as it is and anything else is read
// as windows-1252. UTF-16 without a mark is not guessed.
std::string decode_import_bytes(std::string_view bytes);
// The same text without a copy where none is needed: `bytes` itself when it
// is valid UTF-8 without a mark, else the decoding, held in `storage`.
std::string_view decoded_import_text(std::string_view bytes, std::string& storage);

// The four decoders, without looking for a byte-order mark.
std::string decode_utf8_bytes(std::string_view bytes);
std::string decode_utf16le_bytes(std::string_view bytes);
std::string decode_utf16be_bytes(std::string_view bytes);
std::string decode_windows_1252_bytes(std::string_view bytes);

}  // namespace orvane::archive
