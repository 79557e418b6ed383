/*
 * Picks tip animations for a rebounding or loose ball and runs the state that plays them. The
 * searches build a query from rating, facing and position, and the installed
 * TeamAI_SearchTipAnimation hook fills the record. StartTip hands a found record to the tip state
 * through the slot request, and Ball_UpdateTipState then waits for a hand at the rim before asking
 * for the tip. Contact handlers push players back and may call fouls. The tables and hooks are
 * shared by the whole module, and without the search hook no tip is found.
 */
#include "gameplay/ball/contact/rebound_tips.h"

#include "gameplay/ball/actions/action_tuning.h"
#include "gameplay/ball/actions/action_states.h"
#include "gameplay/ball/contact/steal_enters.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/input/actor_controller.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/actions/action_tuning.h"
#include "gameplay/ball/contact/ball_ai_routines.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/ball/ball_chase.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/state/module_tables.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/slot_requests.h"
#include "gameplay/ball/contact/steal_contacts.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

static_assert(sizeof(BALL_TIP_SEARCH) <= BALL_SLOT_REQUEST_BYTES, "a tip search fits a slot request");

namespace rebound_tips_local {

// Until Ball_InstallTipRows replaces them, each table has one named row. Rows after the first
// start zeroed, although the starting count covers the whole array.
BALL_TIP_ROW basket_rows[BALL_BASKET_TIP_ROWS] = {{{ANIM_CLIP_TIP, {}}, 0x4000u}};
BALL_TIP_ROW teammate_rows[BALL_TEAMMATE_TIP_ROWS] = {{{ANIM_CLIP_TIP, {}}, 0u}};
BALL_TIP_ROW foul_rows[BALL_FOUL_TIP_ROWS] = {{{ANIM_CLIP_TIP, {}}, 0u}};
BALL_TIP_TABLE tables[3] = {{basket_rows, BALL_BASKET_TIP_ROWS},
                            {teammate_rows, BALL_TEAMMATE_TIP_ROWS},
                            {foul_rows, BALL_FOUL_TIP_ROWS}};
// Kept apart from the tables because installing rows changes their count, while the bounds check
// needs the real array size.
constexpr int32_t kCapacity[3] = {BALL_BASKET_TIP_ROWS, BALL_TEAMMATE_TIP_ROWS, BALL_FOUL_TIP_ROWS};

BALL_TIP_SEAMS seams{};

// In units of 65536 to the turn this is 150 degrees, so only a ball almost behind the actor is
// refused.
constexpr int32_t kTeammateAngle = 27307;
constexpr float kCloseBasket = 243.84f;
constexpr float kBumpWindow = BALL_BUMP_WINDOW;
constexpr float kBumpTipWindow = 0.3f;
constexpr float kLookAhead = BALL_CATCH_LOOK_AHEAD;
constexpr int32_t kTipKind = 52;
constexpr uint32_t kOverrideTipBit = 0x8000u;
constexpr uint32_t kInsideFlag = 1u << 27;  // flag_word1
constexpr float kSlowContact = 100.0f;      // (10 cm/s)^2
constexpr float kPushSpeed = 200.0f;
// About 65 degrees to either side of the line to the ball.
constexpr int32_t kBallDirectionCone = 11833;
constexpr int32_t kTipIn = 14, kTipOut = 20;  // the hand bones
constexpr int32_t kDiveMove = 117;

float Now() { return GameTimer_GetRootSeconds(); }

// An actor without a game state gets 25 for whichever rating is asked.
int32_t Rating(const GAME_ACTOR* a, int32_t i) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, i) : 25;
}

// The cast to 16 bits wraps the difference to the short way round: 100 against 65500 gives 136,
// not 65400. Half a turn gives 32768, which still fits because the negation is done in 32 bits.
int32_t AngleGap(int32_t a, int32_t b) {
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>((a - b) & 0xffff));
  return d < 0 ? -d : d;
}
// Heading 0 lies along +z and 16384 along +x; the mask turns -16384 into 49152. Two equal points
// give 0.
int32_t HeadingTo(const float from[4], const float to[4]) {
  return static_cast<int32_t>(std::lround(std::atan2(to[0] - from[0], to[2] - from[2]) * 32768.0 / 3.14159265358979)) &
         0xffff;
}
float Planar(const float a[4], const float b[4]) { return Util_Hypot(b[0] - a[0], b[2] - a[2]); }

