// The host for builds with SDL, as a phone needs it: content through SDL_RWops (it may live
// inside the app package), the data folder from SDL_GetPrefPath, links through SDL_OpenURL.
#include "platform/backend/Host.h"

#include "platform/backend/common/Posix_Files.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace
{
std::string Take_Sdl_Path(char* path)
{
    std::string text = path ? path : "";
    SDL_free(path);
    return text;
}
} // namespace

bool Host::Read_File(const std::string& path, std::string& bytes, std::string& error, size_t max_bytes)
{
    bytes.clear();
    std::error_code ec;
    // What is on disk must be a regular file within the cap: SDL would wait on a pipe for ever.
    // Inside an app package nothing is on disk, and SDL alone can tell.
    if (!Posix_Files::Check(path, error, max_bytes) && error != Host::No_Such_File)
        return false;
    error.clear();
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file)
    {
        // Inside an app package nothing is on disk, so a failed open is all there is to go by.
        error = std::filesystem::exists(path, ec) ? "cannot open the file" : Host::No_Such_File;
        return false;
    }
    const Sint64 size = SDL_RWsize(file);
    if (size < 0)
    {
        // A folder opens on some systems; it has no size.
        SDL_RWclose(file);
        error = "not a file";
        return false;
    }
    if (Uint64(size) > max_bytes)
    {
        SDL_RWclose(file);
        error = "larger than " + std::to_string(max_bytes) + " bytes";
        return false;
    }
    bytes.resize(size_t(size));
    const size_t got = bytes.empty() ? 0 : SDL_RWread(file, bytes.data(), 1, bytes.size());
    SDL_RWclose(file);
    if (got != bytes.size())
    {
        bytes.clear();
        error = "cannot read the file";
        return false;
    }
    return true;
}

Host::e_Path_Kind Host::Path_Kind(const std::string& path)
{
    const e_Path_Kind kind = Posix_Files::Kind(path);
    if (kind != e_Path_Kind::Missing)
        return kind;
    // Inside an app package nothing is on disk: a file there is one SDL can open.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file)
        return e_Path_Kind::Missing;
    SDL_RWclose(file);
    return e_Path_Kind::File;
}

std::string Host::Program_Dir()
{
    return Take_Sdl_Path(SDL_GetBasePath());
}

std::string Host::User_Data_Dir()
{
#if defined(__linux__) && !defined(__ANDROID__)
    // SDL takes an empty XDG_DATA_HOME for a folder and would put the save at the root, and
    // gives up without HOME: the desktop's rules, as the build without SDL keeps them.
    return Posix_Files::Desktop_Data_Dir();
#else
    return Take_Sdl_Path(SDL_GetPrefPath("StompCity", "StompCity"));
#endif
}

std::string Host::Connectivity_Check_Url(const std::string& configured)
{
#ifdef __EMSCRIPTEN__
    // The page's own folder answers; the start time in the query keeps an earlier visit's
    // cached answer out.
    char* own = reinterpret_cast<char*>(static_cast<intptr_t>(EM_ASM_INT({
        if (typeof location == "undefined" || location.protocol.indexOf("http") != 0)
            return 0;
        const url = new URL("stomp.html", location.href).href + "?connectivity=" + Date.now();
        const size = lengthBytesUTF8(url) + 1;
        const text = _malloc(size);
        stringToUTF8(url, text, size);
        return text;
    })));
    if (own)
    {
        std::string url = own;
        std::free(own);
        return url;
    }
#endif
    return configured;
}

bool Host::Open_Url(const std::string& url, std::string& error)
{
    if (SDL_OpenURL(url.c_str()) == 0)
        return true;
    error = SDL_GetError();
    return false;
}
