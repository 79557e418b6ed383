/*
 * Drives a few ball-related animation states and answers court, rating and rim questions about
 * players and the ball. A state is a row of callbacks; its working words sit in the actor's
 * ANIM_STATE params, and its update returns 1 to stay or 0 once it has given way. The geometry
 * rests on one convention: the baskets lie at x 0 and z plus or minus 1274.445, the sign coming
 * from a team's attack direction. Answers from other modules arrive through one shared table of
 * function pointers, which should be set before the updates run, since an empty entry falls back
 * to a default. Random choices draw from the game's shared generator, so the number and order of
 * draws affect later results.
 */
#include "gameplay/ball/actions/action_states.h"
#include "gameplay/ball/reactions/ball_side_queries.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/reactions/ball_event_anims.h"
#include "gameplay/ball/reactions/ball_side_states.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/ball/contact/steal_chance.h"
#include "gameplay/ball/contact/defender_contact.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/physics/rim_geometry.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/multianim/tendencies/court_modes.h"
#include "gameplay/multianim/contacts/layout_helpers.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "league/records/small_accessors.h"
#include "gameplay/ball/plays/play_state.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/record_fields.h"
#include "league/records/player_data.h"
#include "league/game_mode/settings/game_settings.h"

namespace ball_side_queries_local {
// Held by value, so the caller's table need not outlive the set call. An entry may be null; code
// here tests the pointer before calling through it.
BALL_SIDE_QUERY_SEAMS seams = {};
constexpr float kBasketZ = 1274.445f;
constexpr int32_t kGameState8 = 8, kGameStateLive = 10;
constexpr float kStickHeld = 0.9f;
constexpr uint8_t kScratchFill = 0x4e;

int32_t Updated(GAME_ACTOR* a) { return Ball_UpdateTimedState(a, GameTimer_GetLastStep()); }
int32_t Idle(GAME_ACTOR*) { return 1; }
void ResetHold(GAME_ACTOR* a) { Ball_ResetHoldState(a ? a->anim_state : nullptr); }
int32_t Fade(GAME_ACTOR* a) { return Ball_UpdateFadeState(a); }
// Drops whatever the intro update does and reports 1, so this update by itself never ends the hold
// state.
int32_t UpdateIntro(GAME_ACTOR* a) {
  Ball_UpdateIntroState(a);
  return 1;
}

// A missing team counts as attacking +z, which keeps the geometry below defined without a null
// check in each caller.
float Side(const TEAM_GAME_RECORD* team) { return team ? static_cast<float>(Actor_GetAttackDirection(team)) : 1.0f; }
const TEAM_GAME_RECORD* OffenceOrHome() {
  const TEAM_GAME_RECORD* o = Rules_GetState()->offence;
  return o ? o : Player_GetTeamGameRecord(0);
}
// Height is ignored, and x needs no subtraction because both baskets lie at x 0. For x 300, z
// 874.445 and side 1, dz is 400 and the result 500.
float Planar(const float* p, float side) {
  const float dz = side * kBasketZ - p[2];
  return std::sqrt(p[0] * p[0] + dz * dz);
}
// The x difference goes first, so heading 0 points along +z; the mask brings the result into
// 0..65535.
int32_t HeadingTo(const float* from, float x, float z) {
  return static_cast<int32_t>(Util_Atan2Angle16(x - from[0], z - from[2])) & 0xffff;
}
// Wraps an angle difference to the short way round: 0x0100 - 0xff00 is -65024, which becomes 512
// rather than almost a full turn.
int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
// 90 degrees gives 16384. Negative input stays negative (-10 gives -1820), so a caller that needs
// a heading must mask the result.
int32_t DegreesToAngle(int32_t degrees) {
  return static_cast<int32_t>(std::lround(static_cast<double>(degrees) * 65536.0 / 360.0));
}
float Rating(const GAME_ACTOR* a, int32_t n) {
  PLAYER_GAME_STATE* g = Player_GetActorGameState(a);
  return g ? static_cast<float>(Player_GetRating(g, n)) : 0.0f;
}
// A missing player row or game state contributes 0 instead of failing, so such a player can still
// be ranked, just low. Kinds without a case of their own, such as 1 and 4, take the default sum.
float Score(const GAME_ACTOR* a, int32_t kind) {
  const PLAYERDATA* row = Actor_GetPlayerRow(a);
  switch (kind) {
    case 0: return Rating(a, 3);
    case 2:
      return 0.3f * (row ? row->height_cm : 0.0f) + 0.15f * (row ? row->weight_lb : 0.0f) + 0.1f * Rating(a, 41) +
             0.1f * Rating(a, 27) + 0.35f * Rating(a, 15);
    case 3: return Rating(a, 26) + Rating(a, 36) + Rating(a, 6);
    case 5: return row ? static_cast<float>(RosterRecord_GetOverallRating(row)) : 0.0f;
    default: return Rating(a, 3) + Rating(a, 2);
  }
}
}  // namespace ball_side_queries_local
namespace BSQ = ball_side_queries_local;

