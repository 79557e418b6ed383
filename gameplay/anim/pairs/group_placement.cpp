#include "gameplay/actors/team/restart_placement.h"
#include "gameplay/anim/pairs/group_placement.h"

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/courtside/seat_states.h"
#include "gameplay/anim/courtside/single_clip_states.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/players/court/stand_positions.h"

namespace group_placement_local {

constexpr ANIM_GROUP_PLACEMENT_SERVICES kRealStates{&ANIM_STATE_BENCH_SEATED, &ANIM_STATE_SEQUENCE_B, &ANIM_STATE_SEATED_CLIP};
ANIM_GROUP_PLACEMENT_SERVICES services = kRealStates;
int32_t bench_seating = 0;
int32_t table_seating = 0;

// Content: one row over the whole circle, no clip.
ANIM_REF no_clip = {ANIM_NO_ANIMATION_HASH, {}};
const ANIM_CHOICE kRestEntry = {0, &no_clip, -32768, 32768, 0, {0, 0}, nullptr, nullptr, nullptr};
const ANIM_CHOICE_BAND kRestRow[1] = {{0, 0.0f, 1.0f, &kRestEntry, 1}};

bool Ready(const GAME_ACTOR* a) { return a && a->anim_state && a->physics; }

// The resting word the seated states read: 1 seated, 0 standing. The
// attach's kind value is the same word, so both are written.
void SetRestMode(GAME_ACTOR* a, int32_t value) {
  a->anim_state->seat_state = value;
  a->anim_state->kind_value = value;
}

// Facing across the court toward the centre line from a spot on its side.
int32_t FaceAcross(float x) { return Util_RoundToInt(Util_Atan2Angle16(-x, 0.0f)); }

void Place(GAME_ACTOR* a, float x, float z, int32_t heading) {
  Actor_WarpBy(a, x - a->physics->position[0], z - a->physics->position[2]);
  Anim_SetPlantedFoot(a, 0);
  Anim_TurnActorTo(a, heading);
}

void Settle(GAME_ACTOR* a) {
  if (a->anim_state->desc == &ANIM_STATE_ACTION) {
    Anim_ResetStateScratch(a);
    return;
  }
  const ANIM_PLAYER* p = a->anim_player;
  if (p && p->layer_a && p->layer_b && (p->player_flags & ANIM_PLAYER_BLENDING))
    Anim_SnapPoseBlend(a, p->layer_a->clip, p->layer_a->time, p->layer_b->clip, p->layer_b->time, p->layer_b->weight);
}

// At the kind's stand position; an actor without one stays where it is.
void PlaceAtStand(GAME_ACTOR* a) {
  float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  int32_t heading = 0;
  if (Player_GetKindStandPosition(a, point, &heading) == PLAYER_STAND_NONE) return;
  Place(a, point[0], point[2], heading);
}

// A spot no placement has written yet (w not 1) would be centre court:
// the actor stays where it is.
void PlaceOnStoredSpot(GAME_ACTOR* a) {
  const float* spot = a->anim_state->sideline_spot;
  if (spot[3] != 1.0f) return;
  Place(a, spot[0], spot[2], FaceAcross(spot[0]));
}

void PlaceStanding(int32_t kind, const ANIM_CHOICE_TABLE* table) {
  for (GAME_ACTOR* a = Actor_GetKindHead(kind); a; a = Actor_GetNextOfKind(a)) {
    if (!Ready(a)) continue;
    Ball_ClearActorStateMarks(a);
    Anim_SelectBySpeedAndAngle(a, table);
    SetRestMode(a, 0);
    Ball_RestoreActorDefaultAnim(a);
    Settle(a);
    PlaceAtStand(a);
  }
}

}  // namespace group_placement_local

namespace GPL = group_placement_local;

const ANIM_CHOICE_TABLE Anim_BenchSeatTables[ANIM_BENCH_SEAT_TABLES] = {
    {GPL::kRestRow, 1, 0, {nullptr, nullptr}, 1}, {GPL::kRestRow, 1, 0, {nullptr, nullptr}, 1}};
const ANIM_CHOICE_TABLE Anim_TableSideTables[2] = {{GPL::kRestRow, 1, 0, {nullptr, nullptr}, 1},
                                                   {GPL::kRestRow, 1, 0, {nullptr, nullptr}, 1}};