bool IsUser(const GAME_ACTOR* a) { return a->controller && a->controller->user_slot != -1; }

// The basket the offence attacks (the home team's without an offence).
void OffenceBasket(float out[4]) {
  const RULES_STATE* rs = Rules_GetState();
  const TEAM_GAME_RECORD* t = rs && rs->offence ? rs->offence : Player_GetTeamGameRecord(0);
  out[0] = 0.0f, out[1] = 0.0f, out[3] = 1.0f;
  // A direction of -1 puts the basket at z -1274.445. The height stays 0, since the callers
  // measure on the floor only.
  out[2] = static_cast<float>(Actor_GetAttackDirection(t)) * 1274.445f;
}

bool OnOffence(const GAME_ACTOR* a) {
  const RULES_STATE* rs = Rules_GetState();
  return rs && a->team && a->team == rs->offence;
}

// The window after a bump in which a tip search uses rating 50.
bool InBumpWindow(const GAME_ACTOR* a, float window) {
  if (!a->anim_state || !(a->anim_state->flag_word1 & kInsideFlag)) return false;
  // A window of zero or less means 2 seconds. The comparison is strict, so the window is closed at
  // its exact end.
  return Now() - Anim_GetPairStamp(a) < (window > 0.0f ? window : 2.0f);
}

int32_t Search(BALL_TIP_SEARCH* record, const BALL_TIP_QUERY& q) {
  if (!seams.TeamAI_SearchTipAnimation) return 0;
  // Success needs both a nonzero return from the hook and a found record. A failed search may
  // still leave a result, which Ball_FindReboundTip uses.
  return seams.TeamAI_SearchTipAnimation(record, &q) && record->found ? 1 : 0;
}

// The request from the actor's catch tuning; a computer's weighs 1.
BALL_TIP_REQUEST RequestFor(GAME_ACTOR* actor, int32_t computer) {
  BALL_ACTION_TUNING t;
  Ball_GetCatchTuning(actor, &t);
  BALL_TIP_REQUEST r{};
  r.controller = actor->controller;
  r.look_ahead = t.look_ahead;
  r.weight = computer ? 1.0f : t.weight;
  return r;
}

BALL_TIP_WORDS* Words(GAME_ACTOR* a) { return Anim_StateParams<BALL_TIP_WORDS>(a->anim_state); }

// The found tip copied into the actor's slot request (kind 52, the tip
// state's category) and the tip state entered.
void StartTip(GAME_ACTOR* actor, const BALL_TIP_SEARCH& record) {
  // The request has to be filed before the switch, because entering the tip state consumes it.
  Ball_SetSlotRequest(actor, &record, static_cast<int32_t>(sizeof record), kTipKind);
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(actor, &BALL_TIP_STATE);
  // The enter consumed the request; it may have left for another state.
  if (actor->anim_state->desc != &BALL_TIP_STATE) return;
  // The catch set-up's words stay.
  BALL_TIP_WORDS* w = Words(actor);
  // Starting from a fresh block drops the last tip's pending move, its follow-up mark and its
  // bumper; only the four copied words survive.
  BALL_TIP_WORDS fresh{};
  fresh.allowed_joints = w->allowed_joints;
  fresh.grab = w->grab;
  fresh.target_catch = w->target_catch;
  fresh.target_time = w->target_time;
  *w = fresh;
  // This stamp and flag open the period during which Ball_UpdateTipState looks for a hand at the
  // rim.
  w->request_time = Now();
  w->request_flag = kTipKind;
  w->move_flags = record.move_flags;
}

int32_t UpdateTip(GAME_ACTOR* actor) { return Ball_UpdateTipState(actor); }

// The bump reaction and the contact chance are the ball code's own unless
// a test installs others.
void PushBack(GAME_ACTOR* pushed, GAME_ACTOR* by, int32_t heading) {
  if (seams.Ball_PlayBumpReaction)
    seams.Ball_PlayBumpReaction(pushed, by, heading);
  else
    Ball_PlayBumpReaction(pushed, by, heading);
}
float ContactChance(GAME_ACTOR* actor) {
  return seams.Ball_GetContactChance ? seams.Ball_GetContactChance(actor, 0) : Ball_GetContactChance(actor, 0);
}
}  // namespace rebound_tips_local

