#include "league/game_mode/season/news_items.h"

#include <algorithm>
#include <cstring>

#include "engine/math/random.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/season/league_news.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/season/selection_teams.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"

static_assert(sizeof(LEAGUE_NEWS_ITEM) == sizeof(GAMEMODE_NEWS_ENTRY::item));
static_assert(NEWS_TEAM_FEED_ITEMS < GAMEMODE_NEWS_FEED_ENTRIES && NEWS_LEAGUE_FEED + 1 == GAMEMODE_NEWS_FEEDS);

namespace {

int32_t news_pending = 0;

int32_t FeedCapacity(int32_t feed) { return feed == NEWS_LEAGUE_FEED ? NEWS_LEAGUE_FEED_ITEMS : NEWS_TEAM_FEED_ITEMS; }
int32_t IsFeed(int32_t feed) { return feed >= 0 && feed < GAMEMODE_NEWS_FEEDS; }

// A loaded count may be anything the loader let through (0..12).
int32_t FeedCount(int32_t feed) {
  return std::clamp(GameMode_GetLeagueState()->news_feed_counts[feed], 0, FeedCapacity(feed));
}

LEAGUE_NEWS_ITEM* FeedItem(int32_t feed, int32_t index) {
  return reinterpret_cast<LEAGUE_NEWS_ITEM*>(GameMode_GetNewsEntry(feed, index)->item);
}

void SetFeedCount(int32_t feed, int32_t count) { GameMode_GetLeagueState()->news_feed_counts[feed] = count; }

void InitPart(LEAGUE_NEWS_PART* part) {
  std::memset(part, 0, sizeof(*part));
  part->player = -1;
  part->team_slot = NEWS_NO_TEAM_SLOT;
  part->staff = -1;
}

uint8_t SlotByte(const TEAMDATA* team) {
  const int32_t slot = GameMode_GetTeamSlot(team);
  return (slot < 0 || slot >= NEWS_NO_TEAM_SLOT) ? NEWS_NO_TEAM_SLOT : static_cast<uint8_t>(slot);
}

LEAGUE_NEWS_PART* NextPart(LEAGUE_NEWS_ITEM* item, uint8_t kind) {
  if (!item || item->part_count >= NEWS_ITEM_PARTS) return nullptr;
  LEAGUE_NEWS_PART* part = &item->parts[item->part_count++];
  InitPart(part);
  part->kind = kind;
  return part;
}

void FillPlayerNews(const PLAYERDATA* player, LEAGUE_NEWS_ITEM* item, const TEAMDATA* team, uint32_t kind,
                    uint8_t category) {
  if (!item) return;
  item->category = category;
  item->kind = kind;
  item->part_count = 0;
  GameMode_AddNewsTeamPart(item, team);
  GameMode_AddNewsPlayerPart(item, player);
  GameMode_AddNewsValuePart(item, NEWS_PART_INJURY,
                            player ? RosterRecord_ReadField(player, PLAYERDATA_INJURY_TYPE) : 0);
  GameMode_AddNewsValuePart(item, NEWS_PART_DAYS, player ? RosterRecord_ReadField(player, {56, 0, 16, 0}) : 0);
}

const LEAGUE_NEWS_PART* FindPart(const LEAGUE_NEWS_ITEM* item, uint8_t kind, int32_t n) {
  if (!item || n < 0) return nullptr;
  const int32_t count = std::min<int32_t>(item->part_count, NEWS_ITEM_PARTS);
  for (int32_t i = 0; i < count; ++i)
    if (item->parts[i].kind == kind && n-- == 0) return &item->parts[i];
  return nullptr;
}

// ------------------------------------------------------------ photo and layout tables

struct NEWS_PHOTO_ROW {
  const char* background;
  int8_t x;
  int8_t y;
};
constexpr int32_t kPhotoRows = 15;
constexpr NEWS_PHOTO_ROW kPhotoTable[kPhotoRows] = {
    {nullptr, 0, 0},
    {nullptr, 0, 0},
    {"snapshot_background_arena.iff", 0, -50},
    {nullptr, 0, 0},
    {nullptr, 0, 0},
    {"snapshot_background_locker_room.iff", -10, -57},
    {"snapshot_background_practice.iff", -23, -15},
    {"snapshot_background_skyline.iff", -45, -48},
    {"snapshot_background_team_court.iff", 0, 0},
    {"snapshot_background_media_room.iff", 10, -53},
    {"snapshot_background_locker_room.iff", -10, -57},
    {"snapshot_background_arena.iff", 0, -50},
    {"snapshot_background_team_logo.iff", 20, -50},
    {"snapshot_background_team_bench.iff", 10, -15},
    {"snapshot_background_team_crowd.iff", -23, -50},
};
constexpr uint32_t kPhotoAltKind = 0x1f07669a;
constexpr uint8_t kPhotoCategory = 42;

constexpr int32_t kNewsCategories = 46;
constexpr uint8_t kLayoutClass[kNewsCategories] = {0, 1, 2, 2, 2, 0, 2, 2, 1, 1, 1, 3, 3, 2, 0, 0,
                                                   0, 0, 0, 0, 4, 5, 5, 5, 4, 4, 2, 2, 0, 1, 0, 0,
                                                   0, 0, 6, 1, 1, 2, 1, 1, 1, 2, 7, 0, 2, 2};
struct KIND_LAYOUT {
  uint32_t kind;
  uint8_t layout;
};
constexpr KIND_LAYOUT kClass5Layouts[] = {
    {0x24d92c0e, 1}, {0x1b21c477, 1}, {0x459c6708, 1}, {0x5c7e5c4f, 1}, {0xa78fd3f7, 1}, {0xac13a941, 1},
    {0xe10c5e22, 1}, {0xf380f27f, 1}, {0x6c1bf4eb, 2}, {0x37b2fe51, 2}, {0x16daf1f1, 2}, {0x2e50c516, 2},
    {0x98d7c767, 2}, {0x72aea0aa, 2}, {0x989d0c05, 2}, {0xaec45d33, 2}, {0xad8a2292, 3}, {0xe3b29e60, 3},
    {0x69a41574, 4}, {0xaa1ff71a, 4},
};
constexpr uint8_t kPressCategories[] = {1, 8, 9, 10, 29, 35, 36, 38, 39, 40};

const NEWS_PHOTO_ROW* PhotoRow(const LEAGUE_NEWS_ITEM* item) {
  if (!item || item->category != kPhotoCategory) return nullptr;
  const uint32_t row = item->id + (item->kind == kPhotoAltKind ? 7u : 0u);
  return row < static_cast<uint32_t>(kPhotoRows) ? &kPhotoTable[row] : nullptr;
}

// ------------------------------------------------------------ game notes

inline constexpr RECORD_FIELD kCareerHighPoints = {192, 17, 8, 0};
inline constexpr RECORD_FIELD kCareerHighRebounds = {316, 6, 6, 0};
inline constexpr RECORD_FIELD kCareerHighAssists = {316, 0, 6, 0};
inline constexpr RECORD_FIELD kSeasonHighPoints = {204, 0, 8, 0};
inline constexpr RECORD_FIELD kSeasonHighRebounds = {208, 23, 6, 0};
inline constexpr RECORD_FIELD kSeasonHighAssists = {208, 17, 6, 0};
inline constexpr RECORD_FIELD kYearsInLeague = {116, 14, 5, 0};

enum : int32_t { kStatPoints = 55, kStatRebounds = 108, kStatAssists = 18, kStatBlocks = 16, kStatSteals = 15 };

struct BOX_ROW {
  PLAYERDATA* player;
  int32_t points, rebounds, assists, blocks, steals;
};

int32_t SideRowCount(const SCHEDULE_GAME* game, int32_t side) { return RosterData_GetLineCount(&game->lines, side); }

int32_t ReadRow(const SCHEDULE_GAME* game, int32_t side, int32_t i, BOX_ROW* row) {
  const BOX_LINE* line = RosterData_GetGameLine(&game->lines, side, i);
  if (!line || !RosterData_IsBoxLineInUse(line)) return 0;
  row->player = RosterData_GetBoxLinePlayer(line);
  if (!row->player) return 0;
  row->points = static_cast<int32_t>(RosterData_GetBoxLineStat(line, kStatPoints));
  row->rebounds = static_cast<int32_t>(RosterData_GetBoxLineStat(line, kStatRebounds));
  row->assists = static_cast<int32_t>(RosterData_GetBoxLineStat(line, kStatAssists));
  row->blocks = static_cast<int32_t>(RosterData_GetBoxLineStat(line, kStatBlocks));
  row->steals = static_cast<int32_t>(RosterData_GetBoxLineStat(line, kStatSteals));
  return 1;
}

// The first threshold from the top that the total reaches; 0 when the
// player had passed it before this game or reaches none.
int32_t MilestonePassed(int32_t total, int32_t in_game, const int32_t* thresholds, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (total < thresholds[i]) continue;
    return total - in_game < thresholds[i] ? thresholds[i] : 0;
  }
  return 0;
}

