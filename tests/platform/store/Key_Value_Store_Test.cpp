/*
 * Checks the save store, a table of keys with integer or text values in an SQLite file, mostly for
 * what is left after something goes wrong. Each fixture test works in its own folder: it writes
 * through one store, ends that session by closing, a simulated crash or a killed child process,
 * and then looks through a new store, a raw SQLite connection or the file's bytes. Batches must
 * land whole or not at all. When the file cannot be used the store carries on in memory, and the
 * captured log shows whether the player was told, and how often.
 */
#include "platform/reflect/Reflection.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/store/Key_Value_Store.h"
#include "platform/util/Log.h"
#include "platform/util/Log_Capture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sqlite3.h>
#include <sstream>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
using Value = Key_Value_Store::Value;

// Binary mode keeps the bytes as they are, so two reads can be compared to prove a file untouched.
// A file that cannot be opened gives an empty string.
std::string Read_File(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write_File(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A fresh folder per test, the terminal quiet, and the log captured.
class Key_Value_Store_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Log::Set_Quiet(true);
        // The process id and the test's name keep test programs that run side by side out of each
        // other's files.
        Dir = fs::temp_directory_path() / ("stomp_store_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that was cut short may have left a folder under the same name.
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        // The save folder is left out on purpose: creating it is the store's job when it opens.
        Db = (Dir / "save" / "store.db").string();
    }
    void TearDown() override
    {
        fs::remove_all(Dir);
        Log::Set_Quiet(false);
    }

    std::vector<Log_Capture::Line> Errors()
    {
        // Copies the errors and leaves the capture as it is, so repeated calls see the same lines.
        // Tests call Take_Lines first when only later errors should count.
        std::vector<Log_Capture::Line> errors;
        for (auto& line : Capture.Lines())
            if (line.level == "ERROR")
                errors.push_back(line);
        return errors;
    }

    // Runs body in a child process that is then killed, as the OS kills an app.
    static void In_Killed_Child(const std::function<void()>& body)
    {
        // The child is a copy of this process, so a failed EXPECT inside body would not count in
        // the parent; the bodies therefore hold no checks, and the parent inspects the files
        // afterwards. The ASSERT macros return from this function alone, so the calling test goes
        // on.
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0)
        {
            body();
            kill(getpid(), SIGKILL);
            // Reached only if the signal had no effect; the parent then sees a normal exit and
            // fails the check below.
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Demands death by SIGKILL in particular: a child that ended on an exception or another
        // signal did not finish its body.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child did not get as far as the kill";
    }

    fs::path Dir;
    std::string Db;
    Log_Capture Capture;
};
} // namespace

TEST_F(Key_Value_Store_Test, Values_Survive_Close_Crash_And_Reopen)
{
    {
        Key_Value_Store store;
        ASSERT_TRUE(store.Open(Db)); // creates the save folder
        EXPECT_EQ(store.Path(), Db);
        store.Set_Int("Coins", 500);
        // Too wide for 32 bits, so it has to be read with Get_Int64 below.
        store.Set_Int("Big", int64_t(1) << 40);
        store.Set_String("Shop_Data", R"({"Shop_Items":[]})");
        store.Set_String("Empty", "");
    }
    {
        Key_Value_Store store;
        ASSERT_TRUE(store.Open(Db));
        EXPECT_EQ(store.Get_Int("Coins", 0), 500);
        EXPECT_EQ(store.Get_Int64("Big", 0), int64_t(1) << 40);
        EXPECT_EQ(store.Get_String("Shop_Data", ""), R"({"Shop_Items":[]})");
        // An empty text is a stored value and differs from a missing key.
        EXPECT_TRUE(store.Has_Key("Empty"));
        // Writes outside a batch are committed at once: a kill right after keeps them.
        store.Set_Int("Coins", 650);
        store.Simulate_Crash();
        EXPECT_FALSE(store.Is_Open());
        // After the crash the store is closed and answers with the caller's default; 650 is seen
        // again once the file is reopened.
        EXPECT_EQ(store.Get_Int("Coins", -1), -1);
    }
    In_Killed_Child(
        [&]
        {
            Key_Value_Store store;
            store.Open(Db);
            store.Set_Int("Tickets", 3);
        });
    Key_Value_Store store;
    ASSERT_TRUE(store.Open(Db));
    EXPECT_EQ(store.Get_Int("Coins", 0), 650);
    EXPECT_EQ(store.Get_Int("Tickets", 0), 3);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Key_Value_Store_Test, Reads_Give_The_Default_For_Missing_Or_Other_Kinds)
{
    Key_Value_Store store;
    store.Open_In_Memory();
    store.Set_Int("Number", 7);
    store.Set_String("Text", "hello");
    store.Set_String("Digits", "12"); // stays a text, never read as 12
    // The low 32 bits of 3 * 2^32 are all zero, so a read that cut the number down would give 0.
    // The expected -1 shows that the range is checked.
    store.Set_Int("Huge", int64_t(3) << 32);

    struct Case
    {
        const char* key;
        int as_int;
        std::string as_string;
    };
    // Every key is read both ways: a value of the other kind gives the default, just as a missing
    // key does, and is never converted.
    for (const Case& c : {Case{"Number", 7, "dflt"}, Case{"Text", -1, "hello"}, Case{"Digits", -1, "12"},
                          Case{"Huge", -1, "dflt"}, Case{"Missing", -1, "dflt"}})
    {
        EXPECT_EQ(store.Get_Int(c.key, -1), c.as_int) << c.key;
        EXPECT_EQ(store.Get_String(c.key, "dflt"), c.as_string) << c.key;
    }
    EXPECT_EQ(store.Get_Int64("Huge", -1), int64_t(3) << 32);
    EXPECT_EQ(store.Get_Int64("Text", -1), -1);
    EXPECT_EQ(store.Get("Missing"), std::nullopt);
    EXPECT_EQ(store.Get("Text"), Value(std::string("hello")));

    // Writing the other kind replaces the value.
    store.Set_String("Number", "seven");
    // A key holds one value, whatever its kind, so the old 7 must not be left behind for integer
    // reads.
    EXPECT_EQ(store.Get_Int("Number", -1), -1);
    EXPECT_EQ(store.Get_String("Number"), "seven");
}

