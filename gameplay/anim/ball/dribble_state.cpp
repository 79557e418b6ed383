/*
 * Runs the row-driven dribble state of a ball handler and the switch from it into a back-down.
 * Each update first queues a requested move, then either leaves the frame to a back-down or the
 * continue hook, or builds a situation, resolves the duel with the partner, advances the row,
 * fires the row's timed events and turns the actor. ANIM_DRIBBLE_WORDS, kept in the actor's state
 * parameters, carries row, phase, timers and partner between frames. Much of the work goes through
 * optional service hooks. Order matters throughout: the duel writes into the situation that the
 * row advance then reads.
 */
#include "gameplay/anim/ball/dribble_state.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/ball/dribble_entries.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/exit_handlers.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/player_pass.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/dribble_moves.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/players/court/state_predicates.h"
#include "league/game_mode/settings/game_settings.h"

const ANIM_STATE_DESC ANIM_STATE_DRIBBLE = {0x03000000u, Anim_EnterCountRepeat, Anim_UpdateDribbleState,
                                            Anim_FinishDribbleState, Anim_ExitDribbleState};

namespace dribble_state_local {
// Starts with all hooks null, and the code below tests a hook before calling it, so the state
// still runs with none installed; the matching step is then skipped or takes a default.
ANIM_DRIBBLE_SERVICES services{};

// Anim_StartDribble sets this same bit of flag_word1, so while it stays set FreeOffset uses the
// wide offset. kBodyHoldBit has the same value but belongs to the body's flags.
constexpr uint32_t kWideBit = 1u << 5;  // flag_word1: the handler backs down wide
constexpr uint32_t kBodyHoldBit = 1u << 5;
// Kept squared so that the situation can compare squared distances without a root.
constexpr float kNearBasketSquared = 1486448.5f;  // 1219.2 cm
constexpr float kStickIdle = 0.1f;
constexpr int32_t kRowKindHold = 5;
constexpr int32_t kRowKindHoldSet = 24;
constexpr int32_t kPlainTrackKind = 16;
constexpr int32_t kMarkOpen = 146;
constexpr int32_t kMarkClose = 147;

float Now() { return GameTimer_GetRootSeconds(); }
// Wraps an angle to the signed 16-bit range, so a difference takes the shorter way round: 0x9000
// becomes -0x7000.
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xffff)); }
// Unsigned distance between two headings across the wrap: 0xF000 and 0x1000 are 0x2000 apart. The
// largest result is 0x8000.
int32_t Gap(int32_t a, int32_t b) {
  const int32_t d = Short(a - b);
  return d < 0 ? -d : d;
}
bool Locked(const GAME_ACTOR* a) { return a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK; }
// Accepts null so that callers can pass the result of Member directly.
void SetLock(GAME_ACTOR* a, bool on) {
  if (!a || !a->anim_state) return;
  if (on)
    a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  else
    a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}
