/*
 * Turns subject ids into the things they stand for: a name hash becomes an id through a table
 * checked at compile time, and an id becomes a player, an actor, a coach or a team. Player and
 * actor look-ups fall back on each other, so a guard flag in the shared subject registers stops
 * the round trip after one turn. Team look-ups try two id tables before the actor's team. The
 * remaining functions mostly move between a match's own copies of players and teams and the
 * league's roster rows, which differ in address but share ids, or work out season dates.
 */
#include "presentation/overlay/presentation_subjects.h"

#include <array>
#include <iterator>

#include "audio/speech/commentary_requests.h"
#include "engine/hash/name_hash.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/match_teams.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/trade_history.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "presentation/events/event_queries.h"
#include "presentation/events/possession_events.h"
#include "presentation/hud/league_data.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/game_links.h"
#include "presentation/overlay/presentation_script.h"
#include "presentation/overlay/ranking_rows.h"
#include "presentation/overlay/holidays.h"
#include "presentation/overlay/match_presentation.h"
#include "presentation/overlay/overlay_schedule.h"
#include "presentation/overlay/subject_registers.h"
#include "presentation/overlay/subject_resolvers.h"
#include "presentation/overlay/subject_table.h"
#include "presentation/replay/director_events.h"
#include "stats/ranking/leader_tables.h"
#include "stats/context/stat_context.h"
#include "stats/value/stat_value.h"
#include "ui/menu/user_slots.h"

