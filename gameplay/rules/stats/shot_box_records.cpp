/*
 * Keeps one shared shot block and turns the outcome of a shot into box-score, streak and
 * team-tally writes. Opening a record stores the shooter and the flags that describe the shot; the
 * make and miss recorders read those flags later, so the record must be opened first. The
 * recorders of a two or a three write the shooting counters, while the made-basket recorder adds
 * points, streaks, plus-minus and scoring runs. Notes of the ball's holder and its deflector feed
 * the steal recorder through the same block. A change of possession resets the block and carries
 * over just two counts.
 */
#include "gameplay/rules/stats/shot_box_records.h"
#include "gameplay/reactions/tracker_events.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/ball_credit.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/coach/game_callbacks.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/multianim/tendencies/matchup_stats.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/stats/stat_hooks.h"

namespace shot_box_records_local {
// Zeroed at load, which differs from the cleared state: Rules_ResetShotBlock puts in the FLT_MAX
// clock and the -1 credit marker.
RULES_SHOT_BLOCK block = {};
// A ball without this flag opens no record unless a suppression word is set, and its basket is not
// recorded.
constexpr uint32_t kCounts = 0x200u;
constexpr uint32_t kThree = 0x400u;
// The order the made field goals walk the contexts in.
constexpr int32_t kTwoOrder[] = {0, 2, 1, 3, 4, 5, 6, 7};
// Context 1, the lane, is left out, so a three never writes the lane counters.
constexpr int32_t kThreeOrder[] = {2, 0, 3, 4, 5, 6, 7};
// The shot note's highlight bit of each context (-1: none).
constexpr int32_t kHighlightBits[RULES_SHOT_CONTEXTS] = {1, 2, -1, 7, 8, 3, 4, 9};
// Does nothing for a context without a bit (context 2) or while the presentation service is
// absent.
void Highlight(int32_t context) {
  const RULES_SCORING_SERVICES* sv = Rules_GetScoringServices();
  if (kHighlightBits[context] >= 0 && sv && sv->Presentation_SetShotNoteBit)
    sv->Presentation_SetShotNoteBit(kHighlightBits[context]);
}

int32_t Period() { return Rules_GetState()->period; }
// Any one of the three words stops a miss from being recorded; the recorders of makes look at
// single words instead.
bool Suppressed() { return block.suppression[0] || block.suppression[1] || block.suppression[2]; }
// Row 0 holds the whole game, so an amount goes to the current period's row and again to row 0. In
// row 2, an amount of 3 raises rows 2 and 0 by 3 each. The test for row 0 keeps the amount from
// being added twice there, and a negative row writes nothing.
void Add(BoxScoreBlock* box, int32_t counter, int32_t amount) {
  const int32_t row = Player_GetBoxScoreRow(Period());
  if (!box || row < 0) return;
  box->period_rows[row][counter] = static_cast<uint16_t>(box->period_rows[row][counter] + amount);
  if (row != 0) box->period_rows[0][counter] = static_cast<uint16_t>(box->period_rows[0][counter] + amount);
}
// The same period-and-game rule as Add, for six plain totals in a player's tally.
void AddTotal(int32_t (&values)[6], int32_t amount) {
  const int32_t row = Player_GetBoxScoreRow(Period());
  if (row < 0) return;
  values[row] += amount;
  if (row != 0) values[0] += amount;
}
// The same rule as Add, for the grouped counters such as steals and credits.
void AddGroup(BoxScoreBlock* box, int32_t group, int32_t amount) {
  const int32_t row = Player_GetBoxScoreRow(Period());
  if (!box || row < 0) return;
  box->period_groups[row][group] = static_cast<uint16_t>(box->period_groups[row][group] + amount);
  if (row != 0) box->period_groups[0][group] = static_cast<uint16_t>(box->period_groups[0][group] + amount);
}
void Tally(const GAME_ACTOR* a, int32_t event, float amount) {
  if (a) Rules_AddTeamTally(a->team, event, amount);
}
// A make ends the run of misses of its kind and Missed does the reverse, so after either call one
// of the two counts is 0. Three makes and then a miss leave made 0 and missed 1. A null set of
// streaks is skipped, so callers pass lookups straight in.
void Made(RULES_STREAKS* s, int32_t kind) {
  if (!s) return;
  ++s->made[kind];
  s->missed[kind] = 0;
}
void Missed(RULES_STREAKS* s, int32_t kind) {
  if (!s) return;
  ++s->missed[kind];
  s->made[kind] = 0;
}
RULES_STREAKS* PlayerStreaks(const GAME_ACTOR* a) {
  RULES_PLAYER_TALLY* t = Rules_GetPlayerTally(a);
  return t ? &t->streaks : nullptr;
}
RULES_STREAKS* TeamStreaks(const GAME_ACTOR* a) {
  RULES_TEAM_STATS* t = a ? Rules_GetTeamStatsOf(a->team) : nullptr;
  return t ? &t->streaks : nullptr;
}
// A player without a tally counts as unmarked.
bool Marked(const GAME_ACTOR* a) {
  const RULES_PLAYER_TALLY* t = Rules_GetPlayerTally(a);
  return t && t->mark;
}
// The two source words go together with contexts 0 and 2. Were the words left set, the next shot
// opened in this possession would raise both contexts again.
void ClearAfterMake() {
  block.context[0] = block.context[2] = 0;
  block.live_play_word = block.flag2_word = 0;
}
// The made contexts of a field goal worth `points`; two-point makes also
// credit the lane context and note the contexts' highlight bits.
void CountMadeContexts(BoxScoreBlock* box, const GAME_ACTOR* shooter, const int32_t* order, int32_t n,
                       int32_t points, bool highlight) {
  // Contexts overlap, and each one that is set gets the full points: a two with contexts 0 and 4
  // set adds 2 to both. The context points can therefore sum to more than the shot was worth.
  for (int32_t i = 0; i < n; ++i) {
    const int32_t f = order[i];
    if (!block.context[f]) continue;
    if (highlight) Highlight(f);
    Add(box, Rules_BoxContextAttempts(f), 1);
    Add(box, Rules_BoxContextMade(f), 1);
    Add(box, Rules_BoxContextPoints(f), points);
    // Contexts 0 and 1 are the two that also feed the team's tallies.
    if (f == 0) Tally(shooter, RULES_TEAM_EVENT_CONTEXT0_POINTS, static_cast<float>(points));
    if (f == 1) Tally(shooter, RULES_TEAM_EVENT_LANE_POINTS, static_cast<float>(points));
  }
}
// The nearest team-mate's distance from the shooter (FLT_MAX alone).
float NearestTeammate(const GAME_ACTOR* shooter) {
  // FLT_MAX stays in place when there is no team or no team-mate, so a lone shooter passes any
  // minimum-distance test.
  float best = FLT_MAX;
  if (!shooter->team) return best;
  const float* p = Actor_GetPositionOrOrigin(shooter);
  for (GAME_ACTOR* a = shooter->team->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (a == shooter) continue;
    const float* q = Actor_GetPositionOrOrigin(a);
    // Height is ignored. Squared distances are compared, and the one square root is taken at the
    // end.
    const float dx = q[0] - p[0], dz = q[2] - p[2];
    best = std::min(best, dx * dx + dz * dz);
  }
  return best == FLT_MAX ? best : std::sqrt(best);
}
}  // namespace shot_box_records_local

