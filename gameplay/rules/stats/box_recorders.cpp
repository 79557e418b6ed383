/*
 * Keeps the statistics of the game in progress: player box records, stats for each side and a
 * tally of the current play. A recorder typically notes its event in the tally, then, if box
 * statistics are kept, raises the box and live counters and the team tallies and rebuilds the team
 * summaries; the undo routines work the other way. Rules_StartBoxScores comes first, as it
 * attaches the possession timers. Rules_StartTeamPossessionClocks then marks a change of
 * possession, and Rules_UpdateTallies advances the window, running times and minutes. Team stats
 * and tallies are static data shared by these routines.
 */
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/stats/box_score_events.h"

#include <cfloat>
#include <cstring>
#include <initializer_list>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/coach/game_callbacks.h"
#include "gameplay/players/events/team_situation.h"
#include "gameplay/players/order/frame_words.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/state/snapshot_copy.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "gameplay/rules/history/team_history.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/settings/game_settings.h"

namespace box_recorders_local {
RULES_TEAM_STATS stats[2] = {};
RULES_PLAY_TALLY tally = {};
// Parallel to the player game states: an actor's index there is its index here.
RULES_PLAYER_TALLY players[PLAYER_GAME_STATES] = {};
// Time each entry has been running without a break; it falls to 0 on an update that finds its
// running flag 0.
float running_times[20] = {};
int32_t running[20] = {};
constexpr float kQuickTurnover = 2.0f;

int32_t Period() { return Rules_GetState()->period; }
int32_t SideOf(const TEAM_GAME_RECORD* team) {
  if (!team) return -1;
  if (team == Player_GetTeamGameRecord(0)) return 0;
  if (team == Player_GetTeamGameRecord(1)) return 1;
  return -1;
}
// The box of a player whose box statistics are kept, else null.
BoxScoreBlock* KeptBox(const GAME_ACTOR* player) {
  return player && Rules_AreBoxStatsKept() ? Rules_GetPlayerGameRecord(player) : nullptr;
}
// + amount in the period's row and row 0 of a 16-bit table entry.
template <typename AT>
void Count(BoxScoreBlock* box, int32_t amount, AT at) {
  // Row 0 is the game total, so when the period's row is itself 0 the second add is skipped, or
  // the amount would count twice. Sums wrap at 16 bits, which lets the plus-minus go negative: 0
  // plus -3 is stored as 65533, the bit pattern of a signed -3.
  const int32_t row = Player_GetBoxScoreRow(Period());
  if (!box || row < 0) return;
  at(*box, row) = static_cast<uint16_t>(at(*box, row) + amount);
  if (row != 0) at(*box, 0) = static_cast<uint16_t>(at(*box, 0) + amount);
}
// - 1 unless the period's counter is 0 (then nothing changes).
template <typename AT>
bool Uncount(BoxScoreBlock* box, AT at) {
  const int32_t row = Player_GetBoxScoreRow(Period());
  if (!box || row < 0 || at(*box, row) == 0) return false;
  --at(*box, row);
  // A game entry already at 0 stays there instead of wrapping to 65535.
  if (row != 0 && at(*box, 0) > 0) --at(*box, 0);
  return true;
}
// The counter number is captured by value, so the accessor outlives this call; it gives Count and
// Uncount a reference to change in place.
auto Pair(int32_t n) {
  return [n](BoxScoreBlock& b, int32_t r) -> uint16_t& { return b.period_pairs[r][n]; };
}
auto Group(int32_t n) {
  return [n](BoxScoreBlock& b, int32_t r) -> uint16_t& { return b.period_groups[r][n]; };
}
auto RowCounter(int32_t n) {
  return [n](BoxScoreBlock& b, int32_t r) -> uint16_t& { return b.period_rows[r][n]; };
}
void AddIntToRows(int32_t (&values)[6], int32_t amount) {
  const int32_t row = Player_GetBoxScoreRow(Period());
  if (row < 0) return;
  values[row] += amount;
  if (row != 0) values[0] += amount;
}
void TeamEvent(const GAME_ACTOR* player, int32_t event, float amount) {
  if (player) Rules_AddTeamTally(player->team, event, amount);
}
void CloseWindow() {
  tally.window_active = 0;
  // FLT_MAX makes a closed window read as longer than a real limit, where 0 would read as one just
  // opened.
  tally.window_time = tally.window_holding = FLT_MAX;
}
}  // namespace box_recorders_local

