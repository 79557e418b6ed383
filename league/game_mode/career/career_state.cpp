/*
 * Keeps the running career in one CAREER_STATE record and turns it, together with the sections
 * other owners install, into a single save block and back. The accessors work on that shared
 * record directly, while the career player is looked up in the roster afresh on every request.
 * Writing, checking and loading a save compute the same layout from the installed sections, then
 * hand each section to its owner or to a held byte buffer. Loading checks the whole block before
 * it changes the state. A career begins with the career player set, then GameMode_BeginCareer, and
 * ends in GameMode_LeaveCareer, which resets the record.
 */
#include "league/game_mode/career/career_state.h"

#include <cstring>

#include "league/game_mode/career/career_data.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/roster/roster_lookup.h"

namespace career_state_local {

constexpr CAREER_STATE kTemplate = {GAMEMODE_NO_CAREER_PLAYER, 0, 0, 0, 0, 0, {}, {}, {}, 0, 0};
constexpr int32_t kLeagueModeCareer = 3;
constexpr int32_t kStageLeague = 4;
constexpr uint32_t kDrillFlagMask = 256;
constexpr int32_t kDrillMode2 = 2;

CAREER_STATE state = kTemplate;
int32_t screen_state = 0;
// Not part of CAREER_STATE and so not in the save block; GameMode_ResetCareerState has to clear it
// separately.
int32_t season_flag = 0;
GAMEMODE_CAREER_STATE_SERVICES services = {};

// Sections whose owner has installed no handler are kept here byte for byte.
uint8_t held_topics[4024];
uint8_t held_marquee[428];
uint8_t held_script[204];
uint8_t held_scenes[20004];
uint8_t held_draft_room[424];
uint8_t held_moments[96];
uint8_t held_profiles[1564];
uint8_t held_accomplishments[10736];
// Indexed by section id. The two nulls are the state, which is copied directly, and CAREER_DATA,
// whose entry always has a writer and a reader, so neither is ever copied through this table.
uint8_t* const held[CAREER_SECTION_COUNT] = {nullptr,         held_topics,   held_marquee,
                                              held_script,     nullptr,       held_scenes,
                                              held_draft_room, held_moments,  held_profiles,
                                              held_accomplishments};
// The save and load loops copy CAREER_SECTION_SIZES[i] bytes to or from these buffers, so a buffer
// of another size would be overrun or cut short.
static_assert(sizeof held_topics == CAREER_SECTION_SIZES[1] && sizeof held_marquee == CAREER_SECTION_SIZES[2] &&
                  sizeof held_script == CAREER_SECTION_SIZES[3] && sizeof held_scenes == CAREER_SECTION_SIZES[5] &&
                  sizeof held_draft_room == CAREER_SECTION_SIZES[6] && sizeof held_moments == CAREER_SECTION_SIZES[7] &&
                  sizeof held_profiles == CAREER_SECTION_SIZES[8] &&
                  sizeof held_accomplishments == CAREER_SECTION_SIZES[9],
              "held career sections");

void WriteData(void* buffer) { GameMode_WriteCareerDataRecord(static_cast<uint8_t*>(buffer)); }
int32_t ValidateData(const void* buffer) {
  return GameMode_ValidateCareerDataRecord(static_cast<const uint8_t*>(buffer));
}
void ReadData(const void* buffer) { GameMode_ReadCareerDataRecord(static_cast<const uint8_t*>(buffer)); }
// Leaves get_size null, so the section takes its fixed size from CAREER_SECTION_SIZES.
constexpr GAMEMODE_CAREER_SECTION kDataSection = {nullptr, WriteData, ValidateData, ReadData};

// Constant-initialised, so an owner may install itself at any time.
GAMEMODE_CAREER_SECTION sections[CAREER_SECTION_COUNT] = {{}, {}, {}, {}, kDataSection};

// An owner's own size wins over the fixed one, except for the state, which is the size of its
// struct.
int32_t SectionSize(int32_t i) {
  if (i == CAREER_SECTION_STATE) return static_cast<int32_t>(sizeof(CAREER_STATE));
  if (sections[i].get_size) return sections[i].get_size();
  return CAREER_SECTION_SIZES[i];
}

// Rounds up to a multiple of 4: 61 gives 64, and 64 stays 64. Meant for sizes and offsets, which
// are not negative.
int32_t RoundUp4(int32_t n) { return (n + 3) & ~3; }

struct LAYOUT {
  int32_t offset[CAREER_SECTION_COUNT];
  int32_t size[CAREER_SECTION_COUNT];
  int32_t total;
};

// Packs the sections back to back in id order; only the start and the size of the last one are
// rounded. With the fixed sizes the last starts at 49396 + 1564 = 50960 and the total is 50960 +
// 10736 = 61696. An owner that reports another size shifts every later section. The block records
// no sizes, so it must be read with the same section sizes it was written with.
LAYOUT Layout() {
  LAYOUT l = {};
  int32_t at = 0;
  for (int32_t i = 0; i < CAREER_SECTION_COUNT; ++i) {
    l.size[i] = SectionSize(i);
    if (i == CAREER_SECTION_COUNT - 1) at = RoundUp4(at);
    l.offset[i] = at;
    at += i == CAREER_SECTION_COUNT - 1 ? RoundUp4(l.size[i]) : l.size[i];
  }
  l.total = at;
  return l;
}

int32_t ReadWord(const uint8_t* at) {
  int32_t v;
  // Copied instead of read through a cast pointer, because a section may start at an unaligned
  // address.
  std::memcpy(&v, at, 4);
  return v;
}

// A word of a section inside 0..max; a section too small to hold it passes.
int32_t WordInRange(const uint8_t* block, const LAYOUT& l, int32_t section, int32_t offset, int32_t max) {
  // Keeps the read inside the section when an owner reports a smaller size. The marquee count at
  // 400 needs 404 bytes, which the fixed 428 covers.
  if (offset + 4 > l.size[section]) return 1;
  const int32_t v = ReadWord(block + l.offset[section] + offset);
  // The word is signed, so the lower bound is needed as well: a negative count would pass a test
  // against max alone.
  return v >= 0 && v <= max;
}

int32_t IsCareerMode() { return GameMode_GetLeagueMode() == kLeagueModeCareer; }

// Only index 0 names the pair of words that starts at the points.
int32_t* PointsWord(int32_t index) { return index == 0 ? &state.career_points : nullptr; }
int32_t* TotalWord(int32_t index) { return index == 0 ? &state.career_points_total : nullptr; }

}  // namespace career_state_local

