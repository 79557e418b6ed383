/*
 * Answers questions about the match, schedule, standings and overlay elements, and carries out a
 * few small operations for the presentation. State kept between calls is the saved camera record,
 * the five starter lines and the team those lines were built for. The leader-row functions form a
 * chain: the slab element's team parameter gives a side, the side gives both teams' conference
 * places, and these decide which team a row shows. Starter lines must be built before their
 * getters return anything but empty values, and clearing them makes the next build start afresh.
 */
#include "presentation/overlay/presentation_script.h"

#include <cstring>
#include <initializer_list>

#include "engine/util/sort.h"
#include "gameplay/actors/core/game_actor.h"
#include "presentation/overlay/game_links.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/ranking_rows.h"
#include "gameplay/anim/state/anim_state.h"
#include "league/game_mode/season/living_season.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"
#include "gameplay/players/order/match_teams.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/history/team_stats.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/overlay/overlay_standings.h"
#include "stats/ranking/leader_tables.h"
#include "stats/value/stat_league.h"
#include "stats/value/stat_value.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/arena/arena_finals.h"
#include "presentation/replay/capture_store.h"
#include "league/game_mode/career/career_state.h"
#include "presentation/overlay/overlay_schedule.h"
#include "presentation/overlay/overlay_ui.h"
#include "ui/scene/ui_database.h"
#include "presentation/overlay/scorebug/shot_feedback.h"
#include "script/bind/script_value.h"

namespace presentation_script_local {

// clang-format off
constexpr int8_t kPlayKindCategory[80] = {
    0,  4,  4,  4,  5,  5,  5,  6,  6,  6,   // 0-9
    6,  3,  3,  8,  7,  2,  1, 15,  8,  3,   // 10-19
    8,  3,  1,  4,  3,  1,  7,  6, 18, 10,   // 20-29
    7,  9,  6,  4,  3, 13,  2,  2,  8,  4,   // 30-39
   13,  6,  2,  4, 13, 11,  4,  4,  5,  6,   // 40-49
    8,  4,  4,  2,  3, 14,  6, 10,  8, 10,   // 50-59
    4,  9,  9, 16,  0,  9,  0,  8,  7,  8,   // 60-69
    4,  3,  8,  8,  0,  5,  4, 10,  0,  6};  // 70-79
// clang-format on

struct CAMERA_RECORD {
  uint32_t words[8];
  int32_t saved;
};
CAMERA_RECORD camera;

// The points of a side over its first n quarters (4: the final score).
int32_t Points(const SCHEDULE_GAME* game, int32_t side, int32_t n) {
  // From 4 upward the recorded game score replaces the period sum, so points from periods after
  // the fourth are counted too.
  if (n >= 4) return RosterData_GetGameScore(game, side);
  int32_t sum = 0;
  for (int32_t q = 0; q < n; ++q) sum += RosterData_GetGamePeriodScore(game, side, q);
  return sum;
}

// Word k (1 second, 2 third, 3 fourth) of a value's qualifier words.
template <int32_t WORD, int32_t VALUE>
int32_t Qualify(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  // The object is only tested for presence. The write touches one word of result and leaves its
  // value and other words alone, so qualifiers for different words can be stacked on one result.
  // Negative values are stored in two's complement: -1 becomes 0xFFFFFFFF.
  if (!object || !result) return 0;
  result->reserved[WORD - 1] = static_cast<uint32_t>(VALUE);
  return 1;
}

}  // namespace presentation_script_local
namespace PSL = presentation_script_local;

int32_t Overlay_MapPlayKind(int32_t kind) {
  // A kind outside 0 to 79 gives 0, which the table also holds for kinds such as 0 and 64, so a
  // result of 0 does not tell the two apart.
  return kind >= 0 && kind < 80 ? PSL::kPlayKindCategory[kind] : 0;
}

