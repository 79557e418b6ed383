/*
 * Each release here follows the same path: fetch the actor's ball and action words, work out a
 * make chance, take the ball from its holder, launch it by role or as a dunk, and report the shot
 * through NoteShot. Services reached through the action and frame seam tables are optional, so
 * each is tested for null and has a neutral fallback. The free throw differs in order, launching
 * before it lets go of the ball. It also shares the attempt record with the shooter's preparation,
 * which clears it at the start of a trip.
 */
#include "gameplay/contests/dunk_prompts.h"
#include "gameplay/ball/shots/shot_releases.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/fouls/shooter_record.h"
#include "gameplay/teamai/geometry/range_bags.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/shots/shot_chance.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "league/game_mode/settings/game_settings.h"

namespace shot_releases_local {
constexpr float kBasketZ = 1274.445f;
constexpr float kTargetY = 288.35349f;
constexpr float kTargetZ = 1251.5215f;
constexpr float kBallRadius = 11.811f;
// The float spacing at 1.0, so a timing within it counts as exactly 1.
constexpr float kUnitEpsilon = 1.1920929e-7f;
constexpr float kLastFreeThrowClock = 5.0f;
constexpr float kMeterRunning = 1.0f;  // the meter value while a user's meter runs

BALL_FREE_THROW_ATTEMPT attempt = {};

const BALL_ACTION_SEAMS& Sv() { return *Ball_GetActionSeams(); }
float Now() { return GameTimer_GetRootSeconds(); }
float OffenceSide() { return Ball_GetOffenceSide(); }
float TeamSide(const GAME_ACTOR* a) { return Ball_GetAttackSide(a); }
// Categories 0x16 and 0x17 pass this test too, but the shot release then sends them down a branch
// of their own.
int32_t IsShotCategory(int32_t k) { return k == 0x0a || k == 0x16 || k == 0x17 || k == 0x26 || k == 0x27; }
// The fallback of 1 is neutral because callers multiply the quality by a weight or a timing.
float Quality(GAME_ACTOR* a) { return Sv().Anim_GetShotReleaseQuality ? Sv().Anim_GetShotReleaseQuality(a) : 1.0f; }
int32_t OnlineForcesMakes() { return Sv().Online_GetMatchModeWord && Sv().Online_GetMatchModeWord() == 4; }
void NoteShot(GAME_BALL* ball, GAME_ACTOR* actor, float chance, int32_t grade, float a, float b, float c,
              int32_t flag) {
  Ball_NoteShotReleased(ball, actor, chance, grade, a, b, c, flag);
}
// Without the drawing hook the answer is 0, so no foul is called.
int32_t DrawCall(GAME_ACTOR* actor, int32_t kind, float probability) {
  const auto draw = Ball_GetFrameSeams()->Rules_DrawRefereeCall;
  return draw ? draw(actor, kind, probability) : 0;
}
// Full weight up to a timing of 0.9, falling to nothing at 1.0 and clamped on both sides. A timing
// of 0.95 gives (0.05 * -10) + 1 = 0.5.
float DunkTiming(float timing) {
  const float w = (timing - 0.9f) * -10.0f + 1.0f;
  return w < 0.0f ? 0.0f : w > 1.0f ? 1.0f : w;
}
// The team's next threshold from its bag of ranges.
float DrawThreshold(const GAME_ACTOR* a) { return TeamAI_DrawFromRangeBag(a && a->team ? a->team->side_index : 0); }
// Made and missed dunks have separate hooks, so one may be present without the other. When the
// needed one is absent, the fallback launch receives the decision as an argument.
void LaunchDunk(GAME_ACTOR* actor, GAME_BALL* ball, float side, int32_t made) {
  const auto launch = made ? Sv().Ball_LaunchMadeDunk : Sv().Ball_LaunchMissedDunk;
  if (launch) {
    launch(actor, ball, side);
    return;
  }
  Ball_LaunchDunkAsShot(actor, ball, side, made);
}
}  // namespace shot_releases_local
namespace SRL = shot_releases_local;

BALL_FREE_THROW_ATTEMPT* Ball_GetFreeThrowAttempt() { return &SRL::attempt; }

// The hook takes the ball first and the fallback takes the actor first; keep the two argument
// orders apart when editing.
void Ball_SetShooterOf(GAME_BALL* ball, GAME_ACTOR* actor) {
  if (!ball) return;
  if (SRL::Sv().Ball_SetShooter)
    SRL::Sv().Ball_SetShooter(ball, actor);
  else
    Ball_SetShooter(actor, ball);
}

