/*
 * Carries pass requests through the animation states that start them, and picks the run a passer
 * or a team-mate makes afterwards. A request either starts its pass at once or is parked in the
 * animation state's parameter block, where the stored-pass state finds it and starts it later;
 * both ways end in the same receiver choice and pass start. The follow-up tests look at court
 * geometry first and a random draw second, then push a behaviour on the player's stack. The lock
 * and the two installed function tables are shared by all actors and stay until set again.
 */
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/courteval/offence/passer_follow_up.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/pass_start.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/screen_rows.h"
#include "gameplay/behavior/offence/set_play_spot_rows.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/multianim/passes/pass_family.h"
#include "gameplay/multianim/passes/pass_flow.h"
#include "gameplay/multianim/passes/pass_receiver.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/play_end.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "gameplay/teamai/offence/offence_actions.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "league/records/ratings/rating_scheme.h"

namespace passer_follow_up_local {
constexpr float kBasketZ = 1274.445f;
// Bits 0 to 2 are cleared, so the nearest-spot search is asked for spots 3 and up only.
constexpr uint32_t kFullMask = ~0x7u & ((1u << TEAMAI_FLOOR_SPOTS) - 1u);
constexpr float kRollNear = 457.2f, kRollFar = 914.4f, kRollZ = 1005.84f;
constexpr float kEntryRange = 365.76f, kPostEntryRange = 609.6f;
constexpr float kPostX = 304.8f;
constexpr int32_t kTwoManState = 6;
constexpr int32_t kChaseRating = 40, kChaseFloor = 60;

// Gates the two Try follow-ups; a direct CourtEval_RollAfterPass does not look at it.
int32_t lock = 0;
COURTEVAL_GRAB_SERVICES grab{};
COURTEVAL_PASS_STATE_SEAMS pass{};

// An installed entry stands in for the multi-actor pass flow.
int32_t StartPass(GAME_ACTOR* actor, GAME_ACTOR* receiver, uint32_t flags) {
  // An installed entry reports its own result, while the built-in start has none and counts as 1.
  if (pass.MultiAnim_StartPass) return pass.MultiAnim_StartPass(actor, receiver, flags);
  MultiAnim_StartPass(actor, receiver, flags);
  return 1;
}

// The pass of a request: with no receiver chosen it does not start, and a
// team-mate the request named (kinds 6 and 12 choose their own) was
// refused, so the waits and choosers look past him for a while.
void StartRequestedPass(GAME_ACTOR* actor, GAME_ACTOR* receiver, uint32_t flags, int32_t move, int32_t selection) {
  StartPass(actor, receiver, flags);
  if (!receiver && move != 6 && move != 12) MultiAnim_MarkPassRefused(MultiAnim_GetSelectedMate(actor, selection));
}

// Each call advances the game's shared generator, so an added, dropped or reordered draw changes
// the later ones.
float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
bool HasUser(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }

int32_t NearestSpot(const GAME_ACTOR* a) { return Rules_FindNearestSpot(a->team, a->physics->position, kFullMask); }

// Planar distance to the attacked basket, at x 0 and z 1274.445 times the attack direction: for
// direction 1 a player at x 0, z 674.445 is 600 cm away.
float BasketDistance(const GAME_ACTOR* a) {
  const float d = static_cast<float>(Actor_GetAttackDirection(a->team));
  const float dx = a->physics->position[0], dz = a->physics->position[2] - d * kBasketZ;
  return std::sqrt(dx * dx + dz * dz);
}

// An actor without a slot record reads 0, the same as an unmarked one.
int32_t PostMark(const GAME_ACTOR* a) {
  const OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecord(a);
  return r ? r->post_mark : 0;
}
}  // namespace passer_follow_up_local

namespace PFL = passer_follow_up_local;

// There is no enter function, so the parameter block must already hold the request when this state
// begins.
const ANIM_STATE_DESC PASS_START_STATE = {0x01000000u, nullptr, CourtEval_UpdatePassStart, CourtEval_FinishPassStart,
                                          Actor_ExitAnimState};
// The pass plays in these states: their exit is the pass states' one, which
// ends the passer's pass mark (a shooter still marked as passing draws no
// shooting foul).
const ANIM_STATE_DESC PASS_REQUEST_STATE = {0x1f000000u, CourtEval_HandlePassRequest, nullptr, Anim_DefaultFinish,
                                            MultiAnim_ExitPassState};