// Numbers a save is made of: whatever else is found there is named in a warning.
TEST_F(Key_Value_Store_Test, Read_Int_Names_The_Key_And_What_Was_Found)
{
    {
        Key_Value_Store store;
        ASSERT_TRUE(store.Open(Db));
        store.Set_Int("Good", 42);
        store.Set_String("Text", "500");
        store.Set_Int("Wide", int64_t(1) << 40);
    }
    // Fractions, blobs and nulls are planted through SQLite itself, since the store's setters used
    // here write integers and texts. The connection is closed before the store opens the file.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(Db.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "INSERT INTO key_value VALUES ('Float', 5.5), ('Blob', x'0102'), ('Null', NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);

    Key_Value_Store store;
    ASSERT_TRUE(store.Open(Db));
    // Drops whatever opening logged, so that the first case counts its own lines only.
    Capture.Take_Lines();
    struct Case
    {
        const char* key;
        int expected;
        const char* warning; // "" for none
    };
    // The Text case spells out nearly the whole message: key, what was found, and the default used
    // instead. 1099511627776 is 2^40, the number stored under Wide.
    for (const Case& c :
         {Case{"Good", 42, ""}, Case{"Missing", -1, ""},
          Case{"Text", -1, "stored \"Text\" is not a 32-bit integer (found the text \"500\"); using -1"},
          Case{"Wide", -1, "(found 1099511627776)"}, Case{"Float", -1, "(found 5.5)"},
          Case{"Blob", -1, "(found a blob of 2 bytes)"}, Case{"Null", -1, "(found null)"}})
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.Read_Int(c.key, -1), c.expected);
        auto lines = Capture.Take_Lines();
        if (!*c.warning)
        {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, "WARNING");
        EXPECT_NE(lines[0].text.find(c.warning), std::string::npos) << lines[0].text;
    }
}

TEST_F(Key_Value_Store_Test, A_New_Save_Folder_Is_The_Players_Alone_Whatever_The_Umask)
{
    // With a mask of 0 nothing is taken away from the mode a folder is created with, so the store
    // itself must ask for owner-only access.
    const mode_t old_mask = umask(0);
    Key_Value_Store store;
    const bool opened = store.Open((Dir / "fresh" / "save.db").string());
    // The mask belongs to the whole process, so it is put back before the ASSERT, which may leave
    // the test early.
    umask(old_mask);
    ASSERT_TRUE(opened);
    // Compares all permission bits, so any access for the group or others fails as well.
    EXPECT_EQ(fs::status(Dir / "fresh").permissions(), fs::perms::owner_all);
}

TEST_F(Key_Value_Store_Test, Has_Delete_And_All)
{
    Key_Value_Store store;
    store.Open(Db);
    // A key that is itself SQL text has to be stored and found as plain data; built into a
    // statement it could end that statement and drop the table.
    const std::string tricky = "x'); DROP TABLE key_value; --";
    store.Set_Int("b", 2);
    store.Set_String("a", "first");
    store.Set_Int("B", 1);
    store.Set_String(tricky, "still a key");
    store.Set_Int("", 0);

    // All returns the keys in byte order: the empty key first, then "B" (66) before "a" (97) and
    // "b" (98), and last the one starting with x.
    std::vector<std::pair<std::string, Value>> expected = {{"", int64_t(0)},
                                                           {"B", int64_t(1)},
                                                           {"a", std::string("first")},
                                                           {"b", int64_t(2)},
                                                           {tricky, std::string("still a key")}};
    EXPECT_EQ(store.All(), expected);

    EXPECT_TRUE(store.Has_Key("b"));
    store.Delete_Key("b");
    EXPECT_FALSE(store.Has_Key("b"));
    EXPECT_EQ(store.Get_Int("b", 9), 9);
    store.Delete_Key("never there");
    // Five keys less "b" make four: deleting a key that does not exist changes nothing.
    EXPECT_EQ(store.All().size(), 4u);

    store.Delete_All();
    EXPECT_TRUE(store.All().empty());
    // Delete_All empties the table but leaves the store ready for new writes.
    store.Set_Int("after", 1);
    EXPECT_EQ(store.Get_Int("after"), 1);
}