int32_t Overlay_ClassifyGameFlow(const SCHEDULE_GAME* game) {
  // 0 means either no game or no matching pattern.
  if (!game) return 0;
  // A: the side the game's flag names, read as its winner.
  const int32_t a = Overlay_Side0Won(game) ? 0 : 1, b = 1 - a;
  // Margins are A's points minus B's after one, two and three quarters and at the end; negative
  // means A was behind.
  const int32_t d1 = PSL::Points(game, a, 1) - PSL::Points(game, b, 1);
  const int32_t d2 = PSL::Points(game, a, 2) - PSL::Points(game, b, 2);
  const int32_t d3 = PSL::Points(game, a, 3) - PSL::Points(game, b, 3);
  const int32_t d = PSL::Points(game, a, 4) - PSL::Points(game, b, 4);
  // The first match wins, so the order of the tests matters. Codes 1 to 3 are games in which A
  // came from behind. With A down 16 at the half and 12 after three quarters, the first test fails
  // because 12 is not below 4, and the result is 2 although the test for 3 would match as well.
  if (-d2 > 14 && -d3 < 4) return 1;
  if (-d3 > 9) return 2;
  if (-d2 > 14) return 3;
  // Codes 4 to 6 are the reverse, big leads by A that shrank. Up 18 at the half, up 7 after three
  // quarters and winning by 2 misses 4 and 5 and gives 6.
  if (d2 > 14 && d3 < 4) return 4;
  if (d3 > 9 && d < 4) return 5;
  if (d2 > 14 && d < 4) return 6;
  // The lead changed hands at each break: A behind after one quarter, ahead at the half, behind
  // again after three.
  if (d1 < 0 && d2 > 0 && d3 < 0) return 7;
  return 0;
}

int32_t Overlay_ClassifySeriesRound(const SCHEDULE_GAME* game) {
  const TEAMDATA* side0 = RosterData_GetGameTeam0(game);
  if (!game || !RosterData_IsGameKind3(game) || !side0) return 0;
  const int32_t round = Overlay_GetPlayoffRound(game);
  const bool conference1 = RosterRecord_GetTeamConference(side0) == 1;
  // Rounds 1 to 3 give an odd code when side 0's team is in conference 1 and an even one
  // otherwise, so round 2 gives 3 or 4. Round 4 gives 7 whatever the conference.
  if (round >= 1 && round <= 3) return 2 * round - (conference1 ? 1 : 0);
  return round == 4 ? 7 : 0;
}

int32_t Overlay_IsSeriesUndecided(const SCHEDULE_GAME* game) {
  const SCHEDULE_GAME* current = RosterData_GetCurrentScheduledGame();
  if (!game || !current || !RosterData_IsGameKind3(game) ||
      Overlay_GetPlayoffRound(game) != Overlay_GetPlayoffRound(current))
    return 0;
  const int32_t n = Overlay_CountSeriesGamesSoFar(game), c = Overlay_CountSeriesGamesSoFar(current);
  const int32_t half = Overlay_GetSeriesLength(current) / 2;
  const int32_t w1 = Overlay_GetSeriesWins(current, RosterData_GetGameTeam0(current));
  const int32_t w2 = Overlay_GetSeriesLosses(current, RosterData_GetGameTeam0(current));
  // Gives each side in turn every game between the current one and the asked one, and checks that
  // it still would not hold a majority. In a series of 7 half is 3: at 2 wins to 1, a game one
  // later gives 3 and 2, so 1 is returned; a game two later gives 4 for the leader, so 0.
  return w1 + n - c <= half && w2 + n - c <= half ? 1 : 0;
}

namespace presentation_script_local {
// Lending and reclaiming share this test, so a refused loan is also refused its reclaim as long as
// the league mode and career flag do not change in between.
bool MayLendCaptureBuffer() { return GameMode_GetLeagueMode() != 3 || GameMode_IsCareerFlagSet(); }
}  // namespace presentation_script_local

int32_t Overlay_LendCaptureBufferToArena() {
  if (!PSL::MayLendCaptureBuffer()) return 0;
  const uint32_t size = Replay_GetCaptureBufferSize();
  // Stopping capture yields the buffer, so the arena receives memory that capture has stopped
  // filling. Capture stays stopped even when the arena then declines and the result is 0.
  uint8_t* buffer = Replay_StopCapture();
  return Arena_AcquireEndResource(buffer, size, buffer) ? 1 : 0;
}

int32_t Overlay_ReclaimCaptureBuffer() {
  if (!PSL::MayLendCaptureBuffer()) return 0;
  // The arena lets go before the store relinks the piece; in the other order both would hold the
  // same memory.
  Arena_ReleaseEndResource();
  return Replay_RelinkStorePiece();
}

void Overlay_SaveCameraRecord(const uint32_t* record) {
  if (!record) return;
  // Reads eight words, so the record must be at least 32 bytes. A null record leaves an earlier
  // save in place.
  std::memcpy(PSL::camera.words, record, sizeof PSL::camera.words);
  PSL::camera.saved = 1;
}

int32_t Overlay_LoadCameraRecord(uint32_t* destination) {
  if (!destination || !PSL::camera.saved) return 0;
  // Hands back the first four of the eight saved words, so the destination needs room for 16
  // bytes. The save stays valid and can be loaded again.
  std::memcpy(destination, PSL::camera.words, 4 * sizeof(uint32_t));
  return 1;
}