struct NOTE_TEXTS {
  uint32_t overtime;
  uint32_t regular;
};
uint32_t NoteText(const SCHEDULE_GAME* game, NOTE_TEXTS texts) { return game->overtimes ? texts.overtime : texts.regular; }

constexpr NOTE_TEXTS kQuadrupleDouble = {240929179u, 1516216658u};
constexpr NOTE_TEXTS kTripleDouble = {0xe47210f2u, 0xfc7c74a3u};
constexpr NOTE_TEXTS kCareerHighPointsText = {0xa32a7ac8u, 0x945f7fa6u};
constexpr NOTE_TEXTS kCareerHighReboundsText = {0xa78fd3f7u, 0xac13a941u};
constexpr NOTE_TEXTS kCareerHighAssistsText = {1924047018u, 1813771499u};
constexpr NOTE_TEXTS kSeasonHighPointsText = {1170336844u, 0x9c09001au};
constexpr NOTE_TEXTS kSeasonHighReboundsText = {0xe10c5e22u, 618212366u};
constexpr NOTE_TEXTS kSeasonHighAssistsText = {0x989d0c05u, 0xaec45d33u};

int32_t CountDoubleDigits(const BOX_ROW& r) {
  return (r.points > 9) + (r.rebounds > 9) + (r.assists > 9) + (r.blocks > 9) + (r.steals > 9);
}

