/*
 * Turns a ball that dropped through the hoop into points, records and the next restart.
 * Rules_OnBallThroughHoop is the entry: it first filters out balls to be reviewed, ignored, or
 * handled by a contest, the game type or an ended possession, then sends the rest down the
 * free-throw or the field-goal path, and last posts the reactions and hooks for the new margin.
 * The ball's flag bits tell whether the basket counts and whether it is a three, while the award
 * record in the scoring state tells how far a free-throw trip has come. Several steps read and
 * change both, so the order of the calls matters. Play goes on through game state changes and
 * timed restart callbacks.
 */
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/reactions/tracker_events.h"

#include <algorithm>
#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/ball/core/ball_credit.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/hooks/game_type_hooks.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/anim_passes.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/court/called_plays.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/fouls/free_throw_awards.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/fouls/referee_calls.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/fouls/rules_areas.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "gameplay/rules/stats/stat_hooks.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/game_mode/settings/game_settings.h"

namespace made_basket_local {
// Bits of the ball's flags. The first lets a basket score and is cleared once it has, so the same
// ball does not score twice; the second picks the three-point path.
constexpr uint32_t kCounts = 0x200u, kThree = 0x400u;
constexpr float kLargest = 3.4028235e38f;
// The throw-in spot behind the end line lies 263.115 further out than the basket, whose z is
// 1274.445.
constexpr float kLaneSide = 335.28f, kBehindEndLine = 1537.56f;
constexpr float kLateClock = 120.0f;
constexpr float kNextFreeThrowDelay = 1.0f, kTechnicalResumeDelay = 1.1f;
constexpr int32_t kDirectorShotMadeInvalid = 5;
constexpr int32_t kReviewGameEvent = 245;
constexpr int32_t kHookBackpedalMove = 17;
constexpr uint32_t kKeepBit21 = ~(1u << 21);

// The entries of this table are optional, so each one used here is tested before its call. The
// table itself is dereferenced untested and must exist.
const RULES_SCORING_SERVICES& Sv() { return *Rules_GetScoringServices(); }
// Does nothing for a null function or a null actor, which lets callers pass an unfilled service
// entry or a matched opponent that was not found.
void Reaction(void (*fn)(GAME_ACTOR*), GAME_ACTOR* a) {
  if (fn && a) fn(a);
}
void Sideline(TEAM_GAME_RECORD* team, int32_t state) {
  if (Sv().Behavior_SetSidelineReaction && team) Sv().Behavior_SetSidelineReaction(team, state);
}
void ClearReactions(int32_t list) {
  if (Sv().Actor_ClearPlayerReactions) Sv().Actor_ClearPlayerReactions(list);
}
bool DrillKeepsShotClock() { return GameMode_IsOverrideEnabled() && CourtEval_IsDrillFlag2Set(0x4000000u); }
// Resets the shot clock unless the override is on and the drill flag is set, both together; in
// such a drill a basket leaves the shot clock as it is.
void ResetShotClock() {
  if (!DrillKeepsShotClock()) Rules_ResetShotClockToLength();
}
float GameClock() {
  float clock = 0.0f;
  Rules_GetPeriodAndClock(nullptr, &clock);
  return clock;
}

// The shared body of the two- and three-point scorers: records and tallies first, then the
// displays and reactions. It neither tests nor clears the ball's counting bit and sets up no
// restart; that is left to the callers.
void ScoreFieldGoal(GAME_ACTOR* shooter, GAME_BALL* ball, bool three) {
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  const RULES_SCORING_SERVICES& sv = Sv();
  const int32_t points = three ? Rules_GetThreePointValue() : Rules_GetTwoPointValue();
  s->last_scorer = shooter;
  // The channel gets a plain 3 or 2 as the kind of shot, while the score displays get the
  // configured point value, which may differ.
  if (sv.Rules_AwardChannel) sv.Rules_AwardChannel(RULES_CHANNEL_MADE_BASKET, shooter, nullptr, three ? 3 : 2);
  if (auto tallies = three ? sv.MultiAnim_OnThreePointerTallies : sv.MultiAnim_OnFieldGoalTallies) tallies(shooter);
  {
    int32_t period = 0;
    float clock = 0.0f;
    Rules_GetPeriodAndClock(&period, &clock);
    auto career = three ? sv.Career_OnThreePointerMade : sv.Career_OnFieldGoalMade;
    if (career) career(shooter, period, clock);
  }
  if (three) {
    Rules_RecordThreePointer(shooter);
  } else {
    Rules_RecordFieldGoal(shooter, ball);
  }
  GameType_OnTrackersFieldGoal(shooter);
  Rules_StatOnShotMade(shooter, ball, three ? 1 : 0);
  if (sv.Presentation_PostShotMadeEvents) sv.Presentation_PostShotMadeEvents(shooter, points);
  TEAM_GAME_RECORD* team = shooter ? shooter->team : nullptr;
  if (sv.Overlay_OnTeamScored && team) sv.Overlay_OnTeamScored(team);
  s->last_points = points;
  if (Rules_IsHomeSide(team) && sv.Arena_NotifyHomeBasket) sv.Arena_NotifyHomeBasket(2);
  // Scorers without a player row stop here: their basket is already in the records, but the score
  // overlay, the backpedal and the referees' signal are skipped.
  if (!shooter || !Actor_GetPlayerRow(shooter)) return;
  if (sv.Overlay_OnScoreChanged) sv.Overlay_OnScoreChanged(points, Rules_IsHomeSide(team));
  Reaction(sv.Behavior_StartScorerBackpedal, shooter);
  if (!three) return;
  // The made three: the referees standing in their signal category show it.
  float focus[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (sv.Behavior_GetPlayFocusPoint) sv.Behavior_GetPlayFocusPoint(24, focus);
  if (!sv.Behavior_StartRefereeSignal) return;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_REFEREE); a; a = Actor_GetNextOfKind(a))
    if (Anim_GetStateCategory(a) == 0x3c) sv.Behavior_StartRefereeSignal(a, 19);
}