namespace BRL = box_recorders_local;

RULES_TEAM_STATS* Rules_GetTeamStats(int32_t side) { return side == 0 || side == 1 ? &BRL::stats[side] : nullptr; }
// An unknown or null team gives side -1 and so a null result.
RULES_TEAM_STATS* Rules_GetTeamStatsOf(const TEAM_GAME_RECORD* team) { return Rules_GetTeamStats(BRL::SideOf(team)); }
RULES_PLAY_TALLY* Rules_GetPlayTally() { return &BRL::tally; }

RULES_PLAYER_TALLY* Rules_GetPlayerTally(const GAME_ACTOR* actor) {
  PLAYER_GAME_STATE* s = actor ? Player_GetActorGameState(actor) : nullptr;
  PLAYER_GAME_STATE* states = Player_GetGameStates();
  if (!s || !states) return nullptr;
  const ptrdiff_t i = s - states;
  return i >= 0 && i < PLAYER_GAME_STATES ? &BRL::players[i] : nullptr;
}

// Play type 3 keeps them only with option 1; the other play types keep them whatever the option.
int32_t Rules_AreBoxStatsKept() { return GameMode_GetPlayType() != 3 || GameMode_GetPlayTypeOption() == 1 ? 1 : 0; }

BoxScoreBlock* Rules_GetPlayerGameRecord(const GAME_ACTOR* actor) {
  PLAYER_GAME_STATE* s = actor ? Player_GetActorGameState(actor) : nullptr;
  return s && s->player ? &s->rules_record.box_score : nullptr;
}

void Rules_AddTeamTally(const TEAM_GAME_RECORD* team, int32_t event, float amount) {
  RULES_TEAM_STATS* t = Rules_GetTeamStatsOf(team);
  if (!t || event < 0 || event >= RULES_TEAM_TALLIES || !Rules_GetRecordingHistory(team)) return;
  t->tallies[event] += amount;
}

// ------------------------------------------------------------ recorders

void Rules_RecordDefensiveRebound(GAME_ACTOR* player) {
  if (!player) return;
  GameType_OnDefensiveReboundEvent(player);
  // These notes on the play are made even when box statistics are not kept, since that test comes
  // after them.
  BRL::tally.saved_window_time = BRL::tally.window_time;
  BRL::tally.saved_window_holding = BRL::tally.window_holding;
  BRL::tally.turnover_flag = 0;
  BoxScoreBlock* box = BRL::KeptBox(player);
  if (!box) return;
  BRL::Count(box, 1, BRL::Pair(BOX_PAIR_DEFENSIVE_REBOUNDS));
  Rules_AddPlayerGameStat(player, RULES_COUNTER_DEFENSIVE_REBOUNDS, 1);
  BRL::TeamEvent(player, RULES_TEAM_EVENT_DEFENSIVE_REBOUND, 1.0f);
  Rules_RebuildTeamSummaries();
}

void Rules_UndoDefensiveRebound(GAME_ACTOR* player) {
  BRL::tally.foul_value = 0;
  BRL::tally.foul_type1 = BRL::tally.foul_type2 = 0;
  BoxScoreBlock* box = BRL::KeptBox(player);
  if (!box) return;
  // The live counter goes down only if the box counter did, so an undo with nothing to take back
  // in this period leaves both.
  if (BRL::Uncount(box, BRL::Pair(BOX_PAIR_DEFENSIVE_REBOUNDS)))
    Rules_SubtractPlayerGameStat(player, RULES_COUNTER_DEFENSIVE_REBOUNDS, 1);
  BRL::TeamEvent(player, RULES_TEAM_EVENT_DEFENSIVE_REBOUND, -1.0f);
  Rules_RebuildTeamSummaries();
}