// The columns after the flag word are enter, update, finish and exit. The fade has no enter, so
// whoever starts it must fill in the start weight and fade time; its update writes just the
// current weight.
const ANIM_STATE_DESC BALL_STATE_FADE = {0x28000000u, nullptr, BSQ::Fade, Anim_DefaultFinish, Ball_ExitCaptureState};
const ANIM_STATE_DESC BALL_STATE_HOLD = {0x51000000u, BSQ::ResetHold, BSQ::UpdateIntro, Ball_FinishIntroState, nullptr};
const ANIM_STATE_DESC BALL_STATE_TIMED = {0x00000000u, Ball_PlayTowardBasket, BSQ::Updated, Ball_PlayRefTowardBasket,
                                          Actor_ExitAnimState};
// Idle keeps answering 1, so the end of this state has to come from outside its update.
const ANIM_STATE_DESC BALL_STATE_FIXED = {0x2a000000u, Ball_PlayFixedBallAnimation, BSQ::Idle, Anim_DefaultFinish,
                                          nullptr};

void Ball_SetSideQuerySeams(const BALL_SIDE_QUERY_SEAMS* seams) {
  BSQ::seams = seams ? *seams : BALL_SIDE_QUERY_SEAMS{};
}

const BALL_SIDE_QUERY_SEAMS& Ball_GetSideQuerySeams() { return BSQ::seams; }

BALL_FADE_WORDS* Ball_GetFadeWords(GAME_ACTOR* actor) {
  return actor ? Anim_StateParams<BALL_FADE_WORDS>(actor->anim_state) : nullptr;
}

// The reasons to leave are checked before the weight is touched, so a leaving actor keeps the last
// weight written. A missing seam counts as no queued leave or no pending count.
int32_t Ball_UpdateFadeState(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  ANIM_STATE* s = actor->anim_state;
  const int32_t state = GameType_GetCurrentStateId();
  const int32_t leaves = BSQ::seams.Actor_CountQueuedLeaves && BSQ::seams.Actor_CountQueuedLeaves(actor) >= 1;
  const int32_t pending = BSQ::seams.Rules_GetPendingCount && BSQ::seams.Rules_GetPendingCount() > 0;
  if (leaves || (state == BSQ::kGameState8 && pending) || state == BSQ::kGameStateLive) {
    s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    return 0;
  }
  BALL_FADE_WORDS* w = Ball_GetFadeWords(actor);
  // A zero or negative fade time selects the default, which also keeps the division below away
  // from zero.
  const float b = s->time_in_state, c = w->fade_time > 0.0f ? w->fade_time : BALL_FADE_TIME;
  if (b >= c) {
    w->weight = 1.0f;
    return 1;
  }
  const float f = b / c;
  // Smoothstep easing, flat at both ends. From a start weight of 0.2 a quarter of the way through,
  // the eased share is 0.0625 x 2.5 = 0.15625 and the weight 0.2 + 0.15625 x 0.8 = 0.325. A start
  // above 1 eases down by the same formula.
  w->weight = w->start_weight - f * f * (3.0f - 2.0f * f) * (w->start_weight - 1.0f);
  return 1;
}

void Ball_ResetHoldState(ANIM_STATE* state) {
  if (!state) return;
  *Anim_StateParams<BALL_HOLD_WORDS>(state) = BALL_HOLD_WORDS{};
  // This is the state's own flag word, separate from the flags inside the hold block; flag_word1
  // is left as it was.
  state->flag_word = 0;
}

BALL_TIMED_WORDS* Ball_GetTimedWords(GAME_ACTOR* actor) {
  return actor ? Anim_StateParams<BALL_TIMED_WORDS>(actor->anim_state) : nullptr;
}

int32_t Ball_UpdateTimedState(GAME_ACTOR* actor, float) {
  if (!actor || !actor->anim_state) return 0;
  ANIM_STATE* s = actor->anim_state;
  const int32_t m = actor->controller ? actor->controller->requested_move : 0;
  const float deadline = Ball_GetTimedWords(actor)->deadline;
  const int32_t shot = m == 17 || (m >= 20 && m <= 41);
  // The -1 test has to stand beside the comparison: -1 lies below any running clock, so a state
  // without a deadline would otherwise expire at once.
  if (!shot && !(deadline != -1.0f && deadline < GameTimer_GetRootSeconds())) return 1;
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  s->move_index = -1;
  Ball_SwitchStateInPlace(actor, &StateMoves17);
  return 0;
}

// The order matters. The old exit runs while desc and params still belong to the old state, the
// history is saved before desc and time are overwritten, and the new enter runs last so that it
// sees the finished switch. A null state changes nothing.
void Ball_SwitchStateInPlace(GAME_ACTOR* actor, const ANIM_STATE_DESC* state) {
  if (!actor || !actor->anim_state || !state) return;
  ANIM_STATE* s = actor->anim_state;
  if (s->desc && s->desc->exit) s->desc->exit(actor);
  s->prev_desc = s->desc;
  s->prev_time_in_state = s->time_in_state;
  s->desc = state;
  s->time_in_state = 0.0f;
  // The fill is not zero: a float left unset reads as about 8.65e8 and a pointer as garbage. The
  // new state's enter must therefore write each word its update will read, and nothing of the old
  // state's params survives.
  std::memset(s->params, BSQ::kScratchFill, sizeof s->params);
  if (state->enter) state->enter(actor);
}

