#include "league/game_mode/settings/settings_sections.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/input/controller_config.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/settings/unlocks.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/record_fields.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/uniform_lookup.h"

namespace settings_sections_local {

namespace GSF = game_settings_family;

constexpr GAMEMODE_SECTION_SERVICES kNoServices = {};
const GAMEMODE_SECTION_SERVICES* services = &kNoServices;

constexpr int32_t kGeneralAt = GAMEMODE_MATCH_BLOCK_SIZE;
constexpr int32_t kFrontEndPointerAt = 6 * 4;
constexpr int32_t kGeneralPointerAt = 20;
constexpr int32_t kFranchiseConnectionAt = 14 * 4;
constexpr int32_t kPlayerDetailAt = 284;
constexpr int32_t kStadiumDetailAt = 280;
constexpr int32_t kConfigPlayerDetail = 12;
constexpr int32_t kConfigStadiumDetail = 13;
constexpr int32_t kUnlock57At = 424;
constexpr int32_t kSliderPresetAt = 40;
constexpr int32_t kHomeUniformAt = 44;
constexpr int32_t kAwayUniformAt = 48;
constexpr RECORD_FIELD kVenueId = {48, 0, 11, 1};
constexpr int32_t kNoTeamIndex = 0xFF;

static_assert(GAMEMODE_SECTION_FRONT_END == GAMEMODE_MATCH_BLOCK_SIZE + GAMEMODE_GENERAL_BLOCK_SIZE, "layout");
static_assert(GAMEMODE_SECTION_FRANCHISE == GAMEMODE_SECTION_FRONT_END + GAMEMODE_FRONT_END_BLOCK_SIZE, "layout");
static_assert(GAMEMODE_SECTION_PLAY_SETUP == GAMEMODE_SECTION_FRANCHISE + GAMEMODE_FRANCHISE_BLOCK_SIZE, "layout");
static_assert(GAMEMODE_SECTION_FOREIGN == GAMEMODE_SECTION_PLAY_SETUP + GAMEMODE_PLAY_SETUP_RECORD_SIZE, "layout");
static_assert(8 + GAMEMODE_USER_SETUPS * GAMEMODE_USER_ENTRY_SIZE == GAMEMODE_PLAY_SETUP_RECORD_SIZE, "entries");

uint32_t Ask(uint32_t (*f)()) { return f ? f() : 0; }
uint32_t AudioSize() { return Ask(services->audio_section_size); }
uint32_t EditSize() { return Ask(services->edit_section_size); }
uint32_t ControllerSize() { return Controller_GetProfileSectionSize(); }

uint32_t Read32(const uint8_t* p, int32_t at) {
  uint32_t v;
  std::memcpy(&v, p + at, 4);
  return v;
}
void Write32(uint8_t* p, int32_t at, uint32_t v) { std::memcpy(p + at, &v, 4); }

// The low four bits of a word, read back as -8..7.
int32_t SignExtend4(uint32_t bits) {
  bits &= 15u;
  return bits & 8u ? static_cast<int32_t>(bits) - 16 : static_cast<int32_t>(bits);
}

uint32_t AssistBits(float value) {
  // NaN and values outside 0..1 are clamped so the cast stays defined.
  if (!(value > 0.0f)) return 0;
  if (value >= 1.0f) return 255;
  return static_cast<uint32_t>(value * 255.0f) & 255u;
}

void* FirstRecord() { return services->first_user_record ? services->first_user_record() : nullptr; }
void* NextRecord(void* record) { return services->next_user_record ? services->next_user_record(record) : nullptr; }
int32_t RecordSlot(const void* record) {
  return services->user_record_slot ? services->user_record_slot(record) : -1;
}
uint32_t Profile(const void* record) {
  return services->user_record_profile ? static_cast<uint32_t>(services->user_record_profile(record)) : 0;
}
uint32_t NameHash(const void* record) {
  const char16_t* name = services->user_record_name ? services->user_record_name(record) : nullptr;
  return Util_HashWideString(name, KZHASH_NO_LIMIT);
}
int32_t ControllerPort(int32_t slot) {
  return services->local_controller_port ? services->local_controller_port(slot) : -1;
}
int32_t InputHeld(int32_t slot) { return services->is_input_held ? services->is_input_held(slot) : 0; }

int32_t HeadCoachProfile(const TEAMDATA* team) {
  const COACHDATA* coach = team ? RosterData_GetTeamStaff(team, 0, 0) : nullptr;
  if (!coach) return 30;
  return reinterpret_cast<const uint8_t*>(coach)[116] & 0x7F;
}

int32_t TeamIndexBits(const TEAMDATA* team) {
  const int32_t index = team ? RosterData_GetTeamIndex(team) : -1;
  return index < 0 ? kNoTeamIndex : index & 0xFF;
}

// A block read over the live one, keeping the pointer word at `keep`.
void ReadKeeping(uint8_t* block, const uint8_t* saved, int32_t size, int32_t keep) {
  const uint32_t live = Read32(block, keep);
  std::memcpy(block, saved, static_cast<size_t>(size));
  Write32(block, keep, live);
}

// The values a file may hold that the program cannot use read as their
// defaults.
void CheckUniform(const TEAMDATA* team, int32_t at, void (*choose)(uint32_t)) {
  const int32_t index = GSF::ReadWord(GameMode_Settings().match, at);
  if (team && GameMode_SavedUniformOrDefault(team, index, -1) < 0) choose(0);
}
void CheckMatchBlock() {
  GAME_SETTINGS& g = GameMode_Settings();
  const int32_t preset = GSF::ReadWord(g.match, kSliderPresetAt);
  if (preset < 0 || preset > 3) GSF::WriteWord(g.match, kSliderPresetAt, 0);
  // The local uniform words name uniforms of the current teams.
  if (GSF::Network()) return;
  CheckUniform(g.play.home, kHomeUniformAt, GameMode_SelectHomeUniform);
  CheckUniform(g.play.away, kAwayUniformAt, GameMode_SelectAwayUniform);
}
// Unlock flag 57 as the program holds it: a read never clears it outside
// a network game.
struct KEEP_UNLOCK57 {
  int32_t network = GSF::Network();
  int32_t flag = GSF::ReadWord(GameMode_Settings().match, kUnlock57At);
  ~KEEP_UNLOCK57() {
    if (!network && !GSF::Network() && flag) GSF::WriteWord(GameMode_Settings().match, kUnlock57At, flag);
  }
};

const uint8_t* Entry(const uint8_t* record, int32_t entry) { return record + 8 + GAMEMODE_USER_ENTRY_SIZE * entry; }
// The general option block from a file: the pointer word keeps its live
// value and the detail words come from the configuration (or stay).
void ReadGeneral(const uint8_t* saved) {
  uint8_t* general = GameMode_Settings().general;
  const uint32_t player_detail = Read32(general, kPlayerDetailAt);
  const uint32_t stadium_detail = Read32(general, kStadiumDetailAt);
  ReadKeeping(general, saved, GAMEMODE_GENERAL_BLOCK_SIZE, kGeneralPointerAt);
  if (services->config_value) {
    GSF::WriteWord(general, kPlayerDetailAt, services->config_value(kConfigPlayerDetail));
    GSF::WriteWord(general, kStadiumDetailAt, services->config_value(kConfigStadiumDetail));
  } else {
    Write32(general, kPlayerDetailAt, player_detail);
    Write32(general, kStadiumDetailAt, stadium_detail);
  }
}

}  // namespace settings_sections_local

