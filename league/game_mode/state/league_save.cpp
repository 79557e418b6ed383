#include "league/game_mode/state/league_save.h"

#include <cstring>

#include "engine/file/file_handle.h"
#include "engine/file/file_system.h"
#include "engine/file/file_thread.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "engine/thread/thread.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/settings/settings_sections.h"
#include "league/records/player_data.h"
#include "league/roster/draft_class.h"
#include "league/roster/player_steps.h"
#include "league/roster/roster_data.h"
#include "league/schedule/schedule.h"

namespace league_save_local {

constexpr uint32_t kTag = 0x1ea95a7eu;
GAMEMODE_SAVE_SERVICES services{};

int32_t saved_matchup = 0;
int32_t import_flag = 0;
PLAYERDATA* imported = nullptr;
// The 8 bytes of career values a career image carries, kept as loaded.
uint8_t career_values[GAMEMODE_SAVE_CAREER_VALUES_SIZE] = {};

// ------------------------------------------------------------ sections

enum SECTION : uint8_t {
  SCHEDULE_SECTION,
  ROSTER,
  SETTINGS,
  CAMERA,
  SLIDERS,
  HEADER,
  STATE,
  BRACKETS,
  GAME_TYPE,
  MATCH_RECORD,
  TEAM_AI,
  LIST,
  CAREER_BLOCK,
  CAREER_DATA,
  CAREER_PLAYER,
  CAREER_VALUES,
  PORTRAIT,
  PICTURE,
  ONLINE0,
  ONLINE1,
  ONLINE2,
  ONLINE3,
  MATCHUP,
  LEAGUE,  // the eleven sections of the league save image
  END,
};

// The layout of each kind; LEAGUE expands to the league save image.
constexpr SECTION kLayouts[SAVE_KIND_COUNT][12] = {
    {LEAGUE, END},
    {LEAGUE, END},
    {SCHEDULE_SECTION, LIST, LEAGUE, GAME_TYPE, MATCH_RECORD, TEAM_AI, END},
    {CAREER_BLOCK, CAREER_DATA, CAREER_PLAYER, CAREER_VALUES, LEAGUE, PORTRAIT, PICTURE, GAME_TYPE, MATCH_RECORD,
     TEAM_AI, END},
    {ROSTER, SLIDERS, SETTINGS, CAMERA, GAME_TYPE, MATCH_RECORD, TEAM_AI, END},
    {CAREER_BLOCK, CAREER_VALUES, LEAGUE, GAME_TYPE, MATCH_RECORD, TEAM_AI, END},
    {MATCHUP, ROSTER, SLIDERS, SETTINGS, CAMERA, GAME_TYPE, MATCH_RECORD, TEAM_AI, END},
    {ONLINE0, ONLINE1, LEAGUE, ONLINE2, ONLINE3, END},
    {END},
};
constexpr SECTION kLeague[] = {SCHEDULE_SECTION, ROSTER, SETTINGS, CAMERA,       SLIDERS, HEADER,
                               STATE,            BRACKETS, GAME_TYPE, MATCH_RECORD, TEAM_AI};
constexpr int32_t kPresence[SAVE_KIND_COUNT] = {9, 7, 8, 10, 1, 11, 17, 16, -1};

bool IsValidKind(int32_t kind) { return kind >= 0 && kind < SAVE_KIND_COUNT; }

// Schedule capacity when sizing in advance: league mode 1, or 2 for the
// bracket save.
uint32_t EmptyScheduleSize(int32_t mode) {
  const SCHEDULE_CAPACITY* c = GameMode_GetScheduleCapacity(mode);
  if (!c) return 0;
  const SCHEDULE_CAPACITIES caps{c->counts[0], c->counts[1], c->counts[2], c->counts[3], c->counts[4]};
  return RosterData_GetScheduleSize(caps);
}

uint32_t TeamAISize() {
  const uint32_t n = services.team_ai_size ? services.team_ai_size() : 0;
  return n > GAMEMODE_SAVE_TEAM_AI_MAX ? GAMEMODE_SAVE_TEAM_AI_MAX : n;
}

uint32_t SectionSize(SECTION s, int32_t schedule_mode) {
  switch (s) {
    case SCHEDULE_SECTION:
      return RosterData_HasSchedule() ? RosterData_GetScheduleByteSize() : EmptyScheduleSize(schedule_mode);
    case ROSTER:
      return RosterData_GetSaveSize();
    case SETTINGS:
      return GAMEMODE_SAVE_SETTINGS_SIZE;
    case CAMERA:
      return GAMEMODE_SAVE_CAMERA_SIZE;
    case SLIDERS:
      return GAMEMODE_SAVE_SLIDERS_SIZE;
    case HEADER:
      return GAMEMODE_SAVE_HEADER_SIZE;
    case STATE:
      return GAMEMODE_SAVE_STATE_SIZE;
    case BRACKETS:
      return GAMEMODE_SAVE_BRACKETS_SIZE;
    case GAME_TYPE:
      return GAMEMODE_SAVE_GAME_TYPE_SIZE;
    case MATCH_RECORD:
      return GAMEMODE_SAVE_MATCH_RECORD_SIZE;
    case TEAM_AI:
      return TeamAISize();
    case LIST:
      return GAMEMODE_SAVE_LIST_SIZE;
    case CAREER_BLOCK:
      return static_cast<uint32_t>(GameMode_GetCareerSaveSize());
    case CAREER_DATA:
      return GAMEMODE_SAVE_CAREER_DATA_SIZE;
    case CAREER_PLAYER:
      return GAMEMODE_SAVE_CAREER_PLAYER_SIZE;
    case CAREER_VALUES:
      return GAMEMODE_SAVE_CAREER_VALUES_SIZE;
    case PORTRAIT:
      return GAMEMODE_SAVE_PORTRAIT_SIZE;
    case PICTURE:
      return GAMEMODE_SAVE_PICTURE_SIZE;
    case ONLINE0:
    case ONLINE1:
    case ONLINE2:
    case ONLINE3:
      return GAMEMODE_SAVE_ONLINE_SIZES[s - ONLINE0];
    case MATCHUP:
      return 1;
    default:
      return 0;
  }
}

int32_t ScheduleMode(int32_t kind) { return kind == SAVE_KIND_BRACKET ? 2 : 1; }

// One section with its place in an image.
struct PLACED {
  SECTION section;
  uint32_t at;
  uint32_t size;
  bool in_league;  // part of the league save image
  bool before_league;
};
constexpr int32_t kMaxPlaced = 32;
struct LAYOUT {
  PLACED items[kMaxPlaced];
  int32_t count = 0;
  uint32_t size = 0;
};

// Sizes are taken once, so a layout stays the same while it is read.
LAYOUT Lay(int32_t kind) {
  LAYOUT l;
  if (!IsValidKind(kind)) return l;
  const int32_t mode = ScheduleMode(kind);
  bool before = true;
  auto add = [&](SECTION s, bool league) {
    const uint32_t n = SectionSize(s, mode);
    l.items[l.count++] = PLACED{s, l.size, n, league, before && !league};
    l.size += n;
  };
  for (SECTION s : kLayouts[kind]) {
    if (s == END) break;
    if (s == LEAGUE) {
      for (SECTION t : kLeague) add(t, true);
      before = false;
    } else {
      add(s, false);
    }
  }
  return l;
}

LAYOUT LeagueLayout() {
  LAYOUT l;
  for (SECTION t : kLeague) {
    const uint32_t n = SectionSize(t, 1);
    l.items[l.count++] = PLACED{t, l.size, n, true, false};
    l.size += n;
  }
  return l;
}

uint32_t Get32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// The career player's record is stored only for a created player (slot
// kind 1, bits 5-6 of byte 32).
int32_t SlotKind(const void* record) { return (static_cast<const uint8_t*>(record)[32] >> 5) & 3; }

void WriteSection(const PLACED& p, uint8_t* out) {
  uint8_t* at = out + p.at;
  std::memset(at, 0, p.size);
  switch (p.section) {
    case SCHEDULE_SECTION:
      RosterData_SaveSchedule(at);
      break;
    case ROSTER:
      RosterData_SaveTo(at);
      break;
    case SETTINGS:
      if (GameMode_GetSettingsBlockSize() <= p.size) GameMode_WriteSettingsBlock(at);
      break;
    case CAMERA:
      if (services.write_camera) services.write_camera(at);
      break;
    case SLIDERS:
      GameMode_SaveSliderSection(at);
      break;
    case HEADER:
      GameMode_SaveLeagueHeader(at);
      break;
    case STATE:
      GameMode_SaveLeagueState(at);
      break;
    case BRACKETS:
      GameMode_SaveBrackets(at);
      break;
    case GAME_TYPE:
      if (services.write_game_type) services.write_game_type(at);
      break;
    case MATCH_RECORD:
      if (services.write_match_record) services.write_match_record(at);
      break;
    case TEAM_AI:
      if (p.size && services.write_team_ai) services.write_team_ai(at);
      break;
    case LIST: {
      const int32_t n = GameMode_GetFreePlayerStatCount();
      const uint32_t count = n < 0 ? 0u : (static_cast<uint32_t>(n) > GAMEMODE_SAVE_LIST_MAX ? GAMEMODE_SAVE_LIST_MAX
                                                                                             : static_cast<uint32_t>(n));
      std::memcpy(at, &count, 4);
      for (uint32_t i = 0; i < count; ++i) {
        const uint16_t v = GameMode_GetFreePlayerStatEntry(static_cast<int32_t>(i));
        std::memcpy(at + 4 + 2 * i, &v, 2);
      }
      break;
    }
    case CAREER_BLOCK:
      GameMode_WriteCareerSave(at);
      break;
    case CAREER_DATA:
      if (services.write_career_data) services.write_career_data(at);
      break;
    case CAREER_PLAYER:
      // Stored straight from the roster row: an exported record holds
      // window offsets, so it may only be window memory, which the
      // caller's image need not be.
      RosterData_StoreCreatedPlayer(reinterpret_cast<DRAFT_PROSPECT*>(at), GameMode_GetCareerPlayer());
      break;
    case CAREER_VALUES:
      std::memcpy(at, career_values, sizeof career_values);
      break;
    case PORTRAIT:
      if (services.write_portrait) services.write_portrait(at);
      break;
    case PICTURE:
      if (services.write_picture) services.write_picture(at);
      break;
    case ONLINE0:
    case ONLINE1:
    case ONLINE2:
    case ONLINE3:
      if (services.write_online_block) services.write_online_block(p.section - ONLINE0, at);
      break;
    case MATCHUP:
      at[0] = static_cast<uint8_t>(saved_matchup);
      break;
    default:
      break;
  }
}

int32_t Ask(int32_t (*check)(const void*), const uint8_t* at) { return check ? check(at) : 1; }

// Every check a section's owner offers; nothing is written.
int32_t CheckSection(const PLACED& p, const uint8_t* in) {
  const uint8_t* at = in + p.at;
  switch (p.section) {
    case SCHEDULE_SECTION:
      return RosterData_CheckSchedule(at, p.size);
    case ROSTER:
      return p.size == 0 || RosterData_CheckSaved(at, p.size);
    case CAMERA:
      return Ask(services.validate_camera, at);
    case HEADER:
      return GameMode_ValidateLeagueHeader(at);
    case STATE:
      return GameMode_ValidateLeagueState(at);
    case BRACKETS:
      return GameMode_ValidateBrackets(at);
    case GAME_TYPE:
      return Ask(services.validate_game_type, at);
    case LIST:
      return Get32(at) <= GAMEMODE_SAVE_LIST_MAX;
    case CAREER_BLOCK:
      return GameMode_ValidateCareerSave(at);
    case CAREER_DATA:
      return Ask(services.validate_career_data, at);
    case CAREER_PLAYER:
      return SlotKind(at) != 1 || RosterData_IsDraftProspectSound(reinterpret_cast<const DRAFT_PROSPECT*>(at));
    case ONLINE0:
    case ONLINE1:
    case ONLINE2:
    case ONLINE3:
      return !services.validate_online_block || services.validate_online_block(p.section - ONLINE0, at);
    case MATCHUP:
      return at[0] <= GAMEMODE_SAVE_MATCHUP_MAX;
    default:
      return 1;
  }
}

// Applies a section that passed its check; 0 when its owner still refuses.
int32_t ApplySection(const PLACED& p, const uint8_t* in) {
  const uint8_t* at = in + p.at;
  switch (p.section) {
    case SCHEDULE_SECTION:
      return RosterData_LoadSchedule(at, p.size);
    case ROSTER:
      return p.size == 0 || RosterData_LoadFrom(at, 1);
    case SETTINGS:
      return GameMode_GetSettingsBlockSize() <= p.size ? GameMode_ReadSettingsBlock(at) : 1;
    case CAMERA:
      return services.read_camera ? services.read_camera(at) : 1;
    case SLIDERS:
      GameMode_LoadSliderSection(at);  // mends what it cannot keep
      return 1;
    case HEADER:
      return GameMode_LoadLeagueHeader(at);
    case STATE:
      return GameMode_LoadLeagueState(at);  // sets the franchise engine's user team
    case BRACKETS:
      return GameMode_LoadBrackets(at);
    case GAME_TYPE:
      return services.read_game_type ? services.read_game_type(at) : 1;
    case MATCH_RECORD:
      return services.read_match_record ? services.read_match_record(at, p.size) : 1;
    case TEAM_AI:
      if (p.size && services.read_team_ai) services.read_team_ai(at);
      return 1;
    case LIST: {
      const uint32_t count = Get32(at);
      for (uint32_t i = 0; i < count; ++i) {
        uint16_t v;
        std::memcpy(&v, at + 4 + 2 * i, 2);
        GameMode_SetFreePlayerStatEntry(static_cast<int32_t>(i), v);
      }
      for (uint32_t i = count; i < GAMEMODE_SAVE_LIST_MAX; ++i) GameMode_SetFreePlayerStatEntry(static_cast<int32_t>(i), 0xFFFF);
      GameMode_SetFreePlayerStatCount(static_cast<int32_t>(count));
      GameMode_SetFreePlayerStatLowWater(static_cast<int32_t>(count));
      return 1;
    }
    case CAREER_BLOCK:
      return GameMode_ReadCareerSave(at);
    case CAREER_DATA:
      return services.read_career_data ? services.read_career_data(at) : 1;
    case CAREER_VALUES:
      std::memcpy(career_values, at, sizeof career_values);
      return 1;
    case PORTRAIT:
      return services.read_portrait ? services.read_portrait(at) : 1;
    case PICTURE:
      return services.read_picture ? services.read_picture(at) : 1;
    case ONLINE0:
    case ONLINE1:
    case ONLINE2:
    case ONLINE3:
      return services.read_online_block ? services.read_online_block(p.section - ONLINE0, at) : 1;
    case MATCHUP:
      saved_matchup = at[0];
      if (services.set_up_historic_matchup) services.set_up_historic_matchup(saved_matchup);
      return 1;
    default:
      return 1;  // the career player is only taken by the import
  }
}

// What a read takes: with league option 0 set only the schedule of the
// league image (and what precedes the image, less a career's sections).
bool Taken(int32_t kind, const PLACED& p, bool schedule_only) {
  if (!schedule_only) return p.section != CAREER_PLAYER;
  if (p.in_league) return p.section == SCHEDULE_SECTION;
  if (!p.before_league) return false;
  if (kind == SAVE_KIND_CAREER || kind == SAVE_KIND_CAREER_LIGHT) return false;
  return true;
}

void EnsureSchedule(int32_t mode) {
  if (RosterData_HasSchedule()) return;
  const SCHEDULE_CAPACITY* c = GameMode_GetScheduleCapacity(mode);
  if (!c) return;
  const SCHEDULE_CAPACITIES caps{c->counts[0], c->counts[1], c->counts[2], c->counts[3], c->counts[4]};
  SCHEDULE* schedule = RosterData_AllocSchedule(nullptr, caps);
  if (schedule) RosterData_SetSchedule(schedule);
}

int32_t Validate(int32_t kind, const LAYOUT& l, const uint8_t* in, bool schedule_only) {
  if (!in) return 0;
  for (int32_t i = 0; i < l.count; ++i)
    if (Taken(kind, l.items[i], schedule_only) && !CheckSection(l.items[i], in)) return 0;
  return 1;
}

int32_t ImportCareerPlayer(const LAYOUT& l, const uint8_t* in) {
  for (int32_t i = 0; i < l.count; ++i) {
    if (l.items[i].section != CAREER_PLAYER) continue;
    const uint8_t* at = in + l.items[i].at;
    if (!CheckSection(l.items[i], in)) return 0;
    imported = services.import_saved_player ? services.import_saved_player(at) : nullptr;
    return 1;
  }
  return 0;
}

int32_t Read(int32_t kind, const uint8_t* in) {
  if (kind == SAVE_KIND_NONE) return 1;  // nothing to read, whatever the buffer
  if (!IsValidKind(kind) || !in) return 0;
  const bool has_schedule = kind != SAVE_KIND_EXHIBITION && kind != SAVE_KIND_HISTORIC;
  if (has_schedule) {
    EnsureSchedule(ScheduleMode(kind));
    if (!RosterData_HasSchedule()) return 0;
  }
  const LAYOUT l = Lay(kind);
  if (kind == SAVE_KIND_CAREER && import_flag) return ImportCareerPlayer(l, in);
  const bool schedule_only = GameMode_GetLeagueOption0() != 0;
  if (!Validate(kind, l, in, schedule_only)) return 0;
  for (int32_t i = 0; i < l.count; ++i)
    if (Taken(kind, l.items[i], schedule_only) && !ApplySection(l.items[i], in)) return 0;
  if (schedule_only) GameMode_SetLocalOptionB(0);
  return 1;
}

void Write(int32_t kind, uint8_t* out) {
  if (!IsValidKind(kind) || !out) return;
  const LAYOUT l = Lay(kind);
  for (int32_t i = 0; i < l.count; ++i) WriteSection(l.items[i], out);
}

uint32_t Size(int32_t kind) { return Lay(kind).size; }

}  // namespace league_save_local

