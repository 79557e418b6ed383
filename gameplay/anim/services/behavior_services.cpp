/*
 * Starts clips and animation states on actors and answers the tests and tuning values that decide
 * whether and how such a start is made. The setters fill one namespace of shared pointers and
 * tables, which the other routines read, so a start whose table is not installed returns 0. A
 * typical start checks the actor, picks a row, resolves its clip, switches the state and then
 * plays the clip, so a refusal comes before the state changes. Positions are in centimetres on the
 * x-z plane, and headings are 16-bit angles with 65536 units to the turn. Calls into other modules
 * through the services table are guarded by a null check at the point of use.
 */
#include "gameplay/anim/services/behavior_services.h"

#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_tables.h"
#include "gameplay/anim/ball/block_candidates.h"
#include "gameplay/anim/choice/candidate_pickers.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/pairs/group_starters.h"
#include "gameplay/anim/pairs/pair_searches.h"
#include "gameplay/anim/body/reach_channels.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/behavior/modules/placement_routines.h"
#include "engine/math/random.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/records/player_data.h"

namespace behavior_services_local {

// Held by value, so the caller's table may go away after the set. An entry may be null and has to
// be tested before each call.
ANIM_BEHAVIOR_SERVICES services = {};
// This and the other row and table pointers below are borrowed: the installer keeps the data alive
// for as long as it is set here.
const ANIM_SPEED_ROW* move_rows = nullptr;
int32_t move_row_count = 0;
ANIM_FACING_PAIR* facing_pairs = nullptr;
ANIM_REACTION_TABLE* reactions = nullptr;
// Name hashes that the filtered search refuses; a zero slot is empty and matches nobody.
uint32_t exclusions[ANIM_NAMED_REACTION_EXCLUSIONS] = {};
const ANIM_CHOICE_TABLE* speed_tables[4] = {};
ANIM_IDLE_ACTOR_ROW* idle_rows = nullptr;
int32_t idle_count = 0;
// Index 0 is the home row and index 1 the away row.
const int32_t* spot_rows[2] = {};
// One record for all actors: each successful Anim_LeaveRecordedSpot overwrites the one before.
ANIM_SPOT_RECORD shared_spot = {};
ANIM_REF* kind_refs = nullptr;
int32_t kind_ref_count = 0;

// The move-to-point state: a 0x4c record with the shared enter.
const ANIM_STATE_DESC kMoveToPoint = {0x4c000000u, Anim_EnterState4C, nullptr, Anim_DefaultFinish, nullptr};

// Wraps an angle difference into -32768..32767, the shorter way round. Direction 1000 less facing
// 60000 is -59000, which wraps to 6536, about 36 degrees, and not most of a turn the other way.
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }
int32_t Abs(int32_t a) { return a < 0 ? -a : a; }

// Without physics the answer is the origin, so callers may read the result without a test, but
// distances are then measured from the centre of the coordinates.
const float* Position(const GAME_ACTOR* a) {
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}
int32_t Direction(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
// Squared and without height; compare it with a squared limit, or take the root first.
float PlanarSq(const float a[4], const float b[4]) {
  const float dx = b[0] - a[0], dz = b[2] - a[2];
  return dx * dx + dz * dz;
}
// A zero scale counts as 1 because callers divide by the result.
float Scale(const GAME_ACTOR* a) { return a && a->scale != 0.0f ? a->scale : 1.0f; }
// Reads anim_state without a test, so Ready has to pass first.
int32_t Locked(const GAME_ACTOR* a) { return a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK ? 1 : 0; }
int32_t Rating(const GAME_ACTOR* a, int32_t n) { return Player_GetRating(Player_GetActorGameState(a), n); }
int32_t Ready(const GAME_ACTOR* a) { return a && a->anim_state && a->physics ? 1 : 0; }

// A nonzero own flips the attack direction and so gives the basket at the other end.
void AttackBasket(const GAME_ACTOR* a, float out[4], int32_t own = 0) {
  const int32_t d = Actor_GetAttackDirection(a ? a->team : nullptr);
  Actor_GetBasketPoint(out, own ? -d : d);
}

// The whole planar root travel of a clip.
float ClipTravel(const ANIM_CLIP* clip) {
  // Measures the straight line from the first to the last root position, not the path: a clip that
  // goes out 100 cm and comes back gives 0. Callers that divide by it must test for that.
  if (!clip) return 0.0f;
  ANIM_ROOT_DELTA d{};
  Anim_SampleRootDelta(clip, 0.0f, clip->duration, &d);
  return std::sqrt(d.dx * d.dx + d.dz * d.dz);
}

// Stores the ratio with the current root time as its stamp; physics must be present.
void SetRunSpeed(GAME_ACTOR* a, float ratio) {
  a->physics->run_speed_ratio = ratio;
  a->physics->run_speed_stamp = GameTimer_GetRootSeconds();
}

const ANIM_CLIP* ClipOf(const GAME_ACTOR* a) {
  return a && a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->clip : nullptr;
}

}  // namespace behavior_services_local

namespace BSL = behavior_services_local;