const ANIM_STATE_DESC PASS_TO_ACTOR_STATE = {0x1f000000u, CourtEval_EnterPassToActor, nullptr, Anim_DefaultFinish,
                                             MultiAnim_ExitPassState};

void CourtEval_SetFollowUpLock(int32_t locked) { PFL::lock = locked ? 1 : 0; }
int32_t CourtEval_GetFollowUpLock() { return PFL::lock; }

// The receiver must be post-marked at a post spot outside the lane, the passer unmarked at a high
// spot on the same side; a spot in neither side mask matches no side. The draw comes last, so a
// pass that fails the tests uses up no random number.
int32_t CourtEval_TryPostCutFollowUp(GAME_ACTOR* p, GAME_ACTOR* r) {
  if (!p || !r || !p->physics || !r->physics || !p->team || PFL::lock) return 0;
  if (Behavior_IsTopRow(p, &BEHAVIOR_ROLL_TO_BASKET)) return 0;
  const int32_t ps = PFL::NearestSpot(p), rs = PFL::NearestSpot(r);
  const uint32_t pb = TeamAI_SpotBit(ps), rb = TeamAI_SpotBit(rs);
  if (PFL::PostMark(r) != 1 || PFL::PostMark(p) != 0) return 0;
  if (!(rb & TEAMAI_SPOTS_POSTS) || !(pb & TEAMAI_SPOTS_HIGH)) return 0;
  const bool same = ((pb & TEAMAI_SPOTS_RIGHT) && (rb & TEAMAI_SPOTS_RIGHT)) ||
                    ((pb & TEAMAI_SPOTS_LEFT) && (rb & TEAMAI_SPOTS_LEFT));
  if (!same || Rules_IsActorInLane(r, 0.0f)) return 0;
  if (PFL::Random() >= 0.5f) return 0;
  CourtEval_RollAfterPass(p);
  return 1;
}

// Emptying the stack first leaves the roll as the passer's only behaviour. Unlike
// CourtEval_TryRollAfterPass this also ends the team's play state, and it does not test the lock.
void CourtEval_RollAfterPass(GAME_ACTOR* p) {
  if (!p) return;
  Behavior_ClearStack(p);
  Behavior_PushRollToBasket(p, nullptr, 1);
  Rules_EndTeamPlayState(p);
}

int32_t CourtEval_TryRollAfterPass(GAME_ACTOR* p, GAME_ACTOR* r) {
  if (!p || !r || !p->physics || !r->physics || PFL::lock) return 0;
  const float dp = PFL::BasketDistance(p), dr = PFL::BasketDistance(r);
  if (dp < PFL::kRollNear || dp > PFL::kRollFar || dr < PFL::kRollNear || dr > PFL::kRollFar) return 0;
  // With the basket at 1274.445 the receiver has to be at least 268.605 cm in front of it along
  // the court's length, whichever end is attacked.
  if (std::fabs(r->physics->position[2]) > PFL::kRollZ) return 0;
  const PLAYERDATA* row = Actor_GetPlayerRow(p);
  // The attribute is a percentage: 35 rolls on draws below 0.35, and a missing player row gives a
  // chance of 0.
  const float chance = row ? static_cast<float>(RosterRecord_GetRollAttribute(row)) / 100.0f : 0.0f;
  if (PFL::Random() >= chance) return 0;
  Behavior_ClearStack(p);
  Behavior_PushRollToBasket(p, nullptr, 1);
  return 1;
}

// A weighted choice in one walk, without a list: each candidate replaces the pick with the
// probability of his weight over the sum so far. With weights 30 then 10 the second takes over at
// 10 / 40, which leaves the first at 75 percent. Null when nobody qualifies.
GAME_ACTOR* CourtEval_FindPostEntryMate(GAME_ACTOR* p) {
  if (!p || !p->team || !p->physics) return nullptr;
  GAME_ACTOR* pick = nullptr;
  float sum = 0.0f;
  for (GAME_ACTOR* q = p->team->first_player; q; q = Actor_GetNextTeammate(q)) {
    if (q == p || PFL::HasUser(q) || !q->physics || Behavior_HasFlag10Entry(q) || TeamAI_HasPostMismatch(q)) continue;
    const float range = PFL::PostMark(q) == 1 ? PFL::kPostEntryRange : PFL::kEntryRange;
    const float dx = q->physics->position[0] - p->physics->position[0];
    const float dz = q->physics->position[2] - p->physics->position[2];
    if (dx * dx + dz * dz > range * range) continue;
    const PLAYERDATA* row = Actor_GetPlayerRow(q);
    const float w = row ? static_cast<float>(RosterRecord_GetEntryAttribute(row)) : 0.0f;
    // Dropping zero weights keeps the division below from being 0 / 0.
    if (w <= 0.0f) continue;
    sum += w;
    if (PFL::Random() < w / sum) pick = q;
  }
  return pick;
}