namespace LSL = league_save_local;

void GameMode_SetSaveServices(const GAMEMODE_SAVE_SERVICES* services) {
  LSL::services = services ? *services : GAMEMODE_SAVE_SERVICES{};
}
const GAMEMODE_SAVE_SERVICES& GameMode_GetSaveServices() { return LSL::services; }

// ------------------------------------------------------------ images

uint32_t GameMode_GetLeagueSaveSize() { return LSL::LeagueLayout().size; }
void GameMode_WriteLeagueSave(void* buffer) { LSL::Write(SAVE_KIND_FRANCHISE, static_cast<uint8_t*>(buffer)); }
int32_t GameMode_ReadLeagueSave(const void* buffer) {
  return LSL::Read(SAVE_KIND_FRANCHISE, static_cast<const uint8_t*>(buffer));
}

uint32_t GameMode_GetSaveSize(int32_t kind) { return LSL::Size(kind); }
void GameMode_WriteSave(int32_t kind, void* buffer) { LSL::Write(kind, static_cast<uint8_t*>(buffer)); }
int32_t GameMode_ReadSave(int32_t kind, const void* buffer) {
  if (!LSL::Read(kind, static_cast<const uint8_t*>(buffer))) return 0;
  if (LSL::kPresence[kind] >= 0 && LSL::services.set_presence_context)
    LSL::services.set_presence_context(LSL::kPresence[kind]);
  return 1;
}
int32_t GameMode_ValidateSave(int32_t kind, const void* buffer) {
  if (!LSL::IsValidKind(kind) || !buffer) return 0;
  return LSL::Validate(kind, LSL::Lay(kind), static_cast<const uint8_t*>(buffer), GameMode_GetLeagueOption0() != 0);
}

