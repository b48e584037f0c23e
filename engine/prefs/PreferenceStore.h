#pragma once
// The key-value preferences store: integers and texts under text keys.
//
// The whole table is read into memory when the store opens, so every read is a
// map look-up. Writes only change the cache and mark the key dirty; the engine
// calls CommitDirty at the end of every frame (and Save does the same at once),
// which writes all dirty keys in one SQLite transaction. A process killed at any
// moment therefore loses at most the writes made since the last commit, and the
// file is never left half-written.
//
// A key holds either an integer or a text. Reading it as the other kind gives
// the caller's default, the way a typed store does.
//
// When the data folder fails (a full disk, a folder or file that cannot be
// written, a lock held elsewhere) nothing is dropped: the changes stay dirty in
// memory and go to disk with the first commit that succeeds again. A database
// that exists but cannot be written is read at open, so the saved values are
// there to play with. The store reports the trouble (SaveProblem and
// OnSaveProblem) so the game can tell the player.
//
// Not thread-safe: one store belongs to one World, used on its thread.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// Why the store cannot save right now.
enum class SaveProblem {
    None,
    DiskFull,  // no space left for the database
    ReadOnly,  // the folder or the file cannot be written
    Locked,    // another process holds the database
    Failed,    // any other error of the disk or the database
};
// The reason in a word or two, for a message to the player ("disk full").
[[nodiscard]] const char* SaveProblemWord(SaveProblem problem);

class PreferenceStore {
    struct Passkey {};

public:
    // Opens (or creates) the database at `path`, creating its parent folders.
    // A file that is not a usable database (garbage, corrupt pages, a foreign
    // schema) is moved aside to "<name>.damaged-<n>" with one log line and a
    // fresh database takes its place. When no database can be had at all (the
    // folder is not writable, another process holds a lock) the store logs an
    // error and works in memory only. Never throws.
    [[nodiscard]] static std::unique_ptr<PreferenceStore> OpenFile(const std::filesystem::path& path);
    // Same semantics, nothing on disk: for tests and tools.
    [[nodiscard]] static std::unique_ptr<PreferenceStore> InMemory();

    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every dirty key now; while a SaveHold lives, once it ends.
    void Save();

    // Makes the writes of one moment one commit: a reward and what pays for
    // it (gems spent, a chest marked claimed) reach the file together or not
    // at all, whatever Save calls the code in between makes. Holds nest.
    class SaveHold {
    public:
        explicit SaveHold(PreferenceStore& store);
        ~SaveHold();
        SaveHold(const SaveHold&) = delete;
        SaveHold& operator=(const SaveHold&) = delete;

    private:
        PreferenceStore& store_;
    };
    // Called by the engine at the end of every frame and at quit. Does no SQL
    // when nothing is dirty. A failed commit (disk full, database locked) is
    // logged and rolled back; the keys stay dirty for the next call.
    void CommitDirty();

    // All keys, sorted by their bytes (for state dumps).
    [[nodiscard]] std::vector<std::string> Keys() const;
    // Pending changes: each dirty key counts once, a pending DeleteAll once.
    [[nodiscard]] std::size_t DirtyCount() const;
    // False when the store fell back to memory only (or was made by InMemory).
    [[nodiscard]] bool IsPersistent() const { return persistent_; }
    // False while the database could only be opened for reading (or not at
    // all): changes wait in memory until it can be written again.
    [[nodiscard]] bool IsWritable() const { return db_ != nullptr && persistent_; }
    // None while saving works. Set by a failed open or commit, back to None
    // by the next commit that succeeds.
    [[nodiscard]] SaveProblem saveProblem() const { return problem_; }
    // Raised when saveProblem changes (a new problem, or None when saving works again).
    Event<SaveProblem> OnSaveProblem;

    // Caps the database at its present size, the way a full disk does, so a
    // test can make the commits that need space fail.
    void SimulateFullDisk(bool full);

    // Commits what is dirty.
    ~PreferenceStore();

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Implementation detail (the SQLite connection and its prepared
    // statements); construction goes through OpenFile and InMemory only.
    struct Database;
    PreferenceStore(Passkey, std::unique_ptr<Database> db, bool persistent);
    // A store of a database it cannot write: what could be read is in `rows`'
    // database (may be null); commits retry opening `path` for writing.
    PreferenceStore(Passkey, std::unique_ptr<Database> readOnly, std::filesystem::path path, SaveProblem problem);

private:
    enum class Kind : int { Int = 0, Text = 1 };
    struct Value {
        Kind kind = Kind::Int;
        int intValue = 0;
        std::string text;
    };
    using Cache = std::map<std::string, Value, std::less<>>;

    void LoadAll();
    [[nodiscard]] bool IsDirty(std::string_view key) const;
    void MarkDirty(std::string_view key);
    [[nodiscard]] bool WriteDirty();
    // Tries, now and then, to open the database for writing again.
    [[nodiscard]] bool Reattach(bool now);
    void SetProblem(SaveProblem problem);

    std::unique_ptr<Database> db_;
    std::filesystem::path reattachPath_;  // set while the database could not be opened for writing
    int reattachCountdown_ = 0;
    SaveProblem problem_ = SaveProblem::None;
    Cache cache_;
    std::set<std::string, std::less<>> dirty_;  // set or deleted since the last commit
    bool clearAllPending_ = false;              // a DeleteAll not yet committed
    bool persistent_ = false;
    int failedCommitsInARow_ = 0;
    int holds_ = 0;
    bool heldSave_ = false;
};

}  // namespace engine
