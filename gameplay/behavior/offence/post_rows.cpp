/*
 * Runs a ball holder's play near the basket as three stack behaviours: an entry that brings him
 * into the post state, a post-up that steps through numbered phases, and a back-down toward the
 * basket. Each update first tests that he still has the ball, then offers the frame to the shared
 * decision step, and only then writes stick and move requests to his controller. The post-up keeps
 * its phase, chosen kind, side and timers in its entry's parameter block, so they last from update
 * to update. It ends in a move script, a pass out or a requested move.
 */
#include "gameplay/behavior/offence/post_rows.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/options/behavior_tables.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/offence/move_scripts.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/behavior/offence/set_play_moves.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/option_checks.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/option_start.h"
#include "gameplay/rules/court/play_end.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "league/records/ratings/rating_scheme.h"

namespace post_rows_local {

constexpr int32_t kPostCategory = 36;
constexpr int32_t kPostCategoryB = 37;
constexpr int32_t kCatchCategory = 17;
constexpr int32_t kSyncCategory = 0x41;
constexpr int32_t kOutA = 49;
constexpr int32_t kOutB = 50;
constexpr int32_t kEntryCategory = 75;
constexpr int32_t kBackDownMove = 53;
constexpr int32_t kPostOutMove = 54;
constexpr int32_t kSealMove = 63;
constexpr float kEntryTime = 3.0f;
constexpr float kEntryTurnTime = 0.5f;
constexpr int32_t kEntryTurnLimit = 21845;  // 120 degrees
// Compared with a squared distance, so the entry needs no second root.
constexpr float kEntryNear2 = 24006.4f;      // 154.94 squared
constexpr float kClockForOption1 = 3.0f;
constexpr float kNoDefenderReach = 304.8f;
constexpr float kCloseDefender = 182.88f;
// Compared with the absolute z position, so it holds for both halves of the court.
constexpr float kFarFromCentre = 1213.485f;
constexpr float kViolationFloor = 2.2f;
constexpr float kPhase2Window = 1.0f;
constexpr float kClipLeft = 0.4f;
constexpr float kMoveChance = 0.1f;
constexpr float kKind0Wait = 0.4f;
constexpr float kTooFar = 609.6f;
constexpr float kKind5Clock = 4.0f;
// Pairs of rating and stop distance: rating 50 gives 457.2 cm and rating 99 gives 548.64 cm.
constexpr float kBackDownTable[] = {0.0f, 365.76f, 50.0f, 457.2f, 99.0f, 548.64f};
constexpr float kBackDownBase = 365.76f;
constexpr float kBackDownCloser = 45.72f;
constexpr float kBackDownNear = 457.2f;
constexpr float kBackDownReach = 548.64f;
constexpr float kBackDownClipRun = 0.5f;
constexpr float kPassReachKind4 = 609.6f;
constexpr float kPassMin = 91.44f;
constexpr float kPassMax = 9144.0f;
constexpr float kPassFar2 = 1011714.2f;  // 1005.84 squared
// Pairs of sideways distance and score factor: full score up to 457.2 cm, 0.8 of it at 1219.2 cm.
constexpr float kPassXTable[] = {0.0f, 1.0f, 457.2f, 1.0f, 1219.2f, 0.8f};

float Now() { return GameTimer_GetRootSeconds(); }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
int32_t Cat(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }
// Its sign picks the end of the court: multiplied by ACTOR_BASKET_Z it gives the z of the basket
// the side attacks.
float Dir(const GAME_ACTOR* a) { return static_cast<float>(Actor_GetAttackDirection(a ? a->team : nullptr)); }
// The distance of the actor from the basket the reference player's side
// attacks (his own by default).
float BasketDist(const GAME_ACTOR* a, const GAME_ACTOR* reference = nullptr) {
  const float dx = Pos(a)[0], dz = Dir(reference ? reference : a) * ACTOR_BASKET_Z - Pos(a)[2];
  return std::sqrt(dx * dx + dz * dz);
}
// The arguments are x then z, so heading 0 points along positive z; the stick headings in this
// file use the same convention.
int32_t HeadingToBasket(const GAME_ACTOR* a) {
  return static_cast<int32_t>(Util_Atan2Angle16(0.0f - Pos(a)[0], Dir(a) * ACTOR_BASKET_Z - Pos(a)[2]));
}
float Dist(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  const float dx = Pos(a)[0] - Pos(b)[0], dz = Pos(a)[2] - Pos(b)[2];
  return std::sqrt(dx * dx + dz * dz);
}
float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
// The mask brings a negative heading into 0 to 65535, so callers may pass signed differences.
// Without a controller nothing happens.
void Stick(GAME_ACTOR* a, int32_t angle, float magnitude) {
  if (!a->controller) return;
  a->controller->stick_angle = angle & 0xFFFF;
  a->controller->stick_magnitude = magnitude;
}
void RequestMove(GAME_ACTOR* a, int32_t move, int32_t argument = 0) {
  if (!a->controller) return;
  a->controller->move_arg = argument;
  Behavior_WriteRequestedMove(a->controller, move);
}
// A team that is not the recorded offence gets the offence back, so the result is an opponent only
// while the actor's team is one of the two in the rules state.
const TEAM_GAME_RECORD* OtherTeam(const GAME_ACTOR* a) {
  const RULES_STATE* r = Rules_GetState();
  return a->team == r->offence ? r->defence : r->offence;
}
bool Posting(const GAME_ACTOR* a) { return Cat(a) == kPostCategory; }
// The defender already tied to the post-up comes first and the matched opponent is the fallback.
// Both can be missing, so callers test for null.
GAME_ACTOR* PostDefender(const GAME_ACTOR* a) {
  GAME_ACTOR* d = MultiAnim_GetPostUpDefender(a);
  return d ? d : Player_FindMatchedOpponent(a);
}
// Seconds left in the clip on layer_a. With no layer or clip it is 0, which the waiting phases
// read as a finished clip, so they cannot hang on a missing one.
float ClipLeft(const GAME_ACTOR* a) {
  const ANIM_LAYER* l = a->anim_player ? a->anim_player->layer_a : nullptr;
  return l && l->clip ? l->clip->duration - l->time : 0.0f;
}
// The share of attribute 46 in the sum of 45 and 46: values 60 and 40 give 0.4. No player row or a
// zero sum gives 0, which also avoids the division by zero.
float SealChance(const GAME_ACTOR* a) {
  if (!Actor_GetPlayerRow(a)) return 0.0f;
  const float a45 = static_cast<float>(RosterRecord_GetAttribute45(Actor_GetPlayerRow(a)));
  const float a46 = static_cast<float>(RosterRecord_GetAttribute46(Actor_GetPlayerRow(a)));
  return a45 + a46 > 0.0f ? a46 / (a45 + a46) : 0.0f;
}
// One bit for each decision option. The updates join these bits into the mask of options that the
// decision step must leave out.
uint32_t Opt(int32_t n) { return 1u << n; }

}  // namespace post_rows_local