uint32_t GameMode_GetBracketSaveSize() { return LSL::Size(SAVE_KIND_BRACKET); }
void GameMode_WriteBracketSave(void* buffer) { GameMode_WriteSave(SAVE_KIND_BRACKET, buffer); }
int32_t GameMode_ReadBracketSave(const void* buffer) { return LSL::Read(SAVE_KIND_BRACKET, static_cast<const uint8_t*>(buffer)); }
uint32_t GameMode_GetCareerSaveImageSize() { return LSL::Size(SAVE_KIND_CAREER); }
void GameMode_WriteCareerSaveImage(void* buffer) { GameMode_WriteSave(SAVE_KIND_CAREER, buffer); }
int32_t GameMode_ReadCareerSaveImage(const void* buffer) {
  return LSL::Read(SAVE_KIND_CAREER, static_cast<const uint8_t*>(buffer));
}
uint32_t GameMode_GetCareerLightSaveSize() { return LSL::Size(SAVE_KIND_CAREER_LIGHT); }
void GameMode_WriteCareerLightSave(void* buffer) { GameMode_WriteSave(SAVE_KIND_CAREER_LIGHT, buffer); }
int32_t GameMode_ReadCareerLightSave(const void* buffer) {
  return LSL::Read(SAVE_KIND_CAREER_LIGHT, static_cast<const uint8_t*>(buffer));
}
uint32_t GameMode_GetOnlineFranchiseSaveSize() { return LSL::Size(SAVE_KIND_ONLINE_FRANCHISE); }
void GameMode_WriteOnlineFranchiseSave(void* buffer) { GameMode_WriteSave(SAVE_KIND_ONLINE_FRANCHISE, buffer); }
int32_t GameMode_ReadOnlineFranchiseSave(const void* buffer) {
  return LSL::Read(SAVE_KIND_ONLINE_FRANCHISE, static_cast<const uint8_t*>(buffer));
}
uint32_t GameMode_GetExhibitionSaveSize() { return LSL::Size(SAVE_KIND_EXHIBITION); }
void GameMode_WriteExhibitionSave(void* buffer) { GameMode_WriteSave(SAVE_KIND_EXHIBITION, buffer); }
int32_t GameMode_ReadExhibitionSave(const void* buffer) {
  return LSL::Read(SAVE_KIND_EXHIBITION, static_cast<const uint8_t*>(buffer));
}
uint32_t GameMode_GetHistoricSaveSize() { return LSL::Size(SAVE_KIND_HISTORIC); }
void GameMode_WriteHistoricSave(void* buffer) { GameMode_WriteSave(SAVE_KIND_HISTORIC, buffer); }
int32_t GameMode_ReadHistoricSave(const void* buffer) {
  return LSL::Read(SAVE_KIND_HISTORIC, static_cast<const uint8_t*>(buffer));
}
void GameMode_SetSavedHistoricMatchup(int32_t index) {
  LSL::saved_matchup = index >= 0 && index <= GAMEMODE_SAVE_MATCHUP_MAX ? index : 0;
}
int32_t GameMode_GetSavedHistoricMatchup() { return LSL::saved_matchup; }

