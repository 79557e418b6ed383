// The game's five devices and the user folders under them.
//
// "DVD:" is a chroot device on the executable's folder; "shoes:",
// "onlinedata:" and "SAVES:" are save devices and "TMP:" a chroot device on
// the four user folders. Main_MountGameDevices builds them, and the file
// system's start-up hook calls it. The folders come from the source the
// application installs (its own getters, which also read its settings key)
// before the start-up hooks run; without one, from the environment's rule
// that FileGame_GetDefaultUserFolder spells.
#pragma once
#include <cstdint>

#include "engine/file/disk_device.h"
#include "engine/file/save_device.h"

class KZFILE;

// The game's classes; none changes an operation.
class MAIN_GAME_CHROOT_DEVICE : public KZCHROOTFILEDEVICE {
 public:
  explicit MAIN_GAME_CHROOT_DEVICE(uint32_t name_hash) { SetNameHash(name_hash); }
};
class MAIN_GAME_SAVEGAME_DEVICE : public KZSAVEGAMEDEVICE {};
class MAIN_GAME_SAVESHOE_DEVICE : public KZSAVEGAMEDEVICE {};
class MAIN_GAME_ONLINESYNC_DEVICE : public KZSAVEGAMEDEVICE {};

// The user folders, in mounting order of their devices.
enum FILEGAME_FOLDER : int32_t {
  FILEGAME_FOLDER_SHOES = 0,
  FILEGAME_FOLDER_ONLINE_DATA = 1,
  FILEGAME_FOLDER_SAVES = 2,
  FILEGAME_FOLDER_CACHE = 3,
};
constexpr int32_t FILEGAME_FOLDER_COUNT = 4;

// "shoes", "Online Data", "Saves" or "Cache"; null for no such folder.
const char* FileGame_GetUserFolderName(int32_t folder);
// The environment's rule for a user folder: the folder named under
// $XDG_DATA_HOME/RI Radadi/KAV ZQ12/ (UTF-8, with a final '/'). Nothing is
// created; 0 when the data folder is unknown or the path does not fit.
int FileGame_GetDefaultUserFolder(const char* name, char* output, int32_t capacity);
// One of the four by that rule, wide, created when missing.
int FileGame_GetUserFolder(int32_t folder, char16_t* output, int32_t capacity);
// The executable's folder, without a final separator.
int FileGame_GetExecutableFolder(char16_t* output, int32_t capacity);

// Where the user folders come from; null restores the environment's rule.
typedef int (*FILEGAME_FOLDER_SOURCE)(int32_t folder, char16_t* output, int32_t capacity);
void FileGame_SetUserFolderSource(FILEGAME_FOLDER_SOURCE source);

// Builds, mounts and registers the five game devices on file_system; each
// save device first clears its folder of the staged files that processes
// which no longer run left there.
void Main_MountGameDevices(KZFILE* file_system);
// Makes the game's "DVD:" the default device of file_system and records its
// name hash there, as the application's start-up does once the engine runs.
void FileGame_MakeDvdDefault(KZFILE* file_system);

// The game's devices in mounting order (0 "DVD:" ... 4 "TMP:") and the
// disk device under each.
KZCHROOTFILEDEVICE* FileGame_GetDevice(int32_t index);
KZWIN32FILEDEVICE* FileGame_GetDiskDevice(int32_t index);