namespace ball_side_queries_local {
// The actor whose step was started from Ball_UnlockAndStep and has not returned yet; null outside
// such a step. Shared by that function and the playback update to stop recursion.
const GAME_ACTOR* stepping = nullptr;
constexpr int32_t kUserHoldChannel = 22, kUserStickChannel = 1;
constexpr float kUserStickLow = 0.625f;
}  // namespace ball_side_queries_local

// The playback update calls this, and the step can call the playback update again. The guard
// breaks that loop: a second entry for the same actor returns before it clears the lock or steps.
void Ball_UnlockAndStep(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || BSQ::stepping == actor) return;
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  // Saved and put back rather than set to null, so that when one actor's step sets off another's,
  // the outer actor is guarded again afterwards.
  const GAME_ACTOR* outer = BSQ::stepping;
  BSQ::stepping = actor;
  Anim_StepActor(actor);
  BSQ::stepping = outer;
}

// Index 0 through this pointer is entry 1 of the category table; the update below compares against
// that entry to recognise the first playback state.
const ANIM_STATE_DESC* const BALL_STATE_PLAYBACK = &BALL_CATEGORY35_STATES[1];

BALL_PLAYBACK_WORDS* Ball_GetPlaybackWords(GAME_ACTOR* actor) {
  return actor ? Anim_StateParams<BALL_PLAYBACK_WORDS>(actor->anim_state) : nullptr;
}

int32_t Ball_UpdatePlaybackState(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  // Reached again from inside the step below. Leaving before the slide keeps the actor from being
  // moved twice in one update.
  if (BSQ::stepping == actor) return 1;
  ANIM_STATE* s = actor->anim_state;
  // The slide advances before any test for leaving, so the update that ends the state still moves
  // the actor.
  MultiAnim_StepSlide(actor, &Ball_GetPlaybackWords(actor)->slide);
  if (GameType_GetCurrentStateId() != BSQ::kGameStateLive) {
    s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    return 0;
  }
  const ACTOR_CONTROLLER* c = actor->controller;
  // Negative while the stamp lies in the future; until it is reached, neither the move takeover
  // nor the time limits below can fire.
  const float e = GameTimer_GetRootSeconds() - s->state_stamp;
  const int32_t move = c ? c->requested_move : 0;
  if (e >= 0.0f && (move == 110 || move == 112)) {
    // The step may already have put the actor into another state, so nothing may be written to s
    // after it.
    Ball_UnlockAndStep(actor);
    return 0;
  }
  const int32_t hold = BSQ::seams.GameType_GetDrillHoldWord ? BSQ::seams.GameType_GetDrillHoldWord(actor) : 0;
  const int32_t user = c && c->user_slot >= 0;
  const int32_t first = s->desc == &BALL_STATE_PLAYBACK[0];
  int32_t ends = 0;
  // A nonzero hold word skips both limits, leaving just the end of live play or move 110 or 112 to
  // end the state. In the second branch hold is 0, so user must be true and c is not null. At 0.25
  // s a computer player stays, while a user with his stick at 0.5 ends.
  if (!user && hold == 0) {
    ends = e > BALL_PLAYBACK_COMPUTER_LIMIT;
  } else if (hold == 0 && e > BALL_PLAYBACK_USER_LIMIT) {
    if (first) {
      ends = !(BSQ::seams.Input_IsUserChannelHeld &&
               BSQ::seams.Input_IsUserChannelHeld(c->user_slot, BSQ::kUserHoldChannel));
    } else {
      float deflection = 0.0f;
      int32_t angle = 0;
      // A missing or failed channel reads as a stick at rest, discarding anything the call may
      // have written, so the state ends once past the limit.
      if (!(BSQ::seams.Input_GetUserChannel &&
            BSQ::seams.Input_GetUserChannel(c->user_slot, BSQ::kUserStickChannel, &deflection, &angle)))
        deflection = 0.0f;
      ends = deflection < BSQ::kUserStickLow;
    }
  }
  if (!ends) return 1;
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  // The first playback state keeps its move index when it ends; the others drop theirs.
  if (!first) s->move_index = -1;
  return 0;
}

void Ball_AdvancePlayback(GAME_ACTOR* actor) {
  if (BALL_PLAYBACK_WORDS* w = Ball_GetPlaybackWords(actor)) MultiAnim_StepSlide(actor, &w->second);
}

// There is no enter here, so the second slide record must already be in the params when this state
// runs. The update keeps returning 1 and does not end the state by itself.
const ANIM_STATE_DESC BALL_STATE_ADVANCE_PLAYBACK = {0x08000000u, nullptr,
                                                     [](GAME_ACTOR* a) {
                                                       Ball_AdvancePlayback(a);
                                                       return 1;
                                                     },
                                                     Anim_DefaultFinish, nullptr};

void Ball_InstallMoveStates() {
  // Starts from a copy of the installed entries, so those not named here keep their present states
  // when the table is set again.
  ANIM_MOVE_STATE_ENTRIES entries = *Anim_GetMoveStateEntries();
  entries.turn_to_basket = &BALL_STATE_TURN_TO_BASKET;
  entries.rebound_jump = &BALL_TIP_STATE;
  entries.advance_playback = &BALL_STATE_ADVANCE_PLAYBACK;
  entries.on_ball_decision = &BALL_ON_BALL_DECISION_STATE;
  Anim_SetMoveStateEntries(&entries);
}