TEST_F(Key_Value_Store_Test, Crash_In_A_Batch_Leaves_The_Old_Values)
{
    {
        Key_Value_Store store;
        store.Open(Db);
        store.Set_Int("Coins", 100);
        store.Set_String("Shop_Data", "old");
    }
    // In process: the scenario runner's kill.
    {
        Key_Value_Store store;
        store.Open(Db);
        store.Begin_Batch();
        store.Set_Int("Coins", 999);
        store.Set_String("Shop_Data", "new");
        store.Set_Int("Save_Data_Version", 3);
        EXPECT_EQ(store.Get_Int("Coins"), 999) << "a batch reads its own writes";
        // Drops the open batch without a commit. The same store object can be opened again and
        // must then show the values from before the batch, without the key first added in it.
        store.Simulate_Crash();
        ASSERT_TRUE(store.Open(Db));
        EXPECT_EQ(store.Get_Int("Coins"), 100);
        EXPECT_EQ(store.Get_String("Shop_Data"), "old");
        EXPECT_FALSE(store.Has_Key("Save_Data_Version"));
    }
    // A real kill, after enough uncommitted data that SQLite has spilled pages to the WAL.
    In_Killed_Child(
        [&]
        {
            Key_Value_Store store;
            store.Open(Db);
            store.Begin_Batch();
            store.Set_Int("Coins", 999);
            // 1500 texts of 4096 bytes make about 6 MB in a single batch.
            const std::string filler(4096, 'f');
            for (int i = 0; i < 1500; ++i)
                store.Set_String("Filler_" + std::to_string(i), filler);
        });
    Key_Value_Store store;
    ASSERT_TRUE(store.Open(Db));
    std::vector<std::pair<std::string, Value>> expected = {{"Coins", int64_t(100)},
                                                           {"Shop_Data", std::string("old")}};
    // Comparing the full content also proves that not one filler key got through.
    EXPECT_EQ(store.All(), expected);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Key_Value_Store_Test, Committed_Batch_Is_All_There_After_A_Kill)
{
    In_Killed_Child(
        [&]
        {
            Key_Value_Store store;
            store.Open(Db);
            // The body runs inside one batch, which Write_Batch commits when the body returns
            // normally.
            store.Write_Batch(
                [&]
                {
                    store.Set_Int("Coins", 10);
                    store.Set_Int("Tickets", 2);
                    store.Set_String("Daily_Mission_Data", "{}");
                });
        });
    Key_Value_Store store;
    ASSERT_TRUE(store.Open(Db));
    EXPECT_EQ(store.Get_Int("Coins"), 10);
    EXPECT_EQ(store.Get_Int("Tickets"), 2);
    EXPECT_EQ(store.Get_String("Daily_Mission_Data"), "{}");

    // The same through the in-process kill.
    {
        // The guard object is the other way to write a batch: it begins here and counts only if
        // Commit is called before the scope ends.
        Key_Value_Store::Batch batch(store);
        store.Set_Int("Coins", 11);
        store.Set_Int("Tickets", 3);
        EXPECT_TRUE(batch.Commit());
    }
    // Closing in the normal way could write something late; the crash leaves no such chance, so
    // the values must already be in the file.
    store.Simulate_Crash();
    ASSERT_TRUE(store.Open(Db));
    EXPECT_EQ(store.Get_Int("Coins"), 11);
    EXPECT_EQ(store.Get_Int("Tickets"), 3);
}

