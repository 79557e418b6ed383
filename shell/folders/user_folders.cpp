#include "shell/folders/user_folders.h"

#include <cstring>

#include "engine/file/game_devices.h"
#include "platform/file_paths.h"
#include "platform/registry.h"

namespace user_folders_local {

struct FOLDER_CACHE {
  char path[MAIN_PATH_CAPACITY];
  int32_t ready;
};
// Indexed as the game devices number the folders.
FOLDER_CACHE folders[FILEGAME_FOLDER_COUNT] = {};
char executable_folder[MAIN_PATH_CAPACITY] = "";
int32_t executable_ready = 0;

// The folder the key names, else the environment's; *from_key tells which.
int FindFolder(char* output, const char* folder_name, int32_t capacity, int* from_key) {
  *from_key = 0;
  if (!output || !folder_name || !*folder_name || capacity <= 1) return 0;
  if (PlatformRegistry_ReadString(MAIN_REGISTRY_KEY, folder_name, output, static_cast<uint32_t>(capacity)) &&
      *output) {
    size_t length = std::strlen(output);
    *from_key = 1;
    if (output[length - 1] == '/') return 1;
    if (length + 2 <= static_cast<size_t>(capacity)) {
      output[length] = '/';
      output[length + 1] = 0;
      return 1;
    }
    *from_key = 0;
  }
  return FileGame_GetDefaultUserFolder(folder_name, output, capacity);
}

// The devices mount while the file system starts, before this process
// holds the single-instance lock, so they leave the key alone: the getters
// record the folder once the program runs. Both find it with the same
// capacity, so both find the same folder.
int DeviceFolder(int32_t folder, char16_t* output, int32_t capacity) {
  if (capacity <= 0) return 0;
  output[0] = 0;
  char path[MAIN_PATH_CAPACITY];
  int from_key = 0;
  if (!FindFolder(path, FileGame_GetUserFolderName(folder), MAIN_PATH_CAPACITY, &from_key) ||
      !PlatformFile_CreateFolders(path, nullptr))
    return 0;
  return PlatformFile_Utf8ToWide(path, output, static_cast<uint32_t>(capacity)) >= 0;
}

const char* CachedFolder(int32_t folder) {
  FOLDER_CACHE& cache = folders[folder];
  if (cache.ready) return cache.path;
  char path[MAIN_PATH_CAPACITY];
  if (!Main_GetUserFolder(path, FileGame_GetUserFolderName(folder), MAIN_PATH_CAPACITY)) return nullptr;
  if (!PlatformFile_CreateFolders(path, nullptr)) return nullptr;
  std::memcpy(cache.path, path, sizeof(path));
  cache.ready = 1;
  return cache.path;
}

}  // namespace user_folders_local

int Main_GetUserFolder(char* output, const char* folder_name, int32_t capacity) {
  int from_key = 0;
  if (!user_folders_local::FindFolder(output, folder_name, capacity, &from_key)) return 0;
  if (!from_key) PlatformRegistry_WriteString(MAIN_REGISTRY_KEY, folder_name, output);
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