namespace PRL = post_rows_local;

// Angles are degrees from the line between the post player and his basket, and both sector ends
// and the reach are inclusive. The first opponent who fits ends the search.
int32_t Behavior_IsDefenderInSector(const GAME_ACTOR* post, float from, float to, float reach) {
  if (!post || !post->physics || !post->team) return 0;
  const int32_t base = PRL::HeadingToBasket(post);
  const TEAM_GAME_RECORD* other = PRL::OtherTeam(post);
  for (GAME_ACTOR* d = other ? other->first_player : nullptr; d; d = Actor_GetNextTeammate(d)) {
    if (!d->physics || PRL::Dist(post, d) > reach) continue;
    const int32_t h = static_cast<int32_t>(Util_Atan2Angle16(PRL::Pos(d)[0] - PRL::Pos(post)[0],
                                                            PRL::Pos(d)[2] - PRL::Pos(post)[2]));
    // The cast to 16 bits wraps the difference into -180 up to just under 180 degrees. With a base
    // of 0x7000 and a heading of 0x9000 the result is 0x2000, or 45 degrees. A sector must
    // therefore have from below to and cannot cross the line straight behind the player.
    const float rel = static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(h - base))) * (180.0f / 32768.0f);
    if (rel >= from && rel <= to) return 1;
  }
  return 0;
}

