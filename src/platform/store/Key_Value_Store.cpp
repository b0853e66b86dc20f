#include "platform/store/Key_Value_Store.h"

#include "platform/backend/Host.h"
#include "platform/util/Log.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace
{
const char* const Create_Table_Sql =
    // No declared type on value: SQLite keeps integers as integers and texts as texts,
    // so a text "12" never turns into a number.
    "CREATE TABLE IF NOT EXISTS key_value (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Moves an unusable store file (and its journal) out of the way; returns the new name, or ""
// when it could not be moved.
std::string Move_Aside(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target;
    for (int n = 1;; ++n)
    {
        target = path + ".corrupt-" + std::to_string(n);
        if (!fs::exists(target, ec) && !fs::exists(target + "-wal", ec))
            break;
    }
    fs::rename(path, target, ec);
    if (ec)
        return "";
    // A journal left beside the old file would be replayed into the fresh one.
    for (const char* suffix : {"-wal", "-journal"})
    {
        if (!fs::exists(path + suffix, ec))
            continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec)
            fs::remove(path + suffix, ec);
    }
    fs::remove(path + "-shm", ec);
    return target;
}
} // namespace

struct Key_Value_Store::Impl
{
    sqlite3* Db = nullptr;
    std::string File;
    int Batch_Depth = 0;
    // Changes on every open and close, so a Batch outliving its store's session leaves the next alone.
    uint64_t Generation = 0;
    // Statements that changed the file for good (a write outside a batch, a batch's commit).
    uint64_t Durable_Writes = 0;
    bool Reported_Closed_Write = false;

    // A file that could not be opened for a passing reason (a full disk, a lock, a read-only
    // folder): the store plays on in memory and tries the file again at the next save.
    std::string Retry_File;
    // Whether the store in memory began as a copy of that file, so writing it back loses nothing.
    bool Retry_Copy_Is_Whole = false;
    // The outermost batch could not begin anywhere: its writes are dropped and it commits nothing,
    // so no part of it reaches the file on its own.
    bool Batch_Broken = false;
    // Outermost batches (saves) that did not reach the file since the store was opened.
    int Failed_Saves = 0;

    sqlite3_stmt* Get = nullptr;
    sqlite3_stmt* Set = nullptr;
    sqlite3_stmt* Delete = nullptr;
    sqlite3_stmt* Delete_All = nullptr;
    sqlite3_stmt* All = nullptr;
    sqlite3_stmt* Begin = nullptr;
    sqlite3_stmt* Commit = nullptr;
    sqlite3_stmt* Rollback = nullptr;
    sqlite3_stmt* Savepoint = nullptr;
    sqlite3_stmt* Release = nullptr;
    sqlite3_stmt* Rollback_To = nullptr;

    ~Impl() { Drop(false); }

    std::string Name() const { return File.empty() ? std::string("(memory)") : File; }

    void Report(std::string_view what) const
    {
        Log::Alert("Key_Value_Store: " + Name() + ": " + std::string(what) + ": " +
                   (Db ? sqlite3_errmsg(Db) : "not open"));
    }

    // Opens a database and readies it for use. Returns SQLite's primary result code; on failure
    // says why in problem and leaves nothing open.
    // How long a read waits for another program's lock (in WAL only a checkpoint or an exclusive
    // hold makes it wait at all). Writes never wait (Try_Begin).
    static constexpr int Busy_Ms = 250;

    int Connect(const std::string& path, std::string& problem, int busy_ms = Busy_Ms)
    {
        // A link planted at the save must not steer the game's writes elsewhere.
        const int flags =
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
        int rc = sqlite3_open_v2(path.c_str(), &Db, flags, nullptr);
        if (rc == SQLITE_OK)
            rc = Setup(path != ":memory:", problem, busy_ms);
        else
            problem = Db ? sqlite3_errmsg(Db) : sqlite3_errstr(rc);
        if (rc != SQLITE_OK)
        {
            Finalize_All();
            sqlite3_close_v2(Db);
            Db = nullptr;
        }
        return rc & 0xff;
    }

