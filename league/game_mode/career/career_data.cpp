#include "league/game_mode/career/career_data.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "engine/hash/name_hash.h"
#include "engine/text/format_braces.h"
#include "league/game_mode/career/career_marquee.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/career/career_topics.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/hot_zones.h"
#include "league/records/field_access.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/record_guard.h"
#include "league/records/small_accessors.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"

namespace career_data_local {

// The block as clearing leaves it. The block starts so, too: a career
// block saved before the first clear must still pass the block check.
CAREER_DATA ClearedData() {
  CAREER_DATA d;
  std::memset(&d, 0, sizeof d);
  d.GoalRecordA.Direction = 1;
  d.GoalRecordB.Direction = 1;
  d.SelectionWord = 7;
  for (CAREER_SNAPSHOT_PAIR& pair : d.TeamSnapshot) pair = {-1, 0};
  return d;
}

CAREER_DATA g_data = ClearedData();
CAREER_DATA_SERVICES g_services{};

constexpr int32_t kSavedSecondSetting = 0;
constexpr int32_t kSavedFourthSetting = 1;
constexpr int32_t kStartSettings = 2;  // 2..4
constexpr int32_t kClearedBeforePackages = 5;
constexpr int32_t kStartSettingValues[3] = {0, 2, 0};

constexpr int32_t kFlagPicture = 5;
constexpr int32_t kLastStage = 5;
constexpr int32_t kInterestDrop = 50;

// Shown by tips 1..6; tip 0 and every other number show the last one.
constexpr uint32_t kTipTexts[CAREER_TIP_COUNT] = {0xe3dfb858u, 0x7aa447e0u, 0xc180d491u, 0x2686c13du,
                                                  0xde55d5d5u, 0x7547685cu, 0xdb7dfba0u};
constexpr uint32_t kOtherTipText = 0xe3dfb858u;

constexpr RECORD_FIELD kMinutesAllotment = {52, 17, 7, 0};
constexpr RECORD_FIELD kPosition = {52, 8, 3, 0};
constexpr RECORD_FIELD kWord228Bits = {228, 1, 6, 0};
constexpr RECORD_FIELD kExperience = {116, 14, 5, 0};
constexpr RECORD_FIELD kArchetype = {188, 0, 5, 0};
constexpr RECORD_FIELD kMatchSide = {116, 10, 2, 0};

struct CATALOG_FLAGS {
  int32_t* flags;
  int32_t count;
};

// Kinds 16 and 17 share catalog 17.
int32_t CatalogOfKind(int32_t kind) { return kind == 16 ? 17 : kind; }

CATALOG_FLAGS FlagsOfCatalog(int32_t catalog) {
  switch (catalog) {
    case 0:
      return {g_data.CatalogUnlocked0, CAREER_CATALOG0_ITEMS};
    case 17:
      return {g_data.CatalogUnlocked17, CAREER_CATALOG17_ITEMS};
    case 18:
      return {g_data.CatalogUnlocked18, CAREER_CATALOG18_ITEMS};
    default:
      return {nullptr, 0};
  }
}

int32_t CatalogCount(int32_t catalog) {
  return g_services.get_catalog_count ? g_services.get_catalog_count(catalog) : 0;
}

// The unlocked flag of an item's catalog entry, null when the kind has no
// flags or the position lies outside them.
int32_t* ItemFlag(const CAREER_ITEM* item) {
  const CATALOG_FLAGS flags = FlagsOfCatalog(CatalogOfKind(item->kind));
  const int32_t position = GameMode_FindSignatureItem(item);
  if (!flags.flags || position < 0 || position >= flags.count) return nullptr;
  return &flags.flags[position];
}

int32_t GetMatchSetting(int32_t n) { return g_services.get_match_setting ? g_services.get_match_setting(n) : 0; }
void SetMatchSetting(int32_t n, int32_t value) {
  if (g_services.set_match_setting) g_services.set_match_setting(n, value);
}

int32_t FeatureAvailability(int32_t table, int32_t i) {
  auto get = table == 0 ? g_services.get_feature_availability : g_services.get_feature_availability2;
  return get ? get(i) : 1;  // no table: nothing available
}

int32_t Load32(const uint8_t* buffer, size_t offset) {
  int32_t v;
  std::memcpy(&v, buffer + offset, 4);
  return v;
}

bool InRange(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// ------------------------------------------------------------ profile upload

uint32_t Key(const char* text) { return Util_HashString(text, KZHASH_NO_LIMIT); }
// "{0}_{1}": the key text, an underscore and the index.
uint32_t IndexedKey(const char* text, int32_t index) {
  char buffer[64];
  Util_FormatBracesNarrow(buffer, 64, u"{0}_{1}", text, index);
  return Key(buffer);
}

struct PROFILE_OUT {
  void* request;
  const CAREER_PROFILE_WRITERS& w;
  void Text(uint32_t name, const char16_t* text) const {
    if (w.write_text) w.write_text(request, name, text);
  }
  void Float(uint32_t name, float value) const {
    if (w.write_float) w.write_float(request, name, value);
  }
  void Integer(uint32_t name, int64_t value) const {
    if (w.write_integer) w.write_integer(request, name, value);
  }
  void Flag(uint32_t name, int32_t value) const {
    if (w.write_flag) w.write_flag(request, name, value);
  }
  void TextId(uint32_t name, uint32_t id) const {
    if (w.write_text_id) w.write_text_id(request, name, id);
  }
  void Binary(uint32_t name, const void* data, int32_t size) const {
    if (w.write_binary) w.write_binary(request, name, data, size);
  }
};

// The statistics uploaded for the career (scope 24) and the season (19).
constexpr int32_t kProfileStats[14] = {70, 174, 55, 18, 15, 16, 108, 19, 4, 3, 8, 7, 2, 1};
constexpr int32_t kCareerScope = 24;
constexpr int32_t kSeasonScope = 19;

// The last five games: the keys and, after the five game fields, the
// career player's box-score stats in the same order.
constexpr const char* kLastGameKeys[15] = {"CAREERPLAYER_LAST5_BOXSCOREDATE",
                                           "CAREERPLAYER_LAST5_BOXSCOREHOMETEAMID",
                                           "CAREERPLAYER_LAST5_BOXSCOREHOMETEAMFINALSCORE",
                                           "CAREERPLAYER_LAST5_BOXSCOREAWAYTEAMID",
                                           "CAREERPLAYER_LAST5_BOXSCOREAWAYTEAMFINALSCORE",
                                           "CAREERPLAYER_LAST5_BOXSCOREPOINTS",
                                           "CAREERPLAYER_LAST5_BOXSCOREREBOUNDS",
                                           "CAREERPLAYER_LAST5_BOXSCOREASSISTS",
                                           "CAREERPLAYER_LAST5_BOXSCORESTEALS",
                                           "CAREERPLAYER_LAST5_BOXSCOREBLOCKS",
                                           "CAREERPLAYER_LAST5_BOXSCORETURNOVERS",
                                           "CAREERPLAYER_LAST5_BOXSCOREFGATTEMPS",
                                           "CAREERPLAYER_LAST5_BOXSCOREFGMADE",
                                           "CAREERPLAYER_LAST5_BOXSCORE3PTATTEMPS",
                                           "CAREERPLAYER_LAST5_BOXSCORE3PTMADE"};
constexpr int32_t kLastGameStats[10] = {55, 108, 18, 15, 16, 19, 4, 3, 8, 7};
constexpr int32_t kLastGames = 5;
constexpr int32_t kEndorsements = 23;

float PlayerStat(const PLAYERDATA* player, int32_t stat, int32_t scope) {
  return g_services.get_player_stat ? g_services.get_player_stat(player, stat, scope) : 0.0f;
}

void WritePlayerFields(const PROFILE_OUT& out, const PLAYERDATA* player) {
  out.TextId(Key("CAREERPLAYER_PROFILEKIND"), Key("CAREERPLAYER"));
  out.TextId(Key("CAREERPLAYER_PROFILESOURCE"), Key("OFFLINECAREER"));
  out.Text(Key("CAREERPLAYER_LASTNAME"), player->last_name.get());
  out.Text(Key("CAREERPLAYER_FIRSTNAME"), player->first_name.get());
  const COLLEGEDATA* college = player->college.get();
  out.Text(Key("CAREERPLAYER_COLLEGE"), college ? college->name.get() : nullptr);
  const int32_t age = RosterRecord_GetAge(player);
  out.Integer(Key("CAREERPLAYER_AGE"), age);
  out.Integer(Key("CAREERPLAYER_WORD228"), RosterRecord_ReadField(player, kWord228Bits));
  out.Integer(Key("CAREERPLAYER_AGE"), age);
  out.Float(Key("CAREERPLAYER_HEIGHT"), player->height_cm);
  out.Float(Key("CAREERPLAYER_WEIGHT"), player->weight_lb);
  out.Integer(Key("CAREERPLAYER_POSITION"), RosterRecord_ReadField(player, kPosition));
  out.Integer(Key("CAREERPLAYER_OVERALL"), RosterRecord_GetCachedOverall(player));
  out.Integer(Key("CAREERPLAYER_YEARSPRO"), RosterRecord_ReadField(player, kExperience));
  out.Integer(Key("CAREERPLAYER_VALUE268"), player->value268);
  out.Integer(Key("CAREERPLAYER_VALUE270"), player->value270);

  out.Integer(Key("CAREERPLAYER_CAREERPOINTSTOTAL"), GameMode_GetCareerPointsTotal());
  out.Integer(Key("CAREERPLAYER_CAREERPOINTS"), GameMode_GetCareerPoints(0));
  out.Integer(Key("CAREERPLAYER_MONEYTOTAL"), g_data.CareerMoneyTotal);
  out.Integer(Key("CAREERPLAYER_MONEY"), g_data.CareerMoney);
  out.Integer(Key("CAREERPLAYER_TALLY"), g_services.get_career_tally ? g_services.get_career_tally() : 0);
  const float grade = g_data.GradedGames ? g_data.GradeSum / static_cast<float>(g_data.GradedGames) : 70.0f;
  out.Float(Key("CAREERPLAYER_AVERAGEGRADE"), grade);
  out.Integer(Key("CAREERPLAYER_ARCHETYPE"), RosterRecord_ReadField(player, kArchetype));
  const TEAMDATA* team = player->team.get();
  out.Integer(Key("CAREERPLAYER_TEAMID"), team ? static_cast<int32_t>(team->team_id) : -1);

  // Every stored field, then the height composite; the overall went above.
  for (int32_t i = 0; i < RATING_INDEX_COUNT; ++i) {
    if (i == RATING_INDEX_OVERALL) continue;
    out.Integer(IndexedKey("CAREERPLAYER_RATING", i), RosterRecord_GetFieldByIndex(player, i));
  }
  for (int32_t stat : kProfileStats)
    out.Float(IndexedKey("CAREERPLAYER_CAREERSTAT", stat), PlayerStat(player, stat, kCareerScope));
  out.Integer(Key("CAREERPLAYER_CAREERSTATA"), g_data.CareerStatA);
  out.Integer(Key("CAREERPLAYER_CAREERSTATB"), g_data.CareerStatB);
  for (int32_t stat : kProfileStats)
    out.Float(IndexedKey("CAREERPLAYER_SEASONSTAT", stat), PlayerStat(player, stat, kSeasonScope));
  out.Integer(Key("CAREERPLAYER_SEASONSTATA"), g_data.SeasonStatA);
  out.Integer(Key("CAREERPLAYER_SEASONSTATB"), g_data.SeasonStatB);
}

// Newest first, from the schedule's last game back, never its first one.
void WriteLastGames(const PROFILE_OUT& out, const PLAYERDATA* player) {
  const TEAMDATA* team = player->team.get();
  const SCHEDULE_GAME* first = RosterData_GetFirstScheduledGame();
  int32_t written = 0;
  for (const SCHEDULE_GAME* game = RosterData_GetLastScheduledGame();
       team && game && game != first && written < kLastGames; game = RosterData_GetPreviousGame(game)) {
    if (!RosterData_GameHasTally(game) || RosterData_GetGameStatus(game) != 2 ||
        !RosterData_GameInvolvesTeam(game, team))
      continue;
    const int64_t values[5] = {RosterData_GetGameDate(game), RosterData_GetGameTeamId(game, 0),
                               RosterData_GetGameScore(game, 0), RosterData_GetGameTeamId(game, 1),
                               RosterData_GetGameScore(game, 1)};
    for (int32_t k = 0; k < 5; ++k) out.Integer(IndexedKey(kLastGameKeys[k], written), values[k]);
    for (int32_t k = 0; k < 10; ++k) {
      const float v = RosterData_GetPlayerGameValue(game, player, kLastGameStats[k]);
      out.Integer(IndexedKey(kLastGameKeys[5 + k], written), std::lround(v));
    }
    ++written;
  }
  out.Integer(Key("CAREERPLAYER_LAST5_BOXSCORECOUNT"), written);
}

void WriteCareerLists(const PROFILE_OUT& out) {
  const int32_t milestones = g_services.get_milestone_count ? g_services.get_milestone_count() : 0;
  out.Integer(Key("MILESTONECOUNT"), milestones);
  for (int32_t n = 0; n < milestones && g_services.get_milestone; ++n) {
    int32_t id = 0;
    uint32_t text = 0;
    int32_t met = 0;
    g_services.get_milestone(n, &id, &text, &met);
    out.TextId(IndexedKey("MILESTONEDISCRIPTION", id), text);
    out.Flag(IndexedKey("MILESTONEMET", id), met);
  }
  out.Integer(Key("ENDORSEMENTCOUNT"), kEndorsements);
  for (int32_t j = 0; j < kEndorsements; ++j)
    out.Flag(IndexedKey("ENDORSEMENTUNLOCKED", j),
             g_services.get_endorsement_flag ? g_services.get_endorsement_flag(j) : 0);
  const int32_t entries = g_services.get_timeline_count ? g_services.get_timeline_count() : 0;
  out.Integer(Key("TIMELINECOUNT"), entries);
  for (int32_t j = 0; j < entries && g_services.get_timeline_entry; ++j) {
    int32_t type = 0;
    uint32_t date = 0;
    g_services.get_timeline_entry(j, &type, &date);
    out.Integer(IndexedKey("TIMELINETYPE", j), type);
    out.Integer(IndexedKey("TIMELINEDATE", j), date);
  }
}

}  // namespace career_data_local

namespace CDATA = career_data_local;

void GameMode_SetCareerDataServices(const CAREER_DATA_SERVICES* services) {
  CDATA::g_services = services ? *services : CAREER_DATA_SERVICES{};
}
const CAREER_DATA_SERVICES& GameMode_GetCareerDataServices() { return CDATA::g_services; }

// ------------------------------------------------------------ block

CAREER_DATA* GameMode_GetCareerData() { return &CDATA::g_data; }

void GameMode_ClearCareerData() {
  CDATA::g_data = CDATA::ClearedData();
  if (CDATA::g_services.reset_draft_room_scene) CDATA::g_services.reset_draft_room_scene();
}

void GameMode_InitCareerData(void* screen) {
  GameMode_SetFranchiseUserTeam(GameMode_GetTeamBySlot(0));
  GameMode_SetLocalOptionA(1);
  CDATA::g_data.CareerRating = 50;
  CDATA::g_data.DraftPosition = 25;
  for (int32_t i = 0; i < 3; ++i) CDATA::g_data.CareerFlags[CAREER_FLAG_DRAFT_TEAMS + i] = -1;

  if (GameMode_GetQuarterMinutes() < 5) GameMode_SetQuarterMinutes(5);

  for (int32_t k = 0; k < 3; ++k) {
    CDATA::g_data.RestoreSettings[k] = CDATA::GetMatchSetting(CDATA::kStartSettings + k);
    CDATA::SetMatchSetting(CDATA::kStartSettings + k, CDATA::kStartSettingValues[k]);
  }

  CDATA::g_data.PresentationWord = 0;
  CDATA::g_data.MilestoneFlag = 0;
  CDATA::g_data.CreateWord = 0;
  CDATA::g_data.CareerMoney = 0;
  CDATA::g_data.CareerMoneyTotal = 0;
  std::memset(CDATA::g_data.EvaluationOverrides, 0, sizeof(CDATA::g_data.EvaluationOverrides));
  CDATA::g_data.PointsBought = 0;
  CDATA::g_data.RulesWord = 0;
  CDATA::g_data.PointPriceBase = 1000.0f;
  CDATA::g_data.CareerFlags[CAREER_FLAG_PUBLISHED_RATING] = CDATA::g_data.CareerRating;
  for (int32_t i = 1; i < 4; ++i) CDATA::g_data.CareerFlags[CAREER_FLAG_PUBLISHED_RATING + i] = 0;
  CDATA::g_data.CareerFlags[CAREER_FLAG_CREATE_PLAYER] = 1;
  CDATA::g_data.CareerFlags[CAREER_FLAG_FRONT_END] = 0;
  std::memset(CDATA::g_data.PlayerText, 0, sizeof(CDATA::g_data.PlayerText));
  CDATA::g_data.SeasonStatA = 0;
  CDATA::g_data.CareerStatA = 0;
  CDATA::g_data.SeasonStatB = 0;
  CDATA::g_data.CareerStatB = 0;
  CDATA::g_data.LeagueGamesPlayed = 0;
  CDATA::g_data.LeagueWord = 0;
  CDATA::g_data.DraftProjected = 0;
  CDATA::g_data.TipsShown = 0;

  for (int32_t i = CAREER_FLAG_DRAFT_TEAMS; i < CAREER_FLAG_COUNT; ++i) CDATA::g_data.CareerFlags[i] = -1;

  GameMode_ResetCareerTopicState();
  GameMode_ResetMarqueeTable();
  if (CDATA::g_services.clear_scene_tables) CDATA::g_services.clear_scene_tables();
  if (CDATA::g_services.clear_script_career_values) CDATA::g_services.clear_script_career_values();

  for (int32_t& team : CDATA::g_data.GameTeamHistory) team = -1;

  CDATA::SetMatchSetting(CDATA::kClearedBeforePackages, 0);
  if (CDATA::g_services.load_signature_packages) CDATA::g_services.load_signature_packages();
  if (CDATA::g_services.open_standard_popup) CDATA::g_services.open_standard_popup(screen);
  if (CDATA::g_services.rebuild_signature_list) CDATA::g_services.rebuild_signature_list();

  for (int32_t catalog : {17, 18, 0}) {
    const CDATA::CATALOG_FLAGS flags = CDATA::FlagsOfCatalog(catalog);
    const int32_t count = CDATA::CatalogCount(catalog);
    for (int32_t p = 0; p < count && p < flags.count; ++p) {
      const int32_t cost =
          CDATA::g_services.get_catalog_item_cost ? CDATA::g_services.get_catalog_item_cost(catalog, p) : 0;
      flags.flags[p] = cost == 0 ? 1 : 0;
    }
  }
  for (int32_t i = 0; i < CAREER_FEATURES_FIRST; ++i)
    CDATA::g_data.CareerFlags[i] = CDATA::FeatureAvailability(0, i) == 0;
  for (int32_t i = 0; i < CAREER_FEATURES_SECOND; ++i)
    CDATA::g_data.CareerFlags[CAREER_FEATURES_FIRST + i] = CDATA::FeatureAvailability(1, i) == 0;
  if (CDATA::g_services.commit_signature_list) CDATA::g_services.commit_signature_list();

  if (PLAYERDATA* player = GameMode_GetCareerPlayer())
    // A new career player is average in every shot zone.
    for (const RECORD_FIELD& field : PLAYERDATA_HOT_ZONE_FIELDS)
      RosterRecord_StorePlayerField(player, field, PLAYERDATA_ZONE_AVERAGE);

  if (CDATA::g_services.set_activity_kind) CDATA::g_services.set_activity_kind(CDATA::g_data.PrebuiltFlag ? 4 : 3);
}

void GameMode_WriteCareerDataRecord(uint8_t* buffer) { std::memcpy(buffer, &CDATA::g_data, sizeof(CDATA::g_data)); }

int32_t GameMode_ValidateCareerDataRecord(const uint8_t* buffer) {
  if (!buffer) return 0;
  if (!CDATA::InRange(CDATA::Load32(buffer, offsetof(CAREER_DATA, RecordedGames)), 0, CAREER_HISTORY_GAMES)) return 0;
  if (!CDATA::InRange(CDATA::Load32(buffer, offsetof(CAREER_DATA, GoalHistoryCount)), 0, CAREER_HISTORY_GAMES))
    return 0;
  if (!CDATA::InRange(CDATA::Load32(buffer, offsetof(CAREER_DATA, TargetStage)), 0, CDATA::kLastStage)) return 0;
  // The coach's trust level (0 in a block never cleared, read as 7) and the
  // two goal records.
  const int32_t trust = CDATA::Load32(buffer, offsetof(CAREER_DATA, SelectionWord));
  if (trust != 0 && !CDATA::InRange(trust, 7, 13)) return 0;
  for (size_t at : {offsetof(CAREER_DATA, GoalRecordA), offsetof(CAREER_DATA, GoalRecordB)}) {
    CAREER_GOAL_RECORD goal;
    std::memcpy(&goal, buffer + at, sizeof goal);
    if (!CDATA::InRange(goal.Kind, 0, 21) || !CDATA::InRange(goal.Status, 0, 2) ||
        !CDATA::InRange(goal.Direction, 0, 1) || !std::isfinite(goal.Target) || !std::isfinite(goal.Value))
      return 0;
  }
  if (!CDATA::InRange(CDATA::Load32(buffer, offsetof(CAREER_DATA, ExpectedMinutes)), 0, 127)) return 0;
  return 1;
}

int32_t GameMode_ReadCareerDataRecord(const uint8_t* buffer) {
  if (!GameMode_ValidateCareerDataRecord(buffer)) return 0;
  std::memcpy(&CDATA::g_data, buffer, sizeof(CDATA::g_data));
  CDATA::g_data.CreateSession = 0;
  return 1;
}

void GameMode_SaveMatchSettings() {
  CAREER_SAVED_SETTINGS& s = CDATA::g_data.SavedMatchSettings;
  s.QuarterMinutes = GameMode_GetQuarterMinutes();
  s.SecondSetting = CDATA::GetMatchSetting(CDATA::kSavedSecondSetting);
  s.ScaleLevel = GameMode_GetDifficulty();
  s.FourthSetting = CDATA::GetMatchSetting(CDATA::kSavedFourthSetting);
  s.LocalOptionA = GameMode_GetLocalOptionA();
  s.Saved = 1;
}

void GameMode_RestoreMatchSettings() {
  CAREER_SAVED_SETTINGS& s = CDATA::g_data.SavedMatchSettings;
  if (!s.Saved) return;
  GameMode_SetQuarterMinutes(s.QuarterMinutes);
  CDATA::SetMatchSetting(CDATA::kSavedSecondSetting, s.SecondSetting);
  GameMode_SetDifficulty(s.ScaleLevel);
  CDATA::SetMatchSetting(CDATA::kSavedFourthSetting, s.FourthSetting);
  GameMode_SetLocalOptionA(s.LocalOptionA);
  s.Saved = 0;
}

void GameMode_SetDefaultSavedMatchSettings() { CDATA::g_data.SavedMatchSettings = {0, 5, 12, 1, 0, 1}; }

void GameMode_RestoreCareerStartSettings() {
  for (int32_t k = 0; k < 3; ++k) CDATA::SetMatchSetting(CDATA::kStartSettings + k, CDATA::g_data.RestoreSettings[k]);
}

// ------------------------------------------------------------ money and items

int32_t GameMode_GetCareerMoney() { return CDATA::g_data.CareerMoney; }
int32_t GameMode_GetCareerMoneyTotal() { return CDATA::g_data.CareerMoneyTotal; }
void GameMode_SetCareerMoney(int32_t value) { CDATA::g_data.CareerMoney = value; }
void GameMode_SetCareerMoneyTotal(int32_t value) { CDATA::g_data.CareerMoneyTotal = value; }
void GameMode_AddCareerMoney(int32_t amount) {
  CDATA::g_data.CareerMoney += amount;
  CDATA::g_data.CareerMoneyTotal += amount;
}
void GameMode_SpendCareerMoney(int32_t amount) { CDATA::g_data.CareerMoney -= amount; }

int32_t GameMode_FindSignatureItem(const CAREER_ITEM* item) {
  if (!item || !CDATA::g_services.get_catalog_item_id) return 0;
  const int32_t catalog = CDATA::CatalogOfKind(item->kind);
  const int32_t count = CDATA::CatalogCount(catalog);
  for (int32_t p = 0; p < count; ++p)
    if (CDATA::g_services.get_catalog_item_id(catalog, p) == item->id) return p;
  return 0;
}

int32_t GameMode_IsItemUnlocked(const CAREER_ITEM* item) {
  if (!item || item->cost <= 0) return 0;
  const int32_t* flag = CDATA::ItemFlag(item);
  return flag ? *flag : 0;
}

// An item of a kind without a catalog has nothing to unlock, so it costs
// nothing either.
void GameMode_UnlockItem(const CAREER_ITEM* item) {
  if (!item || item->cost <= 0) return;
  int32_t* flag = CDATA::ItemFlag(item);
  if (!flag) return;
  CDATA::g_data.CareerMoney -= item->cost;
  *flag = 1;
}

// ------------------------------------------------------------ flags

int32_t GameMode_GetCareerFlag(int32_t i) {
  return CDATA::InRange(i, 0, CAREER_FLAG_COUNT - 1) ? CDATA::g_data.CareerFlags[i] : 0;
}

int32_t GameMode_SetCareerFlag(int32_t i) {
  if (!CDATA::InRange(i, 0, CAREER_FLAG_COUNT - 1)) return 0;
  int32_t result = 0;
  if (i == CDATA::kFlagPicture) {
    if (CDATA::g_services.refresh_presence_picture) CDATA::g_services.refresh_presence_picture();
    result = CDATA::g_data.PrebuiltFlag
                 ? 0
                 : (CDATA::g_services.main_user_has_controller ? CDATA::g_services.main_user_has_controller() : 0);
  }
  CDATA::g_data.CareerFlags[i] = 1;
  return result;
}

void GameMode_StoreCareerFlag(int32_t i, int32_t value) {
  if (CDATA::InRange(i, 0, CAREER_FLAG_COUNT - 1)) CDATA::g_data.CareerFlags[i] = value;
}

int32_t GameMode_GetFeatureFlag(int32_t i) {
  return CDATA::InRange(i, 0, CAREER_FEATURES_SECOND - 1) ? CDATA::g_data.CareerFlags[CAREER_FEATURES_FIRST + i] : 0;
}
void GameMode_SetFeatureFlag(int32_t i) {
  if (CDATA::InRange(i, 0, CAREER_FEATURES_SECOND - 1)) CDATA::g_data.CareerFlags[CAREER_FEATURES_FIRST + i] = 1;
}

CAREER_OVERRIDE* GameMode_GetEvaluationOverride(int32_t k) {
  return CDATA::InRange(k, 0, CAREER_OVERRIDES - 1) ? &CDATA::g_data.EvaluationOverrides[k] : nullptr;
}

// ------------------------------------------------------------ small operations

CAREER_GRADE_ENTRY* GameMode_GetGradeEntry(int32_t n) {
  return CDATA::InRange(n, 1, CAREER_HISTORY_GAMES) ? &CDATA::g_data.GradeHistory[n - 1] : nullptr;
}
CAREER_BOX_SCORE* GameMode_GetBoxScore(int32_t n) {
  return CDATA::InRange(n, 1, CAREER_HISTORY_GAMES) ? &CDATA::g_data.BoxScoreHistory[n - 1] : nullptr;
}
int32_t GameMode_GetGamePoints(int32_t n) {
  return CDATA::InRange(n, 1, CAREER_HISTORY_GAMES) ? CDATA::g_data.GamePointsHistory[n - 1] : 0;
}

int32_t GameMode_CountFrontEnd() { return ++CDATA::g_data.FrontEndCount; }

int32_t GameMode_CountTable(int32_t row, int32_t column) {
  if (!CDATA::InRange(row, 0, CAREER_COUNT_ROWS - 1) || !CDATA::InRange(column, 0, CAREER_COUNT_COLUMNS - 1)) return 0;
  return ++CDATA::g_data.CountTable[row][column];
}
int32_t GameMode_GetTableValue(int32_t row, int32_t column) {
  if (!CDATA::InRange(row, 0, CAREER_COUNT_ROWS - 1) || !CDATA::InRange(column, 0, CAREER_COUNT_COLUMNS - 1)) return 0;
  return CDATA::g_data.CountTable[row][column];
}
int32_t GameMode_GetTableRowSum(int32_t row) {
  if (!CDATA::InRange(row, 0, CAREER_COUNT_ROWS - 1)) return 0;
  int32_t sum = 0;
  for (int32_t v : CDATA::g_data.CountTable[row]) sum += v;
  return sum;
}

void GameMode_CaptureTeamSnapshot() {
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  const TEAMDATA* team = player ? player->team.get() : nullptr;
  if (!team || !CDATA::InRange(GameMode_GetTeamSlot(team), 0, GAMEMODE_LEAGUE_SIZE - 1)) return;
  for (int32_t k = 0; k < CAREER_SNAPSHOT_PAIRS; ++k) {
    const PLAYERDATA* p = k < team->player_count ? team->players[k].get() : nullptr;
    CDATA::g_data.TeamSnapshot[k] =
        p ? CAREER_SNAPSHOT_PAIR{p->unique_id, RosterRecord_ReadField(p, CDATA::kMinutesAllotment)}
          : CAREER_SNAPSHOT_PAIR{-1, 0};
  }
}

void GameMode_ResetTeamSnapshot() {
  for (CAREER_SNAPSHOT_PAIR& pair : CDATA::g_data.TeamSnapshot) pair = {-1, 0};
}

int32_t GameMode_LookupSnapshotLevel(int32_t id, int32_t* level) {
  for (const CAREER_SNAPSHOT_PAIR& pair : CDATA::g_data.TeamSnapshot) {
    if (pair.PlayerId != id) continue;
    if (level) *level = pair.Minutes;
    return 1;
  }
  if (level) *level = 0;
  return 0;
}

void GameMode_SetDraftPosition(int32_t n) { CDATA::g_data.DraftPosition = n < 5 ? 5 : n > 24 ? 25 : n; }

// A stored target above the last stage would raise forever: the stage ends
// at 5, and an advance that does not raise it ends the walk too.
void GameMode_RaiseStageToTarget(void* screen) {
  const int32_t target = CDATA::g_data.TargetStage < CDATA::kLastStage ? CDATA::g_data.TargetStage : CDATA::kLastStage;
  for (int32_t stage = GameMode_GetCareerStage(); stage < target;) {
    if (CDATA::g_services.advance_stage)
      CDATA::g_services.advance_stage(screen);
    else
      GameMode_SetCareerStage(stage + 1);
    const int32_t raised = GameMode_GetCareerStage();
    if (raised <= stage) break;
    stage = raised;
  }
}

void GameMode_ResetSeasonGrades() {
  CDATA::g_data.GradeSumBefore = 0.0f;
  CDATA::g_data.GradeSum = 0.0f;
  CDATA::g_data.FormSumBefore = 0.0f;
  CDATA::g_data.FormSum = 0.0f;
  CDATA::g_data.GradedGames = 0;
}

void GameMode_ResetSeasonStats() {
  CDATA::g_data.SeasonStatA = 0;
  CDATA::g_data.SeasonStatB = 0;
  CDATA::g_data.SeasonDoubleFigureGames = 0;
}

void GameMode_ResetGoalCounts() {
  CDATA::g_data.GoalChances = 0;
  CDATA::g_data.GoalsMet = 0;
}

void GameMode_CountCareerWin(void* screen) {
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  auto find = GameMode_GetCareerStateServices().find_match_player_by_id;
  const PLAYERDATA* in_match = player && find ? find(player) : nullptr;
  if (in_match && CDATA::g_services.get_match_score) {
    const int32_t one = CDATA::g_services.get_match_score(0);
    const int32_t two = CDATA::g_services.get_match_score(1);
    const int32_t side = RosterRecord_ReadField(in_match, CDATA::kMatchSide);
    const bool won = side == 0 ? one > two : side == 1 ? two > one : one != two;
    if (won) ++CDATA::g_data.GamesWon;
  }
  if (CDATA::g_services.prepare_league_match_and_clear) CDATA::g_services.prepare_league_match_and_clear(screen);
}

int32_t GameMode_GetTeamInterest(int32_t slot) {
  return CDATA::InRange(slot, 0, CAREER_INTEREST_SLOTS - 1) ? CDATA::g_data.TeamInterest[slot] : 0;
}
void GameMode_SetTeamInterest(int32_t slot, int32_t value) {
  if (CDATA::InRange(slot, 0, CAREER_INTEREST_SLOTS - 1)) CDATA::g_data.TeamInterest[slot] = value;
}
void GameMode_LowerTeamInterest(const CONTRACT_OFFER* offer) {
  if (!offer || !CDATA::InRange(offer->slot, 0, CAREER_INTEREST_SLOTS - 1)) return;
  int32_t& interest = CDATA::g_data.TeamInterest[offer->slot];
  interest = interest > CDATA::kInterestDrop ? interest - CDATA::kInterestDrop : 0;
}

// Tips 1, 2, 4, 5 and 6 show in every career; the others only when the
// career does not follow the pre-built player. Marked shown either way.
int32_t GameMode_ShowCareerTip(void* screen, int32_t tip) {
  const bool known = CDATA::InRange(tip, 0, CAREER_TIP_COUNT - 1);
  if (known) {
    const uint32_t bit = 1u << tip;
    if (CDATA::g_data.TipsShown & bit) return 0;
    CDATA::g_data.TipsShown |= bit;
  }
  const bool always = known && tip != 0 && tip != 3;
  if (!always && CDATA::g_data.PrebuiltFlag) return 0;
  if (CDATA::g_services.show_message_box)
    CDATA::g_services.show_message_box(screen, known ? CDATA::kTipTexts[tip] : CDATA::kOtherTipText);
  return 1;
}

char16_t* GameMode_GetPlayerText() { return CDATA::g_data.PlayerText; }

void GameMode_WriteCareerProfile(void* request) {
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  if (!player) return;
  const CDATA::PROFILE_OUT out{request, CDATA::g_services.profile};
  CDATA::WritePlayerFields(out, player);
  CDATA::WriteLastGames(out, player);
  CDATA::WriteCareerLists(out);
  const void* picture = nullptr;
  int32_t size = 0;
  if (CDATA::g_data.CareerFlags[CAREER_FLAG_PICTURE_PENDING] && CDATA::g_services.get_profile_picture &&
      CDATA::g_services.get_profile_picture(&picture, &size) && picture && size > 0) {
    out.Binary(CDATA::Key("CAREERPLAYER_PICTURE"), picture, size);
    CDATA::g_data.CareerFlags[CAREER_FLAG_PICTURE_PENDING] = 0;
  }
}

// ------------------------------------------------------------ plain fields

#define CAREER_WORD(Name, Field, Type)                      \
  Type GameMode_Get##Name() { return CDATA::g_data.Field; } \
  void GameMode_Set##Name(Type value) { CDATA::g_data.Field = value; }

CAREER_WORD(SeasonQuarterMinutes, SeasonQuarterMinutes, int32_t)
CAREER_WORD(SeasonGames, SeasonGames, int32_t)
CAREER_WORD(RecordedGames, RecordedGames, int32_t)
CAREER_WORD(GradeSumBefore, GradeSumBefore, float)
CAREER_WORD(GradeSum, GradeSum, float)
CAREER_WORD(FormSumBefore, FormSumBefore, float)
CAREER_WORD(FormSum, FormSum, float)
CAREER_WORD(OverallAtLastGame, OverallAtLastGame, float)
CAREER_WORD(GoalChances, GoalChances, int32_t)
CAREER_WORD(GoalsMet, GoalsMet, int32_t)
CAREER_WORD(GoalHistoryCount, GoalHistoryCount, int32_t)
CAREER_WORD(GamesWon, GamesWon, int32_t)
CAREER_WORD(SelectionWord, SelectionWord, int32_t)
CAREER_WORD(TargetStage, TargetStage, int32_t)
CAREER_WORD(ExpectedMinutes, ExpectedMinutes, int32_t)
CAREER_WORD(CostsSettled, CostsSettled, int32_t)
CAREER_WORD(OwnTeamGamesPlayed, OwnTeamGamesPlayed, int32_t)
CAREER_WORD(OwnTeamGames, OwnTeamGames, int32_t)
CAREER_WORD(GradedGames, GradedGames, int32_t)
CAREER_WORD(ActionsLeft, ActionsLeft, int32_t)
CAREER_WORD(CareerRating, CareerRating, int32_t)
CAREER_WORD(CreateWord, CreateWord, int32_t)
CAREER_WORD(PresentationWord, PresentationWord, int32_t)
CAREER_WORD(PointsBought, PointsBought, int32_t)
CAREER_WORD(PointPriceBase, PointPriceBase, float)
CAREER_WORD(RulesWord, RulesWord, int32_t)
CAREER_WORD(PrebuiltFlag, PrebuiltFlag, int32_t)
CAREER_WORD(InjuryCheckFlag, InjuryCheckFlag, int32_t)
CAREER_WORD(SceneWord, SceneWord, int32_t)
CAREER_WORD(LeagueWord, LeagueWord, int32_t)
CAREER_WORD(CreateWord2, CreateWord2, int32_t)
CAREER_WORD(SeasonAccumulator, SeasonAccumulator, int32_t)
CAREER_WORD(SeasonStatA, SeasonStatA, int32_t)
CAREER_WORD(CareerStatA, CareerStatA, int32_t)
CAREER_WORD(SeasonStatB, SeasonStatB, int32_t)
CAREER_WORD(CareerStatB, CareerStatB, int32_t)
CAREER_WORD(SeasonDoubleFigureGames, SeasonDoubleFigureGames, int32_t)
CAREER_WORD(HighGradeGames, HighGradeGames, int32_t)
CAREER_WORD(LeagueGamesPlayed, LeagueGamesPlayed, int32_t)
CAREER_WORD(DraftProjected, DraftProjected, int32_t)

#undef CAREER_WORD

// 1-based entries of the 20-game histories.
#define CAREER_HISTORY(Name, Field)                                                     \
  int32_t GameMode_Get##Name(int32_t n) {                                               \
    return CDATA::InRange(n, 1, CAREER_HISTORY_GAMES) ? CDATA::g_data.Field[n - 1] : 0; \
  }                                                                                     \
  void GameMode_Set##Name(int32_t n, int32_t value) {                                   \
    if (CDATA::InRange(n, 1, CAREER_HISTORY_GAMES)) CDATA::g_data.Field[n - 1] = value; \
  }

