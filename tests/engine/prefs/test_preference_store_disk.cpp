// The store on disk: what survives a reopen, a killed process, a locked or a
// damaged file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// A second, plain SQLite connection: what another process (or a careless
// tool) could do to the file behind the store's back.
class RawDb {
public:
    // SQLite creates a database that is not there yet, so the damage cases can build a foreign
    // file from nothing.
    explicit RawDb(const fs::path& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        // Waits up to 1000 ms for another connection's lock before a statement fails as busy.
        sqlite3_busy_timeout(db_, 1000);
    }
    // Closing rolls back a transaction that is still open and gives up its locks.
    ~RawDb() { sqlite3_close(db_); }
    // A copy would close the same connection twice.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": "
                                                                                         << (error ? error : "");
        // SQLite allocated the message, so SQLite must free it. The null left by a successful call
        // is accepted.
        sqlite3_free(error);
    }
    // Gives the first column of the first row, so it serves for reading one integer value as well
    // as for counting. It returns -1 when the statement cannot be prepared or yields no row, which
    // no expected count can match.
    [[nodiscard]] long long Count(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        long long n = -1;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            n = sqlite3_column_int64(statement, 0);
        }
        // Finalizing null does nothing, so a failed prepare needs no branch of its own.
        sqlite3_finalize(statement);
        return n;
    }

private:
    sqlite3* db_ = nullptr;
};

// A file that cannot be opened reads as empty, so a test that needs it to exist has to check that
// itself.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever was there. With no bytes to write it still leaves an empty file, which one
// test relies on.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Appends to the whole name and leaves the extension alone: prefs.db with -wal gives prefs.db-wal,
// the name SQLite uses for the log beside a database.
fs::path WithSuffix(fs::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

// Keeps a path, not an open store. Each Open makes a separate store on the same file, so a test
// decides when one closes. A temporary, as in Open()->GetInt(...), closes at the end of its
// statement.
class PreferenceStoreDiskTest : public ::testing::Test {
protected:
    [[nodiscard]] std::unique_ptr<PreferenceStore> Open() { return PreferenceStore::OpenFile(path_); }

    testsupport::TempDir dir_{"brawl-prefs"};
    // Built from dir_, which therefore has to be declared first.
    fs::path path_ = dir_ / "prefs.db";
};

TEST_F(PreferenceStoreDiskTest, CreatesParentFoldersAndTheFile) {
    // Neither folder exists yet, so opening must make both.
    const fs::path nested = dir_ / "a" / "b" / "prefs.db";
    auto store = PreferenceStore::OpenFile(nested);
    EXPECT_TRUE(store->IsPersistent());
    store->SetInt("x", 1);
    store->Save();
    EXPECT_TRUE(fs::exists(nested));
}

TEST_F(PreferenceStoreDiskTest, CommittedValuesAndHostileKeysSurviveAReopen) {
    struct Case {
        std::string key;
        std::string text;  // empty: an integer key holding `number`
        int number = 0;
    };
    // Quotes, SQL fragments, placeholders, format marks, the limits of int and multi-byte
    // characters. They come back whole only if keys and texts are bound as values and not pasted
    // into the statement.
    const std::vector<Case> cases = {
        {"a'; DROP TABLE prefs; --", "v", 0},
        {"'", "'", 0},
        {"\"quoted\" key", "", -7},
        {"x') ON CONFLICT DO NOTHING; --", "'); DELETE FROM prefs; --", 0},
        {"%s %d ?1 :name @p $v", "?2", 0},
        {"min", "", INT_MIN},
        {"max", "", INT_MAX},
        {"\xE3\x82\xAD\xE3\x83\xBC", "\xE5\x80\xA4 \xF0\x9F\x98\x80", 0},
        {"SAVE_GAME_DATA", R"({"marev":300,"diamond":-200,"lastLogin":"0001-01-01T00:00:00"})", 0},
    };
    {
        auto store = Open();
        RawDb(path_).Exec("CREATE TABLE x (y INTEGER)");  // what a spliced "DROP TABLE x" would hit
        for (const Case& c : cases) {
            if (c.text.empty()) {
                store->SetInt(c.key, c.number);
            } else {
                store->SetString(c.key, c.text);
            }
        }
        store->Save();
    }
    auto store = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(store->HasKey(c.key));
        if (c.text.empty()) {
            EXPECT_EQ(store->GetInt(c.key, 12345), c.number);
        } else {
            EXPECT_EQ(store->GetString(c.key), c.text);
        }
    }
    EXPECT_EQ(store->Keys().size(), cases.size());
    RawDb raw(path_);
    // Counted through a plain connection, so this looks at the file itself: one row per case, none
    // dropped or doubled.
    EXPECT_EQ(raw.Count("SELECT count(*) FROM prefs"), static_cast<long long>(cases.size()));
    // If the table were gone the query would fail and give -1, so 0 shows that it is still there.
    EXPECT_EQ(raw.Count("SELECT count(*) FROM x"), 0);
}