struct HIGH_NOTE {
  int32_t BOX_ROW::*stat;
  int32_t above;  // the game value must exceed this
  RECORD_FIELD high;
  NOTE_TEXTS texts;
};

// The side's leader in the stat (the last of equals) when he reached the
// stored high; null otherwise.
PLAYERDATA* FindHigh(const SCHEDULE_GAME* game, int32_t side, const HIGH_NOTE& note, int32_t experienced_only,
                     int32_t* value_out, uint32_t* text_out) {
  BOX_ROW best{};
  int32_t found = 0;
  const int32_t rows = SideRowCount(game, side);
  for (int32_t i = 0; i < rows; ++i) {
    BOX_ROW r{};
    if (!ReadRow(game, side, i, &r)) continue;
    if (!found || r.*note.stat >= best.*note.stat) best = r, found = 1;
  }
  if (!found) return nullptr;
  const int32_t value = best.*note.stat;
  if (value <= note.above) return nullptr;
  if (experienced_only && RosterRecord_ReadField(best.player, kYearsInLeague) <= 1) return nullptr;
  if (value < RosterRecord_ReadField(best.player, note.high)) return nullptr;
  if (value_out) *value_out = value;
  if (text_out) *text_out = NoteText(game, note.texts);
  return best.player;
}

int32_t TeamGroup(const TEAMDATA* team) { return team ? RosterRecord_ReadField(team, TEAMDATA_GROUP) : -1; }

int32_t IsGroupPair(const TEAMDATA* a, const TEAMDATA* b, int32_t x, int32_t y) {
  const int32_t ga = TeamGroup(a), gb = TeamGroup(b);
  return (ga == x && gb == y) || (ga == y && gb == x);
}

