// What the store answers between commits, the same for a file store and an
// in-memory one.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

enum class Backend { Memory, File };

// Runs each test once per backend, so a difference between the two shows up as one named variant
// failing. A fatal failure in SetUp skips the test body, so the bodies may use Store() without
// checking for null.
class PreferenceStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        store_ = GetParam() == Backend::Memory ? PreferenceStore::InMemory()
                                               : PreferenceStore::OpenFile(dir_ / "prefs.db");
        ASSERT_NE(store_, nullptr);
    }
    PreferenceStore& Store() { return *store_; }

    // Declared before store_ and so destroyed after it: the file store closes while its folder
    // object is still alive.
    testsupport::TempDir dir_{"brawl-prefs"};
    std::unique_ptr<PreferenceStore> store_;
};

INSTANTIATE_TEST_SUITE_P(Backends, PreferenceStoreTest, ::testing::Values(Backend::Memory, Backend::File),
                         [](const auto& info) { return info.param == Backend::Memory ? "Memory" : "File"; });

TEST_P(PreferenceStoreTest, MissingKeysGiveTheDefault) {
    EXPECT_FALSE(Store().HasKey("SoundOn"));
    // Without a default from the caller, a missing integer reads as 0, just like a stored 0.
    // Telling them apart takes HasKey or a default that cannot occur.
    EXPECT_EQ(Store().GetInt("SoundOn"), 0);
    EXPECT_EQ(Store().GetInt("SoundOn", 1), 1);
    EXPECT_EQ(Store().GetString("SAVE_GAME_DATA"), "");
    EXPECT_EQ(Store().GetString("SAVE_GAME_DATA", "none"), "none");
}

TEST_P(PreferenceStoreTest, ValuesReadBackBeforeAndAfterCommit) {
    struct IntCase {
        const char* key;
        int value;
    };
    const std::vector<IntCase> ints = {
        {"zero", 0}, {"negative", -200}, {"min", INT_MIN}, {"max", INT_MAX}, {"campaign.star.level.3.0.1", 3}};
    struct TextCase {
        const char* key;
        std::string value;
    };
    // The empty text must count as stored, not as missing. The others would suffer from quoting
    // mistakes, from bytes above ASCII being altered, or from long values being cut.
    const std::vector<TextCase> texts = {
        {"empty", ""},
        {"json", R"({"playedDay_":0,"cv":0,"dt":{"0":{"n":2,"ic":false}}})"},
        {"quotes", "it's \"quoted\" and 'single' and `back`"},
        {"unicode", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t"},
        {"long", std::string(100000, 'x')},
    };
    for (const auto& c : ints) Store().SetInt(c.key, c.value);
    for (const auto& c : texts) Store().SetString(c.key, c.value);

    // The first pass reads values that are still pending, the second reads them after the commit
    // that ends the first. The defaults 12345 and "default" match no stored value, so a lost key
    // cannot pass for a right one.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "before commit" : "after commit");
        for (const auto& c : ints) {
            EXPECT_TRUE(Store().HasKey(c.key)) << c.key;
            EXPECT_EQ(Store().GetInt(c.key, 12345), c.value) << c.key;
        }
        for (const auto& c : texts) {
            EXPECT_TRUE(Store().HasKey(c.key)) << c.key;
            EXPECT_EQ(Store().GetString(c.key, "default"), c.value) << c.key;
        }
        Store().CommitDirty();
    }
}

TEST_P(PreferenceStoreTest, ReadingTheOtherKindGivesTheDefault) {
    // This text would parse as a number, but the store does not convert: the kind is part of what
    // is stored.
    Store().SetString("text", "5");
    Store().SetInt("number", 7);
    EXPECT_EQ(Store().GetInt("text", -1), -1);
    EXPECT_EQ(Store().GetString("number", "d"), "d");
    EXPECT_TRUE(Store().HasKey("text"));
    EXPECT_TRUE(Store().HasKey("number"));

    // A set of the other kind replaces the key's kind.
    Store().SetInt("text", 9);
    EXPECT_EQ(Store().GetInt("text", -1), 9);
    EXPECT_EQ(Store().GetString("text", "d"), "d");
    Store().SetString("number", "seven");
    EXPECT_EQ(Store().GetString("number"), "seven");
    EXPECT_EQ(Store().GetInt("number", -1), -1);
}

