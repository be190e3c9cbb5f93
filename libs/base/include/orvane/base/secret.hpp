// Secret holders: SecretBuffer (bytes: keys, seeds) and SecretString (text:
// passcodes, recovery codes). They wipe their memory with sodium_memzero when
// destroyed, moved from or cleared, cannot be copied (use clone()), and have
// no stream output. One thread at a time per object, as for std::string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace orvane::base {

// Overwrites `size` bytes with zeros in a way the compiler keeps.
void secure_wipe(void* data, std::size_t size) noexcept;
// Wipes a string's whole capacity, then empties it.
void secure_wipe(std::string& text) noexcept;
// Equal lengths and bytes, compared in time that depends on the length only.
bool constant_time_equal(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) noexcept;
bool constant_time_equal(std::string_view a, std::string_view b) noexcept;

class SecretBuffer {
public:
    SecretBuffer() noexcept = default;
    // `size` zero bytes.
    explicit SecretBuffer(std::size_t size);
    static SecretBuffer copy_of(std::span<const std::uint8_t> bytes);
    // Takes the bytes and wipes the source.
    static SecretBuffer take(std::span<std::uint8_t> source);

    SecretBuffer(SecretBuffer&& other) noexcept;
    SecretBuffer& operator=(SecretBuffer&& other) noexcept;
    SecretBuffer(const SecretBuffer&) = delete;
    SecretBuffer& operator=(const SecretBuffer&) = delete;
    ~SecretBuffer();

    SecretBuffer clone() const;

    std::uint8_t* data() noexcept { return data_; }
    const std::uint8_t* data() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    std::span<std::uint8_t> mutable_span() noexcept { return {data_, size_}; }
    std::span<const std::uint8_t> span() const noexcept { return {data_, size_}; }

    // Wipes and releases the bytes; the buffer is then empty.
    void wipe() noexcept;

    // Constant-time (for equal sizes).
    bool equals(std::span<const std::uint8_t> other) const noexcept;
    bool equals(const SecretBuffer& other) const noexcept { return equals(other.span()); }

private:
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

class SecretString {
public:
    SecretString() noexcept = default;
    static SecretString copy_of(std::string_view text);
    // Takes the text and wipes the source string.
    static SecretString take(std::string&& source);

    SecretString(SecretString&& other) noexcept;
    SecretString& operator=(SecretString&& other) noexcept;
    SecretString(const SecretString&) = delete;
    SecretString& operator=(const SecretString&) = delete;
    ~SecretString();

    SecretString clone() const;

    std::string_view view() const noexcept { return {data_ ? data_ : "", size_}; }
    // NUL-terminated, for C interfaces.
    const char* c_str() const noexcept { return data_ ? data_ : ""; }
    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    std::span<const std::uint8_t> bytes() const noexcept {
        return {reinterpret_cast<const std::uint8_t*>(c_str()), size_};
    }

    // Grows without leaving copies behind: the old storage is wiped.
    void append(std::string_view text);
    void wipe() noexcept;

private:
    void reserve(std::size_t capacity);

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;  // excluding the terminator
};

// Test frameworks print values through PrintTo; say only what kind of value
// it is, never its content.
void PrintTo(const SecretBuffer& secret, std::ostream* out);
void PrintTo(const SecretString& secret, std::ostream* out);

}  // namespace orvane::base
