/*
 * Runs four help-defence behaviours, each as a per-frame update that returns stay or pop. An
 * update first tests whether its role still applies, then gets a guard spot from court evaluation
 * or from the local geometry helpers, and hands it to Behavior_TrackGuardSpot, which writes the
 * defender's controller. Any change to the stick or buttons therefore has to follow that call.
 * State between frames lives in the behaviour's parameter words, where word 0 doubles as the
 * tracking routine's out distance. Angles are 16-bit, 65536 to a full turn, with zero along +z.
 */
#include "gameplay/behavior/defence/help_defence.h"

#include "gameplay/actors/defence/actor_marks.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/defence/guard_movement.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/matchup_pairs.h"
#include "gameplay/courteval/defence/help_entries.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/behavior/decisions/team_decisions.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/defence/close_defence.h"
#include "gameplay/behavior/defence/man_defence.h"
#include "gameplay/behavior/defence/shot_contest.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/core/multi_anim_partners.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/services/stance_queries.h"
#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "league/game_mode/settings/game_settings.h"
#include <cstdlib>
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"

#include <cmath>

namespace help_defence_local {

constexpr int32_t kHandOnMode = 7;
constexpr int32_t kWaitMode = 6;
constexpr int32_t kFirstMode = 1, kFirstNext = 4;
// Compared with the mode of the team's help record, not with a rotation mode word, although the
// value 3 also starts the split range below.
constexpr int32_t kDoubleTeamMode = 3;  // the help record's mode
constexpr int32_t kHelpOnBallKind = 1;
constexpr float kHelpReach = 243.84f;
constexpr float kTargetDeep = 609.6f;
constexpr float kBehindTarget = 91.44f;
// Two thresholds for one distance: during the first approach he hurries from beyond 91.44 cm,
// afterwards only from beyond 243.84 cm. At 150 cm from the spot he hurries the first time and no
// longer once the flag is cleared.
constexpr float kHurryFar = 243.84f, kHurryFirst = 91.44f;
constexpr float kTargetShare = 0.85f;
constexpr uint32_t kButtonSprint = 0x1u;
constexpr int32_t kChargeMove = 115;
// The help behind a screen guards the handler at least half tight.
constexpr float kBehindTightness = 0.5f;

// Reads physics without a test, so the actor must already be known to have it.
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
// Distance on the floor: index 1, the height, is left out.
float Planar(const float* a, const float* b) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }

// After the first phase the help stays while the defender's help entry
// still names the target, he is the primary help defender, the target is
// not his own man, and he is near the target or the target is near the
// basket or the defender is not behind the target's facing.
bool HelpStillHolds(GAME_ACTOR* d, GAME_ACTOR* target) {
  // The tests run from cheap identity checks to geometry. An entry that names the target with
  // another kind of help ends it just as a missing entry does.
  const COURTEVAL_HELP_ENTRY* e = CourtEval_GetHelpEntry(d);
  if (!e || e->help_target != target || e->help_flag != kHelpOnBallKind) return false;
  const TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(d->team);
  if (!control || control->primary_help != d || Actor_GetOpponent(d) == target) return false;
  const float* t = Pos(target);
  // The basket is the one the target attacks, at x = 0 on the side given by his team's direction.
  const float basket_z = static_cast<float>(Actor_GetAttackDirection(target->team)) * ACTOR_BASKET_Z;
  const bool far = Planar(Pos(d), t) > kHelpReach || Util_Hypot(t[0], basket_z - t[2]) > kTargetDeep;
  // Near the target and with the target near the basket, facing does not matter. Without an
  // animation player there is no facing to test, so the help holds as well.
  if (!far || !target->anim_player) return true;
  // Projects the offset from target to defender on the target's facing, so negative means behind
  // him. A defender 300 cm straight behind gives -300 and ends the help; one 300 cm to the side
  // gives 0 and keeps it.
  const float ahead = (Pos(d)[0] - t[0]) * target->anim_player->sin_heading +
                      (Pos(d)[2] - t[2]) * target->anim_player->cos_heading;
  return ahead >= -kBehindTarget;
}

// Writes the tracked opponent into the defender's own court slot record, and does nothing if he
// has none. The rotation calls it after switching an assignment, so that the record names the same
// man.
void Track(GAME_ACTOR* d, GAME_ACTOR* opponent) {
  if (COURTEVAL_DEFENDER_SLOT* rec = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(d))) rec->tracked_opponent = opponent;
}