namespace SBR = shot_box_records_local;

// Hands out the live block itself, so a caller's writes take effect at once.
RULES_SHOT_BLOCK* Rules_GetShotBlock() { return &SBR::block; }
int32_t Rules_IsShotFromLivePossession() { return SBR::block.context[0] ? 1 : 0; }

void Rules_ClearShotBlock() {
  // Runs before the reset, while the block still describes the possession that is ending.
  Rules_StatOnPossessionEvent();
  // Both counts are read before the reset wipes them. With 4 possessions counted and 2 shots
  // taken, the new block starts at possession 5 with previous shots 2 and current shots 0.
  const int32_t possessions = SBR::block.possession_count + 1;
  const int32_t shots = SBR::block.shots_in_possession;
  // This also empties the ball-loss slot, so the holder has to be noted after it.
  Rules_ResetShotBlock();
  SBR::block.possession_count = possessions;
  SBR::block.previous_possession_shots = shots;
  // The new possession's holder (the catch that changed it) is the one who
  // can lose the ball.
  if (const GAME_BALL* ball = Ball_GetCurrentBall()) Rules_NoteBallHolder(ball->holder);
}

int32_t Rules_GetPreviousPossessionShots() { return SBR::block.previous_possession_shots; }

void Rules_ResetShotBlock() {
  SBR::block = RULES_SHOT_BLOCK{};
  SBR::block.clock_at_release = FLT_MAX;
  // Possessions count up from 0, so -1 matches none of them and no credit is pending.
  SBR::block.credit_possession = -1;
}

