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

// POSIX leaves this declaration to the program. Open_Url passes it on so the child inherits the
// environment.
extern char** environ;

namespace fs = std::filesystem;

namespace
{
// Browsers started earlier, reaped when the next one starts so none stays a zombie for long.
std::vector<pid_t> g_Children;

// WNOHANG makes waitpid return 0 for a child still running, which keeps its entry. ECHILD means
// there is nothing left to wait for, so that entry goes too.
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

std::string Host::Program_Dir()
{
    char buffer[PATH_MAX];
    // readlink adds no terminator, so one byte is held back for it.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return "";
    buffer[n] = '\0';
    std::string dir = fs::path(buffer).parent_path().string();
    // An empty folder stays empty, because adding the slash would turn it into the root.
    // "/opt/game/app" gives "/opt/game/".
    return dir.empty() ? dir : dir + "/";
}

std::string Host::User_Data_Dir()
{
    // The place SDL_GetPrefPath("StompCity", "StompCity") picks on desktop Linux.
    return Posix_Files::Desktop_Data_Dir();
}

std::string Host::Connectivity_Check_Url(const std::string& configured)
{
    return configured;
}

bool Host::Open_Url(const std::string& url, std::string& error)
{
    Reap_Children();
    std::string program = "xdg-open";
    std::string argument = url;
    // argv wants writable strings, hence the local copies.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // No shell: the address is one argument, whatever it holds.
    int status = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (status != 0)
    {
        error = std::string("could not start xdg-open: ") + std::strerror(status);
        return false;
    }
    // Remembered for a later Reap_Children; success means started, not that the page opened.
    g_Children.push_back(child);
    return true;
}
