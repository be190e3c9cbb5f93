/*
 * Turns a 16-byte secret into a recovery code that can be typed and back again, and wraps the
 * vault's key under a key of its own. A code has 28 five-bit symbols: 26 carry the 128 secret bits
 * and two zero bits, and the last two are a checksum over GF(32). build_symbols is the single
 * encoder behind the full code, its last group and the check of a typed group, and
 * parse_recovery_code reverses it.
 */
#include "orvane/vault/recovery_code.hpp"

#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/vault/labels.hpp"

namespace orvane::vault {

namespace {

constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// Multiplies by x in GF(32), reduced by x^5 + x^2 + 1: when bit 5 is set it is dropped and 5 is
// added by xor. So 8 becomes 16, and 16 becomes 5.
std::uint8_t gf_mul_x(std::uint8_t a) {
    a = static_cast<std::uint8_t>(a << 1);
    if (a & 32) a = static_cast<std::uint8_t>((a & 31) ^ 5);
    return a;
}

// Works from the top bit of b down, doubling r and adding a by xor where the bit is set. For a = 3
// and b = 6, r goes 0, 0, 3, 5, 10.
std::uint8_t gf_mul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t r = 0;
    for (int i = 4; i >= 0; --i) {
        r = gf_mul_x(r);
        if (b & (1 << i)) r ^= a;
    }
    return r;
}

// 26 data symbols then the two check symbols.
void build_symbols(const Secret16& s, std::array<std::uint8_t, 28>& out) {
    for (int i = 0; i < 26; ++i) {
        std::uint8_t v = 0;
        for (int b = 0; b < 5; ++b) {
            int bit = i * 5 + b;  // from the most significant end of 130 bits
            // Bits 128 and 129 are padding and read as zero, which keeps the index inside the 16
            // bytes. If the secret starts ff 00, the first symbol is 31 and the second takes bits
            // 1,1,1,0,0, which is 28, so the code starts ZW.
            int bitval = bit < 128 ? (s[static_cast<std::size_t>(bit / 8)] >> (7 - bit % 8)) & 1 : 0;
            v = static_cast<std::uint8_t>((v << 1) | bitval);
        }
        out[static_cast<std::size_t>(i)] = v;
    }
    // Long division by x^2 + 6x + 8, whose roots are 2 and 4. Appending the remainder makes the
    // whole word divisible, which is what parse_recovery_code tests.
    std::uint8_t r1 = 0, r0 = 0;
    for (int i = 0; i < 26; ++i) {
        std::uint8_t f = r1 ^ out[static_cast<std::size_t>(i)];
        r1 = gf_mul(f, 6) ^ r0;
        r0 = gf_mul(f, 8);
    }
    out[26] = r1;
    out[27] = r0;
}

// ASCII punctuation and white space may stand anywhere in typed text, so dashes, spaces and line
// ends don't matter.
bool skipped(char32_t c) {
    return (c >= 0x21 && c <= 0x2f) || (c >= 0x3a && c <= 0x40) || (c >= 0x5b && c <= 0x60) ||
           (c >= 0x7b && c <= 0x7e) || base::is_white_space(c);
}

}  // namespace

std::string RecoveryCodeError::text() const {
    switch (kind) {
        case Kind::InvalidChar:
            return "'" + character + "' at position " + std::to_string(position) + " is not used in recovery codes";
        case Kind::WrongLength: return "A recovery code has 28 characters, found " + std::to_string(found);
        case Kind::Checksum: return "This recovery code has a typo";
    }
    return {};
}

base::SecretString format_recovery_code(const RecoveryCode& code) {
    std::array<std::uint8_t, 28> sym{};
    build_symbols(code.secret, sym);
    base::SecretString out;
    for (std::size_t i = 0; i < 28; ++i) {
        // A dash goes before every fourth symbol but the first, giving seven groups and 34
        // characters.
        if (i && i % 4 == 0) out.append("-");
        out.append(std::string_view(&kAlphabet[sym[i]], 1));
    }
    wipe(sym.data(), sym.size());
    return out;
}

std::string recovery_code_last_group(const RecoveryCode& code) {
    std::array<std::uint8_t, 28> sym{};
    build_symbols(code.secret, sym);
    std::string out;
    // The last group is made of data symbols 24 and 25 and the two check symbols.
    for (std::size_t i = 24; i < 28; ++i) out += kAlphabet[sym[i]];
    wipe(sym.data(), sym.size());
    return out;
}

std::optional<std::uint8_t> crockford_symbol_value(char32_t c) {
    // Letters are folded to upper case first, so the look-alike rules and the table search need
    // only one case. U has no value, because the alphabet leaves it out.
    if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    if (c == 'I' || c == 'L') return 1;
    if (c == 'O') return 0;
    for (std::uint8_t v = 0; v < 32; ++v)
        if (static_cast<char32_t>(kAlphabet[v]) == c) return v;
    return std::nullopt;
}