// Spots 0 to 3 and 12 leave the side to the player's own x turned by the attack direction: x 200
// in direction -1 gives -200 and so post 20. For other spots the spot's own side mask decides.
int32_t CourtEval_SendToPost(int32_t s, GAME_ACTOR* p) {
  if (!p || !p->team || !p->physics) return 0;
  const float d = static_cast<float>(Actor_GetAttackDirection(p->team));
  int32_t post;
  if ((s >= 0 && s <= 3) || s == 12)
    post = p->physics->position[0] * d > 0.0f ? 19 : 20;
  else
    post = TeamAI_SpotBit(s) & TEAMAI_SPOTS_RIGHT ? 19 : 20;
  TeamAI_TakeSpot(p, post);
  float target[4];
  TeamAI_GetSpotPoint(p->team, post, target);
  // Keeps the target within 304.8 cm of the court's long axis, so a post point at x 350 becomes
  // 304.8.
  target[0] = std::fmax(-PFL::kPostX, std::fmin(PFL::kPostX, target[0]));
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(p, &BEHAVIOR_SET_PLAY_CUT);
  if (!e) return 0;
  auto* params = reinterpret_cast<BEHAVIOR_SET_PLAY_CUT_PARAMS*>(e->params);
  for (int32_t i = 0; i < 4; ++i) params->point[i] = target[i];
  params->w4 = 0;
  params->check_time = GameTimer_GetRootSeconds();
  params->start_time = FLT_MAX;
  params->w7 = 0;
  params->holder_passed = 0;
  params->deny_turn = 1;
  // Marked last, so a failed push does not leave the slot with an action that has no behaviour
  // entry.
  TeamAI_MarkOffenceSlotAction(p, PFL::kTwoManState);
  return 1;
}

void CourtEval_SetGrabServices(const COURTEVAL_GRAB_SERVICES* services) {
  PFL::grab = services ? *services : COURTEVAL_GRAB_SERVICES{};
}
const COURTEVAL_GRAB_SERVICES& CourtEval_GetGrabServices() { return PFL::grab; }

// Players are tried in team order and the first whose grab starts ends the search: start_grab acts
// as well as answers, so going on could start a second grab.
GAME_ACTOR* CourtEval_FindLooseBallGrabber(TEAM_GAME_RECORD* t) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!t || !ball || !PFL::grab.start_grab) return nullptr;
  for (GAME_ACTOR* a = t->first_player; a; a = Actor_GetNextTeammate(a)) {
    // A user's player, or one whose chase is on top of the stack, needs a rating of at least 60;
    // one with the chase deeper in his stack qualifies without a rating test.
    const bool chaser = Behavior_IsTopRow(a, &BEHAVIOR_CHASE_LOOSE_BALL) || PFL::HasUser(a);
    bool candidate = false;
    if (chaser) {
      PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
      candidate = s && Player_GetRating(s, PFL::kChaseRating) >= PFL::kChaseFloor;
    } else {
      candidate = Behavior_FindEntry(a, &BEHAVIOR_CHASE_LOOSE_BALL) != nullptr;
    }
    if (candidate && PFL::grab.start_grab(a, ball)) return a;
  }
  return nullptr;
}

void CourtEval_SetPassStateSeams(const COURTEVAL_PASS_STATE_SEAMS* seams) { PFL::pass = seams ? *seams : COURTEVAL_PASS_STATE_SEAMS{}; }
const COURTEVAL_PASS_STATE_SEAMS& CourtEval_GetPassStateSeams() { return PFL::pass; }

uint32_t CourtEval_PassFlagsForMove(int32_t move) {
  switch (move) {
    case 2: return 0x4u;
    case 3: return 0x8u;
    case 4: return 0x80u;
    case 9: return 0x10000u;
    default: return 0u;
  }
}