namespace BRTL = rebound_tips_local;

namespace rebound_tips_local {
// The state's exit hook takes only the actor, so these two supply the argument that tells jumper
// from partner.
void ExitJumper(GAME_ACTOR* actor) { Ball_ExitTipState(actor, 1); }
void ExitPartner(GAME_ACTOR* actor) { Ball_ExitTipState(actor, 0); }
}  // namespace rebound_tips_local

// The top byte 0x34 is 52, the kind under which StartTip files its request. Ball_TryAIReboundTips
// passes over actors in that category.
const ANIM_STATE_DESC BALL_TIP_STATE = {0x34000000u, Ball_EnterReboundJump, BRTL::UpdateTip, Ball_FinishReboundJump,
                                        BRTL::ExitJumper};
const ANIM_STATE_DESC BALL_TIP_PARTNER_STATE = {0x34000001u, nullptr, nullptr, Anim_DefaultFinish, BRTL::ExitPartner};

BALL_TIP_TABLE* Ball_GetTipTable(int32_t which) { return which >= 0 && which < 3 ? &BRTL::tables[which] : nullptr; }

// All or nothing: a bad table, count or null list changes no row. A count of 0 may come with null
// rows and empties the table.
int32_t Ball_InstallTipRows(int32_t which, const BALL_TIP_ROW* rows, int32_t count) {
  if (which < 0 || which >= 3 || count < 0 || count > BRTL::kCapacity[which] || (count && !rows)) return 0;
  BALL_TIP_TABLE& t = BRTL::tables[which];
  // Clears the rows past the new count too, so a shorter list leaves none of the old ones behind.
  for (int32_t i = 0; i < BRTL::kCapacity[which]; ++i) t.rows[i] = i < count ? rows[i] : BALL_TIP_ROW{};
  t.count = count;
  return 1;
}

// Run this after Ball_InstallTipRows, which copies the rows as given and resolves no names.
void Ball_ResolveTipTables() {
  for (BALL_TIP_TABLE& t : BRTL::tables)
    for (int32_t i = 0; i < t.count; ++i) Anim_ResolveNameHash(&t.rows[i].animation);
}

// The hooks are copied, so the caller's struct need not outlive the call; null removes them all.
void Ball_SetTipSeams(const BALL_TIP_SEAMS* s) { BRTL::seams = s ? *s : BALL_TIP_SEAMS{}; }
const BALL_TIP_SEAMS* Ball_GetTipSeams() { return &BRTL::seams; }

void Ball_ResetTipSearch(BALL_TIP_SEARCH* r) {
  if (!r) return;
  *r = BALL_TIP_SEARCH{};
  r->best_score = FLT_MAX;
}

int32_t Ball_IsInBumpWindow(const GAME_ACTOR* actor, float window) {
  return actor && BRTL::InBumpWindow(actor, window) ? 1 : 0;
}

// Needs a real actor, unlike Ball_IsInBumpWindow, which accepts null. Inside the window the fixed
// rating replaces the player's own, whether that was higher or lower.
int32_t Ball_GetTipRating(const GAME_ACTOR* actor) {
  return BRTL::InBumpWindow(actor, BRTL::kBumpWindow) ? BALL_TIP_BUMP_RATING : BRTL::Rating(actor, 39);
}