void Rules_RecordOffensiveRebound(GAME_ACTOR* player) {
  if (!player) return;
  GameType_OnOffensiveReboundEvent(player);
  BRL::tally.rebounder = player;
  BRL::tally.rebound_kind = 0;
  BoxScoreBlock* box = BRL::KeptBox(player);
  if (!box) return;
  BRL::Count(box, 1, BRL::Pair(BOX_PAIR_OFFENSIVE_REBOUNDS));
  Rules_AddPlayerGameStat(player, RULES_COUNTER_OFFENSIVE_REBOUNDS, 1);
  Rules_RebuildTeamSummaries();
  BRL::TeamEvent(player, RULES_TEAM_EVENT_OFFENSIVE_REBOUND, 1.0f);
  BRL::TeamEvent(player, RULES_TEAM_EVENT_DEFENSIVE_REBOUND, 1.0f);
}

void Rules_UndoOffensiveRebound(GAME_ACTOR* player) {
  BRL::tally.rebounder = nullptr;
  BRL::tally.rebound_kind = 0;
  BoxScoreBlock* box = BRL::KeptBox(player);
  if (!box) return;
  BRL::Uncount(box, BRL::Pair(BOX_PAIR_OFFENSIVE_REBOUNDS));
  Rules_SubtractPlayerGameStat(player, RULES_COUNTER_OFFENSIVE_REBOUNDS, 1);
  BRL::TeamEvent(player, RULES_TEAM_EVENT_OFFENSIVE_REBOUND, -1.0f);
  BRL::TeamEvent(player, RULES_TEAM_EVENT_DEFENSIVE_REBOUND, -1.0f);
  Rules_RebuildTeamSummaries();
}

void Rules_RecordTeamRebound(TEAM_GAME_RECORD* team) {
  BRL::tally.rebounder = nullptr;
  BRL::tally.rebound_kind = 0;
  RULES_TEAM_STATS* t = Rules_GetTeamStatsOf(team);
  if (!t || !Rules_AreBoxStatsKept()) return;
  BRL::AddIntToRows(t->team_rebounds, 1);
  Rules_RebuildTeamSummaries();
}

void Rules_NoteBlock(GAME_ACTOR* blocker, GAME_ACTOR* blocked) {
  BRL::tally.blocker = blocker;
  BRL::tally.blocked = blocked;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  // The release time identifies the shot: Rules_UndoBlock compares it exactly with the ball's,
  // which works because it is a plain copy.
  BRL::tally.blocked_shot_release = ball ? ball->release_time : 0.0f;
}

int32_t Rules_FindBlockOnShot(GAME_ACTOR** blocker, GAME_ACTOR** blocked) {
  GAME_ACTOR* b = BRL::tally.blocker;
  GAME_ACTOR* s = BRL::tally.blocked;
  // Cleared as it is read, so one noted block is recorded once; a second call returns 0 and hands
  // out nulls.
  BRL::tally.blocker = BRL::tally.blocked = nullptr;
  if (blocker) *blocker = b;
  if (blocked) *blocked = s;
  if (!b || !s) return 0;
  GameType_OnBlockEvent(b);
  BRL::CloseWindow();
  BRL::tally.recorded_blocker = b;
  BRL::tally.recorded_blocked = s;
  BRL::tally.recorded_shot_release = BRL::tally.blocked_shot_release;
  BRL::tally.blocker_team = b->team;
  BRL::tally.block_time = Rules_Now();
  BRL::tally.block_undone = 0;
  if (BoxScoreBlock* box = BRL::KeptBox(b)) {
    BRL::Count(box, 1, BRL::Group(BOX_GROUP_BLOCKS));
    Rules_AddPlayerGameStat(b, RULES_COUNTER_BLOCKS, 1);
    BRL::TeamEvent(b, RULES_TEAM_EVENT_BLOCK, 1.0f);
    Rules_RebuildTeamSummaries();
  }
  return 1;
}