// The file has to keep the kind beside the value, or the text "5" could come back as a number.
TEST_F(PreferenceStoreDiskTest, KindsSurviveAReopen) {
    {
        auto store = Open();
        store->SetString("text", "5");
        store->SetInt("number", 7);
        store->Save();
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("text", -1), -1);
    EXPECT_EQ(store->GetString("text"), "5");
    EXPECT_EQ(store->GetString("number", "d"), "d");
    EXPECT_EQ(store->GetInt("number"), 7);
}

TEST_F(PreferenceStoreDiskTest, OnlyCommittedWritesReachTheFile) {
    auto writer = Open();
    writer->SetInt("early", 1);
    writer->Save();
    writer->SetInt("late", 2);
    // Opened beside the live writer, so it sees what is committed and not what the writer still
    // holds. It has nothing dirty itself, so closing it writes nothing.
    EXPECT_FALSE(Open()->HasKey("late"));
    EXPECT_TRUE(Open()->HasKey("early"));

    writer->CommitDirty();
    EXPECT_EQ(Open()->GetInt("late"), 2);
}

TEST_F(PreferenceStoreDiskTest, DeletesAndWipesAreCommitted) {
    {
        auto store = Open();
        for (const char* key : {"a", "b", "c"}) store->SetInt(key, 1);
        store->Save();
        store->DeleteKey("b");
        store->CommitDirty();
    }
    EXPECT_EQ(Open()->Keys(), (std::vector<std::string>{"a", "c"}));
    {
        auto store = Open();
        // A wipe and a new key in one commit: a and c go, after stays.
        store->DeleteAll();
        store->SetString("after", "wipe");
        store->CommitDirty();
    }
    EXPECT_EQ(Open()->Keys(), (std::vector<std::string>{"after"}));
    {
        auto store = Open();
        // A wipe with no set behind it must still count as something to commit.
        store->DeleteAll();
        store->CommitDirty();
    }
    EXPECT_TRUE(Open()->Keys().empty());
}

// Neither Save nor CommitDirty is called, so the write has to come from the store's destructor at
// the end of the block.
TEST_F(PreferenceStoreDiskTest, ClosingCommitsWhatIsDirty) {
    {
        auto store = Open();
        store->SetInt("unsaved", 3);
        store->DeleteKey("nothing");
    }
    EXPECT_EQ(Open()->GetInt("unsaved"), 3);
}

TEST_F(PreferenceStoreDiskTest, ALockedFileFailsTheCommitAndKeepsTheKeysDirty) {
    auto store = Open();
    store->SetInt("a", 1);
    store->Save();

    auto other = std::make_unique<RawDb>(path_);
    other->Exec("BEGIN IMMEDIATE");  // holds the write lock
    LogCapture log;

    // Nothing dirty: no SQL, so the lock goes unnoticed.
    store->CommitDirty();
    EXPECT_TRUE(log.Lines().empty());

    store->SetInt("a", 2);
    store->SetString("b", "x");
    store->CommitDirty();
    EXPECT_EQ(log.Count("could not commit"), 1);
    // A failed commit gives nothing up: both keys stay dirty, and reads go on answering with the
    // new values.
    EXPECT_EQ(store->DirtyCount(), 2u);
    store->CommitDirty();  // still locked; retried without a line every frame
    EXPECT_EQ(log.Count("could not commit"), 1);
    EXPECT_EQ(store->DirtyCount(), 2u);
    EXPECT_EQ(store->GetInt("a"), 2);

    other->Exec("ROLLBACK");
    store->CommitDirty();
    EXPECT_EQ(store->DirtyCount(), 0u);
    // Both connections close first, so what the reopened store shows can only have come from the
    // disk.
    store.reset();
    other.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("a"), 2);
    EXPECT_EQ(reopened->GetString("b"), "x");
}