constexpr int32_t kStandingPoints[16] = {0, 3, 3, 2, 2, 2, 2, 1, 1, 1, 0, 0, -1, -1, -2, -2};

int32_t StandingPoints(const TEAMDATA* team) {
  const int32_t rank = GameMode_GetNewsConferenceRank(team);
  return (rank >= 0 && rank < 16) ? kStandingPoints[rank] : 0;
}

// The interest a side's best performer adds.
int32_t BestPerformerInterest(const SCHEDULE_GAME* game, int32_t side) {
  const TEAMDATA* team = RosterData_GetGameTeam(game, side);
  const int32_t played = team ? RosterData_GetTeamCurrentStat(team, 0) + RosterData_GetTeamCurrentStat(team, 1) : 0;
  const int32_t season_length = GameMode_GetSeasonLength();
  const int32_t deep_in_season = season_length > 0 && static_cast<float>(played) >= 0.35f * season_length;
  int32_t best = 0;
  int32_t any = 0;
  const int32_t rows = SideRowCount(game, side);
  for (int32_t i = 0; i < rows; ++i) {
    BOX_ROW r{};
    if (!ReadRow(game, side, i, &r)) continue;
    // Blocks below 10 count against the tally; the tally starts at one.
    const int32_t tally = 1 + (r.assists >= 10) + (r.points >= 10) + (r.rebounds >= 10) + (r.blocks >= 10 ? 1 : -1) +
                          (r.steals >= 10);
    int32_t v = tally >= 4 ? 12 : tally == 3 ? 6 : -2;
    const int32_t floor = r.points >= 50 ? 6 : r.points >= 40 ? 4 : r.points >= 30 ? 2 : r.points >= 20 ? 1 : v;
    v = std::max(v, floor);
    int32_t w = 0;
    if (r.points > 0 && r.points >= RosterRecord_ReadField(r.player, kCareerHighPoints) &&
        RosterRecord_ReadField(r.player, kYearsInLeague) > 1)
      w = 3;
    else if (deep_in_season && r.points > 0 && r.points >= RosterRecord_ReadField(r.player, kSeasonHighPoints))
      w = 1;
    if (!any || v + w > best) best = v + w, any = 1;
  }
  return best;
}

}  // namespace

// ------------------------------------------------------------ items

void GameMode_InitNewsItem(LEAGUE_NEWS_ITEM* item) {
  if (!item) return;
  std::memset(item, 0, sizeof(*item));
  for (LEAGUE_NEWS_PART& part : item->parts) InitPart(&part);
}

int32_t GameMode_InitTeamNewsItem(const TEAMDATA* team, LEAGUE_NEWS_ITEM* item) {
  int32_t slot = NEWS_LEAGUE_FEED;
  if (team) {
    slot = GameMode_GetTeamSlot(team);
    if (!GameMode_IsLeagueMemberTeam(team) || slot < 0 || slot >= NEWS_TEAM_FEEDS) slot = 31;
  }
  if (item && slot < 31) {
    GameMode_InitNewsItem(item);
    if (!RosterData_IsWriteLocked())
      item->id = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) & 0x7fffffffu;
  }
  return slot;
}

void GameMode_FillPlayerNewsCategory4(const PLAYERDATA* player, LEAGUE_NEWS_ITEM* item, const TEAMDATA* team,
                                      uint32_t kind) {
  FillPlayerNews(player, item, team, kind, 4);
}
void GameMode_FillPlayerNewsCategory3(const PLAYERDATA* player, LEAGUE_NEWS_ITEM* item, const TEAMDATA* team,
                                      uint32_t kind) {
  FillPlayerNews(player, item, team, kind, 3);
}