namespace SSL = settings_sections_local;
namespace GSF = game_settings_family;

void GameMode_SetSectionServices(const GAMEMODE_SECTION_SERVICES* services) {
  SSL::services = services ? services : &SSL::kNoServices;
}
const GAMEMODE_SECTION_SERVICES& GameMode_GetSectionServices() { return *SSL::services; }

void GameMode_LoadCoachProfiles() {
  const GAME_SETTINGS& g = GameMode_Settings();
  GameMode_SetHomeCoachProfile(SSL::HeadCoachProfile(g.play.home));
  GameMode_SetAwayCoachProfile(SSL::HeadCoachProfile(g.play.away));
}

// --------------------------------------------------------------- snapshot

uint32_t GameMode_GetSnapshotSize() {
  return GAMEMODE_SNAPSHOT_FOREIGN + SSL::AudioSize() + SSL::ControllerSize() + SSL::EditSize();
}

void GameMode_WriteSettingsSnapshot(void* buffer) {
  if (!buffer) return;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  const GAME_SETTINGS& g = GameMode_Settings();
  std::memcpy(out, g.match, GAMEMODE_MATCH_BLOCK_SIZE);
  std::memcpy(out + SSL::kGeneralAt, g.general, GAMEMODE_GENERAL_BLOCK_SIZE);
  uint32_t at = GAMEMODE_SNAPSHOT_FOREIGN;
  if (SSL::services->write_audio_section) SSL::services->write_audio_section(out + at);
  at += SSL::AudioSize();
  Controller_WriteProfileSection(out + at);
  at += SSL::ControllerSize();
  if (SSL::services->write_edit_section) SSL::services->write_edit_section(out + at);
}