GAME_BALL* HeldBall(const GAME_ACTOR* a) {
  GAME_BALL* b = Ball_GetCurrentBall();
  return b && b->holder == a ? b : nullptr;
}
// The attack direction puts the basket at plus or minus ACTOR_BASKET_Z, so this is the distance to
// the basket being attacked, in the floor plane.
float DistanceToBasket(const GAME_ACTOR* a) {
  const float dx = Player_GetX(a);
  const float dz = Player_GetZ(a) - static_cast<float>(Player_GetAttackDirection(a)) * ACTOR_BASKET_Z;
  return std::sqrt(dx * dx + dz * dz);
}
// A pair word holds what a starter wrote or the reset fill: only an actor of
// the match with a state counts.
GAME_ACTOR* Member(GAME_ACTOR* candidate, const GAME_ACTOR* self) {
  // The candidate is compared by address alone and is not read through until it has been found in
  // the actor list; a leftover value in a pair word thus comes back as null.
  if (!candidate || candidate == self) return nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a == candidate) return a->anim_state ? a : nullptr;
  return nullptr;
}
int32_t Facing(const GAME_ACTOR* a) { return a->physics ? a->physics->facing : 0; }
// The offset of a back-down without a defender: a turn toward the side when
// the side test allows it.
int32_t FreeOffset(GAME_ACTOR* a, int32_t side, int32_t distance_flag) {
  // A nonzero distance_flag means the actor is within the defender range, where no free turn is
  // added. Otherwise side 1 gives a positive offset and side 0 a negative one.
  if (distance_flag || !services.MultiAnim_PostMoveNeedsSpin || !services.MultiAnim_PostMoveNeedsSpin(a, side))
    return 0;
  const int32_t t = (a->anim_state->flag_word1 & kWideBit) ? ANIM_BACK_DOWN_OFFSET_WIDE : ANIM_BACK_DOWN_OFFSET_NARROW;
  return side ? t : -t;
}
void MarkBody(GAME_ACTOR* a, int32_t priority) {
  if (!a->body) return;
  a->body->flags |= kBodyHoldBit;
  a->body->priority = priority;
}
// The time of repeat j of a track row, in clip seconds.
float RepeatTime(const ANIM_DRIBBLE_TRACK_ROW& r, int32_t j, float scale) {
  const float rate = 60.0f / static_cast<float>(((r.timing >> 23) & 7u) + 1u);
  const float start = static_cast<float>(r.start_frame & 0xffu) / 60.0f;
  return (static_cast<float>(j) / rate + start) / scale;
}
}  // namespace dribble_state_local
namespace DSL = dribble_state_local;

// The struct is copied, so the caller need not keep it, but later changes to the caller's struct
// have no effect. Null removes all hooks.
void Anim_SetDribbleServices(const ANIM_DRIBBLE_SERVICES* services) {
  DSL::services = services ? *services : ANIM_DRIBBLE_SERVICES{};
}
const ANIM_DRIBBLE_SERVICES& Anim_GetDribbleServices() { return DSL::services; }

ANIM_DRIBBLE_WORDS* Anim_DribbleWords(GAME_ACTOR* actor) {
  return actor && actor->anim_state ? Anim_StateParams<ANIM_DRIBBLE_WORDS>(actor->anim_state) : nullptr;
}


// Sets one flag out of each opposing pair (ahead or behind, strong or weak side, row test or none,
// near or far), so a track row can require either case. Without words or physics no flag is set,
// and just the track rows with an empty condition pass.
ANIM_DRIBBLE_SITUATION Anim_BuildDribbleSituation(GAME_ACTOR* actor) {
  using namespace DSL;
  ANIM_DRIBBLE_SITUATION sit{};
  ANIM_DRIBBLE_WORDS* w = Anim_DribbleWords(actor);
  if (!w || !actor->physics) return sit;
  const ANIM_DRIBBLE_ROW* row = w->row;
  const int32_t dir = Player_GetAttackDirection(actor);
  const float bz = static_cast<float>(dir) * ACTOR_BASKET_Z;
  const float* p = actor->physics->position;
  const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(0.0f - p[0], bz - p[2]));
  sit.basket_angle = Short(to_basket - Facing(actor));
  sit.heading_angle = actor->controller ? Short(actor->controller->stick_angle - Facing(actor)) : 0;
  sit.value = row ? row->value : 0;
  // A quarter turn to either side, limits included, counts as ahead: basket heading 0x1000 against
  // facing 0xE000 gives 0x3000, which is ahead.
  sit.flags |= (sit.basket_angle >= -0x4000 && sit.basket_angle <= 0x4000) ? ANIM_DRIBBLE_SIT_BASKET_AHEAD
                                                                            : ANIM_DRIBBLE_SIT_BASKET_BEHIND;
  // The product with the attack direction makes the side mean the same at both ends of the court.
  // Exactly 0 counts as the weak side.
  sit.flags |= p[0] * static_cast<float>(dir) > 0.0f ? ANIM_DRIBBLE_SIT_STRONG_SIDE : ANIM_DRIBBLE_SIT_WEAK_SIDE;
  if (row && row->kind == 3) sit.flags |= ANIM_DRIBBLE_SIT_KIND3;
  // Also stored in the words, so the result outlasts this situation; without a row or a hook it is
  // written as 0.
  w->row_test = row && services.Ball_TestDribbleRow ? (services.Ball_TestDribbleRow(actor, row) ? 1 : 0) : 0;
  sit.flags |= w->row_test ? ANIM_DRIBBLE_SIT_ROW_TEST : ANIM_DRIBBLE_SIT_NO_ROW_TEST;
  const float dx = p[0], dz = p[2] - bz;
  sit.flags |= dx * dx + dz * dz < kNearBasketSquared ? ANIM_DRIBBLE_SIT_NEAR : ANIM_DRIBBLE_SIT_FAR;
  return sit;
}