    int Setup(bool on_disk, std::string& problem, int busy_ms)
    {
        sqlite3_busy_timeout(Db, busy_ms);
        if (on_disk)
        {
            // WAL: a commit is one append, and readers never see half of it. NORMAL sync keeps
            // every commit across an app kill (only a power cut may lose the latest), which is
            // what a save needs without an fsync per save.
            int rc = SQLITE_OK;
            std::string mode = Query_Text("PRAGMA journal_mode=WAL", rc, problem);
            if (rc == SQLITE_OK && mode != "wal")
            {
                // SQLite keeps the old mode when it cannot make the journal files (a read-only
                // folder): every later write would fail, so this is not a usable store.
                problem = "the folder does not let the journal be created (journal mode " + mode + ")";
                return SQLITE_READONLY;
            }
            if (rc == SQLITE_OK)
                rc = Exec("PRAGMA synchronous=NORMAL", problem);
            if (rc != SQLITE_OK)
                return rc;
            std::string check = Query_Text("PRAGMA quick_check(1)", rc, problem);
            if (rc != SQLITE_OK)
                return rc;
            if (check != "ok")
            {
                problem = "failed its integrity check: " + check;
                return SQLITE_CORRUPT;
            }
        }
        int rc = Exec(Create_Table_Sql, problem);
        if (rc != SQLITE_OK)
            return rc;
        struct
        {
            sqlite3_stmt** Slot;
            const char* Sql;
        } const statements[] = {
            {&Get, "SELECT value FROM key_value WHERE key = ?1"},
            {&Set, "INSERT INTO key_value (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
            {&Delete, "DELETE FROM key_value WHERE key = ?1"},
            {&Delete_All, "DELETE FROM key_value"},
            {&All, "SELECT key, value FROM key_value ORDER BY key"},
            {&Begin, "BEGIN IMMEDIATE"},
            {&Commit, "COMMIT"},
            {&Rollback, "ROLLBACK"},
            {&Savepoint, "SAVEPOINT nested_batch"},
            {&Release, "RELEASE nested_batch"},
            {&Rollback_To, "ROLLBACK TO nested_batch"},
        };
        for (const auto& s : statements)
        {
            rc = sqlite3_prepare_v3(Db, s.Sql, -1, SQLITE_PREPARE_PERSISTENT, s.Slot, nullptr);
            if (rc != SQLITE_OK)
            {
                problem = sqlite3_errmsg(Db);
                return rc;
            }
        }
        return SQLITE_OK;
    }

    int Exec(const char* sql, std::string& problem)
    {
        char* message = nullptr;
        int rc = sqlite3_exec(Db, sql, nullptr, nullptr, &message);
        if (rc != SQLITE_OK)
            problem = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return rc;
    }

    // The first column of the first row of sql, on one line.
    std::string Query_Text(const char* sql, int& rc, std::string& problem)
    {
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v2(Db, sql, -1, &stmt, nullptr);
        std::string result;
        if (rc == SQLITE_OK)
        {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW)
            {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                result = text ? reinterpret_cast<const char*>(text) : "";
                // One log line: SQLite puts the database name on a line of its own.
                const std::string banner = "*** in database main ***\n";
                if (result.rfind(banner, 0) == 0)
                    result.erase(0, banner.size());
                for (char& c : result)
                    if (c == '\n')
                        c = ' ';
                rc = SQLITE_OK;
            }
        }
        if (rc != SQLITE_OK)
            problem = sqlite3_errmsg(Db);
        sqlite3_finalize(stmt);
        rc &= 0xff;
        return result;
    }

    static constexpr sqlite3_stmt* Impl::*Statements[] = {
        &Impl::Get,    &Impl::Set,      &Impl::Delete,    &Impl::Delete_All, &Impl::All,        &Impl::Begin,
        &Impl::Commit, &Impl::Rollback, &Impl::Savepoint, &Impl::Release,    &Impl::Rollback_To};

