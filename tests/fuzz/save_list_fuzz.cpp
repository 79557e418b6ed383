// The save list and the save header on hostile listings and files. Input:
// one byte of record count, then per record a byte of name length, that
// many UTF-16 characters (two bytes each) and a 32-bit size; what is left
// is a save file. The list must keep at most 256 entries whose display
// names are terminated inside the name store, with a type from the table;
// a file passes the header check only when its stored CRC and version are
// what a fresh stamp writes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/file/file_device.h"
#include "shell/save/save_manager.h"

namespace {

struct READER {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool Take(void* out, size_t n) {
    if (size - at < n) return false;
    std::memcpy(out, data + at, n);
    at += n;
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = false;
  if (!ready) {
    Main_InitSaveManager();
    ready = true;
  }
  READER r{data, size};
  uint8_t records = 0;
  r.Take(&records, 1);
  // Each byte of the count stands for two records, so lists past 256 occur.
  const int32_t count = records * 2;
  static KZFILEINFO listing[SAVE_LIST_MAX * 2];
  for (int32_t i = 0; i < count; ++i) {
    KZFILEINFO& info = listing[i];
    info.ClearHead();
    uint8_t length = 0;
    r.Take(&length, 1);
    int32_t n = 0;
    for (; n < length && n < 255 && r.Take(&info.name[n], 2); ++n) {
    }
    info.name[n] = 0;
    uint32_t bytes = 0;
    r.Take(&bytes, 4);
    info.size = bytes;
  }
  Main_BuildSaveList(listing, count);
  const SAVE_LIST& list = Main_GetSaveList();
  if (list.count > SAVE_LIST_MAX || list.count > count) abort();
  const char16_t* begin = list.name_store;
  const char16_t* end = begin + SAVE_NAME_STORE_CHARS;
  for (int32_t i = 0; i < list.count; ++i) {
    const SAVE_LIST_ENTRY& e = list.entries[i];
    if (e.type < 0 || e.type >= SAVE_TYPE_COUNT) abort();
    const char16_t* name = e.name;
    bool in_store = name >= begin && name < end;
    if (!in_store && name[0] != 0) abort();  // only the shared empty text lives outside
    for (const char16_t* p = name; in_store; ++p) {
      if (p >= end) abort();
      if (*p == 0) break;
      if (*p >= 128) abort();
    }
    Main_SaveNameExists(name);
    Main_FindSaveByName(name);
  }

  // The rest is a save file.
  const uint8_t* file = data + r.at;
  const uint32_t length = static_cast<uint32_t>(size - r.at);
  const bool passed = Main_CheckSaveHeader(file, length);
  if (length >= SAVE_HEADER_SIZE) {
    std::vector<uint8_t> copy(file, file + length);
    Main_StampSaveHeader(copy.data(), length);
    if (!Main_CheckSaveHeader(copy.data(), length)) abort();
    if (passed != (std::memcmp(copy.data(), file, 8) == 0)) abort();
  } else if (passed) {
    abort();
  }
  return 0;
}