void Anim_SetRowMark(GAME_ACTOR* actor, const ANIM_DRIBBLE_ROW* row) {
  using namespace DSL;
  if (!actor || !row) return;
  if (row->flag_byte & 1u) Anim_RaiseAttention(actor);
  GAME_BALL* ball = HeldBall(actor);
  // A negative phase_value, or a ball held by someone else, leaves the ball's flag as it was.
  // Otherwise the flag is rewritten: set when the roll comes up, cleared when it fails, when there
  // is no hook, or for an actor that is not a player.
  if (ball && row->phase_value >= 0) {
    const bool comes_up = actor->kind == ACTOR_KIND_PLAYER && services.Ball_RollRowChance &&
                          services.Ball_RollRowChance(actor, row->phase_value);
    if (comes_up)
      ball->flags |= ANIM_BALL_FLAG_ROW_CHANCE;
    else
      ball->flags &= ~ANIM_BALL_FLAG_ROW_CHANCE;
  }
  // Runs without a held ball too; the row's plain value is then passed in place of its phase
  // value.
  if (services.TeamAI_ApplyControlChange)
    services.TeamAI_ApplyControlChange(actor, ball && row->phase_value >= 0 ? row->phase_value : row->value);
}

int32_t Anim_RunDribbleEventTrack(GAME_ACTOR* actor, ANIM_DRIBBLE_WORDS* words, float frame_step,
                                  ANIM_DRIBBLE_SITUATION* situation) {
  using namespace DSL;
  if (!actor || !words || !situation) return 0;
  const float stick = actor->controller ? actor->controller->stick_magnitude : 0.0f;
  const bool idle = stick < kStickIdle;
  // Done before the early returns, so an idle stick is noted even when no row or clip is playing.
  if (idle) words->stick_idle = 1;
  const ANIM_DRIBBLE_ROW* row = words->row;
  const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  if (!row || !layer || !layer->clip) return 0;
  const ANIM_CLIP* clip = layer->clip;
  const float scale = layer->rate != 0.0f ? std::fabs(layer->rate) : 1.0f;
  const float t = layer->time;
  // End of the window this frame covers. At time 0.5, rate 1 and a step of 1/60 it is about
  // 0.5177: a repeat at 0.51 fires now, one at 0.52 waits.
  const float next = t + scale * frame_step + 0.001f;
  const bool loops = (clip->word_b & ANIM_CLIP_LOOPS) && clip->duration > 0.0f;
  int32_t fired = 0, fired_value = 0;
  for (int32_t i = 0; i < row->track_count; ++i) {
    const ANIM_DRIBBLE_TRACK_ROW& r = row->track[i];
    // All bits of the condition must be present; a condition of 0 passes in any situation.
    if ((situation->flags & r.condition) != r.condition) continue;
    const int32_t count = static_cast<int32_t>((r.timing >> 9) & 0xffu);
    float when = -1.0f;
    int32_t j = 0;
    // Finds the first repeat not yet behind the clip time. Its index j is needed later for the
    // callback argument.
    for (; j < count; ++j) {
      const float tj = RepeatTime(r, j, scale);
      if (tj >= t) {
        when = tj;
        break;
      }
    }
    // All repeats have passed. A clip played once has nothing left to fire, while a looping one
    // looks over its end: with duration 1.0, a first repeat at 0 and time 0.99, the repeat counts
    // as 1.0 and fires in a 1/60 step.
    if (when < 0.0f) {
      if (!loops || count == 0) continue;
      j = 0;
      when = RepeatTime(r, 0, scale) + clip->duration;  // the next loop's first repeat
    }
    if (next < when) continue;
    fired = 1;
    if (r.callback) {
      Anim_SetRowMark(actor, row);
      // The argument moves by 2 for each repeat: base 10 at the third repeat (j = 2) is passed as
      // 14.
      if (services.TeamAI_DribbleTrackCallback) services.TeamAI_DribbleTrackCallback(actor, r.callback, r.argument + 2 * j);
      fired_value = r.callback;
    }
    // Phase 0 in a track row means no change. The exit hook gets the old phase before it is
    // overwritten, and the enter hook runs once the new one is stored.
    if (r.phase != 0 && r.phase != words->phase) {
      if (services.CourtEval_ExitPhase) services.CourtEval_ExitPhase(actor, words->phase);
      words->phase = r.phase;
      if (services.CourtEval_EnterPhase) services.CourtEval_EnterPhase(actor, r.phase);
    }
    // Becomes 0 just for a pushed stick on a row of kind 16; on other kinds a fired event sets it
    // to 1 whatever the stick does.
    words->stick_idle = idle ? 1 : (row->kind != kPlainTrackKind ? 1 : 0);
    // Hands the value to the next update, which passes it to the duel and the row advance, and
    // ends the track so that later track rows do not fire this frame.
    if (r.hand_over > 1) {
      words->partner_row_value = situation->value;
      break;
    }
  }
  // The callback is remembered just when the situation holds all bits of the row's mask. If
  // several fired, the last one counts.
  if (fired_value && (situation->flags & row->mask) == row->mask) {
    words->last_callback_value = fired_value;
    words->last_callback_time = Now();
  }
  // Kind 24 refills the timer to one second and kind 5 runs it down. It is not clamped, so it can
  // fall below 0.
  if (row->kind == kRowKindHold) words->hold_timer -= frame_step;
  else if (row->kind == kRowKindHoldSet) words->hold_timer = 1.0f;
  return fired;
}