LEAGUE_NEWS_PART* GameMode_AddNewsTeamPart(LEAGUE_NEWS_ITEM* item, const TEAMDATA* team) {
  LEAGUE_NEWS_PART* part = NextPart(item, NEWS_PART_TEAM);
  if (part && team) part->team_slot = SlotByte(team);
  return part;
}
LEAGUE_NEWS_PART* GameMode_AddNewsPlayerPart(LEAGUE_NEWS_ITEM* item, const PLAYERDATA* player) {
  LEAGUE_NEWS_PART* part = NextPart(item, NEWS_PART_PLAYER);
  if (part && player) part->player = RosterData_GetPlayerIndex(player);
  return part;
}
LEAGUE_NEWS_PART* GameMode_AddNewsStaffPart(LEAGUE_NEWS_ITEM* item, const COACHDATA* staff) {
  LEAGUE_NEWS_PART* part = NextPart(item, NEWS_PART_STAFF);
  if (part && staff) part->staff = RosterData_GetTableRecordIndex(ROSTER_TABLE_STAFF, staff);
  return part;
}
LEAGUE_NEWS_PART* GameMode_AddNewsValuePart(LEAGUE_NEWS_ITEM* item, uint8_t kind, int32_t value) {
  LEAGUE_NEWS_PART* part = NextPart(item, kind);
  if (part) part->value = value;
  return part;
}

void GameMode_RemovePlayerNews(const PLAYERDATA* player) {
  if (!player || RosterData_IsWriteLocked()) return;
  const int32_t index = RosterData_GetPlayerIndex(player);
  if (index < 0) return;
  for (int32_t feed = 0; feed < GAMEMODE_NEWS_FEEDS; ++feed) {
    int32_t count = FeedCount(feed);
    for (int32_t i = count - 1; i >= 0; --i) {
      const LEAGUE_NEWS_ITEM* item = FeedItem(feed, i);
      int32_t names = 0;
      for (int32_t n = 0; const LEAGUE_NEWS_PART* part = FindPart(item, NEWS_PART_PLAYER, n); ++n)
        if (part->player == index) names = 1;
      if (!names) continue;
      for (int32_t j = i; j + 1 < count; ++j) *GameMode_GetNewsEntry(feed, j) = *GameMode_GetNewsEntry(feed, j + 1);
      GAMEMODE_NEWS_ENTRY* freed = GameMode_GetNewsEntry(feed, count - 1);
      freed->score = 0.0f;
      freed->age_days = 0;
      GameMode_InitNewsItem(FeedItem(feed, count - 1));
      --count;
    }
    SetFeedCount(feed, count);
  }
}

TEAMDATA* GameMode_FindNewsTeam(const LEAGUE_NEWS_ITEM* item, int32_t n) {
  const LEAGUE_NEWS_PART* part = FindPart(item, NEWS_PART_TEAM, n);
  return (part && part->team_slot != NEWS_NO_TEAM_SLOT) ? GameMode_GetTeamBySlot(part->team_slot) : nullptr;
}
PLAYERDATA* GameMode_FindNewsPlayer(const LEAGUE_NEWS_ITEM* item, int32_t n) {
  const LEAGUE_NEWS_PART* part = FindPart(item, NEWS_PART_PLAYER, n);
  if (!part || part->player < 0 || part->player >= RosterData_GetPlayerCount()) return nullptr;
  return RosterData_GetPlayer(part->player);
}
COACHDATA* GameMode_FindNewsStaff(const LEAGUE_NEWS_ITEM* item, int32_t n) {
  const LEAGUE_NEWS_PART* part = FindPart(item, NEWS_PART_STAFF, n);
  if (!part || part->staff < 0 || part->staff >= RosterData_GetStaffCount()) return nullptr;
  return RosterData_GetStaff(part->staff);
}

void GameMode_SetNewsPending(int32_t value) { news_pending = value ? 1 : 0; }
int32_t GameMode_IsNewsPending() { return news_pending; }
void GameMode_ClearNewsPending() { news_pending = 0; }

// ------------------------------------------------------------ photo and layout

int32_t GameMode_GetNewsPhotoX(const LEAGUE_NEWS_ITEM* item) {
  if (!item) return 0;
  if (item->category == 34) return -50;
  const NEWS_PHOTO_ROW* row = PhotoRow(item);
  return row ? row->x : 0;
}
int32_t GameMode_GetNewsPhotoY(const LEAGUE_NEWS_ITEM* item) {
  if (!item) return 0;
  if (item->category == 34) return -28;
  const NEWS_PHOTO_ROW* row = PhotoRow(item);
  return row ? row->y : 0;
}

