/*
 * Builds five pairs of a disk device with a chroot or save device on top, and finds the native
 * folder for each pair. Main_MountGameDevices walks kRows; the row number also selects the disk,
 * the root buffer and, through DeviceOfRow, the upper device, so these orders must agree. The
 * devices live in one static object that the getters share. A folder source has to be installed
 * before mounting, since it is read only there.
 */
#include "engine/file/game_devices.h"

#include <cstdio>

#include "engine/file/file_system.h"
#include "platform/file.h"
#include "platform/file_paths.h"

namespace game_devices_local {

// Indexed by FILEGAME_FOLDER: the one list of the user folders' names.
const char* const kUserFolderNames[FILEGAME_FOLDER_COUNT] = {"shoes", "Online Data", "Saves", "Cache"};

FILEGAME_FOLDER_SOURCE folder_source = nullptr;

struct GAME_DEVICES {
  KZWIN32FILEDEVICE disks[5];
  // The two chroot devices get their name hash here, because mounting applies prefix_hash to save
  // rows only; these values must equal the ones in kRows.
  MAIN_GAME_CHROOT_DEVICE dvd{0x0F1A11C7};
  MAIN_GAME_SAVESHOE_DEVICE shoes;
  MAIN_GAME_ONLINESYNC_DEVICE online_data;
  MAIN_GAME_SAVEGAME_DEVICE saves;
  MAIN_GAME_CHROOT_DEVICE tmp{0x61DEDD9C};
  char16_t roots[5][KZCHROOTFILEDEVICE_PATH];
};

// Built on the first call and kept until the program ends, so pointers handed out by the getters
// stay valid until then.
GAME_DEVICES& Devices() {
  static GAME_DEVICES devices;
  return devices;
}

// The mounting order of the game's devices, written out in one place.
struct GAME_DEVICE_ROW {
  uint32_t disk_hash;
  int32_t folder;  // -1: the executable's folder
  int32_t save;    // 1: a save device
  uint32_t prefix_hash;
};

constexpr GAME_DEVICE_ROW kRows[5] = {
    {0xCB3B8D3C, -1, 0, 0x0F1A11C7},                            // "DVD:"
    {0x10EC00B1, FILEGAME_FOLDER_SHOES, 1, 0x7A71FF59},         // "shoes:"
    {0x3B5F1F11, FILEGAME_FOLDER_ONLINE_DATA, 1, 0x97FC8593},   // "onlinedata:"
    {0x3C46F3AF, FILEGAME_FOLDER_SAVES, 1, 0x91E66273},         // "SAVES:"
    {0x4C17701D, FILEGAME_FOLDER_CACHE, 0, 0x61DEDD9C},         // "TMP:"
};

// What a save that was killed between its two last steps left in the
// folder (the roots are native paths: the disks under them have none).
void RemoveStagingLeftovers(const char16_t* root) {
  char folder[PLATFORM_PATH_CAPACITY];
  if (root[0] && PlatformFile_WideToUtf8(root, folder, sizeof(folder)) > 0)
    PlatformFile_RemoveStagingLeftovers(folder);
}

// Does not check row, so callers must keep it in 0..4. The list must follow the order of kRows.
KZCHROOTFILEDEVICE* DeviceOfRow(int32_t row) {
  GAME_DEVICES& d = Devices();
  KZCHROOTFILEDEVICE* devices[5] = {&d.dvd, &d.shoes, &d.online_data, &d.saves, &d.tmp};
  return devices[row];
}

}  // namespace game_devices_local

const char* FileGame_GetUserFolderName(int32_t folder) {
  if (folder < 0 || folder >= FILEGAME_FOLDER_COUNT) return nullptr;
  return game_devices_local::kUserFolderNames[folder];
}

int FileGame_GetDefaultUserFolder(const char* name, char* output, int32_t capacity) {
  if (!name || !*name || capacity <= 0) return 0;
  char data[PLATFORM_PATH_CAPACITY];
  if (!PlatformFile_GetUserDataFolder(data, sizeof(data))) return 0;
  int n = snprintf(output, static_cast<size_t>(capacity), "%s/RI Radadi/KAV ZQ12/%s/", data, name);
  // snprintf answers the length the full text needs, so n >= capacity means it was cut. A cut path
  // would name a different folder, hence the cleared output.
  if (n > 0 && n < capacity) return 1;
  output[0] = 0;
  return 0;
}

