#include "gameplay/players/court/stand_positions.h"

#include <algorithm>
#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/actor_venue.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/courteval/contests/court_spots.h"
#include "gameplay/coach/courtside_crowd.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/small_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/history/arena_records.h"

namespace stand_positions_local {

constexpr int32_t kFaceAcross = -16384;
constexpr int32_t kCheerFar = 32768;
constexpr float kCentreRadiusSquared = 3716.1216f;  // 60.96 cm
constexpr float kNoTeamCentre[4] = {822.96f, 0.0f, 0.0f, 1.0f};
constexpr float kBenchDefaultX = 1066.8f;
constexpr float kBenchDefaultZ = 487.68f;
constexpr float kBenchDefaultStep = 91.44f;
constexpr float kModeTwoInset = 106.68f;
constexpr uint32_t kHiddenFlags = 3u;
constexpr int32_t kBenchSeats = 14;
constexpr int32_t kSpectatorPlayType = 6;

// The control-mode words of the rows are not known: every row keeps 0.
constexpr PLAYER_DEFAULT_SPOT kHeadCoach[] = {
    {853.44f, -762.0f, kFaceAcross, 0, 0},
    {853.44f, 762.0f, kFaceAcross, 0, 0},
};
constexpr PLAYER_DEFAULT_SPOT kSecondCoach[] = {
    {899.16f, -1524.0f, kFaceAcross, 0, 0},
    {899.16f, 1524.0f, kFaceAcross, 0, 0},
};
constexpr PLAYER_DEFAULT_SPOT kCheerleader[] = {
    {341.38f, 1699.87f, 0, 0, 0},         {491.95f, 1624.89f, 0, 0, 0},
    {640.08f, 1699.87f, 0, 0, 0},         {-341.38f, -1699.87f, kCheerFar, 0, 0},
    {-491.95f, -1624.89f, kCheerFar, 0, 0}, {-640.08f, -1699.87f, kCheerFar, 0, 0},
};
constexpr PLAYER_DEFAULT_SPOT kMascot[] = {
    {463.3f, -1584.96f, 0, 0, 0},
};

template <int32_t N>
const PLAYER_DEFAULT_SPOT* Row(const PLAYER_DEFAULT_SPOT (&rows)[N], int32_t index) {
  return index >= 0 && index < N ? &rows[index] : nullptr;
}

void Copy4(float* out, const float* in) { std::copy(in, in + 4, out); }

// A venue spot passes for a side when it lies beyond the sideline, on that
// side's half (swapped by the venue's bit 29) and is valid.
// Coaches by their side, the staff kinds by their index in the kind.
int32_t KindIndex(GAME_ACTOR* a) {
  if (a->kind == ACTOR_KIND_COACH) {
    const COACH_ACTOR* c = Actor_AsCoach(a);
    return c ? c->side : -1;
  }
  if (a->kind == ACTOR_KIND_SECOND_COACH) {
    const SECOND_COACH_ACTOR* c = Actor_AsSecondCoach(a);
    return c ? c->side : -1;
  }
  const STAFF_ACTOR* s = Actor_AsStaff(a);
  return s ? s->kind_index : -1;
}

int32_t VenueMarker(int32_t kind, int32_t index, float out[4], int32_t* heading) {
  return Actor_GetVenueServices().venue_marker(kind, index, out, heading);
}

int32_t FromDefault(int32_t kind, int32_t index, float point[4], int32_t* heading) {
  const PLAYER_DEFAULT_SPOT* row = Player_GetDefaultStandSpot(kind, index);
  if (!row) return PLAYER_STAND_NONE;
  const float p[4] = {row->x, 0.0f, row->z, 1.0f};
  Copy4(point, p);
  *heading = row->heading;
  return PLAYER_STAND_DEFAULT;
}

void MoveTo(GAME_ACTOR* a, float x, float z) {
  if (a->physics) Actor_MoveBy(a, x - a->physics->position[0], z - a->physics->position[2]);
}

void Hide(GAME_ACTOR* a) {
  MoveTo(a, PLAYER_STAND_HIDDEN_XZ, PLAYER_STAND_HIDDEN_XZ);
  Anim_ResetMoveSpring(a);
  Anim_SetFootLockMode(a, 0);
  a->flags |= kHiddenFlags;
}

bool IsExtra(int32_t kind) {
  return kind >= ACTOR_KIND_CHEERLEADER && kind <= ACTOR_KIND_GAME_TYPE_B && kind != ACTOR_KIND_GAME_TYPE_A;
}

void Store(GAME_ACTOR* a, const float spot[4], int32_t index) {
  if (!a->anim_state) return;
  Copy4(a->anim_state->sideline_spot, spot);
  a->anim_state->sideline_spot_index = index;
}

// The restart placement's default point of a side, moved out before each use.
struct BENCH_DEFAULTS {
  float z[2] = {-kBenchDefaultZ, kBenchDefaultZ};
  void Next(int32_t side, float out[4]) {
    z[side] += side == 0 ? -kBenchDefaultStep : kBenchDefaultStep;
    const float p[4] = {kBenchDefaultX, 0.0f, z[side], 1.0f};
    Copy4(out, p);
  }
};

}  // namespace stand_positions_local