void CourtEval_StartStoredPass(GAME_ACTOR* a) {
  if (!a || !a->anim_state) return;
  // The switch below hands the parameter block to the next state.
  PASS_START_SCRATCH s;
  std::memcpy(&s, a->anim_state->params, sizeof(s));
  // The controller is updated before the receiver choice and the pass start, so code they call
  // sees the stored request. Without a controller the pass still goes ahead.
  if (ACTOR_CONTROLLER* c = a->controller) {
    c->requested_move = s.move;
    if (c->on_move_changed) c->on_move_changed(c, s.move);
    c->move_arg = s.argument;
  }
  if (PFL::pass.Anim_EnterPassRelease) PFL::pass.Anim_EnterPassRelease(a);
  GAME_ACTOR* receiver =
      PFL::pass.Ball_ChoosePassReceiver ? PFL::pass.Ball_ChoosePassReceiver(a, s.move, s.argument, s.value, s.pointer, 1)
                                        : Ball_ChoosePassReceiver(a, s.move, s.argument, s.value, s.pointer, 1);
  PFL::StartRequestedPass(a, receiver, s.flags, s.move, s.argument);
}

int32_t CourtEval_UpdatePassStart(GAME_ACTOR* a) {
  if (a && a->anim_state && !(a->anim_state->flag_word & PASS_START_NO_RELEASE)) CourtEval_StartStoredPass(a);
  return 0;
}

// The no-release flag is not looked at here, so a request the update held back starts when the
// clip finishes.
void CourtEval_FinishPassStart(GAME_ACTOR* a, const ANIM_CLIP*) { CourtEval_StartStoredPass(a); }

// The request is copied in and out with memcpy, which would run past the block if the record
// outgrew it.
static_assert(sizeof(PASS_START_SCRATCH) <= ANIM_STATE_PARAMS_BYTES, "the stored pass fits the state block");

void CourtEval_HandlePassRequest(GAME_ACTOR* a) {
  ACTOR_CONTROLLER* c = a ? a->controller : nullptr;
  if (!c || !a->anim_state || c->mode == 6) return;
  int32_t move = c->requested_move;
  // A requested move of 0 falls back to the state's pending one, where -1 stands for none; with
  // neither, the move stays 0 and carries no pass flags.
  if (move == 0 && a->anim_state->pending_move != -1) move = a->anim_state->pending_move;
  const uint32_t flags = CourtEval_PassFlagsForMove(move);
  float value = 0.0f;
  const void* pointer = nullptr;
  if (PFL::pass.Anim_GetPassTarget) PFL::pass.Anim_GetPassTarget(a, &value, &pointer);
  if (!(a->anim_state->flag_word & PASS_START_NO_RELEASE)) {
    GAME_ACTOR* receiver = PFL::pass.Ball_ChoosePassReceiver
                               ? PFL::pass.Ball_ChoosePassReceiver(a, move, c->move_arg, value, pointer, 1)
                               : Ball_ChoosePassReceiver(a, move, c->move_arg, value, pointer, 1);
    PFL::StartRequestedPass(a, receiver, flags, move, c->move_arg);
    return;
  }
  PASS_START_SCRATCH s;
  // Reading the block first keeps the other bits of the stored word; the remaining fields are
  // overwritten.
  std::memcpy(&s, a->anim_state->params, sizeof(s));
  s.stored |= 1u;
  s.flags = flags;
  s.move = move;
  s.argument = c->move_arg;
  s.value = value;
  s.pointer = pointer;
  // Written before the switch, because the stored-pass state takes its request from this block.
  std::memcpy(a->anim_state->params, &s, sizeof(s));
  Anim_SwitchState(a, &PASS_START_STATE, 0);
}

// The controller's argument is read as an actor handle here. A receiver who cannot be passed to
// becomes null and the start is still called, without the refusal mark StartRequestedPass would
// set.
void CourtEval_EnterPassToActor(GAME_ACTOR* a) {
  if (!a || !a->controller) return;
  const uint32_t handle = static_cast<uint32_t>(a->controller->move_arg);
  GAME_ACTOR* receiver = Actor_FromHandle(handle, nullptr);
  if (receiver && !MultiAnim_CanPassTo(a, receiver)) receiver = nullptr;
  PFL::StartPass(a, receiver, CourtEval_PassFlagsForMove(a->controller->requested_move));
}