const ANIM_CHOICE_TABLE Anim_SequenceTableA = {GPL::kRestRow, 1, 0, {nullptr, nullptr}, 1};
const ANIM_CHOICE_TABLE Anim_SequenceTableB = {GPL::kRestRow, 1, 0, {nullptr, nullptr}, 1};
const ANIM_CHOICE_TABLE Anim_Kind6PlaceTable = {GPL::kRestRow, 1, 0, {nullptr, nullptr}, 1};
const ANIM_CHOICE_TABLE Anim_Kind7PlaceTable = {GPL::kRestRow, 1, 0, {nullptr, nullptr}, 1};

int32_t Anim_IsTableSideTable(const ANIM_CHOICE_TABLE* table) {
  return table && (table == &Anim_TableSideTables[0] || table == &Anim_TableSideTables[1]) ? 1 : 0;
}

void Anim_SetGroupPlacementServices(const ANIM_GROUP_PLACEMENT_SERVICES* services) {
  GPL::services = services ? *services : GPL::kRealStates;
}

int32_t Anim_IsBenchSeating() { return GPL::bench_seating; }
int32_t Anim_IsTableSeating() { return GPL::table_seating; }

void Anim_SnapPoseBlend(GAME_ACTOR* actor, const ANIM_CLIP* clip_a, float time_a, const ANIM_CLIP* clip_b,
                        float time_b, float weight_b) {
  const ANIM_PLAYER* p = actor ? actor->anim_player : nullptr;
  if (!p || !p->layer_a || !p->layer_b) return;
  Anim_SetClipOnActor(actor, clip_a, clip_b, time_a, time_b, p->layer_a->rate, p->layer_b->rate, weight_b, 0);
}

void Anim_SeatBenchActors() {
  GPL::bench_seating = 1;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_SECOND_COACH); a; a = Actor_GetNextOfKind(a)) {
    if (!GPL::Ready(a)) continue;
    Ball_ClearActorStateMarks(a);
    GPL::SetRestMode(a, 1);
    const int32_t seat = a->anim_state->sideline_spot_index;
    if (seat >= 0 && seat < ANIM_BENCH_SEAT_TABLES) Anim_SelectBySpeedAndAngle(a, &Anim_BenchSeatTables[seat]);
    Anim_SwitchState(a, GPL::services.bench_seated_state, 0);
    GPL::PlaceOnStoredSpot(a);
  }
  GPL::bench_seating = 0;
}

void Anim_PlaceSequenceActors() {
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_CAMERA_OPERATOR); a; a = Actor_GetNextOfKind(a)) {
    if (!GPL::Ready(a) || (a->flags & 3u)) continue;
    Ball_ClearActorStateMarks(a);
    GPL::SetRestMode(a, 1);
    Anim_SelectBySpeedAndAngle(a, Actor_GetPlayerRow(a) ? &Anim_SequenceTableA : &Anim_SequenceTableB);
    Anim_SwitchState(a, GPL::services.sequence_b_state, 0);
    GPL::Settle(a);
    GPL::PlaceAtStand(a);
  }
}

void Anim_PlaceKind6Actors() { GPL::PlaceStanding(ACTOR_KIND_CHEERLEADER, &Anim_Kind6PlaceTable); }
void Anim_PlaceKind7Actors() { GPL::PlaceStanding(ACTOR_KIND_MASCOT, &Anim_Kind7PlaceTable); }

void Anim_PlaceTableActors() {
  GPL::table_seating = 1;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_COACH); a; a = Actor_GetNextOfKind(a)) {
    if (!GPL::Ready(a)) continue;
    Ball_ClearActorStateMarks(a);
    GPL::SetRestMode(a, 1);
    Anim_SelectBySpeedAndAngle(a, &Anim_TableSideTables[a->anim_state->sideline_spot[2] > 0.0f ? 0 : 1]);
    Anim_SwitchState(a, GPL::services.seated_clip_state, 0);
    GPL::PlaceOnStoredSpot(a);
  }
  GPL::table_seating = 0;
}

void Anim_PlaceFormation(const ANIM_FORMATION* formation) {
  if (!formation || !formation->members || !formation->rows) return;
  for (int32_t i = 0; i < formation->count; ++i) {
    GAME_ACTOR* a = formation->members[i];
    if (!GPL::Ready(a)) continue;
    const ANIM_FORMATION_ROW& row = formation->rows[i];
    GPL::Place(a, row.x, row.z, row.heading);
    Ball_RestoreActorDefaultAnim(a);
    if (a->anim_state->desc == &ANIM_STATE_ACTION) Anim_ResetStateScratch(a);
    else Anim_StartMoveAnimation(a);
  }
}
