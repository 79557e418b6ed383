#include "gameplay/coach/courtside_crowd.h"

#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/players/court/stand_positions.h"

namespace courtside_crowd_local {

GAMETYPE_CROWD_SERVICES services = {};

COURTSIDE_SPECTATOR spectators[GAMETYPE_SPECTATOR_POOL];
COURTSIDE_ANNOUNCER announcers[GAMETYPE_ANNOUNCER_POOL];
GAMETYPE_SEAT seats[GAMETYPE_SPECTATOR_POOL];
ACTOR_MATRIX spectator_poses[2][GAMETYPE_SPECTATOR_POOL][ACTOR_POSE_JOINTS];
ACTOR_MATRIX announcer_poses[2][GAMETYPE_ANNOUNCER_POOL][ACTOR_POSE_JOINTS];

constexpr float kCourtHalfWidth = 762.0f;
constexpr float kCourtHalfLength = 1432.56f;
constexpr float kSeatFarZ = 1676.4f;
constexpr float kBeyondSeat = 45.72f;
constexpr float kLeftSeat = 152.4f;
constexpr float kArriveNear = 30.48f, kArriveFar = 121.92f;
constexpr int32_t kFacingTolerance = 5462;  // 30 degrees
constexpr int32_t kPropKind = 0x31, kPropState = 19, kPropIndex = 2;

float Now() { return GameTimer_GetRootSeconds(); }
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

void IdentityPoses(ACTOR_MATRIX (&poses)[ACTOR_POSE_JOINTS]) {
  for (ACTOR_MATRIX& m : poses) {
    m = ACTOR_MATRIX{};
    m.m[0][0] = m.m[1][1] = m.m[2][2] = m.m[3][3] = 1.0f;
  }
}

template <typename T, int32_t N>
int32_t Build(T (&pool)[N], ACTOR_MATRIX (&poses)[2][N][ACTOR_POSE_JOINTS], int32_t kind, int32_t count,
              int32_t first_id) {
  for (T& a : pool) a = T{};
  Actor_ClearKindHead(kind);
  if (count <= 0) return first_id;
  if (count > N) count = N;
  for (int32_t i = 0; i < count; ++i) {
    IdentityPoses(poses[0][i]);
    IdentityPoses(poses[1][i]);
    Actor_LinkGameTypeActor(&pool[i], kind, first_id + i, poses[0][i], poses[1][i]);
    pool[i].pool_index = i;
  }
  return first_id + count;
}

template <typename T, int32_t N>
int32_t Built(const T (&pool)[N], int32_t kind) {
  int32_t n = 0;
  while (n < N && pool[n].kind == kind) ++n;
  return n;
}

// The seat of an actor of the spectator pool, null for any other.
COURTSIDE_SPECTATOR* Spectator(const GAME_ACTOR* actor) {
  for (COURTSIDE_SPECTATOR& s : spectators)
    if (&s == actor) return actor->kind == ACTOR_KIND_GAME_TYPE_A ? &s : nullptr;
  return nullptr;
}
GAMETYPE_SEAT* SeatOf(const GAME_ACTOR* actor) {
  const COURTSIDE_SPECTATOR* s = Spectator(actor);
  return s ? &seats[s->pool_index] : nullptr;
}

int32_t HeadingGap(int32_t a, int32_t b) {
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(a - b));
  return d < 0 ? -d : d;
}

void StartWatching(GAME_ACTOR* actor) {
  Behavior_ClearStack(actor);
  const GAMETYPE_SEAT* seat = SeatOf(actor);
  if (!seat || seat->hidden) return;
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &GameType_WatchFromSeat);
  if (!e) return;
  GAMETYPE_WATCH_RECORD w = {};
  std::memcpy(w.seat, seat->position, sizeof(w.seat));
  w.heading = seat->heading;
  w.next_fidget = Now() + 0.4f * Draw();
  std::memcpy(Behavior_EntryParams(e), &w, sizeof(w));
}

