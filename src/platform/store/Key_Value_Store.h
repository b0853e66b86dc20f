#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Persistent key-value store of integers and texts (SQLite in WAL mode underneath).
// Writes outside a batch are committed at once; a batch is written whole or not at all,
// even when the app is killed in the middle. A write never waits for a lock another program
// holds on the file: the session moves to memory, whole, and every later save tries the file
// again. Only a file that is not a database or is damaged
// is moved aside to "<file>.corrupt-<n>" (one error line) for a fresh store in its place. A file
// that cannot be opened for a passing reason (a full disk, a lock held by another program, a
// read-only folder) is never touched: the store plays on in memory from what could be read, and
// every later save (the outermost batch) tries the file again. Main thread only. The game's
// save is its engine's (Engine::Store).
class Key_Value_Store
{
public:
    using Value = std::variant<int64_t, std::string>;

    // Groups writes into one transaction: committed by Commit(), discarded when destroyed
    // uncommitted. Batches may nest; only the outermost one reaches the file.
    class Batch
    {
    public:
        explicit Batch(Key_Value_Store& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        bool Commit();

    private:
        // A batch cut short by Close or Simulate_Crash must not end one begun after a reopen.
        bool Same_Session() const;

        Key_Value_Store& Store;
        uint64_t Generation = 0;
        bool Done = false;
    };

    Key_Value_Store();
    ~Key_Value_Store();
    Key_Value_Store(Key_Value_Store&&) noexcept;
    Key_Value_Store& operator=(Key_Value_Store&&) noexcept;

    // Opens (creating folders and file) the store at path, closing any store open before.
    // False when a fresh store had to replace the file, or the store lives in memory for
    // want of a usable file; the store is usable either way.
    bool Open(const std::string& path);
    void Open_In_Memory();
    // Discards an open batch and closes; the store reads as empty until opened again.
    void Close();
    // As if the app were killed: the open batch is abandoned uncommitted and the handle is
    // dropped without the tidying a normal close does.
    void Simulate_Crash();
    bool Is_Open() const;
    // The file behind the store; empty when in memory or closed.
    const std::string& Path() const;

    // A missing key, a value of the other kind, or (Get_Int) one beyond 32 bits gives the default.
    int Get_Int(std::string_view key, int default_value = 0) const;
    // As Get_Int, for numbers a save is made of: a value that is there but is not a 32-bit
    // integer (a text, a float, 2^40) is logged with its key and what was found.
    int Read_Int(std::string_view key, int default_value = 0) const;
    int64_t Get_Int64(std::string_view key, int64_t default_value = 0) const;
    std::string Get_String(std::string_view key, std::string_view default_value = "") const;
    std::optional<Value> Get(std::string_view key) const;
    bool Has_Key(std::string_view key) const;

    void Set_Int(std::string_view key, int64_t value);
    void Set_String(std::string_view key, std::string_view value);
    void Set(std::string_view key, const Value& value);
    void Delete_Key(std::string_view key);
    void Delete_All();

    // Every key with its value, sorted by key (byte order).
    std::vector<std::pair<std::string, Value>> All() const;

    void Begin_Batch();
    // False when the batch did not reach the file: discarded after a write error (with an error
    // line), or kept in memory while the file cannot be written (it goes with the next save).
    bool Commit_Batch();
    void Rollback_Batch();
    bool In_Batch() const;
    // Counts the writes that reached the file outside a batch and the batches committed, so a
    // host that must copy the file elsewhere (a browser's storage) knows when to.
    uint64_t Durable_Writes() const;
    // Runs writes inside one batch; an exception from writes discards the batch and propagates.
    bool Write_Batch(const std::function<void()>& writes);
    // Outermost batches (lone writes included) that did not reach the file since it was opened.
    int Failed_Saves() const;

private:
    struct Impl;
    std::unique_ptr<Impl> Self;
};
