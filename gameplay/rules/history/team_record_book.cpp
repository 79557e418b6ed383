#include "gameplay/rules/history/team_record_book.h"

#include <algorithm>
#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/history/team_history.h"
#include "league/game_mode/season/living_season.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"

namespace team_record_book_local {
RULES_RECORD_BOOK_SERVICES services{};
constexpr int32_t kPeriods = 4;
constexpr uint32_t kSaturated = 255;
constexpr float kCmToFeet = 0.0328084f;

// Box counters by their places in a row (the points take the first two).
enum Counter { FTM = 2, FGM2 = 4, FGM3 = 6 };
enum Group { STEALS = 0, BLOCKS = 1, ASSISTS = 4 };

int32_t Row(const BoxScoreBlock* b, int32_t row, int32_t counter) { return b ? b->period_rows[row][counter] : 0; }
int32_t Pair(const BoxScoreBlock* b, int32_t row, int32_t k) { return b ? b->period_pairs[row][k] : 0; }
int32_t GroupOf(const BoxScoreBlock* b, int32_t row, int32_t k) { return b ? b->period_groups[row][k] : 0; }

// Category value of one box block in one row.
int32_t Quantity(const BoxScoreBlock* b, int32_t what, int32_t row) {
  switch (what) {
    case 0: return Player_GetBoxPoints(b, row);
    case 1: return Pair(b, row, 0) + Pair(b, row, 1);  // rebounds
    case 2: return GroupOf(b, row, ASSISTS);
    case 3: return GroupOf(b, row, STEALS);
    case 4: return GroupOf(b, row, BLOCKS);
    case 5: return Row(b, row, FGM3);
    case 6: return Row(b, row, FTM);
    case 7: return Row(b, row, FGM2) + Row(b, row, FGM3);
    case 8: return Pair(b, row, 0);
    case 9: return Pair(b, row, 1);
    default: return 0;
  }
}

// Every match player of the team: the on-court actors, then the bench.
template <typename VISIT>
void ForEachPlayer(const TEAM_GAME_RECORD* team, VISIT visit) {
  if (!team) return;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) visit(a);
  for (GAME_ACTOR* a = team->first_bench; a; a = Actor_GetNextTeammate(a)) visit(a);
}

int32_t TeamQuantity(const TEAM_GAME_RECORD* team, int32_t what, int32_t row) {
  int32_t sum = 0;
  ForEachPlayer(team, [&](GAME_ACTOR* a) { sum += Quantity(Rules_GetPlayerGameRecord(a), what, row); });
  return sum;
}

TEAMDATA* TeamRow(const TEAM_GAME_RECORD* team) {
  if (!team) return nullptr;
  return team->side_index == 0 ? Player_GetHomeGameTeam() : Player_GetAwayGameTeam();
}

// Copies a UTF-16 text into n code units, zero-filled, cut before a lead
// surrogate whose pair would not fit.
void CopyText(char16_t* out, int32_t n, const char16_t* text, int32_t* used = nullptr) {
  int32_t i = used ? *used : 0;
  for (; text && *text && i < n; ++text) {
    const bool lead = *text >= 0xD800 && *text <= 0xDBFF;
    if (lead && i + 1 >= n) break;
    out[i++] = *text;
    if (lead && text[1]) out[i++] = *++text;
  }
  if (used) *used = i;
  else std::fill(out + i, out + n, u'\0');
}