// The entries from here on fix word and value at compile time: kinds go to the first qualifier
// word, offsets to the second and the flag to the third.
int32_t Overlay_QualifyKind1(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<1, 1>(o, r); }
int32_t Overlay_QualifyKind2(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<1, 2>(o, r); }
int32_t Overlay_QualifyKind3(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<1, 3>(o, r); }
int32_t Overlay_QualifyKind4(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<1, 4>(o, r); }
int32_t Overlay_QualifyOffset0(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<2, 0>(o, r); }
int32_t Overlay_QualifyOffset4(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<2, 4>(o, r); }
int32_t Overlay_QualifyOffset5(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<2, 5>(o, r); }
int32_t Overlay_QualifyOffset7(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<2, 7>(o, r); }
int32_t Overlay_QualifyOffset8(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<2, 8>(o, r); }
int32_t Overlay_QualifyOffset9(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<2, 9>(o, r); }
int32_t Overlay_QualifyOffsetMinus1(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<2, -1>(o, r); }
int32_t Overlay_QualifyOffsetMinus2(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<2, -2>(o, r); }
int32_t Overlay_QualifyOffsetMinus3(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<2, -3>(o, r); }
int32_t Overlay_QualifyOffsetMinus4(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<2, -4>(o, r); }
int32_t Overlay_QualifyOffsetMinus5(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<2, -5>(o, r); }
int32_t Overlay_QualifyOffsetMinus6(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<2, -6>(o, r); }
int32_t Overlay_QualifyOffsetMinus7(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<2, -7>(o, r); }
int32_t Overlay_QualifyOffsetMinus8(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<2, -8>(o, r); }
int32_t Overlay_QualifyOffsetMinus9(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<2, -9>(o, r); }
int32_t Overlay_QualifyOffsetMinus10(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<2, -10>(o, r); }
// Flag off stores 0, the same value Overlay_QualifierValue resets this word to.
int32_t Overlay_QualifyFlagOn(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<3, 1>(o, r); }
int32_t Overlay_QualifyFlagOff(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return PSL::Qualify<3, 0>(o, r); }

int32_t Overlay_QualifierValue(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  // A first word of 0 counts as unqualified, and result is then left untouched.
  if (!object || !result || object->reserved[0] == 0) return 0;
  // Copied out before result is written, so object and result may be the same value. An object of
  // kind 3 yields the number 3.0, itself marked as kind 1 with offset and flag cleared.
  const int32_t kind = static_cast<int32_t>(object->reserved[0]);
  Script_SetFloatValue(result, 0, static_cast<float>(kind));
  result->reserved[0] = 1;
  result->reserved[1] = 0;
  result->reserved[2] = 0;
  return 1;
}

int32_t Overlay_FacesBetterFirstRoundSeed(const TEAMDATA* team) {
  if (!team || GameMode_GetPlayType() != 1) return 0;
  const int32_t conference = RosterRecord_GetTeamConference(team);
  TEAMDATA* list[40] = {};
  float values[40] = {};
  int32_t n = 0;
  const int32_t count = GameMode_GetLeagueTeamCount();
  // The bound on n keeps the writes inside the two 40-entry arrays whatever the league's team
  // count.
  for (int32_t slot = 0; slot < count && n < 40; ++slot) {
    TEAMDATA* t = GameMode_GetTeamBySlot(slot);
    const int32_t division = t ? GameMode_GetTeamDivision(t) : -1;
    if (division < 0 || division > 5 || RosterRecord_GetTeamConference(t) != conference) continue;
    // Half the difference of the two stats: 20 and 10 give 5.0, 10 and 20 give -5.0.
    values[n] = static_cast<float>(RosterData_GetTeamCurrentStat(t, 0)) * 0.5f -
                static_cast<float>(RosterData_GetTeamCurrentStat(t, 1)) * 0.5f;
    list[n++] = t;
  }
  // The lookup below needs list and values to stay parallel after the ordering, since it reads a
  // team's value by its place.
  Overlay_OrderSeeds(list, values, n);
  for (int32_t place = 0; place < 8 && place < n; ++place) {
    if (!list[place] || list[place]->team_id != team->team_id) continue;
    // Places pair from the outside in: place 0 meets 7, place 2 meets 5. The comparison uses the
    // values and not the places, so equal values give 0, as does a partner place that no team
    // fills.
    const int32_t partner = 7 - place;
    return partner < n && values[partner] > values[place] ? 1 : 0;
  }
  return 0;
}