const char* GameMode_GetNewsBackground(const LEAGUE_NEWS_ITEM* item) {
  if (!item) return nullptr;
  for (uint8_t category : kPressCategories)
    if (item->category == category) return "snapshot_background_press_conference.iff";
  if (item->category == 34) return "snapshot_background_draft_lottery.iff";
  const NEWS_PHOTO_ROW* row = PhotoRow(item);
  return row ? row->background : nullptr;
}

int32_t GameMode_GetNewsLayout(const LEAGUE_NEWS_ITEM* item) {
  if (!item || item->category >= kNewsCategories) return 7;
  switch (kLayoutClass[item->category]) {
    case 0: return 7;
    case 1: return 8;
    case 2: return 9;
    case 3: return 10;
    case 4: return 0;
    case 5:
      for (const KIND_LAYOUT& entry : kClass5Layouts)
        if (entry.kind == item->kind) return entry.layout;
      return 0;
    case 6: return 12;
    default: {
      const NEWS_PHOTO_ROW* row = PhotoRow(item);
      if (row && row->background) return 12;
      return (item->id == 12 || item->id == 21) ? 10 : 9;
    }
  }
}

// ------------------------------------------------------------ feeds

int32_t GameMode_AddNewsToFeed(int32_t feed, const LEAGUE_NEWS_ITEM* item) {
  if (!IsFeed(feed) || !item) return 0;
  if (RosterData_IsWriteLocked()) return 1;
  const int32_t count = FeedCount(feed);
  const int32_t capacity = FeedCapacity(feed);
  if (feed != NEWS_LEAGUE_FEED) {
    for (int32_t i = std::min(count, capacity - 1); i > 0; --i)
      *GameMode_GetNewsEntry(feed, i) = *GameMode_GetNewsEntry(feed, i - 1);
    GAMEMODE_NEWS_ENTRY* top = GameMode_GetNewsEntry(feed, 0);
    std::memcpy(top->item, item, sizeof(*item));
    top->score = 0.0f;
    top->age_days = 0;
    SetFeedCount(feed, std::min(count + 1, capacity));
    return 1;
  }
  // The storage keeps one entry past the kept six for the newcomer.
  std::memcpy(GameMode_GetNewsEntry(feed, count)->item, item, sizeof(*item));
  static constexpr float kAgeWeights[5] = {1.0f, 0.9f, 0.75f, 0.5f, 0.1f};
  const LEAGUE_DATE today = GameMode_GetLeagueDate();
  GAMEMODE_NEWS_ENTRY entries[GAMEMODE_NEWS_FEED_ENTRIES];
  for (int32_t i = 0; i <= count; ++i) {
    entries[i] = *GameMode_GetNewsEntry(feed, i);
    const LEAGUE_NEWS_ITEM* at = reinterpret_cast<const LEAGUE_NEWS_ITEM*>(entries[i].item);
    int32_t age = 5;
    if (RosterData_IsValidDate(at->posting_date) && RosterData_IsValidDate(today))
      age = std::max(0, RosterData_DaysBetween(at->posting_date, today));
    entries[i].age_days = age;
    entries[i].score = age < 5 ? kAgeWeights[age] * static_cast<float>(at->priority) : 0.0f;
  }
  std::stable_sort(entries, entries + count + 1,
                   [](const GAMEMODE_NEWS_ENTRY& a, const GAMEMODE_NEWS_ENTRY& b) { return a.score > b.score; });
  const int32_t kept = std::min(count + 1, capacity);
  std::stable_sort(entries, entries + kept,
                   [](const GAMEMODE_NEWS_ENTRY& a, const GAMEMODE_NEWS_ENTRY& b) { return a.age_days < b.age_days; });
  for (int32_t i = 0; i < kept; ++i) *GameMode_GetNewsEntry(feed, i) = entries[i];
  for (int32_t i = kept; i <= count; ++i) {
    GAMEMODE_NEWS_ENTRY* dropped = GameMode_GetNewsEntry(feed, i);
    dropped->score = 0.0f;
    dropped->age_days = 0;
    GameMode_InitNewsItem(FeedItem(feed, i));
  }
  SetFeedCount(feed, kept);
  return 1;
}