constexpr int32_t kSplitFirst = 3, kSplitLast = 5;
constexpr int32_t kRotateNext = 4;  // the next rotator's word

// The split modes hand the rotation on once their time is up: the next
// rotator (when the entry names one) or else whoever is assigned to the
// own man now takes over the own man, so the rotator can cover his target
// alone. The hand-on keeps the split's tightness flag (mode 3 tight, 4
// not).
void HandOn(GAME_ACTOR* d, void* params, GAME_ACTOR* own, int32_t mode) {
  if (!own) return;
  // The word may be empty or name the defender himself; both fall back to the player matched with
  // the own man.
  GAME_ACTOR* next = Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(params, kRotateNext)));
  if (!next || next == d) next = Player_FindMatchedOpponent(own);
  // Nothing is pushed if the fallback finds no one, finds this defender again, or finds a player
  // of the other team. The caller still moves on to mode 7.
  if (next && next != d && next->team == d->team) Behavior_PushMarkMatchedOpponent(next, own, 0, mode == kSplitFirst ? 1 : 0);
}

constexpr int32_t kShadowState = 18;
constexpr int32_t kLooseBall = 7;
constexpr int32_t kPostCategory = 0x25;
constexpr float kShadowOffset = 121.92f;
// In seconds: it multiplies a velocity to give a look-ahead distance.
constexpr float kShadowAhead = 0.3f;
// 75 degrees, since 13653 / 65536 * 360 is 75.
constexpr int32_t kTurnedAway = 13653;
constexpr float kPassFar = 182.88f;

bool InSpecialState(GAME_ACTOR* a) {
  const int32_t category = Anim_GetStateCategory(a);
  return category == 10 || category == 11;
}

// The point 121.92 cm from the target toward the defender.
void SpotBeside(COURTEVAL_GUARD_SPOT* spot, const float* d, const float* t) {
  const float dx = d[0] - t[0], dz = d[2] - t[2];
  const float len = Util_Hypot(dx, dz);
  // Scales the offset to 121.92 cm whatever its length: a defender 300 cm away gives k = 0.4064.
  // If both stand on the same point, k is 0, which avoids the division, and the z line below moves
  // the spot 121.92 cm along +z instead.
  const float k = len > 0.0f ? kShadowOffset / len : 0.0f;
  *spot = COURTEVAL_GUARD_SPOT{};
  spot->point[0] = t[0] + dx * k;
  spot->point[1] = t[1];
  spot->point[2] = len > 0.0f ? t[2] + dz * k : t[2] + kShadowOffset;
  spot->point[3] = 1.0f;
  spot->flags = GUARD_SPOT_TIGHT;
}

constexpr int32_t kScreenCategory = 0x2d;
constexpr float kBehindOffset = 137.16f;
constexpr int32_t kBehindAngle = 21845;
constexpr float kBehindPull = 30.48f;
constexpr int32_t kTurnAway = 10923;
constexpr float kNearBehindSpot = 91.44f;
constexpr int32_t kOffSpot = 0x4000;
constexpr int32_t kPhaseScreen = 1, kPhaseHandOver = 2;

int32_t Heading(const float* from, const float* to) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2])) & 0xFFFF;
}
// Wraps a difference of headings to -32768..32767, the short way round. Headings 256 and 65280
// differ by -65024, which becomes 512, so sign and size can be compared across the zero direction.
int32_t Signed(int32_t a) { return static_cast<int32_t>(static_cast<int16_t>(a)); }
// The mask lets callers pass sums that run below 0 or past a full turn: -21845 becomes 43691,
// which is 240 degrees.
float Radians(int32_t a) { return static_cast<float>(a & 0xFFFF) * (6.28318531f / 65536.0f); }

