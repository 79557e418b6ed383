/*
 * Keeps the installed ids in one fixed array with a live count, and lookups read no further than
 * that count. Installing checks a local copy of the bytes first and overwrites the array and count
 * last, so a refused table leaves the earlier one in place. Loading empties the table before it
 * looks for the file, so a load that fails at any step ends empty.
 */
#include "script/bind/player_ids.h"

#include <cstring>
#include <memory>

#include "engine/file/file_system.h"

namespace player_ids_local {
int32_t ids[SCRIPTBIND_PLAYER_ID_MAX] = {};
int32_t count = 0;
}  // namespace player_ids_local

namespace PIL = player_ids_local;

int32_t ScriptBind_InstallPlayerIdTable(const void* bytes, uint32_t size) {
  if (!bytes || size < sizeof(SCRIPTBIND_PLAYER_ID_HEAD)) return 0;
  SCRIPTBIND_PLAYER_ID_HEAD head;
  std::memcpy(&head, bytes, sizeof head);
  // The count is bounded before it is multiplied, so 4 * count cannot wrap. A count of 3 needs
  // exactly 12 + 12 = 24 bytes.
  if (head.magic != SCRIPTBIND_PLAYER_ID_MAGIC || head.version != SCRIPTBIND_PLAYER_ID_VERSION ||
      head.count > static_cast<uint32_t>(SCRIPTBIND_PLAYER_ID_MAX) || size != sizeof head + 4u * head.count)
    return 0;
  int32_t candidate[SCRIPTBIND_PLAYER_ID_MAX];
  std::memcpy(candidate, static_cast<const uint8_t*>(bytes) + sizeof head, 4u * head.count);
  for (uint32_t i = 0; i < head.count; ++i)
    if (candidate[i] < SCRIPTBIND_NO_PLAYER_ID || candidate[i] > 0xFFFF) return 0;
  std::memcpy(PIL::ids, candidate, 4u * head.count);
  PIL::count = static_cast<int32_t>(head.count);
  return 1;
}

int32_t ScriptBind_LoadPlayerIdTable() {
  ScriptBind_ResetPlayerIdTable();
  KZFILE& files = File_GetFileSystem();
  KZFILEINFO info;
  info.ClearHead();
  if (!files.GetFileInfo(&info, SCRIPTBIND_PLAYER_ID_FILE_PATH)) return 0;
  constexpr uint32_t kLargest = sizeof(SCRIPTBIND_PLAYER_ID_HEAD) + 4u * SCRIPTBIND_PLAYER_ID_MAX;
  // Compared before the size is narrowed to 32 bits below.
  if (info.size > kLargest) return 0;
  const uint32_t size = static_cast<uint32_t>(info.size);
  auto bytes = std::make_unique<uint8_t[]>(size ? size : 1);
  if (!files.LoadFile(SCRIPTBIND_PLAYER_ID_FILE_PATH, bytes.get(), 0, size)) return 0;
  return ScriptBind_InstallPlayerIdTable(bytes.get(), size);
}

// The old ids stay in the array, but a count of 0 puts them out of reach.
void ScriptBind_ResetPlayerIdTable() { PIL::count = 0; }
int32_t ScriptBind_GetPlayerIdCount() { return PIL::count; }

int32_t ScriptBind_GetPlayerIdEntry(int32_t index) {
  return index >= 0 && index < PIL::count ? PIL::ids[index] : SCRIPTBIND_NO_PLAYER_ID;
}