void Ball_MarkFootEvent(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->anim_player || !actor->anim_player->layer_a) return;
  const ANIM_LAYER* l = actor->anim_player->layer_a;
  if (!l->clip) return;
  // The comparison is exact, so the mark is made on an update where the layer's time equals the
  // event's time, not merely after it has passed. Event 15 is tested first: if both events share a
  // time, just its flag is set. The flags are added here and not cleared.
  if (Anim_FindEvent(l->clip, 15) && l->time == Anim_GetEventTime(l->clip, 15))
    actor->anim_state->flag_word1 |= 0x400000u;
  else if (Anim_FindEvent(l->clip, 16) && l->time == Anim_GetEventTime(l->clip, 16))
    actor->anim_state->flag_word1 |= 0x800000u;
}

int32_t Ball_GetVelocityHeading(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0;
  return static_cast<int32_t>(Util_Atan2Angle16(actor->physics->velocity[0], actor->physics->velocity[2])) & 0xffff;
}

int32_t Ball_IsWithinPushRange(const GAME_ACTOR* player) {
  const GAME_ACTOR* mark = player ? player->assignment : nullptr;
  if (!mark || !player->physics || !mark->physics || GameMode_IsLocalVariant2()) return 0;
  // Squares are compared to avoid a root. The angle limit of 20026 units is about 110 degrees, so
  // a mark slightly behind the player's side still counts.
  if (Player_GetDistanceSqTo(player, mark) > 304.8f * 304.8f) return 0;
  return player_geometry_inline::AngleGap(player->physics->facing, Player_GetAngleTo(player, mark)) <= 20026 ? 1 : 0;
}

float Ball_DistanceToAttackBasket(const float point[4]) {
  return point ? BSQ::Planar(point, BSQ::Side(BSQ::OffenceOrHome())) : 0.0f;
}

// Uses the actor's own team whoever has the ball, so for a defender this is the basket his team
// attacks, not the one he guards.
float Ball_DistanceFromActorToBasket(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0.0f;
  return BSQ::Planar(actor->physics->position, BSQ::Side(actor->team));
}

void Ball_VectorToBasket(const GAME_ACTOR* actor, float out[4]) {
  if (!out) return;
  // Cleared first, so an actor without physics yields a zero vector. The last word stays 0 for a
  // direction, where Ball_BasketPoint writes 1 for a point.
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  if (!actor || !actor->physics) return;
  const TEAM_GAME_RECORD* team = Rules_GetState()->offence;
  if (!team) team = actor->kind == ACTOR_KIND_PLAYER && actor->team ? actor->team : Player_GetTeamGameRecord(0);
  out[0] = -actor->physics->position[0];
  out[2] = BSQ::Side(team) * BSQ::kBasketZ - actor->physics->position[2];
}

int32_t Ball_AngleToBasket(const float point[4]) {
  return point ? BSQ::HeadingTo(point, 0.0f, BSQ::Side(BSQ::OffenceOrHome()) * BSQ::kBasketZ) : 0;
}

int32_t Ball_AngleBetweenBasketAndPoint(const float point[4], const float other[4]) {
  if (!point || !other) return 0;
  // The difference is wrapped before its magnitude is taken, so headings on either side of 0
  // compare as close. The result lies in 0..32768.
  return std::abs(BSQ::Signed16(Ball_AngleToBasket(point) - BSQ::HeadingTo(point, other[0], other[2])));
}

void Ball_BasketPoint(const TEAM_GAME_RECORD* team, float out[4]) {
  if (!out) return;
  out[0] = out[1] = 0.0f;
  out[2] = BSQ::Side(team) * BSQ::kBasketZ;
  out[3] = 1.0f;
}

int32_t Ball_IsSlotInPlay(const SetPlayState* play, const GAME_ACTOR* actor) {
  if (!play || !play->data) return 1;
  // Empty slots are skipped, so a null actor does not match one. With mask 0b01101 the player in
  // slot 2 gives 1 and the player in slot 1 gives 0.
  for (int32_t i = 0; i < PLAY_SLOTS; ++i)
    if (play->players[i] && play->players[i] == actor) return (play->data->slot_mask >> i) & 1u ? 1 : 0;
  return 0;
}

GAME_ACTOR* Ball_BestTeammateBy(const GAME_ACTOR* actor, int32_t kind) {
  if (!actor || !actor->team) return nullptr;
  GAME_ACTOR* best = nullptr;
  float best_score = 0.0f;
  for (GAME_ACTOR* m = actor->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == actor) continue;
    const float s = BSQ::Score(m, kind);
    // The first team-mate is taken whatever his score, even 0, so a team with another player gets
    // an answer. The strict comparison lets the earlier one win a tie.
    if (!best || s > best_score) best = m, best_score = s;
  }
  return best;
}

