#include "tools/songs/song_key_writer.h"

#include <cstdio>

#include "engine/hash/name_hash.h"
#include "league/game_mode/state/mode_packages.h"

namespace song_key_writer_local {
void PutWord(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}
}  // namespace song_key_writer_local

std::vector<uint32_t> SongKeyWriter_DefaultKeys() {
  std::vector<uint32_t> keys;
  char name[24];  // room for any int32_t index
  for (int32_t i = 0; i < GAMEMODE_SONG_LIST_ENTRIES; ++i) {
    std::snprintf(name, sizeof name, "SONG_%03d", static_cast<int>(i));
    keys.push_back(Util_HashString(name, KZHASH_NO_LIMIT));
  }
  return keys;
}

int SongKeyWriter_Build(const std::vector<uint32_t>& keys, std::vector<uint8_t>* out) {
  if (!out || keys.size() != static_cast<size_t>(GAMEMODE_SONG_LIST_ENTRIES)) return 0;
  out->clear();
  song_key_writer_local::PutWord(out, GAMEMODE_SONG_KEY_MAGIC);
  song_key_writer_local::PutWord(out, GAMEMODE_SONG_LIST_ENTRIES);
  for (uint32_t k : keys) song_key_writer_local::PutWord(out, k);
  return 1;
}