// Reads the same clock as the option tests. Below 2.2 s it sends phases 2 and 3 of the post-up to
// phase 5, and lets phase 6 go on to 7 before its wait is over.
float Behavior_GetViolationTimeLeft(const GAME_ACTOR*) { return Actor_GetClockTimeLeft(); }

// The defender's court slot, or 0 without a defender. The post-up passes it along with move 9
// only.
int32_t Behavior_GetPostMoveArgument(const GAME_ACTOR* post) {
  const GAME_ACTOR* d = post ? PRL::PostDefender(post) : nullptr;
  return d ? Actor_GetCourtSlot(d) : 0;
}

int32_t Behavior_ChoosePostMoveKind(GAME_ACTOR*) {
  BEHAVIOR_WEIGHTED_PAIR pairs[BEHAVIOR_MOVE_KINDS];
  float total = 0.0f;
  for (int32_t k = 0; k < BEHAVIOR_MOVE_KINDS; ++k) {
    pairs[k] = BEHAVIOR_WEIGHTED_PAIR{k, Behavior_GetMoveKindWeight(k)};
    total += pairs[k].weight;
  }
  // Written as a negated test so that a NaN total is caught along with zero. Kind 0 then makes
  // phase 7 of the post-up turn to the pass out.
  if (!(total > 0.0f)) return 0;
  const BEHAVIOR_WEIGHTED_LIST list = {pairs, BEHAVIOR_MOVE_KINDS, total};
  return Behavior_PickWeighted(&list);
}

// Returns 0 when the list gives no script, which the caller must handle. The mirror flag goes back
// through out_mirrored because kinds 4 and 8 drop the caller's side and use 0.
int32_t Behavior_PickPostScript(GAME_ACTOR* post, int32_t kind, int32_t* out_mirrored, int32_t side) {
  int32_t mirrored = side;
  int32_t script = 0;
  if (kind == 4 || kind == 8) {
    mirrored = 0;
    float v = 0.0f;  // no space value is measured yet
    if (v < 5.0f) v = 0.0f;
    const float r34 = static_cast<float>(Player_GetRating(Player_GetActorGameState(post), 34));
    // The rating is raised to at least 1 so the divisor cannot be zero. A defender between -30 and
    // 90 degrees within 304.8 cm selects list A whatever the roll gave.
    const bool list_a = Util_RandomChance(v / ((r34 > 1.0f ? r34 : 1.0f) + v)) ||
                        Behavior_IsDefenderInSector(post, -30.0f, 90.0f, PRL::kNoDefenderReach);
    script = Behavior_PickFromList(list_a ? BEHAVIOR_POST_LIST_A : BEHAVIOR_POST_LIST_B);
  } else if (kind == 5) {
    // The scored list scores nothing yet, so S1.
    script = 1;
  } else {
    script = Behavior_PickFromList(Behavior_GetPostKindList(kind));
  }
  if (out_mirrored) *out_mirrored = mirrored;
  return script;
}

BEHAVIOR_ENTRY* Behavior_PushBackDown(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &BEHAVIOR_BACK_DOWN);
  BEHAVIOR_BACK_DOWN_PARAMS* p = Behavior_GetParams<BEHAVIOR_BACK_DOWN_PARAMS>(e);
  // The scratch entry counts as a failed push: nothing is written to it and the caller gets null.
  if (!p || e == Behavior_GetScratchEntry()) return nullptr;
  const float t = Util_EvalPointTable(PRL::kBackDownTable, 3,
                                      static_cast<float>(Player_GetRating(Player_GetActorGameState(actor), 32)));
  p->stage = 0;
  // The stop distance lies a random part of the way from 365.76 cm to the table value. With rating
  // 50 and a random 0.5 it is 365.76 + 0.5 * 91.44 = 411.48 cm, so a higher rating tends to stop
  // the back-down farther out.
  p->stop = PRL::kBackDownBase + PRL::Random() * (t - PRL::kBackDownBase);
  p->next_decision = 0.0f;
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushPostUpPlan(GAME_ACTOR* actor, int32_t entry_pass) {
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &BEHAVIOR_POST_UP);
  BEHAVIOR_POST_UP_WORDS* w = Behavior_GetParams<BEHAVIOR_POST_UP_WORDS>(e);
  if (!w || e == Behavior_GetScratchEntry()) return nullptr;
  w->entry_pass = entry_pass;
  // The entry has to be pushed second so that it runs first. When it pops, the post-up beneath it
  // is the new top and already has its entry_pass word.
  BEHAVIOR_ENTRY* top = Behavior_Push(actor, &BEHAVIOR_POST_UP_ENTRY);
  return top && top != Behavior_GetScratchEntry() ? top : nullptr;
}