    void Finalize_All()
    {
        for (sqlite3_stmt* Impl::*statement : Statements)
        {
            sqlite3_finalize(this->*statement);
            this->*statement = nullptr;
        }
    }

    void Started(const std::string& file)
    {
        File = file;
        ++Generation;
        Reported_Closed_Write = false;
    }

    // Closes the handle. A crash skips the checkpoint, leaving the WAL on disk as a killed app would.
    void Drop(bool crash)
    {
        if (!Db)
            return;
        if (crash)
            sqlite3_db_config(Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Finalize_All();
        // An open transaction is rolled back by the close itself.
        sqlite3_close_v2(Db);
        Db = nullptr;
        Batch_Depth = 0;
        Batch_Broken = false;
        ++Generation;
    }

    // Runs a statement to its end and readies it for the next use.
    bool Run(sqlite3_stmt* stmt, std::string_view what)
    {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE)
        {
            Report(what);
            return false;
        }
        if (Batch_Depth == 0)
            ++Durable_Writes;
        return true;
    }

    static void Bind_Text(sqlite3_stmt* stmt, int index, std::string_view text)
    {
        // A null data pointer would bind NULL rather than "".
        sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                          SQLITE_STATIC);
    }

    static std::optional<Value> Column_Value(sqlite3_stmt* stmt, int column)
    {
        switch (sqlite3_column_type(stmt, column))
        {
        case SQLITE_INTEGER:
            return Value(static_cast<int64_t>(sqlite3_column_int64(stmt, column)));
        case SQLITE_TEXT:
        {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return Value(std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))));
        }
        default:
            return std::nullopt; // floats and blobs are not ours
        }
    }

    std::optional<Value> Read(std::string_view key)
    {
        if (!Db)
            return std::nullopt;
        Bind_Text(Get, 1, key);
        std::optional<Value> value;
        int rc = sqlite3_step(Get);
        if (rc == SQLITE_ROW)
            value = Column_Value(Get, 0);
        else if (rc != SQLITE_DONE)
            Report("reading \"" + std::string(key) + "\" failed");
        sqlite3_reset(Get);
        sqlite3_clear_bindings(Get);
        return value;
    }

    // The stored value of key as a log line shows it, whatever its kind; "" when absent.
    std::string Describe(std::string_view key)
    {
        if (!Db)
            return "";
        Bind_Text(Get, 1, key);
        std::string found;
        if (sqlite3_step(Get) == SQLITE_ROW)
        {
            switch (sqlite3_column_type(Get, 0))
            {
            case SQLITE_INTEGER:
                found = std::to_string(sqlite3_column_int64(Get, 0));
                break;
            case SQLITE_FLOAT:
            {
                char text[32];
                std::snprintf(text, sizeof text, "%.17g", sqlite3_column_double(Get, 0));
                found = text;
                break;
            }
            case SQLITE_TEXT:
            {
                std::string text(reinterpret_cast<const char*>(sqlite3_column_text(Get, 0)),
                                 static_cast<size_t>(sqlite3_column_bytes(Get, 0)));
                if (text.size() > 60)
                    text = text.substr(0, 60) + "...";
                found = "the text \"" + text + "\"";
                break;
            }
            case SQLITE_BLOB:
                found = "a blob of " + std::to_string(sqlite3_column_bytes(Get, 0)) + " bytes";
                break;
            default:
                found = "null";
            }
        }
        sqlite3_reset(Get);
        sqlite3_clear_bindings(Get);
        return found;
    }

    // Only damage justifies moving a player's save aside; anything else may pass.
    static bool Is_Damage(int rc) { return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT; }

    // Reads every row of the file at path without writing to it or its folder. False when
    // nothing could be read; whole tells whether the copy holds everything the file holds.
    static bool Read_Rows(const std::string& path, std::vector<std::pair<std::string, Value>>& rows,
                          bool& whole, std::string& problem)
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        if (!fs::exists(path, ec))
            return false;
        // An immutable open needs no lock and no journal files (for a read-only folder), but it
        // cannot see a journal left by a killed run, so it is only whole without one.
        const std::string uri = "file:" + path + "?immutable=1";
        struct
        {
            const char* name;
            int flags;
            bool whole;
        } const ways[] = {
            {path.c_str(), SQLITE_OPEN_READONLY, true},
            {uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
             !fs::exists(path + "-wal", ec) || fs::file_size(path + "-wal", ec) == 0},
        };
        for (const auto& way : ways)
        {
            sqlite3* db = nullptr;
            int rc = sqlite3_open_v2(way.name, &db, way.flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                                     nullptr);
            sqlite3_stmt* stmt = nullptr;
            if (rc == SQLITE_OK)
            {
                sqlite3_busy_timeout(db, 200);
                rc = sqlite3_prepare_v2(db, "SELECT key, value FROM key_value ORDER BY key", -1, &stmt,
                                        nullptr);
            }
            std::vector<std::pair<std::string, Value>> found;
            while (rc == SQLITE_OK || rc == SQLITE_ROW)
            {
                rc = sqlite3_step(stmt);
                if (rc != SQLITE_ROW)
                    break;
                std::optional<Value> value = Column_Value(stmt, 1);
                const char* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                if (value && key)
                    found.emplace_back(key, std::move(*value));
            }
            if (rc != SQLITE_DONE && db)
                problem = sqlite3_errmsg(db);
            sqlite3_finalize(stmt);
            sqlite3_close_v2(db);
            if (rc == SQLITE_DONE)
            {
                rows = std::move(found);
                whole = way.whole;
                return true;
            }
        }
        return false;
    }

    // Takes the write lock at once or not at all: another program holding it (a database browser,
    // a backup tool) must never stall a frame. SQLITE_BUSY or SQLITE_LOCKED when it is held.
    int Try_Begin()
    {
        sqlite3_busy_timeout(Db, 0);
        int rc = sqlite3_step(Begin);
        sqlite3_reset(Begin);
        sqlite3_busy_timeout(Db, Busy_Ms);
        return rc == SQLITE_DONE ? SQLITE_OK : rc & 0xff;
    }

    static bool Is_Lock(int rc) { return rc == SQLITE_BUSY || rc == SQLITE_LOCKED; }

    // The file is locked by another program: the session moves to memory, whole, and every later
    // save tries the file again, as for a full disk. False when even that is impossible.
    bool Move_To_Memory()
    {
        bool whole = false;
        std::vector<std::pair<std::string, Value>> rows = Rows(&whole);
        Impl memory;
        std::string problem;
        if (memory.Connect(":memory:", problem) != SQLITE_OK || !memory.Write_Rows(rows, false))
            return false;
        Log::Alert("Key_Value_Store: " + File +
                   " is locked by another program; progress is kept in memory and saved there once it "
                   "is free (tried again at every save)");
        Retry_File = File;
        Retry_Copy_Is_Whole = whole;
        File.clear();
        Take_Connection(memory);
        return true;
    }

    // Swaps in other's connection and statements; other gets this one's, to close.
    void Take_Connection(Impl& other)
    {
        std::swap(Db, other.Db);
        for (sqlite3_stmt* Impl::*statement : Statements)
            std::swap(this->*statement, other.*statement);
    }

    // Puts rows into the open store inside one transaction. A lock held elsewhere fails quietly
    // (the caller keeps the rows and tries later).
    bool Write_Rows(const std::vector<std::pair<std::string, Value>>& rows, bool replace_all)
    {
        if (int rc = Try_Begin(); rc != SQLITE_OK)
        {
            if (!Is_Lock(rc))
                Report("starting to copy the store failed");
            return false;
        }
        bool ok = !replace_all || Run(Delete_All, "clearing the store failed");
        for (size_t i = 0; ok && i < rows.size(); ++i)
        {
            Bind_Text(Set, 1, rows[i].first);
            if (const int64_t* number = std::get_if<int64_t>(&rows[i].second))
                sqlite3_bind_int64(Set, 2, *number);
            else
                Bind_Text(Set, 2, std::get<std::string>(rows[i].second));
            ok = Run(Set, "copying the store failed");
        }
        if (ok && Run(Commit, "copying the store failed"))
            return true;
        if (!sqlite3_get_autocommit(Db))
            Run(Rollback, "discarding the copy failed");
        return false;
    }

    // Every row of the open store; whole tells whether the read went to the end.
    std::vector<std::pair<std::string, Value>> Rows(bool* whole = nullptr)
    {
        std::vector<std::pair<std::string, Value>> rows;
        int rc;
        while ((rc = sqlite3_step(All)) == SQLITE_ROW)
        {
            std::optional<Value> value = Column_Value(All, 1);
            const char* key = reinterpret_cast<const char*>(sqlite3_column_text(All, 0));
            if (value && key)
                rows.emplace_back(key, std::move(*value));
        }
        sqlite3_reset(All);
        if (whole)
            *whole = rc == SQLITE_DONE;
        return rows;
    }

    // At a save, moves a store kept in memory back to its file once the file can be written.
    void Retry_Saving()
    {
        if (Retry_File.empty() || !Db)
            return;
        Impl file;
        std::string problem;
        // No wait at all: a save tries the file while the frame goes on, and tries again next time.
        if (file.Connect(Retry_File, problem, 0) != SQLITE_OK)
            return;
        std::vector<std::pair<std::string, Value>> file_rows = file.Rows();
        if (!Retry_Copy_Is_Whole && !file_rows.empty())
        {
            // The run began from defaults because the save could not be read: writing now would
            // replace the player's progress with this run's, so the file stays as it is.
            Log::Alert("Key_Value_Store: " + Retry_File +
                       " can be opened again, but it could not be read whole when the game started; it is "
                       "left untouched and this session's progress is not saved");
            Retry_File.clear();
            return;
        }
        if (!file.Write_Rows(Rows(), true))
            return;
        Log::Info("Key_Value_Store: " + Retry_File + " can be written again; progress is saved there");
        // Take over the file's connection in place of the one in memory (closed with file).
        Take_Connection(file);
        File = Retry_File;
        Retry_File.clear();
    }

    bool Writable(std::string_view key)
    {
        if (Batch_Broken)
            return false;
        if (Db)
            return true;
        if (!Reported_Closed_Write)
            Log::Alert("Key_Value_Store: writing \"" + std::string(key) +
                       "\" to a closed store; the write is lost");
        Reported_Closed_Write = true;
        return false;
    }
};

