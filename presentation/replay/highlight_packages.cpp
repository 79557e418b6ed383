/*
 * Gives read access to one static list of package entries, unpacking the bit fields of each entry
 * on request. The accessors by index go through one range check, so a bad index yields a fixed
 * answer instead of a stray read. The pointers handed out are the stored ones, with no ownership
 * passed on.
 */
#include "presentation/replay/highlight_packages.h"

namespace highlight_packages_local {

HIGHLIGHT_ENTRY_LIST entry_list = {};

const HIGHLIGHT_ENTRY* Entry(int32_t i) {
  // Tests the capacity as well as the count, so a count above HIGHLIGHT_ENTRY_MAX cannot lead past
  // the array.
  return i >= 0 && i < entry_list.count && i < HIGHLIGHT_ENTRY_MAX ? &entry_list.entries[i] : nullptr;
}
// The signed field of `bits` bits at `shift`.
int32_t Signed(int32_t word, int32_t shift, int32_t bits) {
  // Shifting the field to the top and back copies its sign bit down: 4 bits holding 15 become -1,
  // while 7 stays 7. The width must be 1 to 31, as a shift by 32 is undefined.
  const uint32_t u = (static_cast<uint32_t>(word) >> shift) & ((1u << bits) - 1u);
  return static_cast<int32_t>(u << (32 - bits)) >> (32 - bits);
}

}  // namespace highlight_packages_local
namespace HPL = highlight_packages_local;

const HIGHLIGHT_ENTRY_LIST& Replay_GetEntryList() { return HPL::entry_list; }
int32_t Replay_GetEntryListPackage() { return HPL::entry_list.package; }
const TEAMDATA* Replay_GetEntryListTeam() { return HPL::entry_list.team; }
const PLAYERDATA* Replay_GetEntryListPlayer() { return HPL::entry_list.player; }
const PLAYERDATA* Replay_GetEntryListSecondPlayer() { return HPL::entry_list.second_player; }
int32_t Replay_GetEntryCount() { return HPL::entry_list.count; }

int32_t Replay_GetEntryWord(int32_t i, int32_t w) {
  const HIGHLIGHT_ENTRY* e = HPL::Entry(i);
  return e && w >= 0 && w < 3 ? e->words[w] : 0;
}

int32_t Replay_GetEntryField(int32_t i, int32_t f) {
  const HIGHLIGHT_ENTRY* e = HPL::Entry(i);
  if (!e) return f == 0 || f == 1 || f == 4 ? 0 : -1;
  switch (f) {
    case 0: return HPL::Signed(e->descriptor, 0, 4);
    case 1: return HPL::Signed(e->descriptor, 4, 8);
    // Unsigned 16 bits, 0 to 65535, so -1 can only mean an index outside the list.
    case 2: return e->value;
    case 3: return HPL::Signed(e->descriptor2, 1, 4);
    case 4: return e->descriptor2 & 1;
    case 5: return HPL::Signed(e->descriptor2, 5, 6);
    case 6: return HPL::Signed(e->descriptor2, 11, 6);
    default: return 0;
  }
}

const PLAYERDATA* Replay_GetEntryPlayer(int32_t i) {
  const HIGHLIGHT_ENTRY* e = HPL::Entry(i);
  return e ? e->player : nullptr;
}
const PLAYERDATA* Replay_GetEntrySecondPlayer(int32_t i) {
  const HIGHLIGHT_ENTRY* e = HPL::Entry(i);
  return e ? e->second_player : nullptr;
}
const TEAMDATA* Replay_GetEntryTeam(int32_t i) {
  const HIGHLIGHT_ENTRY* e = HPL::Entry(i);
  return e ? e->team : nullptr;
}
