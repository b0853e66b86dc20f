#pragma once

#include <string>

// Keeps a second game off a save folder: two runs on one save would each write their own
// progress over the other's. The lock is on "save.lock" in the folder and is held while the game
// runs; the system lets go of it however the process ends, so the file a killed run leaves
// behind is simply taken over by the next.
class Save_Folder_Lock
{
public:
    static constexpr const char* File_Name = "save.lock";

    Save_Folder_Lock() = default;
    ~Save_Folder_Lock();
    Save_Folder_Lock(const Save_Folder_Lock&) = delete;
    Save_Folder_Lock& operator=(const Save_Folder_Lock&) = delete;

    // False with the reason in error when another game holds the folder or no lock can be made.
    bool Take(const std::string& folder, std::string& error);
    void Release();

private:
    int Fd = -1;
};