// ---------------------------------------------------------------------------------------------

Key_Value_Store::Batch::Batch(Key_Value_Store& store) : Store(store)
{
    Store.Begin_Batch();
    Generation = Store.Self ? Store.Self->Generation : 0;
}

Key_Value_Store::Batch::~Batch()
{
    if (!Done && Same_Session())
        Store.Rollback_Batch();
}

bool Key_Value_Store::Batch::Commit()
{
    if (Done || !Same_Session())
        return false;
    Done = true;
    return Store.Commit_Batch();
}

bool Key_Value_Store::Batch::Same_Session() const
{
    return Store.Self && Store.Self->Generation == Generation;
}

// ---------------------------------------------------------------------------------------------

Key_Value_Store::Key_Value_Store() : Self(std::make_unique<Impl>()) {}

Key_Value_Store::~Key_Value_Store()
{
    if (Self)
        Close();
}

Key_Value_Store::Key_Value_Store(Key_Value_Store&& other) noexcept : Self(std::move(other.Self)) {}

Key_Value_Store& Key_Value_Store::operator=(Key_Value_Store&& other) noexcept
{
    if (this != &other)
    {
        if (Self)
            Close();
        Self = std::move(other.Self);
    }
    return *this;
}

bool Key_Value_Store::Open(const std::string& path)
{
    namespace fs = std::filesystem;
    Close();
    if (!Self)
        Self = std::make_unique<Impl>();
    Impl& s = *Self;
    s.Retry_File.clear();
    s.Retry_Copy_Is_Whole = false;
    s.Failed_Saves = 0;

    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    std::string folder_problem;
    // A save is the player's own business. A folder that cannot be made fails the open below.
    if (!parent.empty())
        Host::Make_Folder(parent.string(), folder_problem);

    s.Batch_Depth = 0;
    std::string problem;
    int rc = s.Connect(path, problem);
    if (rc == SQLITE_OK)
    {
        s.Started(path);
        return true;
    }

    if (Impl::Is_Damage(rc) && fs::exists(path, ec))
    {
        std::string moved = Move_Aside(path);
        if (!moved.empty())
        {
            Log::Alert("Key_Value_Store: " + path + " is unusable (" + problem + "); moved to " + moved +
                       ", starting a fresh store");
            std::string fresh_problem;
            if (s.Connect(path, fresh_problem) == SQLITE_OK)
            {
                s.Started(path);
                return false;
            }
            problem = fresh_problem;
        }
        else
        {
            problem += "; it could not be moved aside";
        }
        Log::Alert("Key_Value_Store: " + path + " cannot be opened (" + problem +
                   "); keeping the store in memory, nothing will persist");
        Open_In_Memory();
        return false;
    }

    // A passing trouble (a full disk, a lock, a read-only folder, no memory): the file is left
    // as it is, the game plays on from what it holds, and the next save tries the file again.
    std::vector<std::pair<std::string, Value>> rows;
    bool whole = false;
    std::string read_problem;
    const bool read = Impl::Read_Rows(path, rows, whole, read_problem);
    Open_In_Memory();
    if (read)
        Self->Write_Rows(rows, false);
    Self->Retry_File = path;
    Self->Retry_Copy_Is_Whole = whole || !read;
    if (read)
        Log::Alert("Key_Value_Store: " + path + " cannot be written (" + problem + "); the save is loaded" +
                   (whole ? "" : " as far as it could be read") +
                   " but progress cannot be saved until it can (tried again at every save)");
    else if (fs::exists(path, ec))
    {
        // Nothing read, so nothing of this session may replace what the file holds.
        Self->Retry_Copy_Is_Whole = false;
        Log::Alert("Key_Value_Store: " + path + " cannot be opened (" + problem +
                   (read_problem.empty() ? "" : "; " + read_problem) +
                   "); it is left untouched and the game starts from defaults in memory");
    }
    else
        Log::Alert("Key_Value_Store: " + path + " cannot be created (" + problem +
                   "); keeping the store in memory until a save can create it");
    return false;
}