namespace presentation_subjects_local {

constexpr int32_t kRows = static_cast<int32_t>(std::size(kOverlaySubjectRows));
// With as many rows as ids, the range and duplicate tests below also prove that no id is missing.
static_assert(kRows == OVERLAY_SUBJECT_LAST, "one row per subject id");

// Every row's hash is its name's (ids 1 and 1315 keep their known hashes),
// the hashes ascend strictly (so they are distinct and the binary search
// holds), and every id appears once.
consteval bool TableHolds() {
  std::array<bool, OVERLAY_SUBJECT_LAST + 1> seen{};
  for (int32_t i = 0; i < kRows; ++i) {
    const OVERLAY_SUBJECT_ROW& r = kOverlaySubjectRows[i];
    // The range test must come first, because the id then indexes seen.
    if (r.id < 1 || r.id > OVERLAY_SUBJECT_LAST || seen[r.id]) return false;
    seen[r.id] = true;
    if (i > 0 && kOverlaySubjectRows[i - 1].hash >= r.hash) return false;
    if (r.id == 1 ? r.hash != 0x7DB10271u : r.id == OVERLAY_SUBJECT_LAST ? r.hash != 0x6B4EE0F5u
                                                                         : r.hash != Util_HashNameConst(r.name))
      return false;
  }
  return true;
}
static_assert(TableHolds(), "the subject table is sorted, distinct and by name");
static_assert("TEAM_DEFENSE"_kzhash == 0x4898AF04u && "MASCOT"_kzhash == 0xD7149C1Au, "the program's two names");

// Where the rows of each value of the hash's top 12 bits start: the search
// runs over those few rows (none or one mostly) instead of the whole table.
constexpr int32_t kTopBits = 12;
constexpr int32_t kTops = 1 << kTopBits;
constexpr std::array<uint16_t, kTops + 1> kTopStart = [] {
  // Entry t is the first row whose top bits are at least t, and the extra last entry is kRows, so
  // the entry after the highest value can be read too. A hash of 0x7DB10271 has top bits 0x7DB and
  // is searched from start[0x7DB] up to, but not including, start[0x7DC].
  std::array<uint16_t, kTops + 1> start{};
  int32_t row = 0;
  for (int32_t t = 0; t <= kTops; ++t) {
    while (row < kRows && static_cast<int32_t>(kOverlaySubjectRows[row].hash >> (32 - kTopBits)) < t) ++row;
    start[t] = static_cast<uint16_t>(row);
  }
  return start;
}();

struct RANGE {
  int32_t first, last, kind;
};
constexpr RANGE kKindRanges[] = {
    {1, 1102, 1},     {1103, 1196, 2}, {1197, 1208, 3}, {1209, 1213, 4}, {1214, 1239, 5}, {1240, 1240, 1},
    {1241, 1244, 2},  {1245, 1252, 1}, {1253, 1253, 5}, {1254, 1259, 1}, {1260, 1273, 2}, {1274, 1274, 0},
    {1275, 1284, 1},  {1285, 1305, 2}, {1306, 1307, 3}, {1308, 1315, 1},
};
// The ranges must meet without gaps up to the last id, because an id left out would silently read
// as kind 0. Entry 0 gets 5, the kind also given for ids outside the table.
constexpr std::array<uint8_t, OVERLAY_SUBJECT_LAST + 1> kKinds = [] {
  std::array<uint8_t, OVERLAY_SUBJECT_LAST + 1> k{};
  k[0] = 5;
  for (const RANGE& r : kKindRanges)
    for (int32_t id = r.first; id <= r.last; ++id) k[id] = static_cast<uint8_t>(r.kind);
  return k;
}();

OVERLAY_SUBJECT_REGISTERS& R() { return *Overlay_GetSubjectRegisters(); }

TEAMDATA* MatchTeam(int32_t side) { return side == 0 ? Player_GetHomeGameTeam() : Player_GetAwayGameTeam(); }
TEAMDATA* SetUpTeam(int32_t side) { return side == 0 ? GameMode_GetHomeTeam() : GameMode_GetAwayTeam(); }
// The in-match copy during a match, else the roster row of the set-up.
TEAMDATA* SideTeam(int32_t side) {
  TEAMDATA* match = MatchTeam(side);
  return match ? match : SetUpTeam(side);
}
// Compares addresses, so only the very row the team lists is found, not another copy with the same
// id. The cap of 20 bounds the walk even if player_count is larger.
bool ListHolds(const TEAMDATA* team, const void* player) {
  if (!team || !player) return false;
  for (int32_t i = 0; i < team->player_count && i < 20; ++i)
    if (team->players[i].get() == player) return true;
  return false;
}
// The side whose in-match list holds the player; -1 none.
int32_t MatchSideOf(const void* player) {
  for (int32_t side = 0; side < 2; ++side)
    if (ListHolds(MatchTeam(side), player)) return side;
  return -1;
}

// Ids 1275..1284: the ones the look-up itself answers; false for the others.
bool FixedPlayer(int32_t id, PLAYERDATA** out) {
  // True with a null player is a final answer: the object look-up then returns null without asking
  // the resolver or the actor.
  switch (id) {
    case 1280: {
      // Career mode only: the in-match form of the career player.
      const PLAYERDATA* career = GameMode_GetLeagueMode() == 3 ? GameMode_GetCareerPlayer() : nullptr;
      *out = career ? Overlay_GetMatchPlayer(career) : nullptr;
      return true;
    }
    case 1281:
    case 1282: *out = R().player1; return true;
    case 1283: *out = R().player2; return true;
    case 1284: *out = R().player3; return true;
    case 1275:
      *out = const_cast<PLAYERDATA*>(static_cast<const PLAYERDATA*>(Audio_GetCommentarySubjectPlayer()));
      return true;
    default: break;
  }
  if (id >= 1276 && id <= 1279) {
    // The reel item's and the director's players are not kept by those
    // subsystems yet.
    *out = nullptr;
    return true;
  }
  return false;
}

// Ids 1269..1273: the five teams ranked for player register 1 by stat 114.
TEAMDATA* RankedTeam(int32_t rank) {
  OVERLAY_SUBJECT_REGISTERS& r = R();
  // The five teams are reused while register 1 still names the player they were ranked for, so
  // asking for 1269 to 1273 in turn ranks the league once.
  if (r.ranking_key == r.player1) return r.ranked[rank];
  struct SLOT {
    float value;
    TEAMDATA* team;
  } slots[5];
  // Lower values rank first, and 10000 marks an empty slot that any smaller value can take. Teams
  // A 12, B 8 and C 12, met in that order, end as B, A, C. A value of 10000 or more never enters.
  for (SLOT& s : slots) s = {10000.0f, nullptr};
  StatContext context{};
  context.kind = 1;
  context.object = r.player1;
  context.stat_id = 114;
  context.filters[0] = 1;
  context.combine = 3;
  context.selection = 6;
  for (int32_t i = 0; i < RosterData_GetTeamCount(); ++i) {
    TEAMDATA* team = RosterData_GetTeam(i);
    // Only teams whose word496 has no bit set from bit 26 up take part.
    if (!team || (team->word496 >> 26) != 0) continue;
    context.opponent = team;
    float value = 0.0f;
    // A failed value ends the ranking before the key is stored, so the next call tries again
    // instead of reusing a partial list.
    if (!Stats_GetContextValue(&context, &value)) return nullptr;
    // Written as a negated test so that a not-a-number value is left out along with zero and
    // negative ones.
    if (!(value > 0.0f)) continue;
    // Before the first slot whose value is greater: equal values keep the
    // earlier team first; the last slot falls out.
    for (int32_t k = 0; k < 5; ++k) {
      if (!(slots[k].value > value)) continue;
      // Shifts from the back, so each slot is copied before it is overwritten.
      for (int32_t m = 4; m > k; --m) slots[m] = slots[m - 1];
      slots[k] = {value, team};
      break;
    }
  }
  // With fewer than five qualifying teams the remaining places are null.
  for (int32_t k = 0; k < 5; ++k) r.ranked[k] = slots[k].team;
  r.ranking_key = r.player1;
  return r.ranked[rank];
}

// Matches by address or by team id, so register 1 may hold either the in-match copy or the roster
// row. The null test must come first, since a missing side team is null as well and would compare
// equal. A team on neither side gives null.
TEAMDATA* OtherOfTeam1() {
  const TEAMDATA* t = R().team1;
  if (!t) return nullptr;
  if (t == SideTeam(0) || t->team_id == (SideTeam(0) ? SideTeam(0)->team_id : -1)) return SideTeam(1);
  if (t == SideTeam(1) || t->team_id == (SideTeam(1) ? SideTeam(1)->team_id : -1)) return SideTeam(0);
  return nullptr;
}

// Accepts a null game, so the result of a schedule search that found nothing can be passed
// straight in.
TEAMDATA* OpponentIn(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  return game && team ? RosterData_GetOtherGameTeam(game, team) : nullptr;
}
TEAMDATA* ListGameSide(const SCHEDULE_GAME* game, int32_t side) {
  if (!game) return nullptr;
  return side == 0 ? RosterData_GetGameTeam0(game) : RosterData_GetGameTeam1(game);
}
// Ids 1144..1163: the around-the-league show's current game (while its
// data are ready), the current page's entries 0..3, the page's and the
// list's best games, and each award side's best game (while enabled).
const SCHEDULE_GAME* LeagueShowGame(int32_t id) {
  // The tests run upward, so each needs only its upper bound. Ids come in pairs, one for each side
  // of a game: 1150 and 1151 both give page entry 1, as (1150 - 1148) / 2 and (1151 - 1148) / 2
  // round down to it.
  if (id <= 1147) return Presentation_IsLeagueDataReady() ? Presentation_GetCurrentLeagueGame() : nullptr;
  if (id <= 1155) return Presentation_GetLeagueListEntry((id - 1148) / 2);
  if (id <= 1157) return Presentation_GetBestLeagueListCurrentPageGame();
  if (id <= 1159) return Presentation_GetBestLeagueListGame();
  return Presentation_AreAwardsEnabled() ? Presentation_GetAwardBestGame(id <= 1161 ? 0 : 1) : nullptr;
}

// Ids 1260..1305 but 1274..1284; false for the others.
bool FirstTeamTable(int32_t id, TEAMDATA** out) {
  // The next and previous game searches below all start from this game; without one their ids
  // still answer true, with a null team.
  const SCHEDULE_GAME* current = RosterData_GetCurrentScheduledGame();
  *out = nullptr;
  switch (id) {
    case 1260: *out = SideTeam(0); return true;
    case 1261: *out = SideTeam(1); return true;
    case 1262:
    // The lower id goes with the away side: 1262 gives the away team's next opponent and 1263 the
    // home team's. The same holds for 1264 and 1265 with the previous game.
    case 1263: {
      TEAMDATA* team = Overlay_GetRosterTeam(SideTeam(id == 1262 ? 1 : 0));
      if (current && team) *out = OpponentIn(RosterData_GetNextGameOfTeam(current, team), team);
      return true;
    }
    case 1264:
    case 1265: {
      TEAMDATA* team = Overlay_GetRosterTeam(SideTeam(id == 1264 ? 1 : 0));
      if (current && team) *out = OpponentIn(RosterData_GetPreviousGameOfTeam(current, team), team);
      return true;
    }
    // The register's team is turned into its roster row by id first; each of the four ids then
    // runs its own schedule search from that row.
    case 1266:
    case 1267:
    case 1268:
    case 1305: {
      TEAMDATA* team = Overlay_GetRosterTeam(R().team1);
      if (!current || !team) return true;
      if (id == 1266) *out = Overlay_FindNextOtherOpponent(current, team);
      if (id == 1267) *out = Overlay_FindOpponentAfterSeries(current, team);
      if (id == 1268) *out = OpponentIn(RosterData_GetPreviousGameOfTeam(current, team), team);
      if (id == 1305) *out = OpponentIn(Overlay_FindStrongestOpponentGame(current, team, 3), team);
      return true;
    }
    case 1285: *out = const_cast<TEAMDATA*>(static_cast<const TEAMDATA*>(Audio_GetCommentarySubjectTeam())); return true;
    case 1286: {
      TEAMDATA* team = Overlay_GetRosterTeam(static_cast<const TEAMDATA*>(Audio_GetCommentarySubjectTeam()));
      if (current && team) *out = OpponentIn(RosterData_GetNextGameOfTeam(current, team), team);
      return true;
    }
    // From here to 1295 the even id gives side 1 and the odd id side 0, the reverse of the parity
    // rule for 1144 to 1163 in the second table.
    case 1288:
    case 1289: *out = ListGameSide(Overlay_GetCurrentPromoRecord(), id == 1288 ? 1 : 0); return true;
    case 1290:
    case 1291: *out = ListGameSide(Overlay_GetFeaturedGame1(), id == 1290 ? 1 : 0); return true;
    case 1292:
    case 1293: *out = ListGameSide(Overlay_GetFeaturedGame2(), id == 1292 ? 1 : 0); return true;
    case 1294:
    case 1295: *out = ListGameSide(Overlay_GetFeaturedGame3(), id == 1294 ? 1 : 0); return true;
    // 1269 is rank 0, the team with the lowest value, and 1273 is rank 4.
    case 1269:
    case 1270:
    case 1271:
    case 1272:
    case 1273: *out = RankedTeam(id - 1269); return true;
    case 1299:
    case 1300: *out = R().team1; return true;
    case 1301: *out = R().team2; return true;
    case 1302: *out = OtherOfTeam1(); return true;
    case 1304: *out = R().team3; return true;
    // 1287, 1296 to 1298 and 1303 have no case, so they leave with true and a null team, which
    // keeps the caller from trying the actor look-up for them.
    default: break;
  }
  // The director's and the script's teams and the scheduled-game picker
  // are not kept by those subsystems yet.
  return id >= 1260 && id <= 1305 && !(id >= 1274 && id <= 1284);
}

const DIRECTOR_EVENT* CurrentEvent() { return Overlay_GetSubjectEvent(); }

// Ids 1103..1196 and 1241..1244, the second table; false for the others.
bool SecondTeamTable(int32_t id, TEAMDATA** out) {
  *out = nullptr;
  // The parity of the id picks the side: 1150 gives side 0 and 1151 side 1 of the same game.
  if (id >= 1144 && id <= 1163) {
    *out = ListGameSide(LeagueShowGame(id), id % 2);
    return true;
  }
  if (id >= 1164 && id <= 1194) {
    // Maps the id's offset to a team id, because the team ids do not follow the subject ids in
    // order: 1166 has offset 2 and gives team 1, while 1193 has offset 29 and gives team 2. The
    // array needs one entry for each of the 31 ids.
    static constexpr int16_t kFixedTeams[] = {0,  31, 1,  3,  4,  5,  6,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                              17, 18, 19, 20, 21, 22, 23, 25, 26, 24, 27, 28, 29, 2,  562};
    *out = RosterData_FindTeamById(kFixedTeams[id - 1164], nullptr);
    return true;
  }
  switch (id) {
    case 1103:
    case 1140: *out = Presentation_GetLeadingTeamAt(CurrentEvent()); return true;
    case 1104: *out = Presentation_GetTrailingTeamAt(CurrentEvent()); return true;
    case 1105: *out = Presentation_GetOffenceTeamOf(CurrentEvent()); return true;
    case 1106: *out = Presentation_GetDefenceTeamOf(CurrentEvent()); return true;
    case 1107: *out = Presentation_GetFoulingTeam(CurrentEvent()); return true;
    case 1108: {
      TEAMDATA* fouling = Presentation_GetFoulingTeam(CurrentEvent());
      *out = fouling && fouling == MatchTeam(0) ? MatchTeam(1) : MatchTeam(0);
      return true;
    }
    case 1109: *out = Presentation_GetTimeoutTeam(CurrentEvent()); return true;
    // The subtraction makes a place that counts from 1: 1110 asks for place 1 and 1114 for place
    // 5. The two groups after it count from 1 in the same way.
    case 1110:
    case 1111:
    case 1112:
    case 1113:
    case 1114: *out = Overlay_GetLeaderListTeam(id - 1109); return true;
    case 1115:
    case 1116: *out = Overlay_GetLeaderListMatchTeam(id - 1114); return true;
    case 1117:
    case 1118:
    case 1119:
    case 1120:
    case 1121: *out = Overlay_GetBannerOpponent(id - 1116); return true;
    case 1137: *out = SideTeam(0); return true;
    case 1196: *out = MatchTeam(Overlay_GetClipboardShownSide() == 0 ? 0 : 1); return true;
    case 1195: {
      TEAMDATA* home = MatchTeam(0);
      TEAMDATA* away = MatchTeam(1);
      // Both in-match teams are needed for the comparison, otherwise the answer stays null. On
      // equal values the home team is given.
      if (home && away)
        *out = Stats_GetTeamValue(away, 190, 0, 0) > Stats_GetTeamValue(home, 190, 0, 0) ? away : home;
      return true;
    }
    // Ids of this table without a case, such as 1122 to 1136 and 1241 to 1244, also answer true
    // with a null team.
    default: break;
  }
  // Coaches, referees and court-side actors (1197..1240) are not team
  // subjects: their team is their actor's.
  return (id >= 1103 && id <= 1196) || (id >= 1241 && id <= 1244);
}

}  // namespace presentation_subjects_local