// Null puts back the empty table, with which the guarded calls below take their fallbacks.
void Anim_SetBehaviorServices(const ANIM_BEHAVIOR_SERVICES* services) {
  BSL::services = services ? *services : ANIM_BEHAVIOR_SERVICES{};
}
const ANIM_BEHAVIOR_SERVICES& Anim_GetBehaviorServices() { return BSL::services; }
void Anim_SetMoveToPointRows(const ANIM_SPEED_ROW* rows, int32_t count) {
  // Rows and count are kept consistent: null rows or a count of zero or less store null and 0
  // together.
  BSL::move_rows = rows && count > 0 ? rows : nullptr;
  BSL::move_row_count = BSL::move_rows ? count : 0;
}
void Anim_SetFacingPairs(ANIM_FACING_PAIR* pairs) { BSL::facing_pairs = pairs; }
void Anim_SetReactionTable(ANIM_REACTION_TABLE* table) { BSL::reactions = table; }
void Anim_SetNamedReactionExclusions(const uint32_t hashes[ANIM_NAMED_REACTION_EXCLUSIONS]) {
  // Copies the hashes, so the array must hold the full ANIM_NAMED_REACTION_EXCLUSIONS entries;
  // null clears the list.
  for (int32_t i = 0; i < ANIM_NAMED_REACTION_EXCLUSIONS; ++i) BSL::exclusions[i] = hashes ? hashes[i] : 0u;
}

// ------------------------------------------------------------ the starts

int32_t Anim_StartMoveToPoint(GAME_ACTOR* actor, const float point[4], int32_t mode, uint32_t flags) {
  // The order matters: Locked reads the state that Ready has just tested.
  if (!BSL::Ready(actor) || !point || BSL::Locked(actor) || Anim_ActorHoldsBall(actor)) return 0;
  if (actor->anim_state->stick_idle_time < 0.4f) return 0;
  float basket[4];
  BSL::AttackBasket(actor, basket);
  // Mode 0 is settled by the distance to the attacked basket: mode 2 within about 605.7 cm, mode 1
  // beyond.
  if (mode == 0) mode = BSL::PlanarSq(BSL::Position(actor), basket) < 366927.97f ? 2 : 1;
  // The target is what the actor should look at on arrival. It starts as the point itself and
  // stays so when no service below replaces it. With a ball holder the camera is not asked, even
  // if the handler focus entry is null.
  float target[4] = {point[0], point[1], point[2], 1.0f};
  if (mode == 1) {
    if (BSL::services.Ball_PickMoveTarget) BSL::services.Ball_PickMoveTarget(actor, target);
  } else if (GAME_ACTOR* handler = Anim_GetBallHolder()) {
    if (BSL::services.Behavior_GetHandlerFocus) BSL::services.Behavior_GetHandlerFocus(handler, target);
  } else if (BSL::services.Camera_GetFocusPoint) {
    BSL::services.Camera_GetFocusPoint(target);
  }
  const float* p = BSL::Position(actor);
  const float distance = std::sqrt(BSL::PlanarSq(p, point));
  const int32_t facing = Anim_GetActorFacing(actor);
  // Both angles are relative to the present facing: turn leads from the actor to the point, look
  // from the point to the target.
  const int32_t turn = BSL::Short(BSL::Direction(p, point) - facing);
  const int32_t look = BSL::Short(BSL::Direction(point, target) - facing);
  int32_t mirror = 0;
  const ANIM_SPEED_ROW* row = Anim_PickSpeedMatched(actor, BSL::move_rows, BSL::move_row_count, look, distance, turn,
                                                    &mirror, flags & 1u ? 1 : 0);
  if (!row) return 0;
  // A mirrored match uses the row's second clip reference.
  ANIM_REF* ref = const_cast<ANIM_REF*>(&row->refs[mirror ? 1 : 0]);
  const ANIM_CLIP* clip = Anim_GetRefAnimation(ref);
  const float length = BSL::ClipTravel(clip);
  // The travel is the divisor of the run speed below, so a clip that ends where it began is
  // refused.
  if (!clip || !(length > 0.0f)) return 0;
  Anim_SwitchState(actor, &BSL::kMoveToPoint);
  // Stretches the clip's travel to the real distance: 600 cm to go with a 300 cm clip at scale 1
  // gives a ratio of 2.
  BSL::SetRunSpeed(actor, distance / (length * BSL::Scale(actor)));
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.2f, 1.0f, turn, 1, 0, nullptr);
  return 1;
}

int32_t Anim_StartMoveToPointNear(GAME_ACTOR* actor, const float point[4], uint32_t flags) {
  // Passing mode 2 skips the choice by basket distance, so the look target comes from the ball
  // holder or the camera.
  return Anim_StartMoveToPoint(actor, point, 2, flags);
}

int32_t Anim_StartApproachMove(GAME_ACTOR* actor, const float point[4], int32_t left, int32_t alternate,
                               int32_t kind) {
  (void)kind;  // the approach rows are asked for kind 11
  if (!BSL::Ready(actor) || !point || Anim_ActorHoldsBall(actor) || BSL::Locked(actor)) return 0;
  // Points closer than 243.84 cm are refused (the constant is that distance squared).
  if (BSL::PlanarSq(BSL::Position(actor), point) < 59457.945f) return 0;
  const ANIM_REF_TABLES* t = Anim_GetRefTables();
  int32_t turn = 0;
  const ANIM_TWO_REF_ROW* row =
      t ? Anim_PickApproachEntry(t->two_ref_rows.count, actor, t->two_ref_rows.rows, point, 11, left, alternate, &turn)
        : nullptr;
  if (!row) return 0;
  // The same flag goes to the picker and selects the reference here, so the two must stay in step.
  ANIM_REF* ref = const_cast<ANIM_REF*>(alternate ? &row->a : &row->b);
  const ANIM_CLIP* clip = Anim_GetRefAnimation(ref);
  if (!clip) return 0;
  Anim_SwitchState(actor, &ANIM_STATE_APPROACH);
  // The picker hands back an absolute heading; the play call takes a turn relative to the facing.
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.2f, 1.0f, BSL::Short(turn - Anim_GetActorFacing(actor)), 1, 0,
                         nullptr);
  return 1;
}