void GameMode_SetCareerImportFlag(int32_t flag) {
  LSL::import_flag = flag ? 1 : 0;
  if (!flag) LSL::imported = nullptr;
}
int32_t GameMode_GetCareerImportFlag() { return LSL::import_flag; }
PLAYERDATA* GameMode_GetImportedCareerPlayer() { return LSL::imported; }

// ------------------------------------------------------------ probe

namespace league_save_local {
int32_t ProbeTeamAI(int32_t kind, const void* image) {
  if (!image) return 0;
  const int32_t mode = GameMode_GetLeagueMode();
  switch (kind) {
    case SAVE_KIND_FRANCHISE:
    case SAVE_KIND_SEASON:
      if (mode != 1) return 0;
      break;
    case SAVE_KIND_BRACKET:
      if (mode != 2) return 0;
      break;
    case SAVE_KIND_CAREER:
      if (mode != 3) return 0;
      break;
    case SAVE_KIND_CAREER_LIGHT:
      if (mode != 3 || !GameMode_IsCareerFlagSet()) return 0;
      break;
    default:
      return 0;
  }
  const uint32_t size = Size(kind), ai = TeamAISize();
  if (ai == 0 || size < ai) return 0;
  return static_cast<const uint8_t*>(image)[size - ai] != 0 ? 1 : 0;
}
}  // namespace league_save_local