void Ball_RandomSpotNearBasket(const GAME_ACTOR* actor, float out[4]) {
  if (!out) return;
  const float side = actor ? BSQ::Side(actor->team) : 1.0f;
  const float bz = side * BSQ::kBasketZ;
  // The fallback direction points from the basket toward midcourt. It serves when there is no
  // position, or when the actor stands exactly on the basket and his offset cannot be normalised.
  float dx = 0.0f, dz = -side;
  if (actor && actor->physics) {
    const float x = actor->physics->position[0], z = actor->physics->position[2] - bz;
    const float len = std::sqrt(x * x + z * z);
    if (len > 0.0f) dx = x / len, dz = z / len;
  }
  RANDOM_GENERATOR& rng = Util_GetGameRandomGenerator();
  // The draws are the angle's size, its sign and then the distance; reordering them changes what
  // the same generator state produces.
  int32_t degrees = Util_RandomIntInRange(20, 50);
  if (rng.Next() & 1u) degrees = -degrees;
  const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(rng.Next()));
  const float a = static_cast<float>(BSQ::DegreesToAngle(degrees)) * (6.283185307f / 65536.0f);
  // Turned in the heading sense: x along sin, z along cos.
  const float tx = dx * std::cos(a) + dz * std::sin(a), tz = dz * std::cos(a) - dx * std::sin(a);
  // A draw of 0 gives 121.92 - 30.48 = 91.44, and a draw near 1 approaches 121.92 + 91.44 =
  // 213.36.
  const float reach = 121.92f + 30.48f * (4.0f * r - 1.0f);
  out[0] = tx * reach;
  out[1] = 0.0f;
  out[2] = bz + tz * reach;
  out[3] = 1.0f;
}

int32_t Ball_PickShotFacing(const GAME_ACTOR* actor) {
  const ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (c && c->user_slot >= 0) {
    float deflection = 0.0f;
    int32_t angle = 0;
    if (BSQ::seams.Input_GetUserChannel && BSQ::seams.Input_GetUserChannel(c->user_slot, 1, &deflection, &angle) &&
        deflection > BSQ::kStickHeld)
      return angle & 0xffff;
    if (c->stick_magnitude > BSQ::kStickHeld) return c->stick_angle & 0xffff;
  }
  // The unsigned cast keeps the remainder in 0..40, so the angle spans -10 to 30 degrees and leans
  // to one side. A remainder of 0 gives -1820 units: heading 30948 when the team attacks +z, 63716
  // otherwise.
  const int32_t degrees = static_cast<int32_t>(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % 41u) - 10;
  const float side = actor ? BSQ::Side(actor->team) : 1.0f;
  return (BSQ::DegreesToAngle(degrees) + (side > 0.0f ? 0x8000 : 0)) & 0xffff;
}

namespace ball_side_queries_local {
int32_t rumble_reset = 0;
constexpr float kHalfWidth = 762.0f, kBaseline = 1432.56f, kHalf = 853.44f;
constexpr float kToward = 91.44f;
constexpr float kShotHold = 3.0f;
constexpr float kMismatch = 20.0f;
// Indexed by the gap between the two primary positions, with larger gaps capped at the last entry.
// The nearer the positions, the less often a mismatch is accepted.
constexpr float kGapChance[5] = {0.1f, 0.15f, 1.0f, 1.0f, 1.0f};
int32_t ShotCategory(int32_t c) { return c == 0x0a || c == 0x16 || c == 0x17 || c == 0x26 || c == 0x27 || c == 0x30; }
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
int32_t Primary(const GAME_ACTOR* a) {
  const PLAYERDATA* row = Actor_GetPlayerRow(a);
  return row ? RosterRecord_ReadField(row, PLAYERDATA_POSITION) : 0;
}
// The last rating is a parameter because the two sides are judged differently: 15 for the
// attacking player, 19 for his opponent.
float PostValue(const GAME_ACTOR* a, int32_t last) {
  const PLAYERDATA* row = Actor_GetPlayerRow(a);
  return 0.3f * (row ? row->height_cm : 0.0f) + 0.15f * (row ? row->weight_lb : 0.0f) + 0.1f * Rating(a, 41) +
         0.1f * Rating(a, 27) + 0.35f * Rating(a, last);
}
float PostDifference(const GAME_ACTOR* p, const GAME_ACTOR* o) { return PostValue(p, 15) - PostValue(o, 19); }
// With ratings 8 and 26 at 90 and 80 the player has 85; an opponent with 60 and 70 at 12 and 26
// has 39 + 24.5 = 63.5. The difference of 21.5 just passes the threshold of 20.
float StrengthDifference(const GAME_ACTOR* p, const GAME_ACTOR* o) {
  return 0.5f * Rating(p, 8) + 0.5f * Rating(p, 26) - (0.65f * Rating(o, 12) + 0.35f * Rating(o, 26));
}
// Without the defence mode seam, or in a mode other than 1, this returns null before drawing a
// random number.
GAME_ACTOR* FindMismatch(const TEAM_GAME_RECORD* team, float (*difference)(const GAME_ACTOR*, const GAME_ACTOR*)) {
  if (!team || !team->opponent || !seams.TeamAI_GetDefenceMode || seams.TeamAI_GetDefenceMode() != 1) return nullptr;
  GAME_ACTOR* best = nullptr;
  GAME_ACTOR* best_opponent = nullptr;
  // Starting from the threshold makes one comparison do both jobs: a pair must beat 20 first, then
  // the best pair so far.
  float best_d = kMismatch;
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
    for (GAME_ACTOR* o = team->opponent->first_player; o; o = Actor_GetNextTeammate(o)) {
      if (Actor_GetOpponent(o) != p) continue;
      const float d = difference(p, o);
      if (d > best_d) best_d = d, best = p, best_opponent = o;
    }
  }
  if (!best) return nullptr;
  const int32_t gap = std::abs(Primary(best) - Primary(best_opponent));
  // One draw is used whenever a candidate exists, even where the chance is 1. A refusal returns
  // null and does not fall back to the next best pair.
  return Draw() < kGapChance[gap < 4 ? gap : 4] ? best : nullptr;
}
}  // namespace ball_side_queries_local