void GameMode_ReadOptionsAndDevices(const void* buffer) {
  if (!buffer) return;
  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  SSL::ReadGeneral(in);
  uint32_t at = GAMEMODE_GENERAL_BLOCK_SIZE;
  if (SSL::services->read_audio_section) SSL::services->read_audio_section(in + at);
  at += SSL::AudioSize();
  // A refused controller section keeps the current one.
  Controller_ReadProfileSection(in + at, SSL::ControllerSize());
  if (!GSF::Network()) GSF::WriteWord(GameMode_Settings().general, 96, 1);
}

int32_t GameMode_ReadSettingsSnapshot(const void* buffer) {
  if (!buffer) return 0;
  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  const SSL::KEEP_UNLOCK57 keep;
  std::memcpy(GameMode_Settings().match, in, GAMEMODE_MATCH_BLOCK_SIZE);
  SSL::CheckMatchBlock();
  GameMode_ReadOptionsAndDevices(in + SSL::kGeneralAt);
  const uint32_t at = GAMEMODE_SNAPSHOT_FOREIGN + SSL::AudioSize() + SSL::ControllerSize();
  if (SSL::services->read_edit_section) SSL::services->read_edit_section(in + at);
  return 1;
}

// ---------------------------------------------------------- league section

uint32_t GameMode_GetSettingsBlockSize() {
  return GAMEMODE_SECTION_FOREIGN + SSL::AudioSize() + SSL::EditSize() + SSL::ControllerSize();
}

void GameMode_WriteSettingsBlock(void* buffer) {
  if (!buffer) return;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  const GAME_SETTINGS& g = GameMode_Settings();
  std::memcpy(out, g.match, GAMEMODE_MATCH_BLOCK_SIZE);
  std::memcpy(out + SSL::kGeneralAt, g.general, GAMEMODE_GENERAL_BLOCK_SIZE);
  std::memcpy(out + GAMEMODE_SECTION_FRONT_END, g.front_end, GAMEMODE_FRONT_END_BLOCK_SIZE);
  std::memcpy(out + GAMEMODE_SECTION_FRANCHISE, g.franchise, GAMEMODE_FRANCHISE_BLOCK_SIZE);
  GameMode_PackPlaySetup(out + GAMEMODE_SECTION_PLAY_SETUP);
  uint32_t at = GAMEMODE_SECTION_FOREIGN;
  if (SSL::services->write_audio_section) SSL::services->write_audio_section(out + at);
  at += SSL::AudioSize();
  if (SSL::services->write_edit_section) SSL::services->write_edit_section(out + at);
  at += SSL::EditSize();
  Controller_WriteProfileSection(out + at);
}

int32_t GameMode_ReadSettingsBlock(const void* buffer) {
  if (!buffer) return 0;
  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  GAME_SETTINGS& g = GameMode_Settings();
  const SSL::KEEP_UNLOCK57 keep;
  std::memcpy(g.match, in, GAMEMODE_MATCH_BLOCK_SIZE);
  SSL::CheckMatchBlock();
  SSL::ReadGeneral(in + SSL::kGeneralAt);
  SSL::ReadKeeping(g.front_end, in + GAMEMODE_SECTION_FRONT_END, GAMEMODE_FRONT_END_BLOCK_SIZE,
                   SSL::kFrontEndPointerAt);
  SSL::ReadKeeping(g.franchise, in + GAMEMODE_SECTION_FRANCHISE, GAMEMODE_FRANCHISE_BLOCK_SIZE,
                   SSL::kFranchiseConnectionAt);
  GameMode_UnpackPlaySetup(in + GAMEMODE_SECTION_PLAY_SETUP);
  uint32_t at = GAMEMODE_SECTION_FOREIGN;
  if (SSL::services->read_audio_section) SSL::services->read_audio_section(in + at);
  at += SSL::AudioSize();
  if (SSL::services->read_edit_section) SSL::services->read_edit_section(in + at);
  at += SSL::EditSize();
  Controller_ReadProfileSection(in + at, SSL::ControllerSize());
  return 1;
}

// ------------------------------------------------------- packed play set-up