TEST_F(PreferenceStoreDiskTest, AFailedWipeStaysPendingUntilItSucceeds) {
    auto store = Open();
    store->SetInt("a", 1);
    store->Save();

    auto other = std::make_unique<RawDb>(path_);
    other->Exec("BEGIN IMMEDIATE");
    LogCapture log;
    store->DeleteAll();
    store->SetInt("b", 2);
    store->CommitDirty();
    EXPECT_TRUE(log.Contains("could not commit"));
    // The wipe is one pending entry and b the other.
    EXPECT_EQ(store->DirtyCount(), 2u);
    EXPECT_TRUE(Open()->HasKey("a"));  // the rolled-back wipe touched nothing

    other->Exec("ROLLBACK");
    // Both must go in together. If the store had forgotten the wipe after the failure, this retry
    // would save b and leave a in the file.
    store->CommitDirty();
    EXPECT_EQ(store->DirtyCount(), 0u);
    EXPECT_EQ(Open()->Keys(), (std::vector<std::string>{"b"}));
}

// The child does plain work and dies by SIGKILL, so no test framework code
// runs in it after the fork.
TEST_F(PreferenceStoreDiskTest, AKilledProcessLeavesExactlyTheCommittedKeys) {
    {
        // Closed before the fork, as an SQLite connection must not be carried over into a child
        // process.
        auto store = Open();
        store->SetInt("before", 1);
        store->Save();
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = PreferenceStore::OpenFile(path_);
        store->SetInt("committed.int", 42);
        store->SetString("committed.text", "yes");
        // The last commit the child makes. The reopened file must match this moment: 42 and not
        // 43, with both keys deleted below still present.
        store->CommitDirty();
        // From here on the changes stay pending. SIGKILL runs no destructors, so the commit on
        // closing does not happen either.
        store->SetInt("lost.int", 1);
        store->SetInt("committed.int", 43);
        store->DeleteKey("committed.text");
        store->DeleteKey("before");
        ::raise(SIGKILL);
        ::_exit(99);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An ordinary exit, such as with code 99, would mean the kill did not take effect and the
    // checks below prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    LogCapture log;
    auto store = Open();
    // A process that dies leaves its write-ahead log behind. That is a normal state to recover
    // from and must not be taken for damage.
    EXPECT_FALSE(log.Contains("damaged"));
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"before", "committed.int", "committed.text"}));
    EXPECT_EQ(store->GetInt("committed.int"), 42);
    EXPECT_EQ(store->GetString("committed.text"), "yes");
}

// Killed at arbitrary moments while committing every "frame": the file always
// opens cleanly and every transaction is whole (the mirror keys agree).
TEST_F(PreferenceStoreDiskTest, KillsDuringCommitsNeverTearATransaction) {
    // Carried from round to round, as each child goes on counting from the value it finds in the
    // file.
    int lastCounter = 0;
    // Time between the first commit and the kill, varied so that the kill lands at different
    // points of the child's loop.
    for (int delayMs : {0, 1, 3, 7, 15}) {
        SCOPED_TRACE(delayMs);
        // Carries one byte from the child after its first commit, so the kill cannot come before
        // there is something to find.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            auto store = PreferenceStore::OpenFile(path_);
            bool signalled = false;
            // Starts one above the stored value. On a new file the missing key reads as 0, so
            // counting starts at 1.
            for (int i = store->GetInt("counter") + 1; i < 10'000'000; ++i) {
                store->SetInt("counter", i);
                store->SetString("mirror", std::to_string(i));
                // The length follows from i and lies between 500 and 4499, so the parent can work
                // out what it must find: 4003 gives 500 + 3 = 503 bytes.
                store->SetString("blob", std::string(static_cast<std::size_t>(500 + i % 4000), 'a' + i % 26));
                // Present exactly when the counter is odd, so each transaction also carries a
                // delete or an insert that must agree with the other keys.
                if (i % 2 == 0) {
                    store->DeleteKey("odd");
                } else {
                    store->SetInt("odd", i);
                }
                store->CommitDirty();
                if (!signalled) {
                    signalled = true;
                    char byte = 1;
                    // Leaves by _exit, so the child does not run the cleanup of the test it was
                    // copied from.
                    if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
                }
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        // Blocks until the first commit is done. The parent has closed its own write end by now,
        // so a child that dies early gives end of file, and 0 here, instead of a hang.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        auto store = Open();
        // The message is put together only when the check fails, and then there is a first line to
        // read.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        const int counter = store->GetInt("counter");
        // Strictly greater, because the child signals after it has committed at least one higher
        // number.
        EXPECT_GT(counter, lastCounter);
        // The keys of one transaction must tell the same number. For 7 that means the mirror "7",
        // a blob of 507 bytes and odd being present.
        EXPECT_EQ(store->GetString("mirror"), std::to_string(counter));
        EXPECT_EQ(store->GetString("blob").size(), static_cast<std::size_t>(500 + counter % 4000));
        EXPECT_EQ(store->HasKey("odd"), counter % 2 == 1);
        lastCounter = counter;
    }
}

// The name becomes part of the test's name, so it has to be unique and free of spaces and
// punctuation. The function gets a path where no file exists yet and must leave one that is not
// empty.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
};

