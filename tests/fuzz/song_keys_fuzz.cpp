// The song key table ("songkeys.dat") on hostile bytes: a whole file, or
// (offset, value) word pairs written over the default table of the
// project's writer. A refused file must leave the installed keys; an
// accepted one must give back the file's 400 keys, and the song list built
// from them must mark exactly the entries whose key the song tables know.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "league/game_mode/state/mode_packages.h"
#include "tests/fuzz/fuzz_patch.h"
#include "tools/songs/song_key_writer.h"

namespace {

// The song tables know every key whose low byte is below 0x40.
int32_t FindSong(uint32_t key, int32_t* table, int32_t* entry, int32_t* id) {
  if ((key & 0xFFu) >= 0x40u) return 0;
  *table = static_cast<int32_t>(key >> 8 & 0x7FFFu);
  *entry = static_cast<int32_t>(key >> 16);
  *id = static_cast<int32_t>(key);
  return 1;
}

std::vector<uint32_t> Keys() {
  std::vector<uint32_t> keys(GAMEMODE_SONG_LIST_ENTRIES);
  for (int32_t i = 0; i < GAMEMODE_SONG_LIST_ENTRIES; ++i) keys[i] = GameMode_GetSongKey(i);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base = [] {
    std::vector<uint8_t> bytes;
    if (!SongKeyWriter_Build(SongKeyWriter_DefaultKeys(), &bytes)) abort();
    GAMEMODE_PACKAGE_SERVICES s{};
    s.find_song = FindSong;
    GameMode_SetPackageServices(&s);
    return bytes;
  }();
  if (!GameMode_LoadSongKeys(base.data(), static_cast<uint32_t>(base.size()))) abort();
  const std::vector<uint32_t> before = Keys();
  std::vector<uint8_t> candidate = Fuzz_PatchedBlock(base, data, size);
  if (candidate.size() > 2 * base.size()) candidate.resize(2 * base.size());
  if (!GameMode_LoadSongKeys(candidate.data(), static_cast<uint32_t>(candidate.size()))) {
    if (Keys() != before) abort();
    return 0;
  }
  if (candidate.size() != GAMEMODE_SONG_KEY_FILE_SIZE) abort();
  const std::vector<uint32_t> keys = Keys();
  if (std::memcmp(keys.data(), candidate.data() + 8, 4 * keys.size()) != 0) abort();
  if (GameMode_GetSongKey(-1) || GameMode_GetSongKey(GAMEMODE_SONG_LIST_ENTRIES)) abort();
  GameMode_ResetSongList();
  const GAMEMODE_SONG_LIST* list = GameMode_GetSongList();
  int32_t found = 0;
  for (int32_t i = 0; i < GAMEMODE_SONG_LIST_ENTRIES; ++i) {
    int32_t table = 0, entry = 0, id = 0;
    const int32_t known = FindSong(keys[i], &table, &entry, &id);
    const GAMEMODE_SONG_ENTRY& e = list->entries[i];
    if ((e.word0 & 1u) != static_cast<uint32_t>(known)) abort();
    if (known && (e.song_id != id || (e.word0 >> 16) != static_cast<uint32_t>(entry))) abort();
    found |= known;
  }
  if (list->state != (found ? 5 : 6)) abort();
  return 0;
}