void GameMode_PackUserSetup(int32_t user, int32_t entry, void* record) {
  const USER_SETUP* u = GameMode_GetUserSetup(user);
  if (!u || !record || entry < 0 || entry >= GAMEMODE_USER_SETUPS) return;
  auto on = [](int32_t word) { return word != 0 ? 1u : 0u; };
  auto low = [](int32_t word, uint32_t mask) { return static_cast<uint32_t>(word) & mask; };
  const uint32_t a = low(u->side, 3) | low(u->menu_side, 3) << 2 | low(u->scheme, 3) << 4 | low(u->role, 15) << 6 |
                     on(u->word3) << 10 | low(u->word7, 15) << 12 | on(u->word8) << 16 | low(u->word9, 15) << 17 |
                     low(u->word10, 15) << 21;
  const uint32_t b = SSL::AssistBits(u->assist) | on(u->word12) << 8 | on(u->word13) << 9 | on(u->word14) << 10 |
                     on(u->word15) << 11 | on(u->word16) << 12 | on(u->vibration) << 13;
  uint8_t* e = static_cast<uint8_t*>(record) + 8 + GAMEMODE_USER_ENTRY_SIZE * entry;
  SSL::Write32(e, 0, a);
  SSL::Write32(e, 4, b);
}

void GameMode_UnpackUserSetup(int32_t user, int32_t entry, const void* record) {
  USER_SETUP* u = GameMode_GetUserSetup(user);
  if (!u || !record || entry < 0 || entry >= GAMEMODE_USER_SETUPS) return;
  const uint8_t* e = SSL::Entry(static_cast<const uint8_t*>(record), entry);
  const uint32_t a = SSL::Read32(e, 0);
  const uint32_t b = SSL::Read32(e, 4);
  u->side = static_cast<int32_t>(a & 3u);
  u->menu_side = static_cast<int32_t>(a >> 2 & 3u);
  u->scheme = static_cast<int32_t>(a >> 4 & 3u);
  u->role = SSL::SignExtend4(a >> 6);
  u->word3 = a >> 10 & 3u ? 1 : 0;
  u->word7 = SSL::SignExtend4(a >> 12);
  u->word8 = static_cast<int32_t>(a >> 16 & 1u);
  u->word9 = SSL::SignExtend4(a >> 17);
  u->word10 = SSL::SignExtend4(a >> 21);
  u->assist = static_cast<float>(b & 255u) / 255.0f;
  u->word12 = static_cast<int32_t>(b >> 8 & 1u);
  u->word13 = static_cast<int32_t>(b >> 9 & 1u);
  u->word14 = static_cast<int32_t>(b >> 10 & 1u);
  u->word15 = static_cast<int32_t>(b >> 11 & 1u);
  u->word16 = static_cast<int32_t>(b >> 12 & 1u);
  u->vibration = static_cast<int32_t>(b >> 13 & 1u);
}

void GameMode_PackPlaySetup(void* buffer) {
  if (!buffer) return;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  std::memset(out, 0, GAMEMODE_PLAY_SETUP_RECORD_SIZE);
  const GAME_SETTINGS& g = GameMode_Settings();
  const STADIUMDATA* venue = g.play.venue;
  const uint32_t venue_id = venue ? static_cast<uint32_t>(RosterRecord_ReadField(venue, SSL::kVenueId)) & 0x3FFu : 0;
  const uint32_t setup = venue_id | (g.play_setup_flags[0] ? 1u : 0u) << 10 | (g.play_setup_flags[1] ? 1u : 0u) << 11 |
                         (g.play_setup_flags[2] ? 1u : 0u) << 12 |
                         static_cast<uint32_t>(SSL::TeamIndexBits(g.play.home)) << 13 |
                         static_cast<uint32_t>(SSL::TeamIndexBits(g.play.away)) << 21;
  const uint32_t uniforms = (static_cast<uint32_t>(GameMode_GetHomeUniform()) & 0xFFu) |
                            (static_cast<uint32_t>(GameMode_GetAwayUniform()) & 0xFFu) << 8;
  SSL::Write32(out, 0, setup);
  SSL::Write32(out, 4, uniforms);
  for (int32_t i = 0; i < GAMEMODE_USER_SETUPS; ++i) {
    GameMode_PackUserSetup(i, i, out);
    const USER_SETUP* u = GameMode_GetUserSetup(i);
    if (!u->record) continue;
    uint8_t* e = out + 8 + GAMEMODE_USER_ENTRY_SIZE * i;
    SSL::Write32(e, 8, SSL::Profile(u->second_record));
    SSL::Write32(e, 12, SSL::Profile(u->record));
    SSL::Write32(e, 16, SSL::NameHash(u->second_record));
    SSL::Write32(e, 20, SSL::NameHash(u->record));
  }
}