int32_t GameMode_SaveHasTeamAI(int32_t kind, const void* image) {
  if (kind == SAVE_KIND_EXHIBITION || kind == SAVE_KIND_HISTORIC) return 1;
  return LSL::ProbeTeamAI(kind, image);
}
int32_t GameMode_SaveHasLeagueTeamAI(int32_t kind, const void* image) {
  if (kind == SAVE_KIND_EXHIBITION || kind == SAVE_KIND_HISTORIC) return 0;
  return LSL::ProbeTeamAI(kind, image);
}

void GameMode_LeaveModeOfSaveKind(int32_t kind, void* process) {
  const GAMEMODE_SAVE_SERVICES& s = LSL::services;
  switch (kind) {
    case SAVE_KIND_FRANCHISE:
    case SAVE_KIND_SEASON:
    case SAVE_KIND_ONLINE_FRANCHISE:
      RosterData_FreeSchedule(nullptr);
      if (s.exit_league_mode) s.exit_league_mode(process, 0, 0);
      break;
    case SAVE_KIND_BRACKET:
      RosterData_FreeSchedule(nullptr);
      if (s.quit_league) s.quit_league(process);
      break;
    case SAVE_KIND_CAREER:
    case SAVE_KIND_CAREER_LIGHT:
      RosterData_FreeSchedule(nullptr);
      if (s.leave_career) s.leave_career(process);
      else GameMode_LeaveCareer(process);
      break;
    default:
      break;
  }
}