namespace CSL = career_state_local;

// ------------------------------------------------------------ services

void GameMode_SetCareerStateServices(const GAMEMODE_CAREER_STATE_SERVICES* services) {
  // Stored by value, so the caller's table need not outlive the call. Null leaves every entry
  // null, which is why each use below tests its entry first.
  CSL::services = services ? *services : GAMEMODE_CAREER_STATE_SERVICES{};
}

const GAMEMODE_CAREER_STATE_SERVICES& GameMode_GetCareerStateServices() { return CSL::services; }

// ------------------------------------------------------------ career player

CAREER_STATE* GameMode_GetCareerState() { return &CSL::state; }

namespace career_state_local {
// Stands outside CAREER_STATE: it is not in the save block, and GameMode_ResetCareerState does not
// clear it.
int32_t pending_portrait = 0;
}  // namespace career_state_local

void GameMode_SetPendingPortraitWord(int32_t value) { career_state_local::pending_portrait = value; }
int32_t GameMode_GetPendingPortraitWord() { return career_state_local::pending_portrait; }

PLAYERDATA* GameMode_GetCareerPlayer() {
  const int32_t index = CSL::state.player_index;
  if (index < 0 || index >= RosterData_GetPlayerCount()) return nullptr;
  return RosterData_GetPlayer(index);
}