namespace PSJ = presentation_subjects_local;

int32_t Overlay_FindSubjectId(uint32_t name_hash) {
  // A binary search without branches over the rows of the hash's top bits:
  // the last row whose hash is not above the one asked.
  const uint32_t top = name_hash >> (32 - PSJ::kTopBits);
  const OVERLAY_SUBJECT_ROW* base = kOverlaySubjectRows + PSJ::kTopStart[top];
  int32_t n = PSJ::kTopStart[top + 1] - PSJ::kTopStart[top];
  // An empty bucket must stop here, because base then points at a row of a later bucket or one
  // past the end of the table. 0 is no subject's id.
  if (n == 0) return 0;
  // Base moves only to a row whose hash is not above the one asked, so the row sought is never
  // left behind. For five rows n goes 5, 3, 2, 1, whichever way the comparisons fall.
  while (n > 1) {
    const int32_t half = n >> 1;
    base = base[half].hash <= name_hash ? base + half : base;
    n -= half;
  }
  // The loop ends on some row even for an unknown hash, so only equality proves a match.
  return base->hash == name_hash ? base->id : 0;
}

int32_t Overlay_GetSubjectKind(int32_t id) {
  return id < 1 || id > OVERLAY_SUBJECT_LAST ? 5 : PSJ::kKinds[id];
}

