// The host for builds without SDL: the desktop's own calls.
#include "platform/backend/Host.h"

#include "platform/backend/common/Posix_Files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace
{
// Browsers started earlier, reaped when the next one starts so none stays a zombie for long.
std::vector<pid_t> g_Children;

void Reap_Children()
{
    for (auto it = g_Children.begin(); it != g_Children.end();)
    {
        int status = 0;
        pid_t done = waitpid(*it, &status, WNOHANG);
        if (done == *it || (done < 0 && errno == ECHILD))
            it = g_Children.erase(it);
        else
            ++it;
    }
}
} // namespace

bool Host::Read_File(const std::string& path, std::string& bytes, std::string& error, size_t max_bytes)
{
    return Posix_Files::Read(path, bytes, error, max_bytes);
}

Host::e_Path_Kind Host::Path_Kind(const std::string& path)
{
    return Posix_Files::Kind(path);
}

bool Host::Make_Folder(const std::string& path, std::string& error)
{
    return Posix_Files::Make_Folder(path, error);
}

bool Host::Append_File(const std::string& path, const std::string& text, std::string& error)
{
    return Posix_Files::Append(path, text, error);
}

std::string Host::Program_Dir()
{
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return "";
    buffer[n] = '\0';
    std::string dir = fs::path(buffer).parent_path().string();
    return dir.empty() ? dir : dir + "/";
}

std::string Host::User_Data_Dir()
{
    // The place SDL_GetPrefPath("StompCity", "StompCity") picks on desktop Linux.
    fs::path dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        dir = fs::path(xdg) / "StompCity" / "StompCity";
    else if (const char* home = std::getenv("HOME"); home && *home)
        dir = fs::path(home) / ".local" / "share" / "StompCity" / "StompCity";
    else
        return "";
    std::error_code ec;
    if (!fs::exists(dir, ec))
    {
        fs::create_directories(dir, ec);
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    return dir.string() + "/";
}

bool Host::Open_Url(const std::string& url, std::string& error)
{
    Reap_Children();
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // No shell: the address is one argument, whatever it holds.
    int status = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    if (status != 0)
    {
        error = std::string("could not start xdg-open: ") + std::strerror(status);
        return false;
    }
    g_Children.push_back(child);
    return true;
}