int32_t Behavior_UpdatePostUpEntry(GAME_ACTOR* a, void* params) {
  BEHAVIOR_POST_UP_ENTRY_PARAMS* p = static_cast<BEHAVIOR_POST_UP_ENTRY_PARAMS*>(params);
  if (!a || !a->physics) return BEHAVIOR_POP;
  if (!Actor_IsHoldingBall(a)) {
    Rules_MarkTeamPlayDone(a);
    return BEHAVIOR_POP;
  }
  const int32_t c = PRL::Cat(a);
  // He is posting already, so the post-up underneath runs in this same update and no frame is
  // lost.
  if (c == PRL::kPostCategory) return BEHAVIOR_POP_AND_RUN;
  if (c == PRL::kOutA || c == PRL::kOutB) return BEHAVIOR_POP;
  uint32_t excluded = PRL::Opt(5) | PRL::Opt(6) | PRL::Opt(8);
  const GAME_ACTOR* d = Player_FindMatchedOpponent(a);
  // Option 1 is left out while the matched opponent is at least as near the basket and 3 s or more
  // remain. The opponent's distance is taken with the ball holder as reference, because his own
  // side attacks the other basket.
  if (d && d->physics && PRL::BasketDist(d, a) <= PRL::BasketDist(a) && Actor_GetClockTimeLeft() >= PRL::kEntryTime)
    excluded |= PRL::Opt(1);
  if (Behavior_RunDecisionStep(a, excluded, 1u << 1, 0, 0.0f, a->behavior_stack->count - 1)) return BEHAVIOR_RUN_AGAIN;
  if (a->controller) {
    a->controller->stick_magnitude = 0.0f;
    a->controller->buttons &= ~(1u << 2);
  }
  PRL::RequestMove(a, PRL::kBackDownMove);
  // Returns before the start time is stamped, so the 3 s limit does not run during the catch.
  if (c == PRL::kCatchCategory) return BEHAVIOR_STAY;
  const float now = PRL::Now();
  if (p->start == 0.0f) p->start = now;
  // With an unlimited reach, a single defender anywhere in the half circle toward the basket keeps
  // the entry going in a drill.
  if (GameType_IsDrillRunning() && !Behavior_IsDefenderInSector(a, -90.0f, 90.0f, FLT_MAX)) return BEHAVIOR_POP;
  if (!a->anim_state || !Anim_IsStateFlag40Clear(a->anim_state)) return BEHAVIOR_POP;
  // For the first half second a player who faces more than 120 degrees away from the basket is
  // left to turn without steering. The signed 16-bit difference makes left and right turns count
  // alike.
  if (now - p->start < PRL::kEntryTurnTime && Anim_IsStateFlag20Set(a->anim_state) && a->physics &&
      std::abs(static_cast<int16_t>(static_cast<uint16_t>(a->physics->facing - PRL::HeadingToBasket(a)))) >
          PRL::kEntryTurnLimit)
    return BEHAVIOR_STAY;
  if (now - p->start > PRL::kEntryTime) return BEHAVIOR_POP;
  const float bd = PRL::BasketDist(a);
  if (bd * bd < PRL::kEntryNear2) return BEHAVIOR_POP;
  // The steering block starts zeroed on each call, so nothing the steering writes there carries
  // over to the next frame.
  BEHAVIOR_POST_UP_HOLD_PARAMS steer = {};
  Behavior_PostUpSteer(a, &steer);
  return BEHAVIOR_STAY;
}