int32_t GameMode_GetCareerPlayerId() {
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  return player ? static_cast<int32_t>(player->unique_id) : -1;
}

TEAMDATA* GameMode_GetCareerPlayerTeam() {
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  return player ? player->team.get() : nullptr;
}

PLAYERDATA* GameMode_GetCareerPlayerInGame() {
  PLAYERDATA* player = GameMode_GetCareerPlayer();
  if (!player) return nullptr;
  const auto& s = CSL::services;
  // Either test is enough, so the match record is already preferred while the match is still being
  // started.
  const int32_t in_match = (s.get_active_match && s.get_active_match()) || (s.is_starting_match && s.is_starting_match());
  if (in_match && s.find_match_player_by_id) {
    if (PLAYERDATA* record = s.find_match_player_by_id(player)) return record;
  }
  return player;
}

int32_t GameMode_GetCareerPlayerIndex() { return CSL::state.player_index; }
void GameMode_SetCareerPlayerIndex(int32_t index) { CSL::state.player_index = index; }

// Walks the roster because the state stores an index, not a pointer.
void GameMode_SetCareerPlayerByRecord(const PLAYERDATA* player, int32_t any_player) {
  if (!player) return;
  const int32_t count = RosterData_GetPlayerCount();
  for (int32_t i = 0; i < count; ++i) {
    const PLAYERDATA* row = RosterData_GetPlayer(i);
    if (!any_player && !RosterData_IsPlayerStatus1(row)) continue;
    // Compares addresses, not unique ids, so a copy such as an in-match record finds nothing; pass
    // the roster row itself.
    if (row == player) {
      CSL::state.player_index = i;
      return;
    }
  }
}

// ------------------------------------------------------------ mode tests

int32_t GameMode_IsCareerFlagSet() { return CSL::IsCareerMode() && GameMode_GetPrebuiltFlag() ? 1 : 0; }

int32_t GameMode_IsCareerOptionSet() { return CSL::IsCareerMode() && GameMode_GetCareerOption() ? 1 : 0; }

// Needs career mode, a nonzero drill option word and the drill flag; a null service counts as not
// set.
int32_t GameMode_IsCareerDrillFlag() {
  if (!CSL::IsCareerMode()) return 0;
  const auto& s = CSL::services;
  if (!s.get_drill_option_word || !s.get_drill_option_word()) return 0;
  return s.is_drill_flag_set && s.is_drill_flag_set(CSL::kDrillFlagMask) ? 1 : 0;
}

int32_t GameMode_IsCareerDrillMode2() {
  if (!CSL::IsCareerMode()) return 0;
  const auto& s = CSL::services;
  return s.get_drill_option_word && s.get_drill_option_word() == CSL::kDrillMode2 ? 1 : 0;
}

// True only with league mode 3, the career option set and career stage 4 together.
int32_t GameMode_IsCareerOptionInLeague() {
  return GameMode_IsCareerOptionSet() && GameMode_GetCareerStage() == CSL::kStageLeague ? 1 : 0;
}

// ------------------------------------------------------------ career points

int32_t GameMode_GetCareerPoints(int32_t index) {
  const int32_t* p = CSL::PointsWord(index);
  return p ? *p : 0;
}

// Stores the value as given; the floor at 0 is applied only by GameMode_AddCareerPoints.
void GameMode_SetCareerPoints(int32_t index, int32_t value) {
  if (int32_t* p = CSL::PointsWord(index)) *p = value;
}

int32_t GameMode_GetCareerPointsTotalAt(int32_t index) {
  const int32_t* t = CSL::TotalWord(index);
  return t ? *t : 0;
}

void GameMode_SetCareerPointsTotal(int32_t index, int32_t value) {
  if (int32_t* t = CSL::TotalWord(index)) *t = value;
}

int32_t GameMode_GetCareerPointsTotal() { return CSL::state.career_points_total; }