// The and-one after a counting basket with a shooting foul's 2 or 3 shots
// still pending.
void AwardAndOne(GAME_ACTOR* shooter, int32_t rating23) {
  // Runs after the basket has been scored. Example: a foul left 2 shots pending and the shot still
  // drops, so left goes from 2 to 1 with taken at 0, and one shot remains.
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  if (s->award.left != 2 && s->award.left != 3) return;
  // Under this rule bit there is no extra shot: the whole trip is cancelled, with the give-away
  // flag set.
  if (GameType_TestRuleBit(2, 17)) {
    Rules_CancelFreeThrows(shooter, 1);
    return;
  }
  // A basket by anyone but the fouled player leaves the pending shots untouched.
  if (s->award.shooter != shooter) return;
  s->award.awarded = 1;
  s->award.left = 1;
  s->award.taken = 0;
  const RULES_SCORING_SERVICES& sv = Sv();
  if (sv.Rules_OnAndOneAwarded) sv.Rules_OnAndOneAwarded(shooter);
  if (sv.Rules_AwardChannel) sv.Rules_AwardChannel(RULES_CHANNEL_AND_ONE, shooter, nullptr, 0);
  // The low two bits of the rating must not both be 0, so a player without a roster record, who
  // gets 0 from the caller, never starts this reaction.
  if (sv.GameMode_IsCelebrationOn && sv.GameMode_IsCelebrationOn() && (rating23 & 3)) {
    Reaction(sv.Behavior_StartPositiveReaction, shooter);
    const int32_t type = GameMode_GetPlayType();
    if (type != 4 && type != 5 && shooter->anim_state) {
      shooter->anim_state->state_flags |= 8u;
      shooter->anim_state->move_index = 0;
      shooter->anim_state->time_in_state = 0.0f;
    }
  }
}

// Scores a contest dunk without a throw-in, possession change or and-one. Clearing the counting
// bit at the end keeps a second pass of the same ball from scoring again.
void CreditContestDunk(GAME_BALL* ball) {
  GAME_ACTOR* shooter = ball->shooter;
  if (!shooter || !(ball->flags & kCounts)) return;
  if (Sv().Rules_RecordMadeBasket) Sv().Rules_RecordMadeBasket(shooter, ball);
  Rules_ScoreTwoPointer(shooter, ball);
  Rules_GetScoringState()->basket_scored = 1;
  ball->flags &= ~kCounts;
}
}  // namespace made_basket_local

namespace MBL = made_basket_local;

// A free throw wins over a close finish. Period 2 with 90 s left and a margin of 2 gives 1 and 2;
// the same margin in period 3 gives 3 and 4, as does a tie at any time; a free throw gives 5 and
// 6.
void Rules_GetBasketHooks(int32_t period, float clock, int32_t margin, int32_t free_throw, int32_t hooks[2]) {
  const bool late = (period > 4 || period % 2 == 0) && clock < MBL::kLateClock;
  const bool close = late && (margin == 1 || margin == 2);
  hooks[0] = free_throw ? 5 : close ? 1 : 3;
  hooks[1] = hooks[0] + 1;
}