int32_t Overlay_TeamLeadsStat74(const TEAMDATA* team) {
  if (!Overlay_IsMatchPlayoffTeam(team)) return 0;
  const TEAMDATA* home = Player_GetHomeGameTeam();
  const TEAMDATA* away = Player_GetAwayGameTeam();
  // Sides are matched by team_id rather than by pointer. Equal values give 0 for both teams.
  const TEAMDATA* other = home && home->team_id == team->team_id ? away : home;
  if (!other) return 0;
  return Stats_GetTeamValue(team, 74, 19, 0) > Stats_GetTeamValue(other, 74, 19, 0) ? 1 : 0;
}

int32_t Overlay_GetLeaderStat() { return Overlay_GetCurrentRanking().stat; }
int32_t Overlay_GetLeaderScope() { return Overlay_GetCurrentRanking().scope; }
int32_t Overlay_IsLeaderModeTeam() { return Overlay_GetCurrentRanking().kind == STATS_RANK_TEAMS ? 1 : 0; }

PLAYERDATA* Overlay_GetLeaderPlayer(int32_t n) {
  const OVERLAY_RANKING& r = Overlay_GetCurrentRanking();
  // Without a selected ranking there is no column to look up. The ranking's scope must also be
  // turned into a scope choice before the rank query can take it.
  if (!r.selected) return nullptr;
  return Stats_GetPlayerAtRank(n, 0, r.column, Stats_FindScopeChoice(r.scope));
}

const PLAYERDATA* Overlay_FindMatchPlayerById(int32_t unique_id) {
  for (const TEAMDATA* team : {Player_GetHomeGameTeam(), Player_GetAwayGameTeam()}) {
    if (!team) continue;
    for (int32_t i = 0; i < team->player_count && i < 20; ++i) {
      const PLAYERDATA* p = team->players[i].get();
      // Only the low 16 bits count, so 0x10005 finds the player with id 5. The home team is
      // searched first and wins if both teams hold a match.
      if (p && (p->unique_id & 0xffff) == (unique_id & 0xffff)) return p;
    }
  }
  return nullptr;
}

void Overlay_RequestFlowExit() {
  // The request goes down the active children to the deepest one.
  if (Overlay_IsPresentationFlowRunning()) FLOW_STATE::RequestExit(Presentation_GetFlowRoot());
}

int32_t Overlay_IsFirstInConference(const TEAMDATA* team) {
  // The second argument selects what the rank is taken within: 1 for the conference here, 0 for
  // the whole league in the next function.
  return team && Stats_GetTeamLeagueRank(team, 1, 0, 0) == 1 ? 1 : 0;
}
int32_t Overlay_IsFirstInLeague(const TEAMDATA* team) {
  return team && Stats_GetTeamLeagueRank(team, 0, 0, 0) == 1 ? 1 : 0;
}

int32_t Overlay_BothTeamsRanked() {
  // Both conference groups must have a tenth place before the teams are asked for theirs, so a
  // table that is not filled that far gives 0.
  if (!Stats_GetTeamAtRank(10, 2, 2, 0) || !Stats_GetTeamAtRank(10, 1, 2, 0)) return 0;
  const TEAMDATA* away = Player_GetAwayGameTeam();
  const TEAMDATA* home = Player_GetHomeGameTeam();
  return away && home && Stats_GetTeamLeagueRank(away, 1, 2, 0) > 0 && Stats_GetTeamLeagueRank(home, 1, 2, 0) > 0
             ? 1
             : 0;
}

int32_t Overlay_IsLeaderInMatch(int32_t mode, int32_t column, int32_t scope_choice) {
  if (mode != 1 || !Stats_GetTeamAtRank(5, 0, column, scope_choice)) return 0;
  for (const TEAMDATA* team : {GameMode_GetHomeTeam(), GameMode_GetAwayTeam()}) {
    const int32_t rank = team ? Stats_GetTeamLeagueRank(team, 0, column, scope_choice) : 0;
    // A rank below 1 means the team has no place.
    if (rank < 1 || rank > 5) continue;
    // A rank from 1 to 5 is not enough alone: the table must also return this very team, compared
    // by pointer, at one of the five places.
    for (int32_t place = 1; place <= 5; ++place)
      if (Stats_GetTeamAtRank(place, 0, column, scope_choice) == team) return 1;
  }
  return 0;
}

TEAMDATA* Overlay_GetRankedLeader(const TEAMDATA* team, int32_t n) {
  int32_t group = 0;
  if (!team || !Stats_GetTeamGroup(&group, team, 1)) return nullptr;
  return Stats_GetTeamAtRank(n, group, 2, 0);
}