int FileGame_GetUserFolder(int32_t folder, char16_t* output, int32_t capacity) {
  if (capacity > 0) output[0] = 0;
  char path[PLATFORM_PATH_CAPACITY];
  // A folder number out of range becomes a null name, which FileGame_GetDefaultUserFolder refuses.
  // The folder is created from the UTF-8 path before the wide copy is made.
  if (capacity <= 0 || !FileGame_GetDefaultUserFolder(FileGame_GetUserFolderName(folder), path, sizeof(path)) ||
      !PlatformFile_CreateFolders(path, nullptr))
    return 0;
  return PlatformFile_Utf8ToWide(path, output, static_cast<uint32_t>(capacity)) >= 0;
}

int FileGame_GetExecutableFolder(char16_t* output, int32_t capacity) {
  if (capacity > 0) output[0] = 0;
  char path[PLATFORM_PATH_CAPACITY];
  if (capacity <= 0 || !PlatformFile_GetExecutableFolder(path, sizeof(path))) return 0;
  return PlatformFile_Utf8ToWide(path, output, static_cast<uint32_t>(capacity)) >= 0;
}

void Main_MountGameDevices(KZFILE* file_system) {
  using namespace game_devices_local;
  GAME_DEVICES& d = Devices();
  for (int32_t row = 0; row < 5; ++row) {
    KZWIN32FILEDEVICE& disk = d.disks[row];
    KZWIN32FILEDEVICE_MOUNT disk_record{KZWIN32FILEDEVICE_MOUNT_MAGIC, kRows[row].disk_hash,
                                        nullptr, ""};
    disk.Mount(&disk_record);
    // The devices are static, so a repeated call meets the same objects again; each is unlinked
    // before it is registered.
    disk.Unlink();
    file_system->RegisterDevice(&disk);
    char16_t* root = d.roots[row];
    FILEGAME_FOLDER_SOURCE source = folder_source ? folder_source : &FileGame_GetUserFolder;
    int known = kRows[row].folder < 0
                    ? FileGame_GetExecutableFolder(root, KZCHROOTFILEDEVICE_PATH)
                    : source(kRows[row].folder, root, KZCHROOTFILEDEVICE_PATH);
    // A failing source may have left text in the buffer. The device is still mounted and
    // registered, with an empty root, so the indexes of the others do not shift.
    if (!known) root[0] = 0;
    KZCHROOTFILEDEVICE* device = DeviceOfRow(row);
    if (kRows[row].save) {
      KZSAVEGAMEDEVICE_MOUNT record{{KZCHROOTFILEDEVICE_MOUNT_MAGIC, &disk, root},
                                    KZSAVEGAMEDEVICE_MOUNT_CHECK, u"SAVES"};
      device->Mount(&record);
      device->SetNameHash(kRows[row].prefix_hash);
      device->StoreCurrentFolder(u"");
      // Takes over the error state of the disk device below, so it can be read from the save
      // device.
      device->SetError(disk.GetErrorText());
      device->SetExtendedErrorCode(disk.GetExtendedErrorCode());
      RemoveStagingLeftovers(root);
    } else {
      KZCHROOTFILEDEVICE_MOUNT record{KZCHROOTFILEDEVICE_MOUNT_MAGIC, &disk, root};
      device->Mount(&record);
    }
    device->Unlink();
    file_system->RegisterDevice(device);
  }
}

void FileGame_SetUserFolderSource(FILEGAME_FOLDER_SOURCE source) {
  game_devices_local::folder_source = source;
}

void FileGame_MakeDvdDefault(KZFILE* file_system) {
  KZCHROOTFILEDEVICE* dvd = game_devices_local::DeviceOfRow(0);
  file_system->SetDefaultDevice(dvd);
  // The hash is stored beside the device pointer, so the two must change together.
  file_system->default_device_hash = dvd->GetNameHash();
}

KZCHROOTFILEDEVICE* FileGame_GetDevice(int32_t index) {
  if (index < 0 || index >= 5) return nullptr;
  return game_devices_local::DeviceOfRow(index);
}

KZWIN32FILEDEVICE* FileGame_GetDiskDevice(int32_t index) {
  if (index < 0 || index >= 5) return nullptr;
  return &game_devices_local::Devices().disks[index];
}