void Rules_UndoBlock() {
  RULES_PLAY_TALLY& t = BRL::tally;
  const bool earlier = t.block_undone != 0;
  // Raised before the tests and lowered by the next recorded block, so a repeated call does not
  // subtract the same block twice.
  t.block_undone = 1;
  // The fouled shot is the current ball's once released; a held ball has
  // no shot a block could be on.
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || ball->holder || !ball->shooter) return;
  // A block noted but not yet recorded has reached no counter, so dropping the note undoes it.
  if (t.blocker && t.blocked == ball->shooter && t.blocked_shot_release == ball->release_time) {
    t.blocker = t.blocked = nullptr;
    return;
  }
  GAME_ACTOR* b = t.recorded_blocker;
  // The recorded block must belong to this very shot, with the same shooter and release time. A
  // block on an earlier shot stays counted.
  if (!b || earlier || t.recorded_blocked != ball->shooter || t.recorded_shot_release != ball->release_time) return;
  if (BoxScoreBlock* box = BRL::KeptBox(b)) {
    BRL::Uncount(box, BRL::Group(BOX_GROUP_BLOCKS));
    Rules_SubtractPlayerGameStat(b, RULES_COUNTER_BLOCKS, 1);
    BRL::TeamEvent(b, RULES_TEAM_EVENT_BLOCK, -1.0f);
    Rules_RebuildTeamSummaries();
  }
}

void Rules_RecordTurnover(GAME_ACTOR* player) {
  if (!player) return;
  GameType_OnTurnoverEvent(player);
  BRL::tally.turnover_flag = 1;
  if (BoxScoreBlock* box = BRL::KeptBox(player)) {
    BRL::Count(box, 1, BRL::Group(BOX_GROUP_TURNOVERS));
    Rules_AddPlayerGameStat(player, RULES_COUNTER_TURNOVERS, 1);
  }
  BRL::TeamEvent(player, RULES_TEAM_EVENT_TURNOVER, 1.0f);
  // time_mark is set when the team's possession starts. With a mark of 100 a turnover at 101.5
  // counts as quick and one at 102 does not, since the gap must be below 2.
  if (RULES_TEAM_STATS* t = Rules_GetTeamStatsOf(player->team))
    if (Rules_Now() - t->time_mark < BRL::kQuickTurnover) ++t->quick_turnovers;
  // The team's line reads its summary: rebuilt here too, or it would lag
  // until the next recorder.
  Rules_RebuildTeamSummaries();
}

// Returns 0 without recording if either actor is null, else 1, even when the box is not kept. Type
// 1 charges the player but not the team.
int32_t Rules_RecordFoul(GAME_ACTOR* fouler, GAME_ACTOR* fouled, int32_t value, int32_t type) {
  if (!fouler || !fouled) return 0;
  RULES_PLAY_TALLY& t = BRL::tally;
  t.fouler = fouler;
  t.fouled = fouled;
  t.foul_value = value;
  t.foul_type1 = type == 1 ? 1 : 0;
  t.foul_type2 = type == 2 ? 1 : 0;
  if (BoxScoreBlock* box = BRL::KeptBox(fouler)) {
    BRL::Count(box, 1, BRL::Group(BOX_GROUP_FOULS));
    Rules_AddPlayerGameStat(fouler, RULES_COUNTER_FOULS, 1);
    // The foul count and the fouled-out mark follow the box score, so the
    // forced substitution at the next dead ball takes a fouled-out player off.
    Player_UpdateFoulCount(Player_GetActorGameState(fouler));
  }
  if (type != 1 && Rules_AreBoxStatsKept()) {
    const TEAM_GAME_RECORD* team = fouler->team;
    // Under this rule bit the side comes from the chain of teammates that starts at side 0's first
    // player, not from fouler->team: a fouler found there charges side 0, one not found charges
    // side 1.
    if (GameType_TestRuleBit(2, 10)) {
      const GAME_ACTOR* a = Player_GetTeamGameRecord(0)->first_player;
      bool home = false;
      for (; a && !home; a = Actor_GetNextTeammate(a)) home = a == fouler;
      team = Player_GetTeamGameRecord(home ? 0 : 1);
    }
    if (RULES_TEAM_STATS* ts = Rules_GetTeamStatsOf(team)) BRL::AddIntToRows(ts->team_fouls, 1);
  }
  BRL::TeamEvent(fouler, RULES_TEAM_EVENT_FOUL, 1.0f);
  Rules_RebuildTeamSummaries();
  return 1;
}