void Behavior_PostUpApproach(GAME_ACTOR* a, float now, BEHAVIOR_POST_UP_WORDS* w) {
  if (!a || !a->physics || !w) return;
  // In phase 1, far from the centre line, he is sent away from the basket he attacks: heading
  // 0x8000 is negative z for a side attacking positive z. The early return also keeps the phase
  // from advancing.
  if (w->phase == 1 && std::fabs(PRL::Pos(a)[2]) > PRL::kFarFromCentre) {
    PRL::Stick(a, PRL::Dir(a) > 0.0f ? 0x8000 : 0, 1.0f);
    return;
  }
  BEHAVIOR_POST_UP_HOLD_PARAMS steer = {};
  Behavior_PostUpSteer(a, &steer);
  if (PRL::Posting(a)) {
    w->phase = 2;
    // Starts the one-second window of phase 2, using the caller's frame time so that both compare
    // the same clock reading.
    w->stamp = now;
  }
}

// Phases 0 and 1 lead to 2, then 5 picks a kind, 6 may wait and 7 starts the script (then 8) or
// falls back to the pass out in 9. Phase 3 goes to 4 or straight to 5. Each case changes the phase
// and returns, so a new phase runs from the next update on.
int32_t Behavior_UpdatePostUp(GAME_ACTOR* a, void* params) {
  BEHAVIOR_POST_UP_WORDS* w = static_cast<BEHAVIOR_POST_UP_WORDS*>(params);
  if (!a || !a->physics) return BEHAVIOR_POP;
  const int32_t c = PRL::Cat(a);
  const bool posting_cat = c == PRL::kPostCategory || c == 29 || c == PRL::kCatchCategory || c == PRL::kSyncCategory;
  if (!Actor_IsHoldingBall(a) || !posting_cat) {
    Rules_MarkTeamPlayDone(a);
    return BEHAVIOR_POP;
  }
  // No decision is made until the catch clip has 0.4 s or less to run.
  if (c == PRL::kCatchCategory && PRL::ClipLeft(a) > PRL::kClipLeft) return BEHAVIOR_STAY;
  GAME_ACTOR* d = PRL::PostDefender(a);
  const float now = PRL::Now();
  uint32_t excluded = PRL::Opt(2) | PRL::Opt(5) | PRL::Opt(6) | PRL::Opt(8);
  if (Actor_GetClockTimeLeft() > PRL::kClockForOption1) excluded |= PRL::Opt(1);
  // The first match wins. An entry pass or phase 9 gives 0.2 whatever the defence does. Otherwise
  // no opponent within 304.8 cm gives -0.3, and a post defender nearer than 182.88 cm gives 0.2.
  // With him at 250 cm the bias stays 0.
  float bias = 0.0f;
  if (w->phase == 9 || w->entry_pass) bias = 0.2f;
  else if (!Behavior_IsDefenderInSector(a, -180.0f, 180.0f, PRL::kNoDefenderReach)) bias = -0.3f;
  else if (d && d->physics && PRL::Dist(a, d) < PRL::kCloseDefender) bias = 0.2f;
  const int32_t level = a->behavior_stack->count;
  if (Behavior_RunDecisionStep(a, excluded, 0, 0, bias, level - 1)) return BEHAVIOR_RUN_AGAIN;
  const int32_t to_basket = PRL::HeadingToBasket(a);
  const bool turn = a->anim_state && Anim_IsStateFlag20Set(a->anim_state);
  const bool free_move = a->anim_state && Anim_IsStateFlag40Clear(a->anim_state);
  switch (w->phase) {
    case 0:
    case 1:
      Behavior_PostUpApproach(a, now, w);
      return BEHAVIOR_STAY;
    case 2:
      // With a drill actor on the team he keeps pushing toward the basket, and this phase never
      // times out.
      if (GameType_GetDrillActor(a->team)) {
        PRL::Stick(a, to_basket, 1.0f);
        return BEHAVIOR_STAY;
      }
      if (Behavior_GetViolationTimeLeft(a) >= PRL::kViolationFloor && free_move && now - w->stamp <= PRL::kPhase2Window) {
        PRL::Stick(a, to_basket, 1.0f);
        // Rolled on every update of the window, so the chance of at least one request grows with
        // the number of frames. The back-down rolls only at its decision times.
        if (d && Util_RandomChance(PRL::SealChance(a))) PRL::RequestMove(a, PRL::kSealMove);
        return BEHAVIOR_STAY;
      }
      w->phase = 5;
      return BEHAVIOR_STAY;
    case 3:
      PRL::RequestMove(a, PRL::kBackDownMove);
      if (Behavior_GetViolationTimeLeft(a) < PRL::kViolationFloor) {
        w->phase = 5;
        return BEHAVIOR_STAY;
      }
      if (now < w->wait_until) return BEHAVIOR_STAY;
      // The roll is taken once per visit, since both outcomes leave phase 3.
      if (!turn && Util_RandomChance(PRL::kMoveChance)) {
        const float a42 = Actor_GetPlayerRow(a) ? static_cast<float>(RosterRecord_GetAttribute42(Actor_GetPlayerRow(a))) : 0.0f;
        // The list total must equal the sum of the weights. With attribute 42 at 50 they are 25,
        // 25, 100 and 100 out of 250, so moves 71 and 72 get 10 percent each and moves 9 and 68
        // get 40 percent each.
        const BEHAVIOR_WEIGHTED_PAIR pairs[] = {{71, a42 * 0.5f}, {72, a42 * 0.5f}, {9, 100.0f}, {68, 100.0f}};
        const BEHAVIOR_WEIGHTED_LIST list = {pairs, 4, a42 + 200.0f};
        const int32_t move = Behavior_PickWeighted(&list);
        PRL::RequestMove(a, move, move == 9 ? Behavior_GetPostMoveArgument(a) : 0);
        w->phase = 4;
      } else {
        w->phase = 5;
      }
      return BEHAVIOR_STAY;
    case 4:
      if (PRL::ClipLeft(a) >= PRL::kClipLeft) return BEHAVIOR_STAY;
      w->phase = 5;
      return BEHAVIOR_STAY;
    case 5:
      w->kind = Behavior_ChoosePostMoveKind(a);
      // Kept so that phase 7 can tell whether the side has changed since the kind was chosen.
      w->side = MultiAnim_GetPostSide(a) == 1 ? 1 : 0;
      w->phase = 7;
      // Kinds with flag bit 0 pass through phase 6 first. A random 0.5 sets the wait to 0.4 + 0.3
      // = 0.7 s.
      if (Behavior_GetMoveKindFlags(w->kind) & 1u) {
        w->phase = 6;
        w->wait_until = now + 0.4f + 0.6f * PRL::Random();
      }
      return BEHAVIOR_STAY;
    case 6:
      // When flag 40 is set the chosen kind is dropped, and phase 5 draws a new one.
      if (!free_move) {
        w->phase = 5;
        return BEHAVIOR_STAY;
      }
      // The way on to phase 7 is open only while flag 20 is set. Until then he pushes toward the
      // basket, even after the wait time has passed.
      if (turn) {
        if (a->controller) a->controller->stick_magnitude = 0.0f;
        if (now >= w->wait_until || Behavior_GetViolationTimeLeft(a) < PRL::kViolationFloor) w->phase = 7;
        return BEHAVIOR_STAY;
      }
      PRL::Stick(a, to_basket, 1.0f);
      return BEHAVIOR_STAY;
    case 7: {
      if (PRL::BasketDist(a) > PRL::kTooFar) {
        Rules_MarkTeamPlayDone(a);
        return BEHAVIOR_POP;
      }
      if (!free_move) return BEHAVIOR_STAY;
      const int32_t k = w->kind;
      // Kinds 3, 5 and 6 wait for the post category itself; the others may also start from the
      // further categories accepted at the top.
      if ((k == 3 || k == 5 || k == 6) && !PRL::Posting(a)) return BEHAVIOR_STAY;
      if (k == 0) {
        w->phase = 9;
        w->wait_until = now + PRL::kKind0Wait;
        return BEHAVIOR_STAY;
      }
      int32_t side = MultiAnim_GetPostSide(a) == 1 ? 1 : 0;
      // The side flips only when the defence is on one side alone. A lone defender at 60 degrees
      // flips it, while one at 10 degrees lies in both sectors and leaves it.
      if (Behavior_IsDefenderInSector(a, -20.0f, 120.0f, PRL::kNoDefenderReach) &&
          !Behavior_IsDefenderInSector(a, -120.0f, 20.0f, PRL::kNoDefenderReach) &&
          std::fabs(PRL::Pos(a)[2]) <= PRL::kFarFromCentre)
        side ^= 1;
      int32_t mirror = side;
      // For these kinds the mirror is relative to the side stored in phase 5: side 1 then and now
      // gives 0, and a change in between gives 1. The other kinds use the current side as it is.
      if (k == 1 || k == 2 || k == 7 || k == 9) mirror = side ^ (w->side ? 1 : 0);
      int32_t script_mirror = mirror;
      int32_t script = 0;
      if (k == 5 && Actor_GetClockTimeLeft() < PRL::kKind5Clock) script = 1;
      else script = Behavior_PickPostScript(a, k, &script_mirror, mirror);
      // No script for this kind, so after 0.4 s the player passes out instead of waiting here.
      if (!script) {
        w->phase = 9;
        w->wait_until = now + PRL::kKind0Wait;
        return BEHAVIOR_STAY;
      }
      Behavior_PushMoveScript(a, script, script_mirror);
      w->phase = 8;
      return BEHAVIOR_STAY;
    }
    case 8:
      if (c == PRL::kSyncCategory) return BEHAVIOR_STAY;
      // No post move runs while the multi-actor post states are missing.
      return BEHAVIOR_POP;
    case 9:
      if (now < w->wait_until) return BEHAVIOR_STAY;
      // Zeros select the default distances and ask for a score above 0. After a request the entry
      // stays, and the ball test at the top pops it once the ball has left.
      if (Behavior_TryPassOut(a, 0.0f, 0.0f, 0.0f)) return BEHAVIOR_STAY;
      PRL::RequestMove(a, PRL::kPostOutMove);
      Rules_MarkTeamPlayDone(a);
      return BEHAVIOR_POP;
    default: return BEHAVIOR_POP;
  }
}