void Anim_TurnInMarkedWindow(GAME_ACTOR* actor, ANIM_DRIBBLE_WORDS* words) {
  using namespace DSL;
  if (!actor || !words || !words->row || !actor->physics) return;
  const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  if (!layer || !layer->clip) return;
  const ANIM_CLIP* clip = layer->clip;
  const float t = layer->time;
  const ANIM_EVENT* open = nullptr;
  // Walks the events up to the current time; a close mark cancels an earlier open one, so open
  // ends non-null just when the time is inside a window.
  for (const ANIM_EVENT* e = Anim_GetEventList(clip); e && e->id != ANIM_EVENT_END_ID && e->time <= t;
       e = Anim_NextEvent(e)) {
    if (e->id == kMarkOpen) open = e;
    if (e->id == kMarkClose) open = nullptr;
  }
  if (!open || !(open->time < t)) return;
  const ANIM_EVENT* close = Anim_FindIdAfterTime(clip, kMarkClose, t);
  // A window with no later close mark lasts to the end of the clip.
  const float end = close ? close->time : clip->duration;
  const int32_t k = words->row->kind;
  int32_t turn;
  // These kinds turn from the stored facing to an angle supplied by the hook; other kinds aim at
  // the row's target heading.
  if (k == 4 || k == 6 || k == 7) {
    const int32_t angle = services.MultiAnim_GetTurnAngle ? services.MultiAnim_GetTurnAngle(actor) : 0;
    turn = Short(angle - actor->anim_state->stored_facing);
  } else {
    // Subtracts the turn the clip's root will still make, so that root motion and correction
    // together end on the target. Target 0x4000, remaining 0x1000 and facing 0x2000 leave 0x1000
    // to add. The sample starts a twelfth of a second back, but not before the clip's start.
    const float from = std::fmax(0.0f, t - 1.0f / 12.0f);
    const int32_t remaining = Short(Anim_SampleRootAngle(clip, end) - Anim_SampleRootAngle(clip, from));
    turn = Short(words->row->target_heading - remaining - Facing(actor));
  }
  if (services.Ball_TurnActor) services.Ball_TurnActor(actor, turn, end - t);
}