namespace box_recorders_local {
// Shared by both free-throw recorders; in_play adds the context counters and the clearing of play
// flags. None of it happens when the shooter's box is not kept.
void FreeThrowMade(GAME_ACTOR* shooter, bool in_play) {
  if (!shooter) return;
  BoxScoreBlock* box = KeptBox(shooter);
  if (!box) return;
  Rules_AddPlayerGameStat(shooter, RULES_COUNTER_FREE_THROW_STREAK, 1);
  Rules_AddPlayerGameStat(shooter, RULES_COUNTER_FREE_THROW_ATTEMPTS, 1);
  Rules_AddPlayerGameStat(shooter, RULES_COUNTER_FREE_THROWS_MADE, 1);
  Count(box, 1, RowCounter(BOX_FREE_THROWS_MADE));
  Count(box, 1, RowCounter(BOX_FREE_THROW_ATTEMPTS));
  Player_AddBoxPoints(box, Rules_GetFreeThrowValue(), Period());
  const int32_t row = Player_GetBoxScoreRow(Period());
  if (row >= 1) ++box->period_totals_b[row];
  if (in_play) {
    if (tally.free_throw_context[0]) {
      // Cleared on use, so later free throws of the same award do not count another and-one.
      tally.free_throw_context[0] = 0;
      Count(box, 1, RowCounter(BOX_AND_ONES));
    }
    if (tally.free_throw_context[1]) {
      Count(box, 1, RowCounter(BOX_FAST_BREAK_FREE_THROWS));
      Count(box, 1, RowCounter(BOX_SECOND_CHANCE_FREE_THROWS));
    }
  }
  TeamEvent(shooter, RULES_TEAM_EVENT_MADE_FREE_THROW, 1.0f);
  TeamEvent(shooter, RULES_TEAM_EVENT_FREE_THROW, 1.0f);
  const RULES_PLAYER_TALLY* pt = Rules_GetPlayerTally(shooter);
  if (!pt || !pt->mark) TeamEvent(shooter, RULES_TEAM_EVENT_POINTS, 1.0f);
  Rules_RebuildTeamSummaries();
  if (in_play) {
    tally.free_throw_context[1] = 0;
    // While attempts of the award remain the turnover flag stays as it is; it is cleared once none
    // is left.
    if (Rules_GetScoringState()->award.left <= 0) tally.turnover_flag = 0;
  }
}
}  // namespace box_recorders_local

void Rules_RecordFreeThrowMade(GAME_ACTOR* shooter) { BRL::FreeThrowMade(shooter, false); }
void Rules_RecordFreeThrowMadeInPlay(GAME_ACTOR* shooter) { BRL::FreeThrowMade(shooter, true); }

namespace box_recorders_local {
void RebuildForPlay() {
  const int32_t option = GameMode_GetPlayTypeOption();
  // Wider than Rules_AreBoxStatsKept: in play type 3, options 2 and 4 also rebuild the summaries.
  if (GameMode_GetPlayType() != 3 || option == 1 || option == 2 || option == 4) Rules_RebuildTeamSummaries();
}
}  // namespace box_recorders_local

void Rules_RecordCatch(GAME_ACTOR* catcher) {
  if (!catcher) return;
  BRL::tally.catcher = catcher;
  BRL::RebuildForPlay();
}

void Rules_RecordDeflection(GAME_ACTOR* player) {
  if (!player) return;
  // Holds on to the first defender who touches the ball; later deflections, and those by the
  // offence, leave it unchanged.
  if (player->team && player->team == Rules_GetState()->defence && !BRL::tally.first_deflector)
    BRL::tally.first_deflector = player;
  BRL::RebuildForPlay();
}

void Rules_RecordPlusMinus(const TEAM_GAME_RECORD* scoring, int32_t points, const TEAM_GAME_RECORD* other) {
  if (!Rules_AreBoxStatsKept()) return;
  for (const TEAM_GAME_RECORD* team : {scoring, other}) {
    if (!team) continue;
    // One call credits one side and debits the other: 3 points give each player in the scoring
    // team's chain +3 and each in the other's -3. Either team may be null and is then skipped.
    const int32_t amount = team == scoring ? points : -points;
    for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a))
      BRL::Count(Rules_GetPlayerGameRecord(a), amount, BRL::Group(BOX_GROUP_PLUS_MINUS));
  }
}

