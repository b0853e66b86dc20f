#include "platform/backend/common/Posix_Files.h"

#include "platform/backend/Host.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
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

bool Posix_Files::Read(const std::string& path, std::string& bytes, std::string& error, size_t max_bytes)
{
    bytes.clear();
    Fd fd{open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (fd.Value < 0)
    {
        error = errno == ENOENT ? Host::No_Such_File : std::strerror(errno);
        return false;
    }
    struct stat info = {};
    if (fstat(fd.Value, &info) != 0 || !S_ISREG(info.st_mode))
    {
        error = "not a file";
        return false;
    }
    if (size_t(info.st_size) > max_bytes)
    {
        error = "larger than " + std::to_string(max_bytes) + " bytes";
        return false;
    }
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
    Fd fd{open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)};
    if (fd.Value < 0)
    {
        error = errno == ELOOP ? "a symbolic link is in its place; not following it" : std::strerror(errno);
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
    if (Kind(path) == Host::e_Path_Kind::Folder)
        return true;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (Kind(path) != Host::e_Path_Kind::Folder)
    {
        error = ec ? ec.message() : "not a folder";
        return false;
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    return true;
}
