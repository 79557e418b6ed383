// Stat requests as rule databases give them: ids, scopes and extras of any
// value, against context records filled with hostile bytes (a season line,
// a split line, a box-score line, each either side) and stat contexts whose
// numbers (kind, id, dates, filters, combine, selection, window) are
// hostile; leader queries and lookups with any kind, category, scope
// choice, group and place (a script's StatQuery, a screen's indices).
// Window stats over a director-event history filled with hostile events
// (any id, payload words that name the match's records or anything else),
// with any window stat, preset, span and play count, and the derived ids
// that read its possession records.
// No request may crash or read past a table; a value that is not
// available reads 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/memory/window.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "league/schedule/schedule_block.h"
#include "league/season/season_lines.h"
#include "league/season/split_stats.h"
#include "presentation/events/event_queries.h"
#include "presentation/events/possession_events.h"
#include "stats/availability/stat_availability.h"
#include "stats/context/stat_context.h"
#include "stats/ids/stat_ids.h"
#include "stats/ranking/leader_tables.h"
#include "stats/value/stat_by_scope.h"
#include "stats/value/stat_live.h"
#include "stats/value/stat_value.h"
#include "stats/window/window_stats.h"
#include "presentation/replay/director_events.h"

namespace {

// A cursor over the fuzz input that hands out words and whole records. Past the end it yields zero
// bytes instead of failing, so a short input still runs the full setup, and loops that should stop
// with the input must test at against size themselves.
struct READER {
  const uint8_t* data;
  size_t size, at;
  int32_t Word() {
    int32_t w = 0;
    // The first byte is the lowest, so bytes 01 02 00 00 give 513; a word cut off by the end of
    // the input keeps zeros in its upper bytes.
    for (int32_t i = 0; i < 4; ++i) w |= static_cast<int32_t>(at < size ? data[at++] : 0) << (8 * i);
    return w;
  }
  template <typename T>
  void Fill(T* record) {
    for (size_t i = 0; i < sizeof(T); ++i) reinterpret_cast<uint8_t*>(record)[i] = at < size ? data[at++] : 0;
  }
};

// Two in-match team copies of two players each, inside the address window.
struct WINDOW_WORLD {
  TEAMDATA teams[2];
  PLAYERDATA players[4];
};
// Built on the first call and kept for the life of the process, together with the service hooks it
// installs, so every input works on the same two teams and four players.
WINDOW_WORLD* World() {
  static WINDOW_WORLD* w = [] {
    auto* world = static_cast<WINDOW_WORLD*>(Window_AllocPages(sizeof(WINDOW_WORLD), 1));
    if (!world) std::abort();
    // The zero fill also starts player_count at 0, which the appending loop below relies on.
    std::memset(static_cast<void*>(world), 0, sizeof(WINDOW_WORLD));
    for (int32_t i = 0; i < 4; ++i) {
      // Players 0 and 1 join team 0 with bit 10 clear; players 2 and 3 join team 1 with it set, so
      // the bit always agrees with i / 2.
      world->players[i].word116 = i >= 2 ? 1u << 10 : 0u;
      TEAMDATA& t = world->teams[i / 2];
      t.players[t.player_count++] = &world->players[i];
    }
    // Reads the current services and replaces just two hooks, so the others stay as they were.
    // Both hooks call World() themselves and must not run until this initializer has returned:
    // re-entering the initialization of a function-local static is undefined.
    SCHEDULE_SERVICES s = RosterData_GetScheduleServices();
    s.get_home_game_team = [] { return &World()->teams[0]; };
    s.get_away_game_team = [] { return &World()->teams[1]; };
    RosterData_SetScheduleServices(&s);
    STATS_HISTORY_SERVICES h = {};
    h.oldest = Replay_GetOldestEvent;
    h.newest = Replay_GetNewestEvent;
    h.newer = Replay_GetNewerEvent;
    h.older = Replay_GetOlderEvent;
    h.id = Replay_GetEventId;
    h.stamp = [](const DIRECTOR_EVENT* n) { return n->game_time; };
    // The mask keeps any index on part 0 or 1; an index of 3 reads part 1.
    h.part = [](const DIRECTOR_EVENT* n, int32_t i) -> const void* { return n->part[i & 1]; };
    h.find_after_until = Replay_FindEventAfterUntil;
    h.find_older_until = Replay_FindOlderEventUntil;
    h.possession_of = Replay_GetPossessionOfEvent;
    h.last_of_possession = Replay_FindLastEventOfPossession;
    h.event_clock = Replay_GetEventClock;
    h.possession_record = [](int32_t k) -> const void* { return Presentation_GetPossessionInfo(k); };
    Stats_SetHistoryServices(&h);
    return world;
  }();
  return w;
}

// A hostile history, then window requests of any numbers.
void WindowRequests(READER& r) {
  WINDOW_WORLD* w = World();
  // Event words are 32 bits wide, so records are named by window offset rather than by pointer.
  // Index 0 is the empty reference, 1 to 4 are the players, 5 and 6 the teams.
  const uint32_t refs[7] = {0, Window_ToOffset(&w->players[0]), Window_ToOffset(&w->players[1]),
                            Window_ToOffset(&w->players[2]), Window_ToOffset(&w->players[3]),
                            Window_ToOffset(&w->teams[0]), Window_ToOffset(&w->teams[1])};
  Replay_ResetHistory();
  float clock = 0.0f;
  const int32_t events = r.Word() & 63;
  for (int32_t n = 0; n < events && r.at < r.size; ++n) {
    const uint32_t head = static_cast<uint32_t>(r.Word());
    // The low byte of head moves the clock on by 0 to 25.5, so stamps never go backwards but may
    // repeat. A head of 0x050A adds 1.0 and, through the next bits, gives event id 5.
    clock += static_cast<float>(head & 0xffu) * 0.1f;
    Replay_SetEventClock(clock);
    uint32_t parts[2][20];
    for (auto& part : parts)
      for (uint32_t& word : part) {
        const uint32_t v = static_cast<uint32_t>(r.Word());
        // Seven of eight remainders pick a reference from the table, so most hostile words still
        // reach real records: 10 gives refs[2], player 1. Remainder 7 passes the raw word through,
        // so 15 stays 15.
        word = v % 8u < 7u ? refs[v % 8u] : v;
      }
    DIRECTOR_EVENT e{};
    e.id = static_cast<int32_t>((head >> 8) % 113u);
    Replay_SetEventPart(&e, 0, parts[0]);
    Replay_SetEventPart(&e, 1, parts[1]);
    Replay_AppendDirectorEvent(&e);
  }
  // Needed when no event was read: the clock then goes to 0 instead of keeping the last input's
  // time.
  Replay_SetEventClock(clock);
  for (int32_t q = 0; q < 8 && r.at < r.size; ++q) {
    // Separate declarators are evaluated left to right, so the words are taken in a fixed order;
    // as arguments of a single call their order would be unspecified.
    const int32_t stat = r.Word(), preset = r.Word(), count = r.Word(), flags = r.Word();
    float from, to;
    const int32_t a = r.Word(), b = r.Word();
    // The raw bits become the floats, so a span may be reversed, infinite or NaN.
    std::memcpy(&from, &a, 4);
    std::memcpy(&to, &b, 4);
    // The cast keeps the index in 0 to 3 for negative flags too. The team comes from its own bit,
    // so a player may be paired with the other side's team.
    const PLAYERDATA* p = &w->players[static_cast<uint32_t>(flags) % 4u];
    const TEAMDATA* t = &w->teams[(flags >> 2) & 1];
    // The order matters to the check below: the first two values are the ones that depend on
    // preset.
    const float values[] = {Stats_GetPlayerWindowPresetValue(p, stat, preset),
                            Stats_GetTeamWindowPresetValue(t, stat, preset),
                            Stats_GetTimeWindowValue(flags & 8 ? p : nullptr, flags & 16 ? t : nullptr, stat, from, to),
                            Stats_GetPlayerPlayWindowValue(p, stat, count, flags & 32, flags & 64),
                            Stats_GetTeamPlayWindowValue(t, stat, count, flags & 32, flags & 64)};
    Stats_FindNthRecentPlay(t, count, flags & 32);
    for (int32_t id = 189; id <= 191; ++id) Stats_GetTeamValue(t, id, 0, 0);  // the possession records
    const bool out = stat < 0 || stat >= STATS_WINDOW_STAT_COUNT;
    // A stat outside the table must give 0 in all five values, a bad preset just in the first two.
    // NaN compares unequal to 0 and aborts as well.
    for (int32_t i = 0; i < 5; ++i)
      if ((out || (i < 2 && (preset < 0 || preset >= STATS_WINDOW_PRESET_COUNT))) && values[i] != 0.0f) std::abort();
  }
  Replay_ClearHistory();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  READER r{data, size, 0};
  // Runs first and shares the cursor, so the records below are filled from whatever it leaves.
  // With no events it still takes up to 196 bytes: one count word and eight queries of six words.
  WindowRequests(r);
  SEASON_PLAYER_LINE player_line;
  SEASON_TEAM_LINE team_line;
  SPLIT_PLAYER_LINE player_record;
  SPLIT_TEAM_LINE team_record;
  BOX_LINE box;
  r.Fill(&player_line);
  r.Fill(&team_line);
  r.Fill(&player_record);
  r.Fill(&team_record);
  r.Fill(&box);
  // Each of the low six bits decides whether one context is set or null, so requests also meet
  // missing records in every combination.
  const int32_t slots = r.Word();
  int game = 0;
  Stats_SetGameContext(slots & 1 ? &game : nullptr, nullptr, slots & 2 ? &box : nullptr);
  Stats_SetPlayerLineContext(slots & 4 ? &player_line : nullptr);
  Stats_SetTeamLineContext(slots & 8 ? &team_line : nullptr);
  Stats_SetPlayerRecordContext(slots & 16 ? &player_record : nullptr);
  Stats_SetTeamRecordContext(slots & 32 ? &team_record : nullptr);
  // Each pass takes at least one byte, so the loop ends; the last pass may be completed with
  // zeros.
  while (r.at < r.size) {
    const int32_t id = r.Word(), scope = r.Word(), extra = r.Word();
    const float player = Stats_GetPlayerValue(nullptr, id, scope, extra);
    const float team = Stats_GetTeamValue(nullptr, id, scope, extra);
    const int32_t player_ok = Stats_IsPlayerStatAvailable(id, scope);
    const int32_t team_ok = Stats_IsTeamStatAvailable(id, scope);
    if ((player_ok != 0 && player_ok != 1) || (team_ok != 0 && team_ok != 1)) std::abort();
    // Outside the context scopes a null record has no value.
    if ((scope < 15 || scope > 17) && player != 0.0f) std::abort();
    // Scope 15 is exempt for players but not for teams, which must read 0 there.
    if (scope != 16 && scope != 17 && team != 0.0f) std::abort();
    // An id outside the table is never available and reads 0.
    if ((id < 0 || id >= STATS_ID_COUNT) && (player_ok || team_ok || player != 0.0f || team != 0.0f)) std::abort();
    // Results from here to the leader queries are dropped; these calls are checked just by not
    // crashing.
    Stats_PackRankValue(id, player);
    Stats_GetValueType(id);
    Stats_IsDerived(id);
    Stats_GetAliasTarget(id);
    Stats_GetLivePeriodPlayerValue(nullptr, id, scope);
    Stats_GetLivePeriodTeamValue(nullptr, id, scope);
    float out = 0.0f;
    Stats_GetFastPathPlayerValue(&out, nullptr, id, scope, extra);
    Stats_GetPlayerValueByScope(nullptr, id, scope, extra);
    // The unsigned remainder keeps category in 0 to 39 and choice in 0 to 8 for negative words
    // too: -1 gives category 15. The leader queries below take their indices raw instead.
    const int32_t category = static_cast<int32_t>(static_cast<uint32_t>(extra) % 40u);
    const int32_t choice = static_cast<int32_t>(static_cast<uint32_t>(id) % 9u);
    Stats_GetPlayerCategoryValue(nullptr, category, choice);
    Stats_GetTeamCategoryValue(nullptr, category, choice);
    StatContext c;
    Stats_InitContext(&c);
    c.kind = id;
    c.stat_id = scope;
    c.start_date = static_cast<LEAGUE_DATE>(extra);
    c.end_date = static_cast<LEAGUE_DATE>(r.Word());
    for (int64_t& flag : c.filters) flag = r.Word() & 1;
    c.combine = r.Word();
    c.selection = r.Word();
    c.window_unit = r.Word();
    c.window_count = r.Word();
    float value = 0.0f;
    Stats_GetContextValue(&c, &value);
    Stats_GetContextGameValue(&c, nullptr, nullptr, &value, nullptr, nullptr);
    Stats_FirstContextGame(nullptr, c.start_date, c.end_date, c.selection);
    Stats_GetRangeDate(nullptr, c.selection);
    Stats_GetRecentGamesValue(nullptr, nullptr, id, scope, extra);

    // Leader queries: an index outside its range answers 0 or null.
    static PLAYERDATA player_record_row = {};
    static TEAMDATA team_record_row = {};
    const int32_t kind = r.Word(), cat = r.Word(), pick = r.Word(), group = r.Word();
    // The two low bits of kind choose the subjects and the rest is the query kind: 21 gives a
    // team, no player and kind 5, which must answer 0.
    const StatQuery query = {kind & 1 ? &team_record_row : nullptr, kind & 2 ? &player_record_row : nullptr, kind >> 2, cat,
                             pick};
    const int32_t answer = Stats_EvaluateStatQuery(&query);
    if ((query.kind < 0 || query.kind > 4 || cat < 0 || cat >= 40 || pick < 0 || pick > 9) && answer != 0) std::abort();
    // The rank calls take pick up to 8, while the query above also takes 9.
    const bool bad = cat < 0 || cat >= 40 || pick < 0 || pick > 8 || group < 0 || group > 8;
    if (bad && (Stats_GetPlayerRankInGroup(cat, group, pick, &player_record_row) != 0 ||
                Stats_GetTeamRankInGroup(cat, group, pick, &team_record_row) != 0 ||
                Stats_GetPlayerAtRank(id, group, cat, pick) != nullptr || Stats_GetTeamAtRank(id, group, cat, pick) != nullptr ||
                Stats_IsTeamRankShared(&team_record_row, group, cat, pick) != 0 || Stats_HasPlayerLeaders(group, cat, pick) != 0))
      std::abort();
    Stats_GetPlayerLeagueRank(&player_record_row, group, cat, pick);
    Stats_GetTeamLeagueRank(&team_record_row, group, cat, pick);
    Stats_GetLeagueRank(&team_record_row, kind & 1, group, pick, cat, 0);
    Stats_GetTeamLeader(id, &team_record_row, cat, scope);
    Stats_GetPlayerTeamRank(&player_record_row, &team_record_row, cat, scope);
    Stats_GetPlayerGameRank(&player_record_row, cat);
    Stats_GetCategoryStat(cat);
    Stats_GetScopeChoice(pick);
    Stats_FindCategoryOfStat(id);
    Stats_GetPlayerLeaderList(Stats_GetRankingTable(cat) ? &Stats_GetRankingTable(cat)->groups[0] : nullptr, pick);
    Stats_GetTeamLeaderList(Stats_GetRankingTable(cat) ? &Stats_GetRankingTable(cat)->groups[0] : nullptr, pick);
    // Called just for categories outside the range, so this line never finishes a valid category's
    // table.
    if (cat < 0 || cat >= 40) Stats_FinishRankingTable(cat);
  }
  // The contexts point at locals of this call. Left set, they would dangle when the next input's
  // WindowRequests asks for team values before any new context is installed.
  Stats_SetGameContext(nullptr, nullptr, nullptr);
  Stats_SetPlayerLineContext(nullptr);
  Stats_SetTeamLineContext(nullptr);
  Stats_SetPlayerRecordContext(nullptr);
  Stats_SetTeamRecordContext(nullptr);
  return 0;
}