void Key_Value_Store::Open_In_Memory()
{
    Close();
    if (!Self)
        Self = std::make_unique<Impl>();
    Self->Batch_Depth = 0;
    Self->Retry_File.clear();
    Self->Retry_Copy_Is_Whole = false;
    Self->Failed_Saves = 0;
    std::string problem;
    if (Self->Connect(":memory:", problem) != SQLITE_OK)
        Log::Alert("Key_Value_Store: a store in memory cannot be opened: " + problem);
    Self->Started("");
}

void Key_Value_Store::Close()
{
    if (!Self || !Self->Db)
        return;
    if (Self->Batch_Depth > 0)
        Log::Warning("Key_Value_Store: " + Self->Name() + " closed inside a batch; the batch is discarded");
    Self->Drop(false);
    Self->File.clear();
}

void Key_Value_Store::Simulate_Crash()
{
    if (!Self)
        return;
    Self->Drop(true);
    Self->File.clear();
}

bool Key_Value_Store::Is_Open() const
{
    return Self && Self->Db;
}

const std::string& Key_Value_Store::Path() const
{
    static const std::string none;
    return Self ? Self->File : none;
}

// ---------------------------------------------------------------------------------------------

std::optional<Key_Value_Store::Value> Key_Value_Store::Get(std::string_view key) const
{
    return Self ? Self->Read(key) : std::nullopt;
}

