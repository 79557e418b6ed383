/*
 * Looks a short time ahead along a player's velocity and starts an animation when a side zone or a
 * court-side actor is in the way. Anim_RespondToObstacle runs the refusals first, then tests the
 * side zone, then searches the actor list; a hit goes on to the row table for that actor's kind,
 * whose best fit must be within the table's limit before a clip starts. The side-zone stop goes
 * through a shared service record, which has to be set beforehand for that branch to start
 * anything.
 */
#include "gameplay/anim/side_actor_probe.h"

#include <cmath>

#include "engine/math/matrix.h"
#include "gameplay/actors/collision_body.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_player.h"
#include "gameplay/anim/anim_queries.h"
#include "gameplay/anim/anim_state.h"
#include "gameplay/anim/exit_handlers.h"
#include "gameplay/anim/situation_tests.h"
#include "gameplay/anim/state_handlers.h"
#include "gameplay/anim/transitional_states.h"
#include "gameplay/ball/obstacle_clip.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/obstacle_fit.h"
#include "gameplay/teamai/team_ai_geometry.h"
#include "league/game_mode/game_settings.h"

// The tables below point at these arrays and repeat their lengths as plain numbers, so a length
// changed here must be changed there too.
PLAYER_OBSTACLE_ROW OBSTACLE_ROWS_BENCH[2] = {};
PLAYER_OBSTACLE_ROW OBSTACLE_ROWS_K8_PLAYER[5] = {};
PLAYER_OBSTACLE_ROW OBSTACLE_ROWS_K8[4] = {};
PLAYER_OBSTACLE_ROW OBSTACLE_ROWS_K9[4] = {};
PLAYER_OBSTACLE_ROW OBSTACLE_ROWS_K11[2] = {};
PLAYER_OBSTACLE_ROW OBSTACLE_ROWS_K12[2] = {};

const ANIM_STATE_DESC ANIM_STATE_OBSTACLE_AVOID = {0x43000000u, Anim_EnterPostCue15, nullptr, Anim_DefaultFinish,
                                                   Anim_ExitCapturedTeamState};

namespace side_actor_probe_local {

ANIM_SIDE_PROBE_SERVICES services{};

const ANIM_OBSTACLE_TABLE kBench = {OBSTACLE_ROWS_BENCH, 2, 80.0f};
const ANIM_OBSTACLE_TABLE kK8Player = {OBSTACLE_ROWS_K8_PLAYER, 5, 100.0f};
const ANIM_OBSTACLE_TABLE kK8 = {OBSTACLE_ROWS_K8, 4, 100.0f};
const ANIM_OBSTACLE_TABLE kK9 = {OBSTACLE_ROWS_K9, 4, 100.0f};
const ANIM_OBSTACLE_TABLE kK11 = {OBSTACLE_ROWS_K11, 2, 30.0f};
const ANIM_OBSTACLE_TABLE kK12 = {OBSTACLE_ROWS_K12, 2, 80.0f};

// Game states 1, 3 to 7 and 19 refuse.
int32_t IsResponseState() {
  const int32_t s = GameType_GetCurrentStateId();
  return s == 1 || (s >= 3 && s <= 7) || s == 19 ? 0 : 1;
}

}  // namespace side_actor_probe_local

void Anim_SetSideProbeServices(const ANIM_SIDE_PROBE_SERVICES* services) {
  // The record is copied, so the caller's need not outlive the call. Null restores the empty
  // record, with which the side-zone branch returns 0.
  side_actor_probe_local::services = services ? *services : ANIM_SIDE_PROBE_SERVICES{};
}

const ANIM_OBSTACLE_TABLE* Anim_GetObstacleTable(const GAME_ACTOR* other) {
  namespace L = side_actor_probe_local;
  if (!other) return nullptr;
  switch (other->kind) {
    case ACTOR_KIND_BENCH: return &L::kBench;
    // This kind has two tables; an actor with a player row uses the five-row one.
    case ACTOR_KIND_CAMERA_OPERATOR: return Actor_GetPlayerRow(other) ? &L::kK8Player : &L::kK8;
    case ACTOR_KIND_MOP_BOY: return &L::kK9;
    case ACTOR_KIND_GAME_TYPE_A: return &L::kK11;
    case ACTOR_KIND_GAME_TYPE_B: return &L::kK12;
    default: return nullptr;
  }
}

// A radius of 0 means the actor is no obstacle, and the path search skips him.
float Anim_GetSideActorRadius(const GAME_ACTOR* actor) {
  if (!actor || (actor->flags & ACTOR_FLAG_SKIP) || !actor->physics) return 0.0f;
  switch (actor->kind) {
    case ACTOR_KIND_BENCH: {
      // A bench actor without an animation state is treated as seat state 0, which like 7 gives no
      // radius.
      const int32_t seat = actor->anim_state ? actor->anim_state->seat_state : 0;
      return seat != 0 && seat != 7 ? ANIM_SIDE_RADIUS_BENCH : 0.0f;
    }
    case ACTOR_KIND_CAMERA_OPERATOR:
    case ACTOR_KIND_MOP_BOY:
    case ACTOR_KIND_GAME_TYPE_A: return ANIM_SIDE_RADIUS_STAFF;
    case ACTOR_KIND_GAME_TYPE_B: return ANIM_SIDE_RADIUS_KIND12;
    default: return 0.0f;
  }
}

