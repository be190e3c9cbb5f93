// Status codes that the protector layers report, with the values the
// Windows interfaces they stand in for use, so that the vault maps them the
// same way everywhere, and the name of the place a wrapping key came from.
// Constants only.
#pragma once

#include <cerrno>
#include <cstdint>
#include <string_view>

namespace orvane::platform::status {

inline constexpr std::uint32_t OK = 0;
inline constexpr std::uint32_t E_FAIL = 0x80004005;
inline constexpr std::uint32_t ERROR_FILE_NOT_FOUND = 0x80070002;
inline constexpr std::uint32_t E_ACCESSDENIED = 0x80070005;
inline constexpr std::uint32_t ERROR_INVALID_DATA = 0x8007000D;
inline constexpr std::uint32_t E_INVALIDARG = 0x80070057;
inline constexpr std::uint32_t NTE_BAD_KEY = 0x80090003;
inline constexpr std::uint32_t NTE_BAD_DATA = 0x80090005;
inline constexpr std::uint32_t NTE_BAD_KEY_STATE = 0x8009000B;
inline constexpr std::uint32_t NTE_NO_KEY = 0x8009000D;
inline constexpr std::uint32_t NTE_EXISTS = 0x8009000F;
inline constexpr std::uint32_t NTE_NOT_FOUND = 0x80090011;
inline constexpr std::uint32_t NTE_BAD_PROVIDER = 0x80090013;
inline constexpr std::uint32_t NTE_BAD_KEYSET = 0x80090016;
inline constexpr std::uint32_t NTE_PROV_TYPE_NOT_DEF = 0x80090017;
inline constexpr std::uint32_t NTE_KEYSET_NOT_DEF = 0x80090019;
inline constexpr std::uint32_t NTE_PROV_DLL_NOT_FOUND = 0x8009001E;
inline constexpr std::uint32_t NTE_DEVICE_NOT_READY = 0x80090030;
inline constexpr std::uint32_t NTE_DEVICE_NOT_FOUND = 0x80090035;
inline constexpr std::uint32_t NTE_USER_CANCELLED = 0x80090036;
inline constexpr std::uint32_t TPM_E_PCP_DEVICE_NOT_READY = 0x80290401;

// An errno as the HRESULT of a Win32 error would carry it. EACCES is 13,
// which is ERROR_INVALID_DATA there: a refused file must not read as a
// wrong secret.
inline constexpr std::uint32_t from_errno(int e) {
    if (e == EACCES || e == EPERM) return E_ACCESSDENIED;
    return e > 0 ? 0x80070000u | (static_cast<std::uint32_t>(e) & 0xFFFF) : E_FAIL;
}

}  // namespace orvane::platform::status