// Closes the previous shot first and opens the new one last. A call that returns early therefore
// leaves no owner, and a later miss finds no record to write.
void Rules_OpenShotRecord(GAME_ACTOR* shooter, GAME_BALL* ball, float contest) {
  RULES_SHOT_BLOCK& b = SBR::block;
  // A shot gives the ball up without losing it.
  b.ball_loss_slot = nullptr;
  b.stealer_slot = nullptr;
  Rules_StatOnShotStart(shooter);
  // The matchup hooks credit the miss of the last shooter.
  MultiAnim_SetMatchupShooter(shooter);
  const float now = Rules_GetGameClock();
  b.owner = nullptr;
  b.clock_at_release = FLT_MAX;
  b.per_shot_words[0] = b.per_shot_words[1] = 0;
  if (!shooter || !ball) return;
  // A ball that does not count still opens a record while a suppression word is set.
  if (!(ball->flags & SBR::kCounts) && !SBR::Suppressed()) return;
  // The context flags.
  b.context[0] = b.live_play_word ? 1 : 0;
  b.context[1] = Rules_IsPointInLane(Actor_GetPositionOrOrigin(shooter), 0.0f) ? 1 : 0;
  b.context[2] = b.flag2_word ? 1 : 0;
  // An open look needs a contest of 0 or less and no team-mate nearer than the open-shot distance.
  // A contest of 0.4 sets neither this context nor the contested one, which starts at 0.7.
  b.context[3] = contest <= 0.0f && SBR::NearestTeammate(shooter) >= RULES_OPEN_SHOT_DISTANCE ? 1 : 0;
  b.context[4] = contest >= RULES_CONTESTED_SHOT ? 1 : 0;
  // Cleared so that values from the former shot are not counted for this one.
  b.context[5] = b.context[6] = b.context[7] = 0;
  // Copies the window's state at the release, so a later change of the window does not alter the
  // mark.
  Rules_GetPlayTally()->fast_break_mark = Rules_GetPlayTally()->window_active;
  b.game_clock_at_release = now;
  const bool free_throw = Rules_GetState()->free_throw_in_flight != 0;
  // A free throw counts only when the possession already has a shot: from 0 it leaves 0, from 1 it
  // makes 2.
  if (!free_throw || b.shots_in_possession > 0) ++b.shots_in_possession;
  b.owner = shooter;
  // Takes the clock that runs out first. With 9 s of game and 14 s on the shot clock it stores 9.
  // While the shot clock is inactive its full length stands in for it.
  b.clock_at_release = std::min(now, Rules_IsShotClockActive() ? Rules_GetShotClock() : Rules_GetShotClockLength());
}