int32_t Ball_GetJointFacing(const GAME_ACTOR* actor) {
  if (!actor || !actor->pose) return 0;
  const ACTOR_MATRIX& m = actor->pose[15];
  return static_cast<int32_t>(Util_Atan2Angle16(m.m[2][0], m.m[2][2])) & 0xffff;
}

void Ball_UpdateHoldRelease(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t local2 = BSQ::seams.GameMode_IsLocalVariant2 ? BSQ::seams.GameMode_IsLocalVariant2() : 0;
  // A missing variant seam counts as not being in that variant. This path unlocks without calling
  // Behavior_EndHold, unlike the stick path below.
  if (!local2 && ball && ball->state == 7) {
    s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    return;
  }
  if (Actor_IsHoldingBall(actor) && !(s->flag_word1 & 0x40u) && actor->controller &&
      actor->controller->stick_magnitude > BSQ::kStickHeld) {
    s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    if (BSQ::seams.Behavior_EndHold) BSQ::seams.Behavior_EndHold(actor);
  }
}

void Ball_SetRumbleResetSwitch(int32_t on) { BSQ::rumble_reset = on ? 1 : 0; }

void Ball_UpdateOverlayAndRumble() {
  MultiAnim_UpdateCourtOverlay();
  if (BSQ::rumble_reset) Actor_ResetRumble();
}

void Ball_RandomCourtSpot(const TEAM_GAME_RECORD* team, float out[4], int32_t which) {
  if (!out) return;
  const float s = BSQ::Side(team);
  // x is drawn before z, and the baseline cases draw nothing more. For side 1 and a second draw of
  // 0.5, case 1 gives z -426.72 and case 2 gives 426.72.
  const float x = BSQ::Draw() * 2.0f * BSQ::kHalfWidth - BSQ::kHalfWidth;
  float z;
  switch (which) {
    case 0:
    case 5: z = -s * BSQ::kBaseline; break;
    case 1: z = BSQ::Draw() * BSQ::kHalf * -s; break;
    case 2:
    case 4: z = BSQ::Draw() * BSQ::kHalf * s; break;
    default: z = BSQ::Draw() * 2.0f * BSQ::kHalf - BSQ::kHalf; break;
  }
  const float spot[4] = {x, 0.0f, z, 1.0f};
  const int32_t mode = which == 0 || which == 5 ? 5 : 1;
  if (BSQ::seams.Rules_PlaceCourtSpot) {
    BSQ::seams.Rules_PlaceCourtSpot(spot, mode, out);
  } else {
    for (int32_t i = 0; i < 4; ++i) out[i] = spot[i];
  }
}

void Ball_UpdateSideTimers(BALL_SIDE_TIMERS* b, float dt) {
  if (!b || (!b->actor && !b->ball)) return;
  const GAME_ACTOR* a = b->actor;
  // The actor takes precedence and the ball serves when there is none. An actor without physics
  // leaves the whole block unchanged, even if a ball is set.
  const float* p = a ? (a->physics ? a->physics->position : nullptr) : b->ball->position;
  if (!p) return;
  const float side = a ? BSQ::Side(a->team) : BSQ::Side(BSQ::OffenceOrHome());
  // Each pair of timers is exclusive: adding to one clears the other, so a value is the length of
  // the current unbroken stretch. A point exactly on the midcourt line counts as the other half.
  if (p[2] * side > 0.0f) {
    b->in_attack += dt, b->in_other = 0.0f;
  } else {
    b->in_other += dt, b->in_attack = 0.0f;
  }
  const float* v = a ? a->physics->velocity : b->ball->velocity;
  const float speed = std::sqrt(v[0] * v[0] + v[2] * v[2]);
  const float tx = -p[0], tz = side * BSQ::kBasketZ - p[2];
  // The dot product is positive when the movement closes on the basket. Both tests must hold, so a
  // slow approach and a fast run away both count as not toward.
  if (speed >= BSQ::kToward && v[0] * tx + v[2] * tz > 0.0f) {
    b->toward += dt, b->not_toward = 0.0f;
  } else {
    b->not_toward += dt, b->toward = 0.0f;
  }
  const float now = GameTimer_GetRootSeconds();
  if (a && a->anim_state && BSQ::ShotCategory(Anim_GetStateCategory(a))) {
    // The deadline is renewed on each update spent in the category, while the mark limits the
    // counter to one per entry. A shot state left at 10.5 keeps its count until about 13.5; a
    // fresh entry at 12 raises the counter to 2.
    b->deadline = now + BSQ::kShotHold;
    if (!b->entry_mark) ++b->counter;
    b->entry_mark = 1;
    return;
  }
  b->entry_mark = 0;
  if (now > b->deadline) b->counter = 0;
}