void* Overlay_GetSubjectObject(int32_t id) {
  if (id < 1 || id > OVERLAY_SUBJECT_LAST) return nullptr;
  PLAYERDATA* fixed = nullptr;
  if (PSJ::FixedPlayer(id, &fixed)) return fixed;
  OVERLAY_SUBJECT_REGISTERS& r = PSJ::R();
  // The object resolver answers at any depth; only the turn to the actor
  // look-up is guarded, so the two never ask each other without end.
  if (void* object = Overlay_ResolveSubjectObject(id)) return object;
  if (r.guard != 0) return nullptr;
  // One flag serves all ids, so while it is set a nested look-up of another id also stops at its
  // resolver. No return may come between setting and clearing it, or every later fallback would
  // answer null.
  r.guard = 1;
  GAME_ACTOR* actor = Overlay_GetSubjectActor(id);
  r.guard = 0;
  return Overlay_GetActorPlayer(actor);
}

GAME_ACTOR* Overlay_GetSubjectActor(int32_t id) {
  if (id < 1 || id > OVERLAY_SUBJECT_LAST) return nullptr;
  // The virtual director keeps no chosen actor yet.
  if (id == 1274) return nullptr;
  if (GAME_ACTOR* actor = Overlay_ResolveSubjectActor(id)) return actor;
  OVERLAY_SUBJECT_REGISTERS& r = PSJ::R();
  if (r.guard != 0) return nullptr;
  // Mirror of the object look-up. For an id that nothing resolves, the object side is asked once,
  // finds the guard set and returns null, which ends the trip.
  r.guard = 1;
  const auto* player = static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(id));
  r.guard = 0;
  return Overlay_GetPlayerActor(player);
}

