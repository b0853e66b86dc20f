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

// Reads a whole file. False with the reason in error (and nothing in bytes) when it is missing,
// unreadable or larger than max_bytes.
bool Read_File(const std::string& path, std::string& bytes, std::string& error,
               size_t max_bytes = size_t(-1));

enum class e_Path_Kind
{
    Missing,
    File,
    Folder,
    Other
};
// What a path names, following links. Content inside an app package counts as a file.
e_Path_Kind Path_Kind(const std::string& path);

// Creates a folder with its parents (new ones private to the player). False with the reason
// when it is not a folder afterwards.
bool Make_Folder(const std::string& path, std::string& error);

// Appends text to a file in the player's data folder, creating it private to the player. A
// symbolic link in its place is refused: nothing may steer the game's writes elsewhere.
bool Append_File(const std::string& path, const std::string& text, std::string& error);

// The folder holding the program, ending in '/'; empty when it cannot be told.
std::string Program_Dir();

// The player's data folder for this game (created, private to the player), ending in '/'; empty
// when there is none.
std::string User_Data_Dir();

// Hands an http or https address to the system's browser. False with the reason when it cannot.
bool Open_Url(const std::string& url, std::string& error);
} // namespace Host