namespace presentation_script_local {

constexpr uint32_t kTeamParameter = 0xF2754BABu;  // "TEAM"
constexpr uint32_t kSlabOverlay = 0x73F8064Au;
constexpr uint32_t kBannerElements[] = {0x8BFF2A39u, 0x69AADA92u, 0x2DFC9023u};

TEAMDATA* TeamParameter(uint32_t element_hash) {
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), element_hash, nullptr);
  const OVERLAY_PARAMETER* p = e ? Overlay_FindParameter(e->parameters, kTeamParameter) : nullptr;
  // Only kind 2 is read as an object, and the object is taken to be a team, so whoever sets this
  // parameter with kind 2 must store a TEAMDATA in it.
  return p && p->kind == 2 ? static_cast<TEAMDATA*>(const_cast<void*>(Overlay_GetParameterObject(p, 0))) : nullptr;
}

// The slab's side: 1 home, 2 away, 0 neither; the next match's team of it.
int32_t SlabSide(TEAMDATA** next_match_team) {
  const TEAMDATA* named = TeamParameter(kSlabOverlay);
  int32_t side = 0;
  if (named && named == Player_GetHomeGameTeam()) side = 1;
  else if (named && named == Player_GetAwayGameTeam()) side = 2;
  // The side is found among the in-match teams and then mapped to GameMode's home or away team,
  // the record the ranking queries are given. Side 0 writes null.
  if (next_match_team) *next_match_team = side == 1 ? GameMode_GetHomeTeam() : side == 2 ? GameMode_GetAwayTeam() : nullptr;
  return side;
}

// A missing team gets place 0, which fails the tests for place 9 or lower in the row picks.
int32_t ConferenceRank(const TEAMDATA* team) { return team ? Stats_GetTeamLeagueRank(team, 1, 2, 0) : 0; }
int32_t Conference(const TEAMDATA* team) {
  int32_t group = 0;
  return team && Stats_GetTeamGroup(&group, team, 1) ? group : 0;
}

// A: the in-match team the slab names, B the other; their places.
struct ROW_PICK {
  TEAMDATA* a;
  TEAMDATA* b;
  int32_t ra, rb;
  bool same;
};
bool Pick(ROW_PICK* pick) {
  // When the slab names neither side, pick is left unwritten and callers must not use it.
  const int32_t side = SlabSide(nullptr);
  if (!side) return false;
  pick->a = side == 1 ? Player_GetHomeGameTeam() : Player_GetAwayGameTeam();
  pick->b = side == 1 ? Player_GetAwayGameTeam() : Player_GetHomeGameTeam();
  pick->ra = ConferenceRank(pick->a);
  pick->rb = ConferenceRank(pick->b);
  // Conference answers 0 for a team without a group, so two such teams count as being in the same
  // one.
  pick->same = Conference(pick->a) == Conference(pick->b);
  return true;
}
// Lets the row picks return a team and report its place in one expression; rank_out may be null.
TEAMDATA* Chosen(TEAMDATA* team, int32_t rank, int32_t* rank_out) {
  if (rank_out) *rank_out = rank;
  return team;
}

}  // namespace presentation_script_local

TEAMDATA* Overlay_GetBannerTeam() {
  // The first banner element found decides, even when it carries no team; the later ones are then
  // not consulted and the result is null.
  for (uint32_t hash : presentation_script_local::kBannerElements)
    if (Overlay_FindElement(Overlay_GetManager(), hash, nullptr)) return presentation_script_local::TeamParameter(hash);
  return nullptr;
}

const SCHEDULE_GAME* Overlay_GetBannerGame(int32_t n) {
  const TEAMDATA* team = Overlay_GetBannerTeam();
  const SCHEDULE_GAME* current = RosterData_GetCurrentScheduledGame();
  if (!team || !current || n < 1) return nullptr;
  int32_t found = 0;
  // Counting starts after the current game, so n = 1 is the team's next game, home or away, and
  // games of other teams are passed over.
  for (const SCHEDULE_GAME* g = RosterData_GetNextGame(current); g; g = RosterData_GetNextGame(g))
    if (RosterData_IsHomeTeam(g, team) || RosterData_IsAwayTeam(g, team))
      if (++found == n) return g;
  return nullptr;
}

TEAMDATA* Overlay_GetBannerOpponent(int32_t n) {
  const SCHEDULE_GAME* game = Overlay_GetBannerGame(n);
  return game ? RosterData_GetGameOpponent(game, Overlay_GetBannerTeam()) : nullptr;
}

TEAMDATA* Overlay_GetTeamLeader(int32_t n) {
  TEAMDATA* team = nullptr;
  if (!presentation_script_local::SlabSide(&team) || !team) return nullptr;
  return Overlay_GetRankedLeader(team, n);
}