void* Overlay_GetSubjectCoach(int32_t id) {
  if (id < 1 || id > OVERLAY_SUBJECT_LAST) return nullptr;
  if (id == 1306) return PSJ::R().coach1;
  if (id == 1307) return PSJ::R().coach2;
  // Ids other than the two coach registers are answered through their actor, so a subject without
  // an actor depends on what the staff look-up makes of null.
  return Overlay_GetStaffOfActor(Overlay_GetSubjectActor(id));
}

void* Overlay_GetSubjectValue(int32_t id) {
  if (id < 1 || id > OVERLAY_SUBJECT_LAST) return nullptr;
  TEAMDATA* team = nullptr;
  // True from either table is final even when the team is null. Only ids outside both tables, such
  // as those of players, reach the actor's team below.
  if (PSJ::FirstTeamTable(id, &team)) return team;
  if (PSJ::SecondTeamTable(id, &team)) return team;
  return Overlay_GetActorTeam(Overlay_GetSubjectActor(id));
}

int32_t Overlay_GetClipboardShownSide() {
  return Overlay_IsClipboardOpen() ? Overlay_GetClipboardUserSide() : CLIPBOARD_SIDE_NONE;
}

TEAMDATA* Overlay_GetLeaderListTeam(int32_t place) {
  if (place < 1 || place > 5) return nullptr;
  const void* entry = Overlay_GetRankedEntry(place);
  if (!entry) return nullptr;
  // The ranked entry is an untyped pointer, so the ranking's kind must be checked before the cast:
  // it is a team in a team ranking and is read as a player otherwise.
  if (Overlay_GetCurrentRanking().kind == STATS_RANK_TEAMS)
    return const_cast<TEAMDATA*>(static_cast<const TEAMDATA*>(entry));
  return RosterData_GetPlayerTeam(static_cast<const PLAYERDATA*>(entry));
}