// Found by the test framework through the argument's type, so a failure prints the case's name
// instead of the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

void WriteGarbage(const fs::path& path) {
    // A fixed seed gives the same 5000 bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(5000, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    WriteBytes(path, bytes);
}

// A real store, cut off in the middle of a page.
void Truncate(const fs::path& path) {
    {
        auto store = PreferenceStore::OpenFile(path);
        // 300 texts of 400 bytes are about 120 kB, so the file has many pages and the cut takes
        // away real data.
        for (int i = 0; i < 300; ++i) store->SetString("key." + std::to_string(i), std::string(400, 'a' + i % 26));
        store->Save();
    }
    ASSERT_FALSE(fs::exists(WithSuffix(path, "-wal")));  // closing folded the log into the file
    const auto size = fs::file_size(path);
    // A database is a whole number of pages long, so half of it ends on a page edge or in the
    // middle of a page. The extra 100 bytes make sure the cut falls inside a page.
    fs::resize_file(path, size / 2 + 100);
}

// Two files that are no database, one database cut short, and two sound SQLite databases that do
// not belong to the store: one has a prefs table with other columns, the other has no prefs table.
// The last two show that being readable by SQLite is not enough to be accepted.
const std::vector<DamageCase> kDamageCases = {
    {"Garbage", WriteGarbage},
    {"TextFile", [](const fs::path& p) { WriteBytes(p, "hello, this is not a database\n"); }},
    {"TruncatedMidPage", Truncate},
    {"ForeignPrefsTable",
     [](const fs::path& p) {
         RawDb raw(p);
         raw.Exec("CREATE TABLE prefs (a TEXT, b INTEGER)");
         raw.Exec("INSERT INTO prefs VALUES ('k', 1)");
     }},
    {"OtherTablesOnly", [](const fs::path& p) { RawDb(p).Exec("CREATE TABLE scores (x INTEGER)"); }},
};

class PreferenceStoreDamageTest : public PreferenceStoreDiskTest, public ::testing::WithParamInterface<DamageCase> {};

INSTANTIATE_TEST_SUITE_P(Damage, PreferenceStoreDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PreferenceStoreDamageTest, TheFileIsMovedAsideAndAFreshStoreWorks) {
    GetParam().damage(path_);
    // Taken before the store opens, to compare with the file set aside: looking at a damaged file
    // must not alter it.
    const std::string damagedBytes = ReadBytes(path_);
    ASSERT_FALSE(damagedBytes.empty());

    {
        LogCapture log;
        auto store = Open();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("moved aside"), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find("prefs.db.damaged-1"), std::string::npos) << log.Lines()[0].text;
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->Keys().empty());
        store->SetInt("fresh", 1);
        store->Save();
    }
    const fs::path aside = dir_ / "prefs.db.damaged-1";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_TRUE(ReadBytes(aside) == damagedBytes) << "the damaged file was changed before it was moved";

    // The second opening meets an ordinary store, so there is no further message and nothing more
    // is moved.
    LogCapture log;
    auto store = Open();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(store->GetInt("fresh"), 1);
}

TEST_F(PreferenceStoreDiskTest, ASecondDamagedFileTakesTheNextFreeName) {
    // Takes the first free name, so the store has to look further and must not write over this
    // file.
    WriteBytes(dir_ / "prefs.db.damaged-1", "an older one");
    WriteGarbage(path_);
    // Left behind, this file would lie beside the fresh prefs.db under the very name SQLite uses
    // for that database's own log.
    WriteBytes(WithSuffix(path_, "-wal"), "its log");
    LogCapture log;
    auto store = Open();
    EXPECT_TRUE(log.Contains("prefs.db.damaged-2"));
    EXPECT_EQ(ReadBytes(dir_ / "prefs.db.damaged-1"), "an older one");
    EXPECT_TRUE(fs::exists(dir_ / "prefs.db.damaged-2"));
    // The log belongs to the damaged file and travels with it.
    EXPECT_EQ(ReadBytes(dir_ / "prefs.db.damaged-2-wal"), "its log");
    store->SetInt("k", 1);
    store->Save();
    EXPECT_EQ(Open()->GetInt("k"), 1);
}