void Rules_HoldGameClock() {
  // Sampled before the stop, after which the query could no longer tell that the clock had been
  // running. The value sent to the overlay is read after the stop, so it is the held one.
  const bool running = Rules_AreClocksRunning() != 0;
  Rules_StopGameClock();
  const RULES_SCORING_SERVICES& sv = MBL::Sv();
  if (running && sv.Overlay_OnGameClock) sv.Overlay_OnGameClock(MBL::GameClock());
}

void Rules_ScoreTwoPointer(GAME_ACTOR* shooter, GAME_BALL* ball) { MBL::ScoreFieldGoal(shooter, ball, false); }
void Rules_ScoreThreePointer(GAME_ACTOR* shooter, GAME_BALL* ball) { MBL::ScoreFieldGoal(shooter, ball, true); }

// Gives the points and holds the clock, with no throw-in, and-one or hooks. The three-point bit is
// tested first and so wins over a free throw in flight.
void Rules_ScoreBasketAndStopClock(GAME_ACTOR* shooter, GAME_BALL* ball) {
  if (!shooter || !ball) return;
  if (ball->flags & MBL::kThree) {
    Rules_ScoreThreePointer(shooter, ball);
  } else if (Rules_GetState()->free_throw_in_flight) {
    Rules_ScoreFreeThrow(shooter, Rules_GetScoringState()->award.kind == 7);
  } else {
    Rules_ScoreTwoPointer(shooter, ball);
  }
  Rules_HoldGameClock();
}

void Rules_StartBasketReview() {
  GameType_SetState(13);
  const RULES_SCORING_SERVICES& sv = MBL::Sv();
  if (sv.Arena_SetReviewFlag) sv.Arena_SetReviewFlag();
  GAME_ACTOR* chosen = nullptr;
  GAME_ACTOR* first = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  // Takes the first referee standing at negative x, or the head of the list when none does. With
  // no referee at all the review state and the game event still go ahead.
  for (GAME_ACTOR* a = first; a && !chosen; a = Actor_GetNextOfKind(a))
    if (a->physics && a->physics->position[0] < 0.0f) chosen = a;
  if (!chosen) chosen = first;
  if (chosen && sv.Behavior_StartRefereeReview) sv.Behavior_StartRefereeReview(chosen);
  if (sv.ScriptBind_RaiseGameEvent) sv.ScriptBind_RaiseGameEvent(MBL::kReviewGameEvent);
}

// The award must be filled in first, since the shooter is taken from it. The game state moves on
// only when the callback was accepted; a refused one leaves it as it was.
void Player_ScheduleNextFreeThrow() {
  const RULES_FREE_THROW_AWARD& a = Rules_GetScoringState()->award;
  const RULES_RESTART_RECORD record{a.shooter, nullptr, Rules_Now(), Rules_Now() + MBL::kNextFreeThrowDelay};
  if (Player_ScheduleRestartCallback(&Rules_IsFreeThrowRestartDue, &Player_StartFreeThrows, &record, 0.0f))
    GameType_SetState(18);
}

// Overwrites whatever award was there with a fresh pair. Since a made practice shot comes back
// here from Rules_OnBallThroughHoop, each make starts the pair anew.
void Player_AwardFreeThrows(GAME_ACTOR* shooter, int32_t) {
  if (!shooter) return;
  Rules_GetScoringState()->award = RULES_FREE_THROW_AWARD{shooter, 6, 2, 2, 0};
  Rules_SetFreeThrowKind(6);
  Player_ScheduleNextFreeThrow();
}

// Offence and defence are set before the spot and the state change, so that what follows sees the
// new sides. Without a given opponent the team's own one defends. During a drill the clock is not
// held.
void Rules_GiveThrowInToTeam(TEAM_GAME_RECORD* team, TEAM_GAME_RECORD* other) {
  if (!team) return;
  RULES_STATE* r = Rules_GetState();
  r->offence = team;
  r->defence = other ? other : team->opponent;
  if (!GameType_IsDrillRunning()) Rules_HoldGameClock();
  const float d = static_cast<float>(Actor_GetAttackDirection(team));
  // The z sign is opposite to the attack: a team attacking toward +z (d = 1) throws in from z =
  // -1537.56, behind the basket it defends. The x side is the same for both directions.
  const float spot[4] = {-MBL::kLaneSide, 0.0f, -d * MBL::kBehindEndLine, 1.0f};
  Rules_SetThrowInSpot(team, spot);
  GameType_SetState(8);
  Rules_SetFreeThrowKind(0);
}