TEAMDATA* Overlay_GetLeaderListMatchTeam(int32_t n) {
  int32_t kept = 0;
  for (int32_t place = 1; place <= 5; ++place) {
    // Counts places, not distinct teams. If places 1 to 5 belong to home, X, home, Y and away, n =
    // 1 gives home from place 1, n = 2 gives home again from place 3, and n = 3 gives away.
    TEAMDATA* team = Overlay_GetLeaderListTeam(place);
    if (team && Overlay_IsMatchTeam(team) && ++kept == n) return team;
  }
  return nullptr;
}

TEAMDATA* Overlay_GetTeamOfObject(const void* object) {
  if (!object) return nullptr;
  // The object's type is not known yet, so it is first compared by address with the teams of both
  // sides, which reads nothing through it.
  for (int32_t side = 0; side < 2; ++side)
    for (TEAMDATA* team : {PSJ::MatchTeam(side), PSJ::SetUpTeam(side)})
      if (team && team == object) return team;
  // Any other league team is neither side; what is left is read as a player.
  if (RosterData_GetTeamIndex(static_cast<const TEAMDATA*>(object)) >= 0) return nullptr;
  const auto* player = static_cast<const PLAYERDATA*>(object);
  // On each side the in-match team is tried before the set-up row, and side 0 before side 1; the
  // first that holds the player answers.
  for (int32_t side = 0; side < 2; ++side)
    for (TEAMDATA* team : {PSJ::MatchTeam(side), PSJ::SetUpTeam(side)})
      if (RosterData_IsPlayerOnTeam(team, player)) return team;
  // A player of neither side: his own team reference.
  return RosterData_GetPlayerIndex(player) >= 0 ? RosterData_GetPlayerTeam(player) : nullptr;
}

