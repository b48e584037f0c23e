#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <cctype>
#include <climits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// A commit runs every frame, so a writer elsewhere holding the file may stall a
// frame by this much before the commit gives up and waits for the next frame.
constexpr int kBusyTimeoutMs = 20;
// While commits keep failing, repeat the log line about every ten seconds of
// frames rather than every frame.
constexpr int kFailedCommitLogEvery = 600;
// While the database cannot be opened for writing, a commit with changes
// tries again about once a second of frames.
constexpr int kReattachEvery = 60;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT"
    ") WITHOUT ROWID";

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Why an open failed decides what we do about it: a damaged file is moved
// aside and replaced, an unavailable one is left alone (it may be fine once
// whatever holds it lets go).
enum class OpenOutcome { Ready, Damaged, Unavailable };

OpenOutcome Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return OpenOutcome::Damaged;
        default:
            break;
    }
    // A file shorter than its own header says it is was cut off mid-write.
    if (rc == SQLITE_IOERR_SHORT_READ) return OpenOutcome::Damaged;
    return OpenOutcome::Unavailable;
}

SaveProblem ProblemOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return SaveProblem::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            return SaveProblem::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return SaveProblem::Locked;
        default:
            return SaveProblem::Failed;
    }
}

SaveProblem ProblemOf(const std::error_code& ec) {
    if (ec == std::errc::no_space_on_device) return SaveProblem::DiskFull;
    if (ec == std::errc::permission_denied || ec == std::errc::read_only_file_system ||
        ec == std::errc::operation_not_permitted)
        return SaveProblem::ReadOnly;
    return SaveProblem::Failed;
}

// SQLite's URI form of a path: "file:" and the path with the characters that
// mean something in a URI escaped.
std::string FileUri(const fs::path& path) {
    std::string uri = "file:";
    for (unsigned char ch : fs::absolute(path).string()) {
        if (std::isalnum(ch) || ch == '/' || ch == '.' || ch == '_' || ch == '-' || ch == '~') {
            uri += static_cast<char>(ch);
        } else {
            uri += fmt::format("%{:02X}", ch);
        }
    }
    return uri;
}

std::string ErrorText(sqlite3* db, int rc) {
    if (db != nullptr && (sqlite3_errcode(db) & 0xff) == (rc & 0xff)) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Steps a statement that returns no rows and readies it for the next use.
int Run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

fs::path WithSuffixPath(fs::path path, const char* suffix) {
    path += suffix;
    return path;
}

// "<name>.damaged-<n>" with the first n that names nothing yet.
fs::path AsideName(const fs::path& path) {
    for (int n = 1;; ++n) {
        fs::path candidate = path;
        candidate += ".damaged-" + std::to_string(n);
        std::error_code ec;
        fs::path wal = candidate;
        wal += "-wal";
        if (!fs::exists(candidate, ec) && !fs::exists(wal, ec)) return candidate;
    }
}

// Moves the damaged file (and its write-ahead log, which belongs to it and
// must never be replayed onto the fresh database) out of the way. Nothing is
// deleted but an empty log and the shared-memory index, which SQLite rebuilds.
std::optional<fs::path> MoveAside(const fs::path& path) {
    fs::path aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) return std::nullopt;
    fs::path wal = path;
    wal += "-wal";
    if (fs::exists(wal, ec)) {
        if (fs::file_size(wal, ec) == 0 && !ec) {
            // Only the read-only look made it; an empty log holds nothing.
            fs::remove(wal, ec);
        } else {
            fs::path asideWal = aside;
            asideWal += "-wal";
            fs::rename(wal, asideWal, ec);
        }
    }
    fs::path shm = path;
    shm += "-shm";
    fs::remove(shm, ec);
    return aside;
}

}  // namespace

struct PreferenceStore::Database {
    struct Row {
        std::string key;
        long long kind = 0;
        long long intValue = 0;
        std::string text;
    };

    // Declared first so it is closed after every statement is finalised.
    Connection connection;
    std::string name;  // for log lines
    Statement begin, commit, rollback, upsert, remove, removeAll;
    std::vector<Row> loaded;  // the table as read at open, handed to the cache

    [[nodiscard]] sqlite3* Handle() const { return connection.get(); }