int32_t Anim_StartTurnToPoint(GAME_ACTOR* actor, const float target[4], const float point[4], int32_t value,
                              int32_t side) {
  // Two places are involved: target goes into the facing query, while point sets the travel
  // distance and the direction of the turn.
  if (!BSL::Ready(actor) || !target || !point) return 0;
  const float* p = BSL::Position(actor);
  const float distance = std::sqrt(BSL::PlanarSq(p, point));
  ANIM_FACING_QUERY q{};
  std::memcpy(q.target, target, sizeof q.target);
  q.kind = value;
  q.travel = distance;
  q.heading = Anim_GetActorFacing(actor);
  // Only -1 asks for the mirrored side; any other value leaves it off.
  q.mirror = side == -1 ? 1 : 0;
  const ANIM_EVENT_ROW* row = Anim_FindFacingEntry(actor, &q);
  // A row without travel is refused because its travel divides the distance at the end.
  if (!row || !(row->travel > 0.0f)) return 0;
  const ANIM_CLIP* clip = Anim_GetRefAnimation(const_cast<ANIM_REF*>(&row->ref));
  if (!clip) return 0;
  // The state starts from a block holding the entry.
  uint8_t block[ANIM_STATE_PARAMS_BYTES];
  // The whole block gets the fill value first, so that bytes beyond the entry are defined when the
  // block is loaded. The entry must fit in ANIM_STATE_PARAMS_BYTES.
  std::memset(block, ANIM_STATE_PARAMS_FILL, sizeof block);
  std::memcpy(block, row, sizeof *row);
  Anim_SwitchState(actor, &ANIM_STATE_TURN_TO_POINT);
  Anim_LoadStateParams(actor->anim_state, block);
  // The controller is told after the switch and the load of the block, and before the clip is
  // played.
  if (ACTOR_CONTROLLER* c = actor->controller; c && c->on_state_switch) c->on_state_switch(c, actor);
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.2f, 1.0f, BSL::Short(BSL::Direction(p, point) - q.heading), 1, 0,
                         nullptr);
  BSL::SetRunSpeed(actor, distance / (row->travel * BSL::Scale(actor)));
  return 1;
}

int32_t Anim_StartFacingTurn(GAME_ACTOR* actor) {
  if (!BSL::Ready(actor) || !BSL::facing_pairs) return 0;
  float basket[4];
  BSL::AttackBasket(actor, basket);
  const float* p = BSL::Position(actor);
  // Within 60.96 cm of the basket the near clip of the chosen pair is used, beyond it the far one.
  const int32_t near = BSL::PlanarSq(p, basket) < 60.96f * 60.96f ? 1 : 0;
  const int32_t facing = Anim_GetActorFacing(actor);
  const int32_t rel = BSL::Short(BSL::Direction(p, basket) - facing);
  ANIM_FACING_PAIR* best = nullptr;
  int32_t best_gap = 0;
  for (int32_t i = 0; i < ANIM_FACING_PAIRS; ++i) {
    ANIM_FACING_PAIR& pair = BSL::facing_pairs[i];
    // Row headings are in degrees: 90 becomes 16384. Wrapping the gap makes 350 degrees (63716)
    // and a relative heading of -1820 match with gap 0. On equal gaps the earlier pair stays.
    const int32_t h = static_cast<int32_t>(std::lround(pair.heading * 65536.0f / 360.0f));
    const int32_t gap = BSL::Abs(BSL::Short(rel - h));
    if (!best || gap < best_gap) {
      best = &pair;
      best_gap = gap;
    }
  }
  const ANIM_CLIP* clip = Anim_GetRefAnimation(near ? &best->near_ref : &best->far_ref);
  if (!clip) return 0;
  // No state is switched here; the clip plays within whatever state the actor is in.
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.2f, 1.0f, 0, 0, 0, nullptr);
  return 1;
}

int32_t Anim_StartReactionFromTable(GAME_ACTOR* actor) {
  if (!BSL::Ready(actor) || !BSL::reactions) return 0;
  if (BSL::services.Anim_AreReactionsBlocked && BSL::services.Anim_AreReactionsBlocked(actor)) return 0;
  const int32_t i = Anim_PickByStickPosition(actor, BSL::reactions->masks);
  // The picker's index must lie in 0..15 to select a reference; anything else means no reaction.
  if (i < 0 || i >= 16) return 0;
  const ANIM_CLIP* clip = Anim_GetRefAnimation(&BSL::reactions->refs[i]);
  if (!clip) return 0;
  Anim_SwitchState(actor, &ANIM_STATE_REACTION);
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.2f, 1.0f, 0, 0, 0, nullptr);
  return 1;
}

