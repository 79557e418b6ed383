#include "gameplay/reactions/intro_poses.h"

#include <algorithm>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace intro_poses_local {

// The animation lookups are the clip module's in the intro context (a
// name found in no context is missing); the vacant places the game mode's.
// No arena reference spot exists.
INTRO_POSE_SERVICES Defaults() {
  INTRO_POSE_SERVICES s{};
  s.Anim_HasSingleActorAnim = [](uint32_t context, uint32_t name) {
    return Anim_FindSingleActorAnim(name, context, 1) ? 1 : 0;
  };
  s.Anim_HasMultiActorAnim = [](uint32_t context, uint32_t name) {
    return Anim_FindMultiActorAnim(name, context, 1) ? 1 : 0;
  };
  s.GameMode_GetHomeVacantPlaces = &GameMode_GetHomeVacantPlaces;
  s.GameMode_GetAwayVacantPlaces = &GameMode_GetAwayVacantPlaces;
  return s;
}
INTRO_POSE_SERVICES services = Defaults();
constexpr float kStep = 121.92f;

// The program's street intro rows over the default clip set: one player
// pumps his fist (or, from level 3, stretches), two greet each other, three
// line up (from level 3 for the two leading).
constexpr INTRO_POSE_ROW kStreetRows[6] = {
    {{ANIM_CLIP_REACT_FIST_PUMP, 1, 0, 0, 0, 0}},  {{ANIM_CLIP_IDLE_STRETCH, 3, 0, 0, 0, 0}},
    {{ANIM_GROUP_GREET, 1, 1, 0, 0, 0}},          {{ANIM_GROUP_GREET, 3, 1, 0, 0, 0}},
    {{ANIM_GROUP_INTRO_TRIO, 1, 1, 1, 0, 0}},     {{ANIM_GROUP_INTRO_TRIO, 3, 3, 1, 0, 0}},
};

int32_t Requirement(const INTRO_POSE_ROW* row, int32_t i) { return static_cast<int32_t>(row->words[1 + i]); }
bool RowUsed(const INTRO_POSE_GROUP* group, const INTRO_POSE_ROW* row) {
  for (int32_t i = 0; group && i < group->count; ++i)
    if (group->entries[i].row == row) return true;
  return false;
}
GAME_ACTOR* Nth(const TEAM_GAME_RECORD* team, int32_t n) {
  GAME_ACTOR* a = team ? team->first_player : nullptr;
  for (int32_t i = 0; a && i < n; ++i) a = Actor_GetNextTeammate(a);
  return a;
}

}  // namespace intro_poses_local
namespace IPL = intro_poses_local;

INTRO_POSE_TABLE* GameType_GetStreetIntroTable() {
  static INTRO_POSE_TABLE table{IPL::kStreetRows, 6};
  return &table;
}
void GameType_RestoreStreetIntroTable() { *GameType_GetStreetIntroTable() = {IPL::kStreetRows, 6}; }

void GameType_SetIntroPoseServices(const INTRO_POSE_SERVICES* services) {
  IPL::services = services ? *services : IPL::Defaults();
}
const INTRO_POSE_SERVICES& GameType_GetIntroPoseServices() { return IPL::services; }

void GameType_ClearPoseGroup(INTRO_POSE_GROUP* group) {
  if (group) group->count = 0;
}

INTRO_POSE_ENTRY* GameType_AddPoseEntry(INTRO_POSE_GROUP* group, const INTRO_POSE_ROW* row, int32_t placement,
                                        GAME_ACTOR* a, GAME_ACTOR* b, GAME_ACTOR* c) {
  if (!group || !row || group->count >= INTRO_POSE_ENTRIES) return nullptr;
  INTRO_POSE_ENTRY& e = group->entries[group->count++];
  e = INTRO_POSE_ENTRY{};
  for (GAME_ACTOR* actor : {a, b, c})
    if (actor) e.actors[e.actor_count++] = actor;
  e.row = row;
  e.placement = placement;
  return &e;
}

int32_t GameType_CountPoseActors(const INTRO_POSE_ROW* row) {
  if (!row) return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < 3; ++i) n += IPL::Requirement(row, i) != 0;
  return n;
}

int32_t GameType_IsPoseEntryReady(const INTRO_POSE_ROW* row) {
  if (!row) return 1;
  const uint32_t name = row->words[0];
  if (GameType_CountPoseActors(row) < 2)
    return IPL::services.Anim_HasSingleActorAnim && IPL::services.Anim_HasSingleActorAnim(INTRO_POSE_CONTEXT, name) ? 1 : 0;
  return IPL::services.Anim_HasMultiActorAnim && IPL::services.Anim_HasMultiActorAnim(INTRO_POSE_CONTEXT, name) ? 1 : 0;
}

int32_t GameType_IsPoseGroupReady(const INTRO_POSE_GROUP* group) {
  for (int32_t i = 0; group && i < group->count; ++i)
    if (!GameType_IsPoseEntryReady(group->entries[i].row)) return 0;
  return 1;
}

int32_t GameType_GetPoseLevel(const GAME_ACTOR* actor) {
  PLAYER_GAME_STATE* gs = actor ? Player_GetActorGameState(actor) : nullptr;
  if (!gs) return 2;
  const int32_t rating = Player_GetRating(gs, 27);
  return rating < 40 ? 2 : rating < 60 ? 3 : 4;
}