int32_t Ball_SearchTeammateTips(BALL_TIP_SEARCH* record, GAME_ACTOR* actor, const BALL_TIP_REQUEST* request,
                                float look_ahead, int32_t computer) {
  if (!record || !actor || !actor->physics || !actor->anim_state) return 0;
  const BALL_FRAME_SEAMS* f = Ball_GetFrameSeams();
  // This override bit rules out tips to teammates only; Ball_FindReboundTip still goes on to the
  // basket search.
  if (GameMode_IsOverrideEnabled() && f->GameMode_GetOverrideFlags &&
      (f->GameMode_GetOverrideFlags() & BRTL::kOverrideTipBit))
    return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return 0;
  float p[4] = {ball->position[0], ball->position[1], ball->position[2], 1.0f};
  Ball_PredictState(ball, p, look_ahead);
  const int32_t facing = Anim_GetRootMotionFacing(actor);
  const float d = BRTL::Planar(actor->physics->position, p);
  BALL_TIP_QUERY q{};
  q.table = Ball_GetTipTable(1);
  q.actor = actor;
  q.facing = facing;
  q.rating = Ball_GetTipRating(actor);
  q.computer = computer;
  q.request = request;
  const ACTOR_CONTROLLER* c = actor->controller;
  // A user on offence with no assist flags who presses either of the two lowest buttons skips the
  // distance, angle and teammate tests, and the query carries no direction.
  if (BRTL::IsUser(actor) && c->assist_flags == 0 && BRTL::OnOffence(actor) && (c->buttons & 0x3u))
    return BRTL::Search(record, q);
  if (!BRTL::OnOffence(actor)) {
    // Off the offence, an actor may tip to a teammate only when the ball will be farther than the
    // gap from the basket being attacked.
    float basket[4];
    BRTL::OffenceBasket(basket);
    if (BRTL::Planar(p, basket) <= BALL_TIP_BASKET_GAP) return 0;
  }
  if (d < BALL_TIP_MIN || d > BALL_TIP_MAX) return 0;
  if (BRTL::AngleGap(facing, BRTL::HeadingTo(actor->physics->position, p)) > BRTL::kTeammateAngle) return 0;
  // Looks for the teammate nearest the predicted ball, not nearest the actor, who is himself left
  // out.
  const GAME_ACTOR* mate = Player_FindNearestOnTeam(actor->team, actor, p);
  if (!mate || !mate->physics || BRTL::Planar(mate->physics->position, p) > BALL_TIP_BASKET_GAP) return 0;
  // Points at the teammate's own position rather than a copy, so the query is good only for this
  // immediate search.
  q.direction = mate->physics->position;
  q.radius_sq = BALL_TIP_BASKET_GAP * BALL_TIP_BASKET_GAP;
  return BRTL::Search(record, q);
}

int32_t Ball_SearchBasketTips(BALL_TIP_SEARCH* record, const BALL_TIP_REQUEST* request, const BALL_TIP_TABLE* table,
                              int32_t computer, GAME_ACTOR* actor) {
  if (!record || !actor || !actor->physics || !actor->anim_state) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return 0;
  const float zero[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  // The velocity is treated as a point seen from the origin, which gives the heading the ball
  // travels in.
  const int32_t e = BRTL::HeadingTo(zero, ball->velocity);
  const int32_t f = Anim_GetRootMotionFacing(actor);
  // Set when the ball travels within a quarter turn of the actor's facing. Heading 10000 against
  // facing 60000 wraps to a gap of 15536, below 16384, so the bits are set.
  uint32_t flags = BRTL::AngleGap(e, f) < 0x4000 ? 0x180u : 0u;
  flags |= BRTL::OnOffence(actor) ? 0x400u : 0x200u;
  float basket[4];
  BRTL::OffenceBasket(basket);
  if (BRTL::Planar(actor->physics->position, basket) < BRTL::kCloseBasket) flags |= 0x800u;
  int32_t rating = BRTL::Rating(actor, 39);
  if (BRTL::InBumpWindow(actor, BRTL::kBumpWindow)) {
    rating = BALL_TIP_BUMP_RATING;
    flags |= 0x1000u;
  } else if (!(BRTL::seams.Anim_IsAirborneAbove && BRTL::seams.Anim_IsAirborneAbove(actor))) {
    flags |= 0x1000u;
  }
  BALL_TIP_QUERY q{};
  q.table = table;
  q.actor = actor;
  q.facing = f;
  q.flags = flags;
  q.rating = rating;
  q.limit = BALL_TIP_SEARCH_LIMIT;
  q.computer = computer;
  q.request = request;
  return BRTL::Search(record, q);
}

// Tries a teammate first, then the basket, then for a user one more basket search with the retry
// mark. The record is reset between attempts so that one does not colour the next.
int32_t Ball_FindReboundTip(BALL_TIP_SEARCH* record, GAME_ACTOR* actor, int32_t computer) {
  if (!record || !actor || !actor->anim_state) return 0;
  BALL_TIP_REQUEST r = BRTL::RequestFor(actor, computer);
  Ball_ResetTipSearch(record);
  if (Ball_SearchTeammateTips(record, actor, &r, r.look_ahead, computer)) {
    if (BRTL::seams.Presentation_PostReboundTipEvent) BRTL::seams.Presentation_PostReboundTipEvent(actor);
    return 1;
  }
  Ball_ResetTipSearch(record);
  const int32_t found = Ball_SearchBasketTips(record, &r, Ball_GetTipTable(0), computer, actor);
  if (computer || found) return found;
  // A result left by the failed search is the condition for the retry, so it must be read before
  // the reset below wipes it.
  if (!BRTL::IsUser(actor) || !record->result) return 0;
  Ball_ResetTipSearch(record);
  r.retry = 1;
  return Ball_SearchBasketTips(record, &r, Ball_GetTipTable(0), 0, actor);
}

const BALL_TIP_ROW* Ball_FindReboundTipAI(BALL_TIP_SEARCH* record, GAME_ACTOR* actor) {
  return Ball_FindReboundTip(record, actor, 1) ? record->result : nullptr;
}

int32_t Ball_IsTipWindowOpen() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return 0;
  if ((GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 3) || GameType_GetCurrentKind() == 2) return 0;
  // Only a holder of the player kind closes the window; a ball held by another kind of actor
  // passes this test.
  if (ball->holder && ball->holder->kind == ACTOR_KIND_PLAYER) return 0;
  return ball->state == 5 || ball->state == 3 ? 0 : 1;
}