// Writes the shooter's attempt and make together, since Rules_RecordMissedShot writes attempts for
// misses alone.
void Rules_RecordFieldGoal(GAME_ACTOR* shooter, GAME_BALL* ball) {
  BoxScoreBlock* box = Rules_AreBoxStatsKept() ? Rules_GetPlayerGameRecord(shooter) : nullptr;
  if (box && !SBR::block.suppression[2]) {
    const RULES_STATE* r = Rules_GetState();
    const bool three = ball && (ball->flags & SBR::kThree);
    const bool free_throw = r->free_throw_in_flight != 0;
    Rules_AddTwoPointMade(box, Player_GetBoxScoreRow(SBR::Period()));
    SBR::Add(box, BOX_TWO_ATTEMPTS, 1);
    Rules_AddPlayerGameStat(shooter, RULES_COUNTER_TWO_ATTEMPTS, 1);
    Rules_AddPlayerGameStat(shooter, RULES_COUNTER_TWOS_MADE, 1);
    // The tally gets a fixed 2 here, while the contexts below use the rules' current two-point
    // value.
    if (RULES_PLAYER_TALLY* t = Rules_GetPlayerTally(shooter)) SBR::AddTotal(t->shot_kind_points, 2);
    if (three) SBR::Tally(shooter, RULES_TEAM_EVENT_THREE, 1.0f);
    SBR::Tally(shooter, free_throw ? RULES_TEAM_EVENT_FREE_THROW : RULES_TEAM_EVENT_FIELD_GOAL, 1.0f);
    SBR::CountMadeContexts(box, shooter, SBR::kTwoOrder, 8, r->two_point_value, true);
    // The ball's three flag is tested before the free throw, and the result is used just for a
    // marked shooter's own counter.
    const int32_t points = three ? r->three_point_value : free_throw ? r->free_throw_value : r->two_point_value;
    if (SBR::Marked(shooter)) SBR::Add(box, BOX_MARKED_POINTS, points);
    SBR::Tally(shooter, RULES_TEAM_EVENT_MADE_FIELD_GOAL, 1.0f);
    // A marked shooter's points go to his separate counter and are kept out of the team's points
    // tally.
    if (!SBR::Marked(shooter)) SBR::Tally(shooter, RULES_TEAM_EVENT_POINTS, 2.0f);
    // Rebuilt after the writes above so that the summaries include them.
    Rules_RebuildTeamSummaries();
  }
  // Runs even when no statistics are kept, since the live-play and context words belong to the
  // shot and not to the box score.
  SBR::ClearAfterMake();
}

void Rules_RecordThreePointer(GAME_ACTOR* shooter) {
  BoxScoreBlock* box = Rules_AreBoxStatsKept() ? Rules_GetPlayerGameRecord(shooter) : nullptr;
  if (box && !SBR::block.suppression[2]) {
    const RULES_STATE* r = Rules_GetState();
    Rules_AddThreePointMade(box, Player_GetBoxScoreRow(SBR::Period()));
    SBR::Add(box, BOX_THREE_ATTEMPTS, 1);
    Rules_AddPlayerGameStat(shooter, RULES_COUNTER_THREE_ATTEMPTS, 1);
    Rules_AddPlayerGameStat(shooter, RULES_COUNTER_THREES_MADE, 1);
    if (RULES_PLAYER_TALLY* t = Rules_GetPlayerTally(shooter)) SBR::AddTotal(t->shot_kind_points, 3);
    SBR::CountMadeContexts(box, shooter, SBR::kThreeOrder, 7, r->three_point_value, false);
    // A miss also raises the first two events, so they count attempts; the last two are raised by
    // makes alone.
    for (int32_t e : {RULES_TEAM_EVENT_THREE, RULES_TEAM_EVENT_FIELD_GOAL, RULES_TEAM_EVENT_MADE_THREE,
                      RULES_TEAM_EVENT_MADE_FIELD_GOAL})
      SBR::Tally(shooter, e, 1.0f);
    if (!SBR::Marked(shooter)) SBR::Tally(shooter, RULES_TEAM_EVENT_POINTS, 3.0f);
    Rules_RebuildTeamSummaries();
  }
  SBR::ClearAfterMake();
}