TEST_F(Key_Value_Store_Test, Uncommitted_Or_Failed_Batches_Are_Discarded)
{
    Key_Value_Store store;
    store.Open(Db);
    store.Set_Int("Coins", 1);

    {
        // Leaving the scope without Commit has to undo the write and also end the batch, or later
        // writes would join it unnoticed.
        Key_Value_Store::Batch batch(store);
        store.Set_Int("Coins", 2);
    }
    EXPECT_EQ(store.Get_Int("Coins"), 1);
    EXPECT_FALSE(store.In_Batch());

    // Write_Batch has to do two things when its body throws: undo the writes made so far and let
    // the exception through to the caller.
    EXPECT_THROW(store.Write_Batch(
                     [&]
                     {
                         store.Set_Int("Coins", 3);
                         throw std::runtime_error("record failed");
                     }),
                 std::runtime_error);
    EXPECT_EQ(store.Get_Int("Coins"), 1);

    // Nested: the inner batch can be dropped while the outer one commits.
    store.Begin_Batch();
    store.Set_Int("Coins", 4);
    store.Begin_Batch();
    store.Set_Int("Tickets", 9);
    // Undoes just the innermost batch: Tickets goes, while the 4 written to Coins by the outer
    // batch stays pending.
    store.Rollback_Batch();
    store.Begin_Batch();
    store.Set_String("Shop_Data", "kept");
    // Committing an inner batch hands its writes to the outer one, so the store is still in a
    // batch afterwards. Only the second commit ends it.
    EXPECT_TRUE(store.Commit_Batch());
    EXPECT_TRUE(store.In_Batch());
    EXPECT_TRUE(store.Commit_Batch());
    EXPECT_FALSE(store.In_Batch());
    EXPECT_EQ(store.Get_Int("Coins"), 4);
    EXPECT_FALSE(store.Has_Key("Tickets"));
    EXPECT_EQ(store.Get_String("Shop_Data"), "kept");

    // A batch cut short by a crash leaves the batch of the next session alone.
    {
        // This guard is destroyed at the end of the block, when a newer batch is already open. It
        // has to notice that its own session is over; otherwise it would roll back the 6 and leave
        // nothing for the Commit_Batch below.
        Key_Value_Store::Batch stale(store);
        store.Set_Int("Coins", 5);
        store.Simulate_Crash();
        store.Open(Db);
        store.Begin_Batch();
        store.Set_Int("Coins", 6);
    }
    EXPECT_TRUE(store.Commit_Batch());
    // Reopening proves that the 6 is in the file and not merely in the session.
    store.Close();
    store.Open(Db);
    EXPECT_EQ(store.Get_Int("Coins"), 6);
}

TEST_F(Key_Value_Store_Test, Unusable_File_Is_Moved_Aside_And_A_Fresh_Store_Starts)
{
    // A store of many keys, then damaged past its first page.
    auto damaged_store = [&]
    {
        {
            Key_Value_Store store;
            store.Open(Db);
            // 400 values of 100 bytes need more than 40,000 bytes, so the file has many pages
            // beyond the first to damage.
            for (int i = 0; i < 400; ++i)
                store.Set_String("Key_" + std::to_string(i), std::string(100, 'v'));
        }
        // Read after the block above has closed the store, when its content is in the main file.
        std::string bytes = Read_File(Db);
        // The first 4096 bytes stay intact, so the file still passes for a database and the harm
        // shows only in the integrity check. The garbage case, in contrast, fails at the header.
        for (size_t i = 4096 + 100; i < bytes.size(); i += 7)
            bytes[i] = char(0xA5);
        return bytes;
    };
    struct Case
    {
        const char* name;
        std::function<std::string()> bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"garbage", [] { return std::string(3000, 'G') + "this is not a database"; },
         "file is not a database"},
        {"damaged pages", damaged_store, "failed its integrity check: Page "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears files moved aside by the case before, so that the numbering starts at 1 again.
        fs::remove_all(Dir / "save");
        fs::create_directories(Dir / "save");
        const std::string bytes = c.bytes();
        Write_File(Db, bytes);
        // Building the damaged file used a store of its own; what that logged must not count
        // below.
        Capture.Take_Lines();

        Key_Value_Store store;
        // False means that the save asked for could not be loaded. The store is usable all the
        // same, on a new file at the same path, as the lines further down show.
        EXPECT_FALSE(store.Open(Db));
        std::vector<Log_Capture::Line> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find(Db), std::string::npos) << errors[0].text;
        EXPECT_NE(errors[0].text.find(c.problem), std::string::npos) << errors[0].text;
        // The one error has to name the file, the problem and the new place, so that the player
        // can find the old save.
        EXPECT_NE(errors[0].text.find(Db + ".corrupt-1"), std::string::npos) << errors[0].text;
        EXPECT_EQ(Read_File(Db + ".corrupt-1"), bytes) << "kept for inspection";

        EXPECT_TRUE(store.All().empty());
        store.Set_Int("Coins", 5);
        store.Close();
        // The second open returns true: the file at the path is now a sound one, made by the store
        // itself.
        ASSERT_TRUE(store.Open(Db));
        EXPECT_EQ(store.Get_Int("Coins"), 5);
    }

    // A second bad file goes beside the first.
    Write_File(Db, "junk junk junk junk junk junk junk junk junk junk junk junk junk junk junk junk junk");
    Capture.Take_Lines();
    Key_Value_Store store;
    EXPECT_FALSE(store.Open(Db));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].text.find(Db + ".corrupt-2"), std::string::npos) << Errors()[0].text;
    EXPECT_TRUE(fs::exists(Db + ".corrupt-1"));
}