void React(GAME_ACTOR* actor, float probability, int32_t kind, int32_t variant) {
  if (!actor || Draw() >= probability) return;
  const float x = actor->physics ? actor->physics->position[0] : 0.0f;
  const float z = actor->physics ? actor->physics->position[2] : 0.0f;
  if (!(std::fabs(x) > kCourtHalfWidth || std::fabs(z) > kCourtHalfLength)) return;
  if (actor->controller) {
    actor->controller->stick_magnitude = 0.0f;
    actor->controller->stick_angle = 0;
  }
  const float delay = 0.3f * Draw();
  if (services.Behavior_PlayReaction) services.Behavior_PlayReaction(actor, kind, variant, delay);
}

void PlaceAt(GAME_ACTOR* actor, const float point[4], int32_t heading) {
  Actor_SetPlanarPosition(actor, point[0], point[2]);
  Anim_TurnActorTo(actor, heading);
}

}  // namespace courtside_crowd_local

namespace CCL = courtside_crowd_local;

void GameType_SetCrowdServices(const GAMETYPE_CROWD_SERVICES* services) {
  CCL::services = services ? *services : GAMETYPE_CROWD_SERVICES{};
}
const GAMETYPE_CROWD_SERVICES& GameType_GetCrowdServices() { return CCL::services; }

// ------------------------------------------------- spectators

int32_t GameType_BuildSpectators(int32_t count, int32_t first_id) {
  std::memset(CCL::seats, 0, sizeof(CCL::seats));
  const int32_t next = CCL::Build(CCL::spectators, CCL::spectator_poses, ACTOR_KIND_GAME_TYPE_A, count, first_id);
  for (int32_t i = 0; i < next - first_id; ++i) Actor_SetModelScale(&CCL::spectators[i], GAMETYPE_SPECTATOR_SCALE);
  return next;
}

void GameType_ReleaseSpectators() {
  for (int32_t i = 0; i < CCL::Built(CCL::spectators, ACTOR_KIND_GAME_TYPE_A); ++i)
    Actor_SetModelScale(&CCL::spectators[i], 0.0f);
}

void GameType_RegisterSpectatorModels() {
  if (!CCL::services.Arena_RegisterSpectatorModel) return;
  for (int32_t i = 0; i < CCL::Built(CCL::spectators, ACTOR_KIND_GAME_TYPE_A); ++i)
    if (!(CCL::spectators[i].flags & ACTOR_FLAG_SKIP))
      CCL::services.Arena_RegisterSpectatorModel(i, &CCL::spectators[i]);
}

void GameType_AssignSeats() {
  std::memset(CCL::seats, 0, sizeof(CCL::seats));
  auto count_of = [](int32_t list) {
    const int32_t n = CCL::services.Arena_GetSeatMarkerCount ? CCL::services.Arena_GetSeatMarkerCount(list) : 0;
    return n < 0 ? 0 : n > GAMETYPE_SEAT_MARKERS ? GAMETYPE_SEAT_MARKERS : n;
  };
  const int32_t first = count_of(0), second = count_of(1);
  for (int32_t i = 0; i < CCL::Built(CCL::spectators, ACTOR_KIND_GAME_TYPE_A); ++i) {
    GAMETYPE_SEAT& seat = CCL::seats[i];
    int32_t list = 0, marker = i + GAMETYPE_FREE_MARKERS;
    if (marker >= first) {
      list = 1;
      marker -= first;
    }
    float point[4] = {};
    int32_t heading = 0;
    if ((list == 0 || marker < second) && CCL::services.Arena_GetSeatMarker &&
        CCL::services.Arena_GetSeatMarker(list, marker, point, &heading)) {
      std::memcpy(seat.position, point, sizeof(point));
      seat.position[3] = 1.0f;
      seat.heading = heading;
    } else {
      seat.hidden = 1;
    }
  }
}

void GameType_PlaceSpectators() {
  for (int32_t i = 0; i < CCL::Built(CCL::spectators, ACTOR_KIND_GAME_TYPE_A); ++i) {
    COURTSIDE_SPECTATOR& s = CCL::spectators[i];
    if (CCL::seats[i].hidden) s.flags |= ACTOR_FLAG_SKIP;
    else CCL::PlaceAt(&s, CCL::seats[i].position, CCL::seats[i].heading);
  }
}