// With 100 points and a total of 500, a delta of -150 would leave -50, so the points become 0 and
// the result is the old 100. A delta of 50 instead gives 150 and returns 50.
int32_t GameMode_AddCareerPoints(int32_t index, int32_t delta) {
  int32_t* p = CSL::PointsWord(index);
  int32_t* t = CSL::TotalWord(index);
  if (!p || !t) return 0;
  // In 64 bits: a large saved value plus a large delta must not wrap.
  const int64_t points = static_cast<int64_t>(*p) + delta;
  int32_t result;
  if (points < 0) {
    result = *p;
    *p = 0;
  } else {
    *p = points > INT32_MAX ? INT32_MAX : static_cast<int32_t>(points);
    result = delta;
  }
  // The total takes the full delta even when the points stopped at 0: in the case of 500 and -150
  // it becomes 350. It has its own limits of 0 and INT32_MAX.
  const int64_t total = static_cast<int64_t>(*t) + delta;
  *t = total < 0 ? 0 : total > INT32_MAX ? INT32_MAX : static_cast<int32_t>(total);
  return result;
}

void GameMode_LoadCareerPoints(const int32_t* pair) {
  if (!pair) return;
  CSL::state.career_points = pair[0];
  CSL::state.career_points_total = pair[1];
}

void GameMode_StoreCareerPoints(int32_t* pair) {
  if (!pair) return;
  pair[0] = CSL::state.career_points;
  pair[1] = CSL::state.career_points_total;
}

// ------------------------------------------------------------ other fields

int32_t GameMode_GetGamesPlayed() { return CSL::state.games_played; }
void GameMode_SetGamesPlayed(int32_t value) { CSL::state.games_played = value; }
int32_t GameMode_GetActionCount() { return CSL::state.action_count; }
void GameMode_SetActionCount(int32_t value) { CSL::state.action_count = value; }
int32_t GameMode_GetPresetId() { return CSL::state.preset_id; }
void GameMode_SetPresetId(int32_t value) { CSL::state.preset_id = value; }
int32_t GameMode_GetCareerScreenState() { return CSL::screen_state; }
void GameMode_SetCareerScreenState(int32_t value) { CSL::screen_state = value; }
int32_t GameMode_IsCareerSeasonFlagSet() { return CSL::season_flag; }
int32_t GameMode_GetHintChannelStartValue(int32_t channel) {
  // Career ticks are front-end frames (60 a second).
  constexpr int32_t kStart[12] = {600, 900, 900, 900, 1200, 1200, 1200, 1200, 900, 1800, 1800, 1800};
  // At 60 ticks a second, 600 is 10 seconds and 1800 is 30.
  return channel >= 0 && channel < 12 ? kStart[channel] : 0;
}

int32_t GameMode_GetCareerEntry(int32_t index) { return index >= 0 && index < 3 ? CSL::state.entries[index] : 0; }
void GameMode_SetCareerEntry(int32_t index, int32_t value) {
  if (index >= 0 && index < 3) CSL::state.entries[index] = value;
}
int32_t GameMode_GetCareerRatingOf(int32_t which) {
  if (which < 0 || which > 3) return 0;
  constexpr int32_t kLiveStage = 4;
  // Only the answer is replaced; the stored ratings stay and show again at stage 4. C and D are
  // returned as stored at any stage.
  if (which <= CAREER_RATING_B && GameMode_GetCareerStage() != kLiveStage) return 30;
  return CSL::state.ratings[which];
}
// Checks the index but not the value, so keeping A and B within 0..100 is up to the caller.
void GameMode_SetCareerRatingOf(int32_t which, int32_t value) {
  if (which >= 0 && which <= 3) CSL::state.ratings[which] = value;
}

void GameMode_SetCareerSeasonFlag(int32_t value) { CSL::season_flag = value ? 1 : 0; }

// Compares unique ids, so an in-match copy of the career player matches too. Without a career
// player the id is -1, which a zero-extended 16-bit id can never equal.
int32_t GameMode_IsCareerPlayerTeam(const PLAYERDATA* player) {
  return CSL::IsCareerMode() && player && static_cast<int32_t>(player->unique_id) == GameMode_GetCareerPlayerId() ? 1 : 0;
}