TEST_F(Key_Value_Store_Test, Without_A_Usable_Place_The_Store_Lives_In_Memory)
{
    // A plain file with the folder's name makes it impossible to create the folder, even for root,
    // who would ignore permission bits.
    Write_File(Dir / "save", "a file where the folder should be");
    Key_Value_Store store;
    EXPECT_FALSE(store.Open(Db));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].text.find(Db), std::string::npos);
    EXPECT_TRUE(store.Is_Open());
    // An empty path is how a caller can tell that the store lives in memory, since Is_Open is true
    // in both cases.
    EXPECT_TRUE(store.Path().empty());
    store.Set_Int("Coins", 3);
    EXPECT_EQ(store.Get_Int("Coins"), 3);

    // A closed store reads defaults and reports a lost write once.
    Capture.Take_Lines();
    store.Close();
    store.Set_Int("Coins", 4);
    // The second lost write adds no line of its own, so a game that saves often does not flood the
    // log.
    store.Set_Int("Coins", 5);
    EXPECT_EQ(store.Get_Int("Coins", -1), -1);
    EXPECT_EQ(Errors().size(), 1u);
}

// The game's save is its engine's: in memory until the app opens the file in it, closed with the
// engine, and no other engine's (a test's engine beside the game's, two games in one process).
TEST_F(Key_Value_Store_Test, Each_Engine_Has_A_Store_Of_Its_Own_That_Moves_To_A_File)
{
    struct Saver : Component
    {
        static void Reflect(Reflector&) {}
    };
    {
        Engine game;
        Saver* saver = game.Create_Object("Saver")->Add_Component<Saver>();
        // With two engines alive, a component has to reach the store through the engine it belongs
        // to, not through the newest one.
        Engine other; // made last: the one a global would find
        saver->Store().Set_Int("Coins", 12);
        EXPECT_EQ(&saver->Store(), &game.Store());
        EXPECT_EQ(game.Store().Get_Int("Coins", 0), 12);
        EXPECT_TRUE(game.Store().Path().empty());
        EXPECT_FALSE(other.Store().Has_Key("Coins"));

        // Opening switches the same store object from memory to the file, so the component needs
        // no new reference to it.
        game.Store().Open(Db);
        saver->Store().Set_Int("Coins", 40);
        EXPECT_EQ(game.Store().Path(), Db);
        EXPECT_FALSE(other.Store().Has_Key("Coins"));
        EXPECT_TRUE(other.Store().Path().empty());
    }
    Key_Value_Store reader;
    // Opened after the block has destroyed both engines, which closed the game's store, so the
    // value comes from the file.
    reader.Open(Db);
    EXPECT_EQ(reader.Get_Int("Coins"), 40);
    EXPECT_EQ(reader.All().size(), 1u) << "what the store held in memory before the file stays out of it";
}

// ---------------------------------------------------------------------------------------------
// Passing trouble: the save must survive untouched.

namespace
{
// Gives a test a small file system of its own whose size or access it can limit. Mounting needs
// privileges; on failure mount leaves the reason in errno, which the callers put into their skip
// message.
bool Mount_Tmpfs(const fs::path& where, const char* options)
{
    fs::create_directories(where);
    return mount("tmpfs", where.c_str(), "tmpfs", 0, options) == 0;
}

// Fills the file system holding dir until it refuses another byte.
void Fill_Disk(const fs::path& filler)
{
    // Buffering is switched off so that each fwrite goes straight to the file system and a short
    // count means that it is full. With a buffer, writes would seem to succeed until the next
    // flush.
    FILE* f = fopen(filler.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    setvbuf(f, nullptr, _IONBF, 0);
    const std::string block(512, 'F');
    while (fwrite(block.data(), 1, block.size(), f) == block.size())
    {
    }
    char one = 'F';
    // The blocks stop when fewer than 512 bytes are free; single bytes use up that remainder, so
    // not even a tiny write finds room.
    while (fwrite(&one, 1, 1, f) == 1)
    {
    }
    fclose(f);
}

// Finds files the store has set aside as damaged, by the mark in their names. An empty result
// shows that a passing problem was not taken for damage.
std::vector<fs::path> Moved_Aside(const fs::path& dir)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            found.push_back(entry.path());
    return found;
}
} // namespace

