#include "shell/folders/user_folders.h"

#include <cstring>

#include "engine/file/game_devices.h"
#include "platform/file_paths.h"
#include "platform/registry.h"
#include "shell/main/run/main_run.h"

namespace user_folders_local {

struct FOLDER_CACHE {
  char path[MAIN_PATH_CAPACITY];
  int32_t ready;
};
// Indexed as the game devices number the folders.
FOLDER_CACHE folders[FILEGAME_FOLDER_COUNT] = {};
char executable_folder[MAIN_PATH_CAPACITY] = "";
int32_t executable_ready = 0;

// Each ignored key value and each folder that cannot be made is reported
// once, though the devices and the getters both look.
enum SAID : uint8_t { SAID_KEY = 1, SAID_FOLDER = 2 };
uint8_t said[FILEGAME_FOLDER_COUNT] = {};

int FirstTime(const char* folder_name, uint8_t what) {
  for (int32_t i = 0; i < FILEGAME_FOLDER_COUNT; ++i) {
    if (std::strcmp(folder_name, FileGame_GetUserFolderName(i)) != 0) continue;
    if (said[i] & what) return 0;
    said[i] |= what;
  }
  return 1;
}

// Why the key's folder cannot serve, or null when it can: the value is
// outside input, so it must be an absolute path that is, or can be made, a
// folder. Making it is the only sure test.
const char* KeyFolderProblem(const char* path) {
  if (path[0] != '/') return "not an absolute folder";
  int32_t error = 0;
  if (!PlatformFile_CreateFolders(path, &error)) return error ? std::strerror(error) : "not a folder";
  return nullptr;
}

// The folder the key names, else the environment's. *keep_key is 1 when
// the key holds a value that must not be written over: the one in use, or
// one that cannot be used now (a disk that is not there today).
int FindFolder(char* output, const char* folder_name, int32_t capacity, int* keep_key) {
  *keep_key = 0;
  if (!output || !folder_name || !*folder_name || capacity <= 1) return 0;
  if (PlatformRegistry_ReadString(MAIN_REGISTRY_KEY, folder_name, output, static_cast<uint32_t>(capacity)) &&
      *output) {
    size_t length = std::strlen(output);
    const char* problem = "no room for a final '/'";  // rebuilt and stored over
    if (output[length - 1] == '/' || length + 2 <= static_cast<size_t>(capacity)) {
      if (output[length - 1] != '/') {
        output[length] = '/';
        output[length + 1] = 0;
      }
      *keep_key = 1;
      problem = KeyFolderProblem(output);
      if (!problem) return 1;
    }
    if (FirstTime(folder_name, SAID_KEY))
      Main_Report("ignoring \"%s\"=%s from the settings key: %s", folder_name, output, problem);
  }
  return FileGame_GetDefaultUserFolder(folder_name, output, capacity);
}

// Makes the folder; says once why when it cannot.
int MakeFolder(const char* folder_name, const char* path) {
  int32_t error = 0;
  if (PlatformFile_CreateFolders(path, &error)) return 1;
  if (FirstTime(folder_name, SAID_FOLDER)) Main_Report("cannot make the folder %s: %s", path, std::strerror(error));
  return 0;
}

// The devices mount while the file system starts, before this process
// holds the single-instance lock, so they leave the key alone: the getters
// record the folder once the program runs. Both find it with the same
// capacity, so both find the same folder.
int DeviceFolder(int32_t folder, char16_t* output, int32_t capacity) {
  if (capacity <= 0) return 0;
  output[0] = 0;
  char path[MAIN_PATH_CAPACITY];
  int keep_key = 0;
  const char* name = FileGame_GetUserFolderName(folder);
  if (!FindFolder(path, name, MAIN_PATH_CAPACITY, &keep_key) || !MakeFolder(name, path)) return 0;
  return PlatformFile_Utf8ToWide(path, output, static_cast<uint32_t>(capacity)) >= 0;
}

const char* CachedFolder(int32_t folder) {
  FOLDER_CACHE& cache = folders[folder];
  if (cache.ready) return cache.path;
  char path[MAIN_PATH_CAPACITY];
  if (!Main_GetUserFolder(path, FileGame_GetUserFolderName(folder), MAIN_PATH_CAPACITY)) return nullptr;
  if (!MakeFolder(FileGame_GetUserFolderName(folder), path)) return nullptr;
  std::memcpy(cache.path, path, sizeof(path));
  cache.ready = 1;
  return cache.path;
}

}  // namespace user_folders_local

int Main_GetUserFolder(char* output, const char* folder_name, int32_t capacity) {
  int keep_key = 0;
  if (!user_folders_local::FindFolder(output, folder_name, capacity, &keep_key)) return 0;
  if (!keep_key) PlatformRegistry_WriteString(MAIN_REGISTRY_KEY, folder_name, output);
  return 1;
}

const char* Main_GetSavesFolder() { return user_folders_local::CachedFolder(FILEGAME_FOLDER_SAVES); }
const char* Main_GetCacheFolder() { return user_folders_local::CachedFolder(FILEGAME_FOLDER_CACHE); }
const char* Main_GetShoesFolder() { return user_folders_local::CachedFolder(FILEGAME_FOLDER_SHOES); }
const char* Main_GetOnlineDataFolder() { return user_folders_local::CachedFolder(FILEGAME_FOLDER_ONLINE_DATA); }

const char* Main_GetExecutableFolder() {
  namespace L = user_folders_local;
  if (L::executable_ready) return L::executable_folder;
  if (!PlatformFile_GetExecutableFolder(L::executable_folder, MAIN_PATH_CAPACITY)) return nullptr;
  L::executable_ready = 1;
  return L::executable_folder;
}

void Main_InstallUserFolders() { FileGame_SetUserFolderSource(&user_folders_local::DeviceFolder); }
