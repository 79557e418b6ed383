#include "gameplay/multianim/tendencies/play_data_helpers.h"

#include <algorithm>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/gameplay_hold.h"
#include "gameplay/multianim/tendencies/court_modes.h"
#include "gameplay/multianim/tendencies/gameplay_utilities.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"

namespace play_data_helpers_local {
MULTIANIM_PLAY_WORDS words = {};
constexpr int32_t kThrowInState = 8;
constexpr int32_t kStoppedState = 12;
constexpr int32_t kStartCourtMode = 4;
// The play-style words of a player row: the first preferred category in
// bits 25-28 of the first, three more in the low nibbles of the second.
constexpr size_t kFirstStyleWord = 172;
constexpr size_t kSecondStyleWord = 176;
constexpr int32_t kAttributeFloor = 40;

uint32_t PackPoint(int32_t x, int32_t z) {
  return (static_cast<uint32_t>(x) & 0xFFFu) << 8 | (static_cast<uint32_t>(z) & 0xFFFu) << 20;
}
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
uint32_t StyleWord(const PLAYERDATA* p, size_t offset) {
  uint32_t w = 0;
  std::memcpy(&w, reinterpret_cast<const uint8_t*>(p) + offset, sizeof w);
  return w;
}
// The weight by the first category, then the three nibbles; 0 for none.
float CategoryWeight(const PLAYERDATA* p, uint32_t category) {
  if (!p) return 0.0f;
  if (((StyleWord(p, kFirstStyleWord) >> 25) & 0xFu) == category) return 0.4f;
  const uint32_t second = StyleWord(p, kSecondStyleWord);
  const float by_nibble[3] = {0.3f, 0.2f, 0.1f};
  for (int32_t n = 0; n < 3; ++n)
    if (((second >> (4 * n)) & 0xFu) == category) return by_nibble[n];
  return 0.0f;
}
float TypeShare(const PLAYERDATA* p, int32_t type) {
  const int32_t a = RosterRecord_GetAttribute01(p), b = RosterRecord_GetAttribute02(p);
  const float first = static_cast<float>((a >= kAttributeFloor ? a : 0) + (b >= kAttributeFloor ? b : 0));
  const float third = static_cast<float>(MultiAnim_Attribute03IfSet(p));
  const float fourth = static_cast<float>(MultiAnim_Attribute04IfSet(p));
  const float sum = first + third + fourth;
  if (sum <= 0.0f) return 0.0f;
  if (type == 3) return third / sum;
  if (type == 4) return fourth / sum;
  return first / sum;
}
template <class WEIGHT>
GAME_ACTOR* DrawTeammate(GAME_ACTOR* player, WEIGHT weight) {
  if (!player || !player->team) return nullptr;
  GAME_ACTOR* choice = nullptr;
  float sum = 0.0f;
  for (GAME_ACTOR* m = player->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == player) continue;
    const float w = weight(Actor_GetPlayerRow(m));
    if (w <= 0.0f) continue;
    sum += w;
    if (Draw() < w / sum) choice = m;
  }
  return choice;
}
// The play table's row whose key (word 0) is the key; key 0 names none.
const PLAY_RECORD* FindRowByKey(int32_t key) {
  const int32_t index = Ball_FindPlayIndex(static_cast<uint32_t>(key));
  return index >= 0 ? Ball_GetPlayRecord(static_cast<uint32_t>(index)) : nullptr;
}
}  // namespace play_data_helpers_local

namespace PDH = play_data_helpers_local;

void MultiAnim_SamplePackedPath(float out_point[4], float out_tangent[4], const MULTIANIM_PACKED_PATH* path,
                                int32_t segment, float t) {
  if (!out_point || !out_tangent) return;
  if (!path) {
    for (int32_t c = 0; c < 4; ++c) out_point[c] = out_tangent[c] = 0.0f;
    out_point[3] = 1.0f;
    return;
  }
  const uint32_t start = PDH::PackPoint(path->start_x, path->start_z);
  const int32_t last = path->points ? path->count - 1 : -1;
  // Point i of the path, the start point before the first and without any.
  auto at = [&](int32_t i) { return last < 0 || i < 0 ? start : path->points[std::min(i, last)]; };
  uint32_t p[4];
  if (segment <= 0) {
    p[0] = p[1] = start;
    p[2] = at(0);
    p[3] = at(1);
  } else if (segment == 1) {
    p[0] = start;
    p[1] = at(0);
    p[2] = at(1);
    p[3] = at(2);
  } else {
    for (int32_t k = 0; k < 4; ++k) p[k] = at(segment - 2 + k);
  }
  MultiAnim_EvalPathSpline(p, out_point, out_tangent, t);
  out_point[0] *= path->x_scale;
  out_point[2] *= path->z_scale;
  out_tangent[0] *= path->x_scale;
  out_tangent[2] *= path->z_scale;
}

