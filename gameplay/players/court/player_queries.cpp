/*
 * Answers short questions about an actor's place, facing, team and match records, mostly by
 * following a few pointers. Positions are read through one local helper that puts an actor without
 * physics at the origin, so the geometric tests need no null check on actors. Slot lookups walk a
 * team's linked list and feed the match-player getters, and team records are chosen by side, 0 for
 * home and 1 for away. The functions change no actor; results go out through return values and the
 * caller's buffers.
 */
#include "gameplay/players/court/player_queries.h"

#include <cmath>
#include <cstdlib>

#include "engine/hash/name_hash.h"
#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/player_data.h"
#include "league/roster/roster_text.h"

namespace player_queries_local {

constexpr int32_t kNameBuffer = 256;

// The pointer leads into the live physics record, so a position that must outlast a move has to be
// copied.
const float* Position(const GAME_ACTOR* a) {
  static const float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}

// Appends up to the buffer's end, always terminated.
int32_t Append(char16_t* buffer, int32_t at, const char16_t* text) {
  // Stops at index 255 to leave the last unit for the terminator. Null text adds nothing, and the
  // returned index is where the next piece continues.
  for (; text && *text && at < kNameBuffer - 1; ++text) buffer[at++] = *text;
  buffer[at] = 0;
  return at;
}

}  // namespace player_queries_local

namespace PQL = player_queries_local;

// ------------------------------------------------- court and geometry

int32_t Player_IsInsideCourt(const float point[4], float margin) {
  if (!point) return 0;
  // A positive margin grows the court here, whereas in Player_AreFeetInCourt and
  // Player_GetFootCourtPush it shrinks it.
  const float x = point[0], z = point[2];
  // Each comparison is false for NaN, so a NaN coordinate is outside.
  const bool inside = margin + PLAYER_COURT_HALF_WIDTH - x >= 0.0f && margin + PLAYER_COURT_HALF_WIDTH + x >= 0.0f &&
                      margin + PLAYER_COURT_HALF_LENGTH - z >= 0.0f && margin + PLAYER_COURT_HALF_LENGTH + z >= 0.0f;
  return inside ? 1 : 0;
}

// An actor without a physics record is tested at the origin and so counts as inside, while
// Player_IsInBounds answers 0 for it.
int32_t Player_IsActorInsideCourt(const GAME_ACTOR* actor) { return Player_IsInsideCourt(PQL::Position(actor), 0.0f); }

int32_t Player_IsActorInsideCourtBy(const GAME_ACTOR* actor, float margin) {
  return Player_IsInsideCourt(PQL::Position(actor), margin);
}

int32_t Player_IsPointInFacingArc(const GAME_ACTOR* actor, const float point[4], int32_t arc) {
  if (!point) return 0;
  const float* p = PQL::Position(actor);
  const int32_t angle = static_cast<int32_t>(Util_Atan2Angle16(point[0] - p[0], point[2] - p[2]));
  // The 16-bit cast takes the short way round: facing 0x0100 against heading 0xFF00 gives 0x0200.
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(Anim_GetActorFacing(actor) - angle));
  // arc is the full width of the sector and its border is excluded: 0x4000 accepts gaps below
  // 0x2000. Player_FacesWithin takes the half-width and includes the border.
  return std::abs(d) < arc / 2 ? 1 : 0;
}

int32_t Player_FacesWithin(const GAME_ACTOR* actor, const float point[4], int32_t angle) {
  if (!point) return 0;
  const float* p = PQL::Position(actor);
  const int32_t to = static_cast<int32_t>(Util_Atan2Angle16(point[0] - p[0], point[2] - p[2]));
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(Anim_GetActorFacing(actor) - to));
  return std::abs(d) <= angle ? 1 : 0;
}

// Both distances and headings are taken from other. The result is 1 when actor stands in target's
// direction and not much beyond it: with target 400 away, an actor at 521 passes the distance test
// and one at 522 fails.
int32_t Player_IsSpotClearOf(const GAME_ACTOR* actor, const GAME_ACTOR* other, const float target[4], int32_t angle) {
  if (!target) return 0;
  const float* a = PQL::Position(actor);
  const float* o = PQL::Position(other);
  const float actor_distance = Util_Hypot(a[0] - o[0], a[2] - o[2]);
  const float target_distance = Util_Hypot(target[0] - o[0], target[2] - o[2]);
  if (actor_distance - target_distance > 121.92f) return 0;
  const int32_t to_target = static_cast<int32_t>(Util_Atan2Angle16(target[0] - o[0], target[2] - o[2]));
  const int32_t to_actor = static_cast<int32_t>(Util_Atan2Angle16(a[0] - o[0], a[2] - o[2]));
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(to_target - to_actor));
  return std::abs(d) <= angle ? 1 : 0;
}