int32_t GameType_RowFitsActors(const INTRO_POSE_ROW* row, int32_t count, GAME_ACTOR* const* actors) {
  if (!row || count < 1 || GameType_CountPoseActors(row) != count) return 0;
  if (!actors) return 1;
  for (int32_t i = 0; i < std::min(count, 3); ++i) {
    const int32_t need = IPL::Requirement(row, i);
    if (need != 1 && GameType_GetPoseLevel(actors[i]) < need) return 0;
  }
  return 1;
}

bool GameType_CompareByLevel(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  if (!a || !b) return a != nullptr;
  return GameType_GetPoseLevel(a) > GameType_GetPoseLevel(b);
}

const INTRO_POSE_ROW* GameType_ChoosePoseRow(const INTRO_POSE_GROUP* group, const INTRO_POSE_ROW* rows,
                                             int32_t row_count, int32_t actor_count, GAME_ACTOR** actors) {
  if (!rows || row_count <= 0) return nullptr;
  if (actors) std::stable_sort(actors, actors + std::clamp(actor_count, 0, 3), &GameType_CompareByLevel);
  const INTRO_POSE_ROW* chosen = nullptr;
  int32_t k = 0;
  for (int32_t i = 0; i < row_count; ++i) {
    if (!GameType_RowFitsActors(&rows[i], actor_count, actors) || IPL::RowUsed(group, &rows[i])) continue;
    ++k;
    if (Util_RandomIntInRange(0, k - 1) == 0) chosen = &rows[i];
  }
  if (chosen) return chosen;
  for (int32_t i = row_count - 1; i >= 0; --i)
    if (GameType_CountPoseActors(&rows[i]) == actor_count) return &rows[i];
  return nullptr;
}

const INTRO_POSE_ROW* GameType_FillIntroPoses(INTRO_POSE_GROUP* group, const INTRO_POSE_ROW* rows, int32_t row_count) {
  if (!group) return nullptr;
  GameType_ClearPoseGroup(group);
  const int32_t n = static_cast<int32_t>(GameType_GetRuleWord(4));
  const int32_t A = IPL::services.GameMode_GetHomeVacantPlaces ? IPL::services.GameMode_GetHomeVacantPlaces() : 0;
  const int32_t B = IPL::services.GameMode_GetAwayVacantPlaces ? IPL::services.GameMode_GetAwayVacantPlaces() : 0;
  const int32_t dA = n - A, dB = n - B;
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  const TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
  GAME_ACTOR* H[3] = {IPL::Nth(home, 0), IPL::Nth(home, 1), IPL::Nth(home, 2)};
  GAME_ACTOR* W[3] = {IPL::Nth(away, 0), IPL::Nth(away, 1), IPL::Nth(away, 2)};
  const INTRO_POSE_ROW* last = nullptr;
  const auto add = [&](int32_t actors, int32_t placement, GAME_ACTOR* a, GAME_ACTOR* b, GAME_ACTOR* c) {
    last = GameType_ChoosePoseRow(group, rows, row_count, actors, nullptr);
    GameType_AddPoseEntry(group, last, placement, a, b, c);
  };
  if (dA == 1 && dB == 1) {
    add(2, 4, H[0], W[0], nullptr);
  } else if (dA + dB == 3 && dA != 0 && dB != 0) {
    add(3, 4, H[0], W[0], dA < 2 ? W[1] : H[1]);
  } else if (dA == 1 && dB == 3) {
    add(2, 5, H[0], W[0], nullptr);
    add(2, 6, W[1], W[2], nullptr);
  } else {
    add(dA, 5, H[0], H[1], H[2]);
    if (B == 0) add(dB, 6, W[0], W[1], W[2]);
  }
  return last;
}

void GameType_GetPosePlacement(int32_t kind, float out_position[4], int32_t* out_heading) {
  float spot[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  int32_t spot_heading = 0;
  if (IPL::services.Arena_GetReferenceSpot) IPL::services.Arena_GetReferenceSpot(spot, &spot_heading);
  const auto facing = [](const float from[4], const float to[4]) {
    return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
  };
  static constexpr float kCentre[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float p[4] = {spot[0], spot[1], spot[2], 1.0f};
  int32_t heading = facing(spot, kCentre);
  switch (kind) {
    case 0: p[0] += IPL::kStep; break;
    case 1:
      p[0] += IPL::kStep;
      p[2] -= IPL::kStep;
      break;
    case 2:
      p[0] += IPL::kStep;
      p[2] += IPL::kStep;
      break;
    case 4:
    case 5:
    case 6: {
      const float f = kind == 4 ? 0.5f : kind == 5 ? 0.33f : 0.66f;
      const RULES_STATE* r = Rules_GetState();
      const float d = static_cast<float>(r->court_sides[0].attack_direction);
      p[0] = 0.0f;
      p[1] = 0.0f;
      p[2] = d * 1432.56f * f;
      heading = facing(p, spot);
      break;
    }
    default: break;
  }
  for (int32_t i = 0; i < 4; ++i) out_position[i] = p[i];
  if (out_heading) *out_heading = heading & 0xFFFF;
}