// The foul draw and the shot are independent: the ball goes up with a fixed chance of 0.1 whether
// or not the foul is called.
void Ball_ReleaseFouledShot(GAME_ACTOR* actor) {
  GAME_BALL* ball = Ball_GetActorBall(actor);
  const BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  // With no opponent in the action words nothing happens at all, and the ball stays with its
  // holder.
  if (!ball || !w || !w->opponent) return;
  GAME_ACTOR* opponent = w->opponent;
  if (SRL::DrawCall(opponent, 4, w->foul_probability) && Ball_GetFrameSeams()->Rules_CallShootingFoul)
    Ball_GetFrameSeams()->Rules_CallShootingFoul(opponent, actor, 1);
  Ball_SetShooterOf(ball, actor);
  Ball_ReleaseFromHolder(ball, 3);
  Ball_LaunchShotByRole(0, 0, actor, ball, SRL::OffenceSide(), 0.1f, 0);
  SRL::NoteShot(ball, actor, 0.1f, 0, 1.0f, 0.0f, 1.0f, 1);
}

// Three paths lead out of here: a plain launch for categories outside the shot set, a close-range
// release for 0x16 and 0x17, and the full release, which also uses the timing, post and style
// words.
void Ball_ReleaseShotAtEvent(GAME_ACTOR* actor, int32_t second) {
  if (!actor || !actor->anim_state) return;
  const BALL_ACTION_SEAMS& sv = SRL::Sv();
  // This hook runs before the ball is looked up, so it hears the event even when the actor holds
  // no ball.
  if (sv.Anim_OnShotReleased) sv.Anim_OnShotReleased(actor);
  GAME_BALL* ball = Ball_GetActorBall(actor);
  if (!ball) return;
  const float side = SRL::TeamSide(actor);
  if (!SRL::IsShotCategory(Anim_GetStateCategory(actor))) {
    // Outside the shot categories the shot is launched without a release
    // from the holder: the ball stays in the hands.
    Ball_LaunchShotByRole(2u, 0, actor, ball, side, 0.0f, 0);
    return;
  }
  BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  // The shot flag word and the contest flag are the shot chooser's words.
  const ANIM_SHOT_WORDS* sw = Anim_ShotWords(actor->anim_state);
  const int32_t contest = sw->contest_flags[0];
  const float t = sv.Anim_GetShotTimingFactor ? sv.Anim_GetShotTimingFactor(actor) : 1.0f;
  const int32_t k = Anim_GetStateCategory(actor);
  if (k == 0x16 || k == 0x17) {
    // The close-range shooting state's release quality is its chooser's
    // shot factor against its defender (weight 1); it has no post type, no
    // style and no timed release of its own: its timing value is the
    // untimed 0 its words start with, as a computer's jump shot's is (1
    // would be the hardest release the chance knows).
    const float q = sv.Anim_GetShotReleaseQuality ? sv.Anim_GetShotReleaseQuality(actor) : Anim_GetReleaseQuality(actor);
    float c = TeamAI_GetShotChanceByFlags(nullptr, actor, sw->shot_flags, q, t, 0.0f);
    // The computed chance is kept apart from the one launched, because the online rule may raise c
    // to 1 while the notice still reports both values.
    const float written = c;
    Ball_ReleaseFromHolder(ball, 3);
    if (SRL::OnlineForcesMakes()) c = 1.0f;
    // The position is read after the release, so the arc is judged from where the ball really
    // leaves.
    const float dx = ball->position[0], dz = ball->position[2] - side * SRL::kTargetZ;
    const float dy = SRL::kTargetY - ball->position[1];
    // Kind 2 is a steep shot: the target must be more than one scaled ball radius above the ball,
    // and higher than it is far away, which means over 45 degrees. With the ball 88 cm below the
    // target, a horizontal distance of 60 cm gives 2 and one of 100 cm gives 1.
    const int32_t arc = dy > SRL::kBallRadius * Ball_GetScale() && dy * dy > dx * dx + dz * dz ? 2 : 1;
    const uint32_t bank = sv.Ball_ShouldBank && sv.Ball_ShouldBank(actor, ball, arc) ? 1u : 0u;
    // The role is built by addition: 0x0a plain, 0x0b banked, and 0x80 more at the second release
    // event, so a banked second release is 0x8b.
    Ball_LaunchShotByRole(0x0au + bank + (second ? 0x80u : 0u), 0, actor, ball, side, c, arc);
    SRL::NoteShot(ball, actor, c, 0, t, written, q, contest);
    return;
  }
  const float q = SRL::Quality(actor) * w->quality_weight;
  // A contested shot is stamped only when its timing differs from 1.
  if (contest && std::fabs(w->timing - 1.0f) >= SRL::kUnitEpsilon) w->last_contest_time = SRL::Now();
  float c;
  // A post shot type takes its chance from one of two hooks, chosen by post_choice. If that hook
  // is absent the chance is 0; the chance by flags is not used as a substitute.
  if (w->post_shot_type) {
    const auto by_type = w->post_choice ? sv.TeamAI_PostShotChanceByType : sv.TeamAI_JumpShotChanceByType;
    c = by_type ? by_type(actor, w->post_shot_type, q, t, w->timing, 0) : 0.0f;
  } else {
    c = TeamAI_GetShotChanceByFlags(nullptr, actor, sw->shot_flags, q, t, w->timing);
  }
  const float written = c;
  Ball_ReleaseFromHolder(ball, 3);
  const float dx = ball->position[0], dz = ball->position[2] - side * SRL::kTargetZ;
  const float dy = SRL::kTargetY - ball->position[1];
  // The arc kind becomes the state's arc word, which the launch takes.
  const int32_t arc = dy > SRL::kBallRadius * Ball_GetScale() && dy * dy > dx * dx + dz * dz ? 2 : 1;
  // The word outlives this call, and the free throw release reads it back in category 0x1b.
  w->arc_word = static_cast<int16_t>(arc);
  if (SRL::OnlineForcesMakes()) c = 1.0f;
  const uint32_t bank = sv.Ball_ShouldBank && sv.Ball_ShouldBank(actor, ball, arc) ? 1u : 0u;
  // This style launches with roles 8 or 9 and arc kind 2, whatever arc was computed above, and it
  // ignores the second-event bit.
  if (w->style_flags & 0x10u)
    Ball_LaunchShotByRole(8u + bank, 0, actor, ball, side, c, 2);
  else
    Ball_LaunchShotByRole(0x0au + bank + (second ? 0x80u : 0u), 0, actor, ball, side, c, w->arc_word);
  SRL::NoteShot(ball, actor, c, 0, t, written, q, contest);
}