int32_t Anim_StartCelebration(GAME_ACTOR* actor, int32_t alternate) {
  if (!BSL::Ready(actor) || !BSL::reactions) return 0;
  if (BSL::services.Anim_AreReactionsBlocked && BSL::services.Anim_AreReactionsBlocked(actor)) return 0;
  // Celebrations share the reaction table, its block test and its state; only the choice of clip
  // differs, by flag and not by stick.
  const ANIM_CLIP* clip = Anim_GetRefAnimation(&BSL::reactions->celebrations[alternate ? 1 : 0]);
  if (!clip) return 0;
  Anim_SwitchState(actor, &ANIM_STATE_REACTION);
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.2f, 1.0f, 0, 0, 0, nullptr);
  return 1;
}

void Anim_SetEvent170TurnRate(GAME_ACTOR* actor) {
  if (!BSL::Ready(actor) || !Anim_ActorHoldsBall(actor)) return;
  ANIM_STATE* s = actor->anim_state;
  const ANIM_CLIP* clip = BSL::ClipOf(actor);
  if (!clip) return;
  const float now = actor->anim_player->layer_a->time;
  float at = Anim_GetEventTime(clip, 170);
  // A negative time is taken as no event 170 in the clip, and the clip's end stands in for it.
  if (at < 0.0f) at = clip->duration;
  const float left = at - now;
  // At or past the event nothing is left to turn, and dividing by the time left would fail, so
  // both fields are cleared.
  if (!(left > 0.0f)) {
    s->event170_time = 0.0f;
    s->event170_turn_rate = 0.0f;
    return;
  }
  float basket[4];
  BSL::AttackBasket(actor, basket);
  ANIM_ROOT_DELTA d{};
  Anim_SampleRootDelta(clip, now, at, &d);
  // The clip's own root turn up to the event is taken off, leaving only the extra turn needed to
  // face the basket. With the basket 8000 units away, 2000 turned by the clip and 0.5 s left, 6000
  // remain and the rate is 12000 units a second.
  const int32_t rest = BSL::Short(BSL::Direction(BSL::Position(actor), basket) - d.heading - Anim_GetActorFacing(actor));
  s->event170_time = left;
  s->event170_turn_rate = static_cast<float>(rest) / left;
}

namespace behavior_services_local {

int32_t FindNamed(GAME_ACTOR* actor, ANIM_NAMED_REACTION_PICK* out, int32_t flag) {
  if (!out) return 0;
  *out = ANIM_NAMED_REACTION_PICK{};
  if (!actor) return 0;
  const int32_t jump_side = Behavior_TestJumpBallSide(actor);
  // The mask names the row bits to compare, and value what they should be. Without flag, off the
  // jump side, the mask is 0x5a; a focus player with the group pose mark then gives value 0x42.
  // With flag, bit 6 is in neither, so the pose mark has no say.
  const uint32_t mask = (flag ? (jump_side ? 6u : 10u) : (jump_side ? 70u : 74u)) | 0x10u;
  uint32_t value = services.Presentation_IsFocusPlayer && services.Presentation_IsFocusPlayer(actor) ? 2u : 0u;
  if (!flag && Anim_IsGroupPoseMarked(actor)) value |= 0x40u;
  int32_t count = 0;
  ANIM_NAMED_REACTION_ROW* rows = Anim_GetNamedReactionRows(&count);
  const PLAYERDATA* row = Actor_GetPlayerRow(actor);
  const uint32_t own = row ? Player_GetNameHash(row) : ANIM_GENERIC_NAME_HASH;
  int32_t found = 0;
  // Rows under the player's own name come first and the generic rows are the fallback. A player
  // without a row already has the generic hash and is searched for once.
  if (own != ANIM_GENERIC_NAME_HASH) found = Anim_PickNamedReactionRow(rows, out, count, mask, value, own);
  if (!found) found = Anim_PickNamedReactionRow(rows, out, count, mask, value, ANIM_GENERIC_NAME_HASH);
  // A successful find reserves the row. A caller that then does not play it has to release the
  // mark, as Anim_StartNamedReaction does.
  if (found) Anim_SetNamedReactionInUse(out->index, 1);
  return found;
}

}  // namespace behavior_services_local

int32_t Anim_FindNamedReaction(GAME_ACTOR* actor, ANIM_NAMED_REACTION_PICK* out, int32_t flag) {
  return BSL::FindNamed(actor, out, flag);
}

int32_t Anim_FindNamedReactionFiltered(GAME_ACTOR* actor, ANIM_NAMED_REACTION_PICK* out, int32_t flag) {
  // Cleared before the exclusion test, so an excluded player leaves an empty pick and not stale
  // data. He gets no generic reaction either.
  if (out) *out = ANIM_NAMED_REACTION_PICK{};
  const PLAYERDATA* row = Actor_GetPlayerRow(actor);
  for (uint32_t h : BSL::exclusions)
    if (row && h != 0 && Player_GetNameHash(row) == h) return 0;
  return BSL::FindNamed(actor, out, flag);
}

int32_t Anim_StartNamedReaction(GAME_ACTOR* actor, int32_t flag) {
  ANIM_NAMED_REACTION_PICK pick{};
  if (!Anim_FindNamedReaction(actor, &pick, flag)) return 0;
  // On success the row's mark is left set; the entered reaction still uses it.
  if (BSL::services.Anim_EnterNamedReaction && BSL::services.Anim_EnterNamedReaction(actor, &pick)) return 1;
  Anim_SetNamedReactionInUse(pick.index, 0);  // nothing plays it
  return 0;
}