// Stage 0 steers to the basket until the player is posting; stage 1 pushes on until the stop
// distance. Reaching that distance pops without marking the team play done, unlike losing the
// ball.
int32_t Behavior_UpdateBackDown(GAME_ACTOR* a, void* params) {
  BEHAVIOR_BACK_DOWN_PARAMS* p = static_cast<BEHAVIOR_BACK_DOWN_PARAMS*>(params);
  if (!a || !a->physics) return BEHAVIOR_POP;
  if (!Actor_IsHoldingBall(a)) {
    Rules_MarkTeamPlayDone(a);
    return BEHAVIOR_POP;
  }
  const GAME_ACTOR* d = PRL::PostDefender(a);
  const bool free_move = a->anim_state && Anim_IsStateFlag40Clear(a->anim_state);
  uint32_t excluded = 0;
  // Options 1 and 2 are left out while the defender is more than 45.72 cm nearer the basket and
  // close by. With the player at 500 cm, a defender at 450 cm blocks them and one at 460 cm does
  // not.
  if (d && d->physics && PRL::BasketDist(a) > PRL::BasketDist(d, a) + PRL::kBackDownCloser &&
      PRL::Dist(a, d) < PRL::kBackDownNear && free_move)
    excluded = PRL::Opt(1) | PRL::Opt(2);
  if (Behavior_RunDecisionStep(a, excluded, 0, 0, 0.0f, -1)) return BEHAVIOR_RUN_AGAIN;
  const float bd = PRL::BasketDist(a);
  const int32_t to_basket = PRL::HeadingToBasket(a);
  const float now = PRL::Now();
  if (p->stage == 0) {
    const float basket[4] = {0.0f, 0.0f, PRL::Dir(a) * ACTOR_BASKET_Z, 1.0f};
    int32_t h = 0;
    float m = 0.0f;
    Rules_ComputeSteerControl(&h, &m, a, basket, 1.0f, 1, RULES_STEER_ALL_PLAYERS);
    PRL::Stick(a, h, m);
    if (PRL::Posting(a)) {
      p->stage = 1;
      // The next decision comes half a second or more later, so the first seal roll cannot fall in
      // the frame the post begins.
      p->next_decision = now + 0.5f + 0.5f * PRL::Random();
    } else if (bd < PRL::kBackDownReach && free_move && a->anim_state &&
               a->anim_state->time_in_state >= PRL::kBackDownClipRun) {
      PRL::RequestMove(a, PRL::kBackDownMove);
    }
    return BEHAVIOR_STAY;
  }
  // The stop distance is tested only after posting began, so a player who posts already inside it
  // leaves on the next update.
  if (bd <= p->stop || !PRL::Posting(a)) return BEHAVIOR_POP;
  PRL::Stick(a, to_basket, 1.0f);
  if (now >= p->next_decision) {
    p->next_decision = now + 0.5f + 0.5f * PRL::Random();
    if (d && Util_RandomChance(PRL::SealChance(a))) PRL::RequestMove(a, PRL::kSealMove);
  }
  return BEHAVIOR_STAY;
}