int Key_Value_Store::Get_Int(std::string_view key, int default_value) const
{
    int64_t value = Get_Int64(key, int64_t(default_value));
    return value < INT_MIN || value > INT_MAX ? default_value : static_cast<int>(value);
}

int Key_Value_Store::Read_Int(std::string_view key, int default_value) const
{
    std::optional<Value> value = Get(key);
    if (value && std::holds_alternative<int64_t>(*value))
    {
        const int64_t number = std::get<int64_t>(*value);
        if (number >= INT_MIN && number <= INT_MAX)
            return static_cast<int>(number);
    }
    // Floats and blobs read as absent through Get; only the row itself tells.
    const std::string found = Self ? Self->Describe(key) : std::string();
    if (found.empty())
        return default_value;
    Log::Warning("Key_Value_Store: stored \"" + std::string(key) + "\" is not a 32-bit integer (found " +
                 found + "); using " + std::to_string(default_value));
    return default_value;
}

int64_t Key_Value_Store::Get_Int64(std::string_view key, int64_t default_value) const
{
    std::optional<Value> value = Get(key);
    if (value && std::holds_alternative<int64_t>(*value))
        return std::get<int64_t>(*value);
    return default_value;
}

std::string Key_Value_Store::Get_String(std::string_view key, std::string_view default_value) const
{
    std::optional<Value> value = Get(key);
    if (value && std::holds_alternative<std::string>(*value))
        return std::move(std::get<std::string>(*value));
    return std::string(default_value);
}