bool recovery_code_group_matches(const RecoveryCode& code, std::string_view typed) {
    std::array<std::uint8_t, 28> sym{};
    build_symbols(code.secret, sym);
    std::array<std::uint8_t, 4> got{};
    std::size_t count = 0;
    bool ok = true;
    for (base::Utf8Char ch : base::Utf8View(typed)) {
        if (skipped(ch.scalar)) continue;
        auto v = crockford_symbol_value(ch.scalar);
        if (!v) {
            ok = false;
            break;
        }
        // Counting goes on past four so that a longer entry fails the length test, but nothing
        // more is stored.
        if (count < 4) got[count++] = *v;
        else ++count;
    }
    std::uint8_t diff = 0;
    for (std::size_t k = 0; k < 4; ++k) diff |= static_cast<std::uint8_t>(got[k] ^ sym[24 + k]);
    bool same = ok && count == 4 && diff == 0;
    wipe(sym.data(), sym.size());
    wipe(got.data(), got.size());
    return same;
}

// Reports the first invalid character before a wrong length, and a wrong length before a bad
// checksum. Positions start at 1 and include skipped characters: in AB-U the U is at position 4.
Result<RecoveryCode, RecoveryCodeError> parse_recovery_code(std::string_view typed) {
    std::array<std::uint8_t, 28> sym{};
    std::size_t count = 0, index = 0;
    std::optional<RecoveryCodeError> invalid;
    // An ill-formed sequence is one character (U+FFFD) per maximal subpart,
    // shown as the bytes typed; code symbols are never copied out.
    for (base::Utf8Char ch : base::Utf8View(typed)) {
        ++index;
        if (skipped(ch.scalar)) continue;
        auto v = crockford_symbol_value(ch.scalar);
        if (!v) {
            if (!invalid)
                invalid = RecoveryCodeError{RecoveryCodeError::Kind::InvalidChar,
                                            std::string(typed.substr(ch.byte, ch.length)), index, 0};
            continue;
        }
        // Symbols past the 28th are counted but not stored, so the length error can give the true
        // number without writing beyond sym.
        if (count < 28) sym[count] = *v;
        ++count;
    }
    auto fail = [&](RecoveryCodeError e) -> Result<RecoveryCode, RecoveryCodeError> {
        wipe(sym.data(), sym.size());
        return std::unexpected(std::move(e));
    };
    if (invalid) return fail(*invalid);
    if (count != 28) return fail({RecoveryCodeError::Kind::WrongLength, {}, 0, count});
    // Horner's rule evaluates the 28 symbols as a polynomial at 4 and at 2. Both are roots of the
    // divisor in build_symbols, so an intact code gives zero twice, and one or two wrong symbols
    // always leave at least one value nonzero.
    std::uint8_t e = 0, f = 0;
    for (auto s : sym) {
        e = gf_mul(e, 4) ^ s;  // α² = 4
        f = gf_mul(f, 2) ^ s;  // α = 2
    }
    // The low two bits of symbol 25 are the padding. Without this test, several codes with a valid
    // checksum would decode to the same secret.
    if (e != 0 || f != 0 || (sym[25] & 3) != 0) return fail({RecoveryCodeError::Kind::Checksum, {}, 0, 0});
    RecoveryCode code;
    for (int bit = 0; bit < 128; ++bit) {
        // Reverses the bit order of build_symbols. Bit 7, for example, is taken from symbol 1 with
        // a shift of 2 and becomes the lowest bit of byte 0.
        int v = (sym[static_cast<std::size_t>(bit / 5)] >> (4 - bit % 5)) & 1;
        code.secret[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(v << (7 - bit % 8));
    }
    wipe(sym.data(), sym.size());
    return code;
}

Result<Key, CryptoError> recovery_protector_key(const Secret16& secret) {
    // The key comes from the decoded secret, not from the typed text, so case and dashes have no
    // effect on it. A changed label would give another key, and existing wraps would no longer
    // open.
    return hkdf_sha256(secret.view(), as_bytes(labels::RECOVERY_KEY_LABEL));
}

Result<Bytes, ProtectorError> RecoveryProtector::wrap(const Key& ark, const ProtectorContext& ctx) {
    std::string aad = TRY(protector_context(ctx, kind()));
    auto blob = seal(key_, ark.view(), as_bytes(aad));
    if (!blob) return std::unexpected(ProtectorError::from_crypto(blob.error()));
    return sealed_blob_to_bytes(*blob);
}

Result<Key, ProtectorError> RecoveryProtector::unwrap(ByteView wrap, const ProtectorContext& ctx) {
    std::string aad = TRY(protector_context(ctx, kind()));
    auto blob = sealed_blob_from_bytes(wrap);
    // Bytes that can't be read as a sealed blob are Damaged. A blob that reads well but fails to
    // open goes through from_crypto, where Unwrap becomes NotAccepted.
    if (!blob) return std::unexpected(ProtectorError::damaged());
    auto ark = open_key(key_, *blob, as_bytes(aad));
    if (!ark) return std::unexpected(ProtectorError::from_crypto(ark.error()));
    return std::move(*ark);
}

}  // namespace orvane::vault