// ------------------------------------------------------------ start and end

void GameMode_ResetCareerState() {
  const auto& s = CSL::services;
  if (s.reset_portrait_selection) s.reset_portrait_selection();
  if (s.clear_title_page_record) s.clear_title_page_record();
  if (s.set_user_data_state) s.set_user_data_state(0);
  // Replaces the whole record, reserved bytes included, and leaves the index at -1, so career
  // player lookups return null from here on. The screen state is not part of it;
  // GameMode_LeaveCareer clears that itself.
  CSL::state = CSL::kTemplate;
  CSL::season_flag = 0;
  GameMode_ClearCareerData();
}

// Does not reset the state, so the career player's index must already be set; without one the
// rating update is skipped and the rest still runs.
void GameMode_BeginCareer(void* screen) {
  const auto& s = CSL::services;
  if (s.reset_playlist_state) s.reset_playlist_state();
  GameMode_SetDefaultSavedMatchSettings();
  if (s.set_up_scenes) s.set_up_scenes();
  if (PLAYERDATA* player = GameMode_GetCareerPlayer()) RosterRecord_UpdateCachedOverall(player);
  // Set before the league set-up so that the career mode tests already hold while it runs.
  GameMode_SetLeagueMode(CSL::kLeagueModeCareer);
  if (s.start_league_mode) s.start_league_mode(screen);
  // Set again so the mode is 3 for the steps below, whatever the set-up left there.
  GameMode_SetLeagueMode(CSL::kLeagueModeCareer);
  // GameMode_IsCareerFlagSet answers 0 outside league mode 3, so this has to follow the mode being
  // set.
  if (s.set_presence_context) s.set_presence_context(GameMode_IsCareerFlagSet() ? 11 : 10);
  GameMode_InitCareerData(screen);
  GameMode_SetCareerStage(0);
  if (s.reset_accomplishments) s.reset_accomplishments();
}

void GameMode_LeaveCareer(void* screen) {
  const auto& s = CSL::services;
  if (s.resend_activity_report) s.resend_activity_report();
  if (s.clear_event_record) s.clear_event_record();
  if (s.release_loading_screen_set) s.release_loading_screen_set(1);
  if (s.release_rule_databases) s.release_rule_databases();
  if (s.clear_scene_record) s.clear_scene_record();
  GameMode_ClearUserSlotValue6();
  // Chosen before the league mode is left, because GameMode_IsCareerFlagSet depends on the mode
  // still being 3.
  if (s.reset_playlist_entry) s.reset_playlist_entry(GameMode_IsCareerFlagSet() ? 6 : 5);
  if (s.exit_league_mode) s.exit_league_mode(screen, 0, 0);
  // Runs ahead of the reset, which clears CAREER_DATA.
  GameMode_RestoreCareerStartSettings();
  GameMode_ResetCareerState();
  CSL::screen_state = 0;
}

// ------------------------------------------------------------ the save block

void GameMode_SetCareerSaveSection(int32_t section, const GAMEMODE_CAREER_SECTION* entry) {
  // Refusing section 0 keeps the state with this module; the loops over the sections start at 1
  // for the same reason.
  if (section <= CAREER_SECTION_STATE || section >= CAREER_SECTION_COUNT) return;
  // An owner must supply both write and read; an entry with only one of them is treated like null.
  // Installing passes on no held bytes, so an owner has to be in place before a load to receive
  // its section.
  if (entry && entry->write && entry->read) {
    CSL::sections[section] = *entry;
  } else {
    // CAREER_DATA goes back to its built-in entry because it has no held buffer to fall back on.
    CSL::sections[section] = section == CAREER_SECTION_DATA ? CSL::kDataSection : GAMEMODE_CAREER_SECTION{};
  }
}

int32_t GameMode_GetCareerSaveSize() { return CSL::Layout().total; }