// The value and the distance test are taken while the ball is still held. After the release the
// outcome comes from one of three rules: too far from the basket, the contest's prompts, or the
// value against a drawn threshold.
void Ball_ReleaseDunk(GAME_ACTOR* actor) {
  GAME_BALL* ball = Ball_GetActorBall(actor);
  if (!ball) return;
  const BALL_ACTION_SEAMS& sv = SRL::Sv();
  if (sv.MultiAnim_ClearHangRecord) sv.MultiAnim_ClearHangRecord(actor);
  const float side = SRL::TeamSide(actor);
  const int32_t far = Anim_IsFarFromBasket(ball->position, actor);
  BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  // The close-range shooting state's dunk: its own release quality and no
  // timing of its own (1), as at its shot release above.
  const int32_t k = Anim_GetStateCategory(actor);
  const bool close = k == 0x16 || k == 0x17;
  // A timing of 1 makes DunkTiming return 0, so close-range dunks are noted with zero weight.
  const float timing = close ? 1.0f : w->timing;
  const float quality = close && !sv.Anim_GetShotReleaseQuality ? Anim_GetReleaseQuality(actor)
                                                                : SRL::Quality(actor) * timing;
  float v = sv.TeamAI_DunkValue ? sv.TeamAI_DunkValue(actor, quality, 1.0f) : 0.0f;
  const float weight = SRL::DunkTiming(timing);
  Ball_ReleaseFromHolder(ball, 3);
  Ball_SetAiHold(actor, BALL_HOLD_HANDS);
  // This comes before the far test, which replaces v, so a forced value does not carry over to a
  // dunk released too far out.
  if (SRL::OnlineForcesMakes()) v = 1.0f;
  // Too far from the basket the dunk becomes an ordinary shot with a chance of 0.1, and the notice
  // reports that same 0.1.
  if (far) {
    Ball_LaunchShotByRole(0x0au, 0, actor, ball, side, 0.1f, 0);
    v = 0.1f;
  } else if (GameMode_IsLocalVariant2()) {
    // The dunk contest's dunk is made unless its stack prompts were missed.
    SRL::LaunchDunk(actor, ball, side, GameType_GetStackPenalty() < 1.0f);
  } else {
    const float m = SRL::DrawThreshold(actor);
    // The margin is threshold minus value, so a negative one means made. A value of 0.8 against a
    // threshold of 0.6 stores -0.2; a tie is a miss.
    w->dunk_margin = m - v;
    SRL::LaunchDunk(actor, ball, side, v > m);
  }
  SRL::NoteShot(ball, actor, v, 0, weight, 0.0f, weight, Anim_ShotWords(actor->anim_state)->contest_flags[0]);
}