void Rules_RecordMadeBasket(GAME_ACTOR*, GAME_BALL* ball, GAME_ACTOR* scorer) {
  if (!ball || !scorer || !(ball->flags & SBR::kCounts)) return;
  // The game type hears of the basket before the block changes below.
  GameType_OnBasketScored(scorer, ball);
  GameType_OnThreePointBallEvent(scorer, ball, 3);
  GameType_OnDunkBallEvent(scorer, ball, 3);
  RULES_SHOT_BLOCK& b = SBR::block;
  const RULES_STATE* r = Rules_GetState();
  const bool free_throw = r->free_throw_in_flight != 0;
  // An unsuppressed free throw takes neither branch and leaves the word as the last basket set it.
  if (b.suppression[0]) {
    b.extra_word = 1;
  } else if (!free_throw) {
    b.extra_word = 0;
  }
  // The scorer can differ from the player who opened the record, so ownership moves to him.
  if (!b.suppression[2] && Rules_AreBoxStatsKept()) b.owner = scorer;
  const bool three = (ball->flags & SBR::kThree) != 0;
  // Here the free throw is tested first, so a ball still flagged as a three is worth the
  // free-throw value.
  const int32_t value = free_throw ? r->free_throw_value : three ? r->three_point_value : r->two_point_value;
  RULES_STREAKS* ps = SBR::PlayerStreaks(scorer);
  RULES_STREAKS* ts = SBR::TeamStreaks(scorer);
  for (RULES_STREAKS* s : {ps, ts}) {
    // Free throws have their own streak and neither extend nor break a field-goal run.
    if (free_throw) {
      SBR::Made(s, RULES_STREAK_FREE_THROW);
      continue;
    }
    // A made three leaves the streak of twos untouched, and a made two leaves that of threes.
    SBR::Made(s, RULES_STREAK_FIELD_GOAL);
    SBR::Made(s, three ? RULES_STREAK_THREE : RULES_STREAK_TWO);
  }
  if (!free_throw) {
    Rules_AddPlayerGameStat(scorer, RULES_COUNTER_FIELD_GOAL_STREAK, 1);
    if (three) Rules_AddPlayerGameStat(scorer, RULES_COUNTER_THREE_STREAK, 1);
  }
  if (RULES_PLAYER_TALLY* t = Rules_GetPlayerTally(scorer)) t->points_total += value;
  // Must run before the shot count is zeroed below. A miss followed by a made two has a count of 2
  // and adds 2 repeat points. The value test keeps out baskets worth less than a two.
  if (b.shots_in_possession >= 2 && value >= r->two_point_value) {
    if (RULES_PLAYER_TALLY* t = Rules_GetPlayerTally(scorer)) SBR::AddTotal(t->repeat_points, value);
    SBR::Tally(scorer, RULES_TEAM_EVENT_REPEAT_SHOT, static_cast<float>(value));
  }
  if (scorer->team) Rules_RecordPlusMinus(scorer->team, value, scorer->team->opponent);
  if (RULES_TEAM_STATS* t = Rules_GetTeamStatsOf(scorer->team)) {
    // Index 0 is the run of baskets from inside the lane, index 1 the run from outside, despite
    // the variable's name. Two outside baskets and then one inside turn {0, 2} into {1, 0}.
    const int32_t in_lane = Rules_IsActorInLane(scorer, 0.0f) ? 0 : 1;
    ++t->lane_streaks[in_lane];
    t->lane_streaks[1 - in_lane] = 0;
  }
  // A finished shot leaves -1, which is distinct from the FLT_MAX of a block with no shot open.
  b.clock_at_release = -1.0f;
  b.last_basket_clock = Rules_GetGameClock();
  b.shots_in_possession = 0;
  b.credit_possession = -1;
  // The runs must take in this basket before their values are compared below.
  Rules_AddScoringRun(scorer->team, value);
  const int32_t side = scorer->team ? scorer->team->side_index : -1;
  if (float* times = Rules_GetScoringRunStartTimes(side)) {
    // Index n's run restarts when the other side's answer exceeded n.
    const int32_t* v = Rules_GetScoringRunValues(side);
    // A run equal to this basket's value holds nothing else, so it began now. After a three, an
    // entry of 3 gets the current time and an entry of 5 keeps its earlier start.
    for (int32_t n = 0; n < RULES_SCORING_RUN_VALUES; ++n)
      if (v[n] == value) times[n] = Rules_Now();
  }
}