bool Key_Value_Store::Has_Key(std::string_view key) const
{
    return Get(key).has_value();
}

namespace
{
// A write outside a batch is a batch of its own, so it takes the lock as a save does: never
// waiting for another program, and kept in memory while the file is locked.
class Lone_Write
{
public:
    explicit Lone_Write(Key_Value_Store& store) : Store(store), Own(!store.In_Batch())
    {
        if (Own)
            Store.Begin_Batch();
    }
    ~Lone_Write()
    {
        if (Own)
            Store.Commit_Batch();
    }
    Lone_Write(const Lone_Write&) = delete;
    Lone_Write& operator=(const Lone_Write&) = delete;

private:
    Key_Value_Store& Store;
    bool Own;
};
} // namespace

void Key_Value_Store::Set_Int(std::string_view key, int64_t value)
{
    if (!Self)
        return;
    Lone_Write write(*this);
    if (!Self->Writable(key))
        return;
    Impl::Bind_Text(Self->Set, 1, key);
    sqlite3_bind_int64(Self->Set, 2, value);
    Self->Run(Self->Set, "writing \"" + std::string(key) + "\" failed");
}

void Key_Value_Store::Set_String(std::string_view key, std::string_view value)
{
    if (!Self)
        return;
    Lone_Write write(*this);
    if (!Self->Writable(key))
        return;
    Impl::Bind_Text(Self->Set, 1, key);
    Impl::Bind_Text(Self->Set, 2, value);
    Self->Run(Self->Set, "writing \"" + std::string(key) + "\" failed");
}

void Key_Value_Store::Set(std::string_view key, const Value& value)
{
    if (const int64_t* number = std::get_if<int64_t>(&value))
        Set_Int(key, *number);
    else
        Set_String(key, std::get<std::string>(value));
}

void Key_Value_Store::Delete_Key(std::string_view key)
{
    if (!Self)
        return;
    Lone_Write write(*this);
    if (!Self->Writable(key))
        return;
    Impl::Bind_Text(Self->Delete, 1, key);
    Self->Run(Self->Delete, "deleting \"" + std::string(key) + "\" failed");
}

void Key_Value_Store::Delete_All()
{
    if (!Self)
        return;
    Lone_Write write(*this);
    if (!Self->Writable("*"))
        return;
    Self->Run(Self->Delete_All, "deleting every key failed");
}