const PLAYERDATA* Overlay_GetRosterPlayer(const PLAYERDATA* player) {
  // A player in neither in-match list, null included, comes back unchanged. For the others, the
  // set-up team of the same side is searched for a row with the same unique id.
  const int32_t side = PSJ::MatchSideOf(player);
  const TEAMDATA* roster = side >= 0 ? PSJ::SetUpTeam(side) : nullptr;
  if (!roster) return player;
  for (int32_t i = 0; i < roster->player_count && i < 20; ++i) {
    const PLAYERDATA* p = roster->players[i].get();
    if (p && p->unique_id == player->unique_id) return p;
  }
  // Without such a row the in-match copy itself is returned, so a non-null player never turns into
  // null here.
  return player;
}

// The opposite direction: a row already in a match list is returned as it is, and any other is
// matched by unique id, home players first. Null means the player is not in the match.
PLAYERDATA* Overlay_GetMatchPlayer(const PLAYERDATA* player) {
  if (!player) return nullptr;
  if (PSJ::MatchSideOf(player) >= 0) return const_cast<PLAYERDATA*>(player);
  for (PLAYERDATA* p = Player_GetHomeFirstPlayer(); p; p = Player_GetHomeNextPlayer(p))
    if (p->unique_id == player->unique_id) return p;
  for (PLAYERDATA* p = Player_GetAwayFirstPlayer(); p; p = Player_GetAwayNextPlayer(p))
    if (p->unique_id == player->unique_id) return p;
  return nullptr;
}

int32_t Overlay_GetRosterPlayerIndex(const PLAYERDATA* player) {
  const PLAYERDATA* roster = Overlay_GetRosterPlayer(player);
  return roster ? RosterData_GetPlayerIndex(roster) : -1;
}

int32_t Overlay_GetPlayerTeamIndex(const PLAYERDATA* player) {
  // Starts from the unique id instead of the pointer, so an in-match copy leads to its league row.
  // This matters because the walk below compares addresses.
  const PLAYERDATA* roster = player ? RosterData_FindPlayerById(player->unique_id) : nullptr;
  const TEAMDATA* team = RosterData_GetPlayerTeam(roster);
  if (!team) return -1;
  // Places count from 0 in the order of the team's record, so the second player listed gets 1. -1
  // means no team or not listed.
  int32_t place = 0;
  for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(team); p; p = RosterRecord_GetNextPlayer(team, p), ++place)
    if (p == roster) return place;
  return -1;
}

TEAMDATA* Overlay_GetRosterTeam(const TEAMDATA* team) {
  // Goes by team id, so an in-match copy and its roster row lead to the same row.
  return team ? RosterData_FindTeamById(team->team_id, nullptr) : nullptr;
}

// The way back from a roster row to the copy used in play. Null is the answer for a team that is
// not playing and when there are no in-match teams.
TEAMDATA* Overlay_GetMatchTeam(const TEAMDATA* team) {
  if (!team) return nullptr;
  for (int32_t side = 0; side < 2; ++side)
    if (TEAMDATA* match = PSJ::MatchTeam(side); match && match->team_id == team->team_id) return match;
  return nullptr;
}

// Keeps the player and not his team, so the team is worked out only when the ref is resolved. The
// ref does not own the object, which must stay alive until then.
void Overlay_MakePlayerTeamRef(OVERLAY_TEAM_REF* ref, const PLAYERDATA* player) {
  if (ref) *ref = {1, player};
}
void Overlay_MakeTeamRef(OVERLAY_TEAM_REF* ref, const TEAMDATA* team) {
  if (ref) *ref = {2, team};
}

TEAMDATA* Overlay_ResolveTeamRef(const OVERLAY_TEAM_REF* ref) {
  if (!ref) return nullptr;
  // Kind 2 hands back the stored pointer untouched and may be null.
  if (ref->kind == 2) return const_cast<TEAMDATA*>(static_cast<const TEAMDATA*>(ref->object));
  if (ref->kind != 1 || !ref->object) return nullptr;
  // A player ref is looked up afresh on each call, so its answer follows the lists of that moment:
  // the in-match team if he is in one, else the league's team for him.
  const int32_t side = PSJ::MatchSideOf(ref->object);
  if (side >= 0) return PSJ::MatchTeam(side);
  return RosterData_FindTeamOfPlayer(static_cast<const PLAYERDATA*>(ref->object));
}