TEST_P(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKey) {
    Store().SetInt("hero_3", 10);
    Store().SetString("hero_4", "x");
    // Saved first, so the delete has to remove a committed key and not just drop a pending one.
    Store().Save();
    Store().DeleteKey("hero_3");
    Store().DeleteKey("never-set");
    EXPECT_FALSE(Store().HasKey("hero_3"));
    EXPECT_EQ(Store().GetInt("hero_3", -1), -1);
    EXPECT_EQ(Store().GetString("hero_4"), "x");
    EXPECT_EQ(Store().Keys(), (std::vector<std::string>{"hero_4"}));
}

TEST_P(PreferenceStoreTest, DeleteAllThenSetsInTheSameFrameKeepsOnlyTheNewKeys) {
    Store().SetInt("old.a", 1);
    Store().SetInt("old.b", 2);
    Store().Save();
    Store().SetInt("old.c", 3);  // dirty, then wiped before it is ever committed

    // Covers the committed keys and the pending old.c alike. What follows builds on an empty
    // store, so old.a and new remain, while gone is set and taken back.
    Store().DeleteAll();
    EXPECT_TRUE(Store().Keys().empty());
    Store().SetInt("old.a", 5);  // same key as before the wipe, new value
    Store().SetString("new", "n");
    Store().SetInt("gone", 1);
    Store().DeleteKey("gone");

    EXPECT_EQ(Store().Keys(), (std::vector<std::string>{"new", "old.a"}));
    EXPECT_EQ(Store().GetInt("old.a"), 5);
    EXPECT_FALSE(Store().HasKey("old.b"));
    // The wipe has to be applied before the new sets; the other way round it would erase old.a = 5
    // and new as well.
    Store().CommitDirty();
    EXPECT_EQ(Store().Keys(), (std::vector<std::string>{"new", "old.a"}));
    EXPECT_EQ(Store().DirtyCount(), 0u);
}

TEST_P(PreferenceStoreTest, DirtyCountTracksPendingChanges) {
    EXPECT_EQ(Store().DirtyCount(), 0u);
    Store().SetInt("a", 1);
    Store().SetInt("a", 2);
    Store().SetString("b", "x");
    // Keys are counted, not calls: a was set twice and b once, which makes 2.
    EXPECT_EQ(Store().DirtyCount(), 2u);
    Store().CommitDirty();
    EXPECT_EQ(Store().DirtyCount(), 0u);

    // Storing what a clean key already holds is no change.
    Store().SetInt("a", 2);
    Store().SetString("b", "x");
    EXPECT_EQ(Store().DirtyCount(), 0u);
    // ...but the same number as a text is.
    Store().SetString("a", "2");
    EXPECT_EQ(Store().DirtyCount(), 1u);

    Store().DeleteKey("b");
    // One for a, now a text, and one for the delete of b. A delete of a key that does not exist
    // adds nothing.
    EXPECT_EQ(Store().DirtyCount(), 2u);
    Store().DeleteKey("missing");
    EXPECT_EQ(Store().DirtyCount(), 2u);

    Store().DeleteAll();  // replaces every pending change with one wipe
    EXPECT_EQ(Store().DirtyCount(), 1u);
    Store().SetInt("c", 1);
    // The set comes after the wipe and is a change of its own, so both count.
    EXPECT_EQ(Store().DirtyCount(), 2u);
    Store().Save();
    EXPECT_EQ(Store().DirtyCount(), 0u);
}

TEST_P(PreferenceStoreTest, KeysAreSortedByTheirBytes) {
    for (const char* key : {"b", "a.2", "A", "a.10", "a", "\xC3\xA9t\xC3\xA9"}) Store().SetInt(key, 1);
    // Upper case sorts before lower case, a name before its longer forms, and a.10 before a.2
    // because '1' is less than '2'. The last key starts with byte 0xC3, which follows all ASCII
    // only when bytes are compared as unsigned.
    EXPECT_EQ(Store().Keys(), (std::vector<std::string>{"A", "a", "a.10", "a.2", "b", "\xC3\xA9t\xC3\xA9"}));
}

}  // namespace
}  // namespace engine