std::vector<std::pair<std::string, Key_Value_Store::Value>> Key_Value_Store::All() const
{
    std::vector<std::pair<std::string, Value>> entries;
    if (!Self || !Self->Db)
        return entries;
    sqlite3_stmt* stmt = Self->All;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
    {
        std::optional<Value> value = Impl::Column_Value(stmt, 1);
        if (!value)
            continue;
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        entries.emplace_back(std::string(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0))),
                             std::move(*value));
    }
    if (rc != SQLITE_DONE)
        Self->Report("listing the keys failed");
    sqlite3_reset(stmt);
    return entries;
}

// ---------------------------------------------------------------------------------------------

void Key_Value_Store::Begin_Batch()
{
    if (!Self)
        return;
    Impl& s = *Self;
    ++s.Batch_Depth;
    if (!s.Db)
        return;
    if (s.Batch_Depth > 1)
    {
        if (!s.Batch_Broken && !s.Run(s.Savepoint, "starting a nested batch failed"))
            --s.Batch_Depth;
        return;
    }
    s.Batch_Broken = false;
    s.Retry_Saving();
    int rc = s.Try_Begin();
    if (Impl::Is_Lock(rc) && !s.File.empty() && s.Move_To_Memory())
        rc = s.Try_Begin();
    if (rc != SQLITE_OK)
    {
        // Writing each value on its own would leave half a save on disk: the batch writes nothing.
        s.Report("starting a batch failed; its writes are dropped");
        s.Batch_Broken = true;
    }
}

uint64_t Key_Value_Store::Durable_Writes() const
{
    return Self ? Self->Durable_Writes : 0;
}

bool Key_Value_Store::Commit_Batch()
{
    if (!Self || Self->Batch_Depth == 0)
    {
        Log::Warning("Key_Value_Store: Commit_Batch without Begin_Batch");
        return false;
    }
    Impl& s = *Self;
    if (!s.Db)
    {
        --s.Batch_Depth;
        return false;
    }
    if (s.Batch_Depth > 1)
    {
        --s.Batch_Depth;
        return !s.Batch_Broken && s.Run(s.Release, "ending a nested batch failed");
    }
    s.Batch_Depth = 0;
    if (s.Batch_Broken)
    {
        s.Batch_Broken = false;
        ++s.Failed_Saves;
        return false;
    }
    if (sqlite3_get_autocommit(s.Db))
    {
        // SQLite already rolled the transaction back after an earlier failure.
        Log::Alert("Key_Value_Store: " + s.Name() + ": the batch was lost to an earlier write error");
        ++s.Failed_Saves;
        return false;
    }
    if (s.Run(s.Commit, "writing the batch failed; it is discarded"))
    {
        if (s.Retry_File.empty())
            return true;
        // Whole in memory, but the file still holds the save before it.
        ++s.Failed_Saves;
        return false;
    }
    if (!sqlite3_get_autocommit(s.Db))
        s.Run(s.Rollback, "discarding the batch failed");
    ++s.Failed_Saves;
    return false;
}

void Key_Value_Store::Rollback_Batch()
{
    if (!Self || Self->Batch_Depth == 0)
        return;
    Impl& s = *Self;
    if (!s.Db)
    {
        --s.Batch_Depth;
        return;
    }
    if (s.Batch_Depth > 1)
    {
        --s.Batch_Depth;
        if (s.Batch_Broken)
            return;
        // ROLLBACK TO keeps the savepoint open; RELEASE ends it.
        s.Run(s.Rollback_To, "discarding a nested batch failed");
        s.Run(s.Release, "ending a nested batch failed");
        return;
    }
    s.Batch_Depth = 0;
    s.Batch_Broken = false;
    if (!sqlite3_get_autocommit(s.Db))
        s.Run(s.Rollback, "discarding the batch failed");
}

bool Key_Value_Store::In_Batch() const
{
    return Self && Self->Batch_Depth > 0;
}

int Key_Value_Store::Failed_Saves() const
{
    return Self ? Self->Failed_Saves : 0;
}

bool Key_Value_Store::Write_Batch(const std::function<void()>& writes)
{
    Batch batch(*this);
    writes();
    return batch.Commit();
}