// Returns 1 when a pass was requested. A zero minimum or maximum means the default of 91.44 or
// 9144 cm, so a caller cannot ask for a true zero limit.
int32_t Behavior_TryPassOut(GAME_ACTOR* post, float threshold, float minimum, float maximum) {
  if (!post || !post->physics || !post->team) return 0;
  const int32_t kind = TeamAI_GetRecordKind(post->team->side_index);
  const float reach = kind == 4 ? PRL::kPassReachKind4 : 0.0f;
  const float lo = minimum == 0.0f ? PRL::kPassMin : minimum;
  const float hi = maximum == 0.0f ? PRL::kPassMax : maximum;
  // Must come before the loop, which reads each team-mate's pass quality for this passer.
  Behavior_PreparePassContext(post);
  GAME_ACTOR* best = nullptr;
  float best_score = threshold;
  for (GAME_ACTOR* m = post->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == post || (m->flags & 3u) || !m->physics) continue;
    const float bd = PRL::BasketDist(m);
    // For record kind 4 team-mates nearer than 609.6 cm to the basket are skipped; for other kinds
    // the reach is 0. Beyond 1005.84 cm nobody is considered.
    if (bd < reach || bd * bd > PRL::kPassFar2) continue;
    if (kind == 4 && Actor_GetClockTimeLeft() < 2.75f && !Rules_IsPointBeyondArc(m->physics->position, 0.0f)) continue;
    const float d = PRL::Dist(post, m);
    if (d < lo || d > hi) continue;
    if (PRL::Cat(m) == 35) continue;
    const float dx = std::fabs(PRL::Pos(m)[0] - PRL::Pos(post)[0]);
    // Sideways distance lowers the score: quality 0.5 at 1219.2 cm counts as 0.4, so a team-mate
    // at 400 cm with quality 0.45 is preferred.
    const float score = Behavior_GetMatePassQuality(m) * Util_EvalPointTable(PRL::kPassXTable, 3, dx);
    // Strictly greater, so a score equal to the threshold is refused and the earlier team-mate
    // wins a tie.
    if (score > best_score) {
      best_score = score;
      best = m;
    }
  }
  if (!best || GameType_GetDrillActor(post->team)) return 0;
  Behavior_RequestPass(post, best, 0);
  // A receiver in category 75 goes straight into his own post-up. His stack is emptied first so
  // that nothing older lies under the plan, and the 1 gives his decisions the entry-pass bias.
  if (PRL::Cat(best) == PRL::kEntryCategory) {
    Behavior_ClearStack(best);
    Behavior_PushPostUpPlan(best, 1);
  }
  return 1;
}

// Each row's last field is its own address, so a copied row would still point at the original.
// Pushes should use these objects.
const BEHAVIOR_DESC BEHAVIOR_POST_UP_ENTRY = {Behavior_UpdatePostUpEntry, nullptr, 0, &BEHAVIOR_POST_UP_ENTRY};
const BEHAVIOR_DESC BEHAVIOR_POST_UP = {Behavior_UpdatePostUp, nullptr, 0, &BEHAVIOR_POST_UP};
const BEHAVIOR_DESC BEHAVIOR_BACK_DOWN = {Behavior_UpdateBackDown, nullptr, 0, &BEHAVIOR_BACK_DOWN};
