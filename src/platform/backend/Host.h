#pragma once

#include <cstddef>
#include <string>

// What differs between a desktop and a phone: where the program and the player's data live, how
// files are read (content may sit inside an app package) and how the system opens a link. The
// window build answers through SDL; a build without it through the desktop's own calls.
namespace Host
{
// The reason Read_File gives for a file that is not there.
inline constexpr const char* No_Such_File = "no such file";

// No file the game reads (content, scenarios, remote values, saves) is larger than this.
inline constexpr size_t Max_File_Bytes = size_t(8) * 1024 * 1024;

// Reads a whole file. False with the reason in error (and nothing in bytes) when it is missing,
// unreadable, larger than max_bytes or not a regular file (a pipe or device is never waited on).
bool Read_File(const std::string& path, std::string& bytes, std::string& error,
               size_t max_bytes = Max_File_Bytes);

// Whether Read_File would take the file, without reading it: for names given on the command line.
bool Check_File(const std::string& path, std::string& error, size_t max_bytes = Max_File_Bytes);

enum class e_Path_Kind
{
    Missing,
    File,
    Folder,
    Other
};
// What a path names, following links. Content inside an app package counts as a file.
e_Path_Kind Path_Kind(const std::string& path);

// Creates a folder with its parents; each folder it makes is private to the player (0700,
// whatever the umask). False with the reason when it is not a folder afterwards.
bool Make_Folder(const std::string& path, std::string& error);

// Appends text to a file in the player's data folder, creating it private to the player. A
// symbolic link in its place is refused: nothing may steer the game's writes elsewhere.
bool Append_File(const std::string& path, const std::string& text, std::string& error);

// Whether a file the game keeps in the player's data folder (the save, the event files) is absent
// or a regular file: a link, a pipe or a folder planted in its place is refused, never followed.
bool Check_Own_File(const std::string& path, std::string& error);

// The folder holding the program, ending in '/'; empty when it cannot be told.
std::string Program_Dir();

// The player's data folder for this game (created, private to the player), ending in '/'; empty
// when there is none.
std::string User_Data_Dir();

// The address a connectivity check can reach from here: the configured one, except in a browser
// page, which reaches another site only when that site answers with CORS headers: there it is
// an address of the page's own site.
std::string Connectivity_Check_Url(const std::string& configured);

// Hands an http or https address to the system's browser. False with the reason when it cannot.
bool Open_Url(const std::string& url, std::string& error);
} // namespace Host