// Returns 1 once the handler is in the post state, with or without a defender, and 0 when refused.
// The tests and the choice come before the state switches, so a refusal changes no state, though
// the locks dropped at the top stay dropped.
int32_t Anim_StartBackDown(GAME_ACTOR* actor) {
  using namespace DSL;
  if (!actor || !actor->anim_state || !actor->controller || !actor->physics) return 0;
  ANIM_STATE* s = actor->anim_state;
  ACTOR_CONTROLLER* c = actor->controller;
  ANIM_DRIBBLE_WORDS* w = Anim_DribbleWords(actor);
  SetLock(actor, false);
  SetLock(Member(w->pair.partner_link, actor), false);

  GAME_ACTOR* d = nullptr;
  if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && services.MultiAnim_FindBackDownDefender)
    d = services.MultiAnim_FindBackDownDefender(actor);
  if (d && !d->anim_state) d = nullptr;
  // A locked defender is kept just if its state category is 2 or the engage hook accepts it.
  if (d && Locked(d) && Anim_GetStateCategory(d) != 2 && !(services.MultiAnim_CanEngage && services.MultiAnim_CanEngage(d)))
    d = nullptr;
  // With the wide bit set, a stick pushed far enough away from the defender's direction drops the
  // defender from the choice.
  if (d && (s->flag_word1 & kWideBit) && c->stick_magnitude >= ANIM_BACK_DOWN_STICK_MIN &&
      Gap(c->stick_angle, Player_GetAngleTo(actor, d)) >= ANIM_BACK_DOWN_STICK_LIMIT)
    d = nullptr;

  // Pairs with Player_MarkPostStarted below, so a second start in the same frame is refused.
  if (Player_GetPostStartedThisFrame()) return 0;
  if (CourtEval_IsDrillFlagSet(1u << 9)) return 0;
  if (!HeldBall(actor)) return 0;
  const float dist = DistanceToBasket(actor);
  if (dist < ANIM_BACK_DOWN_MIN_DISTANCE) return 0;
  // Outside the range the defender is dropped, so a back-down from there is a solo one; just there
  // can FreeOffset return a turn.
  const int32_t distance_flag = dist <= ANIM_BACK_DOWN_DEFENDER_RANGE ? 1 : 0;
  if (!distance_flag) d = nullptr;
  const bool in_post = s->desc == &Player_PostState;
  // A handler already in the post keeps its side. It has to be read here, because the post words
  // are cleared after the switch.
  const int32_t side = in_post ? Anim_PostWords(s)->post_side
                               : (static_cast<float>(Player_GetAttackDirection(actor)) * Player_GetX(actor) > 0.0f ? 1 : 0);
  int32_t offset = d ? 0 : FreeOffset(actor, side, distance_flag);
  if (!services.MultiAnim_ChooseBackDown) return 0;
  const MULTIANIM_POST_CHOICE* choice = services.MultiAnim_ChooseBackDown(actor, d, side, 0, distance_flag, 0, offset);
  // If no choice fits the pair, a solo one is tried, but a handler already in the post may do so
  // just in the chain phase. A defender is left here only within range, so the offset comes out as
  // 0.
  if (!choice && d && (!in_post || Anim_PostWords(s)->post_phase == PLAYER_POST_CHAIN_PHASE)) {
    d = nullptr;
    offset = FreeOffset(actor, side, distance_flag);
    choice = services.MultiAnim_ChooseBackDown(actor, nullptr, side, 0, distance_flag, 0, offset);
  }
  if (!choice) return 0;

  const float now = Now();
  Player_MarkPostStarted();
  // Switch, lock, then clear the words: the fields set below must come after the clearing or they
  // would be lost.
  Anim_SwitchState(actor, &Player_PostState);
  SetLock(actor, true);
  ANIM_POST_WORDS* hw = Anim_PostWords(s);
  *hw = ANIM_POST_WORDS{};
  hw->post_side = side;
  if (offset) hw->post_flags |= ANIM_POST_TURN_FLAG;
  hw->post_from_drive = distance_flag;
  hw->post_start_time = now;
  MarkBody(actor, ANIM_BACK_DOWN_HANDLER_PRIORITY);
  // Bit 4 asks for the first hand, bit 8 for the second, and 4 wins if both are set. Side 1 swaps
  // them, so bit 4 on side 1 gives the second hand. With neither bit the hand is left alone.
  if (choice->flags & (4u | 8u)) {
    int32_t first = (choice->flags & 4u) ? 1 : 0;
    if (side == 1) first ^= 1;
    if (first)
      Anim_SetFirstHand(s);
    else
      Anim_SetSecondHand(s);
  }
  if (d) {
    ANIM_STATE* ds = d->anim_state;
    // The defender's lock is lifted for the switch and set again in the new state.
    SetLock(d, false);
    Anim_SwitchState(d, &Player_PostDefenceState);
    SetLock(d, true);
    ANIM_POST_WORDS* dw = Anim_PostWords(ds);
    *dw = ANIM_POST_WORDS{};
    dw->post_side = side;
    // Starts the clock ten seconds in the past, so a time measured from it already reads 10 at the
    // start.
    dw->post_clock = now - 10.0f;
    MarkBody(d, ANIM_BACK_DOWN_DEFENDER_PRIORITY);
    // The two actors are linked after both sets of words have been cleared; linking sooner would
    // wipe one of the pointers.
    hw->post_opponent = d;
    dw->post_opponent = actor;
  }
  if (services.MultiAnim_BindBackDownPair) services.MultiAnim_BindBackDownPair(actor, d, choice);
  return 1;
}