GAME_ACTOR* Ball_FindNearestPlayerToPoint(const TEAM_GAME_RECORD* team, const float point[4], float* out_distance) {
  GAME_ACTOR* a = team && point ? Player_FindNearestOnTeam(team, nullptr, point) : nullptr;
  // A player without physics reports FLT_MAX and no player at all reports infinity, so a caller
  // comparing with a reach refuses both.
  const float d = a && a->physics ? BRTL::Planar(a->physics->position, point) : FLT_MAX;
  if (out_distance) *out_distance = a ? d : std::numeric_limits<float>::infinity();
  return a;
}

int32_t Ball_TryAIReboundTips(GAME_BALL* ball, int32_t) {
  // A shot in flight is read through its forecast, so one that lost it
  // (a touch resets it) gets it back first.
  if (ball && ball->state == 3) Actor_RefreshBallForecast(ball);
  // A tip is of the rebounding or loose ball, and of the current one.
  if (!ball || ball != Ball_GetCurrentBall() || ball->holder || !Ball_IsTipWindowOpen()) return 0;
  float p[4] = {ball->position[0], ball->position[1], ball->position[2], 1.0f};
  Ball_PredictState(ball, p, BRTL::kLookAhead);
  const RULES_STATE* rs = Rules_GetState();
  if (!rs) return 0;
  int32_t started = 0;
  // At most one player per team starts a tip, the defence first, so the result is 0, 1 or 2.
  for (const TEAM_GAME_RECORD* team : {rs->defence, rs->offence}) {
    float d = 0.0f;
    GAME_ACTOR* a = Ball_FindNearestPlayerToPoint(team, p, &d);
    // When the nearest player is a user's, the team is passed over; the next nearest is not tried
    // in his place.
    if (!a || !a->physics || !a->anim_state || BRTL::IsUser(a)) continue;
    if (d > BALL_TIP_AUTO_REACH) continue;
    const int32_t c = Anim_GetStateCategory(a);
    // Category 0x34 is the tip itself, so a tip already playing is not restarted by a later call.
    if (c == 0x26 || c == 0x2f || c == 0x34) continue;
    BALL_TIP_SEARCH record{};
    if (!Ball_FindReboundTipAI(&record, a)) continue;
    BRTL::StartTip(a, record);
    ++started;
  }
  return started;
}