TEST_F(Key_Value_Store_Test, A_Full_Disk_Keeps_The_Save_And_Saves_Once_There_Is_Room)
{
    const fs::path disk = Dir / "disk";
    if (!Mount_Tmpfs(disk, "size=64k"))
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << strerror(errno);
    // Unmounts when the test body ends, also when an ASSERT leaves it early, and before TearDown
    // deletes the folder around it. MNT_DETACH lets this work even if a file there is still open.
    struct Unmount
    {
        fs::path where;
        ~Unmount() { umount2(where.c_str(), MNT_DETACH); }
    } unmount{disk};

    const std::string db = (disk / "save.db").string();
    {
        Key_Value_Store store;
        ASSERT_TRUE(store.Open(db));
        store.Set_Int("Coins", 740);
        store.Set_String("Shop_Data", "{\"Shop_Items\":[]}");
    }
    // Taken once the store has closed, as the state that every later read of the file must match
    // byte for byte.
    const std::string saved = Read_File(db);
    Fill_Disk(disk / "filler");

    for (int start = 0; start < 2; ++start) // every start under the condition alike
    {
        Capture.Take_Lines();
        Key_Value_Store store;
        // Nothing can be written, so opening reports failure, but the values are still read and
        // play can go on.
        EXPECT_FALSE(store.Open(db));
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].text.find("progress cannot be saved"), std::string::npos) << Errors()[0].text;
        // The second round finds 740 again, not the 800 set in the first: that value lived in
        // memory and ended with its session.
        EXPECT_EQ(store.Get_Int("Coins"), 740) << "plays on from the save";
        EXPECT_EQ(store.Get_String("Shop_Data"), "{\"Shop_Items\":[]}");
        EXPECT_TRUE(Moved_Aside(disk).empty());
        EXPECT_EQ(Read_File(db), saved);

        // A save while the disk is still full stays in memory, and quietly.
        store.Write_Batch([&] { store.Set_Int("Coins", 800); });
        EXPECT_EQ(store.Get_Int("Coins"), 800);
        EXPECT_EQ(Read_File(db), saved);
    }

    // Room again: the next save reaches the file, with everything the session changed.
    Key_Value_Store store;
    store.Open(db);
    // Written while the disk is full, so it waits in memory. The batch below does not mention it,
    // yet has to carry it to the file.
    store.Set_Int("Tickets", 3);
    fs::remove(disk / "filler");
    Capture.Take_Lines();
    EXPECT_TRUE(store.Write_Batch([&] { store.Set_Int("Coins", 900); }));
    EXPECT_TRUE(Errors().empty());
    // The path is back, so the store has returned from memory to the file without being reopened.
    EXPECT_EQ(store.Path(), db);
    store.Close();

    Key_Value_Store reader;
    ASSERT_TRUE(reader.Open(db));
    EXPECT_EQ(reader.Get_Int("Coins"), 900);
    EXPECT_EQ(reader.Get_Int("Tickets"), 3);
    // Shop_Data was not touched in this session; going back to the file must not lose what was
    // already there.
    EXPECT_EQ(reader.Get_String("Shop_Data"), "{\"Shop_Items\":[]}");
}

TEST_F(Key_Value_Store_Test, A_Locked_Save_Is_Left_Untouched)
{
    {
        Key_Value_Store store;
        ASSERT_TRUE(store.Open(Db));
        store.Set_Int("Coins", 740);
    }
    // Another program holds the file exclusively.
    sqlite3* other = nullptr;
    // In exclusive locking mode SQLite keeps the file lock after COMMIT until the connection
    // closes. So the file stays locked although no transaction is open, and Held is safely
    // committed.
    ASSERT_EQ(sqlite3_open(Db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "INSERT OR REPLACE INTO key_value VALUES ('Held', 1); COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    Capture.Take_Lines();
    Key_Value_Store store;
    EXPECT_FALSE(store.Open(Db));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].text.find("cannot be written (database is locked)"), std::string::npos)
        << Errors()[0].text;
    // The part of the path before the last slash is the save folder. A lock is no damage, so
    // nothing may be moved aside.
    EXPECT_TRUE(Moved_Aside(Db.substr(0, Db.rfind('/'))).empty());
    EXPECT_EQ(store.Get_Int("Coins", -1), 740) << "plays on from what could be read";
    EXPECT_EQ(store.Get_Int("Held", -1), -1) << "the holder's journal was out of reach";
    // Changes this session's copy while the lock is held; neither this 5 nor the 6 below may reach
    // the file.
    store.Write_Batch([&] { store.Set_Int("Coins", 5); });

    // Once the lock is gone, a session that began from part of the save must not replace it.
    sqlite3_close(other);
    Capture.Take_Lines();
    store.Write_Batch([&] { store.Set_Int("Coins", 6); });
    // The refusal is reported even though the file is free again, because from here on the
    // player's progress is not being kept.
    EXPECT_EQ(Errors().size(), 1u);
    store.Close();
    Key_Value_Store reader;
    ASSERT_TRUE(reader.Open(Db));
    EXPECT_EQ(reader.Get_Int("Coins"), 740);
    // Writing the session's copy back would have removed this row, which the session never saw.
    EXPECT_EQ(reader.Get_Int("Held"), 1);
}