void Rules_AdjustTeamScore(const TEAM_GAME_RECORD* team, int32_t amount) {
  RULES_TEAM_STATS* t = Rules_GetTeamStatsOf(team);
  RULES_TEAM_SUMMARY* s = Rules_GetTeamSummary(BRL::SideOf(team));
  if (!t || !s) return;
  // An amount that would take base_score below 0 is cut to -base_score: with a base of 5, -8 adds
  // -5 and -3 adds -3.
  s->adjustment += t->base_score + amount < 0 ? -t->base_score : amount;
  Rules_RebuildTeamSummaries();
}

void Rules_SetLastGainerUser(const GAME_ACTOR* player) {
  const int32_t slot = player && player->controller ? player->controller->user_slot : -1;
  BRL::tally.last_gainer_user = slot;
}
int32_t Rules_GetLastGainerUser() { return BRL::tally.last_gainer_user; }

// ------------------------------------------------------------ clocks and timing

void Rules_StartTeamPossessionClocks(TEAM_GAME_RECORD* offence, TEAM_GAME_RECORD* defence) {
  RULES_TEAM_STATS* o = Rules_GetTeamStatsOf(offence);
  RULES_TEAM_STATS* d = Rules_GetTeamStatsOf(defence);
  if (!o || !d) return;
  // The possession that ends is the new defence's: a score or a stop.
  Rules_CountPossessionStreaks(defence, 1);
  for (RULES_TEAM_STATS* t : {o, d}) {
    // The old mark moves back for both teams before the offence gets the present time; the
    // defence's mark stays 0.
    t->previous_time_mark = t->time_mark;
    t->time_mark = 0.0f;
  }
  o->time_mark = Rules_Now();
  if (Rules_AreBoxStatsKept()) {
    Rules_ResetPlayTally();
    if (o->possession_timer.timerFlags & GAMETIMER_LIVE) GameTimer_Release(&o->possession_timer);
    if (d->possession_timer.timerFlags & GAMETIMER_LIVE) GameTimer_Hold(&d->possession_timer);
    o->period_noted = BRL::Period();
    Rules_RebuildTeamSummaries();
  }
  Rules_ClearShotBlock();
  if (Rules_GetGameState() == 10) {
    BRL::tally.window_active = 1;
    BRL::tally.window_time = BRL::tally.window_holding = 0.0f;
  } else {
    BRL::CloseWindow();
  }
}

void Rules_TakeBackCourtTime(float seconds) {
  if (!(seconds > 0.0f)) return;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (PLAYER_GAME_STATE* s = Player_GetActorGameState(a)) s->rules_record.court_timer.value -= seconds;
}

void Rules_UpdateTallies(float dt) {
  RULES_PLAY_TALLY& t = BRL::tally;
  // A clock set after it ran past 0 gives the overrun back from the minutes.
  float& previous = Player_GetFrameWords()->previous_game_clock;
  // A previous_game_clock of -0.3 takes 0.3 off the court time of each player in the chain.
  // Zeroing it through the reference changes the frame words themselves, so the correction happens
  // once.
  if (previous < 0.0f) {
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (PLAYER_GAME_STATE* s = Player_GetActorGameState(a)) s->rules_record.court_timer.value += previous;
    previous = 0.0f;
  }
  const int32_t state = Rules_GetGameState();
  if (state == 8) BRL::CloseWindow();
  if (state == 10 && t.window_active) {
    t.window_time += dt;
    // Holding time is the time the ball spends in a player's hands.
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball && ball->holder) t.window_holding += dt;
    if (t.window_holding > RULES_WINDOW_HOLD_LIMIT || t.window_time > RULES_WINDOW_OPEN_LIMIT) BRL::CloseWindow();
  }
  // The window above is timed even with the clocks stopped; the running times and minutes below
  // are not.
  if (!Rules_AreClocksRunning()) return;
  for (int32_t i = 0; i < 20; ++i) BRL::running_times[i] = BRL::running[i] ? BRL::running_times[i] + dt : 0.0f;
  const int32_t period = BRL::Period();
  const int32_t row = Player_GetBoxScoreRow(period);
  if (row < 0) return;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
    RULES_PLAYER_TALLY* pt = Rules_GetPlayerTally(a);
    if (!s || !pt) continue;
    float earlier = 0.0f;
    // A period's minutes are the court timer's total less what the earlier rows hold. Periods past
    // the last row share it and are skipped by row: in period 7, on row 5, periods 5 and 6 also
    // map to row 5, so only rows 1 to 4 are taken off. With a total of 2400 and 2100 in those
    // rows, row 5 gets 300, the time of all its periods together.
    for (int32_t p = 1; p < period; ++p) {
      const int32_t r = Player_GetBoxScoreRow(p);
      if (r != row) earlier += pt->minutes[r];
    }
    const float total = s->rules_record.court_timer.value;
    pt->minutes[0] = total;
    if (row != 0) pt->minutes[row] = total - earlier;
  }
}