void SetLe64(uint8_t out[8], uint64_t v) {
  for (int32_t i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

RULES_RECORD_BOOK* Book(const TEAM_GAME_RECORD* team) {
  TEAM_HISTORY_RECORD* h = Rules_GetRecordBookHistory(team);
  return h ? &h->book : nullptr;
}

int32_t TeamPoints(const TEAM_GAME_RECORD* team) { return TeamQuantity(team, 0, 0); }

constexpr float kStarOverall = 0.9f;
// One count of the roster-kind group; reaching 255 halves the whole group.
void CountSaturating(uint8_t* counter, RULES_ROSTER_KINDS& group) {
  if (++*counter < kSaturated) return;
  group.games >>= 1;
  for (uint8_t& c : group.counts) c >>= 1;
}
}  // namespace team_record_book_local

namespace RBK = team_record_book_local;

void Rules_SetRecordBookServices(const RULES_RECORD_BOOK_SERVICES* services) {
  RBK::services = services ? *services : RULES_RECORD_BOOK_SERVICES{};
}
const RULES_RECORD_BOOK_SERVICES& Rules_GetRecordBookServices() { return RBK::services; }

TEAM_HISTORY_RECORD* Rules_GetRecordBookHistory(const TEAM_GAME_RECORD* team) {
  if (!team) return nullptr;
  TEAM_HISTORY_RECORD* h = Rules_GetHistoryLink(team)->record;
  return h && h->book.valid == 1 ? h : nullptr;
}

void Rules_StampRecordDate(RULES_RECORD_STAMP* out) {
  if (!out) return;
  RBK::SetLe64(out->date, RBK::services.dated_now ? RBK::services.dated_now() : 0);
  out->season = GameMode_GetSeasonIndex();
  out->league_word = GameMode_GetLeagueDate();
}

void Rules_FormatRecordHolder(const GAME_ACTOR* player, RULES_RECORD_HOLDER* out) {
  if (!out) return;
  *out = RULES_RECORD_HOLDER{};
  const PLAYERDATA* row = player ? Actor_GetPlayerRow(player) : nullptr;
  if (!row) return;
  int32_t used = 0;
  RBK::CopyText(out->name, RULES_HOLDER_CHARS, row->first_name.get(), &used);
  if (used < RULES_HOLDER_CHARS) out->name[used++] = u' ';
  RBK::CopyText(out->name, RULES_HOLDER_CHARS, row->last_name.get(), &used);
  // The two small roster values: his overall rating (7 bits) and his
  // primary position (3 bits).
  out->small_a = static_cast<uint8_t>(static_cast<int32_t>(RosterRecord_GetOverallFraction(row) * 100.0f) & 0x7F);
  out->small_b = static_cast<uint8_t>(RosterRecord_GetPrimaryPosition(row) & 0x7);
  out->player_id = static_cast<uint16_t>(RosterRecord_GetPlayerKey(row));
}

int32_t Rules_GetPlayerCheckValue(const GAME_ACTOR* player, int32_t category) {
  const BoxScoreBlock* b = Rules_GetPlayerGameRecord(player);
  if (!b) return 0;
  switch (category) {
    case 0: return Player_GetBoxPoints(b, 0);
    case 1: {
      int32_t best = 0;
      for (int32_t p = 1; p < BOX_SCORE_ROWS; ++p) best = std::max(best, Player_GetBoxPoints(b, p));
      return best;
    }
    case 2: return RBK::Quantity(b, 1, 0);
    case 3: return RBK::Quantity(b, 2, 0);
    case 4: return RBK::Quantity(b, 3, 0);
    case 5: return RBK::Quantity(b, 4, 0);
    case 6: return RBK::Quantity(b, 5, 0);
    case 7: return RBK::Quantity(b, 7, 0);
    case 8: return RBK::Quantity(b, 6, 0);
    default: return 0;
  }
}

int32_t Rules_SetPlayerRecord(int32_t category, int32_t value, const TEAM_GAME_RECORD* team, const GAME_ACTOR* player) {
  RULES_RECORD_BOOK* book = RBK::Book(team);
  if (!book || category < 0 || category >= RULES_PLAYER_RECORDS || value < 0) return 0;
  RULES_PLAYER_RECORD_ENTRY& e = book->player_records[category];
  const uint16_t v = static_cast<uint16_t>(std::min(value, 0xFFFF));
  if (v < e.value) return 0;
  e.value = v;
  Rules_FormatRecordHolder(player, &e.holder);
  e.holder_id = e.holder.player_id;
  Rules_StampRecordDate(&e.stamp);
  return 1;
}

void Rules_UpdatePlayerRecordBook(const TEAM_GAME_RECORD* team) {
  if (!RBK::Book(team)) return;
  for (int32_t c = 0; c < RULES_PLAYER_RECORDS; ++c)
    RBK::ForEachPlayer(team, [&](GAME_ACTOR* a) {
      if (Rules_GetPlayerGameRecord(a)) Rules_SetPlayerRecord(c, Rules_GetPlayerCheckValue(a, c), team, a);
    });
}

int32_t Rules_GetTeamCheckValue(const TEAM_GAME_RECORD* team, int32_t check) {
  switch (check) {
    case 0: return RBK::TeamQuantity(team, 0, 0);
    case 1:
      return std::max(RBK::TeamQuantity(team, 0, 1) + RBK::TeamQuantity(team, 0, 2),
                      RBK::TeamQuantity(team, 0, 3) + RBK::TeamQuantity(team, 0, 4));
    case 2: {
      int32_t best = 0;
      for (int32_t p = 1; p <= RBK::kPeriods; ++p) best = std::max(best, RBK::TeamQuantity(team, 0, p));
      return best;
    }
    default: return check >= 3 && check < RULES_TEAM_RECORDS ? RBK::TeamQuantity(team, check - 2, 0) : 0;
  }
}

void Rules_UpdateTeamRecordBook(const TEAM_GAME_RECORD* team) {
  RULES_RECORD_BOOK* book = RBK::Book(team);
  if (!book) return;
  const TEAMDATA* opponent = RBK::TeamRow(team->opponent);
  for (int32_t k = 0; k < RULES_TEAM_RECORDS; ++k) {
    const int32_t value = std::min(Rules_GetTeamCheckValue(team, k), 0xFFFF);
    RULES_TEAM_RECORD_ENTRY& e = book->team_records[k];
    if (value < e.value) continue;
    e.value = static_cast<uint16_t>(value);
    RBK::CopyText(e.opponent_names[0], RULES_TEAM_NAME_CHARS, opponent ? opponent->name.get() : nullptr);
    RBK::CopyText(e.opponent_names[1], RULES_TEAM_NAME_CHARS, opponent ? opponent->abbreviation.get() : nullptr);
    e.opponent_id = opponent ? opponent->team_id : 0;
    Rules_StampRecordDate(&e.stamp);
  }
  const float n = static_cast<float>(book->wins + book->losses);
  if (RBK::TeamPoints(team) > RBK::TeamPoints(team->opponent)) {
    ++book->wins;
    if (GameMode_IsLivingSeasonGame()) ++book->streak;
  } else {
    ++book->losses;
  }
  book->mean_period_length = (n * book->mean_period_length + Rules_GetState()->period_length) / (n + 1.0f);
  book->mean_scale_level = (n * book->mean_scale_level + static_cast<float>(GameMode_GetScaleLevel())) / (n + 1.0f);
}

void Rules_RecordLastGame(const TEAM_GAME_RECORD* team) {
  RULES_RECORD_BOOK* book = RBK::Book(team);
  if (!book) return;
  RULES_LAST_GAME& g = book->last_game;
  g = RULES_LAST_GAME{};
  if (Rules_GetState()->period > RBK::kPeriods) g.flags |= RULES_LAST_GAME_OVERTIME;
  if (team->side_index == 0) g.flags |= RULES_LAST_GAME_HOME;
  g.season = GameMode_GetSeasonIndex();
  g.league_word = GameMode_GetLeagueDate();
  g.opponent_numbers[0] = static_cast<uint16_t>(std::clamp(RBK::TeamPoints(team->opponent), 0, 0xFFFF));
  g.opponent_numbers[1] = static_cast<uint16_t>(RBK::TeamQuantity(team->opponent, 5, 0));
  g.opponent_numbers[2] = static_cast<uint16_t>(RBK::TeamQuantity(team->opponent, 1, 0));
  g.opponent_numbers[3] = static_cast<uint16_t>(RBK::TeamQuantity(team->opponent, 2, 0));
  const TEAMDATA* opponent = RBK::TeamRow(team->opponent);
  RBK::CopyText(g.opponent_name, RULES_HOLDER_CHARS, opponent ? opponent->name.get() : nullptr);
  Rules_RecordLastGameTeam(team, &g.teams[0]);
  Rules_RecordLastGameTeam(team->opponent, &g.teams[1]);
  Rules_RecordShotChart(team, &g);
}

void Rules_RecordLastGameTeam(const TEAM_GAME_RECORD* team, RULES_LAST_GAME_TEAM* out) {
  if (!out) return;
  const TEAMDATA* row = RBK::TeamRow(team);
  RBK::CopyText(out->name, RULES_HOLDER_CHARS, row ? row->name.get() : nullptr);
  for (int32_t p = 1; p <= RULES_LAST_GAME_PERIODS; ++p)
    out->period_points[p - 1] =
        static_cast<uint8_t>(std::clamp(RBK::TeamQuantity(team, 0, p), 0, static_cast<int32_t>(RBK::kSaturated)));
  constexpr int32_t kLeaderQuantity[RULES_LEADERS] = {0, 1, 2};  // points, rebounds, assists
  for (int32_t l = 0; l < RULES_LEADERS; ++l) {
    const GAME_ACTOR* best = nullptr;
    int32_t best_value = -1;
    RBK::ForEachPlayer(team, [&](GAME_ACTOR* a) {
      const BoxScoreBlock* b = Rules_GetPlayerGameRecord(a);
      if (!b) return;
      const int32_t v = RBK::Quantity(b, kLeaderQuantity[l], 0);
      if (v >= best_value) best = a, best_value = v;
    });
    if (!best) continue;
    RULES_RECORD_HOLDER holder;
    Rules_FormatRecordHolder(best, &holder);
    std::memcpy(out->leaders[l].name, holder.name, sizeof holder.name);
    out->leaders[l].value = static_cast<uint16_t>(std::min(best_value, 0xFFFF));
  }
}

void Rules_RecordShotChart(const TEAM_GAME_RECORD* team, RULES_LAST_GAME* game) {
  if (!game || !RBK::services.shot_outcomes) return;
  RULES_CHART_SHOT shots[RULES_CHART_EVENTS];
  const int32_t n = std::clamp(RBK::services.shot_outcomes(shots, RULES_CHART_EVENTS), 0, RULES_CHART_EVENTS);
  for (int32_t i = 0; i < n && game->chart_count < RULES_CHART_SHOTS; ++i) {
    const RULES_CHART_SHOT& s = shots[i];
    if (!s.shooter || s.shooter->team != team || !s.field_goal) continue;
    const uint32_t x = static_cast<uint32_t>(static_cast<int32_t>(s.x * RBK::kCmToFeet)) & 0xFFu;
    const uint32_t z = static_cast<uint32_t>(static_cast<int32_t>(s.z * RBK::kCmToFeet)) & 0x7Fu;
    game->chart[game->chart_count++] = static_cast<uint16_t>((s.made ? 1u : 0u) | x << 1 | z << 9);
  }
}

void Rules_CountHeadToHead(const TEAM_GAME_RECORD* team) {
  RULES_RECORD_BOOK* book = RBK::Book(team);
  if (!book) return;
  const TEAMDATA* opponent = RBK::TeamRow(team->opponent);
  const int32_t id = opponent ? opponent->team_id : 0;
  RULES_HEAD_TO_HEAD* rows = book->head_to_head;
  RULES_HEAD_TO_HEAD* row = nullptr;
  for (int32_t i = 0; i < RULES_HEAD_TO_HEAD_ROWS && !row; ++i)
    if (rows[i].opponent_id == id) row = &rows[i];
  for (int32_t i = 0; i < RULES_HEAD_TO_HEAD_ROWS && !row; ++i)
    if (rows[i].opponent_id == -1) row = &rows[i], *row = RULES_HEAD_TO_HEAD{id, 0, 0, 0, 0, 0};
  if (!row) return;
  if (++row->games >= RBK::kSaturated)
    for (int32_t i = 0; i < RULES_HEAD_TO_HEAD_ROWS; ++i) rows[i].games >>= 1;
  if (RBK::TeamPoints(team) > RBK::TeamPoints(team->opponent)) ++row->wins;
  else ++row->losses;
  std::stable_sort(rows, rows + RULES_HEAD_TO_HEAD_ROWS,
                   [](const RULES_HEAD_TO_HEAD& a, const RULES_HEAD_TO_HEAD& b) { return a.games > b.games; });
}

void Rules_CountHistoryItem(uint32_t id, RULES_HISTORY_ITEM* list, int32_t count) {
  if (!list || count <= 0) return;
  RULES_HISTORY_ITEM* entry = nullptr;
  for (int32_t i = 0; i < count && !entry; ++i)
    if (list[i].id == id) entry = &list[i];
  bool placed = entry != nullptr;
  if (entry) {
    if (++entry->tally >= RBK::kSaturated)
      for (int32_t i = 0; i < count; ++i) list[i].tally >>= 1;
  } else {
    for (int32_t i = 0; i < count && !placed; ++i)
      if (list[i].id == 0) list[i].id = id, list[i].tally = 1, placed = true;
  }
  for (int32_t pass = 0; pass + 1 < count; ++pass)
    for (int32_t i = 0; i + 1 < count - pass; ++i)
      if (list[i].tally < list[i + 1].tally) std::swap(list[i], list[i + 1]);
  if (!placed) list[count - 1].id = id, list[count - 1].tally = 1;
}

void Rules_CountRosterKinds(const TEAM_GAME_RECORD* team) {
  TEAM_HISTORY_RECORD* h = Rules_GetRecordBookHistory(team);
  if (!h) return;
  RULES_ROSTER_KINDS& k = h->roster_kinds;
  bool seen[RULES_ROSTER_KIND_COUNTS] = {};
  int32_t class_a = 0;
  const int32_t side = team->side_index;
  const int32_t n = RBK::services.match_player_count ? RBK::services.match_player_count(side) : 0;
  for (int32_t slot = 0; slot < n; ++slot) {
    const PLAYERDATA* row = RBK::services.match_player_row ? RBK::services.match_player_row(side, slot) : nullptr;
    const int32_t* w = RBK::services.match_player_extra ? RBK::services.match_player_extra(side, slot) : nullptr;
    if (!row || !w) continue;
    const bool star = RosterRecord_GetMaskedOverall(row) >= RBK::kStarOverall;
    const bool a = w[0] == 1 && w[1] == 1;
    const bool b = w[0] == 3 && (w[1] == 3 || w[1] == 4);
    if (b) seen[star ? 0 : 2] = seen[4] = true;
    if (a) seen[star ? 1 : 3] = true, ++class_a;
    if (star && (w[2] == 2 || w[2] == 4)) seen[6] = true;
  }
  seen[5] = class_a >= 5;
  RBK::CountSaturating(&k.games, k);
  for (int32_t i = 0; i < RULES_ROSTER_KIND_COUNTS; ++i)
    if (seen[i]) RBK::CountSaturating(&k.counts[i], k);
}

static_assert(RULES_HISTORY_TALLIES == RULES_TEAM_TALLIES, "the stored block holds every team tally");

void Rules_LoadTeamHistoryBlock(const TEAM_GAME_RECORD* team) {
  TEAM_HISTORY_RECORD* h = Rules_GetRecordBookHistory(team);
  const RULES_TEAM_STATS* stats = h ? Rules_GetTeamStatsOf(team) : nullptr;
  if (!stats) return;
  std::memcpy(h->team_tallies.tallies, stats->tallies, sizeof h->team_tallies.tallies);
}

void Rules_WriteRecordBooks() {
  for (int32_t side = 0; side < 2; ++side) {
    const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    Rules_UpdateTeamRecordBook(team);
    Rules_UpdatePlayerRecordBook(team);
    Rules_RecordLastGame(team);
    Rules_CountHeadToHead(team);
    Rules_CountRosterKinds(team);
    Rules_LoadTeamHistoryBlock(team);
  }
}
