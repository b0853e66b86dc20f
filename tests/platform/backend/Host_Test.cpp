/*
 * Runs Host's file and folder calls on real files, pipes and links in a temporary folder that is
 * made anew for a test and removed after it. The calls report failure through a false result and
 * an error text, and the tests check both, along with what is left on disk. Much of the care goes
 * to paths that could block or mislead the game, such as pipes, devices and symbolic links.
 */
#include "platform/backend/Host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
class Host_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Named by process alone, so tests of one process share the path in turn and depend on the
        // wipe here, while processes running side by side stay apart.
        Dir = fs::temp_directory_path() / ("stomp_host_" + std::to_string(getpid()));
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }
    fs::path Dir;
};
} // namespace

TEST_F(Host_Test, Reads_Whole_Files_Within_A_Ceiling)
{
    std::ofstream(Dir / "ten.txt") << "0123456789";
    fs::create_symlink(Dir / "ten.txt", Dir / "link.txt");
    ASSERT_EQ(mkfifo((Dir / "pipe").c_str(), 0600), 0);
    struct Case
    {
        fs::path path;
        size_t max_bytes;
        bool ok;
        const char* reason;
    };
    // size_t(-1) is the largest size and so no ceiling. The ceiling is inclusive: ten bytes pass
    // at 10 and fail at 9.
    const Case cases[] = {
        {Dir / "ten.txt", size_t(-1), true, ""},
        {Dir / "ten.txt", 10, true, ""},
        {Dir / "ten.txt", 9, false, "larger than 9 bytes"},
        {Dir / "none.txt", size_t(-1), false, Host::No_Such_File},
        {Dir, size_t(-1), false, "not a file"},
        {Dir / "link.txt", size_t(-1), true, ""},
        // Neither may hold the game: a pipe nobody writes to, a device that never ends.
        {Dir / "pipe", size_t(-1), false, "not a regular file"},
        {"/dev/zero", size_t(-1), false, "not a regular file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path.string() + " max " + std::to_string(c.max_bytes));
        // Declared inside the loop so a case starts with both empty; a failed read has to leave no
        // partial bytes, and a success no error text.
        std::string bytes, error;
        EXPECT_EQ(Host::Read_File(c.path.string(), bytes, error, c.max_bytes), c.ok);
        EXPECT_EQ(bytes, c.ok ? "0123456789" : "");
        EXPECT_EQ(error, c.reason);
        error.clear();
        // Has to reach the same verdict with the same reason as the read, so a caller can ask
        // first without loading.
        EXPECT_EQ(Host::Check_File(c.path.string(), error, c.max_bytes), c.ok);
        EXPECT_EQ(error, c.reason);
    }
}

TEST_F(Host_Test, Appends_Privately_And_Never_Through_A_Link)
{
    const fs::path log = Dir / "events.jsonl";
    std::string error;
    ASSERT_TRUE(Host::Append_File(log.string(), "one\n", error)) << error;
    ASSERT_TRUE(Host::Append_File(log.string(), "two\n", error)) << error;
    std::string bytes;
    ASSERT_TRUE(Host::Read_File(log.string(), bytes, error));
    EXPECT_EQ(bytes, "one\ntwo\n");
    struct stat info = {};
    ASSERT_EQ(stat(log.c_str(), &info), 0);
    // The mask drops the file type bits. Owner read and write is expected whatever the umask:
    // plain creation at 0666 under a umask of 022 would give 0644.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A link planted where the file goes must not steer the write elsewhere.
    const fs::path target = Dir / "elsewhere.txt";
    std::ofstream(target) << "keep";
    const fs::path planted = Dir / "planted.jsonl";
    fs::create_symlink(target, planted);
    EXPECT_FALSE(Host::Append_File(planted.string(), "evil\n", error));
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    ASSERT_TRUE(Host::Read_File(target.string(), bytes, error));
    EXPECT_EQ(bytes, "keep");

    // Nor may a pipe in its place hold the game until someone reads it.
    const fs::path pipe = Dir / "pipe.jsonl";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(Host::Append_File(pipe.string(), "lost\n", error));
    EXPECT_EQ(error, "not a regular file");
}

TEST_F(Host_Test, Knows_Where_The_Program_Is)
{
    const std::string dir = Host::Program_Dir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST_F(Host_Test, Tells_What_A_Path_Names_Following_Links)
{
    std::ofstream(Dir / "file.txt") << "x";
    fs::create_directories(Dir / "folder");
    fs::create_symlink(Dir / "file.txt", Dir / "link_to_file");
    fs::create_symlink(Dir / "folder", Dir / "link_to_folder");
    fs::create_symlink(Dir / "gone", Dir / "dangling");
    ASSERT_EQ(mkfifo((Dir / "pipe").c_str(), 0600), 0);
    using K = Host::e_Path_Kind;
    // Links count as what they lead to, so a dangling one is missing. A file used as a folder also
    // makes the path missing; a pipe exists but is neither file nor folder.
    const std::pair<fs::path, K> cases[] = {
        {Dir / "file.txt", K::File},          {Dir / "folder", K::Folder},    {Dir / "link_to_file", K::File},
        {Dir / "link_to_folder", K::Folder},  {Dir / "dangling", K::Missing}, {Dir / "none", K::Missing},
        {Dir / "file.txt" / "x", K::Missing}, {Dir / "pipe", K::Other},       {"", K::Missing},
    };
    for (const auto& [path, kind] : cases)
        EXPECT_EQ(Host::Path_Kind(path.string()), kind) << path;
}

TEST_F(Host_Test, Makes_Private_Folders_With_Their_Parents)
{
    std::string error;
    const fs::path deep = Dir / "a" / "b" / "c";
    ASSERT_TRUE(Host::Make_Folder(deep.string(), error)) << error;
    EXPECT_TRUE(fs::is_directory(deep));
    // Masked to the permission bits; owner_all is 0700, so group and others get nothing.
    EXPECT_EQ(fs::status(deep).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(Host::Make_Folder(deep.string(), error)) << "an existing folder is fine";

    // A file in the way is reported, and stays as it was.
    std::ofstream(Dir / "taken") << "keep";
    error.clear();
    EXPECT_FALSE(Host::Make_Folder((Dir / "taken").string(), error));
    EXPECT_FALSE(error.empty());
    // Here the file stands where a parent folder would have to be.
    EXPECT_FALSE(Host::Make_Folder((Dir / "taken" / "below").string(), error));
    std::string bytes, ignored;
    ASSERT_TRUE(Host::Read_File((Dir / "taken").string(), bytes, ignored));
    EXPECT_EQ(bytes, "keep");
}
