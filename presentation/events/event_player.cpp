/*
 * Maps an event id to the payload word that names its player and resolves that word to the
 * player's row. Two ids have a position of their own and are tested first; the rest are looked up
 * in two lists, one for each part.
 */
#include "presentation/events/event_player.h"

#include <cstring>
#include <iterator>

#include "engine/memory/window.h"
#include "presentation/replay/director_events.h"

namespace event_player_local {

// Ids whose player is the first word of part 1.
constexpr int32_t kPartOneFirst[] = {2,  6,  9,  10, 13, 15, 16, 21, 27, 28, 29, 32, 35, 36, 37, 38, 39, 47,
                                     48, 49, 59, 60, 61, 62, 70, 71, 73, 74, 75, 76, 80, 81, 82, 83, 84, 85,
                                     86, 98, 99, 100};
// Ids whose player is the first word of part 0.
constexpr int32_t kPartZeroFirst[] = {7, 8, 11, 12, 14, 18, 42, 102, 103};
constexpr int32_t kMadeShot = 3;
constexpr int32_t kPass = 22;

bool In(const int32_t* ids, size_t n, int32_t id) {
  for (size_t i = 0; i < n; ++i)
    if (ids[i] == id) return true;
  return false;
}

// The position counts 32-bit words, not bytes: word 8 starts at byte 32.
PLAYERDATA* Word(const void* part, int32_t word) {
  if (!part) return nullptr;
  uint32_t w = 0;
  std::memcpy(&w, static_cast<const uint8_t*>(part) + 4 * word, 4);
  return w ? static_cast<PLAYERDATA*>(Window_FromOffset(w)) : nullptr;
}

}  // namespace event_player_local

PLAYERDATA* Presentation_GetEventPlayer(const DIRECTOR_EVENT* node) {
  namespace L = event_player_local;
  if (!node) return nullptr;
  const int32_t id = node->id;
  // The player is the second word here, at byte 4.
  if (id == L::kMadeShot) return L::Word(node->part[1], 1);
  if (id == L::kPass) return L::Word(node->part[1], 8);
  // The two lists share no id, so the order in which they are searched does not matter.
  if (L::In(L::kPartOneFirst, std::size(L::kPartOneFirst), id)) return L::Word(node->part[1], 0);
  if (L::In(L::kPartZeroFirst, std::size(L::kPartZeroFirst), id)) return L::Word(node->part[0], 0);
  return nullptr;
}