int32_t Behavior_AdjustStandSpot(const GAME_ACTOR* actor, float point[4], int32_t mode) {
  if (!point) return 1;
  float r = actor && actor->body ? actor->body->radius : 0.0f;
  if (mode == 0) r += 60.96f;
  // No collision-shape operation answers the containment and exit tests of
  // a court-side obstacle, so the point always moves toward the centre line.
  const float step = r + 45.72f;
  // Only x changes. With a body radius of 30 and mode 0 the step is 136.68, so x 500 becomes
  // 363.32; a point at x 0 moves toward +x.
  if (point[0] > 0.0f)
    point[0] -= step;
  else
    point[0] += step;
  return 1;
}

float Player_SolveBallisticTime(float a, float b, float c) {
  float t = 0.0f;
  // A result of 0 also stands for no solution, so callers cannot tell the two apart.
  return Util_SolveBallisticTime(&t, a, b * 0.0328084f, c) ? t : 0.0f;
}

// ------------------------------------------------- small math

float Player_InterpolateInverse(float a, float ya, float c, float yc, float x) {
  if (x < a) x = a;
  if (x > c) x = c;
  // Leaving at the ends also keeps equal bounds away from the division below, where the divisor
  // would be zero.
  if (x <= a) return ya;
  if (x >= c) return yc;
  // Linear in 1/x, so the value changes fastest near a; both bounds must be non-zero and of the
  // same sign. From (100, 1) to (400, 0), x = 200 gives 0.0025 / 0.0075, about 0.33, where a
  // straight line would give 0.67.
  return yc + (ya - yc) * (1.0f / x - 1.0f / c) / (1.0f / a - 1.0f / c);
}

int32_t Player_AngleOfVector(float x, float z) { return static_cast<int32_t>(Util_Atan2Angle16(x, z)); }

int32_t Player_Sign(float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); }

int32_t Player_GetMaxRating() { return 99; }

// ------------------------------------------------- actor accessors

ACTOR_PHYSICS* Player_GetPosition(const GAME_ACTOR* actor, float out[4]) {
  const float* p = PQL::Position(actor);
  for (int32_t k = 0; k < 4; ++k) out[k] = p[k];
  // A null return tells the caller that out holds the origin instead of a real position.
  return actor ? actor->physics : nullptr;
}

ACTOR_ATTACHMENT* Player_FindAttachedNode(const GAME_ACTOR* actor) {
  for (ACTOR_ATTACHMENT* a = actor ? actor->attachments : nullptr; a; a = a->next)
    if (a->kind == 4) return a;
  return nullptr;
}

ACTOR_PHYSICS* Player_GetFloorPosition(const GAME_ACTOR* actor, float out[4]) {
  ACTOR_PHYSICS* physics = Player_GetPosition(actor, out);
  // Flattens the caller's copy; the height in the physics record stays.
  out[1] = 0.0f;
  return physics;
}

float Player_GetX(const GAME_ACTOR* actor) { return PQL::Position(actor)[0]; }
float Player_GetZ(const GAME_ACTOR* actor) { return PQL::Position(actor)[2]; }

int32_t Player_GetAttackDirection(const GAME_ACTOR* actor) {
  if (!actor || !actor->team || !actor->team->court_side) return 1;
  return actor->team->court_side->attack_direction;
}

int32_t Player_IsMoveLocked(const GAME_ACTOR* actor) {
  return actor && actor->anim_state && (actor->anim_state->state_flags & 1u) ? 1 : 0;
}