// ------------------------------------------------------------ temporary season files

namespace league_save_local {

struct SLOT {
  GAMEMODE_SEASON_SLOT_ROW row{};
  int32_t enabled = 0;
  int32_t state = SEASON_SLOT_IDLE;
  void* buffer = nullptr;
  uint32_t size = 0;
  KZHEAPINTERFACE* heap = nullptr;
  bool reading = false;
  // A close queued to the file thread and not yet delivered back: until
  // then the handle is the file thread's, its mode not ours to read.
  bool closing = false;
  KZFILEHANDLE handle;
};
SLOT slots[GAMEMODE_SEASON_SLOTS];
const char16_t* const kPaths[GAMEMODE_SEASON_SLOTS] = {u"TMP:SeasonTEMP.iff", u"TMP:PhotosFullTEMP.iff",
                                                       u"TMP:PhotosGameTEMP.iff"};
const int32_t kEnabledByDefault[GAMEMODE_SEASON_SLOTS] = {1, 1, 0};
const bool slots_started = [] {
  for (int32_t i = 0; i < GAMEMODE_SEASON_SLOTS; ++i) slots[i].enabled = kEnabledByDefault[i];
  return true;
}();

bool IsSlot(int32_t slot) { return slot >= 0 && slot < GAMEMODE_SEASON_SLOTS; }
bool Available(const SLOT& s) { return !s.row.available || s.row.available(); }

void FreeBuffer(SLOT& s) {
  if (s.buffer) s.heap->Free(s.buffer, kTag, __LINE__);
  s.buffer = nullptr;
}
void Fail(SLOT& s) {
  s.state = SEASON_SLOT_IDLE;
  FreeBuffer(s);
}
SLOT& Of(uintptr_t user) { return slots[user]; }
bool HandleOk(const KZFILEHANDLE& h) { return h.GetErrorCode() == KZFILE_SUCCESS_HASH; }

void OnClosed(KZFILEDEVICE*, uintptr_t, uintptr_t user) { Of(user).closing = false; }
void CloseHandle(SLOT& s, uintptr_t user) {
  if (s.closing || s.handle.mode == KZFILEHANDLE_MODE_CLOSED) return;
  s.closing = true;
  if (!File_GetFileThread()->QueueClose(&s.handle, OnClosed, user)) {
    s.closing = false;
    s.handle.Close();
  }
}

void OnWritten(KZFILEDEVICE*, uintptr_t, uintptr_t user) {
  SLOT& s = Of(user);
  s.state = HandleOk(s.handle) ? SEASON_SLOT_WRITE_DONE : SEASON_SLOT_IDLE;
  FreeBuffer(s);
  CloseHandle(s, user);
}
void OnCreated(KZFILEDEVICE*, uintptr_t, uintptr_t user) {
  SLOT& s = Of(user);
  if (s.handle.mode == KZFILEHANDLE_MODE_CLOSED || !HandleOk(s.handle)) return Fail(s);
  s.state = SEASON_SLOT_WRITTEN;
  if (!File_GetFileThread()->QueueWrite(&s.handle, s.buffer, 0, s.size, OnWritten, user)) {
    Fail(s);
    CloseHandle(s, user);
  }
}
void OnRead(KZFILEDEVICE*, uintptr_t, uintptr_t user) {
  SLOT& s = Of(user);
  if (HandleOk(s.handle) && s.handle.size >= s.size) {
    if (s.row.apply) s.row.apply(s.buffer, s.size);
    s.state = SEASON_SLOT_READ_DONE;
  } else {
    s.state = SEASON_SLOT_IDLE;
  }
  FreeBuffer(s);
  CloseHandle(s, user);
}

// The temporary device must be there (its absence fails the slot).
bool TemporaryDeviceReady(const char16_t* path) {
  KZFILEDEVICE* device = nullptr;
  const char16_t* rest = nullptr;
  return File_GetFileSystem().ResolvePath(path, &device, &rest) && device && device->IsDevicePresent();
}

// 1 when the request was queued (or, for a read, the file opened).
int32_t Start(int32_t slot, KZHEAPINTERFACE* heap, bool read) {
  SLOT& s = slots[slot];
  // One request at a time; the last one's close counts.
  if (s.state == SEASON_SLOT_PREPARING || s.state == SEASON_SLOT_WRITTEN || s.closing) return 0;
  s.state = SEASON_SLOT_PREPARING;
  s.reading = read;
  s.heap = heap ? heap : Main_GetMainHeap();
  s.size = s.row.data_size ? s.row.data_size() : 0;
  if (!s.heap || !s.size || (!read && !s.row.fill) || !TemporaryDeviceReady(kPaths[slot])) {
    Fail(s);
    return 0;
  }
  s.buffer = s.heap->Alloc((s.size + 3u) & ~3u, 4, 0, kTag, __LINE__);
  if (!s.buffer) {
    Fail(s);
    return 0;
  }
  const uintptr_t user = static_cast<uintptr_t>(slot);
  FILE_THREAD* thread = File_GetFileThread();
  if (!read) {
    s.row.fill(s.buffer);
    if (!thread->QueueCreateForWrite(&s.handle, kPaths[slot], u"MPB", OnCreated, user)) {
      Fail(s);
      return 0;
    }
    return 1;
  }
  if (s.row.before_read) s.row.before_read();
  if (!File_GetFileSystem().OpenForRead(&s.handle, kPaths[slot]) ||
      !thread->QueueRead(&s.handle, s.buffer, 0, s.size, OnRead, user)) {
    s.handle.Close();
    Fail(s);
    return 0;
  }
  return 1;
}

bool Finished(int32_t slot) {
  const SLOT& s = slots[slot];
  if (!s.enabled || !Available(s)) return true;
  if (s.state == SEASON_SLOT_IDLE) return true;
  return s.reading ? s.state == SEASON_SLOT_READ_DONE : s.state == SEASON_SLOT_WRITE_DONE;
}

// The slots a wait covers, as a bit mask.
int32_t AllFinished(void* user) {
  const uintptr_t mask = reinterpret_cast<uintptr_t>(user);
  for (int32_t i = 0; i < GAMEMODE_SEASON_SLOTS; ++i)
    if ((mask >> i & 1u) && !Finished(i)) return 0;
  // A write is finished once the file is closed again.
  for (int32_t i = 0; i < GAMEMODE_SEASON_SLOTS; ++i)
    if ((mask >> i & 1u) && slots[i].closing) return 0;
  return 1;
}

int32_t Wait(void* menu, uint32_t hash, uintptr_t mask) {
  void* user = reinterpret_cast<void*>(mask);
  if (services.run_wait_dialog) return services.run_wait_dialog(menu, hash, AllFinished, user);
  while (!AllFinished(user)) {
    File_DeliverFileCommandCompletion();
    KZTHREAD_PLATFORM::Sleep(1000);
  }
  return 1;
}

bool Eligible(int32_t slot) { return slots[slot].enabled && Available(slots[slot]); }

}  // namespace league_save_local