TEAMDATA* Overlay_PickLeaderRow9(int32_t* rank_out) {
  namespace L = presentation_script_local;
  L::ROW_PICK p{};
  if (!L::Pick(&p)) return nullptr;
  if (p.same) {
    // With both teams in one conference and both at ninth or lower, rows 9 and 10 go to them in
    // order: places 11 and 13 put the 11th here and the 13th in row 10. With places 4 and 12 this
    // row keeps the true ninth.
    if (p.ra >= 9 && p.rb >= 9) return p.ra < p.rb ? L::Chosen(p.a, p.ra, rank_out) : L::Chosen(p.b, p.rb, rank_out);
  } else if (p.ra == 9) {
    return L::Chosen(p.a, p.ra, rank_out);
  }
  return L::Chosen(Overlay_GetTeamLeader(9), 9, rank_out);
}

TEAMDATA* Overlay_PickLeaderRow10(int32_t* rank_out) {
  namespace L = presentation_script_local;
  L::ROW_PICK p{};
  if (!L::Pick(&p)) return nullptr;
  if (p.same) {
    const bool a_low = p.ra >= 10, b_low = p.rb >= 10;
    // The lower placed of the two takes the last row, since row 9 already shows the better one.
    if (a_low && b_low) return p.ra > p.rb ? L::Chosen(p.a, p.ra, rank_out) : L::Chosen(p.b, p.rb, rank_out);
    // Only one team is tenth or lower, so it takes the row: places 9 and 12 leave the ninth in row
    // 9 and show the 12th here.
    if (a_low) return L::Chosen(p.a, p.ra, rank_out);
    if (b_low) return L::Chosen(p.b, p.rb, rank_out);
  } else if (p.ra > 10) {
    return L::Chosen(p.a, p.ra, rank_out);
  }
  return L::Chosen(Overlay_GetTeamLeader(10), 10, rank_out);
}

TEAMDATA* Overlay_GetLeaderRowTeam(int32_t row) {
  // Rows count from 0 and places from 1: row 0 is the first place and row 7 the eighth. Only the
  // last two rows can stray from the plain order.
  if (row >= 0 && row < 8) return Overlay_GetTeamLeader(row + 1);
  if (row == 8) return Overlay_PickLeaderRow9(nullptr);
  return row == 9 ? Overlay_PickLeaderRow10(nullptr) : nullptr;
}

namespace presentation_script_local {
bool RowTeamPlays(int32_t row) {
  const TEAMDATA* team = Overlay_GetLeaderRowTeam(row);
  if (!team) return false;
  for (const TEAMDATA* side : {Player_GetHomeGameTeam(), Player_GetAwayGameTeam()})
    if (side && side->team_id == team->team_id) return true;
  return false;
}
void NoteLook85(UI_SCENE_NODE* node, void* found) {
  // Only ever sets the flag, so one node with look 85 anywhere in the scene is enough; the caller
  // must start it at false.
  if (Overlay_GetTeamLook(node) == 85) *static_cast<bool*>(found) = true;
}
}  // namespace presentation_script_local

uint32_t Overlay_GetLeaderRowSegment(int32_t row) {
  return presentation_script_local::RowTeamPlays(row) ? 0x874D13CFu : 0xFEBB7184u;
}

void Overlay_MarkLeaderRowOnCourt(int32_t row, int32_t* value) {
  namespace L = presentation_script_local;
  const OVERLAY_ELEMENT* slab = Overlay_FindElement(Overlay_GetManager(), L::kSlabOverlay, nullptr);
  // The value is left as it was unless the slab is in state 4 with a UI scene; the next test also
  // wants a scene, a layout or flag 8.
  if (!value || !slab || !slab->ui_scene || slab->state != 4) return;
  if (!slab->scene && !slab->layout && !(slab->flags & 8u)) return;
  bool look85 = false;
  // Rows count from 1 here, unlike in Overlay_GetLeaderRowSegment, hence the subtraction. The mark
  // is -1, not 1.
  if (slab->scene) UiScene_VisitNodes(slab->scene, &L::NoteLook85, &look85);
  *value = look85 && L::RowTeamPlays(row - 1) ? -1 : 0;
}

void Overlay_PlayLeaderRowSegment(const MENU_ELEMENT_CONTEXT* c) {
  if (!c || !c->parameter || !c->item || c->item->kind != MENU_ITEM_SCENE) return;
  // The kind test above is what makes this cast valid.
  auto* item = reinterpret_cast<MENU_SCENE_ITEM*>(c->item);
  namespace L = presentation_script_local;
  const OVERLAY_ELEMENT* slab = Overlay_FindElement(Overlay_GetManager(), L::kSlabOverlay, nullptr);
  // Acts only while the item's time is at most 0.1, so later calls do not apply the segment again
  // to an item already playing.
  if (item->time > 0.1f || !slab || !slab->layout) return;
  const int32_t row = *static_cast<const int32_t*>(c->parameter);
  VelkoMenu_ApplyItemSegment(slab->layout, item, Overlay_GetLeaderRowSegment(row));
}