    [[nodiscard]] std::string Error(int rc) const { return ErrorText(Handle(), rc); }

    int Exec(const char* sql) const { return sqlite3_exec(Handle(), sql, nullptr, nullptr, nullptr); }

    int Prepare(const char* sql, Statement& out) const {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(Handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return rc;
    }
};

namespace {

struct OpenAttempt {
    OpenOutcome outcome = OpenOutcome::Unavailable;
    std::string reason;
    std::unique_ptr<PreferenceStore::Database> db;
    int rc = SQLITE_OK;
};

OpenAttempt Fail(int rc, const PreferenceStore::Database& db) { return {Classify(rc), db.Error(rc), nullptr, rc}; }

OpenAttempt Damaged(std::string reason) { return {OpenOutcome::Damaged, std::move(reason), nullptr, SQLITE_CORRUPT}; }

// Our table exists with the columns we write, or the database is empty (and
// gets the table when opened for writing). Anything else is a file we do not
// understand, and writing into it could only make things worse.
int CheckSchema(PreferenceStore::Database& db, std::string& problem) {
    Statement info;
    int rc = db.Prepare("PRAGMA table_info(prefs)", info);
    if (rc != SQLITE_OK) return rc;
    static constexpr const char* kColumns[] = {"key", "kind", "int_value", "text_value"};
    int columns = 0;
    bool matches = true;
    bool keyIsPrimary = false;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        std::string_view name = ColumnText(info.get(), 1);
        if (columns >= 4 || name != kColumns[columns]) matches = false;
        if (name == "key" && sqlite3_column_int(info.get(), 5) == 1) keyIsPrimary = true;
        ++columns;
    }
    if (rc != SQLITE_DONE) return rc;
    if (columns == 4 && matches && keyIsPrimary) return SQLITE_OK;
    if (columns > 0) {
        problem = "unexpected schema of table prefs";
        return SQLITE_OK;
    }