GAME_ACTOR* Ball_FindPostMismatch(const TEAM_GAME_RECORD* team) { return BSQ::FindMismatch(team, BSQ::PostDifference); }

GAME_ACTOR* Ball_FindStrengthMismatch(const TEAM_GAME_RECORD* team) {
  return BSQ::FindMismatch(team, BSQ::StrengthDifference);
}

// Tuning: a rating of 25 is worth nothing at a position, 99 all of it.
const float BALL_POSITION_CURVE[6] = {25.0f, 0.0f, 60.0f, 0.5f, 99.0f, 1.0f};

float Ball_PositionRatingValue(const GAME_ACTOR* actor, int32_t position) {
  // The range check protects the table index below. The 3 passed with the curve is its number of
  // points, not of floats.
  if (!actor || position < 0 || position >= 10) return 0.0f;
  static constexpr int32_t kRatings[10] = {58, 58, 58, 60, 60, 60, 61, 62, 57, 56};
  return Util_EvalPointTable(BALL_POSITION_CURVE, 3, BSQ::Rating(actor, kRatings[position]));
}

namespace ball_side_queries_local {
constexpr float kRimHeight = 288.3535f, kBoardBottom = 270.256f, kHoopY = 288.95673f;
constexpr float kHandReach = 22.9235f, kSlowRise = 185.3184f, kBallRadius = 11.811f;
constexpr int32_t kPlayType6 = 6;
// The hand point (-0.8 or 0.8, -15.8, 3.7) through the joint's matrix.
void HandPoint(const ACTOR_MATRIX& m, float side, float out[3]) {
  // The side's sign mirrors the hand across the joint. The offset is multiplied as a row vector,
  // so rows 0 to 2 of the matrix are the axes and row 3 is the translation.
  const float p[3] = {side * 0.8f, -15.8f, 3.7f};
  for (int32_t k = 0; k < 3; ++k) out[k] = p[0] * m.m[0][k] + p[1] * m.m[1][k] + p[2] * m.m[2][k] + m.m[3][k];
}
}  // namespace ball_side_queries_local

// A chain of gates whose order carries meaning: height and flags refuse first, two flags together
// accept early, then hand reach and the rim test, and the recorded contacts settle what remains.
int32_t Ball_IsCatchableNearRim(const GAME_BALL* ball, const GAME_ACTOR* actor) {
  if (!ball) return 0;
  const BALL_SIDE_QUERY_SEAMS& sv = BSQ::seams;
  const uint32_t f = ball->flags;
  const int32_t trusted = ball->shot_correction_off == 0 && ((ball->state == 3 && ball->shot_word) || ball->state == 9);
  const int32_t r = trusted || (sv.Ball_IsRecordingDead && sv.Ball_IsRecordingDead(ball));
  const float y = ball->position[1];
  // Below the rim the ball needs r and both flags 0x1 and 0x20. From rim height upward the one
  // flag pattern refused here is 0x1 without 0x20.
  if (y < BSQ::kRimHeight) {
    if (!(r && (f & 0x1u) && (f & 0x20u))) return 0;
  } else if ((f & 0x1u) && !(f & 0x20u)) {
    return 0;
  }
  // The product of x velocity and x position is zero or negative when the ball is not drifting
  // away from the court's centre line. Such a ball is let past the 0x100000 refusal.
  const int32_t inward = y >= BSQ::kBoardBottom && (f & 0x1u) && ball->velocity[0] * ball->position[0] <= 0.0f;
  if (!inward && (f & 0x100000u)) return 0;
  const int32_t play_type = sv.GameMode_GetPlayType ? sv.GameMode_GetPlayType() : 0;
  // Outside play type 6 a ball below the rim that got this far has both flags and leaves here, so
  // the tests below then deal with balls at rim height or above.
  if ((f & 0x1u) && (f & 0x20u) && play_type != BSQ::kPlayType6) return 1;
  const float l = BSQ::kBallRadius * Ball_GetScale();
  float hoop[4] = {0.0f, BSQ::kHoopY, Ball_GetOffenceSide() * BSQ::kBasketZ, 1.0f};
  float point[4] = {ball->position[0], ball->position[1], ball->position[2], 1.0f};
  // Without an actor the reach test counts as passed; an actor without a pose fails it but may
  // still be accepted by the later tests.
  int32_t near = 1;
  if (actor) {
    near = 0;
    if (actor->pose) {
      float a[3], b[3];
      BSQ::HandPoint(actor->pose[20], -1.0f, a);
      BSQ::HandPoint(actor->pose[14], 1.0f, b);
      const float da = Util_Hypot(a[0] - hoop[0], a[2] - hoop[2]), db = Util_Hypot(b[0] - hoop[0], b[2] - hoop[2]);
      // At ball scale 1 the nearer hand must be within 22.9235 + 0.9 x 11.811, about 33.55, of the
      // hoop's centre. Height plays no part.
      near = std::fmin(da, db) < BSQ::kHandReach + 0.9f * l;
    }
    // With an actor, the rim test looks at where the ball will be a sixtieth of a second later at
    // its present velocity.
    for (int32_t k = 0; k < 3; ++k) point[k] += ball->velocity[k] / 60.0f;
  }
  hoop[1] = 0.0f;
  if (near && Ball_IsNearRimOrBracket(hoop, point)) return 1;
  // At scale 1 this refuses a ball above about 300.16 that is moving slowly up or down. It stands
  // before the test of r, so r cannot override it.
  if (play_type != BSQ::kPlayType6 && !(f & 0x3u) && y >= BSQ::kRimHeight + l &&
      std::fabs(ball->velocity[1]) < BSQ::kSlowRise)
    return 0;
  if (r) return 1;
  if (!sv.Ball_GetRecordedRimContacts) return 0;
  // Contacts still to come are the recorded total less those already made. With 3 recorded and 2
  // made, one remains: enough without flag 0x2, too few with it.
  const int32_t more = sv.Ball_GetRecordedRimContacts(ball, 99.0f) - ball->rim_contacts;
  return (f & 0x2u) ? more > 1 : more > 0;
}