namespace presentation_script_local {

OVERLAY_STARTER_LINE starter_lines[5];
// Cache key of starter_lines, used only for pointer comparison.
const void* starter_team = nullptr;

struct STAT_PAIR {
  int32_t stat;
  float value;
};
int CompareValue(const void* a, const void* b) {
  const float x = static_cast<const STAT_PAIR*>(a)->value, y = static_cast<const STAT_PAIR*>(b)->value;
  // Explicit comparisons, because a float difference returned as an integer would lose its
  // fraction: 0.4 against 0.1 would count as a tie.
  return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace presentation_script_local

void Overlay_ClearStarterStatLines() {
  for (OVERLAY_STARTER_LINE& line : presentation_script_local::starter_lines) line = OVERLAY_STARTER_LINE{};
  presentation_script_local::starter_team = nullptr;
}

void Overlay_PickStarterStatPair(int32_t position, const float values[4], int32_t line1_first, int32_t* first_out,
                                 int32_t* second_out) {
  namespace L = presentation_script_local;
  const float s121 = values[0], s122 = values[1], s117 = values[2], s123 = values[3];
  // The pair for positions 4 and 5, and for any other position without a rule below.
  int32_t first = 121, second = 123;
  if (position == 1) {
    // Stat 121 is dropped when it is small beside 122. With 122 at 2.0 the limit is 7.0, so 6.0
    // gives 117 and 122 while 8.0 gives 121 and 117. At 1.5 or less for 122 the limit is only
    // twice its value.
    if ((s122 > 1.5f && s121 < 3.5f * s122) || s121 < 2.0f * s122) first = 117, second = 122;
    else first = 121, second = 117;
  } else if (position == 2) {
    const float a = s121, b = s117, c = 2.0f * s122;
    const bool led_by_117 = line1_first == 117;
    // Drops the weakest of 121, 117 and doubled 122. When 117 stays, it keeps the column it has in
    // the first line, so the two lines match up. With 121 at 4, 117 at 5 and 122 at 3, stat 121
    // goes, and 117 leads only if it leads the first line.
    if (a <= b && c >= a) first = led_by_117 ? 117 : 122, second = led_by_117 ? 122 : 117;
    else if (c < b) first = led_by_117 ? 117 : 121, second = led_by_117 ? 121 : 117;
    else first = 121, second = 122;
  } else if (position == 3) {
    // The weights put the four stats on one scale for the sort: 1.5 of stat 122 and 1.2 of stat
    // 123 both count as 3.0. They affect the choice only, not the values shown.
    L::STAT_PAIR pairs[4] = {{121, s121}, {117, s117}, {122, 2.0f * s122}, {123, 2.5f * s123}};
    Util_ShellSort(pairs, 4, sizeof pairs[0], &L::CompareValue, 1);
    first = pairs[0].stat;
    second = pairs[1].stat;
  }
  if (first_out) *first_out = first;
  if (second_out) *second_out = second;
}

void Overlay_BuildStarterStatLines() {
  namespace L = presentation_script_local;
  if (!Overlay_GetSubjectObject(232)) return;
  const void* team = Overlay_GetSubjectValue(232);
  // Lines are kept while the subject's team is unchanged, so new stats or a new lineup appear only
  // after a clear or a change of team.
  if (team == L::starter_team) return;
  L::starter_team = team;
  const PLAYERDATA* by_position[5] = {};
  for (int32_t id = 232; id <= 236; ++id) {
    const auto* player = static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(id));
    const int32_t position = player ? Actor_GetCourtSlot(Overlay_GetPlayerActor(player)) : 0;
    // Players without a court slot from 1 to 5 are left out; if two share a slot, the later
    // subject id wins.
    if (position >= 1 && position <= 5) by_position[position - 1] = player;
  }
  constexpr int32_t kScope = 22;
  // Must run upward from 0: the second line's choice reads the stat already picked for the first
  // line, which is 0 when that position has no player.
  for (int32_t k = 0; k < 5; ++k) {
    OVERLAY_STARTER_LINE& line = L::starter_lines[k];
    line = OVERLAY_STARTER_LINE{};
    const PLAYERDATA* p = by_position[k];
    if (!p) continue;
    auto v = [p](int32_t stat) { return Stats_GetPlayerValue(p, stat, kScope, 0); };
    const float values[4] = {v(121), v(122), v(117), v(123)};
    int32_t first = 0, second = 0;
    Overlay_PickStarterStatPair(k + 1, values, L::starter_lines[0].stats[1], &first, &second);
    // Stat 114 opens each filled line; only the other two columns vary by position.
    line.stats[0] = 114;
    line.stats[1] = first;
    line.stats[2] = second;
    line.player = p;
    for (int32_t i = 0; i < 3; ++i) line.values[i] = v(line.stats[i]);
  }
}

const PLAYERDATA* Overlay_GetStarterStatPlayer(int32_t slot) {
  return slot >= 0 && slot < 5 ? presentation_script_local::starter_lines[slot].player : nullptr;
}

int32_t Overlay_GetStarterStat(int32_t slot, int32_t index, float* value) {
  // Cleared first, so the caller gets 0.0 and stat 0 for an index out of range. An unfilled line
  // reads as zeros as well.
  if (value) *value = 0.0f;
  if (slot < 0 || slot >= 5 || index < 0 || index >= 3) return 0;
  const OVERLAY_STARTER_LINE& line = presentation_script_local::starter_lines[slot];
  if (value) *value = line.values[index];
  return line.stats[index];
}

namespace presentation_script_local {
void ShowItemWhen(const MENU_ELEMENT_CONTEXT* c, bool shown) {
  // Items of any other kind are ignored, since the cast below holds only for scene items.
  if (!c || !c->item || c->item->kind != MENU_ITEM_SCENE) return;
  VelkoMenu_SetItemVisible(reinterpret_cast<MENU_SCENE_ITEM*>(c->item), shown ? 1 : 0);
}
}  // namespace presentation_script_local

void Overlay_ShowForLivingSeason(const MENU_ELEMENT_CONTEXT* c) {
  presentation_script_local::ShowItemWhen(c, GameMode_IsLivingSeasonGame() != 0);
}
void Overlay_HideForLivingSeason(const MENU_ELEMENT_CONTEXT* c) {
  presentation_script_local::ShowItemWhen(c, GameMode_IsLivingSeasonGame() == 0);
}

int32_t Overlay_IsActorInState(const GAME_ACTOR* actor, uint32_t state_id) {
  return actor && actor->anim_state && actor->anim_state->desc && actor->anim_state->desc->id == state_id ? 1 : 0;
}

int32_t Overlay_IsActorCelebrating(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->anim_state->desc) return 0;
  const uint32_t id = actor->anim_state->desc->id;
  // Both ends count. The test relies on these state ids forming one unbroken range, so a state
  // added outside it has to be added here too.
  return id >= 182 && id <= 262 ? 1 : 0;
}