// SQLite reads a file of length zero as a database without tables, so there is nothing to rescue.
TEST_F(PreferenceStoreDiskTest, AnEmptyFileIsANewDatabaseNotADamagedOne) {
    WriteBytes(path_, "");
    LogCapture log;
    auto store = Open();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(fs::exists(dir_ / "prefs.db.damaged-1"));
    store->SetInt("k", 1);
    store->Save();
    EXPECT_EQ(Open()->GetInt("k"), 1);
}

TEST_F(PreferenceStoreDiskTest, AnUnreadableRowIsSkippedAndKeptInTheFile) {
    {
        auto store = Open();
        store->SetInt("good", 5);
        store->Save();
    }
    // The values are key, kind, integer and text. The store does not know kind 9. The other row
    // has the integer kind, 0, but 9999999999 does not fit an int, whose largest value is
    // 2147483647.
    RawDb(path_).Exec(
        "INSERT INTO prefs VALUES ('weird', 9, 1, NULL), ('huge', 0, 9999999999, NULL)");
    {
        LogCapture log;
        auto store = Open();
        EXPECT_EQ(log.Count("ignoring key"), 2);
        EXPECT_FALSE(store->HasKey("weird"));
        EXPECT_FALSE(store->HasKey("huge"));
        EXPECT_EQ(store->GetInt("good"), 5);
        // Saving another key must touch that key's row alone. Writing the whole table anew from
        // what was loaded would lose the two skipped rows.
        store->SetInt("other", 1);
        store->Save();
    }
    EXPECT_EQ(RawDb(path_).Count("SELECT count(*) FROM prefs WHERE key IN ('weird', 'huge')"), 2);
}

TEST_F(PreferenceStoreDiskTest, AFileLockedByAnotherProcessIsNotTakenForDamage) {
    {
        // An older store in rollback-journal mode, held under an exclusive lock.
        RawDb raw(path_);
        // Made by hand with columns the store accepts, and without a write-ahead log. In this mode
        // an exclusive lock shuts out readers too, so the store cannot even look at the table.
        raw.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER,"
                 " text_value TEXT) WITHOUT ROWID");
        raw.Exec("INSERT INTO prefs VALUES ('kept', 0, 8, NULL)");
    }
    auto holder = std::make_unique<RawDb>(path_);
    holder->Exec("PRAGMA locking_mode=EXCLUSIVE");
    holder->Exec("BEGIN EXCLUSIVE");
    {
        LogCapture log;
        auto store = Open();
        EXPECT_TRUE(log.Contains("will not be saved"));
        EXPECT_FALSE(log.Contains("moved aside"));
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_EQ(store->saveProblem(), SaveProblem::Locked);
        store->SetInt("memory", 1);  // still usable, for this run only
        EXPECT_EQ(store->GetInt("memory"), 1);
        store->CommitDirty();
        // Nothing waits, although nothing was written: the store has fallen back to memory for
        // this run, so a commit has no file to wait for.
        EXPECT_EQ(store->DirtyCount(), 0u);
    }
    // In exclusive locking mode the end of a transaction does not release the file. Closing the
    // connection does, which is why the reset has to follow.
    holder->Exec("COMMIT");
    holder.reset();
    EXPECT_FALSE(fs::exists(dir_ / "prefs.db.damaged-1"));
    // The file holds what it held before, and the value set during the locked run did not reach
    // it.
    auto store = Open();
    EXPECT_EQ(store->GetInt("kept"), 8);
    EXPECT_FALSE(store->HasKey("memory"));
}

