// The user's folders and the executable's folder, as the whole program
// sees them.
//
// A user folder is the one the settings key names under the folder's name,
// else the one the environment gives ($XDG_DATA_HOME/RI Radadi/KAV ZQ12/
// <name>/, the game devices' own rule), which is then stored under the key.
// The key's value is outside input: one that is not an absolute path that
// is or can be made a folder is ignored, said once on stderr (Main_Report)
// and left in the key for a later start, and the environment's folder
// serves. A folder that cannot be made is said once too.
// Main_InstallUserFolders makes the same look-up the source of the game
// devices before the file system mounts them, so that "SAVES:" and
// Main_GetSavesFolder (and likewise the other three) name one folder.
//
// The four getters keep their answer for the life of the process and make
// the folder when it is missing; null when it cannot be had.
#pragma once
#include <cstdint>

constexpr const char* MAIN_REGISTRY_KEY = "Software\\RI Radadi\\KAV ZQ12";
constexpr int32_t MAIN_PATH_CAPACITY = 260;

// Paths end in '/'; 0 when the folder is unknown or does not fit. Only the
// key's folder is made here, to see that it can serve.
int Main_GetUserFolder(char* output, const char* folder_name, int32_t capacity);
const char* Main_GetSavesFolder();
const char* Main_GetCacheFolder();
const char* Main_GetShoesFolder();
const char* Main_GetOnlineDataFolder();
// Without a final separator.
const char* Main_GetExecutableFolder();

// Hands the look-up to the game devices (which make the folders but leave
// the key to the getters); the entry calls it before the start-up hooks.
void Main_InstallUserFolders();
