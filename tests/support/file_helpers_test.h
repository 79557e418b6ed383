// Shared helpers of the file-device tests: a temporary folder that is
// removed afterwards, the user folders pointed at it, and small file I/O.
#pragma once
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/file/disk_device.h"
#include "engine/file/file_local.h"
#include "engine/file/file_system.h"

namespace file_test {

inline int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  return remove(path);
}

struct TEMP_FOLDER {
  std::string path;
  TEMP_FOLDER() {
    char name[] = "/tmp/kzfile-XXXXXX";
    path = mkdtemp(name);
  }
  ~TEMP_FOLDER() { nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }
  std::string operator/(const std::string& name) const { return path + "/" + name; }
};

// Points XDG_DATA_HOME (and the other user folders) at a temporary folder.
struct USER_FOLDERS {
  TEMP_FOLDER home;
  std::string old_data;
  bool had_data = false;
  USER_FOLDERS() {
    const char* d = getenv("XDG_DATA_HOME");
    if (d) {
      had_data = true;
      old_data = d;
    }
    setenv("XDG_DATA_HOME", (home.path + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.path + "/config").c_str(), 1);
    mkdir((home.path + "/data").c_str(), 0755);
  }
  ~USER_FOLDERS() {
    if (had_data) setenv("XDG_DATA_HOME", old_data.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
  }
  std::string Folder(const char* name) const {
    return home.path + "/data/RI Radadi/KAV ZQ12/" + name + "/";
  }
};

inline std::u16string W(const std::string& text) {
  std::u16string out;
  for (unsigned char c : text) out.push_back(c);
  return out;
}

inline void PutFile(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return;
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

inline std::string GetFile(const std::string& path) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return "<missing>";
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0) out.append(buffer, n);
  fclose(f);
  return out;
}

inline bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

inline uint32_t Hash(const char* text) { return file_local::HashText(text); }

// A temporary folder mounted as the file system's default device while it
// lives (mounted: whether the mount took); the previous default comes back.
struct TEMP_DEFAULT_DEVICE {
  TEMP_FOLDER folder;
  // The device keeps the root's characters: they live as long as it.
  std::string root = folder.path + "/";
  KZWIN32FILEDEVICE disk;
  KZFILEDEVICE* previous = File_GetFileSystem().GetDefaultDevice();
  bool mounted = false;
  explicit TEMP_DEFAULT_DEVICE(const char* prefix) {
    KZWIN32FILEDEVICE_MOUNT record{KZWIN32FILEDEVICE_MOUNT_MAGIC, Hash(prefix), nullptr, root.c_str()};
    mounted = disk.Mount(&record) != 0;
    if (mounted) File_GetFileSystem().SetDefaultDevice(&disk);
  }
  ~TEMP_DEFAULT_DEVICE() { File_GetFileSystem().SetDefaultDevice(previous); }
  std::string operator/(const std::string& name) const { return folder / name; }
};

}  // namespace file_test