int32_t Anim_FindSideActorOnPath(const float start[4], const float end[4], GAME_ACTOR** out) {
  if (!start || !end || GameMode_IsLocalVariant2() || !side_actor_probe_local::IsResponseState()) return 0;
  const KZVECTOR4 p = {start[0], start[1], start[2], start[3]};
  const KZVECTOR4 q = {end[0], end[1], end[2], end[3]};
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    const float r = Anim_GetSideActorRadius(a);
    if (r <= 0.0f) continue;
    const float* c = a->physics->position;
    // The centre takes the height of the path's start, so the actor's own height plays no part in
    // the test.
    const KZVECTOR4 centre = {c[0], start[1], c[2], c[3]};
    float enter = 0.0f, leave = 0.0f;
    if (!TeamAI_IntersectLineCircle(&centre, &p, r, &q, &enter, &leave)) continue;
    // Entry values of exactly 0 and 1 still count; the leave value is not used.
    if (enter < 0.0f || enter > 1.0f) continue;
    // The first match in list order wins, which need not be the nearest one. Without a match the
    // output is left untouched.
    if (out) *out = a;
    return 1;
  }
  return 0;
}

int32_t Anim_FindObstacleAnimation(GAME_ACTOR* player, GAME_ACTOR* other) {
  const ANIM_OBSTACLE_TABLE* table = Anim_GetObstacleTable(other);
  if (!player || !table) return 0;
  PLAYER_OBSTACLE_SEARCH search{};
  const float fit = Player_FitObstacleRows(player, other, table->rows, table->count, &search);
  // Written as a negated comparison so that a NaN fit is refused as well.
  if (!(fit <= table->limit)) return 0;
  return Ball_StartObstacleClip(&search, &ANIM_STATE_OBSTACLE_AVOID) ? 1 : 0;
}

int32_t Anim_RespondToObstacle(GAME_ACTOR* player, ANIM_OBSTACLE_CONTACT* record) {
  namespace L = side_actor_probe_local;
  if (!player || !player->physics || !player->anim_state) return 0;
  if (Anim_ActorHoldsBall(player)) return 0;
  if (player->body && player->body->linked_actor) return 0;
  if (!L::IsResponseState()) return 0;
  if (Anim_GetStateCategory(player) == 0x50 || player->anim_state->desc == &ANIM_STATE_APPROACH_JUMP) return 0;
  // A contact that already carries a result is not answered again. The record is only read here.
  if (record && record->result) return 0;

  const ACTOR_PHYSICS* ph = player->physics;
  float v[4] = {ph->velocity[0], 0.0f, ph->velocity[2], 0.0f};
  const float length = std::sqrt(v[0] * v[0] + v[2] * v[2]);
  // Both components shrink by the same factor, so the direction stays: at twice the cap k is 0.5.
  // This bounds how far ahead a fast player looks.
  if (length >= ANIM_PROBE_SPEED_CAP) {
    const float k = ANIM_PROBE_SPEED_CAP / length;
    v[0] *= k;
    v[2] *= k;
  }
  const float* p = ph->position;
  const float end[4] = {p[0] + ANIM_PROBE_SECONDS * v[0], p[1], p[2] + ANIM_PROBE_SECONDS * v[2], p[3]};

  // The side zone takes precedence: once it applies, the actor search is not reached, even when no
  // stop could be started.
  if (Anim_IsRunIntoSideZone(ph->facing, p, v, ANIM_PROBE_SECONDS)) {
    if (!L::services.Anim_StartSideZoneStop) return 0;
    return L::services.Anim_StartSideZoneStop(player, L::services.side_zone_stop_rows_contact,
                                              ANIM_SIDE_ZONE_STOP_CONTACT_ROWS)
               ? 1
               : 0;
  }
  GAME_ACTOR* other = nullptr;
  if (!Anim_FindSideActorOnPath(p, end, &other)) return 0;
  return Anim_FindObstacleAnimation(player, other);
}

int32_t Anim_RespondToObstacleAfterStop(GAME_ACTOR* player, ANIM_OBSTACLE_CONTACT* record) {
  // These marks are made before the refusals in Anim_RespondToObstacle, so they stay even when it
  // returns 0. A contact count above 0 is kept, and the flag and its stamp are reset together.
  if (ANIM_STATE* s = player ? player->anim_state : nullptr) {
    if (s->contact_count == 0) s->contact_count = 1;
    s->flag_word2 |= 1u;
    if (s->contact_flag) {
      s->contact_flag = 0;
      s->contact_flag_stamp = ANIM_NO_END_TIME;
    }
  }
  return Anim_RespondToObstacle(player, record);
}