// Works through the waiting dives, then through players whose controller asks for one now. A
// missing or held ball, or the local variant, empties the slots and ends the call.
void Ball_UpdatePendingTips() {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ANIM_PAIR_RETRY_SLOT* slots = Anim_GetPairRetrySlots();
  if (!ball || ball->holder || GameMode_IsLocalVariant2()) {
    for (int32_t i = 0; i < ANIM_PAIR_RETRY_SLOTS; ++i) slots[i] = ANIM_PAIR_RETRY_SLOT{};
    return;
  }
  for (int32_t i = 0; i < ANIM_PAIR_RETRY_SLOTS; ++i) {
    GAME_ACTOR* actor = slots[i].actor;
    if (!actor) continue;
    const float deadline = slots[i].deadline;
    if (GameTimer_GetRoot()->timer.value > deadline) {
      // The window has closed: one last try that clamps the slide.
      Anim_TryDiveForBall(actor, ball, 1);
      slots[i] = ANIM_PAIR_RETRY_SLOT{};
    } else if (Anim_TryDiveForBall(actor, ball, 0)) {
      slots[i] = ANIM_PAIR_RETRY_SLOT{};
    } else {
      // Puts back the deadline read before the try, so a try that writes to the slot cannot
      // stretch the window.
      slots[i].deadline = deadline;
    }
  }
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->controller && a->controller->requested_move == BRTL::kDiveMove) Anim_TryDiveForBall(a, ball, 0);
}

// The radius helps only with height: the top of the hand must reach the rim, but the floor
// distance is taken from its centre. The sign of z picks the basket, so a point at x 30, z 1200 is
// measured from z 1274.445 and lies about 80.3 away.
int32_t Ball_IsHandAtRim(const float point[4], float radius) {
  if (point[1] + radius < BALL_TIP_RIM_HEIGHT) return 0;
  const float z = point[2] >= 0.0f ? 1274.445f : -1274.445f;
  return Util_Hypot(point[0], point[2] - z) <= BALL_TIP_RIM_RADIUS ? 1 : 0;
}

int32_t Ball_UpdateTipState(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->controller) return 0;
  BALL_TIP_WORDS* w = BRTL::Words(actor);
  ACTOR_CONTROLLER* c = actor->controller;
  // Moves 1 to 16 are taken off the controller and kept for the follow-up after a catch, the
  // latest replacing an earlier one. Other moves stay on the controller.
  if (c->requested_move >= 1 && c->requested_move <= 16) {
    w->pending_move = c->requested_move;
    w->pending_argument = c->move_arg;
    c->requested_move = 0;
  }
  GAME_BALL* ball = Ball_GetCurrentBall();
  const bool holds = ball && ball->holder == actor;
  // An expired request is dropped here, and the same update goes on to the holding or searching
  // branch below.
  if (w->request_flag && BRTL::Now() - w->request_time >= BALL_TIP_REQUEST_LIFE) {
    w->request_time = FLT_MAX;
    w->request_flag = 0;
  }
  if (w->request_flag) {
    // While the request lives, the update ends inside this block, so neither the follow-up nor a
    // new search can start.
    if (holds || !w->move_flags || !BRTL::seams.Anim_GetHandPrediction) return 0;
    float hand[4];
    float radius = 0.0f;
    uint32_t at_rim = 0;
    // The 0x4000 hand is tested first and the other only if it is not at the rim, so Ball_DoTip
    // receives a single bit.
    if ((w->move_flags & 0x4000u) && BRTL::seams.Anim_GetHandPrediction(actor, BRTL::kTipIn, hand, &radius) &&
        Ball_IsHandAtRim(hand, radius))
      at_rim = 0x4000u;
    if (!at_rim && (w->move_flags & 0x100000u) &&
        BRTL::seams.Anim_GetHandPrediction(actor, BRTL::kTipOut, hand, &radius) && Ball_IsHandAtRim(hand, radius))
      at_rim = 0x100000u;
    // A hand at the rim that does not meet the ball keeps the request.
    if (at_rim && BRTL::seams.Ball_DoTip && BRTL::seams.Ball_DoTip(actor, ball, at_rim)) w->request_flag = 0;
    return 0;
  }
  if (holds) {
    int32_t followed = 0;
    if (!w->follow_up_done) {
      // Marked before the call, so the follow-up is tried once per tip even if it fails. Updates
      // in which none starts turn the holder instead.
      w->follow_up_done = 1;
      if (BRTL::seams.TeamAI_StartTipFollowUp)
        followed = BRTL::seams.TeamAI_StartTipFollowUp(actor, w->pending_move, w->pending_argument);
    }
    if (!followed) Anim_TurnTowardTarget(actor, BALL_TIP_HOLDER_TURN_RATE);
    return 0;
  }
  // With the request over and the ball still free, each update searches again, as for a person
  // rather than the computer, and hands a find to the catch set-up.
  if (ball && !ball->holder) {
    BALL_TIP_SEARCH record{};
    if (Ball_FindReboundTip(&record, actor, 0) && BRTL::seams.Ball_SetupCatch) BRTL::seams.Ball_SetupCatch(actor, &record, 0);
  }
  return 0;
}