namespace
{
// Another program on the save (a database browser, a backup tool): a second SQLite connection of
// its own that holds the write lock while it is open.
class Lock_Holder
{
public:
    explicit Lock_Holder(const std::string& path)
    {
        EXPECT_EQ(sqlite3_open(path.c_str(), &Db), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once without changing anything, so others can
        // read but not write. EXPECT is used because the ASSERT macros cannot stand in a
        // constructor.
        EXPECT_EQ(sqlite3_exec(Db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~Lock_Holder() { Release(); }
    void Release()
    {
        // Makes a second call harmless: a test may release early, and the destructor then finds
        // nothing left to do.
        if (!Db)
            return;
        sqlite3_exec(Db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(Db);
        Db = nullptr;
    }

private:
    sqlite3* Db = nullptr;
};

// What the file holds, read by a connection of its own (a write lock elsewhere does not stop it).
std::map<std::string, int64_t> Ints_On_Disk(const std::string& path)
{
    // Sees committed data only, and just the integer rows; texts are filtered out by the query. A
    // number wrongly stored under a text's key would therefore turn up as an extra entry.
    std::map<std::string, int64_t> found;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM key_value WHERE typeof(value) = 'integer'", -1, &stmt,
                       nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        found[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = sqlite3_column_int64(stmt, 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return found;
}
} // namespace

TEST_F(Key_Value_Store_Test, A_Batch_Stays_Whole_While_Another_Program_Holds_The_Write_Lock)
{
    const std::map<std::string, int64_t> saved = {{"Coins", 100}, {"Current_Level_Index", 4}, {"Tickets", 2}};
    {
        Key_Value_Store store;
        ASSERT_TRUE(store.Open(Db));
        store.Write_Batch(
            [&]
            {
                for (const auto& [key, value] : saved)
                    store.Set_Int(key, value);
            });
    }
    Key_Value_Store store;
    ASSERT_TRUE(store.Open(Db));
    // Taken after the store has opened normally, so the store loses the file in the middle of a
    // session and finds out on its next write.
    Lock_Holder other(Db);
    Capture.Take_Lines();

    // Abandoned: nothing of it anywhere.
    {
        Key_Value_Store::Batch batch(store);
        store.Set_Int("Coins", 555);
        store.Set_Int("Tickets", 777);
    }
    // The values come back from before the batch: neither 555 nor 777 may remain in memory, or a
    // later save would write them to disk.
    EXPECT_EQ(store.Get_Int("Coins"), 100);
    EXPECT_EQ(store.Get_Int("Tickets"), 2);
    EXPECT_EQ(Ints_On_Disk(Db), saved);
    ASSERT_EQ(Errors().size(), 1u) << "one line when the save moves to memory";
    EXPECT_NE(Errors()[0].text.find("locked by another program"), std::string::npos) << Errors()[0].text;

    // Committed: whole in the session, nothing on disk, and the caller told it did not reach the file.
    EXPECT_FALSE(store.Write_Batch(
        [&]
        {
            store.Set_Int("Coins", 150);
            store.Set_Int("Current_Level_Index", 5);
        }));
    EXPECT_EQ(store.Get_Int("Coins"), 150);
    EXPECT_EQ(store.Get_Int("Current_Level_Index"), 5);
    // The batch failed as a whole: the file must not show the new Coins beside the old level.
    EXPECT_EQ(Ints_On_Disk(Db), saved);
    store.Set_Int("Tutorial_Shop", 1); // a lone write fares the same
    EXPECT_EQ(Ints_On_Disk(Db), saved);
    // Counts the committed batch and the lone write. The abandoned batch was never meant to be
    // saved and does not count.
    EXPECT_EQ(store.Failed_Saves(), 2);

    // Free again: the next save carries everything the session kept.
    other.Release();
    EXPECT_TRUE(store.Write_Batch([&] { store.Set_Int("Tickets", 3); }));
    EXPECT_EQ(store.Path(), Db);
    // Coins and the level come from the failed batch, Tutorial_Shop from the lone write and
    // Tickets from the batch that succeeded, so all the waiting changes arrive in one save.
    const std::map<std::string, int64_t> all = {
        {"Coins", 150}, {"Current_Level_Index", 5}, {"Tickets", 3}, {"Tutorial_Shop", 1}};
    EXPECT_EQ(Ints_On_Disk(Db), all);
}

TEST_F(Key_Value_Store_Test, A_Kill_During_A_Save_Under_Another_Programs_Lock_Leaves_The_Old_Save_Whole)
{
    {
        Key_Value_Store store;
        ASSERT_TRUE(store.Open(Db));
        store.Write_Batch(
            [&]
            {
                store.Set_Int("Coins", 100);
                store.Set_Int("Current_Level_Index", 4);
                store.Set_String("Daily_Mission_Data", "old");
            });
    }
    // Held through all four rounds, so no child can get the write lock, not even the one that
    // commits.
    Lock_Holder other(Db);
    // Killed at each point of the save in turn.
    for (int written = 0; written <= 3; ++written)
    {
        SCOPED_TRACE("killed after " + std::to_string(written) + " writes of the save");
        In_Killed_Child(
            [&]
            {
                Key_Value_Store store;
                store.Open(Db);
                store.Begin_Batch();
                // The writes are 900, 901 and 902 in this order, and the last round also commits.
                // The third replaces a text with an integer, so Ints_On_Disk would show it if it
                // ever reached the file.
                const char* keys[] = {"Coins", "Current_Level_Index", "Daily_Mission_Data"};
                for (int i = 0; i < written; ++i)
                    store.Set_Int(keys[i], 900 + i);
                if (written == 3)
                    store.Commit_Batch();
            });
        const std::map<std::string, int64_t> saved = {{"Coins", 100}, {"Current_Level_Index", 4}};
        EXPECT_EQ(Ints_On_Disk(Db), saved);
    }
}

TEST_F(Key_Value_Store_Test, A_Read_Only_Folder_Loads_The_Save_And_Says_It_Cannot_Save)
{
    {
        Key_Value_Store store;
        ASSERT_TRUE(store.Open(Db));
        store.Set_Int("Coins", 740);
    }
    const fs::path folder = fs::path(Db).parent_path();
    const std::string saved = Read_File(Db);
    // Root ignores permission bits, so a read-only mount stands in for the folder then.
    bool remounted = false;
    if (geteuid() == 0)
    {
        const fs::path disk = Dir / "ro";
        if (!Mount_Tmpfs(disk, "size=1m"))
            GTEST_SKIP() << "running as root and cannot mount a tmpfs: " << strerror(errno);
        // The copy has to be made before the remount below, which forbids all writing there.
        fs::copy_file(Db, disk / "store.db");
        ASSERT_EQ(mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m"), 0)
            << strerror(errno);
        // From here on both ways of setting up look the same: Db names a save in a place that
        // cannot be written, and saved holds its bytes.
        Db = (disk / "store.db").string();
        remounted = true;
    }
    else
    {
        // Read and execute still allow listing the folder and opening its files, but not creating
        // new ones, such as those SQLite puts beside a database.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    }

    Capture.Take_Lines();
    {
        Key_Value_Store store;
        EXPECT_FALSE(store.Open(Db));
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].text.find("progress cannot be saved"), std::string::npos) << Errors()[0].text;
        EXPECT_EQ(store.Get_Int("Coins"), 740);
        store.Write_Batch([&] { store.Set_Int("Coins", 1); });
        // The session sees its own write, while the comparison below shows that the file kept its
        // old bytes.
        EXPECT_EQ(store.Get_Int("Coins"), 1);
    }
    EXPECT_EQ(Read_File(Db), saved);
    // Either way the change is undone before TearDown, which could not delete a mounted or
    // write-protected folder.
    if (remounted)
        umount2(fs::path(Db).parent_path().c_str(), MNT_DETACH);
    else
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
}

// A browser keeps the save by copying the save folder's files into its own storage after each
// save: a copy taken in the middle of a batch must open as the last commit left it, one taken
// after the commit with the whole batch.
TEST_F(Key_Value_Store_Test, A_Copy_Of_The_Files_Opens_As_The_Last_Commit_Left_Them)
{
    Key_Value_Store store;
    ASSERT_TRUE(store.Open(Db));
    store.Set_Int("Coins", 10);
    // The counter is compared with later readings instead of a fixed number, so it does not matter
    // how many writes opening the store needed.
    const uint64_t committed = store.Durable_Writes();
    EXPECT_GT(committed, 0u) << "a write outside a batch reaches the file at once";
    auto copy_folder = [&](const fs::path& to)
    {
        // Copies every file in the folder, not just the database: SQLite may keep part of its
        // state in files beside it, and a copy without them could miss commits.
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(fs::path(Db).parent_path()))
            fs::copy_file(entry.path(), to / entry.path().filename());
    };

    store.Begin_Batch();
    store.Set_Int("Coins", 99);
    // More than the page cache holds: part of the open batch is written to the files already.
    for (int i = 0; i < 400; ++i)
        store.Set_String("Big_" + std::to_string(i), std::string(10000, char('a' + i % 26)));
    // An unchanged counter tells the code that copies the folder that there is nothing new to keep
    // yet.
    EXPECT_EQ(store.Durable_Writes(), committed) << "an open batch is not durable";
    copy_folder(Dir / "mid_batch");
    ASSERT_TRUE(store.Commit_Batch());
    EXPECT_GT(store.Durable_Writes(), committed);
    copy_folder(Dir / "after_commit");
    store.Close();

    struct Case
    {
        const char* folder;
        int coins;
        bool has_batch;
    };
    // The first and the last big key are both checked, so a batch that arrived in part would show.
    // The mid-batch copy has to give the 10 committed before, not 99.
    for (const Case& c : {Case{"mid_batch", 10, false}, Case{"after_commit", 99, true}})
    {
        SCOPED_TRACE(c.folder);
        Key_Value_Store copy;
        // The copy has to open without complaint, although part of an unfinished batch may lie in
        // its files.
        ASSERT_TRUE(copy.Open((Dir / c.folder / fs::path(Db).filename()).string()));
        EXPECT_EQ(copy.Get_Int("Coins"), c.coins);
        EXPECT_EQ(copy.Has_Key("Big_0"), c.has_batch);
        EXPECT_EQ(copy.Has_Key("Big_399"), c.has_batch);
        if (c.has_batch)
        {
            // 399 % 26 is 9, so the value is 10,000 times the letter j; a cut or mixed-up page
            // would not match.
            EXPECT_EQ(copy.Get_String("Big_399"), std::string(10000, char('a' + 399 % 26)));
        }
    }
}