void GameMode_SetSeasonSlotRow(int32_t slot, const GAMEMODE_SEASON_SLOT_ROW* row) {
  if (LSL::IsSlot(slot)) LSL::slots[slot].row = row ? *row : GAMEMODE_SEASON_SLOT_ROW{};
}
void GameMode_SetSeasonSlotEnabled(int32_t slot, int32_t enabled) {
  if (LSL::IsSlot(slot)) LSL::slots[slot].enabled = enabled ? 1 : 0;
}
int32_t GameMode_IsSeasonSlotEnabled(int32_t slot) { return LSL::IsSlot(slot) ? LSL::slots[slot].enabled : 0; }
int32_t GameMode_GetSeasonSlotState(int32_t slot) {
  return LSL::IsSlot(slot) ? LSL::slots[slot].state : static_cast<int32_t>(SEASON_SLOT_IDLE);
}
const char16_t* GameMode_GetSeasonSlotPath(int32_t slot) { return LSL::IsSlot(slot) ? LSL::kPaths[slot] : nullptr; }

int32_t GameMode_ParkSeasonSlot(void* menu, int32_t slot, KZHEAPINTERFACE* heap, uint32_t dialog_hash) {
  if (!LSL::IsSlot(slot) || !LSL::Start(slot, heap, false)) return 0;
  return LSL::Wait(menu, dialog_hash ? dialog_hash : GAMEMODE_PARK_DIALOG, uintptr_t{1} << slot);
}
int32_t GameMode_RestoreSeasonSlot(void* menu, int32_t slot, KZHEAPINTERFACE* heap, uint32_t dialog_hash) {
  if (!LSL::IsSlot(slot) || !LSL::Start(slot, heap, true)) return 0;
  LSL::Wait(menu, dialog_hash ? dialog_hash : GAMEMODE_RESTORE_DIALOG, uintptr_t{1} << slot);
  return LSL::slots[slot].state == SEASON_SLOT_READ_DONE ? 1 : 0;
}
int32_t GameMode_ParkAllSeasonSlots(void* menu) {
  uintptr_t mask = 0;
  for (int32_t i = 0; i < GAMEMODE_SEASON_SLOTS; ++i)
    if (LSL::Eligible(i) && LSL::Start(i, nullptr, false)) mask |= uintptr_t{1} << i;
  return mask ? LSL::Wait(menu, GAMEMODE_PARK_DIALOG, mask) : 0;
}
int32_t GameMode_RestoreAllSeasonSlots(void* menu) {
  uintptr_t mask = 0;
  for (int32_t i = 0; i < GAMEMODE_SEASON_SLOTS; ++i)
    if (LSL::Eligible(i) && LSL::Start(i, nullptr, true)) mask |= uintptr_t{1} << i;
  return mask ? LSL::Wait(menu, GAMEMODE_RESTORE_DIALOG, mask) : 0;
}