void Anim_SetIdleActors(ANIM_IDLE_ACTOR_ROW* rows, int32_t count) {
  BSL::idle_rows = rows && count > 0 ? rows : nullptr;
  BSL::idle_count = BSL::idle_rows ? count : 0;
}

void Anim_ApplyEasedOffset(GAME_ACTOR* actor, int32_t mode, float elapsed, float window, float offset_x,
                           float offset_z, float* cell) {
  // The cell holds the eased fraction already applied and must start at 0. Each call adds only the
  // difference, so other movement of the actor is kept. With offset_x 100, mode 0 and window 1,
  // calls at 0.25 and 0.5 each add 25. Mode, window and offset should stay the same through one
  // move.
  if (!actor || !actor->physics || !cell) return;
  // A window of practically zero applies the whole offset at once instead of dividing by it.
  float f = std::fabs(window) < 1.1920929e-7f ? 1.0f : std::fmin(std::fmax(elapsed / window, 0.0f), 1.0f);
  // Halfway through, mode 1 gives 0.25 (slow start), mode 2 about 0.71 (fast start) and mode 3 0.5
  // with soft ends; any other mode is linear.
  if (mode == 1) f = f * f;
  else if (mode == 2) f = std::sqrt(f);
  else if (mode == 3) f = f * f * (3.0f - 2.0f * f);
  actor->physics->position[0] += (f - *cell) * offset_x;
  actor->physics->position[2] += (f - *cell) * offset_z;
  *cell = f;
}

void Anim_StartIdleActorsAtRandomPhase() {
  for (int32_t i = 0; i < BSL::idle_count; ++i) {
    ANIM_IDLE_ACTOR_ROW& row = BSL::idle_rows[i];
    // The number of draws depends on the row: a single row takes none here, and a row skipped
    // below takes none for its phase. Changing this order changes later results of the game
    // generator.
    const int32_t pick = row.single ? 0 : static_cast<int32_t>(Util_GetGameRandomGenerator().Next() & 1u);
    const ANIM_CLIP* clip = Anim_GetRefAnimation(&row.refs[pick]);
    if (!clip || !BSL::Ready(row.actor)) continue;
    // Keeps the start just short of the clip's end: a 2 s clip with r at 0.5 starts at 0.995.
    // Clips of 0.01 s or less start at 0.
    const float span = clip->duration - 0.01f;
    const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
    Anim_PlayOnActorSimple(row.actor, clip, span > 0.0f ? r * span : 0.0f, 0.2f, 1.0f, 0, 0, 0, nullptr);
  }
}

void Anim_SetRecordedSpots(const int32_t* home_row, const int32_t* away_row) {
  BSL::spot_rows[0] = home_row;
  BSL::spot_rows[1] = away_row;
  // The shared record belongs to the old rows, so it is cleared with them.
  BSL::shared_spot = ANIM_SPOT_RECORD{};
}
const ANIM_SPOT_RECORD* Anim_GetSharedSpotRecord() { return &BSL::shared_spot; }

int32_t Anim_LeaveRecordedSpot(GAME_ACTOR* actor, int32_t move, float out_point[4], int32_t* out_turn) {
  if (!actor || !actor->team) return 0;
  // Any side index other than 1 uses the home row.
  const int32_t side = actor->team->side_index == 1 ? 1 : 0;
  float point[4];
  int32_t heading = 0;
  // Refused before anything is written, so the outputs and the shared record keep their old
  // contents.
  if (!BSL::spot_rows[side] || !Anim_GetSideSpot(actor, BSL::spot_rows[side], point, &heading)) return 0;
  const int32_t turn = BSL::Short(heading - Anim_GetActorFacing(actor));
  if (out_point) std::memcpy(out_point, point, sizeof point);
  // The caller gets a turn relative to the facing, while the shared record keeps the absolute
  // heading.
  if (out_turn) *out_turn = turn;
  BSL::shared_spot.actor = actor;
  BSL::shared_spot.move = move;
  std::memcpy(BSL::shared_spot.point, point, sizeof point);
  BSL::shared_spot.heading = heading;
  return 1;
}

// ------------------------------------------------------- tests before a move

int32_t Anim_GetSectorHeading(const GAME_ACTOR* actor, int32_t mode) {
  if (!actor) return 0;
  const float* p = BSL::Position(actor);
  float focus[4];
  // Chooses the zero direction for sector tests. Modes 6 and 8 fall back to the facing when there
  // is no focus point or ball holder, but modes 1, 4, 5 and 9 answer 0 when their source is
  // absent.
  switch (mode) {
    case 1:
      return actor->controller ? actor->controller->stick_angle : 0;
    case 4:
      return actor->physics ? actor->physics->facing : 0;
    case 5:
    case 9:
      return actor->anim_state ? actor->anim_state->facing_target : 0;
    case 6:
      if (BSL::services.Camera_GetFocusPoint && BSL::services.Camera_GetFocusPoint(focus))
        return BSL::Direction(p, focus);
      break;
    case 8:
      if (const GAME_ACTOR* h = Anim_GetBallHolder()) return BSL::Direction(p, BSL::Position(h));
      break;
    default:
      break;
  }
  return Anim_GetActorFacing(actor);
}

