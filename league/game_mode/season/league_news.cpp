#include "league/game_mode/season/league_news.h"

#include <algorithm>

#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "league/game_mode/season/league_event_handlers.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/teams/injuries.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/season/selection_teams.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"

namespace {

LEAGUE_NEWS_SERVICES services{};
int32_t result_news_suspended = 0;

// Kinds whose texts the localisation data keys by these names.
constexpr uint32_t kDefaultKind = "news_default"_kzhash;
constexpr uint32_t kSpotlightKind = "spotlight_feature"_kzhash;
constexpr uint32_t kSpotlightAltKind = 0x1f07669a;
constexpr uint32_t kWinStreakKind = "streak_win"_kzhash;
constexpr uint32_t kLossStreakKind = "streak_loss"_kzhash;
// [overtime]
constexpr uint32_t kBlowoutKinds[2] = {"game_result_blowout"_kzhash, "game_result_blowout_ot"_kzhash};
constexpr uint32_t kComebackKinds[2] = {"game_result_comeback"_kzhash, "game_result_comeback_ot"_kzhash};
constexpr uint32_t kWinKinds[2] = {"game_result_win"_kzhash, "game_result_win_ot"_kzhash};
constexpr uint32_t kCloseKinds[2] = {"game_result_close"_kzhash, "game_result_close_ot"_kzhash};
constexpr uint32_t kSeriesTied3Kinds[2] = {"series_tied_three"_kzhash, "series_tied_three_ot"_kzhash};
constexpr uint32_t kSeriesTiedKinds[2] = {"series_tied"_kzhash, "series_tied_ot"_kzhash};
constexpr uint32_t kSeriesLeadKinds[2] = {"series_lead"_kzhash, "series_lead_ot"_kzhash};
constexpr uint32_t kSeriesTrailKinds[2] = {"series_trail"_kzhash, "series_trail_ot"_kzhash};
// Category 29's three fixed kinds and their priorities.
constexpr uint32_t kStatNoteKinds[3] = {"stat_note_minor"_kzhash, "stat_note_major"_kzhash, "stat_note_top"_kzhash};
constexpr int32_t kStatNotePriorities[3] = {16, 18, 20};

constexpr int32_t kCategories = 46;
constexpr int32_t kColumns = 6;
// Six values per category, falling off toward less important players.
constexpr int8_t kPriorityTable[kCategories][kColumns] = {
    {-1, -1, -1, -1, -1, -1}, {19, 17, 14, 11, 8, 2}, {15, 14, 12, 11, 6, 3},  {16, 15, 13, 11, 7, 1},
    {15, 13, 10, 7, 4, 1},    {12, 11, 8, 6, 3, 1},   {14, 13, 11, 8, 4, 1},   {18, 16, 13, 10, 7, 1},
    {13, 9, 7, 5, 3, 1},      {18, 16, 10, 8, 6, 2},  {19, 17, 13, 11, 9, 2},  {19, 19, 19, 19, 19, 19},
    {20, 20, 20, 20, 20, 20}, {20, 16, 13, 11, 9, 3}, {16, 13, 11, 10, 8, 1},  {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0},       {0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0},      {4, 4, 4, 4, 4, 4},
    {6, 6, 6, 6, 6, 6},       {6, 6, 6, 6, 6, 6},     {19, 19, 19, 19, 19, 19}, {15, 15, 15, 15, 15, 15},
    {0, 0, 0, -1, 0, 0},      {0, 0, 0, -1, 0, 0},    {16, 16, 16, 16, 16, 16}, {18, 18, 18, 18, 18, 18},
    {20, 20, 20, 20, 20, 20}, {20, 20, 20, 20, 20, 20}, {17, 17, 17, 17, 17, 17}, {20, 20, 20, 20, 20, 20},
    {20, 20, 20, 20, 20, 20}, {18, 18, 18, 18, 18, 18}, {20, 20, 20, 20, 20, 20}, {20, 20, 20, 20, 20, 20},
    {20, 20, 20, 20, 20, 20}, {18, 18, 18, 18, 18, 18}, {18, 14, 11, 8, 5, 2},  {16, 12, 10, 7, 4, 2},
    {15, 12, 9, 3, 0, 0},     {20, 16, 13, 12, 6, 2}, {20, 20, 20, 20, 20, 20}, {20, 20, 20, 20, 20, 20},
    {20, 20, 20, 20, 20, 20}, {15, 15, 15, 15, 15, 15},
};
// The first threshold the player's overall (as a fraction) exceeds picks
// the column; none picks column 0.
constexpr float kColumnThresholds[kColumns] = {0.9f, 0.85f, 0.77f, 0.7f, 0.63f, 0.0f};

LEAGUE_NEWS_ITEM NewItem(uint8_t category, uint32_t kind) {
  LEAGUE_NEWS_ITEM item;
  GameMode_InitTeamNewsItem(nullptr, &item);
  item.category = category;
  item.kind = kind;
  return item;
}

void Number(LEAGUE_NEWS_ITEM* item, int32_t value) { GameMode_AddNewsValuePart(item, NEWS_PART_NUMBER, value); }

void Date(LEAGUE_NEWS_ITEM* item, int32_t priority) {
  LEAGUE_DATE date = GameMode_GetLeagueDate();
  if (!RosterData_IsValidDate(date)) date = RosterData_NormalizeDate(date);
  item->posting_date = date;
  if (!item->event_date) item->event_date = date;
  item->priority = priority == NEWS_COMPUTED_PRIORITY ? GameMode_GetNewsPriority(item) : priority;
}

void PostTeamPlayer(uint8_t category, uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player) {
  LEAGUE_NEWS_ITEM item = NewItem(category, kind);
  GameMode_AddNewsTeamPart(&item, team);
  GameMode_AddNewsPlayerPart(&item, player);
  GameMode_PostNews(&item, team, nullptr, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

void PostTwoTeamsTwoPlayers(uint8_t category, uint32_t kind, const TEAMDATA* a, const TEAMDATA* b,
                            const PLAYERDATA* pa, const PLAYERDATA* pb) {
  LEAGUE_NEWS_ITEM item = NewItem(category, kind);
  GameMode_AddNewsTeamPart(&item, a);
  GameMode_AddNewsTeamPart(&item, b);
  GameMode_AddNewsPlayerPart(&item, pa);
  GameMode_AddNewsPlayerPart(&item, pb);
  GameMode_PostNews(&item, a, b, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

void PostTeamOnly(uint8_t category, uint32_t kind, const TEAMDATA* team) {
  LEAGUE_NEWS_ITEM item = NewItem(category, kind);
  GameMode_AddNewsTeamPart(&item, team);
  GameMode_PostNews(&item, team, nullptr, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

void PostStaff(uint8_t category, uint32_t kind, const TEAMDATA* team, const COACHDATA* a, const COACHDATA* b) {
  LEAGUE_NEWS_ITEM item = NewItem(category, kind);
  GameMode_AddNewsTeamPart(&item, team);
  GameMode_AddNewsStaffPart(&item, a);
  GameMode_AddNewsStaffPart(&item, b);
  GameMode_PostNews(&item, team, nullptr, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

void PostPlayerNumbers(uint8_t category, uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player, int32_t a,
                       int32_t b) {
  LEAGUE_NEWS_ITEM item = NewItem(category, kind);
  GameMode_AddNewsTeamPart(&item, team);
  GameMode_AddNewsPlayerPart(&item, player);
  Number(&item, a);
  Number(&item, b);
  GameMode_PostNews(&item, team, nullptr, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

int32_t PartNumber(const LEAGUE_NEWS_ITEM* item, int32_t index) {
  return (index < item->part_count && index < NEWS_ITEM_PARTS) ? item->parts[index].value : 0;
}

float ItemGameInterest(const LEAGUE_NEWS_ITEM* item) {
  return item->game_key ? GameMode_GetGameInterest(RosterData_FindScheduledGame(item->game_key)) : 0.0f;
}

int32_t SideOf(const SCHEDULE_GAME* game, const TEAMDATA* team) { return RosterData_GetGameTeam(game, 0) == team ? 0 : 1; }

// The winner's top scorer (the first of equals) and his points.
const PLAYERDATA* BestScorer(const SCHEDULE_GAME* game, int32_t side, int32_t* points) {
  PLAYERDATA* player = nullptr;
  float value = 0.0f;
  *points = RosterData_GetBestLineOfSide(game, side, 55, &player, &value) ? static_cast<int32_t>(value) : 0;
  return player;
}

int32_t Streak(int32_t (*get)(const TEAMDATA*), const TEAMDATA* team) { return get ? get(team) : 0; }

float StreakChance(int32_t streak) { return std::clamp((static_cast<float>(streak) - 5.0f) * 0.2f, 0.0f, 1.0f); }

}  // namespace

void GameMode_SetLeagueNewsServices(const LEAGUE_NEWS_SERVICES* table) { services = table ? *table : LEAGUE_NEWS_SERVICES{}; }
const LEAGUE_NEWS_SERVICES& GameMode_GetLeagueNewsServices() { return services; }

int32_t GameMode_GetNewsConferenceRank(const TEAMDATA* team) {
  return (team && services.get_conference_rank) ? services.get_conference_rank(team) : -1;
}
int32_t GameMode_AreNewsRivals(const TEAMDATA* a, const TEAMDATA* b) {
  return (a && b && services.are_rivals) ? (services.are_rivals(a, b) ? 1 : 0) : 0;
}

// ------------------------------------------------------------ posting

void GameMode_PostNews(LEAGUE_NEWS_ITEM* item, const TEAMDATA* a, const TEAMDATA* b, const TEAMDATA* c,
                       const TEAMDATA* d, int32_t priority) {
  if (!item) return;
  const TEAMDATA* teams[4] = {a, b, c, d};
  LEAGUE_NEWS_ITEM copies[4];
  for (int32_t i = 0; i < 4; ++i)
    if (teams[i] && GameMode_IsLeagueMemberTeam(teams[i])) copies[i] = *item;
  for (int32_t i = 0; i < 4; ++i)
    if (teams[i] && GameMode_IsLeagueMemberTeam(teams[i])) GameMode_AddNewsToTeamFeed(&copies[i], teams[i], priority);
  Date(item, priority);
  GameMode_AddNewsToFeed(NEWS_LEAGUE_FEED, item);
}

void GameMode_AddNewsToTeamFeed(LEAGUE_NEWS_ITEM* item, const TEAMDATA* team, int32_t priority) {
  if (!item) return;
  int32_t feed = NEWS_LEAGUE_FEED;
  if (team) {
    if (!GameMode_IsLeagueMemberTeam(team)) return;
    feed = GameMode_GetTeamSlot(team);
    if (feed < 0 || feed >= NEWS_TEAM_FEEDS) return;
  }
  Date(item, priority);
  GameMode_AddNewsToFeed(feed, item);
}

int32_t GameMode_GetNewsPriorityClass(int32_t category) {
  if (category == 0) return 0;
  if (category >= 15 && category <= 18) return 2;
  if (category == 20 || category == 21) return 3;
  if (category == 24 || category == 25) return 4;
  if (category == 29) return 5;
  if (category == 42) return 6;
  return 1;
}

int32_t GameMode_GetNewsPriority(const LEAGUE_NEWS_ITEM* item) {
  if (!item || item->category >= kCategories) return -1;
  switch (GameMode_GetNewsPriorityClass(item->category)) {
    case 0: return -1;
    case 2: return 10 + static_cast<int32_t>(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % 4u);
    case 3: return static_cast<int32_t>(ItemGameInterest(item));
    case 4: return std::min(20, std::max(2 * PartNumber(item, 6), static_cast<int32_t>(ItemGameInterest(item))));
    case 5:
      for (int32_t i = 0; i < 3; ++i)
        if (item->kind == kStatNoteKinds[i]) return kStatNotePriorities[i];
      return -1;
    case 6: return (item->kind == kSpotlightKind && item->id < 3) ? 24 - static_cast<int32_t>(item->id) : 20;
    default: {
      int32_t column = 0;
      if (const PLAYERDATA* player = GameMode_FindNewsPlayer(item, 0)) {
        const float quality = static_cast<float>(RosterRecord_GetCachedOverall(player)) / 100.0f;
        for (int32_t i = 0; i < kColumns; ++i)
          if (quality > kColumnThresholds[i]) {
            column = i;
            break;
          }
      }
      return kPriorityTable[item->category][column];
    }
  }
}

// ------------------------------------------------------------ builders

void GameMode_PostPlayerNews1(uint32_t kind, const TEAMDATA* t, const PLAYERDATA* p) { PostTeamPlayer(1, kind, t, p); }
void GameMode_PostPlayerNews2(uint32_t kind, const TEAMDATA* t, const PLAYERDATA* p) { PostTeamPlayer(2, kind, t, p); }
void GameMode_PostPlayerNews7(uint32_t kind, const TEAMDATA* t, const PLAYERDATA* p) { PostTeamPlayer(7, kind, t, p); }
void GameMode_PostPlayerNews8(uint32_t kind, const TEAMDATA* t, const PLAYERDATA* p) { PostTeamPlayer(8, kind, t, p); }
void GameMode_PostPlayerNews9(uint32_t kind, const TEAMDATA* t, const PLAYERDATA* p) { PostTeamPlayer(9, kind, t, p); }
void GameMode_PostPlayerNews14(uint32_t kind, const TEAMDATA* t, const PLAYERDATA* p) { PostTeamPlayer(14, kind, t, p); }
void GameMode_PostPlayerNews33(uint32_t kind, const TEAMDATA* t, const PLAYERDATA* p) { PostTeamPlayer(33, kind, t, p); }
void GameMode_PostPlayerNews35(uint32_t kind, const TEAMDATA* t, const PLAYERDATA* p) { PostTeamPlayer(35, kind, t, p); }
void GameMode_PostPlayerNews36(uint32_t kind, const TEAMDATA* t, const PLAYERDATA* p) { PostTeamPlayer(36, kind, t, p); }
void GameMode_PostPlayerNews37(uint32_t kind, const TEAMDATA* t, const PLAYERDATA* p) { PostTeamPlayer(37, kind, t, p); }
void GameMode_PostPlayerNews40(uint32_t kind, const TEAMDATA* t, const PLAYERDATA* p) { PostTeamPlayer(40, kind, t, p); }

void GameMode_PostDayToDayInjuryNews(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player,
                                     int32_t injury_type, int32_t days) {
  LEAGUE_NEWS_ITEM item = NewItem(5, kind);
  GameMode_AddNewsTeamPart(&item, team);
  GameMode_AddNewsPlayerPart(&item, player);
  GameMode_AddNewsValuePart(&item, NEWS_PART_INJURY, injury_type);
  GameMode_AddNewsValuePart(&item, NEWS_PART_DAYS, days);
  GameMode_PostNews(&item, team, nullptr, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

void GameMode_PostInjuryNews(uint32_t kind, const PLAYERDATA* player, const TEAMDATA* team) {
  LEAGUE_NEWS_ITEM item = NewItem(4, kind);
  GameMode_FillPlayerNewsCategory4(player, &item, team, kind);
  GameMode_PostNews(&item, team, nullptr, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

// Event 26, the follow-up of a long injury: the player named by his unique
// id, with his team. A player gone from the roster posts nothing.
int32_t GameMode_PostPlayerNewsById(LEAGUE_DATE, int32_t parameter, void*) {
  const PLAYERDATA* player = RosterData_FindPlayerById(parameter & 0xFFFF);
  if (!player) return 1;
  const TEAMDATA* team = player->team.get();
  LEAGUE_NEWS_ITEM item = NewItem(3, NEWS_KIND_INJURY_FOLLOW_UP);
  GameMode_FillPlayerNewsCategory3(player, &item, team, NEWS_KIND_INJURY_FOLLOW_UP);
  GameMode_PostNews(&item, team, nullptr, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
  return 1;
}

void GameMode_PostPlayerNews6(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player, int32_t injury_type,
                              const TEAMDATA* other) {
  LEAGUE_NEWS_ITEM item = NewItem(6, kind);
  GameMode_AddNewsTeamPart(&item, team);
  GameMode_AddNewsPlayerPart(&item, player);
  GameMode_AddNewsValuePart(&item, NEWS_PART_INJURY, injury_type);
  GameMode_AddNewsTeamPart(&item, other);
  GameMode_PostNews(&item, team, nullptr, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

void GameMode_PostPlayerNews10(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player, int32_t age,
                               int32_t number) {
  PostPlayerNumbers(10, kind, team, player, age, number);
}

void GameMode_PostStaffNews11(uint32_t kind, const TEAMDATA* team, const COACHDATA* a, const COACHDATA* b) {
  PostStaff(11, kind, team, a, b);
}
void GameMode_PostStaffNews12(uint32_t kind, const TEAMDATA* team, const COACHDATA* a, const COACHDATA* b) {
  PostStaff(12, kind, team, a, b);
}

void GameMode_PostPlayerNews13(uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, const PLAYERDATA* pa,
                               const PLAYERDATA* pb, int32_t value_a, int32_t value_b) {
  LEAGUE_NEWS_ITEM item = NewItem(13, kind);
  GameMode_AddNewsTeamPart(&item, a);
  GameMode_AddNewsTeamPart(&item, b);
  GameMode_AddNewsPlayerPart(&item, pa);
  GameMode_AddNewsPlayerPart(&item, pb);
  GameMode_AddNewsValuePart(&item, NEWS_PART_VALUE, value_a);
  GameMode_AddNewsValuePart(&item, NEWS_PART_VALUE, value_b);
  GameMode_PostNews(&item, a, b, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

void GameMode_PostTeamNews15(uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, int32_t number) {
  LEAGUE_NEWS_ITEM item = NewItem(15, kind);
  GameMode_AddNewsTeamPart(&item, a);
  GameMode_AddNewsTeamPart(&item, b);
  Number(&item, number);
  GameMode_PostNews(&item, a, b, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

void GameMode_PostPlayerNews16(uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, const PLAYERDATA* pa,
                               const PLAYERDATA* pb) {
  PostTwoTeamsTwoPlayers(16, kind, a, b, pa, pb);
}
void GameMode_PostPlayerNews17(uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, const PLAYERDATA* pa,
                               const PLAYERDATA* pb) {
  PostTwoTeamsTwoPlayers(17, kind, a, b, pa, pb);
}
void GameMode_PostPlayerNews18(uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, const PLAYERDATA* pa,
                               const PLAYERDATA* pb) {
  PostTwoTeamsTwoPlayers(18, kind, a, b, pa, pb);
}
void GameMode_PostPlayerNews19(uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, const PLAYERDATA* pa,
                               const PLAYERDATA* pb) {
  LEAGUE_NEWS_ITEM item = NewItem(19, kind);
  GameMode_AddNewsTeamPart(&item, a);
  GameMode_AddNewsTeamPart(&item, b);
  if (pa && GameMode_IsPlayerAvailable(pa)) GameMode_AddNewsPlayerPart(&item, pa);
  if (pb && GameMode_IsPlayerAvailable(pb)) GameMode_AddNewsPlayerPart(&item, pb);
  GameMode_PostNews(&item, a, b, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

void GameMode_PostPlayerNews28(uint32_t kind, const PLAYERDATA* pa, const PLAYERDATA* pb, const TEAMDATA* a,
                               const TEAMDATA* b) {
  LEAGUE_NEWS_ITEM item = NewItem(28, kind);
  GameMode_AddNewsPlayerPart(&item, pa);
  GameMode_AddNewsPlayerPart(&item, pb);
  GameMode_AddNewsTeamPart(&item, a);
  GameMode_AddNewsTeamPart(&item, b);
  GameMode_PostNews(&item, a, b, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

void GameMode_PostTeamNews26(uint32_t kind, const TEAMDATA* team) { PostTeamOnly(26, kind, team); }
void GameMode_PostTeamNews27(uint32_t kind, const TEAMDATA* team) { PostTeamOnly(27, kind, team); }
void GameMode_PostTeamNews32(uint32_t kind, const TEAMDATA* team) { PostTeamOnly(32, kind, team); }
void GameMode_PostTeamNews45(const TEAMDATA* team) { PostTeamOnly(45, kDefaultKind, team); }

void GameMode_PostPlayerNews29(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player, int32_t number) {
  LEAGUE_NEWS_ITEM item = NewItem(29, kind);
  GameMode_AddNewsTeamPart(&item, team);
  GameMode_AddNewsPlayerPart(&item, player);
  Number(&item, number);
  GameMode_PostNews(&item, team, nullptr, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

void GameMode_PostPlayerNews30(uint32_t kind, const TEAMDATA* const teams[3], const PLAYERDATA* const players[3]) {
  LEAGUE_NEWS_ITEM item = NewItem(30, kind);
  for (int32_t i = 0; i < 3; ++i) {
    GameMode_AddNewsTeamPart(&item, teams ? teams[i] : nullptr);
    GameMode_AddNewsPlayerPart(&item, players ? players[i] : nullptr);
  }
  GameMode_PostNews(&item, teams ? teams[0] : nullptr, teams ? teams[1] : nullptr, teams ? teams[2] : nullptr, nullptr,
                    NEWS_COMPUTED_PRIORITY);
}

void GameMode_PostPlayerNews31(uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, int32_t number,
                               const PLAYERDATA* player) {
  LEAGUE_NEWS_ITEM item = NewItem(31, kind);
  GameMode_AddNewsTeamPart(&item, a);
  GameMode_AddNewsTeamPart(&item, b);
  Number(&item, number);
  GameMode_AddNewsPlayerPart(&item, player);
  GameMode_PostNews(&item, a, b, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

void GameMode_PostTeamNews34(uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, const TEAMDATA* c) {
  LEAGUE_NEWS_ITEM item = NewItem(34, kind);
  GameMode_AddNewsTeamPart(&item, a);
  GameMode_AddNewsTeamPart(&item, b);
  GameMode_AddNewsTeamPart(&item, c);
  GameMode_PostNews(&item, a, b, c, nullptr, NEWS_COMPUTED_PRIORITY);
}

void GameMode_PostPlayerNews38(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player, int32_t a, int32_t b) {
  PostPlayerNumbers(38, kind, team, player, a, b);
}
void GameMode_PostPlayerNews39(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player, int32_t a, int32_t b) {
  PostPlayerNumbers(39, kind, team, player, a, b);
}

void GameMode_PostPlayerNews41(uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, const PLAYERDATA* player) {
  LEAGUE_NEWS_ITEM item = NewItem(41, kind);
  GameMode_AddNewsTeamPart(&item, a);
  GameMode_AddNewsTeamPart(&item, b);
  GameMode_AddNewsPlayerPart(&item, player);
  GameMode_PostNews(&item, a, b, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

void GameMode_PostLeagueNews43() {
  LEAGUE_NEWS_ITEM item = NewItem(43, kDefaultKind);
  GameMode_PostNews(&item, nullptr, nullptr, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}
void GameMode_PostLeagueNews44() {
  LEAGUE_NEWS_ITEM item = NewItem(44, kDefaultKind);
  GameMode_PostNews(&item, nullptr, nullptr, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

void GameMode_PostRecordNews(int32_t category, uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, int32_t n1,
                             int32_t n2, const PLAYERDATA* player, int32_t n3) {
  if (category < 0 || category >= kCategories) return;
  LEAGUE_NEWS_ITEM item = NewItem(static_cast<uint8_t>(category), kind);
  GameMode_AddNewsTeamPart(&item, a);
  GameMode_AddNewsTeamPart(&item, b);
  Number(&item, n1);
  Number(&item, n2);
  GameMode_AddNewsPlayerPart(&item, player);
  Number(&item, n3);
  GameMode_PostNews(&item, a, b, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

void GameMode_PostSpotlightNews(uint32_t kind, int32_t row, const TEAMDATA* team, const PLAYERDATA* player) {
  LEAGUE_NEWS_ITEM item = NewItem(42, kind);
  item.id = static_cast<uint32_t>(row) & 0x7fffffffu;
  if (team) GameMode_AddNewsTeamPart(&item, team);
  if (player) GameMode_AddNewsPlayerPart(&item, player);
  GameMode_PostNews(&item, team, nullptr, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

// ------------------------------------------------------------ games

uint32_t GameMode_GetResultNewsKind(int32_t winner_points, int32_t loser_points, int32_t winner_trailed,
                                    int32_t overtime) {
  const int32_t ot = overtime ? 1 : 0;
  if (winner_points >= loser_points + 17) return kBlowoutKinds[ot];
  if (winner_points > loser_points + 3) return winner_trailed ? kComebackKinds[ot] : kWinKinds[ot];
  return kCloseKinds[ot];
}

uint32_t GameMode_GetSeriesNewsKind(int32_t bracket_round, int32_t winner_wins, int32_t loser_wins,
                                    int32_t overtime) {
  if (bracket_round < 1 || bracket_round > 3) return 0;
  const int32_t round_text = 4 - bracket_round;
  const char* pattern = (loser_wins == 0 && winner_wins > 1) ? "sweep_round_" : "win_round_";
  char16_t key[32];
  int32_t n = 0;
  for (const char* c = pattern; *c; ++c) key[n++] = static_cast<char16_t>(*c);
  key[n++] = static_cast<char16_t>(u'0' + round_text);
  if (overtime)
    for (const char* c = "_ot"; *c; ++c) key[n++] = static_cast<char16_t>(*c);
  key[n] = 0;
  return Util_HashWideString(key, KZHASH_NO_LIMIT);
}

void GameMode_SetResultNewsSuspended(int32_t value) { result_news_suspended = value ? 1 : 0; }

void GameMode_PostPlayoffGameNews(const SCHEDULE_GAME* game) {
  if (!game) return;
  const TEAMDATA* winner = RosterData_GetGameWinner(game);
  const TEAMDATA* loser = RosterData_GetGameLoser(game);
  if (!winner || !loser) return;
  const int32_t overtime = game->overtimes ? 1 : 0;
  int32_t round = 4, winner_wins = 0, loser_wins = 0, decided = 0;
  if (!services.find_series_of_game ||
      !services.find_series_of_game(game, winner, &round, &winner_wins, &loser_wins, &decided))
    round = 4, winner_wins = 0, loser_wins = 0, decided = 0;
  const int32_t winner_side = SideOf(game, winner);
  int32_t best_points = 0;
  const PLAYERDATA* best = BestScorer(game, winner_side, &best_points);
  uint32_t kind;
  if (decided) {
    kind = GameMode_GetSeriesNewsKind(round, winner_wins, loser_wins, overtime);
    if (!kind) return;  // the final, or a round outside the bracket
  } else if (winner_wins == loser_wins) {
    kind = winner_wins == 3 ? kSeriesTied3Kinds[overtime] : kSeriesTiedKinds[overtime];
  } else {
    kind = winner_wins > loser_wins ? kSeriesLeadKinds[overtime] : kSeriesTrailKinds[overtime];
  }
  LEAGUE_NEWS_ITEM item = NewItem(20, kind);
  GameMode_AddNewsTeamPart(&item, winner);
  GameMode_AddNewsTeamPart(&item, loser);
  Number(&item, RosterData_GetGameScore(game, winner_side));
  Number(&item, RosterData_GetGameScore(game, 1 - winner_side));
  GameMode_AddNewsPlayerPart(&item, best);
  Number(&item, best_points);
  Number(&item, winner_wins);
  Number(&item, loser_wins);
  item.event_date = RosterData_GetGameDate(game);
  item.game_key = game->key;
  GameMode_PostNews(&item, winner, loser, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

void GameMode_PostGameResultNews(const SCHEDULE_GAME* game) {
  if (!game || result_news_suspended) return;
  const TEAMDATA* winner = RosterData_GetGameWinner(game);
  const TEAMDATA* loser = RosterData_GetGameLoser(game);
  if (!winner || !loser) return;
  const int32_t winner_side = SideOf(game, winner);
  const int32_t loser_side = 1 - winner_side;
  const int32_t winner_points = RosterData_GetGameScore(game, winner_side);
  const int32_t loser_points = RosterData_GetGameScore(game, loser_side);
  const int32_t overtime = game->overtimes ? 1 : 0;
  int32_t winner_three = 0, loser_three = 0;
  for (int32_t period = 0; period < 3; ++period) {
    winner_three += RosterData_GetGamePeriodScore(game, winner_side, period);
    loser_three += RosterData_GetGamePeriodScore(game, loser_side, period);
  }
  const int32_t division = GameMode_GetTeamDivision(winner);
  if (division == 6 || division == 7) return;
  const uint32_t kind = GameMode_GetResultNewsKind(winner_points, loser_points, winner_three < loser_three, overtime);
  if (RosterData_GetGameKind(game) == 3) {
    GameMode_PostPlayoffGameNews(game);
    return;
  }
  int32_t best_points = 0;
  const PLAYERDATA* best = BestScorer(game, winner_side, &best_points);
  uint8_t category = 21;
  uint32_t item_kind = kind;
  int32_t streak = 0;
  if (GameMode_GetSeasonPhase() != 12) {
    const int32_t win_streak = Streak(services.get_win_streak, winner);
    const int32_t loss_streak = Streak(services.get_loss_streak, loser);
    if (Util_RandomChance(StreakChance(win_streak))) {
      category = 24, item_kind = kWinStreakKind, streak = win_streak;
    } else if (Util_RandomChance(StreakChance(loss_streak))) {
      category = 25, item_kind = kLossStreakKind, streak = loss_streak;
    }
  }
  LEAGUE_NEWS_ITEM item = NewItem(category, item_kind);
  GameMode_AddNewsTeamPart(&item, winner);
  GameMode_AddNewsTeamPart(&item, loser);
  Number(&item, winner_points);
  Number(&item, loser_points);
  GameMode_AddNewsPlayerPart(&item, best);
  Number(&item, best_points);
  if (category != 21) Number(&item, streak);
  item.event_date = RosterData_GetGameDate(game);
  item.game_key = game->key;
  GameMode_PostNews(&item, winner, loser, nullptr, nullptr, NEWS_COMPUTED_PRIORITY);
}

int32_t GameMode_RunDailyNewsEvent(LEAGUE_DATE date, int32_t parameter, void*) {
  if (services.post_daily_news) services.post_daily_news(date);
  GameMode_AddLeagueEvent(20, parameter, RosterData_SetTimeEndOfDay(RosterData_NextDay(date)), 0);
  return 1;
}

void GameMode_PostSpotlightSeries() {
  constexpr int32_t kRows = 9;
  const int32_t short_list = services.use_short_spotlight_list ? (services.use_short_spotlight_list() ? 1 : 0) : 0;
  // The short list uses rows 0..6, the long one 9 rows from the third.
  const int32_t first = short_list ? 0 : 2;
  const int32_t count = short_list ? 7 : kRows;
  const uint32_t kind = short_list ? kSpotlightAltKind : kSpotlightKind;
  int32_t rows[kRows];
  int32_t team_ids[kRows];
  int32_t player_ids[kRows];
  int32_t usable = 0;
  for (int32_t i = 0; i < count && services.get_spotlight_row; ++i) {
    int32_t team_id = -1, player_id = -1;
    if (!services.get_spotlight_row(short_list, first + i, &team_id, &player_id)) continue;
    rows[usable] = first + i, team_ids[usable] = team_id, player_ids[usable] = player_id;
    ++usable;
  }
  for (int32_t i = usable - 1; i > 0; --i) {
    const int32_t j = Util_RandomIntInRange(0, i);
    std::swap(rows[i], rows[j]);
    std::swap(team_ids[i], team_ids[j]);
    std::swap(player_ids[i], player_ids[j]);
  }
  for (int32_t i = 0; i < usable; ++i) {
    int32_t index = -1;
    const TEAMDATA* team = team_ids[i] >= 0 ? RosterData_FindTeamById(team_ids[i], &index) : nullptr;
    const PLAYERDATA* player = player_ids[i] >= 0 ? RosterData_FindPlayerById(player_ids[i]) : nullptr;
    GameMode_PostSpotlightNews(kind, rows[i], team, player);
  }
}