float Anim_GetRowLength(const MULTIANIM_DRIBBLE_ROW* row) { return Anim_TimeByPaceBits(MultiAnim_RowFlags(row)); }

int32_t Anim_UpdateDribbleState(GAME_ACTOR* actor) {
  using namespace DSL;
  if (!actor || !actor->anim_state) return 0;
  ANIM_STATE* s = actor->anim_state;
  ANIM_DRIBBLE_WORDS* w = Anim_DribbleWords(actor);
  // The ball is away during the bounce: only a bounce row lets go of a
  // handler without it.
  if (!HeldBall(actor) && w->pair.row_kind == ANIM_DRIBBLE_ROW_BOUNCE) {
    SetLock(actor, false);
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    return 0;
  }
  if (ACTOR_CONTROLLER* c = actor->controller) {
    Anim_QueueShotMove(actor, c);
    const int32_t m = c->requested_move;
    // Moves 1..16 pass to the queue and are cleared on the controller, so the back-down test below
    // sees 0 for them. Other numbers stay requested.
    if (m >= 1 && m <= 16) {
      s->queued_move = m;
      s->queued_move_argument = c->move_arg;
      // Held back until the player pass issues it, not twice.
      c->requested_move = 0;
      if (c->on_move_changed) c->on_move_changed(c, 0);
    }
  }
  const bool back_down = (w->pair.row_kind == ANIM_DRIBBLE_ROW_BOUNCE || w->pair.row_kind == ANIM_DRIBBLE_ROW_HOLD) &&
                         actor->controller && actor->controller->requested_move == ANIM_DRIBBLE_BACK_DOWN_MOVE;
  const bool checked = services.TeamAI_CheckDribbleRow && services.TeamAI_CheckDribbleRow(actor);
  // The row check goes first: when it passes, the row is stepped even if a back-down was
  // requested, and the continue hook is not called. A requested back-down skips that hook as well.
  if (checked || (!back_down && !(services.Ball_ContinueDribble && services.Ball_ContinueDribble(actor)))) {
    if (services.TeamAI_PreStepControl) services.TeamAI_PreStepControl(actor);
    // Built from the row playing before the advance. The track below runs the new row against this
    // same situation, flags and value included.
    ANIM_DRIBBLE_SITUATION sit = Anim_BuildDribbleSituation(actor);
    Anim_RunHandlerDuel(actor, w, &sit);
    if (services.TeamAI_AdvanceDribbleRow) {
      // Null keeps the current row and leaves last_row_time unchanged.
      if (const ANIM_DRIBBLE_ROW* next = services.TeamAI_AdvanceDribbleRow(actor, &sit, w->partner_row_value)) {
        w->row = next;
        w->last_row_time = Now();
      }
    }
    Anim_RunDribbleEventTrack(actor, w, GameTimer_GetLastStep(), &sit);
    Anim_TurnInMarkedWindow(actor, w);
    if (w->row) {
      w->pair.row_kind = w->row->kind;
      GAME_ACTOR* partner = Member(w->pair.partner_link, actor);
      // The partner's words are written just while its category is 3, since the same parameter
      // storage holds other words in other states, as the post code shows. Member has already
      // ensured that it has a state.
      if (partner && Anim_GetStateCategory(partner) == 3) {
        Anim_DribbleWords(partner)->pair.row_kind = w->row->kind;
        if (w->row->kind == ANIM_DRIBBLE_ROW_PARTNER && services.MultiAnim_StartPartnerFollow)
          services.MultiAnim_StartPartnerFollow(partner, actor);
      }
    }
    return 0;
  }
  // Reached when the row check failed and either a back-down was requested or the continue hook
  // took the frame.
  if (back_down) Anim_StartBackDown(actor);
  return 0;
}