    Statement count;
    rc = db.Prepare("SELECT count(*) FROM sqlite_schema", count);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(count.get());
    if (rc != SQLITE_ROW) return rc;
    if (sqlite3_column_int(count.get(), 0) != 0) {
        problem = "database holds other tables but no prefs table";
    }
    return SQLITE_OK;
}

int LoadRows(PreferenceStore::Database& db) {
    Statement select;
    int rc = db.Prepare("SELECT key, kind, int_value, text_value FROM prefs", select);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        PreferenceStore::Database::Row row;
        row.key = std::string(ColumnText(select.get(), 0));
        row.kind = sqlite3_column_int64(select.get(), 1);
        row.intValue = sqlite3_column_int64(select.get(), 2);
        row.text = std::string(ColumnText(select.get(), 3));
        db.loaded.push_back(std::move(row));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Connect(PreferenceStore::Database& db, const std::string& location, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(location.c_str(), &raw, flags, nullptr);
    db.connection.reset(raw);
    if (rc != SQLITE_OK) return rc;
    sqlite3_extended_result_codes(db.Handle(), 1);
    sqlite3_busy_timeout(db.Handle(), kBusyTimeoutMs);
    return SQLITE_OK;
}

bool NonEmptyFile(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

// A process killed inside a transaction in rollback-journal mode (the very
// first open, before the write-ahead log is on) leaves a hot journal. Only a
// connection that may write can roll it back, and until then no read-only
// connection will read the file; so where the folder can be written, a
// writing connection reads once and SQLite restores the last committed state.
void RollBackHotJournal(const fs::path& path) {
    if (!NonEmptyFile(WithSuffixPath(path, "-journal"))) return;
    PreferenceStore::Database db;
    db.name = path.string();
    if (Connect(db, path.string(), SQLITE_OPEN_READWRITE) != SQLITE_OK) return;
    const int rc = db.Exec("SELECT count(*) FROM sqlite_schema");
    if (rc == SQLITE_OK) {
        LogWarning(fmt::format("[PreferenceStore] {}: an interrupted transaction was rolled back", db.name));
    }
}

// Looks at an existing file through a read-only connection: a file we do not
// understand must reach the damaged pile exactly as we found it, and only a
// read-only connection leaves its write-ahead log in place when it closes.
OpenAttempt CheckExisting(const fs::path& path) {
    RollBackHotJournal(path);
    PreferenceStore::Database db;
    db.name = path.string();
    int rc = Connect(db, path.string(), SQLITE_OPEN_READONLY);
    if (rc != SQLITE_OK) return Fail(rc, db);
    // The first statement reads the header, so a file that is not a database
    // shows up here.
    Statement check;
    rc = db.Prepare("PRAGMA quick_check(1)", check);
    if (rc != SQLITE_OK) return Fail(rc, db);
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return Fail(rc, db);
    if (ColumnText(check.get(), 0) != "ok") {
        return Damaged("integrity check failed: " + std::string(ColumnText(check.get(), 0)));
    }
    check.reset();
    std::string schemaProblem;
    rc = CheckSchema(db, schemaProblem);
    if (rc != SQLITE_OK) return Fail(rc, db);
    if (!schemaProblem.empty()) return Damaged(schemaProblem);
    return {OpenOutcome::Ready, {}, nullptr};
}

OpenAttempt TryOpen(const fs::path& path, bool inMemory) {
    std::error_code ec;
    if (!inMemory && fs::exists(path, ec)) {
        OpenAttempt check = CheckExisting(path);
        if (check.outcome != OpenOutcome::Ready) return check;
    }

    auto db = std::make_unique<PreferenceStore::Database>();
    db->name = inMemory ? std::string("(memory)") : path.string();
    int rc = Connect(*db, inMemory ? std::string(":memory:") : path.string(),
                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (rc != SQLITE_OK) return Fail(rc, *db);

    if (!inMemory) {
        Statement journal;
        rc = db->Prepare("PRAGMA journal_mode=WAL", journal);
        if (rc != SQLITE_OK) return Fail(rc, *db);
        rc = sqlite3_step(journal.get());
        if (rc != SQLITE_ROW) return Fail(rc, *db);
        if (ColumnText(journal.get(), 0) != "wal") {
            LogWarning(fmt::format("[PreferenceStore] {}: write-ahead log not available, using journal mode {}",
                                   db->name, ColumnText(journal.get(), 0)));
        }
        journal.reset();
        // Safe against a killed process (the log is in the OS's hands once
        // written); only a power cut may lose the last commits, never the file.
        rc = db->Exec("PRAGMA synchronous=NORMAL");
        if (rc != SQLITE_OK) return Fail(rc, *db);
    }
    rc = db->Exec(kCreateTable);
    if (rc != SQLITE_OK) return Fail(rc, *db);

    rc = LoadRows(*db);
    if (rc != SQLITE_OK) return Fail(rc, *db);

    const std::pair<const char*, Statement*> statements[] = {
        {"BEGIN IMMEDIATE", &db->begin},
        {"COMMIT", &db->commit},
        {"ROLLBACK", &db->rollback},
        {"INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)"
         " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value,"
         " text_value = excluded.text_value",
         &db->upsert},
        {"DELETE FROM prefs WHERE key = ?1", &db->remove},
        {"DELETE FROM prefs", &db->removeAll},
    };
    for (const auto& [sql, statement] : statements) {
        rc = db->Prepare(sql, *statement);
        if (rc != SQLITE_OK) return Fail(rc, *db);
    }
    return {OpenOutcome::Ready, {}, std::move(db)};
}

// A database that cannot be opened for writing may still be read, so the
// player's progress is there. In a folder that cannot be written, or on a disk
// with no space left, SQLite cannot make the files its shared locks need; the
// file is then read as it stands, which is safe only when nothing else can be
// changing it: no write-ahead log or journal beside it holding anything, and
// no lock held on it (a lock means a writer).
std::unique_ptr<PreferenceStore::Database> OpenForReading(const fs::path& path) {
    auto readable = [&](PreferenceStore::Database& db, const std::string& location, int flags) {
        if (Connect(db, location, flags) != SQLITE_OK) return SQLITE_CANTOPEN;
        std::string problem;
        int rc = CheckSchema(db, problem);
        if (rc == SQLITE_OK && !problem.empty()) rc = SQLITE_CORRUPT;
        if (rc == SQLITE_OK) rc = LoadRows(db);
        return rc;
    };
    auto db = std::make_unique<PreferenceStore::Database>();
    db->name = path.string();
    const int rc = readable(*db, path.string(), SQLITE_OPEN_READONLY);
    if (rc == SQLITE_OK) return db;
    const SaveProblem why = ProblemOf(rc);
    const bool noRoomForLocks = (rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_IOERR;
    if ((why != SaveProblem::ReadOnly && !noRoomForLocks) || NonEmptyFile(WithSuffixPath(path, "-wal")) ||
        NonEmptyFile(WithSuffixPath(path, "-journal")))
        return nullptr;
    db = std::make_unique<PreferenceStore::Database>();
    db->name = path.string();
    db->loaded.clear();
    if (readable(*db, FileUri(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI) != SQLITE_OK)
        return nullptr;
    return db;
}

}  // namespace

const char* SaveProblemWord(SaveProblem problem) {
    switch (problem) {
        case SaveProblem::None: return "";
        case SaveProblem::DiskFull: return "disk full";
        case SaveProblem::ReadOnly: return "read-only";
        case SaveProblem::Locked: return "in use";
        case SaveProblem::Failed: return "disk error";
    }
    return "disk error";
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const fs::path& path) {
    if (path.empty()) {
        LogError("[PreferenceStore] no database path given; preferences will not be saved");
        return std::make_unique<PreferenceStore>(Passkey{}, nullptr, fs::path{}, SaveProblem::Failed);
    }
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) {
        // Nothing can be on disk yet, so the changes of this run may go there
        // once the folder can be made.
        LogError(fmt::format("[PreferenceStore] cannot create folder {}: {}; changes are kept in memory until it "
                             "can be written",
                             path.parent_path().string(), ec.message()));
        return std::make_unique<PreferenceStore>(Passkey{}, nullptr, path, ProblemOf(ec));
    }

    OpenAttempt attempt = TryOpen(path, false);
    if (attempt.outcome == OpenOutcome::Damaged) {
        std::optional<fs::path> aside = MoveAside(path);
        if (!aside) {
            LogError(fmt::format("[PreferenceStore] damaged database {} ({}) could not be moved aside; "
                                 "preferences will not be saved",
                                 path.string(), attempt.reason));
            return std::make_unique<PreferenceStore>(Passkey{}, nullptr, fs::path{}, SaveProblem::ReadOnly);
        }
        LogError(fmt::format("[PreferenceStore] damaged database {} ({}) moved aside to {}; starting a fresh one",
                             path.string(), attempt.reason, aside->string()));
        attempt = TryOpen(path, false);
    }
    if (attempt.outcome == OpenOutcome::Ready) {
        return std::make_unique<PreferenceStore>(Passkey{}, std::move(attempt.db), true);
    }
    SaveProblem problem = ProblemOf(attempt.rc);
    if (problem == SaveProblem::Failed && path.has_parent_path()) {
        const fs::space_info space = fs::space(path.parent_path(), ec);
        if (!ec && space.available == 0) problem = SaveProblem::DiskFull;
    }
    if (!fs::exists(path, ec)) {
        LogError(fmt::format("[PreferenceStore] cannot create {} ({}); changes are kept in memory until it can be "
                             "written",
                             path.string(), attempt.reason));
        return std::make_unique<PreferenceStore>(Passkey{}, nullptr, path, problem);
    }
    if (auto readable = OpenForReading(path)) {
        LogError(fmt::format("[PreferenceStore] cannot open {} for writing ({}); its values are read, and changes "
                             "are kept in memory until it can be written",
                             path.string(), attempt.reason));
        return std::make_unique<PreferenceStore>(Passkey{}, std::move(readable), path, problem);
    }
    // What is in the file is unknown, so nothing of this run may ever be
    // written over it.
    LogError(fmt::format("[PreferenceStore] cannot open {} ({}); preferences will not be saved", path.string(),
                         attempt.reason));
    return std::make_unique<PreferenceStore>(Passkey{}, nullptr, fs::path{}, problem);
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    OpenAttempt attempt = TryOpen({}, true);
    if (attempt.outcome != OpenOutcome::Ready) {
        LogError(fmt::format("[PreferenceStore] cannot make an in-memory database ({})", attempt.reason));
    }
    return std::make_unique<PreferenceStore>(Passkey{}, std::move(attempt.db), false);
}

PreferenceStore::PreferenceStore(Passkey, std::unique_ptr<Database> db, bool persistent)
    : db_(std::move(db)), persistent_(persistent) {
    LoadAll();
}

PreferenceStore::PreferenceStore(Passkey, std::unique_ptr<Database> readOnly, fs::path path, SaveProblem problem)
    : db_(std::move(readOnly)), reattachPath_(std::move(path)), reattachCountdown_(kReattachEvery),
      problem_(problem) {
    LoadAll();
    db_.reset();  // read once; writing needs a connection of its own
}

PreferenceStore::~PreferenceStore() {
    if (!db_ && !reattachPath_.empty() && DirtyCount() > 0) (void)Reattach(true);  // a last try at quit
    CommitDirty();
    if ((db_ || !reattachPath_.empty()) && DirtyCount() > 0) {
        LogError(fmt::format("[PreferenceStore] {}: {} changes could not be saved before closing",
                             db_ ? db_->name : reattachPath_.string(), DirtyCount()));
    }
}

void PreferenceStore::SetProblem(SaveProblem problem) {
    if (problem == problem_) return;
    problem_ = problem;
    OnSaveProblem.Raise(problem);
}

bool PreferenceStore::Reattach(bool now) {
    if (!now && --reattachCountdown_ > 0) return false;
    reattachCountdown_ = kReattachEvery;
    std::error_code ec;
    if (reattachPath_.has_parent_path()) fs::create_directories(reattachPath_.parent_path(), ec);
    if (ec) return false;
    OpenAttempt attempt = TryOpen(reattachPath_, false);
    if (attempt.outcome != OpenOutcome::Ready) return false;
    attempt.db->loaded.clear();  // the cache already holds what the file had, and newer
    db_ = std::move(attempt.db);
    persistent_ = true;
    reattachPath_.clear();
    LogInfo(fmt::format("[PreferenceStore] {} can be written again; saving the {} changes kept in memory", db_->name,
                        DirtyCount()));
    return true;
}

void PreferenceStore::SimulateFullDisk(bool full) {
    if (!db_) return;
    long long pages = 4294967294LL;  // SQLite's own ceiling
    if (full) {
        Statement count;
        if (db_->Prepare("PRAGMA page_count", count) == SQLITE_OK && sqlite3_step(count.get()) == SQLITE_ROW)
            pages = sqlite3_column_int64(count.get(), 0);
    }
    db_->Exec(fmt::format("PRAGMA max_page_count = {}", pages).c_str());
}

void PreferenceStore::LoadAll() {
    if (!db_) return;
    for (Database::Row& row : db_->loaded) {
        Value value;
        if (row.kind == static_cast<long long>(Kind::Int) && row.intValue >= INT_MIN && row.intValue <= INT_MAX) {
            value.kind = Kind::Int;
            value.intValue = static_cast<int>(row.intValue);
        } else if (row.kind == static_cast<long long>(Kind::Text)) {
            value.kind = Kind::Text;
            value.text = std::move(row.text);
        } else {
            // Left in the file untouched; a later set of the key replaces it.
            LogWarning(fmt::format("[PreferenceStore] {}: ignoring key \"{}\" with unreadable value (kind {})",
                                   db_->name, row.key, row.kind));
            continue;
        }
        cache_.insert_or_assign(std::move(row.key), std::move(value));
    }
    db_->loaded.clear();
    db_->loaded.shrink_to_fit();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = cache_.find(key);
    if (it == cache_.end() || it->second.kind != Kind::Int) return defaultValue;
    return it->second.intValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = cache_.find(key);
    if (it == cache_.end() || it->second.kind != Kind::Text) return std::string(defaultValue);
    return it->second.text;
}

bool PreferenceStore::HasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

bool PreferenceStore::IsDirty(std::string_view key) const { return dirty_.find(key) != dirty_.end(); }

void PreferenceStore::MarkDirty(std::string_view key) {
    if (!IsDirty(key)) dirty_.emplace(key);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        it = cache_.emplace(std::string(key), Value{}).first;
    } else if (it->second.kind == Kind::Int && it->second.intValue == value) {
        // Settings are re-stored with the value they already have all the
        // time; a clean key with that value needs no write.
        return;
    }
    it->second = Value{Kind::Int, value, {}};
    MarkDirty(key);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        it = cache_.emplace(std::string(key), Value{}).first;
    } else if (it->second.kind == Kind::Text && it->second.text == value) {
        return;
    }
    it->second = Value{Kind::Text, 0, std::string(value)};
    MarkDirty(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return;
    cache_.erase(it);
    MarkDirty(key);
}

void PreferenceStore::DeleteAll() {
    cache_.clear();
    dirty_.clear();
    clearAllPending_ = true;
}

void PreferenceStore::Save() {
    if (holds_ > 0) {
        heldSave_ = true;
        return;
    }
    CommitDirty();
}

PreferenceStore::SaveHold::SaveHold(PreferenceStore& store) : store_(store) { ++store_.holds_; }

PreferenceStore::SaveHold::~SaveHold() {
    if (--store_.holds_ > 0 || !store_.heldSave_) return;
    store_.heldSave_ = false;
    store_.CommitDirty();
}

void PreferenceStore::CommitDirty() {
    if (dirty_.empty() && !clearAllPending_) return;
    if (!db_ && !reattachPath_.empty() && !Reattach(false)) return;  // kept for when it can be written
    if (db_ && !WriteDirty()) return;
    dirty_.clear();
    clearAllPending_ = false;
}

bool PreferenceStore::WriteDirty() {
    Database& db = *db_;
    auto write = [&]() -> int {
        int rc = Run(db.begin.get());
        if (rc != SQLITE_OK) return rc;
        if (clearAllPending_) {
            rc = Run(db.removeAll.get());
            if (rc != SQLITE_OK) return rc;
        }
        for (const std::string& key : dirty_) {
            auto it = cache_.find(key);
            if (it == cache_.end()) {
                sqlite3_stmt* remove = db.remove.get();
                BindText(remove, 1, key);
                rc = Run(remove);
            } else {
                sqlite3_stmt* upsert = db.upsert.get();
                const Value& value = it->second;
                BindText(upsert, 1, key);
                sqlite3_bind_int(upsert, 2, static_cast<int>(value.kind));
                if (value.kind == Kind::Int) {
                    sqlite3_bind_int(upsert, 3, value.intValue);
                    sqlite3_bind_null(upsert, 4);
                } else {
                    sqlite3_bind_null(upsert, 3);
                    BindText(upsert, 4, value.text);
                }
                rc = Run(upsert);
            }
            if (rc != SQLITE_OK) return rc;
        }
        return Run(db.commit.get());
    };

    const int rc = write();
    if (rc == SQLITE_OK) {
        if (failedCommitsInARow_ > 0) {
            LogInfo(fmt::format("[PreferenceStore] {}: commit succeeded after {} failed tries", db.name,
                                failedCommitsInARow_));
        }
        failedCommitsInARow_ = 0;
        if (persistent_) SetProblem(SaveProblem::None);
        return true;
    }

    const std::string error = db.Error(rc);
    // Another process may hold the file for a moment; only a lock that lasts
    // is a problem worth telling the player about.
    const SaveProblem problem = ProblemOf(rc);
    if (problem != SaveProblem::Locked || failedCommitsInARow_ + 1 >= kFailedCommitLogEvery) SetProblem(problem);
    if (sqlite3_get_autocommit(db.Handle()) == 0) Run(db.rollback.get());
    if (failedCommitsInARow_ % kFailedCommitLogEvery == 0) {
        LogError(fmt::format("[PreferenceStore] {}: could not commit {} changes ({}); will retry{}", db.name,
                             DirtyCount(), error,
                             failedCommitsInARow_ == 0 ? std::string()
                                                       : fmt::format(" (failed {} times in a row)",
                                                                     failedCommitsInARow_ + 1)));
    }
    ++failedCommitsInARow_;
    return false;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(cache_.size());
    for (const auto& entry : cache_) keys.push_back(entry.first);
    return keys;
}

std::size_t PreferenceStore::DirtyCount() const { return dirty_.size() + (clearAllPending_ ? 1 : 0); }

}  // namespace engine