void GameMode_UnpackPlaySetup(const void* buffer) {
  if (!buffer) return;
  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  GAME_SETTINGS& g = GameMode_Settings();
  const uint32_t setup = SSL::Read32(in, 0);
  const uint32_t uniforms = SSL::Read32(in, 4);

  // A venue or team that this roster does not have keeps the current one;
  // a uniform past the team's list keeps its default.
  GameMode_SetVenue(GameMode_SavedVenueOrCurrent(static_cast<int32_t>(setup & 0x3FFu), g.play.venue));
  GameMode_SetHomeTeam(GameMode_SavedTeamOrCurrent(static_cast<int32_t>(setup >> 13 & 0xFFu), g.play.home));
  GameMode_SetAwayTeam(GameMode_SavedTeamOrCurrent(static_cast<int32_t>(setup >> 21 & 0xFFu), g.play.away));
  GameMode_SetHomeUniform(GameMode_SavedUniformOrDefault(g.play.home, static_cast<int32_t>(uniforms & 0xFFu),
                                                         GameMode_GetHomeUniform()));
  GameMode_SetAwayUniform(GameMode_SavedUniformOrDefault(g.play.away, static_cast<int32_t>(uniforms >> 8 & 0xFFu),
                                                         GameMode_GetAwayUniform()));
  GameMode_LoadCoachProfiles();

  int32_t matched[GAMEMODE_USER_SETUPS];
  int32_t used[GAMEMODE_USER_SETUPS] = {};
  void* port_record[GAMEMODE_USER_SETUPS] = {};
  for (int32_t& m : matched) m = -1;
  for (void* record = SSL::FirstRecord(); record; record = SSL::NextRecord(record)) {
    const int32_t port = SSL::ControllerPort(SSL::RecordSlot(record));
    if (port >= 0 && port < GAMEMODE_USER_SETUPS) port_record[port] = record;
  }

  // Every entry's options go to its own set-up; who plays where is redone.
  for (int32_t i = 0; i < GAMEMODE_USER_SETUPS; ++i) {
    GameMode_UnpackUserSetup(i, i, in);
  }
  GameMode_ClearUserLinks(1, 1);

  // Signed-in users find their own entry, by profile id, else by name.
  for (int32_t j = 0; j < GAMEMODE_USER_SETUPS; ++j) {
    void* record = port_record[j];
    if (!record) continue;
    const uint32_t profile = SSL::Profile(record);
    const uint32_t hash = SSL::NameHash(record);
    // An id or hash of 0 names no one, so an entry saved without a user
    // (all four words 0) is never matched here.
    int32_t found = -1;
    for (int32_t pass = 0; pass < 2 && found < 0; ++pass) {
      const uint32_t key = pass ? hash : profile;
      for (int32_t e = 0; key && e < GAMEMODE_USER_SETUPS && found < 0; ++e)
        if (!used[e] && SSL::Read32(SSL::Entry(in, e), pass ? 20 : 12) == key) found = e;
    }
    if (found < 0) continue;
    used[found] = 1;
    matched[j] = found;
    GameMode_UnpackUserSetup(j, found, in);
    USER_SETUP* u = GameMode_GetUserSetup(j);
    u->record = record;
    const uint8_t* entry = SSL::Entry(in, found);
    if ((profile && SSL::Read32(entry, 8) == profile) || (hash && SSL::Read32(entry, 16) == hash))
      u->second_record = record;
  }

  // Ports with input take the remaining entries that had a side: first
  // those with a signed-in user, then the rest.
  for (int32_t pass = 0; pass < 2; ++pass) {
    for (int32_t k = 0; k < GAMEMODE_USER_SETUPS; ++k) {
      if (matched[k] >= 0 || !SSL::InputHeld(k)) continue;
      if (pass == 0 && !port_record[k]) continue;
      USER_SETUP* u = GameMode_GetUserSetup(k);
      if (u->side != 0 || u->record) continue;
      for (int32_t e = 0; e < GAMEMODE_USER_SETUPS; ++e) {
        if (used[e] || (SSL::Read32(SSL::Entry(in, e), 0) & 3u) == 0) continue;
        GameMode_UnpackUserSetup(k, e, in);
        u->record = port_record[k];
        used[e] = 1;
        matched[k] = e;
        break;
      }
    }
  }

  g.play_setup_flags[0] = static_cast<int32_t>(setup >> 10 & 1u);
  g.play_setup_flags[1] = static_cast<int32_t>(setup >> 11 & 1u);
  g.play_setup_flags[2] = static_cast<int32_t>(setup >> 12 & 1u);
}
