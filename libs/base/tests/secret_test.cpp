/*
 * Checks who holds secret bytes and when they are gone. Compile-time asserts rule out copying and
 * streaming, and the tests follow a buffer or string through clone, move, take and wipe, looking
 * at both the new holder and the old one.
 */
#include "orvane/base/secret.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <type_traits>

namespace orvane::base {
namespace {

// Satisfied when out << value compiles, so adding an output operator for either type breaks the
// build below.
template <class T>
concept Streamable = requires(std::ostream& out, const T& value) { out << value; };

static_assert(!std::is_copy_constructible_v<SecretBuffer> && !std::is_copy_assignable_v<SecretBuffer>);
static_assert(!std::is_copy_constructible_v<SecretString> && !std::is_copy_assignable_v<SecretString>);
static_assert(!Streamable<SecretBuffer> && !Streamable<SecretString>);

TEST(SecretBuffer, OwnsClonesAndEmptiesWhenMovedOrWiped) {
    const std::uint8_t key[] = {1, 2, 3, 4};
    SecretBuffer a = SecretBuffer::copy_of(key);
    SecretBuffer b = a.clone();
    EXPECT_TRUE(a.equals(b));
    EXPECT_NE(a.data(), b.data());

    SecretBuffer c = std::move(a);
    // A moved-from buffer is read on purpose: being empty with a null pointer is part of the
    // contract.
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.data(), nullptr);
    EXPECT_TRUE(c.equals(key));

    b = std::move(c);
    EXPECT_EQ(c.size(), 0u);
    b.wipe();
    EXPECT_EQ(b.size(), 0u);
    EXPECT_EQ(SecretBuffer(3).span()[2], 0);
}

TEST(SecretBuffer, TakeWipesTheSource) {
    std::uint8_t source[] = {9, 8, 7};
    const SecretBuffer taken = SecretBuffer::take(source);
    EXPECT_EQ(taken.span()[0], 9);
    for (auto byte : source) EXPECT_EQ(byte, 0);
}

TEST(Secrets, ConstantTimeEqual) {
    struct Case {
        std::string_view a, b;
        bool equal;
    };
    const Case cases[] = {
        {"123456", "123456", true}, {"123456", "123457", false}, {"12345", "123456", false},
        {"", "", true},             {"a", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(constant_time_equal(c.a, c.b), c.equal) << c.a << "/" << c.b;
}

TEST(SecretString, GrowsKeepsItsTextAndWipesSources) {
    SecretString code;
    EXPECT_STREQ(code.c_str(), "");
    // Adding the 24 characters one at a time tests that text already there survives growth.
    for (char c : std::string_view("ABCD-EFGH-IJKL-MNOP-QRST")) code.append(std::string_view(&c, 1));
    EXPECT_EQ(code.view(), "ABCD-EFGH-IJKL-MNOP-QRST");
    EXPECT_EQ(code.c_str()[code.size()], '\0');

    std::string typed = "1234";
    const SecretString passcode = SecretString::take(std::move(typed));
    // The standard does not promise that a moved-from std::string is empty, so this has to be
    // take's own doing.
    EXPECT_TRUE(typed.empty());
    EXPECT_EQ(passcode.view(), "1234");
    EXPECT_EQ(passcode.bytes().size(), 4u);

    SecretString moved = passcode.clone();
    SecretString target = std::move(moved);
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(target.view(), passcode.view());
}

TEST(Secrets, TestPrintingShowsNoContent) {
    const SecretString code = SecretString::copy_of("hunter2");
    // For a type it cannot print, GoogleTest falls back to dumping the object's bytes; the printer
    // under test gives just the length, 7 for this text.
    const std::string printed = testing::PrintToString(code);
    EXPECT_EQ(printed.find("hunter2"), std::string::npos);
    EXPECT_EQ(printed, "SecretString(7 bytes)");
}

}  // namespace
}  // namespace orvane::base