int32_t Overlay_IsAnyActorCelebrating() {
  for (const GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (Overlay_IsActorCelebrating(a)) return 1;
  return 0;
}

int32_t Overlay_IsElement07afdd23Visible() {
  const OVERLAY_ELEMENT* element = Overlay_FindElement(Overlay_GetManager(), 0x07afdd23u, nullptr);
  return element && (element->flags & OVERLAY_FLAG_VISIBLE) ? 1 : 0;
}

namespace presentation_script_local {
int32_t ZoneFlags(const PLAYERDATA* player, int32_t* hot) {
  int32_t hot_or_cold = 0;
  *hot = 0;
  if (player) Overlay_GetPlayerZoneState(player, &hot_or_cold, hot);
  return hot_or_cold;
}
}  // namespace presentation_script_local

int32_t Overlay_IsPlayerInHotOrColdZone(const PLAYERDATA* player) {
  int32_t hot = 0;
  return presentation_script_local::ZoneFlags(player, &hot) ? 1 : 0;
}
int32_t Overlay_IsPlayerInHotZone(const PLAYERDATA* player) {
  int32_t hot = 0;
  return presentation_script_local::ZoneFlags(player, &hot) && hot ? 1 : 0;
}
int32_t Overlay_IsPlayerInColdZone(const PLAYERDATA* player) {
  int32_t hot = 0;
  // Cold means in a zone that is not hot. A player in neither zone therefore gives 0 here and in
  // the hot test, and the two are not opposites.
  return presentation_script_local::ZoneFlags(player, &hot) && !hot ? 1 : 0;
}

int32_t Overlay_IsPlayerPositionGroup(const PLAYERDATA* player) {
  // The group is the three-bit field at bits 6 to 8: a word52 of 0x100 gives 4 and passes, 0x80
  // gives 2 and does not. A null player reads as group 0 and fails.
  const uint32_t group = player ? (player->word52 >> 6) & 7u : 0u;
  return group == 1u || group == 4u ? 1 : 0;
}