// The first event launches the held ball. Any other call, including a first event with no ball in
// hand, falls through to the noted ball if there is one.
void Ball_ReleaseScriptedDunk(GAME_ACTOR* actor, int32_t which) {
  if (!actor || !actor->anim_state) return;
  const BALL_ACTION_SEAMS& sv = SRL::Sv();
  if (sv.MultiAnim_ClearHangRecord) sv.MultiAnim_ClearHangRecord(actor);
  BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  GAME_BALL* ball = Ball_GetActorBall(actor);
  if (ball && which == 1) {
    // The side comes from the half of the court the ball is in, not from the team's attack side; a
    // z of exactly 0 counts as the negative side.
    const float side = ball->position[2] > 0.0f ? 1.0f : -1.0f;
    ball->flags &= ~(0x400u | 0x10000000u);
    // The release has to come before the rim call, which is handed the ball's velocity.
    Ball_ReleaseFromHolder(ball, 3);
    // The arena reads the release's speed in cm/s (m/s x 100).
    if (const auto rim = Ball_GetFrameSeams()->Arena_OnRimHit) rim(3, side < 0.0f ? -1 : 1, ball->velocity);
    const float misses = GameType_GetStackPenalty();
    const int32_t made = misses < 1.0f;
    SRL::LaunchDunk(actor, ball, side, made);
    if (w->partner) {
      if (sv.Anim_PlayDunkPartnerReaction) sv.Anim_PlayDunkPartnerReaction(w->partner, made);
      if (sv.GameType_StartDunkPartnerReaction) sv.GameType_StartDunkPartnerReaction(w->partner, actor);
    }
    SRL::NoteShot(ball, actor, 1.0f, 0, 0.0f, 0.0f, 0.0f, 0);
  } else if (w->noted_ball) {
    GAME_BALL* noted = w->noted_ball;
    // The noted ball is launched as made without looking at the penalty, and the pointer is then
    // cleared so a repeated event cannot launch it again.
    SRL::LaunchDunk(actor, noted, noted->position[2] > 0.0f ? 1.0f : -1.0f, 1);
    w->noted_ball = nullptr;
  }
}

// The chance comes either from the player's rating or from the user's meter. The meter path needs
// a value of zero or more and a free throw that is not synced online.
void Ball_ReleaseFreeThrow(GAME_ACTOR* actor) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  // Only the current ball, and only in this actor's hands, can be released, so a late or repeated
  // event does nothing.
  if (!actor || !ball || ball->holder != actor || GameMode_IsLocalVariant2()) return;
  const BALL_ACTION_SEAMS& sv = SRL::Sv();
  // Without the hook the value is -1, which selects the rating path below.
  const float meter = sv.Main_GetFreeThrowMeterValue ? sv.Main_GetFreeThrowMeterValue() : -1.0f;
  // A user's meter that still runs keeps the ball: its finish releases it.
  if (meter == SRL::kMeterRunning) return;
  Ball_SetShooterOf(ball, actor);
  if (sv.MultiAnim_OnFreeThrowReleased) sv.MultiAnim_OnFreeThrowReleased(actor);
  const BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  const int32_t arc = Anim_GetStateCategory(actor) == 0x1b ? w->arc_word : 0;
  const int32_t synced = sv.Online_IsFreeThrowSynced && sv.Online_IsFreeThrowSynced();
  float c;
  int32_t grade = 0, used;
  if (meter < 0.0f || synced) {
    // Ratings count in hundredths: 80 becomes a chance of 0.8.
    const int32_t rating = Player_GetRating(Player_GetActorGameState(actor), 5);
    c = static_cast<float>(rating) * 0.01f;
    float rate = 0.0f;
    // The rate hook can replace the rating only when there is no meter value; a synced shot with a
    // meter keeps the plain rating.
    if (meter < 0.0f && sv.MultiAnim_GetFreeThrowRate && sv.MultiAnim_GetFreeThrowRate(actor, rating, &rate)) c = rate;
    const int32_t left = sv.Rules_GetFreeThrowsLeft ? sv.Rules_GetFreeThrowsLeft() : 0;
    const RULES_STATE* rs = Rules_GetState();
    // The design's: a team two down with one free throw left in the last
    // five seconds misses it, to play for the rebound.
    if (left == 1 && Rules_GetCurrentPeriod() >= 4 && Rules_GetGameClock() <= SRL::kLastFreeThrowClock &&
        rs && Rules_GetScoreMargin(rs->offence) == -2)
      c = 0.0f;
    if (GameType_GetCurrentKind() == 7 && sv.GameType_IsFreeThrowVoided && sv.GameType_IsFreeThrowVoided(actor))
      c = 0.0f;
    used = 1;
  } else {
    const float v = meter;
    grade = v == 0.0f ? 3 : v < -0.25f ? 1 : v < 0.0f ? 2 : v < 0.25f ? 4 : 5;
    // A perfect meter overrides both the grade and the chance.
    if (sv.Main_IsFreeThrowPerfect && sv.Main_IsFreeThrowPerfect()) {
      grade = 3;
      c = 1.0f;
    } else {
      c = sv.Anim_GetFreeThrowChance ? sv.Anim_GetFreeThrowChance(v) : 0.0f;
    }
    used = sv.Main_GetFreeThrowMeterUsed ? sv.Main_GetFreeThrowMeterUsed() : 0;
  }
  // The launch runs while the actor is still the holder, and the release follows it, the reverse
  // of the other shots here. Moving the release up would change what the launch sees.
  Ball_LaunchShotByRole(0x10u, grade, actor, ball, SRL::OffenceSide(), c, arc);
  if (sv.Main_SetFreeThrowMeterUsed) sv.Main_SetFreeThrowMeterUsed(used);
  Ball_SetAiHold(actor, BALL_HOLD_ALL);
  Ball_ReleaseFromHolder(ball, 3);
  if (actor->kind == ACTOR_KIND_PLAYER) SRL::NoteShot(ball, actor, c, grade, 0.0f, 0.0f, 0.0f, 0);
  // The count is asked for again because the launch and release have run since. With the attempt
  // count at 0, the pair update runs when no free throws are left, or when the hook is absent.
  const int32_t left = sv.Rules_GetFreeThrowsLeft ? sv.Rules_GetFreeThrowsLeft() : 0;
  if (left <= SRL::attempt.count && sv.Anim_UpdateActorPair) sv.Anim_UpdateActorPair(actor);
}