TEST_F(PreferenceStoreDiskTest, APathThatCannotHoldADatabaseGivesAMemoryStore) {
    WriteBytes(dir_ / "file", "in the way");
    fs::create_directories(dir_ / "folder");
    struct Case {
        fs::path path;
        std::size_t pendingAfterSave;  // a folder that cannot be made yet may be made later
        SaveProblem problem;
    };
    // In the first case a plain file stands where a folder is needed, in the second the path is
    // itself a folder, and in the third it is empty. The first keeps its change pending, so 1
    // remains after Save; the other two are plain memory stores and come down to 0.
    const std::vector<Case> cases = {
        {dir_ / "file" / "prefs.db", 1, SaveProblem::Failed},
        {dir_ / "folder", 0, SaveProblem::Failed},
        {fs::path(), 0, SaveProblem::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        LogCapture log;
        auto store = PreferenceStore::OpenFile(c.path);
        EXPECT_TRUE(log.Contains("will not be saved") || log.Contains("kept in memory"));
        EXPECT_FALSE(log.Contains("moved aside"));
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_EQ(store->saveProblem(), c.problem);
        store->SetString("k", "v");
        EXPECT_EQ(store->GetString("k"), "v");
        store->Save();
        EXPECT_EQ(store->DirtyCount(), c.pendingAfterSave);
    }
    // Whatever stood in the way must be left untouched.
    EXPECT_EQ(ReadBytes(dir_ / "file"), "in the way");
    EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
}

// A full disk: the commit fails, the player is told once, nothing is lost,
// and the first commit that finds space saves everything kept.
TEST_F(PreferenceStoreDiskTest, AFullDiskKeepsTheChangesUntilACommitSucceeds) {
    auto store = Open();
    store->SetInt("coins", 10);
    store->Save();
    std::vector<SaveProblem> reported;
    // Subscribed after a good save, so the list starts with the first change for the worse.
    store->OnSaveProblem.Subscribe([&](SaveProblem p) { reported.push_back(p); });
    store->SimulateFullDisk(true);
    const std::string big(200000, 'x');  // needs pages the database may not grow
    store->SetString("record", big);
    store->SetInt("coins", 25);
    {
        LogCapture log;
        // Five failing commits must give one report, not five: the list ends up as DiskFull
        // followed by None.
        for (int frame = 0; frame < 5; ++frame) store->CommitDirty();
        EXPECT_TRUE(log.Contains("could not commit"));
    }
    EXPECT_EQ(store->saveProblem(), SaveProblem::DiskFull);
    EXPECT_STREQ(SaveProblemWord(store->saveProblem()), "disk full");
    EXPECT_EQ(store->DirtyCount(), 2u);
    EXPECT_EQ(store->GetInt("coins"), 25);  // the game plays on with the new values
    // Read past the store, the file still has the old number. The small change shares a
    // transaction with the big one, so it fails along with it.
    EXPECT_EQ(RawDb(path_).Count("SELECT int_value FROM prefs WHERE key = 'coins'"), 10);
    store->SimulateFullDisk(false);
    store->CommitDirty();
    EXPECT_EQ(store->DirtyCount(), 0u);
    EXPECT_EQ(store->saveProblem(), SaveProblem::None);
    EXPECT_EQ(reported, (std::vector<SaveProblem>{SaveProblem::DiskFull, SaveProblem::None}));
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("coins"), 25);
    EXPECT_EQ(reopened->GetString("record"), big);
}

// The writes of one moment made under a hold reach the file in one commit at
// its end, however many saves are asked for in between.
TEST_F(PreferenceStoreDiskTest, SavesUnderAHoldCommitOnceWhenItEnds) {
    auto store = Open();
    store->SetInt("gems", 100);
    store->Save();
    {
        // Holds nest. The end of the inner one must not commit, because this one is still in
        // force.
        PreferenceStore::SaveHold outer(*store);
        store->SetInt("gems", 50);
        store->Save();
        {
            PreferenceStore::SaveHold inner(*store);
            store->SetInt("energy", 20);
            store->Save();
        }
        // Two saves were asked for and the inner hold has ended, yet the file shows the old gems
        // and no energy row. A commit at either point would have split the moment in two.
        EXPECT_EQ(RawDb(path_).Count("SELECT int_value FROM prefs WHERE key = 'gems'"), 100);
        EXPECT_EQ(RawDb(path_).Count("SELECT count(*) FROM prefs WHERE key = 'energy'"), 0);
    }
    EXPECT_EQ(store->DirtyCount(), 0u);
    EXPECT_EQ(RawDb(path_).Count("SELECT int_value FROM prefs WHERE key = 'gems'"), 50);
    EXPECT_EQ(RawDb(path_).Count("SELECT int_value FROM prefs WHERE key = 'energy'"), 20);
}