namespace ball_side_queries_local {
constexpr float kFeetPerCm = 0.0328084f;
constexpr float kLaneFeet = 6.0f;
constexpr float kLaneBase = 0.17f, kLaneSpan = 0.23f;
int32_t PlaysResource(const ANIM_MULTI_CLIP* resource, const GAME_ACTOR* a) {
  const ANIM_CLIP* clip = a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->clip : nullptr;
  if (!resource || !clip) return 0;
  MULTI_ANIM_PART part{};
  // The parts are walked until the lookup fails, so no count is needed; a match means the actor's
  // layer A is playing one of them.
  for (int32_t i = 0; MultiAnim_GetPart(resource, i, &part); ++i)
    if (part.animation == clip) return 1;
  return 0;
}
// The part's place for the actor (his position, facing and scale) at t.
int32_t Place(const ANIM_MULTI_CLIP* resource, GAME_ACTOR* a, float t, int32_t part, float point[4], int32_t* heading) {
  // A zero or negative scale is replaced by 1, so the part is not collapsed or mirrored. Callers
  // must have checked the actor's physics, which is read here untested.
  const float scale = a->scale > 0.0f ? a->scale : 1.0f;
  return MultiAnim_PlacePart(resource, Anim_GetActorFacing(a), t, a->physics->position, part, scale, point, heading,
                             nullptr);
}
float Horizontal(const float* a, const float* b) { return Util_Hypot(b[0] - a[0], b[2] - a[2]); }
}  // namespace ball_side_queries_local

int32_t Ball_MeasurePassLane(const ANIM_MULTI_CLIP* resource, GAME_ACTOR* actor, const GAME_ACTOR* other,
                             BALL_PASS_LANE* lane, int32_t part, int32_t force) {
  // PlaysResource also proves that the actor has a player and a layer A, which the clip time read
  // below relies on.
  if (!actor || !actor->physics || !other || !other->physics || !lane || !BSQ::PlaysResource(resource, actor))
    return 0;
  float point[4] = {};
  int32_t heading = 0;
  if (!BSQ::Place(resource, actor, actor->anim_player->layer_a->time, part, point, &heading)) return 0;
  const float* o = other->physics->position;
  const float d = std::clamp(BSQ::Horizontal(o, point) * BSQ::kFeetPerCm, 0.0f, BSQ::kLaneFeet);
  // A lane still running is left untouched and the call returns 1 all the same. The clocks are
  // zeroed here but not advanced, so the owner must move them on; until then each call measures
  // again.
  if (force == 1 || lane->clock[0] == 0.0f || lane->clock[0] >= lane->duration) {
    lane->vector[0] = point[0] - o[0];
    lane->vector[1] = 0.0f;
    lane->vector[2] = point[2] - o[2];
    lane->vector[3] = 0.0f;
    lane->clock[0] = lane->clock[1] = 0.0f;
    // At 91.44 cm, d is 3 feet and the duration 0.17 + 0.23 x 3 / 6 = 0.285 s. The clamp holds the
    // result between 0.17 and 0.40.
    lane->duration = BSQ::kLaneBase + BSQ::kLaneSpan * d / BSQ::kLaneFeet;
  }
  return 1;
}

// Unlike Ball_MeasurePassLane, this does not need the actor to be playing the resource, so a time
// can be asked about beforehand. The distance keeps the world's units and is not capped, and a
// failure leaves both outputs unwritten.
int32_t Ball_GetPassLaneInfo(GAME_ACTOR* actor, const GAME_ACTOR* other, float time, int32_t part,
                             const ANIM_MULTI_CLIP* resource, float* out_distance, int32_t* out_turn) {
  if (!actor || !actor->physics || !other || !other->physics) return 0;
  float point[4] = {};
  int32_t heading = 0;
  if (!BSQ::Place(resource, actor, time, part, point, &heading)) return 0;
  if (out_distance) *out_distance = BSQ::Horizontal(other->physics->position, point);
  if (out_turn) *out_turn = std::abs(BSQ::Signed16(heading - Anim_GetRootMotionFacing(other)));
  return 1;
}