void Rules_RecordCreditedBasket(GAME_ACTOR* scorer, GAME_ACTOR* previous_holder, GAME_BALL* ball) {
  RULES_SHOT_BLOCK& b = SBR::block;
  // The credit needs the same player in the same possession, with no second flag and no earlier
  // use.
  const bool credit = scorer && scorer == b.credit_player && b.credit_possession == b.possession_count &&
                      !b.credit_second_flag && !b.credit_used;
  // Set even when the credit is refused, so the first basket that comes through here uses up the
  // chance until the block is reset.
  b.credit_used = 1;
  if (credit) {
    if (BoxScoreBlock* box = Rules_GetPlayerGameRecord(scorer)) SBR::AddGroup(box, BOX_GROUP_CREDITS, 1);
    // The credit replaces a block, so one is taken back from the player's counter and from the
    // team's tally.
    Rules_SubtractPlayerGameStat(scorer, RULES_COUNTER_BLOCKS, 1);
    SBR::Tally(scorer, RULES_TEAM_EVENT_BLOCK, -1.0f);
  }
  // Comes last because it resets credit_possession, which the test above reads. The scorer moves
  // to the last argument.
  Rules_RecordMadeBasket(previous_holder, ball, scorer);
}

void Rules_NoteShootingFoul(GAME_ACTOR* fouled) { SBR::block.fouled_shooter = fouled; }

int32_t Rules_IsFouledShooter(const GAME_ACTOR* shooter) {
  // The note alone is not enough: the current award must belong to the same shooter and still have
  // throws left, so the answer turns 0 once they are used up.
  const RULES_FREE_THROW_AWARD& a = Rules_GetScoringState()->award;
  return shooter && SBR::block.fouled_shooter == shooter && a.shooter == shooter && a.left > 0 ? 1 : 0;
}

int32_t Rules_RecordMissedShot(GAME_BALL* ball) {
  RULES_SHOT_BLOCK& b = SBR::block;
  GAME_ACTOR* shooter = b.owner;
  const RULES_STATE* r = Rules_GetState();
  const bool free_throw = r->free_throw_in_flight != 0;
  // A fouled shooter's miss is no field-goal attempt, nor one against his
  // defender.
  const bool fouled = !free_throw && Rules_IsFouledShooter(shooter);
  // The hook hears of every miss, but gets null for a free throw or a fouled shot so that no
  // defender is credited.
  Rules_StatOnShotMissed(free_throw || fouled ? nullptr : shooter);
  // The result is also 0 while any suppression word is set or statistics are not kept.
  if (!ball || !shooter || SBR::Suppressed() || !Rules_AreBoxStatsKept()) return 0;
  if (fouled) return 1;
  const bool three = (ball->flags & SBR::kThree) != 0;
  if (three) SBR::Tally(shooter, RULES_TEAM_EVENT_THREE, 1.0f);
  SBR::Tally(shooter, free_throw ? RULES_TEAM_EVENT_FREE_THROW : RULES_TEAM_EVENT_FIELD_GOAL, 1.0f);
  BoxScoreBlock* box = Rules_GetPlayerGameRecord(shooter);
  RULES_STREAKS* streaks[] = {SBR::PlayerStreaks(shooter), SBR::TeamStreaks(shooter)};
  if (free_throw) {
    for (RULES_STREAKS* s : streaks) SBR::Missed(s, RULES_STREAK_FREE_THROW);
    Rules_AddPlayerGameStat(shooter, RULES_COUNTER_FREE_THROW_ATTEMPTS, 1);
    Rules_ClearPlayerGameStat(shooter, RULES_COUNTER_FREE_THROW_STREAK);
    SBR::Add(box, BOX_FREE_THROW_ATTEMPTS, 1);
  } else {
    // Misses add attempts without points. The contexts and their source words are not cleared
    // here, so a second shot in the possession can still count as one from live play.
    for (int32_t f = 0; f < RULES_SHOT_CONTEXTS; ++f) {
      if (!b.context[f]) continue;
      SBR::Add(box, Rules_BoxContextAttempts(f), 1);
      SBR::Highlight(f);
    }
    for (RULES_STREAKS* s : streaks) {
      SBR::Missed(s, RULES_STREAK_FIELD_GOAL);
      SBR::Missed(s, three ? RULES_STREAK_THREE : RULES_STREAK_TWO);
    }
    Rules_AddPlayerGameStat(shooter, three ? RULES_COUNTER_THREE_ATTEMPTS : RULES_COUNTER_TWO_ATTEMPTS, 1);
    Rules_ClearPlayerGameStat(shooter, RULES_COUNTER_FIELD_GOAL_STREAK);
    // A missed two also ends this live counter, whereas the tally's streak of threes above ends
    // only on a missed three.
    Rules_ClearPlayerGameStat(shooter, RULES_COUNTER_THREE_STREAK);
    SBR::Add(box, three ? BOX_THREE_ATTEMPTS : BOX_TWO_ATTEMPTS, 1);
  }
  Rules_RebuildTeamSummaries();
  return 1;
}