int32_t Ball_OnTipContact(GAME_ACTOR* actor, GAME_ACTOR* other, const float v[4]) {
  if (!actor || !other || !v || !actor->physics || !other->physics) return 0;
  if (v[0] * v[0] + v[1] * v[1] + v[2] * v[2] < BRTL::kSlowContact) return 0;
  const float* a = actor->physics->position;
  const float* b = other->physics->position;
  const float dx = b[0] - a[0], dz = b[2] - a[2];
  const float len = Util_Hypot(dx, dz);
  const float* av = actor->physics->velocity;
  // Measures only the speed towards the other player, and the length test comes first to avoid
  // dividing by zero. At 250 and 45 degrees off the line, about 177 counts, which is too slow to
  // push.
  if (len <= 0.0f || (av[0] * dx + av[2] * dz) / len <= BRTL::kPushSpeed) return 0;
  const float zero[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const float back[4] = {-v[0], -v[1], -v[2], 0.0f};
  BRTL::PushBack(other, actor, BRTL::HeadingTo(zero, back));
  const GAME_BALL* ball = Ball_GetCurrentBall();
  // The push above happens between teammates and with a held ball as well; only a foul needs
  // opponents and a free ball.
  if (!ball || ball->holder || actor->team == other->team) return 0;
  float p[4];
  Rules_PredictCurrentBall(p);
  // The foul is considered only when the other player stands roughly between the actor and the
  // predicted ball.
  if (BRTL::AngleGap(BRTL::HeadingTo(a, p), BRTL::HeadingTo(a, b)) > BRTL::kBallDirectionCone) return 0;
  const BALL_FRAME_SEAMS* f = Ball_GetFrameSeams();
  const float chance = BRTL::ContactChance(actor);
  if (f->Rules_DrawRefereeCall && f->Rules_DrawRefereeCall(actor, 6, chance) && BRTL::seams.Rules_CallPersonalFoul)
    BRTL::seams.Rules_CallPersonalFoul(actor, other);
  return 0;
}

// Returns 1 once the bumper has been pushed back, whether or not a foul hook is installed. It
// needs the bumper in the tip words, the shorter 0.3 window and the consent of the hook.
int32_t Ball_TryTipAfterBump(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics) return 0;
  GAME_ACTOR* bumper = BRTL::Words(actor)->bumper;
  if (!bumper || !bumper->physics || !BRTL::InBumpWindow(actor, BRTL::kBumpTipWindow)) return 0;
  if (!BRTL::seams.MultiAnim_CanTipAfterBump || !BRTL::seams.MultiAnim_CanTipAfterBump(actor, bumper)) return 0;
  BRTL::PushBack(bumper, actor, BRTL::HeadingTo(bumper->physics->position, actor->physics->position));
  if (BRTL::seams.Rules_CallPersonalFoul) BRTL::seams.Rules_CallPersonalFoul(actor, bumper);
  return 1;
}

int32_t Ball_StartFoulTip(GAME_ACTOR* actor, GAME_ACTOR* other) {
  if (!actor || !actor->anim_state) return 0;
  BALL_TIP_SEARCH record{};
  Ball_ResetTipSearch(&record);
  BALL_TIP_REQUEST r = BRTL::RequestFor(actor, 1);
  BALL_TIP_QUERY q{};
  q.table = Ball_GetTipTable(2);
  q.actor = actor;
  q.facing = Anim_GetRootMotionFacing(actor);
  q.rating = Ball_GetTipRating(actor);
  q.computer = 1;
  q.request = &r;
  // A failed search returns before the state switch and the foul call, so the actor goes on as he
  // was.
  if (!BRTL::Search(&record, q)) return 0;
  BRTL::StartTip(actor, record);
  // Called once a tip was found, even if entering the tip state led on to another state.
  if (BRTL::seams.Rules_CallPersonalFoul) BRTL::seams.Rules_CallPersonalFoul(actor, other);
  return 1;
}
