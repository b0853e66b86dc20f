#include "platform/backend/common/Posix_Files.h"

#include "platform/backend/Host.h"
#include "platform/util/Log.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
struct Fd
{
    int Value = -1;
    ~Fd()
    {
        if (Value >= 0)
            close(Value);
    }
};
} // namespace

namespace
{
// What stat tells of a file the game means to read: a regular file of at most max_bytes.
bool Readable(const struct stat& info, std::string& error, size_t max_bytes)
{
    if (!S_ISREG(info.st_mode))
    {
        // A pipe or a device would never end (or never start); a folder is no file.
        error = S_ISDIR(info.st_mode) ? "not a file" : "not a regular file";
        return false;
    }
    if (info.st_size < 0 || uint64_t(info.st_size) > max_bytes)
    {
        error = "larger than " + std::to_string(max_bytes) + " bytes";
        return false;
    }
    return true;
}
} // namespace

bool Posix_Files::Check(const std::string& path, std::string& error, size_t max_bytes)
{
    struct stat info = {};
    if (stat(path.c_str(), &info) != 0)
    {
        error = errno == ENOENT ? Host::No_Such_File : std::strerror(errno);
        return false;
    }
    return Readable(info, error, max_bytes);
}

bool Posix_Files::Read(const std::string& path, std::string& bytes, std::string& error, size_t max_bytes)
{
    bytes.clear();
    // Non-blocking: opening a pipe planted in a file's place must not wait for a writer.
    Fd fd{open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (fd.Value < 0)
    {
        error = errno == ENOENT ? Host::No_Such_File : std::strerror(errno);
        return false;
    }
    struct stat info = {};
    if (fstat(fd.Value, &info) != 0)
    {
        error = std::strerror(errno);
        return false;
    }
    if (!Readable(info, error, max_bytes))
        return false;
    bytes.resize(size_t(info.st_size));
    size_t got = 0;
    while (got < bytes.size())
    {
        ssize_t n = read(fd.Value, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            error = n < 0 ? std::strerror(errno) : "the file shrank while it was read";
            bytes.clear();
            return false;
        }
        got += size_t(n);
    }
    return true;
}

bool Posix_Files::Append(const std::string& path, const std::string& text, std::string& error)
{
    // Non-blocking: a pipe planted in the file's place must not hold the game until it is read.
    Fd fd{open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
               0600)};
    if (fd.Value < 0)
    {
        error = errno == ELOOP   ? "a symbolic link is in its place; not following it"
                : errno == ENXIO ? "not a regular file"
                                 : std::strerror(errno);
        return false;
    }
    struct stat info = {};
    if (fstat(fd.Value, &info) != 0 || !S_ISREG(info.st_mode))
    {
        error = "not a regular file";
        return false;
    }
    size_t done = 0;
    while (done < text.size())
    {
        ssize_t n = write(fd.Value, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            error = n < 0 ? std::strerror(errno) : "write failed";
            return false;
        }
        done += size_t(n);
    }
    return true;
}

Host::e_Path_Kind Posix_Files::Kind(const std::string& path)
{
    struct stat info = {};
    if (path.empty() || stat(path.c_str(), &info) != 0)
        return Host::e_Path_Kind::Missing;
    if (S_ISREG(info.st_mode))
        return Host::e_Path_Kind::File;
    return S_ISDIR(info.st_mode) ? Host::e_Path_Kind::Folder : Host::e_Path_Kind::Other;
}

bool Posix_Files::Make_Folder(const std::string& path, std::string& error)
{
    if (path.empty())
    {
        error = "no folder named";
        return false;
    }
    // Each level in turn, so that every folder made here, not only the last, is the player's.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1))
    {
        const std::string part = path.substr(0, end);
        struct stat info = {};
        if (!part.empty() && part.back() != '/' && stat(part.c_str(), &info) != 0)
        {
            if (errno != ENOENT)
            {
                error = part + ": " + std::strerror(errno);
                return false;
            }
            if (mkdir(part.c_str(), 0700) == 0)
                chmod(part.c_str(), 0700); // mkdir's mode passes through the umask
            else if (errno != EEXIST)
            {
                error = part + ": " + std::strerror(errno);
                return false;
            }
        }
        else if (!part.empty() && part.back() != '/' && !S_ISDIR(info.st_mode))
        {
            error = part + ": not a folder";
            return false;
        }
        if (end == std::string::npos)
            return true;
    }
}

bool Posix_Files::Check_Own(const std::string& path, std::string& error)
{
    struct stat info = {};
    if (lstat(path.c_str(), &info) != 0)
    {
        if (errno == ENOENT)
            return true;
        error = std::strerror(errno);
        return false;
    }
    if (S_ISREG(info.st_mode))
        return true;
    error = S_ISLNK(info.st_mode) ? "a symbolic link, not followed" : "not a regular file";
    return false;
}

std::string Posix_Files::Desktop_Data_Dir()
{
    // Only an absolute folder: a relative one would move with the folder the game is started from.
    auto absolute = [](const char* value) { return value && value[0] == '/'; };
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); absolute(xdg))
        base = xdg;
    else if (const char* home = std::getenv("HOME"); absolute(home))
        base = std::string(home) + "/.local/share";
    else if (const passwd* user = getpwuid(getuid()); user && absolute(user->pw_dir))
    {
        base = std::string(user->pw_dir) + "/.local/share";
        Log::Alert("HOME is not set to a folder; the save is kept under the account's home, " + base);
    }
    else
        return "";
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    const std::string dir = base + "/StompCity/StompCity";
    std::string problem;
    Make_Folder(dir, problem); // a folder that cannot be made is reported by its first use
    return dir + "/";
}