uint32_t Anim_GetSectorBit(int32_t heading, const float from[4], const float to[4]) {
  // Sixteen sectors of 22.5 degrees count up from the heading. A difference of 16384 (90 degrees)
  // gives bit 4, and -1 wraps to 65535 and gives bit 15. Straight ahead is thus the border of bits
  // 0 and 15, and a 45 degree cone to each side is mask 0xc003.
  const uint32_t rel = static_cast<uint16_t>(static_cast<uint32_t>(BSL::Direction(from, to) - heading));
  return 1u << (rel >> 12);
}

int32_t Anim_IsTeammateInSector(const GAME_ACTOR* actor, float feet, uint32_t mask, int32_t mode) {
  if (!actor || !actor->team) return 0;
  const float* p = BSL::Position(actor);
  const int32_t heading = Anim_GetSectorHeading(actor, mode);
  const float limit = feet * 30.48f;
  for (GAME_ACTOR* m = actor->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == actor) continue;
    const float* q = BSL::Position(m);
    // Teammates outside 762 cm in x or 1432.56 cm in z are ignored, however close they are.
    if (std::fabs(q[0]) > 762.0f || std::fabs(q[2]) > 1432.56f) continue;
    if ((Anim_GetSectorBit(heading, p, q) & mask) && BSL::PlanarSq(p, q) <= limit * limit) return 1;
  }
  return 0;
}

int32_t Anim_IsBasketInSector(const GAME_ACTOR* actor, float feet, uint32_t mask, int32_t own) {
  if (!actor) return 0;
  float basket[4];
  BSL::AttackBasket(actor, basket, own);
  const float* p = BSL::Position(actor);
  const float limit = feet * 30.48f;
  // Sectors are always counted from the facing here; there is no mode as in the teammate test.
  return (Anim_GetSectorBit(Anim_GetActorFacing(actor), p, basket) & mask) && BSL::PlanarSq(p, basket) <= limit * limit
             ? 1
             : 0;
}

int32_t Anim_IsDriveLaneOpen(const GAME_ACTOR* actor, int32_t* out, int32_t move) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || !BSL::Ready(actor)) return 0;
  if (!(actor->anim_state->flag_word1 & 0x60u)) return 0;
  const NAMED_SCRIPT_RECORD* script = Player_GetScriptRecord(actor);
  // A running script's velocity takes precedence over the physics velocity.
  const float* v = script && script->next ? script->velocity : actor->physics->velocity;
  // Standing still gives no drive direction to compare with the basket.
  if (v[0] == 0.0f && v[2] == 0.0f) return 0;
  float basket[4];
  BSL::AttackBasket(actor, basket);
  const float* p = BSL::Position(actor);
  const int32_t drive = static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2]));
  const int32_t diff = BSL::Short(BSL::Direction(p, basket) - drive);
  const float d = std::sqrt(BSL::PlanarSq(p, basket));
  // Move 39 drops the minimum distance: at 250 cm from the basket it can pass while other moves
  // are refused.
  const float low = move == 39 ? 0.0f : 304.8f;
  // 17294 units are about 95 degrees, so a drive slightly away from the basket still passes. The
  // angle is handed out only on success.
  if (BSL::Abs(diff) > 17294 || d < low || d > 1066.8f) return 0;
  if (out) *out = diff;
  return 1;
}

int32_t Anim_ClassifyShotKind(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  const int32_t category = Anim_GetStateCategory(actor);
  const int32_t sub = BSL::services.Anim_GetBackDownSubKind ? BSL::services.Anim_GetBackDownSubKind(actor) : 0;
  // The tests run by precedence: kinds 5 and 4 are settled before the shooting categories are
  // looked at, and 0 means no shot.
  if ((BSL::services.Anim_IsInContestDunk && BSL::services.Anim_IsInContestDunk(actor)) || category == 0x30 ||
      sub == 13)
    return 5;
  if (Anim_IsInterruptible(actor) || sub == 12) return 4;
  const int32_t shooting = category == 0x0a || category == 0x16 || category == 0x17 || category == 0x26 ||
                           category == 0x27;
  if (!shooting) return 0;
  const uint32_t flags = actor->anim_player ? actor->anim_player->clip_word : 0u;
  // Tested before the 0x4000 bit, so a clip word of 0xc000 gives 2 and not 3, and so does category
  // 0x16 with one of these bits.
  if ((flags & 0xa000u) || category == 0x17) return 2;
  if ((flags & 0x4000u) || category == 0x16) return 3;
  return 1;
}

void Anim_GetBlockTarget(GAME_ACTOR* shooter, float out[4]) {
  if (!out) return;
  const float* p = BSL::Position(shooter);
  // The shooter's own position is the answer when his clip has no event 31, and the starting value
  // otherwise.
  std::memcpy(out, p, 4 * sizeof(float));
  const ANIM_CLIP* clip = BSL::ClipOf(shooter);
  if (!clip || !Anim_FindEvent(clip, 31)) return;
  const ANIM_LAYER* layer = shooter->anim_player->layer_a;
  const float rate = layer->rate != 0.0f ? layer->rate : 1.0f;
  // Time left to event 31 at the layer's rate: event at 0.6, clip at 0.2 and rate 2 leave 0.2 s. A
  // zero rate counts as 1, and a passed event leaves 0.
  float dt = Anim_GetEventTime(clip, 31) / rate - layer->time / rate;
  if (dt < 0.0f) dt = 0.0f;
  Anim_GetBlockTargetByKind(out, shooter, Anim_ClassifyShotKind(shooter), dt);
}