CAREER_HISTORY(GameTeam, GameTeamHistory)
CAREER_HISTORY(GoalChanceHistory, GoalChanceHistory)
CAREER_HISTORY(GoalsMetHistory, GoalsMetHistory)

#undef CAREER_HISTORY

void GameMode_SetGamePoints(int32_t n, int32_t value) {
  if (CDATA::InRange(n, 1, CAREER_HISTORY_GAMES)) CDATA::g_data.GamePointsHistory[n - 1] = value;
}
int32_t GameMode_GetSeasonSum(int32_t i) {
  return CDATA::InRange(i, 0, CAREER_SEASON_SUMS - 1) ? CDATA::g_data.SeasonSums[i] : 0;
}
void GameMode_SetSeasonSum(int32_t i, int32_t value) {
  if (CDATA::InRange(i, 0, CAREER_SEASON_SUMS - 1)) CDATA::g_data.SeasonSums[i] = value;
}
int32_t GameMode_GetFrontEndCount() { return CDATA::g_data.FrontEndCount; }
CAREER_GOAL_RECORD* GameMode_GetGoalRecordA() { return &CDATA::g_data.GoalRecordA; }
CAREER_GOAL_RECORD* GameMode_GetGoalRecordB() { return &CDATA::g_data.GoalRecordB; }
int32_t GameMode_GetDraftPosition() { return CDATA::g_data.DraftPosition; }
int32_t GameMode_GetCareerReservedWord() { return CDATA::g_data.Reserved21216; }
int32_t GameMode_GetMilestoneFlag() { return CDATA::g_data.MilestoneFlag; }
void GameMode_SetMilestoneFlag() { CDATA::g_data.MilestoneFlag = 1; }
void GameMode_SetRatingCap(int32_t field, int32_t value) {
  if (CDATA::InRange(field, 0, CAREER_RATING_CAP_FIELDS - 1))
    CDATA::g_data.RatingCaps[field] = static_cast<uint8_t>(value);
}
int32_t GameMode_GetCreateSession() { return CDATA::g_data.CreateSession; }
void GameMode_SetCreateSession(int32_t handle) { CDATA::g_data.CreateSession = handle; }
int32_t GameMode_GetSittingOutInjured() { return CDATA::g_data.SittingOutInjured; }
void GameMode_SetCareerPlayerSittingOut(int32_t value) { CDATA::g_data.SittingOutInjured = value; }
void GameMode_AddSeasonAccumulator(int32_t amount) { CDATA::g_data.SeasonAccumulator += amount; }
uint32_t GameMode_GetTipsShown() { return CDATA::g_data.TipsShown; }