int32_t GameMode_GetNewsFeedCount(int32_t feed) { return IsFeed(feed) ? FeedCount(feed) : 0; }

const LEAGUE_NEWS_ITEM* GameMode_GetNewsFeedItem(int32_t feed, int32_t index) {
  if (!IsFeed(feed) || index < 0 || index >= FeedCount(feed)) return nullptr;
  return FeedItem(feed, index);
}

float GameMode_GetNewsFeedScore(int32_t feed, int32_t index) {
  if (!IsFeed(feed) || index < 0 || index >= FeedCount(feed)) return 0.0f;
  return GameMode_GetNewsEntry(feed, index)->score;
}

void GameMode_ClearNewsFeeds() {
  if (RosterData_IsWriteLocked()) return;
  for (int32_t feed = 0; feed < GAMEMODE_NEWS_FEEDS; ++feed) {
    for (int32_t i = 0; i < GAMEMODE_NEWS_FEED_ENTRIES; ++i) {
      GAMEMODE_NEWS_ENTRY* entry = GameMode_GetNewsEntry(feed, i);
      entry->score = 0.0f;
      entry->age_days = 0;
      GameMode_InitNewsItem(FeedItem(feed, i));
    }
    SetFeedCount(feed, 0);
  }
}

// ------------------------------------------------------------ game notes

int32_t GameMode_FindCareerMilestone(const SCHEDULE_GAME* game, int32_t side, int32_t* value_out,
                                     uint32_t* text_out, PLAYERDATA** player_out) {
  if (!game) return 0;
  static constexpr int32_t kPointMarks[] = {30000, 25000, 20000, 15000, 10000, 5000};
  static constexpr int32_t kOtherMarks[] = {10000, 5000, 3000};
  const int32_t given_side = side ? 1 : 0;
  for (int32_t s = 0; s < 2; ++s) {
    const int32_t rows = SideRowCount(game, s);
    for (int32_t i = 0; i < rows; ++i) {
      BOX_ROW r{};
      if (!ReadRow(game, s, i, &r)) continue;
      const int32_t own = s == given_side;
      int32_t mark = MilestonePassed(RosterData_GetPlayerSeasonStat(r.player, 17), r.points, kPointMarks, 6);
      uint32_t text = own ? 1077315577u : 0x9593cff0u;
      if (!mark) {
        const int32_t rebounds =
            RosterData_GetPlayerSeasonStat(r.player, 11) + RosterData_GetPlayerSeasonStat(r.player, 10);
        mark = MilestonePassed(rebounds, r.rebounds, kOtherMarks, 3);
        text = own ? 0xf380f27fu : 1167877896u;
      }
      if (!mark) {
        mark = MilestonePassed(RosterData_GetPlayerSeasonStat(r.player, 15), r.assists, kOtherMarks, 3);
        text = own ? 934477393u : 383447537u;
      }
      if (!mark) continue;
      if (value_out) *value_out = mark;
      if (text_out) *text_out = text;
      if (player_out) *player_out = r.player;
      return 1;
    }
  }
  return 0;
}