void GameType_SeatAndStartSpectators() {
  GameType_AssignSeats();
  GameType_PlaceSpectators();
  GameType_RunSpectatorHandlerOnAll(1);
}

int32_t GameType_GetSpectatorSeat(const GAME_ACTOR* actor, float out_position[4], int32_t* out_heading,
                                  int32_t* out_hidden) {
  const GAMETYPE_SEAT* seat = CCL::SeatOf(actor);
  if (!seat) return 0;
  if (out_position) std::memcpy(out_position, seat->position, sizeof(seat->position));
  if (out_heading) *out_heading = seat->heading;
  if (out_hidden) *out_hidden = seat->hidden;
  return 1;
}

void GameType_ClearActorListHeads() {
  Actor_ClearKindHead(ACTOR_KIND_GAME_TYPE_A);
  Actor_ClearKindHead(ACTOR_KIND_GAME_TYPE_B);
}

void GameType_RunSpectatorHandler(GAME_ACTOR* actor, int32_t index) {
  if (!CCL::Spectator(actor)) return;
  switch (index) {
    case 1: CCL::StartWatching(actor); break;
    case 2: CCL::React(actor, 0.8f, 2, 0); break;
    case 3: CCL::React(actor, 0.8f, 1, 0); break;
    case 4: CCL::React(actor, 0.5f, 0, 3); break;
    default: break;
  }
}

void GameType_RunSpectatorHandlerOnAll(int32_t index) {
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_GAME_TYPE_A); a; a = Actor_GetNextOfKind(a))
    GameType_RunSpectatorHandler(a, index);
}

int32_t GameType_UpdateWatchFromSeat(GAME_ACTOR* actor, void* params) {
  if (!actor || !params || !actor->physics) return BEHAVIOR_STAY;
  auto* w = static_cast<GAMETYPE_WATCH_RECORD*>(params);
  if (CCL::services.Actor_ClearLookFlag) CCL::services.Actor_ClearLookFlag(actor);
  const float* p = actor->physics->position;
  const float dx = p[0] - w->seat[0], dz = p[2] - w->seat[2];
  const bool beyond = std::fabs(w->seat[2]) > CCL::kSeatFarZ && std::fabs(p[2]) - std::fabs(w->seat[2]) > CCL::kBeyondSeat;
  if (beyond || std::sqrt(dx * dx + dz * dz) > CCL::kLeftSeat) {
    if (CCL::services.Behavior_WalkToPoint)
      CCL::services.Behavior_WalkToPoint(actor, w->seat, CCL::kArriveNear, CCL::kArriveFar);
    return BEHAVIOR_STAY;
  }
  if (CCL::HeadingGap(Anim_GetActorFacing(actor), w->heading) <= CCL::kFacingTolerance) {
    if (CCL::Now() > w->next_fidget) {
      w->next_fidget = CCL::Now() + 3.0f + 5.0f * CCL::Draw();
      if (CCL::Draw() < 0.8f && CCL::services.Behavior_PlayReaction) CCL::services.Behavior_PlayReaction(actor, 0, 1, 0.0f);
    }
  } else if (CCL::services.Actor_TurnControllerTo) {
    CCL::services.Actor_TurnControllerTo(actor, w->heading);
  }
  return BEHAVIOR_STAY;
}

namespace courtside_crowd_local {
int32_t StandStillUpdate(GAME_ACTOR*, void*) { return BEHAVIOR_STAY; }
}  // namespace courtside_crowd_local

const BEHAVIOR_DESC GameType_WatchFromSeat = {GameType_UpdateWatchFromSeat, nullptr, 0, &GameType_WatchFromSeat};
const BEHAVIOR_DESC GameType_StandStill = {CCL::StandStillUpdate, nullptr, 0, &GameType_StandStill};

// ------------------------------------------------- announcers