// A process killed in the middle of a rollback-journal transaction (as the very
// first launch is, before the write-ahead log is on) leaves the file and a hot
// journal beside it. The next start rolls it back and saves as usual.
TEST_F(PreferenceStoreDiskTest, AHotJournalLeftByAKillIsRolledBackAndTheStoreSaves) {
    {
        auto store = Open();
        store->SetInt("coins", 300);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(path_.c_str(), &db) != SQLITE_OK) ::_exit(3);
        // With room for 2 pages in the cache, 400 rows of 2000 bytes, some 800 kB, spill into the
        // file long before a commit. SQLite must write the old pages to the journal first, so the
        // kill leaves a file with changed pages and a journal that can undo them. The transaction
        // is left open on purpose.
        const char* sql =
            "PRAGMA journal_mode=DELETE; PRAGMA cache_size=2; BEGIN;"
            " UPDATE prefs SET int_value = 999 WHERE key = 'coins';"
            " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
            " INSERT INTO prefs (key, kind, int_value, text_value) SELECT 'pad' || i, 1, NULL, zeroblob(2000) FROM n;";
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(4);
        ::raise(SIGKILL);
        ::_exit(99);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Checks the setup: without a journal that has content there would be nothing to roll back.
    ASSERT_TRUE(fs::exists(WithSuffix(path_, "-journal")));
    ASSERT_GT(fs::file_size(WithSuffix(path_, "-journal")), 0u);

    {
        auto store = Open();
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->IsWritable());
        EXPECT_EQ(store->saveProblem(), SaveProblem::None);
        // 300 and not 999, and no padding rows: the unfinished transaction has been undone as a
        // whole.
        EXPECT_EQ(store->GetInt("coins"), 300);
        EXPECT_FALSE(store->HasKey("pad1"));
        store->SetInt("coins", 450);
        store->Save();
    }
    EXPECT_EQ(Open()->GetInt("coins"), 450);
}

// No space left at all: SQLite cannot grow the shared-memory file a reader of
// a write-ahead-log database needs. The saved progress is read all the same,
// the player is told, and the change is saved once there is room.
TEST_F(PreferenceStoreDiskTest, AFullDiskStillReadsTheSavedProgress) {
    {
        auto store = Open();
        store->SetInt("coins", 300);
        store->SetString("SAVE_GAME_DATA", "{\"level\":7}");
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No file may grow by a single byte: what a disk without a free block does.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit room{};
        if (::getrlimit(RLIMIT_FSIZE, &room) != 0) ::_exit(3);
        // A soft limit of 0 makes any write that would lengthen a file fail. The hard limit is
        // kept, so the process may raise the soft one again later. SIGXFSZ is ignored above, or
        // the first such write would end the process.
        const rlimit none{0, room.rlim_max};
        if (::setrlimit(RLIMIT_FSIZE, &none) != 0) ::_exit(3);
        auto store = PreferenceStore::OpenFile(path_);
        // Failures leave as exit codes that tell the stage reached, since a failed check inside
        // the child would not show in the parent's result.
        if (store->GetInt("coins") != 300) ::_exit(4);
        if (store->GetString("SAVE_GAME_DATA") != "{\"level\":7}") ::_exit(5);
        if (store->saveProblem() == SaveProblem::None || store->IsWritable()) ::_exit(6);
        store->SetInt("coins", 450);
        // Many failing commits in a row must neither drop the change nor count it more than once.
        for (int frame = 0; frame < 120; ++frame) store->CommitDirty();
        if (store->DirtyCount() != 1 || store->GetInt("coins") != 450) ::_exit(7);
        if (::setrlimit(RLIMIT_FSIZE, &room) != 0) ::_exit(9);
        // Gives the store up to 120 commits to recover, so the test does not depend on how soon it
        // tries the file again.
        for (int frame = 0; frame < 120 && store->DirtyCount() > 0; ++frame) store->CommitDirty();
        if (store->DirtyCount() != 0 || store->saveProblem() != SaveProblem::None) ::_exit(10);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Read by the parent, a separate process, so the value must really have reached the disk.
    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 450);
    EXPECT_EQ(store->GetString("SAVE_GAME_DATA"), "{\"level\":7}");
}

