#include "engine/serial/StableHash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct HashCase {
    std::string text;
    std::uint32_t hash;
};

// Fixed values: stored notification ids depend on them, so a change here is a
// change of stored data, never a test to update casually.
TEST(StableHashTest, KnownValues) {
    const HashCase cases[] = {
        {"", 0x811c9dc5u},
        {"a", 0xe40c292cu},
        {"foobar", 0xbf9cf968u},
        {"You've got 1 hour to buy gems x2", 0xb7f8ddacu},
        {"\xC4\x90\xC6\xB0\xE1\xBB\x9Dng", 0x771f1c99u},  // "Đường" in UTF-8
    };
    for (const HashCase& c : cases) EXPECT_EQ(engine::StableHash32(c.text), c.hash) << c.text;
}

TEST(StableHashTest, EmbeddedNulBytesCount) {
    EXPECT_NE(engine::StableHash32(std::string("a\0b", 3)), engine::StableHash32("ab"));
}

}  // namespace