const PLAY_RECORD* MultiAnim_GetPlayRow(uint32_t id) {
  return (id & 0xFu) == MULTIANIM_PLAY_ID_ROW ? Ball_GetPlayRecord((id >> 4) & 0xFFFFu) : nullptr;
}

int32_t MultiAnim_IsPlayRowUsable(uint32_t id) {
  if (id == 0) return 0;
  const int32_t throw_in = GameType_GetCurrentStateId() == PDH::kThrowInState ? 1 : 0;
  switch (id & 0xFu) {
    case MULTIANIM_PLAY_ID_SPECIAL:
      return throw_in ? 0 : 1;
    case MULTIANIM_PLAY_ID_ROW: {
      const PLAY_RECORD* row = MultiAnim_GetPlayRow(id);
      if (!row) return 0;
      const int32_t inbound = (row->flags & PLAY_FLAGS_VARIANT) ? 1 : 0;
      return inbound == throw_in ? 1 : 0;
    }
    default:
      return 0;
  }
}

const PLAY_RECORD* MultiAnim_DrawPlayRow(int32_t team_key) {
  const PLAY_RECORD* choice = nullptr;
  uint32_t seen = 0;
  for (int32_t s = 0; s < MULTIANIM_PLAY_BOOK_SLOTS; ++s) {
    const PLAY_RECORD* row = PDH::FindRowByKey(MultiAnim_GetPlayBookKey(team_key, s));
    if (!row) continue;
    ++seen;
    if (static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % seen == 0) choice = row;
  }
  return choice ? choice : PDH::FindRowByKey(MultiAnim_GetPlayBookKey(team_key, 0));
}

GAME_ACTOR* MultiAnim_DrawPassTargetByRole(GAME_ACTOR* player) {
  return PDH::DrawTeammate(player, [](const PLAYERDATA* p) { return PDH::CategoryWeight(p, 2); });
}

GAME_ACTOR* MultiAnim_DrawPassTargetByType(GAME_ACTOR* player, int32_t type) {
  return PDH::DrawTeammate(player, [type](const PLAYERDATA* p) {
    const float w = PDH::CategoryWeight(p, 3);
    return w > 0.0f ? w * PDH::TypeShare(p, type) : 0.0f;
  });
}

MULTIANIM_PLAY_WORDS* MultiAnim_GetPlayWords() { return &PDH::words; }

int32_t MultiAnim_IsStampPassed() {
  if (GameType_IsGameplayHeld() || !Rules_AreClocksRunning()) return 0;
  if (GameType_GetCurrentStateId() == PDH::kStoppedState) return 0;
  return PDH::words.stamp < GameTimer_GetRootSeconds() ? 1 : 0;
}

void MultiAnim_StartGameState() {
  PDH::words = MULTIANIM_PLAY_WORDS{};
  PDH::words.flag_a = PDH::words.flag_b = 1;
  PDH::words.count = MULTIANIM_PLAY_WORDS_COUNT;
  MultiAnim_StartCourtMode(PDH::kStartCourtMode);
  MultiAnim_ResetPlayerModelState();
}

void MultiAnim_RestartGameState() {
  MultiAnim_ResetPlayerModelState();
  PDH::words = MULTIANIM_PLAY_WORDS{};
  MultiAnim_ResetCourtMode();
}

void MultiAnim_InitPlayFollow(MULTIANIM_PLAY_FOLLOW* record, const PLAY_RECORD* play) {
  if (!record) return;
  *record = MULTIANIM_PLAY_FOLLOW{};
  record->play = play;
  Ball_InitPlayState(&record->state, play, 1.0f, 1.0f);
  record->active = 1;
  for (int32_t i = 0; i < PLAY_SLOTS; ++i) std::memcpy(record->spots[i], record->state.slots[i].target, sizeof record->spots[i]);
  record->spot_index = 0;
  record->last = -1;
  std::memcpy(record->spot, record->spots[0], sizeof record->spot);
}
