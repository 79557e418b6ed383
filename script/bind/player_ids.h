// The script bindings' table of unique player ids: the ids the career rules
// look up at fixed indices to find the opponents they talk about. The table
// is data: "playerids.dat" on "DVD:" when one is installed, else empty.
// Every lookup is bound-checked: an index outside the table answers -1 (no
// player). A damaged file (wrong size or head, more than
// SCRIPTBIND_PLAYER_ID_MAX entries, an id below -1 or above 0xffff) is
// refused whole and the installed table kept. Main thread only.
#pragma once
#include <cstdint>

constexpr uint32_t SCRIPTBIND_PLAYER_ID_MAGIC = 0x44495A4Bu;  // "KZID"
constexpr uint32_t SCRIPTBIND_PLAYER_ID_VERSION = 1;
constexpr int32_t SCRIPTBIND_PLAYER_ID_MAX = 1024;
constexpr int32_t SCRIPTBIND_NO_PLAYER_ID = -1;
inline constexpr char16_t SCRIPTBIND_PLAYER_ID_FILE_PATH[] = u"DVD:playerids.dat";

// The file: magic, version, count, then count 32-bit ids.
struct SCRIPTBIND_PLAYER_ID_HEAD {
  uint32_t magic;
  uint32_t version;
  uint32_t count;
};
static_assert(sizeof(SCRIPTBIND_PLAYER_ID_HEAD) == 12, "player-id file head");

// 1 when the bytes form a valid table and were installed; 0 otherwise.
int32_t ScriptBind_InstallPlayerIdTable(const void* bytes, uint32_t size);
// Reads SCRIPTBIND_PLAYER_ID_FILE_PATH; 0 and the empty table when the file
// is missing or refused.
int32_t ScriptBind_LoadPlayerIdTable();
void ScriptBind_ResetPlayerIdTable();
int32_t ScriptBind_GetPlayerIdCount();
int32_t ScriptBind_GetPlayerIdEntry(int32_t index);
