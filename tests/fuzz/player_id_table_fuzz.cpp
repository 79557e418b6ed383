// The script bindings' player-id table ("playerids.dat") on hostile bytes.
// Input: a mode byte, then (odd mode) a whole file, or (even) (offset,
// value) word pairs written over a small valid table. A refused file must
// leave the installed table; an accepted one must be the file itself
// (count and ids), with every id in -1..0xffff and every index outside the
// table answering no player.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "script/bind/player_ids.h"
#include "tests/fuzz/fuzz_patch.h"

namespace {

std::vector<uint8_t> Table(const std::vector<int32_t>& ids) {
  const SCRIPTBIND_PLAYER_ID_HEAD head = {SCRIPTBIND_PLAYER_ID_MAGIC, SCRIPTBIND_PLAYER_ID_VERSION,
                                          static_cast<uint32_t>(ids.size())};
  std::vector<uint8_t> bytes(sizeof head + 4 * ids.size());
  std::memcpy(bytes.data(), &head, sizeof head);
  if (!ids.empty()) std::memcpy(bytes.data() + sizeof head, ids.data(), 4 * ids.size());
  return bytes;
}

std::vector<int32_t> Installed() {
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < ScriptBind_GetPlayerIdCount(); ++i) ids.push_back(ScriptBind_GetPlayerIdEntry(i));
  return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<int32_t> kBase = {1013, -1, 0, 0xFFFF, 77, 4};
  static const std::vector<uint8_t> base = Table(kBase);
  if (!ScriptBind_InstallPlayerIdTable(base.data(), static_cast<uint32_t>(base.size())) || Installed() != kBase)
    abort();
  const uint32_t largest = sizeof(SCRIPTBIND_PLAYER_ID_HEAD) + 4u * SCRIPTBIND_PLAYER_ID_MAX + 64u;
  if (size < 1) return 0;
  std::vector<uint8_t> candidate =
      data[0] & 1 ? std::vector<uint8_t>(data + 1, data + size) : Fuzz_PatchedBlock(base, data + 1, size - 1);
  if (candidate.size() > largest) candidate.resize(largest);
  if (!ScriptBind_InstallPlayerIdTable(candidate.data(), static_cast<uint32_t>(candidate.size()))) {
    if (Installed() != kBase) abort();
    return 0;
  }
  const int32_t count = ScriptBind_GetPlayerIdCount();
  if (count < 0 || count > SCRIPTBIND_PLAYER_ID_MAX) abort();
  const std::vector<int32_t> ids = Installed();
  if (Table(ids) != candidate) abort();
  for (int32_t id : ids)
    if (id < SCRIPTBIND_NO_PLAYER_ID || id > 0xFFFF) abort();
  for (int32_t index : {-1, count, SCRIPTBIND_PLAYER_ID_MAX, 0x7FFFFFFF})
    if (ScriptBind_GetPlayerIdEntry(index) != SCRIPTBIND_NO_PLAYER_ID) abort();
  return 0;
}
