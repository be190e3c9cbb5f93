/*
 * Holds secret bytes and text in owned heap memory that is overwritten before it is freed. Copies
 * are made only through copy_of() and clone(), while moves hand over the pointer and leave the
 * source empty. take() also wipes the place the secret came from. Every release goes through
 * secure_wipe(), including the old buffer when a SecretString grows.
 */
#include "orvane/base/secret.hpp"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <utility>

namespace orvane::base {

void secure_wipe(void* data, std::size_t size) noexcept {
    // Unlike a plain memset, sodium_memzero is not optimised away when the memory is not read
    // again.
    if (data != nullptr && size != 0) sodium_memzero(data, size);
}

void secure_wipe(std::string& text) noexcept {
    // The whole capacity: earlier, longer contents may linger past size().
    text.resize(text.capacity());
    // Resizing to capacity() does not reallocate, so this is the buffer that held the text.
    secure_wipe(text.data(), text.size());
    text.clear();
}

bool constant_time_equal(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) noexcept {
    // Only the contents are compared in constant time; a difference in length shows at once.
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool constant_time_equal(std::string_view a, std::string_view b) noexcept {
    return constant_time_equal(std::span(reinterpret_cast<const std::uint8_t*>(a.data()), a.size()),
                               std::span(reinterpret_cast<const std::uint8_t*>(b.data()), b.size()));
}

// --- SecretBuffer ------------------------------------------------------------

SecretBuffer::SecretBuffer(std::size_t size) : data_(size ? new std::uint8_t[size]() : nullptr), size_(size) {}

SecretBuffer SecretBuffer::copy_of(std::span<const std::uint8_t> bytes) {
    SecretBuffer out(bytes.size());
    // An empty buffer has a null data_, which memcpy must not be given.
    if (!bytes.empty()) std::memcpy(out.data_, bytes.data(), bytes.size());
    return out;
}

SecretBuffer SecretBuffer::take(std::span<std::uint8_t> source) {
    SecretBuffer out = copy_of(source);
    // Wiped only after the copy succeeded; if the allocation throws, the source is intact.
    secure_wipe(source.data(), source.size());
    return out;
}

SecretBuffer::SecretBuffer(SecretBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

SecretBuffer& SecretBuffer::operator=(SecretBuffer&& other) noexcept {
    if (this != &other) {
        // The old secret must be wiped before its pointer is overwritten.
        wipe();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

SecretBuffer::~SecretBuffer() { wipe(); }

SecretBuffer SecretBuffer::clone() const { return copy_of(span()); }

void SecretBuffer::wipe() noexcept {
    // Has to come before delete[], as freed memory keeps its contents. Resetting the members makes
    // a second call harmless.
    secure_wipe(data_, size_);
    delete[] data_;
    data_ = nullptr;
    size_ = 0;
}

bool SecretBuffer::equals(std::span<const std::uint8_t> other) const noexcept {
    return constant_time_equal(span(), other);
}

// --- SecretString ------------------------------------------------------------

SecretString SecretString::copy_of(std::string_view text) {
    SecretString out;
    out.append(text);
    return out;
}

SecretString SecretString::take(std::string&& source) {
    SecretString out = copy_of(source);
    secure_wipe(source);
    return out;
}

SecretString::SecretString(SecretString&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

SecretString& SecretString::operator=(SecretString&& other) noexcept {
    if (this != &other) {
        wipe();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

SecretString::~SecretString() { wipe(); }

SecretString SecretString::clone() const { return copy_of(view()); }

// capacity leaves out the terminator, so each buffer has capacity + 1 bytes, and the wipes must
// cover that extra byte too.
void SecretString::reserve(std::size_t capacity) {
    // A null data_ still gets a buffer for capacity 0, so that a terminator can be stored.
    if (capacity <= capacity_ && data_ != nullptr) return;
    char* fresh = new char[capacity + 1]();
    if (size_) std::memcpy(fresh, data_, size_);
    if (data_) {
        // Reallocating by hand allows this wipe; a growing std::string would free the old copy as
        // it is.
        secure_wipe(data_, capacity_ + 1);
        delete[] data_;
    }
    data_ = fresh;
    capacity_ = capacity;
}

void SecretString::append(std::string_view text) {
    // On a string without a buffer even an empty append goes on, so that data_ ends up as a
    // terminated empty string.
    if (text.empty() && data_ != nullptr) return;
    // Appending 10 bytes to a new string allocates 16; 10 more need 20, and doubling gives 32.
    // text must not point into this string, because growing frees the old buffer before the copy.
    if (size_ + text.size() > capacity_ || data_ == nullptr)
        reserve(std::max<std::size_t>({size_ + text.size(), capacity_ * 2, 16}));
    if (!text.empty()) std::memcpy(data_ + size_, text.data(), text.size());
    size_ += text.size();
    data_[size_] = '\0';
}

void SecretString::wipe() noexcept {
    if (data_) {
        secure_wipe(data_, capacity_ + 1);
        delete[] data_;
    }
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}

// Prints the size and never the contents, so secrets stay out of printed output.
void PrintTo(const SecretBuffer& secret, std::ostream* out) {
    *out << "SecretBuffer(" << secret.size() << " bytes)";
}

void PrintTo(const SecretString& secret, std::ostream* out) {
    *out << "SecretString(" << secret.size() << " bytes)";
}

}  // namespace orvane::base