// The spot behind the second actor: 137.16 cm at 120 degrees off his
// heading to the basket toward the side he faces, pulled 30.48 cm toward
// the basket.
void BehindSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* second) {
  const float* s = Pos(second);
  const float basket[4] = {0.0f, 0.0f, static_cast<float>(Actor_GetAttackDirection(second->team)) * ACTOR_BASKET_Z,
                           1.0f};
  const int32_t to_basket = Heading(s, basket);
  // Facing exactly at the basket counts as the positive side, so a side is always chosen.
  const int32_t side = Signed(Anim_GetActorFacing(second) - to_basket) < 0 ? -1 : 1;
  const float a = Radians(to_basket + side * kBehindAngle);
  // Sine goes with x and cosine with z, matching Heading. With the actor at the origin, the basket
  // along +z and side 1, the angle is 120 degrees and the spot starts at about x = 118.8, z =
  // -68.6 before the pull.
  float x = s[0] + kBehindOffset * std::sin(a), z = s[2] + kBehindOffset * std::cos(a);
  const float bx = basket[0] - x, bz = basket[2] - z, len = Util_Hypot(bx, bz);
  // A spot exactly on the basket has no direction to be pulled in and stays as it is.
  if (len > 0.0f) {
    x += kBehindPull * bx / len;
    z += kBehindPull * bz / len;
  }
  *spot = COURTEVAL_GUARD_SPOT{};
  spot->point[0] = x;
  spot->point[2] = z;
  spot->point[3] = 1.0f;
  spot->flags = GUARD_SPOT_TIGHT;
}

}  // namespace help_defence_local

namespace HLPL = help_defence_local;