void Ball_CatchShotInFlight(GAME_ACTOR* actor) {
  BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  if (!w) return;
  // first_reach must be tested before reached is set, or the first call could not be told from
  // later ones.
  if (!w->reached) w->first_reach = 1;
  w->reached = 1;
  GAME_BALL* ball = Ball_GetCurrentBall();
  const BALL_ACTION_SEAMS& sv = SRL::Sv();
  // Past this point the ball must be in flight (state 3) and the move must carry the 0x8000 bit;
  // the reach words above are set regardless.
  if (!(w->move_flags & 0x8000u) || GameMode_IsLocalVariant2() || !ball || ball->state != 3) return;
  const int32_t joints = (w->move_flags & 0x4u) ? 14 : 20;
  if (!sv.Anim_IsBallWithinHandReach || !sv.Anim_IsBallWithinHandReach(actor, ball, joints, 2.0f)) return;
  // The rules hear of the deflection before the ball changes hands.
  if (sv.Rules_OnBallDeflected) sv.Rules_OnBallDeflected(ball, actor, 0);
  Ball_GiveToActorByKind(ball, actor);
  if (sv.Ball_CatchByActor) sv.Ball_CatchByActor(actor, ball, 0);
}

void Ball_PrepareFreeThrowShooter(GAME_ACTOR* actor) {
  if (!actor) return;
  // The whole record is cleared first so nothing from the previous trip's counters or references
  // remains.
  SRL::attempt = BALL_FREE_THROW_ATTEMPT{};
  SRL::attempt.shooter = actor;
  // He stands at the line for the trip: his action runs for 1000 and his
  // behaviour stack's top is no longer pinned.
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) {
    ai->ai_flags |= 0x20u;
    ai->action_timer = 1000;
  }
  if (actor->behavior_stack) actor->behavior_stack->flags &= ~1u;
  if (actor->anim_state && actor->physics) {
    // He is turned toward the basket on his attack side, at x = 0. Standing at x = 50, z = 800 on
    // the positive side, the direction is (-50, 474.445).
    const float z = SRL::TeamSide(actor) * SRL::kBasketZ;
    actor->anim_state->facing_target = static_cast<int32_t>(
        Util_Atan2Angle16(-actor->physics->position[0], z - actor->physics->position[2]));
  }
  if (GAME_BALL* ball = Ball_GetActorBall(actor)) Ball_SetShooterOf(ball, actor);
}