PLAYERDATA* GameMode_FindBestPerformance(const SCHEDULE_GAME* game, int32_t side, int32_t* value_out,
                                         uint32_t* text_out, int32_t season_flag, int32_t high_flag) {
  if (!game) return nullptr;
  const int32_t other = side ? 0 : 1;
  BOX_ROW best{};
  int32_t best_count = 0;
  const int32_t rows = SideRowCount(game, other);
  for (int32_t i = 0; i < rows; ++i) {
    BOX_ROW r{};
    if (!ReadRow(game, other, i, &r)) continue;
    const int32_t count = CountDoubleDigits(r);
    if (count < 3) continue;
    if (count > best_count || (count == best_count && r.points > best.points)) best = r, best_count = count;
  }
  if (best_count >= 3) {
    if (value_out) *value_out = best.points;
    if (text_out) *text_out = NoteText(game, best_count >= 4 ? kQuadrupleDouble : kTripleDouble);
    return best.player;
  }
  if (!high_flag) return nullptr;
  const HIGH_NOTE career[3] = {{&BOX_ROW::points, 0, kCareerHighPoints, kCareerHighPointsText},
                               {&BOX_ROW::rebounds, 10, kCareerHighRebounds, kCareerHighReboundsText},
                               {&BOX_ROW::assists, 9, kCareerHighAssists, kCareerHighAssistsText}};
  for (const HIGH_NOTE& note : career)
    if (PLAYERDATA* p = FindHigh(game, other, note, 1, value_out, text_out)) return p;
  if (!season_flag) return nullptr;
  const HIGH_NOTE season[3] = {{&BOX_ROW::points, 0, kSeasonHighPoints, kSeasonHighPointsText},
                               {&BOX_ROW::rebounds, 10, kSeasonHighRebounds, kSeasonHighReboundsText},
                               {&BOX_ROW::assists, 9, kSeasonHighAssists, kSeasonHighAssistsText}};
  for (const HIGH_NOTE& note : season)
    if (PLAYERDATA* p = FindHigh(game, other, note, 0, value_out, text_out)) return p;
  return nullptr;
}

void GameMode_FindLeagueLeader(PLAYERDATA** player_out, TEAMDATA** team_out, float* value_out, int32_t stat) {
  PLAYERDATA* best_player = nullptr;
  TEAMDATA* best_team = nullptr;
  float best = -3.4028235e38f;
  const auto& services = RosterData_GetScheduleServices();
  if (services.get_player_value) {
    for (int32_t slot = 0; slot < GameMode_GetLeagueSize(); ++slot) {
      TEAMDATA* team = GameMode_GetTeamBySlot(slot);
      if (!team) continue;
      for (PLAYERDATA* p = RosterRecord_GetFirstPlayer(team); p; p = RosterRecord_GetNextPlayer(team, p)) {
        const float value = services.get_player_value(p, stat, 19, 0);
        if (value > best) best = value, best_player = p, best_team = team;
      }
    }
  }
  if (player_out) *player_out = best_player;
  if (team_out) *team_out = best_team;
  if (value_out) *value_out = best;
}

float GameMode_GetGameInterest(const SCHEDULE_GAME* game) {
  if (!game) return 0.0f;
  const TEAMDATA* home = RosterData_GetGameTeam(game, 0);
  const TEAMDATA* away = RosterData_GetGameTeam(game, 1);
  if (IsGroupPair(home, away, 6, 7)) return 20.0f;
  if (IsGroupPair(home, away, 16, 17)) return 15.0f;
  int32_t interest = StandingPoints(home) + StandingPoints(away);
  if (RosterData_GameHasTally(game)) {
    interest += BestPerformerInterest(game, 0) + BestPerformerInterest(game, 1);
    if (game->overtimes) interest += 3;
    const int32_t home_points = RosterData_GetGameScore(game, 0);
    const int32_t away_points = RosterData_GetGameScore(game, 1);
    const int32_t home_half = RosterData_GetGamePeriodScore(game, 0, 0) + RosterData_GetGamePeriodScore(game, 0, 1);
    const int32_t away_half = RosterData_GetGamePeriodScore(game, 1, 0) + RosterData_GetGamePeriodScore(game, 1, 1);
    if ((home_half < away_half && home_points > away_points) || (away_half < home_half && away_points > home_points))
      interest += 2;
    const int32_t margin = home_points > away_points ? home_points - away_points : away_points - home_points;
    if (margin > 16) interest -= 2;
    if (margin <= 3) interest += 2;
  }
  if (GameMode_AreNewsRivals(home, away)) interest += 1;
  if (GameMode_IsUserTeam(home) || GameMode_IsUserTeam(away)) interest += 3;
  if (RosterData_GetGameKind(game) == 3) interest += 10;
  interest += Util_RandomIntInRange(-2, 2);
  return static_cast<float>(std::clamp(interest, 0, 20));
}
