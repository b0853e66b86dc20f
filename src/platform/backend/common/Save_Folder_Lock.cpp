#include "platform/backend/common/Save_Folder_Lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

Save_Folder_Lock::~Save_Folder_Lock()
{
    Release();
}

bool Save_Folder_Lock::Take(const std::string& folder, std::string& error)
{
    Release();
    const std::string path = folder + "/" + File_Name;
    // No link followed and no pipe waited on: the file is only ever the game's own.
    const int fd =
        open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0)
    {
        error = path + ": cannot be made (" +
                (errno == ELOOP ? std::string("a symbolic link is in its place") : std::strerror(errno)) +
                ")";
        return false;
    }
    struct stat info = {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        close(fd);
        error = path + ": not a regular file";
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        const int why = errno;
        // The holder wrote its process number there.
        char text[32] = {};
        const ssize_t n = pread(fd, text, sizeof text - 1, 0);
        close(fd);
        const std::string holder = n > 0 ? std::string(text, size_t(n)) : std::string();
        if (why == EWOULDBLOCK)
            error = "another game is running on the save folder " + folder +
                    (holder.empty() ? std::string() : " (process " + holder + ")") + "; close it first";
        else
            error = path + ": cannot be locked (" + std::strerror(why) + ")";
        return false;
    }
    const std::string pid = std::to_string(getpid());
    if (ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) < 0)
    {
        // Only a note for the person who finds the folder in use; the lock holds without it.
    }
    Fd = fd;
    return true;
}

void Save_Folder_Lock::Release()
{
    if (Fd < 0)
        return;
    // Closing lets go of the lock; the file stays for the next run to take over.
    close(Fd);
    Fd = -1;
}