void Rules_ResetPlayTally() {
  const int32_t turnover = BRL::tally.turnover_flag;
  // The wipe covers the fields declared before window_active and spares those from it on, so the
  // order of the struct's fields decides what survives. turnover_flag is carried over by hand.
  std::memset(&BRL::tally, 0, offsetof(RULES_PLAY_TALLY, window_active));
  BRL::tally.turnover_flag = turnover;
}

void Rules_ResetTalliesForPeriod() {
  BRL::tally.fast_break_mark = 0;
  // Zeroed before Rules_ResetPlayTally, which carries the flag across its wipe and would otherwise
  // bring the old value back.
  BRL::tally.turnover_flag = 0;
  for (RULES_TEAM_STATS& t : BRL::stats) t.period_words[0] = t.period_words[1] = 0;
  Rules_ResetPlayTally();
  BRL::tally.rebounder = nullptr;
  BRL::tally.fouler = BRL::tally.fouled = nullptr;
  BRL::tally.foul_value = BRL::tally.foul_type1 = BRL::tally.foul_type2 = 0;
  std::memset(BRL::running_times, 0, sizeof(BRL::running_times));
  std::memset(BRL::running, 0, sizeof(BRL::running));
  if (const auto reset = Rules_GetScoringServices()->Presentation_ResetRunTracker) reset();
}

// ------------------------------------------------------------ game start

void Rules_ResetTallyBlock() {
  BRL::tally = RULES_PLAY_TALLY{};
  BRL::CloseWindow();
  // Not left at 0, which would name user slot 0.
  BRL::tally.last_gainer_user = -1;
  Player_GetFrameWords()->previous_game_clock = 0.0f;
}

void Rules_StartBoxScores() {
  Rules_ResetBoxScoreEvents();
  for (int32_t side = 0; side < 2; ++side) {
    RULES_TEAM_STATS& t = BRL::stats[side];
    // A live timer is detached before the assignment below wipes it, so that it is not overwritten
    // while still attached to the clock.
    if (t.possession_timer.timerFlags & GAMETIMER_LIVE) GameTimer_Detach(&t.possession_timer);
    t = RULES_TEAM_STATS{};
    GameTimer_Init(&t.possession_timer);
    // The timer follows the game clock, counts up and stays held until
    // Rules_StartTeamPossessionClocks releases the offence's.
    GameTimer_Attach(&t.possession_timer, Rules_GetGameClockTimer());
    t.possession_timer.timerFlags |= GAMETIMER_COUNTS_UP;
    GameTimer_Hold(&t.possession_timer);
    RULES_TEAM_SUMMARY* s = Rules_GetTeamSummary(side);
    Rules_ClearTeamSummary(s);
    // The team's record points into the summary and holds no copy, so clearing or changing the
    // summary's totals shows through it.
    Player_GetTeamGameRecord(side)->box_score = &s->totals;
  }
  // Every player of both sides starts the game with an empty box record.
  if (PLAYER_GAME_STATE* states = Player_GetGameStates())
    for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i) states[i].rules_record.box_score = BoxScoreBlock{};
  for (RULES_PLAYER_TALLY& p : BRL::players) p = RULES_PLAYER_TALLY{};
  Rules_ResetTallyBlock();
  Rules_ResetLiveCounters();
  std::memset(BRL::running_times, 0, sizeof(BRL::running_times));
  std::memset(BRL::running, 0, sizeof(BRL::running));
}