int32_t Anim_RunHandlerDuel(GAME_ACTOR* actor, ANIM_DRIBBLE_WORDS* words, ANIM_DRIBBLE_SITUATION* situation) {
  if (!actor || !words || !situation) return 0;
  DRIBBLE_SCRATCH* d = &words->duel;
  GAME_ACTOR* partner = DSL::Member(words->pair.partner_link, actor);
  // A change of partner, to or from none included, resets the scratch, so gesture, timers and
  // stick of one duel do not leak into the next.
  if (d->partner != partner) {
    *d = DRIBBLE_SCRATCH{};
    d->partner = partner;
  }
  Anim_RefreshDribbleStick(actor, d);
  DRIBBLE_TRANSITION_REQUEST r = Anim_BuildDribbleRequest(actor, d);
  // The request is passed by pointer and its bits are read afterwards, so the three situation
  // words hold the state after the duel has been resolved.
  const int32_t outcome = TeamAI_ResolvePartnerDuel(&r, actor, d, words->partner_row_value != 0 ? 1 : 0);
  situation->words[0] = static_cast<int32_t>(r.request_bits);
  situation->words[1] = static_cast<int32_t>(r.selection_bits);
  situation->words[2] = outcome;
  return outcome;
}

int32_t Anim_TryContinueDribble(GAME_ACTOR* actor) {
  return actor && DSL::services.Ball_ContinueDribble ? DSL::services.Ball_ContinueDribble(actor) : 0;
}

void Anim_FinishDribbleState(GAME_ACTOR* actor, const ANIM_CLIP* animation) {
  (void)animation;
  if (!actor || !actor->anim_state) return;
  // The continue hook comes first and may keep the dribble going. If it declines, just a player
  // has the hand modes reset, before the switch to the requested move; other actor kinds stay as
  // they are.
  if (DSL::services.Ball_ContinueDribble && DSL::services.Ball_ContinueDribble(actor)) return;
  if (actor->kind != ACTOR_KIND_PLAYER) return;
  actor->anim_state->hand_modes[0] = actor->anim_state->hand_modes[1] = 0;
  Anim_SwitchToRequestedMove(actor);
}