void Rules_ResumeAfterTechnicalFreeThrows() {
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  const RULES_RESTART_RECORD record{nullptr, nullptr, Rules_Now(), Rules_Now() + MBL::kTechnicalResumeDelay};
  // A saved award is a trip that the technical shots interrupted. It is copied back and then
  // emptied, so that the end of a later technical trip does not bring it back a second time.
  if (s->saved_award.kind) {
    s->award = s->saved_award;
    Rules_SetFreeThrowKind(s->award.kind);
    s->saved_award = RULES_FREE_THROW_AWARD{};
    Player_ScheduleRestartCallback(&Rules_IsFreeThrowRestartDue, &Player_StartFreeThrows, &record, 0.0f);
    return;
  }
  Player_ScheduleRestartCallback(&Rules_IsRestartDue, &Rules_RestartAction, &record, 0.0f);
  GameType_SetState(18);
}

// Scores the shot, then either leaves the trip running while shots are left or sets up what
// follows the last one. The count of shots left is only read here, so it must be up to date before
// the call.
void Rules_OnFreeThrowMade(GAME_ACTOR* shooter, int32_t side) {
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  Rules_ScoreFreeThrow(shooter, s->award.kind == 7);
  Rules_GetState()->restart_pending = GameType_IsMidFreeThrowTrip();
  if (s->award.left > 0) {
    s->scoring_play_ended = 1;
    return;
  }
  Rules_StopGameClock();
  // After the last shot, kind 10 gives the shooter's opponent a throw-in, kind 7 goes back to the
  // interrupted trip or a restart, kind 5 adds nothing beyond the stopped clock, and the others
  // give the defence the usual throw-in after a score.
  switch (s->award.kind) {
    case 10:
      if (shooter && shooter->team) Rules_GiveThrowInToTeam(shooter->team->opponent, shooter->team);
      break;
    case 7: Rules_ResumeAfterTechnicalFreeThrows(); break;
    case 5: break;
    default: {
      RULES_STATE* r = Rules_GetState();
      Rules_SetThrowInByKind(r->defence, 5, side);
      Rules_RequestRestart();
      s->possession_start_mark = 1;
      GameType_SetState(8);
      Rules_SetFreeThrowKind(0);
    }
  }
  s->scoring_play_ended = 1;
}

// A miss with shots left changes nothing but the pending-restart word. After the last miss a
// technical trip resumes as after a make, while other kinds just end the award, with no throw-in
// and no new game state.
void Rules_OnFreeThrowMissed() {
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  Rules_GetState()->restart_pending = GameType_IsMidFreeThrowTrip();
  if (s->award.left > 0) return;
  if (s->award.kind == 7) {
    Rules_ResumeAfterTechnicalFreeThrows();
  } else {
    Rules_SetFreeThrowKind(0);
  }
}

// Scores a counting field goal and sets up the throw-in after it. For a ball without the counting
// bit only the closing marks are set.
void Rules_OnBasketMade(GAME_ACTOR* shooter, GAME_BALL* ball, float side) {
  if (!ball) return;
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  RULES_STATE* r = Rules_GetState();
  if (ball->flags & MBL::kCounts) {
    if (ball->flags & MBL::kThree) {
      Rules_ScoreThreePointer(shooter, ball);
    } else {
      Rules_ScoreTwoPointer(shooter, ball);
    }
    // The 2 set here is what AwardAndOne looks for right afterwards: for the award's own shooter
    // it becomes 1, unless the rule bit there cancels the trip.
    if (s->award.kind == 8) {
      Rules_SetFreeThrowKind(9);
      s->award.left = 2;
    }
    // The three-point contest's flow owns its racked balls: a make scores
    // and play goes on.
    if (!Rules_IsPendingHookArmed() && Rules_GetGameState() != 11 && !Player_IsPlayType4Variant1()) {
      // Normally the team that was scored on throws in. Only the rule bit and the winners-ball
      // option together hand the ball back to the scoring side.
      TEAM_GAME_RECORD* inbound = r->defence;
      const bool winners = MBL::Sv().GameMode_IsWinnersBallOn && MBL::Sv().GameMode_IsWinnersBallOn();
      if (GameType_TestRuleBit(2, 5) && winners) {
        // Make-it-take-it: the change runs twice, so the scorer keeps it.
        inbound = r->offence;
        MBL::ResetShotClock();
        Rules_ChangePossession();
        Rules_ChangePossession();
      }
      // The throw-in after a score: taken from where the players stand
      // (no placement), the baseline run allowed until the spot says not.
      Rules_RequestRestart();
      float spot[4];
      Rules_GetThrowInSpotByKind(spot, ball->position, 5, inbound, static_cast<int32_t>(side));
      Rules_SetThrowInSpot(inbound, spot);
      s->inbound_pending = 1;
      Rules_GetState()->restart_pending = 1;
      s->possession_start_mark = 1;
      GameType_SetState(8);
    }
  }
  s->basket_scored = 1;
  ball->flags &= ~MBL::kCounts;
  s->last_shot_tip = 0;
}