int32_t Overlay_GetActorClass(const GAME_ACTOR* actor) {
  // Class 3 covers both a missing actor and every kind not listed below.
  if (!actor) return 3;
  switch (actor->kind) {
    case ACTOR_KIND_PLAYER:
    case ACTOR_KIND_BENCH: return 0;
    case ACTOR_KIND_COACH:
    case ACTOR_KIND_SECOND_COACH: return 1;
    case ACTOR_KIND_REFEREE: return 2;
    default: return 3;
  }
}

PLAYERDATA* Overlay_GetActorPlayer(const GAME_ACTOR* actor) { return Overlay_GetPlayerOfActor(actor); }
TEAMDATA* Overlay_GetActorTeam(const GAME_ACTOR* actor) { return Overlay_GetGameTeamOfActor(actor); }

GAME_ACTOR* Overlay_GetNextActor(const GAME_ACTOR* actor) { return actor ? actor->next_actor : nullptr; }

GAME_ACTOR* Overlay_GetPlayerActorLink(const PLAYERDATA* player) {
  if (!player) return nullptr;
  // Compares row addresses and not ids, so another copy of the same player finds no actor here.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (Actor_GetPlayerRow(a) == player) return a;
  return nullptr;
}

PLAYERDATA* Overlay_GetActorRecord(const GAME_ACTOR* actor) { return actor ? Actor_GetPlayerRow(actor) : nullptr; }

USER_SLOT* Overlay_GetActorUserRecord(const GAME_ACTOR* actor) {
  const int32_t slot = Overlay_GetActorUserSlot(actor);
  return slot < 0 ? nullptr : VelkoMenu_GetUserSlot(slot);
}

USER_SETUP* Overlay_GetUserForPosition(int32_t side, int32_t position_kind) {
  // Without this test a side of -1 would match set-ups whose side is 0.
  if (side != 0 && side != 1) return nullptr;
  // Both arguments are one below the stored values: side 1 with position kind 0 finds a set-up
  // with side 2 and role 1. If several users fit, the lowest index wins.
  for (int32_t user = 0; user < GAMEMODE_USER_SETUPS; ++user) {
    USER_SETUP* setup = GameMode_GetUserSetup(user);
    // Set-up sides are 1 home and 2 away.
    if (setup && setup->side == side + 1 && setup->role == position_kind + 1) return setup;
  }
  return nullptr;
}

LEAGUE_DATE Overlay_GetSeasonDateMark(int32_t kind) { return kind == 0 ? 0 : Overlay_GetSeasonDateBound(kind); }

LEAGUE_DATE Overlay_GetSeasonDateBound(int32_t key) {
  // Keys 1 and 2 read entries 0 and 1 of the notable records. A missing record gives 0, the same
  // answer as for a key outside the range.
  if (key == 1 || key == 2) {
    // The date of the side's second stored record (its notable trade).
    const auto* record =
        static_cast<const TRADEHISTORYDATA*>(Overlay_GetPresentationContext().subjects.notable_any[key - 1].record);
    return record ? record->date : 0;
  }
  if (key < 3 || key > 26) return 0;
  // The season starts in October (month 9): the first year is the date's
  // year, less one before October.
  const LEAGUE_DATE today = Overlay_GetPresentationDate();
  // Months count from 0, so a date in March 2021 (month 2) gives a first year of 2020, and one in
  // November 2021 gives 2021.
  const int32_t first_year = RosterData_GetDateYear(today) - (RosterData_GetDateMonth(today) < 9 ? 1 : 0);
  // Two keys share a month, the odd one for its start and the even one for its end. With a first
  // year of 2020, key 5 has pair 1 and gives February 1, 2021 at 0:00, while key 26 has pair 11
  // and gives December 31, 2020 at 23:59.
  const int32_t pair = (key - 3) / 2;  // 0..11: January..September, then October..December
  const int32_t month = pair;  // 0-based
  const int32_t year = pair < 9 ? first_year + 1 : first_year;
  if ((key & 1) != 0) return RosterData_MakeDate(year, month, 1, 0, 0);
  // The day count is asked for the year worked out above, so the end of February is right in leap
  // years too.
  return RosterData_MakeDate(year, month, RosterData_GetDaysInMonth(year, month), 23, 59);
}