int32_t Behavior_UpdateHelpRotate(GAME_ACTOR* d, void* params) {
  if (!d || !d->controller || !d->physics) return BEHAVIOR_POP;
  // A help role the coordinator hands out in live play to the defending
  // side: like the help on the ball it ends with live play, and once the
  // side has the ball the men it covered are no longer to be guarded.
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || d->team != Rules_GetState()->defence) return BEHAVIOR_POP;
  GAME_ACTOR* target = Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(params, BEHAVIOR_HELP_ROTATE_TARGET)));
  GAME_ACTOR* own = Actor_GetOpponent(d);
  int32_t mode = Behavior_GetWord(params, BEHAVIOR_HELP_ROTATE_MODE);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  // Tested before the own man's case and in whatever mode the rotation is, so the target with the
  // ball wins over every split. The forced switch, the tracked opponent and the pop happen in the
  // same frame.
  if (target && ball && ball->holder == target) {
    CourtEval_SwitchAssignment(d, target, 1);
    HLPL::Track(d, target);
    return BEHAVIOR_POP;
  }
  // Only mode 7 gives the own man back. In the other modes the defender keeps covering the split
  // even while his own man has the ball.
  if (own && own == Actor_GetBallHandler() && mode == HLPL::kHandOnMode) {
    CourtEval_SwitchAssignment(d, own, 0);
    HLPL::Track(d, own);
    return BEHAVIOR_POP;
  }
  // Nothing here moves the end time, so once it has passed this block runs every frame. Mode 1 can
  // thus become 4 in one frame and hand on to 7 in the next.
  if (GameTimer_GetRootSeconds() > Behavior_GetWordFloat(params, BEHAVIOR_HELP_ROTATE_END)) {
    if (mode == HLPL::kFirstMode && !(target && Behavior_GetMarkTarget(target) == HLPL::kWaitMode)) {
      mode = HLPL::kFirstNext;
    } else if (mode >= HLPL::kSplitFirst && mode <= HLPL::kSplitLast) {
      // Must come before the mode is overwritten, as the hand-on reads the tightness from it.
      // Storing 7 afterwards keeps the hand-on from being pushed again.
      HLPL::HandOn(d, params, own, mode);
      mode = HLPL::kHandOnMode;
    } else if (mode == HLPL::kWaitMode && target && CourtEval_IsDefenderReady(target)) {
      mode = HLPL::kHandOnMode;
    }
    Behavior_SetWord(params, BEHAVIOR_HELP_ROTATE_MODE, mode);
  }
  // The split runs from the own man (its first side) to the rotation
  // target (its second): mode 7 covers the target alone.
  COURTEVAL_GUARD_SPOT spot{};
  if (!CourtEval_ComputeSplitSpot(&spot, d, own, target, mode)) {
    d->controller->stick_magnitude = 0.0f;
    return BEHAVIOR_POP;
  }
  // The parameter block is passed as a float pointer because its word 0 is the out distance, which
  // the routine expects to hold last frame's value.
  Behavior_TrackGuardSpot(d, target, &spot, reinterpret_cast<float*>(params), 0);
  // Has to follow the tracking call, which picks its own magnitude; the direction it chose is
  // kept.
  if (spot.flags & GUARD_SPOT_CLOSE_MODE) d->controller->stick_magnitude = 1.0f;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateHelpOnBall(GAME_ACTOR* d, void* params) {
  if (!d || !d->controller || !d->physics) return BEHAVIOR_POP;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || TeamAI_GetHelpRecord()->mode == HLPL::kDoubleTeamMode)
    return BEHAVIOR_POP;
  GAME_ACTOR* target = Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(params, BEHAVIOR_HELP_ON_BALL_TARGET)));
  if (!target || !target->physics) return BEHAVIOR_POP;
  // Until the first phase ends the hold test is not even made, so a help entry that changes early
  // does not end the role.
  if (GameTimer_GetRootSeconds() > Behavior_GetWordFloat(params, BEHAVIOR_HELP_ON_BALL_FIRST_END) &&
      !HLPL::HelpStillHolds(d, target))
    return BEHAVIOR_POP;
  ACTOR_CONTROLLER* c = d->controller;
  const float factor = CourtEval_GetHelpSpreadFactor(CourtEval_GetBallHandlerThreat(target));
  // The cast drops the fraction: a spread word of 50 with a factor of 0.75 gives 37.
  const int32_t spread =
      static_cast<int32_t>(static_cast<float>(Behavior_GetWord(params, BEHAVIOR_HELP_ON_BALL_SPREAD)) * factor);
  COURTEVAL_GUARD_SPOT spot{};
  if (!CourtEval_ComputeDoubleTeamSpot(&spot, d, target, spread)) {
    c->stick_magnitude = 0.0f;
    Behavior_ContestShot(d, params, BEHAVIOR_HELP_ON_BALL_SHOT_STAMP, BEHAVIOR_HELP_ON_BALL_SHOT_JUMP, target);
    return BEHAVIOR_STAY;
  }
  const bool first = Behavior_GetWord(params, BEHAVIOR_HELP_ON_BALL_FIRST_APPROACH) != 0;
  const float to_spot = HLPL::Planar(HLPL::Pos(d), spot.point);
  // Measured before tracking, because the result is an argument of that call.
  const bool hurry = to_spot > (first ? HLPL::kHurryFirst : HLPL::kHurryFar);
  Behavior_TrackGuardSpot(d, target, &spot, reinterpret_cast<float*>(params), hurry ? 1 : 0);
  if (hurry) {
    // Sprints until his own way is at most 85% of the target's. With the target 400 cm from the
    // spot the limit is 340 cm: at 350 he sprints, at 300 the sprint bit is cleared, even if
    // tracking set it, and the first approach is over.
    if (HLPL::kTargetShare * HLPL::Planar(HLPL::Pos(target), spot.point) >= to_spot) {
      c->buttons &= ~HLPL::kButtonSprint;
      Behavior_SetWord(params, BEHAVIOR_HELP_ON_BALL_FIRST_APPROACH, 0);
    } else {
      c->buttons |= HLPL::kButtonSprint;
    }
  }
  if (Behavior_GetWord(params, BEHAVIOR_HELP_ON_BALL_AGGRESSIVE) && Behavior_IsChargeCourse(target, d, 0))
    Behavior_WriteRequestedMove(c, HLPL::kChargeMove);
  // The helper is often the shooter's nearest defender: once the shot goes
  // up his close-out and jump come before the double-team spot.
  Behavior_ContestShot(d, params, BEHAVIOR_HELP_ON_BALL_SHOT_STAMP, BEHAVIOR_HELP_ON_BALL_SHOT_JUMP, target);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateShadowPlayer(GAME_ACTOR* d, void* params) {
  if (!d || !d->controller || !d->physics) return BEHAVIOR_POP;
  const int32_t state = GameType_GetCurrentStateId();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if ((state != GAME_STATE_LIVE && state != HLPL::kShadowState) || d->team != Rules_GetState()->defence ||
      (ball && ball->state == HLPL::kLooseBall))
    return BEHAVIOR_POP;
  GAME_ACTOR* target = Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(params, BEHAVIOR_SHADOW_TARGET)));
  if (!target || !target->physics) return BEHAVIOR_POP;
  const bool holds = ball && ball->holder == target;
  const bool special = HLPL::InSpecialState(target);
  // A target with the ball ends the shadow in the local variant even when he is in a special
  // state; without the ball only a special state keeps it going.
  if ((holds && GameMode_IsLocalVariant2()) || (!holds && !special)) return BEHAVIOR_POP;
  ACTOR_CONTROLLER* c = d->controller;
  // Done is kept in a word, so later frames skip the tracking and go straight to the shared
  // finish.
  if (!Behavior_GetWord(params, BEHAVIOR_SHADOW_DONE)) {
    if (Anim_GetStateCategory(d) == HLPL::kPostCategory) return BEHAVIOR_STAY;
    if (Behavior_GetWordFloat(params, BEHAVIOR_SHADOW_SCORE) != 0.0f && !Behavior_GetWord(params, BEHAVIOR_SHADOW_PARTNER) &&
        MultiAnim_TestActorStateCategory(Anim_GetStateCategory(target))) {
      GAME_ACTOR* partner = MultiAnim_GetPartnerActor(target);
      // Stored before the turned-or-far test below. A nonzero word closes this block for good,
      // even when that test fails and no lookup is made.
      Behavior_SetWord(params, BEHAVIOR_SHADOW_PARTNER, static_cast<int32_t>(Behavior_ActorWord(partner)));
      const float* p = HLPL::Pos(d);
      const float* t = HLPL::Pos(target);
      const int32_t to_target = static_cast<int32_t>(Util_Atan2Angle16(t[0] - p[0], t[2] - p[2]));
      const int32_t turned = std::abs(static_cast<int32_t>(static_cast<int16_t>(Anim_GetActorFacing(d) - to_target)));
      if (partner && (turned > HLPL::kTurnedAway || HLPL::Planar(p, t) > HLPL::kPassFar))
        CourtEval_FindShadowEntry(d, target, partner);
    }
    COURTEVAL_GUARD_SPOT spot{};
    // The point beside the target can always be built; only the man spot can fail, and then the
    // defender stands.
    int32_t have = 1;
    if (special) {
      HLPL::SpotBeside(&spot, HLPL::Pos(d), HLPL::Pos(target));
    } else {
      have = Behavior_ComputeManSpot(&spot, d, target);
      if (target->anim_state && target->anim_state->stand_still_time > 0.0f) spot.flags |= GUARD_SPOT_NO_WRONG_SIDE;
    }
    if (have) Behavior_TrackGuardSpot(d, target, &spot, reinterpret_cast<float*>(params), 0);
    else c->stick_magnitude = 0.0f;
    // Runs down in every tracked frame, also while he is still far away, so the wait may already
    // be over when he gets close.
    Behavior_SetWordFloat(params, BEHAVIOR_SHADOW_COUNTDOWN,
                          Behavior_GetWordFloat(params, BEHAVIOR_SHADOW_COUNTDOWN) - GameTimer_GetLastStep());
    const float* v = target->physics->velocity;
    const float ahead[4] = {HLPL::Pos(target)[0] + HLPL::kShadowAhead * v[0], 0.0f,
                            HLPL::Pos(target)[2] + HLPL::kShadowAhead * v[2], 1.0f};
    // A target moving at 400 cm/s is taken 120 cm ahead of where he stands. The guard gap is added
    // to the distance from there, so a larger gap keeps the defender tracking longer.
    if (HLPL::Planar(HLPL::Pos(d), ahead) + CourtEval_GetGuardGap(d, target, 0.0f, 0.0f) > BEHAVIOR_SHADOW_CLOSE)
      return BEHAVIOR_STAY;
    if (special) {
      Behavior_SetWord(params, BEHAVIOR_SHADOW_RELEASE, 0);
      if (Behavior_GetWordFloat(params, BEHAVIOR_SHADOW_COUNTDOWN) > 0.0f) return BEHAVIOR_STAY;
    }
    // Reached at once for a ball holder; only a target in a special state makes the defender wait
    // for the countdown.
    Behavior_SetWord(params, BEHAVIOR_SHADOW_DONE, 1);
  }
  return Behavior_FinishDefence(d, params);
}