int32_t GameType_BuildAnnouncers(int32_t count, int32_t first_id) {
  const int32_t next = CCL::Build(CCL::announcers, CCL::announcer_poses, ACTOR_KIND_GAME_TYPE_B, count, first_id);
  if (next - first_id > CCL::kPropIndex && CCL::services.Ball_SetUpObject)
    CCL::announcers[CCL::kPropIndex].prop =
        CCL::services.Ball_SetUpObject(&CCL::announcers[CCL::kPropIndex], CCL::kPropKind, CCL::kPropState);
  return next;
}

void GameType_ReleaseAnnouncers() {
  for (int32_t i = 0; i < CCL::Built(CCL::announcers, ACTOR_KIND_GAME_TYPE_B); ++i)
    Actor_SetModelScale(&CCL::announcers[i], 0.0f);
}

void GameType_UpdateAnnouncerModels() {
  if (!CCL::services.Arena_UpdateAnnouncerModel) return;
  for (int32_t i = 0; i < CCL::Built(CCL::announcers, ACTOR_KIND_GAME_TYPE_B); ++i)
    if (!(CCL::announcers[i].flags & ACTOR_FLAG_SKIP)) CCL::services.Arena_UpdateAnnouncerModel(i, &CCL::announcers[i]);
}

void GameType_SetAnnouncerScale(int32_t pool_index) {
  if (pool_index < 0 || pool_index >= CCL::Built(CCL::announcers, ACTOR_KIND_GAME_TYPE_B)) return;
  float scale = 0.0f;
  if (CCL::services.Arena_GetAnnouncerScale && CCL::services.Arena_GetAnnouncerScale(pool_index, &scale))
    Actor_SetModelScale(&CCL::announcers[pool_index], scale);
}

void GameType_HideAnnouncers() {
  for (int32_t i = 0; i < CCL::Built(CCL::announcers, ACTOR_KIND_GAME_TYPE_B); ++i)
    GAMETYPE_HIDE_SHOW_HANDLERS[0](&CCL::announcers[i]);
}

void GameType_HideSpotlessAnnouncers() {
  for (int32_t i = 0; i < CCL::Built(CCL::announcers, ACTOR_KIND_GAME_TYPE_B); ++i)
    if (Player_GetKindStandPosition(&CCL::announcers[i], nullptr, nullptr) == PLAYER_STAND_NONE)
      GameType_HideActor(&CCL::announcers[i]);
}

const GAMETYPE_ACTOR_HANDLER GAMETYPE_HIDE_SHOW_HANDLERS[2] = {GameType_HideActor, GameType_ShowActor};

// ------------------------------------------------- hide and show

void GameType_HideActor(GAME_ACTOR* actor) {
  if (!actor) return;
  actor->flags |= ACTOR_FLAG_SKIP;
  Actor_SetPlanarPosition(actor, GAMETYPE_HIDDEN_SPOT, GAMETYPE_HIDDEN_SPOT);
}

void GameType_ShowActor(GAME_ACTOR* actor) {
  if (!actor) return;
  actor->flags &= ~ACTOR_FLAG_SKIP;
  float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  int32_t heading = 0;
  Player_GetKindStandPosition(actor, point, &heading);
  CCL::PlaceAt(actor, point, heading);
  Behavior_ClearStack(actor);
  Behavior_Push(actor, &GameType_StandStill);
}

COURTSIDE_SPECTATOR* GameType_GetSpectatorRecord(int32_t n) {
  return n >= 0 && n < GAMETYPE_SPECTATOR_POOL ? &CCL::spectators[n] : nullptr;
}
COURTSIDE_ANNOUNCER* GameType_GetAnnouncerRecord(int32_t n) {
  return n >= 0 && n < GAMETYPE_ANNOUNCER_POOL ? &CCL::announcers[n] : nullptr;
}
const GAMETYPE_SEAT* GameType_GetSeat(int32_t n) {
  return n >= 0 && n < GAMETYPE_SPECTATOR_POOL ? &CCL::seats[n] : nullptr;
}