// The buffer must hold GameMode_GetCareerSaveSize() bytes, asked for with the same section entries
// installed.
void GameMode_WriteCareerSave(void* buffer) {
  if (!buffer) return;
  const CSL::LAYOUT l = CSL::Layout();
  auto* out = static_cast<uint8_t*>(buffer);
  // Cleared first so that rounding gaps and bytes an owner leaves unwritten are saved as zeros,
  // not as old buffer contents.
  std::memset(out, 0, static_cast<size_t>(l.total));
  std::memcpy(out, &CSL::state, sizeof CSL::state);
  for (int32_t i = 1; i < CAREER_SECTION_COUNT; ++i) {
    if (CSL::sections[i].write) {
      CSL::sections[i].write(out + l.offset[i]);
    } else {
      // The fixed size matches the layout here, since a section without a writer has an empty
      // entry and so no get_size.
      std::memcpy(out + l.offset[i], CSL::held[i], static_cast<size_t>(CAREER_SECTION_SIZES[i]));
    }
  }
}

int32_t GameMode_ValidateCareerSave(const void* buffer) {
  if (!buffer) return 0;
  const CSL::LAYOUT l = CSL::Layout();
  const auto* in = static_cast<const uint8_t*>(buffer);
  for (int32_t i = 1; i < CAREER_SECTION_COUNT; ++i) {
    // Sections without a validate entry, held ones among them, face only the word checks below.
    if (CSL::sections[i].validate && !CSL::sections[i].validate(in + l.offset[i])) return 0;
  }
  // The counts that later loops run to, whoever owns their sections.
  constexpr int32_t kRecorded = offsetof(CAREER_DATA, RecordedGames);
  constexpr int32_t kGoalHistory = offsetof(CAREER_DATA, GoalHistoryCount);
  constexpr int32_t kTargetStage = offsetof(CAREER_DATA, TargetStage);
  // Of the state only the coach trust lock is checked. A stale player index may load, because
  // GameMode_GetCareerPlayer tests it against the roster on each call.
  return CSL::WordInRange(in, l, CAREER_SECTION_DATA, kRecorded, CAREER_HISTORY_GAMES) &&
         CSL::WordInRange(in, l, CAREER_SECTION_DATA, kGoalHistory, CAREER_HISTORY_GAMES) &&
         CSL::WordInRange(in, l, CAREER_SECTION_DATA, kTargetStage, CAREER_MAX_STAGE) &&
         CSL::WordInRange(in, l, CAREER_SECTION_MARQUEE, CAREER_MARQUEE_COUNT_OFFSET, CAREER_MARQUEE_MAX_ENTRIES) &&
         CSL::WordInRange(in, l, CAREER_SECTION_MOMENTS, CAREER_MOMENT_RECENT_COUNT_OFFSET, CAREER_MOMENT_MAX_RECENT) &&
         CSL::WordInRange(in, l, CAREER_SECTION_STATE, offsetof(CAREER_STATE, coach_trust_lock), 1);
}

int32_t GameMode_ReadCareerSave(const void* buffer) {
  // Comes before any copy, so a refused block leaves the current career untouched.
  if (!GameMode_ValidateCareerSave(buffer)) return 0;
  const CSL::LAYOUT l = CSL::Layout();
  const auto* in = static_cast<const uint8_t*>(buffer);
  // Applied before the other sections, so a section reader that asks for the career state already
  // sees the loaded one.
  std::memcpy(&CSL::state, in, sizeof CSL::state);
  for (int32_t i = 1; i < CAREER_SECTION_COUNT; ++i) {
    if (CSL::sections[i].read) {
      CSL::sections[i].read(in + l.offset[i]);
    } else {
      // Kept so that the next GameMode_WriteCareerSave returns the same bytes while the section
      // has no owner.
      std::memcpy(CSL::held[i], in + l.offset[i], static_cast<size_t>(CAREER_SECTION_SIZES[i]));
    }
  }
  // A handle of the run that wrote the block means nothing in this one.
  GameMode_SetCreateSession(0);
  return 1;
}