int32_t Behavior_UpdateHelpBehind(GAME_ACTOR* d, void* params) {
  if (!d || !d->controller || !d->physics) return BEHAVIOR_POP;
  auto actor = [params](int32_t w) { return Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(params, w))); };
  GAME_ACTOR* handler = actor(BEHAVIOR_HELP_BEHIND_HANDLER);
  GAME_ACTOR* partner = actor(BEHAVIOR_HELP_BEHIND_PARTNER);
  // The launcher keeps the handler's court slot in the partner word: the
  // partner is the team-mate who guards that slot's player.
  if (!partner && handler && Behavior_GetWord(params, BEHAVIOR_HELP_BEHIND_PARTNER) == Actor_GetCourtSlot(handler))
    partner = Player_FindMatchedOpponent(handler);
  // If the defender himself guards the handler there is no partner: phase 0 then ends the
  // behaviour, while the later phases merely skip the hand-over test.
  if (partner == d) partner = nullptr;
  GAME_ACTOR* second = actor(BEHAVIOR_HELP_BEHIND_SECOND);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!(handler && ball && ball->holder == handler) && !Behavior_GetWord(params, BEHAVIOR_HELP_BEHIND_SCORE_SIDE))
    return BEHAVIOR_POP;
  ACTOR_CONTROLLER* c = d->controller;
  float* out = reinterpret_cast<float*>(params);
  const float now = GameTimer_GetRootSeconds();
  if (Behavior_GetWord(params, BEHAVIOR_HELP_BEHIND_PHASE) == 0) {
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || !partner || !partner->physics) return BEHAVIOR_POP;
    if (Anim_GetStateCategory(partner) == HLPL::kScreenCategory) {
      const float u = Behavior_GetHelpBehindSplit(d);
      Behavior_SetWord(params, BEHAVIOR_HELP_BEHIND_PHASE, HLPL::kPhaseScreen);
      // Blends 2 s and 0.5 s by the split: u = 1 gives 2 s, u = 0 gives 0.5 s and u = 0.5 gives
      // 1.25 s. This frame only sets the phase and time; guarding the handler starts with the next
      // update.
      Behavior_SetWordFloat(params, BEHAVIOR_HELP_BEHIND_RELEASE, now + 2.0f * u + 0.5f * (1.0f - u));
      return BEHAVIOR_STAY;
    }
    if (!second || !second->physics) return BEHAVIOR_POP;
    COURTEVAL_GUARD_SPOT spot;
    HLPL::BehindSpot(&spot, second);
    Behavior_TrackGuardSpot(d, second, &spot, out, 0);
    if (Actor_CountMarkMasks(d, Actor_GetMarkBit(second), 0) > 0) {
      const int32_t to_second = HLPL::Heading(HLPL::Pos(d), HLPL::Pos(second));
      const int32_t off = HLPL::Signed(c->stick_angle - to_second);
      // Widens a stick angle that points too directly at the second actor to exactly 60 degrees,
      // on the side it already leans to. An offset of 2000 becomes 10923, -5000 becomes -10923,
      // and 0 goes to the positive side. It must follow the tracking call, which sets the angle.
      if (std::abs(off) < HLPL::kTurnAway) c->stick_angle = (to_second + (off < 0 ? -1 : 1) * HLPL::kTurnAway) & 0xFFFF;
    }
    if (HLPL::Planar(HLPL::Pos(d), spot.point) <= HLPL::kNearBehindSpot &&
        Behavior_GetWord(params, BEHAVIOR_HELP_BEHIND_STEP_OUT))
      Behavior_PushHelpNearBallHandler(partner, handler, 0);
    else if (CourtEval_IsScreenAligned(partner, handler, d, 0) && CourtEval_IsHelpHandOver(d, partner))
      Behavior_SetWord(params, BEHAVIOR_HELP_BEHIND_PHASE, HLPL::kPhaseHandOver);
    return BEHAVIOR_STAY;
  }
  // Phases 1 and 2 share everything from here on, and neither asks for live play as phase 0 does.
  // The handler is tested before the position fit uses him, since the score-side flag lets a
  // missing handler get this far.
  if (now > Behavior_GetWordFloat(params, BEHAVIOR_HELP_BEHIND_RELEASE) || !handler ||
      CourtEval_GetPositionMatchFit(d, handler) == 0)
    return BEHAVIOR_POP;
  COURTEVAL_GUARD_SPOT spot{};
  if (!CourtEval_ComputeGuardSpotMinTight(&spot, d, handler, HLPL::kBehindTightness)) {
    c->stick_magnitude = 0.0f;
    return BEHAVIOR_STAY;
  }
  // Compares the directions to the handler and to the spot as seen from the defender. More than a
  // quarter turn apart, the beaten flag is dropped before tracking sees it: a difference of 20000
  // (110 degrees) drops it, 10000 (55 degrees) keeps it.
  if (std::abs(HLPL::Signed(HLPL::Heading(HLPL::Pos(d), HLPL::Pos(handler)) -
                            HLPL::Heading(HLPL::Pos(d), spot.point))) > HLPL::kOffSpot)
    spot.flags &= ~GUARD_SPOT_BEATEN;
  Behavior_TrackGuardSpot(d, handler, &spot, out, 0);
  if (partner && CourtEval_IsHelpHandOver(d, partner))
    Behavior_SetWord(params, BEHAVIOR_HELP_BEHIND_PHASE, HLPL::kPhaseHandOver);
  return BEHAVIOR_STAY;
}