// On-court players form a ring, as the last one leads back to the first, so a loop must stop on
// meeting its starting player and not on null. Bench actors end in null.
GAME_ACTOR* Player_GetNextInOrder(const GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  if (actor->kind == ACTOR_KIND_PLAYER) {
    GAME_ACTOR* next = Actor_GetNextTeammate(actor);
    return next ? next : (actor->team ? actor->team->first_player : nullptr);
  }
  if (actor->kind == ACTOR_KIND_BENCH) return Actor_GetNextTeammate(actor);
  return nullptr;
}

PLAYERDATA* Player_GetMatchPlayerOf(const GAME_ACTOR* actor) { return Actor_GetPlayerRow(actor); }

float Player_GetHeight(const GAME_ACTOR* actor) {
  const PLAYERDATA* p = Actor_GetPlayerRow(actor);
  return p ? p->height_cm : 0.0f;
}

float Player_GetRatingModifierValue(const GAME_ACTOR* actor) {
  const PLAYER_GAME_STATE* s = Player_GetActorGameState(actor);
  return s ? s->float_before_cache : 0.0f;
}

GAME_ACTOR* Player_GetOnCourtActorOf(const PLAYERDATA* player) {
  const PLAYER_GAME_STATE* s = Player_GetGameState(player);
  // The kind test drops a player whose actor is not on court, such as one on the bench.
  return s && s->actor && s->actor->kind == ACTOR_KIND_PLAYER ? s->actor : nullptr;
}

BoxScoreBlock* Player_GetGameStats(const PLAYERDATA* player) {
  PLAYER_GAME_STATE* s = Player_GetGameState(player);
  // Points into the live game state, so writing through it changes the match's box score.
  return s ? &s->rules_record.box_score : nullptr;
}

uint32_t Player_GetNameHash(const PLAYERDATA* player) {
  if (!player) return 0;
  const char16_t* given = RosterData_GetLocalizedName(player);
  const char16_t* family = player->last_name.get();
  // Bit 7 of the name-order byte puts the given name first.
  const bool given_first = (reinterpret_cast<const uint8_t*>(player)[156] & 0x80u) != 0;
  // The whole capacity is handed to the hash below, and zeroing keeps the units after the name the
  // same from call to call. Name order and the space are part of the hashed text.
  char16_t buffer[PQL::kNameBuffer] = {};
  int32_t at = PQL::Append(buffer, 0, given_first ? given : family);
  at = PQL::Append(buffer, at, u" ");
  PQL::Append(buffer, at, given_first ? family : given);
  return Util_HashWideStringUpper(buffer, PQL::kNameBuffer);
}

// ------------------------------------------------- team lookups

GAME_ACTOR* Player_FindBySlot(const TEAM_GAME_RECORD* team, int32_t slot) {
  for (GAME_ACTOR* a = team ? team->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
    if (Actor_GetCourtSlot(a) == slot) return a;
  return nullptr;
}

// Compares row addresses, so a copy of a player's data finds nobody.
GAME_ACTOR* Player_FindByMatchPlayer(const TEAM_GAME_RECORD* team, const PLAYERDATA* player) {
  for (GAME_ACTOR* a = team ? team->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
    if (Actor_GetPlayerRow(a) == player) return a;
  return nullptr;
}

PLAYERDATA* Player_GetHomeMatchPlayerBySlot(int32_t slot) {
  return Actor_GetPlayerRow(Player_FindBySlot(Player_GetTeamRecord(0), slot));
}

PLAYERDATA* Player_GetAwayMatchPlayerBySlot(int32_t slot) {
  return Actor_GetPlayerRow(Player_FindBySlot(Player_GetTeamRecord(1), slot));
}

TEAMDATA* Player_GetGameTeamData(const TEAM_GAME_RECORD* team) {
  // Any record other than side 0's is answered with the away team.
  return team == Player_GetTeamRecord(0) ? Player_GetHomeGameTeam() : Player_GetAwayGameTeam();
}

TEAM_GAME_RECORD* Player_GetTeamRecord(int32_t side_flag) { return Player_GetTeamGameRecord(side_flag ? 1 : 0); }

TEAM_GAME_RECORD* Player_GetTeamRecordOfPlayer(const PLAYER_GAME_STATE* state) {
  // Either of bits 10 and 11 marks the away side, so 0x400 and 0x800 both give record 1. A missing
  // state or player falls back to home.
  const bool away = state && state->player && (state->player->word116 & 0xC00u) != 0;
  return Player_GetTeamRecord(away ? 1 : 0);
}