int32_t Anim_IsCatchUncontested(const GAME_ACTOR* other, const GAME_ACTOR* player) {
  // A queued move of the player, or no other actor, settles the answer before any distance is
  // measured.
  if ((player && player->anim_state && player->anim_state->queued_move) || !other) return 1;
  if (other->kind != ACTOR_KIND_PLAYER || !player) return 0;
  if (BSL::PlanarSq(BSL::Position(other), BSL::Position(player)) > 243.84f * 243.84f) return 0;
  float a[4], b[4];
  BSL::AttackBasket(other, a);
  BSL::AttackBasket(player, b);
  const float da = std::sqrt(BSL::PlanarSq(BSL::Position(other), a));
  const float db = std::sqrt(BSL::PlanarSq(BSL::Position(player), b));
  // Each distance is to the basket that actor attacks. The other may be up to 60.96 cm farther
  // out: 500 against 450 passes, 520 does not.
  if (da > db + 60.96f) return 0;
  return Anim_GetStateCategory(other) == 0x29 ? 0 : 1;
}

int32_t Anim_IsRatingInBand(const GAME_ACTOR* actor, int32_t band) {
  const int32_t r = BSL::Rating(actor, 8);
  // Band edges belong to the upper band: 59 is band 1, 60 and 79 are band 2, 80 is band 3.
  const int32_t in = r < 60 ? 1 : (r < 80 ? 2 : 3);
  return in == band ? 1 : 0;
}

// ------------------------------------------------------------ tuning values

namespace behavior_services_local {
// The rating of each kind 0..16; 0 none.
constexpr int32_t kKindRatings[17] = {58, 58, 58, 60, 60, 60, 61, 62, 57, 56, 0, 0, 0, 0, 0, 0, 0};
}  // namespace behavior_services_local

int32_t Anim_GetKindRating(const GAME_ACTOR* actor, int32_t kind) {
  // Kinds 10 to 16 are accepted but have no rating, so they answer 0 like a kind out of range.
  if (kind < 0 || kind > 16 || BSL::kKindRatings[kind] == 0) return 0;
  return BSL::Rating(actor, BSL::kKindRatings[kind]);
}

float Anim_GetSpeedFactor(const GAME_ACTOR* actor, int32_t flag) {
  // A higher rating gives a smaller factor: 40 or less gives 1, 85 or more gives 0.5. A rating of
  // 70 gives about 0.667, so the result is 2.0, or about 2.67 with flag.
  float f = 1.0f - 0.5f * static_cast<float>(BSL::Rating(actor, 41) - 40) / 45.0f;
  f = f < 0.5f ? 0.5f : (f > 1.0f ? 1.0f : f);
  return (flag ? 4.0f : 3.0f) * f;
}

float Anim_GetDirectionFactor(const ACTOR_PHYSICS* physics, const float direction[4]) {
  if (!physics || !direction) return 0.0f;
  const float* v = physics->velocity;
  // Below 91.44 cm/s on the plane the direction is not considered.
  if (v[0] * v[0] + v[2] * v[2] < 91.44f * 91.44f) return 0.0f;
  // The constant is 1/457.2: moving at 228.6 along a unit direction gives 0.5. The result is
  // capped at 1 but not from below, so moving the other way is negative.
  const float f = 0.0021872264f * (v[0] * direction[0] + v[2] * direction[2]);
  return f < 1.0f ? f : 1.0f;
}

void Anim_GetTargetDistanceAndAngle(const GAME_ACTOR* actor, float* distance, int32_t* angle) {
  float d = 0.0f;
  int32_t a = 0;
  const NAMED_SCRIPT_RECORD* script = actor && actor->kind == ACTOR_KIND_PLAYER ? Player_GetScriptRecord(actor) : nullptr;
  // With a script running the values are the controller's stick magnitude and angle; otherwise
  // they are the state's speed and move angle. Without either source both are 0.
  if (script && script->next && actor->controller) {
    d = actor->controller->stick_magnitude;
    a = actor->controller->stick_angle;
  } else if (actor && actor->anim_state) {
    d = actor->anim_state->speed;
    a = actor->anim_state->move_angle;
  }
  if (distance) *distance = d;
  if (angle) *angle = a;
}

void Anim_UnlinkFromContactChain(GAME_ACTOR* actor) {
  if (!actor || !actor->body || !actor->anim_state) return;
  GAME_ACTOR* a = actor->body->linked_actor;
  int32_t closed = 0;
  // Follows the links until they return to the actor, passing only through categories 0x41 and
  // 0x47. A pair closes on the second step. Five steps allow a ring of five actors, and the limit
  // also ends a loop that never meets this actor.
  for (int32_t i = 0; a && i < 5; ++i) {
    if (a == actor) {
      closed = 1;
      break;
    }
    const int32_t c = Anim_GetStateCategory(a);
    if ((c != 0x41 && c != 0x47) || !a->body) break;
    a = a->body->linked_actor;
  }
  if (!closed) {
    // An open chain is not unlinked here; only a closed ring has its body link and move lock taken
    // off.
    Anim_FinishIfRuleActive(actor);
    return;
  }
  Actor_UnlinkBody(actor->body);
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}