void Rules_OnBallThroughHoop(GAME_BALL* ball, int32_t side) {
  if (!ball) return;
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  RULES_STATE* r = Rules_GetState();
  // A pending buzzer shot goes to review at any clock value, a shot-clock buzzer only while game
  // time remains. Returning here leaves both marks set during the review.
  if (s->buzzer_shot_pending || (s->shot_clock_buzzer && MBL::GameClock() > 0.0f)) {
    Rules_StartBasketReview();
    return;
  }
  s->buzzer_shot_pending = 0;
  s->shot_clock_buzzer = 0;
  const int32_t state = Rules_GetGameState();
  if (state == 2) return;
  // Nothing scores after a period's end: not once it is over (state 12),
  // nor a field goal released after the clock ran out.
  if (state == 12 || (state == 11 && !r->free_throw_in_flight && !Rules_IsShotReleasedBeforeExpiry(ball))) return;
  if (GameMode_IsLocalVariant2()) {
    // The dunk contest has no restart or possession, but its made dunk
    // scores for the dunker: the contest's points are his box points.
    MBL::CreditContestDunk(ball);
    return;
  }
  GAME_ACTOR* shooter = ball->shooter;
  if (!shooter) return;
  TEAM_GAME_RECORD* team = shooter->team;
  PLAYER_GAME_STATE* gs = Player_GetActorGameState(shooter);
  const int32_t rating23 = gs && gs->player ? RosterRecord_GetRating23(gs->player) & 3 : 0;
  const RULES_SCORING_SERVICES& sv = MBL::Sv();
  MBL::ClearReactions(10);
  MBL::ClearReactions(5);
  MBL::ClearReactions(6);
  if (Rules_IsHomeSide(team) && sv.Actor_StartHomeBasketCheer) sv.Actor_StartHomeBasketCheer(ball);
  if (GAMETYPE_BASE* type = GameType_GetCurrent()) {
    // A non-zero answer means the game type has dealt with the basket itself; the made basket is
    // still recorded, but nothing below runs.
    if (type->OnBasketMade(ball, shooter)) {
      if (sv.Rules_RecordMadeBasket) sv.Rules_RecordMadeBasket(shooter, ball);
      return;
    }
  }
  CourtEval_OnMadeShotOverride(shooter, ball);
  // Copied once, so that the hooks chosen after scoring go by the same answer as the branches
  // before it.
  const bool free_throw = r->free_throw_in_flight != 0;
  if (free_throw) {
    ++s->award.taken;
    if (s->award.kind != 6 && sv.Presentation_PostFreeThrowMadeEvent) sv.Presentation_PostFreeThrowMadeEvent(shooter);
    switch (s->award.kind) {
      case 2:
        if (s->award.left > 0) Player_ScheduleNextFreeThrow();
        break;
      case 6:
        Rules_NotifyDrillMadeShot(shooter, ball);
        if (sv.Presentation_PostFreeThrowStartEvent) sv.Presentation_PostFreeThrowStartEvent(1);
        Player_AwardFreeThrows(shooter, 0);
        return;
      case 8:
        // Kinds 8 and 9 end by the number taken, whatever was left: when taken goes from 1 to 2 in
        // kind 8, left becomes 0 and Rules_OnFreeThrowMade treats this shot as the last.
        if (s->award.taken >= 2) s->award.left = 0;
        break;
      case 9:
        if (s->award.taken >= 1) s->award.left = 0;
        break;
      default: break;
    }
  }
  // An ended possession takes the basket over: no points are scored below, the shooter's team is
  // made the offence, and play restarts with a check ball or from the baseline. The mark is
  // cleared first, so the next basket follows the normal path.
  if (s->possession_ends) {
    s->possession_ends = 0;
    s->award.left = 0;
    r->offence = team;
    r->defence = team ? team->opponent : nullptr;
    Rules_ClearControllerFlags(8);
    if (GameType_TestRuleBit(2, 5)) {
      Rules_SetCheckBallSpot(shooter, r->offence);
      GameType_SetState(8);
    } else {
      Rules_SetUpBaselineRestart();
    }
    MBL::ResetShotClock();
    s->next_throw_in_team = r->defence;
    return;
  }
  // Recorded before the counting test, so a basket that does not count is recorded too; it then
  // gets a director event and no points.
  if (sv.Rules_RecordMadeBasket) sv.Rules_RecordMadeBasket(shooter, ball);
  if (!(ball->flags & MBL::kCounts)) {
    Rules_PostDirectorEvent(MBL::kDirectorShotMadeInvalid, nullptr, nullptr);
    return;
  }
  Rules_NotifyDrillMadeShot(shooter, ball);
  GameType_OnMadeShotHooks(shooter, ball, 2);
  if (sv.Career_UpdateGameGoals) sv.Career_UpdateGameGoals();

  // Under this rule bit a basket gives its points and nothing more: no throw-in, no end of a trip
  // and no and-one.
  if (GameType_TestRuleBit(2, 12)) {
    if (free_throw) {
      Rules_ScoreFreeThrow(shooter, s->award.kind == 7);
    } else if (ball->flags & MBL::kThree) {
      Rules_ScoreThreePointer(shooter, ball);
    } else {
      Rules_ScoreTwoPointer(shooter, ball);
    }
  } else if (free_throw) {
    Rules_OnFreeThrowMade(shooter, side);
    MBL::Reaction(sv.Behavior_StartNegativeReaction, Player_FindMatchedOpponent(shooter));
    // After the last technical shot the award may already be the restored trip, so these two tests
    // can see the shots of that trip rather than the technical ones.
    if (s->award.left <= 0 && GameMode_GetPlayType() != 3) Rules_ClearControllerFlags(MBL::kKeepBit21);
    if (s->award.left > 0 && s->award.kind == 1 && Player_FindLeadReferee())
      MBL::Reaction(sv.Anim_StartFreeThrowResetMove, shooter);
  } else {
    if (s->rebound_pending && ball->state == 7) Rules_OnReboundSecured(shooter, ball);
    MBL::Reaction(sv.Behavior_StartPositiveReaction, shooter);
    Rules_OnBasketMade(shooter, ball, static_cast<float>(side));
    // Must follow Rules_OnBasketMade: that call may set the shots left that are tested here, and a
    // cancelled trip sets its own restart, which the throw-in after the basket would otherwise
    // replace.
    MBL::AwardAndOne(shooter, rating23);
  }

  if (sv.Online_ReportFranchiseScore) sv.Online_ReportFranchiseScore();
  int32_t period = 0;
  float clock = 0.0f;
  Rules_GetPeriodAndClock(&period, &clock);
  int32_t hooks[2];
  // The margin is read after the points are in. A team two behind late in period 4 that makes a
  // three for 3 points now leads by 1, so the close pair is sent.
  Rules_GetBasketHooks(period, clock, Rules_GetScoreMargin(team), free_throw ? 1 : 0, hooks);
  const bool close = hooks[0] == 1;
  TEAM_GAME_RECORD* other = team ? team->opponent : nullptr;
  MBL::Sideline(team, 3);
  MBL::Sideline(other, 4);
  if (other) Player_BroadcastEventHook(other, hooks[1], 0);
  if (team) {
    const int32_t index = team->side_index;
    const int32_t before = Rules_IsSideStarted(index);
    Rules_MarkSideStarted(index);
    // When this basket is the one that marks the side as started, the team's hook is held back
    // unless the finish is close. The mark is queried again because setting it is not assumed to
    // have worked.
    if (!(!before && Rules_IsSideStarted(index) && !close)) Player_BroadcastEventHook(team, hooks[0], 0);
    const int32_t category = Anim_GetStateCategory(shooter);
    if (category == 10 || category == 11 || category == 12 || category == 22)
      Player_BroadcastEventHook(team, MBL::kHookBackpedalMove, 0);
  }
  GameType_OnMadeShotStats(shooter, ball);
  if (sv.Presentation_UpdateScoringRun && team) sv.Presentation_UpdateScoringRun(team, ball);
  // Cleared last, so that the statistics and scoring-run calls above can still tell a three from
  // the ball.
  ball->flags &= ~MBL::kThree;
}