void Rules_NoteBallHolder(GAME_ACTOR* holder) {
  if (!holder || holder->kind != ACTOR_KIND_PLAYER) return;
  SBR::block.ball_loss_slot = holder;
  SBR::block.stealer_slot = nullptr;
}
GAME_ACTOR* Rules_GetBallLossPlayer() { return SBR::block.ball_loss_slot; }
void Rules_SetStealer(GAME_ACTOR* stealer) { SBR::block.stealer_slot = stealer; }

void Rules_NoteDeflector(GAME_ACTOR* player) {
  RULES_SHOT_BLOCK& b = SBR::block;
  // A filled slot is left alone, so the first deflector stays until the slot is cleared.
  if (!player || !player->team || b.stealer_slot) return;
  const GAME_ACTOR* loser = b.ball_loss_slot;
  if (loser && loser->team && loser->team != player->team && player->team == Rules_GetState()->defence)
    b.stealer_slot = player;
}

GAME_ACTOR* Rules_GetStealCredit(GAME_ACTOR* taker) {
  GAME_ACTOR* deflector = SBR::block.stealer_slot;
  return deflector && taker && deflector->team == taker->team ? deflector : taker;
}

void Rules_RecordSteal(GAME_ACTOR* stealer) {
  GameType_OnTrackersSteal(stealer);
  RULES_SHOT_BLOCK& b = SBR::block;
  // Emptied before the null check, so a call without a stealer still drops the stored deflector.
  b.stealer_slot = nullptr;
  if (!stealer) return;
  // The loser's code comes with his own turnover's record.
  GameType_OnStealEvent(stealer, nullptr);
  if (BoxScoreBlock* box = Rules_AreBoxStatsKept() ? Rules_GetPlayerGameRecord(stealer) : nullptr) {
    SBR::AddGroup(box, BOX_GROUP_STEALS, 1);
    Rules_AddPlayerGameStat(stealer, RULES_COUNTER_STEALS, 1);
  }
  // The player who lost the ball to the steal: his turnover.
  if (GAME_ACTOR* loser = b.ball_loss_slot; loser && loser->team != stealer->team) {
    // Emptied before the turnover is reported, so the same loss cannot be charged twice.
    b.ball_loss_slot = nullptr;
    Ball_OnTurnover(loser, RULES_TURNOVER_STEAL);
  }
  // Stands outside the box-score test, so the team's tally rises even when no box record is
  // written.
  SBR::Tally(stealer, RULES_TEAM_EVENT_STEAL, 1.0f);
  Rules_RebuildTeamSummaries();
}