void Anim_FireEventPayload(const ANIM_LAYER* record, GAME_ACTOR* actor) {
  if (!record || !record->clip || !actor) return;
  const ANIM_EVENT* e100 = Anim_FindEvent(record->clip, 100);
  // Once event 100 is reached its action runs and the chance row of event 99 is no longer
  // considered.
  if (e100 && record->time >= e100->time) {
    if (BSL::services.TeamAI_RunEventAction) BSL::services.TeamAI_RunEventAction(actor, e100->payload.get());
    return;
  }
  const ANIM_EVENT* e99 = Anim_FindEvent(record->clip, 99);
  if (!e99 || !e99->payload) return;
  // The payload is the chance row {request, chance}.
  float p = 0.0f;
  // The chance is the payload's second element, copied bytewise into a float and limited to 0..1.
  std::memcpy(&p, e99->payload.get() + 1, sizeof p);
  p = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
  // The draw comes before the test of the service, so the generator advances alike with or without
  // it.
  if (Util_RandomChance(p) && BSL::services.TeamAI_RunEventAction)
    BSL::services.TeamAI_RunEventAction(actor, e99->payload.get());
}

void Anim_ExitScriptedState(GAME_ACTOR* actor) {
  if (!BSL::Ready(actor)) return;
  if (BSL::services.Anim_IsScriptKept && BSL::services.Anim_IsScriptKept(actor)) return;
  // In these play types and game state 8 the actor is left as he is, lock and script included.
  if (Player_IsPlayType4Variant1() || Player_IsPlayType3Other() || GameType_GetCurrentStateId() == 8) return;
  // The lock, script, reach channels and move index are all reset before the switch, so the move
  // state is entered without leftovers.
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Player_StopNamedScript(actor);
  Anim_ClearReachChannels(actor, ~0x3u);  // the two hands
  actor->anim_state->move_index = -1;
  Anim_SwitchState(actor, &ANIM_STATE_MOVE);
}

void Anim_SetSpeedTables(const ANIM_CHOICE_TABLE* const tables[4]) {
  for (int32_t i = 0; i < 4; ++i) BSL::speed_tables[i] = tables ? tables[i] : nullptr;
}
void Anim_SetKindTable(ANIM_REF* refs, int32_t count) {
  BSL::kind_refs = refs && count > 0 ? refs : nullptr;
  BSL::kind_ref_count = BSL::kind_refs ? count : 0;
}

namespace behavior_services_local {
// The row whose window holds x; the nearer end row outside them all.
const ANIM_CHOICE_BAND* RowFor(const ANIM_CHOICE_TABLE* t, float x) {
  if (!t || !t->rows || t->row_count <= 0) return nullptr;
  // Windows include both ends and the first match wins, so a shared border belongs to the earlier
  // row. Rows must ascend without gaps: a value in a gap falls through to the last row.
  for (int32_t i = 0; i < t->row_count; ++i)
    if (x >= t->rows[i].low_speed && x <= t->rows[i].high_speed) return &t->rows[i];
  return x < t->rows[0].low_speed ? &t->rows[0] : &t->rows[t->row_count - 1];
}
}  // namespace behavior_services_local

float Anim_GetAnimationSpeed(int32_t kind, int32_t angle, float x) {
  if (kind < 0 || kind > 3) return 0.0f;
  const ANIM_CHOICE* e = Anim_FindChoiceEntry(BSL::RowFor(BSL::speed_tables[kind], x), nullptr, angle);
  const ANIM_CLIP* clip = Anim_GetChoiceClip(e);
  if (!clip || !(clip->duration > 0.0f)) return 0.0f;
  // The clip's average speed at rate 1: 240 cm in 0.8 s gives 300 cm/s.
  return BSL::ClipTravel(clip) / clip->duration;
}

const ANIM_CLIP* Anim_GetTableAnimation(int32_t index) {
  return index >= 0 && index < BSL::kind_ref_count ? Anim_GetRefAnimation(&BSL::kind_refs[index]) : nullptr;
}

float Anim_GetLocomotionSpeed(const GAME_ACTOR* actor, float value) {
  const ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || s->desc != &ANIM_STATE_LOCOMOTION || !s->choice_table) return value + 0.001f;
  // The small addition moves a value on a shared border into the upper row: with rows 0..0.4 and
  // 0.4..0.8, 0.4 becomes 0.401 and takes the second.
  float v = value + 0.001f;
  v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
  // An actor who passes the side check but not the band check is raised to at least 0.9; a null
  // band entry counts as not passed.
  if (actor->kind == ACTOR_KIND_PLAYER && BSL::services.Anim_LocomotionSideCheck &&
      BSL::services.Anim_LocomotionSideCheck(actor) &&
      !(BSL::services.Anim_LocomotionBandCheck && BSL::services.Anim_LocomotionBandCheck(actor)) && v < 0.9f)
    v = 0.9f;
  const ANIM_CHOICE_BAND* row = BSL::RowFor(s->choice_table, v);
  // The answer is the middle of the row and not the value asked for: 0.5 in a row of 0.4..0.8
  // gives 0.601.
  return row ? (row->low_speed + row->high_speed) * 0.5f + 0.001f : v + 0.001f;
}
