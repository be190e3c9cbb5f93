/*
 * Supplies the licence notices as one fixed text built into the program, so showing them needs no
 * file and cannot fail at run time.
 */
#include "third_party_notices.hpp"

namespace orvane::commands::detail {

std::string_view third_party_notices_text() {
    // The raw literal ends only at a closing parenthesis followed by the word notices and a quote,
    // so the parentheses, quotes and addresses inside need no escapes. Line breaks and leading
    // blanks are part of the text: indenting it to match the code would change what is shown. The
    // first heading follows the opening parenthesis directly, which keeps a blank line from the
    // top.
    static constexpr std::string_view text = R"notices(Third-party notices for Orvane
==============================

Orvane includes the following software, compiled into the application.

-----------------------------------------------------------------------------
SQLCipher 4.5.5 (compiled in from its amalgamation)
https://www.zetetic.net/sqlcipher/
-----------------------------------------------------------------------------

Copyright (c) 2008-2023 Zetetic LLC. All rights reserved.

Redistribution and use in source and binary forms, with or without
modification, are permitted provided that the conditions of the BSD-style
licence that accompanies SQLCipher are met. SQLite itself is in the public
domain.

-----------------------------------------------------------------------------
PQClean ML-KEM-1024 (compiled in from its clean implementation)
https://github.com/PQClean/PQClean
-----------------------------------------------------------------------------

The ML-KEM-1024 clean implementation and its common files are released
into the public domain (CC0 1.0 Universal).

-----------------------------------------------------------------------------
@fluent/bundle 0.19.1 (embedded in the page)
https://github.com/projectfluent/fluent.js
-----------------------------------------------------------------------------

Licensed under the Apache License, Version 2.0. You may obtain a copy of
the licence at https://www.apache.org/licenses/LICENSE-2.0.

=============================================================================
Libraries of the system
=============================================================================
Each licence below is followed by the packages it applies to.

-----------------------------------------------------------------------------
OpenSSL License / Apache License 2.0
Used by:
    OpenSSL 3 (https://www.openssl.org/)
-----------------------------------------------------------------------------

The program links the system's libcrypto, under the licence its Debian package carries.
)notices";
    // Returns a view without copying; it stays valid after the call because the literal has static
    // storage.
    return text;
}

}  // namespace orvane::commands::detail