// Runs `scenario` in a child process that cannot write what it does not own
// (root, which may write anything, becomes "nobody" there). The scenario
// returns what went wrong, or nothing.
int RunUnprivileged(const std::function<std::string()>& scenario) {
    const pid_t pid = fork();
    if (pid == 0) {
        // The group has to go first: after setuid the process no longer has the right to change
        // it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        // Works on the child's copy of the memory. What it changes in captured variables does not
        // come back; files on disk and the exit code do.
        const std::string failure = scenario();
        if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
        // Skips the destructors of the copied test, whose folder the parent still needs.
        _exit(failure.empty() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // 0 is success, 1 a failure the scenario described, 3 a failed change of user. A child ended
    // by a signal gives 100 plus its number, so SIGKILL, which is 9, gives 109.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Hands the folder and the files in it to the user the scenario runs as.
void GiveToUnprivileged(const fs::path& folder) {
    // The scenario's user has to pass through the parent folder to reach this one, even if it owns
    // this one.
    fs::permissions(folder.parent_path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                              fs::perms::others_read | fs::perms::others_exec);
    // Without root the scenario runs as the same user, who already owns the files.
    if (geteuid() != 0) return;
    for (const auto& entry : fs::directory_iterator(folder)) EXPECT_EQ(chown(entry.path().c_str(), 65534, 65534), 0);
    EXPECT_EQ(chown(folder.c_str(), 65534, 65534), 0);
}

// A data folder that cannot be written: the saved progress is read and shown,
// changes wait in memory, and they are saved once the folder is writable again.
TEST_F(PreferenceStoreDiskTest, AReadOnlyFolderShowsTheSavedValuesAndSavesOnceWritable) {
    const fs::path folder = dir_ / "data";
    const fs::path path = folder / "prefs.db";
    {
        auto store = PreferenceStore::OpenFile(path);
        store->SetInt("coins", 300);
        store->SetString("SAVE_GAME_DATA", "{\"level\":7}");
    }
    // Has to come before the write bits are removed. As owner of the folder, the scenario's user
    // can later give itself the write bit back.
    GiveToUnprivileged(folder);
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(folder, readOnly);
    const int result = RunUnprivileged([&]() -> std::string {
        auto store = PreferenceStore::OpenFile(path);
        if (store->GetInt("coins") != 300) return "the saved coins were not read";
        if (store->GetString("SAVE_GAME_DATA") != "{\"level\":7}") return "the saved record was not read";
        if (store->saveProblem() != SaveProblem::ReadOnly) return "no read-only problem reported";
        if (store->IsWritable()) return "a read-only store says it is writable";
        std::vector<SaveProblem> reported;
        // Subscribed after the opening, when ReadOnly is already set, so the list must end up
        // holding a single entry, None.
        store->OnSaveProblem.Subscribe([&](SaveProblem p) { reported.push_back(p); });
        store->SetInt("coins", 450);
        for (int frame = 0; frame < 120; ++frame) store->CommitDirty();
        if (store->DirtyCount() != 1) return "the change was dropped while the folder was read-only";
        if (store->GetInt("coins") != 450) return "the change is not readable";
        // Taken as an error code, so a failure comes back as text like the others and no exception
        // runs into the copied test framework.
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add, ec);
        if (ec) return "cannot make the folder writable again: " + ec.message();
        // The loop ends at the first commit that succeeds, and the limit keeps a store that does
        // not recover from running on for ever.
        for (int frame = 0; frame < 120 && store->DirtyCount() > 0; ++frame) store->CommitDirty();
        if (store->DirtyCount() != 0) return "the kept change was not saved once the folder was writable";
        if (store->saveProblem() != SaveProblem::None || reported != std::vector<SaveProblem>{SaveProblem::None})
            return "the problem was not cleared";
        return {};
    });
    EXPECT_EQ(result, 0);
    auto store = PreferenceStore::OpenFile(path);
    EXPECT_EQ(store->GetInt("coins"), 450);
    EXPECT_EQ(store->saveProblem(), SaveProblem::None);
}

// The same folder, still read-only at quit: the change is reported lost, the
// file keeps the values saved before.
TEST_F(PreferenceStoreDiskTest, AReadOnlyFolderAtQuitLeavesTheFileAsItWas) {
    const fs::path folder = dir_ / "data";
    const fs::path path = folder / "prefs.db";
    // The temporary store closes at the end of the statement, and that commits the value.
    PreferenceStore::OpenFile(path)->SetInt("coins", 300);
    GiveToUnprivileged(folder);
    // The write bits go from the folder alone. That is enough, because SQLite has to create its
    // log or journal beside the database before it can write.
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const int result = RunUnprivileged([&]() -> std::string {
        // Lives outside the store's block, so it is still listening when the store closes and
        // reports what it could not save.
        LogCapture log;
        {
            auto store = PreferenceStore::OpenFile(path);
            store->SetInt("coins", 1);
        }
        return log.Contains("1 changes could not be saved") ? std::string() : "the lost change was not logged";
    });
    EXPECT_EQ(result, 0);
    // Opened by the parent after the scenario: the lost change has left no trace in the file.
    EXPECT_EQ(PreferenceStore::OpenFile(path)->GetInt("coins"), 300);
}

}  // namespace
}  // namespace engine