void Rules_RestartBoxScores() {
  for (RULES_TEAM_STATS& t : BRL::stats)
    if (t.possession_timer.timerFlags & GAMETIMER_LIVE) GameTimer_Detach(&t.possession_timer);
}

// Saves with mode 0 and loads with any other, so the stream's measure and check modes, 2 and 3,
// would load as well and a caller has to settle those first. The play tally and the player tallies
// are not carried.
void Rules_SnapshotTeamStats(RULES_TEAM_STATS_SNAPSHOT* snap, int32_t mode) {
  if (!snap) return;
  const bool write = mode == 0;
  auto move = [mode](auto& field, auto& image) { Rules_CopySnapshotField(mode, field, image); };
  for (int32_t side = 0; side < 2; ++side) {
    RULES_TEAM_STATS& t = BRL::stats[side];
    move(t.team_fouls, snap->team_fouls[side]);
    move(t.team_rebounds, snap->team_rebounds[side]);
    move(t.possession_timer.value, snap->timer_values[side]);
    if (write) {
      // The live bit is not saved; a load only holds or releases a timer that is already live.
      snap->timer_flags[side] = t.possession_timer.timerFlags & (GAMETIMER_HELD | GAMETIMER_COUNTS_UP);
    } else if (t.possession_timer.timerFlags & GAMETIMER_LIVE) {
      if (snap->timer_flags[side] & GAMETIMER_HELD) {
        GameTimer_Hold(&t.possession_timer);
      } else {
        GameTimer_Release(&t.possession_timer);
      }
    }
    move(t.period_words, snap->period_words[side]);
    move(t.quick_turnovers, snap->quick_turnovers[side]);
    move(t.streaks, snap->streaks[side]);
    move(t.lane_streaks, snap->lane_streaks[side]);
    move(t.time_mark, snap->time_marks[side][0]);
    move(t.previous_time_mark, snap->time_marks[side][1]);
    move(t.base_score, snap->base_scores[side]);
    move(t.tallies, snap->tallies[side]);
  }
  move(BRL::running_times, snap->running_times);
  move(BRL::running, snap->running);
  // Carried although it belongs to the frame words: a negative clock still waiting to be taken off
  // the court times would otherwise be lost.
  move(Player_GetFrameWords()->previous_game_clock, snap->previous_game_clock);
}

// Fills in only the recorders' entries and leaves the rest of the table as it was. The lambdas
// adapt the argument lists and capture nothing, so they convert to plain function pointers.
void Rules_FillRecorderServices(RULES_SCORING_SERVICES* s) {
  if (!s) return;
  s->Rules_RecordMadeBasket = [](GAME_ACTOR* shooter, GAME_BALL* ball) {
    Rules_RecordMadeBasket(ball ? ball->last_holder : nullptr, ball, shooter);
  };
  s->Rules_RecordMissedShot = [](GAME_BALL* ball) { Rules_RecordMissedShot(ball); };
  s->Rules_RecordTurnover = [](GAME_ACTOR* player, int32_t) { Rules_RecordTurnover(player); };
  s->Rules_RecordRebound = [](GAME_ACTOR* player, int32_t offensive) {
    if (offensive) {
      Rules_RecordOffensiveRebound(player);
    } else {
      Rules_RecordDefensiveRebound(player);
    }
  };
  s->Rules_UndoRebound = [](GAME_ACTOR* player, int32_t offensive) {
    if (offensive) {
      Rules_UndoOffensiveRebound(player);
    } else {
      Rules_UndoDefensiveRebound(player);
    }
  };
  s->Rules_RecordTeamRebound = &Rules_RecordTeamRebound;
  s->Rules_AwardChannel = &Rules_OnRulesChannelEvent;
  // The service carries no foul value, so 0 is noted for it and kind becomes the type.
  s->Rules_RecordFoul = [](GAME_ACTOR* fouler, GAME_ACTOR* fouled, int32_t kind) {
    Rules_RecordFoul(fouler, fouled, 0, kind);
  };
}