const PLAYER_DEFAULT_SPOT* Player_GetDefaultStandSpot(int32_t kind, int32_t index) {
  namespace SPL = stand_positions_local;
  switch (kind) {
    case ACTOR_KIND_COACH:
      return SPL::Row(SPL::kHeadCoach, index);
    case ACTOR_KIND_SECOND_COACH:
      return SPL::Row(SPL::kSecondCoach, index);
    case ACTOR_KIND_CHEERLEADER:
      return SPL::Row(SPL::kCheerleader, index);
    case ACTOR_KIND_MASCOT:
      return SPL::Row(SPL::kMascot, index);
    default:
      return nullptr;
  }
}

int32_t Player_GetKindStandPosition(GAME_ACTOR* actor, float out_point[4], int32_t* out_heading) {
  namespace SPL = stand_positions_local;
  float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  int32_t heading = 0;
  int32_t code = PLAYER_STAND_NONE;
  const int32_t kind = actor ? actor->kind : ACTOR_KIND_NONE;
  switch (kind) {
    case ACTOR_KIND_PLAYER:
      if (GameMode_IsLocalVariant2() && CourtEval_GetCourtSpot(actor, point, &heading)) code = PLAYER_STAND_SPOT;
      break;
    case ACTOR_KIND_BENCH:
      if (ANIM_STATE* s = actor->anim_state) {
        SPL::Copy4(point, s->sideline_spot);
        heading = point[0] < 0.0f ? PLAYER_STAND_BENCH_HEADING : -PLAYER_STAND_BENCH_HEADING;
        if (s->sideline_spot[3] == 1.0f) {
          code = PLAYER_STAND_SPOT;
        } else {
          s->sideline_spot[3] = 1.0f;
        }
      }
      break;
    case ACTOR_KIND_COACH:
    case ACTOR_KIND_SECOND_COACH: {
      const int32_t index = SPL::KindIndex(actor);
      const int32_t home = actor->team && actor->team == Player_GetTeamGameRecord(0) ? 1 : 0;
      float spot[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      int32_t spot_heading = 0;
      if (SPL::VenueMarker(kind, index, spot, &spot_heading) && Player_IsVenueSpotOnSide(home, spot)) {
        SPL::Copy4(point, spot);
        heading = spot_heading;
        code = PLAYER_STAND_SPOT;
      } else {
        code = SPL::FromDefault(kind, index, point, &heading);
      }
      break;
    }
    case ACTOR_KIND_CHEERLEADER:
    case ACTOR_KIND_MASCOT:
    case ACTOR_KIND_CAMERA_OPERATOR:
    case ACTOR_KIND_MOP_BOY: {
      const int32_t index = SPL::KindIndex(actor);
      float spot[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      int32_t spot_heading = 0;
      if (SPL::VenueMarker(kind, index, spot, &spot_heading)) {
        SPL::Copy4(point, spot);
        heading = spot_heading;
        code = PLAYER_STAND_SPOT;
      } else {
        code = SPL::FromDefault(kind, index, point, &heading);
      }
      break;
    }
    case ACTOR_KIND_GAME_TYPE_A: {
      int32_t hidden = 0;
      if (GameMode_GetPlayType() == SPL::kSpectatorPlayType &&
          GameType_GetSpectatorSeat(actor, point, &heading, &hidden))
        code = PLAYER_STAND_SPOT;
      break;
    }
    default:
      break;
  }
  if (out_point) SPL::Copy4(out_point, point);
  if (out_heading) *out_heading = heading;
  return code;
}

void Player_GetStandTarget(GAME_ACTOR* actor, int32_t mode, float out_point[4]) {
  namespace SPL = stand_positions_local;
  if (!out_point) return;
  if (Player_GetKindStandPosition(actor, out_point, nullptr) == PLAYER_STAND_NONE) {
    if (actor && actor->anim_state) SPL::Copy4(out_point, actor->anim_state->sideline_spot);
    const float x = out_point[0];
    const float z = out_point[2];
    if (x * x + z * z < SPL::kCentreRadiusSquared)
      SPL::Copy4(out_point, actor && actor->team ? actor->team->bench_centre : SPL::kNoTeamCentre);
  }
  if (mode == 1 || !actor) return;
  const float x0 = out_point[0];
  Behavior_AdjustStandSpot(actor, out_point, mode);
  if (mode == 2) {
    const float inset = SPL::kModeTwoInset * actor->scale;
    out_point[0] = x0 > 0.0f ? std::min(out_point[0], x0 - inset) : std::max(out_point[0], x0 + inset);
  }
}

void Player_PlaceBenchAndCoaches() {
  namespace SPL = stand_positions_local;
  const ACTOR_VENUE_SERVICES& venue = Actor_GetVenueServices();
  SPL::BENCH_DEFAULTS defaults;
  for (int32_t kind : {ACTOR_KIND_COACH, ACTOR_KIND_SECOND_COACH}) {
    for (GAME_ACTOR* a = Actor_GetKindHead(kind); a; a = Actor_GetNextOfKind(a)) {
      const int32_t side = SPL::KindIndex(a) == 1 ? 1 : 0;
      float spot[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      int32_t heading = 0;
      if (!SPL::VenueMarker(kind, side, spot, &heading) || !Player_IsVenueSpotOnSide(side == 0, spot))
        defaults.Next(side, spot);
      SPL::Store(a, spot, side);
    }
  }
  int32_t seat[2] = {0, 0};
  for (GAME_ACTOR* b = Actor_GetFirstBench(); b; b = Actor_GetNextOfKind(b)) {
    const int32_t side = b->team && b->team->side_index == 1 ? 1 : 0;
    const int32_t index = seat[side]++;
    float spot[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const int32_t count = std::min(venue.bench_marker_count(side), SPL::kBenchSeats);
    if (index < count) {
      venue.bench_marker(side, index, spot);
      spot[3] = 1.0f;
    }
    if (index >= count || !Player_IsVenueSpotOnSide(side == 0, spot)) defaults.Next(side, spot);
    Anim_TurnActorTo(b, -PLAYER_STAND_BENCH_HEADING);
    SPL::MoveTo(b, spot[0], spot[2]);
    Anim_ResetMoveSpring(b);
    Anim_SetFootLockMode(b, 0);
    SPL::Store(b, spot, index);
  }
}

void Player_PlaceCoachActors() {
  namespace SPL = stand_positions_local;
  for (int32_t kind : {ACTOR_KIND_COACH, ACTOR_KIND_SECOND_COACH}) {
    for (GAME_ACTOR* a = Actor_GetKindHead(kind); a; a = Actor_GetNextOfKind(a)) {
      float point[4];
      int32_t heading = 0;
      if (Player_GetKindStandPosition(a, point, &heading) != PLAYER_STAND_NONE) SPL::MoveTo(a, point[0], point[2]);
      Anim_ResetMoveSpring(a);
      Anim_SetFootLockMode(a, 0);
      Anim_TurnActorTo(a, heading);
      if (ACTOR_CONTROLLER* c = a->controller) {
        c->requested_move = 0;
        if (c->on_move_changed) c->on_move_changed(c, 0);
        if (const PLAYER_DEFAULT_SPOT* row = Player_GetDefaultStandSpot(kind, SPL::KindIndex(a)))
          c->mode = row->control_mode;
      }
    }
  }
}

void Player_HideSpotlessExtras() {
  namespace SPL = stand_positions_local;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!SPL::IsExtra(a->kind) || (a->flags & ACTOR_FLAG_SKIP)) continue;
    if (Player_GetKindStandPosition(a, nullptr, nullptr) == PLAYER_STAND_NONE) SPL::Hide(a);
  }
}

void Player_PlaceExtras() {
  namespace SPL = stand_positions_local;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!SPL::IsExtra(a->kind)) continue;
    float point[4];
    int32_t heading = 0;
    if (Player_GetKindStandPosition(a, point, &heading) == PLAYER_STAND_NONE) {
      SPL::Hide(a);
      continue;
    }
    SPL::MoveTo(a, point[0], point[2]);
    Anim_TurnActorTo(a, heading);
  }
}

void Player_RunResetHook(GAME_ACTOR*) {}
