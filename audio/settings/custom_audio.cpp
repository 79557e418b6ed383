#include "audio/settings/custom_audio.h"

#include <cstring>

#include "audio/mix/mix_buses.h"
#include "audio/system/audio_core.h"
#include "audio/system/audio_services.h"

namespace custom_audio_local {

struct PLAYBACK {
  const void* sound;
  float length;
  float time;
};
struct RAMP {
  int32_t active;
  float start, target, seconds, time;
  AUDIO_CUSTOM_RAMP_DONE done;
  void* argument;
};
struct STATE {
  PLAYBACK playback;
  AUDIO_CUSTOM_ROW teams[AUDIO_CUSTOM_TEAM_ROWS];
  AUDIO_CUSTOM_ROW players[AUDIO_CUSTOM_PLAYER_ROWS];
  RAMP ramp;
};
static_assert(sizeof(STATE::teams) + sizeof(STATE::players) == AUDIO_CUSTOM_SAVE_SIZE, "save block");
STATE state;

struct TABLE {
  AUDIO_CUSTOM_ROW* rows;
  int32_t count;
};
TABLE Teams() { return {state.teams, AUDIO_CUSTOM_TEAM_ROWS}; }
TABLE Players() { return {state.players, AUDIO_CUSTOM_PLAYER_ROWS}; }

void FreeRow(AUDIO_CUSTOM_ROW& row) {
  row.key = -1;
  for (AUDIO_CUSTOM_ASSIGNMENT& a : row.assignment) a.count = 0;
}

void ClearRows(TABLE t) {
  for (int32_t i = 0; i < t.count; ++i) FreeRow(t.rows[i]);
}

int32_t CountUsed(TABLE t) {
  int32_t n = 0;
  for (int32_t i = 0; i < t.count; ++i) n += t.rows[i].key != -1;
  return n;
}

int32_t NthUsedKey(TABLE t, int32_t n) {
  if (n < 0) return -1;
  for (int32_t i = 0; i < t.count; ++i) {
    if (t.rows[i].key == -1) continue;
    if (n-- == 0) return t.rows[i].key;
  }
  return -1;
}

int32_t FindOrAdd(TABLE t, int32_t key, int32_t add) {
  if (key == -1) return -1;
  for (int32_t i = 0; i < t.count; ++i)
    if (t.rows[i].key == key) return i;
  if (!add) return -1;
  for (int32_t i = 0; i < t.count; ++i) {
    if (t.rows[i].key != -1) continue;
    FreeRow(t.rows[i]);
    t.rows[i].key = key;
    return i;
  }
  return -1;
}

bool ValidGroup(int32_t group) { return group >= 0 && group < AUDIO_CUSTOM_GROUPS; }

AUDIO_CUSTOM_ASSIGNMENT* Assignment(TABLE t, int32_t key, int32_t group, int32_t add) {
  if (!ValidGroup(group)) return nullptr;
  const int32_t row = FindOrAdd(t, key, add);
  return row < 0 ? nullptr : &t.rows[row].assignment[group];
}

int32_t Count(TABLE t, int32_t key, int32_t group) {
  const AUDIO_CUSTOM_ASSIGNMENT* a = Assignment(t, key, group, 0);
  return a ? a->count : 0;
}

uint32_t Sound(TABLE t, int32_t key, int32_t group, int32_t add) {
  const AUDIO_CUSTOM_ASSIGNMENT* a = Assignment(t, key, group, add);
  return (a && a->count > 0) ? a->value : 0;
}

// Every used team row, for the all-teams key.
template <typename F>
void EachUsedTeam(F f) {
  for (AUDIO_CUSTOM_ROW& row : state.teams)
    if (row.key != -1) f(row);
}

// The draw of a play request over an assignment; nothing is started.
void Draw(const AUDIO_CUSTOM_ASSIGNMENT* a, int32_t group, int32_t index) {
  if (a && a->count > 0 && group <= AUDIO_CUSTOM_GROUPS - 1 && index == -1) Audio_RandomInt(0, a->count - 1);
}

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
void PutLe32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

void SaveRows(TABLE t, uint8_t*& out) {
  for (int32_t i = 0; i < t.count; ++i) {
    const AUDIO_CUSTOM_ROW& row = t.rows[i];
    PutLe32(out, uint32_t(row.key));
    for (int32_t g = 0; g < AUDIO_CUSTOM_GROUPS; ++g) {
      PutLe32(out + 4 + 8 * g, uint32_t(row.assignment[g].count));
      PutLe32(out + 8 + 8 * g, row.assignment[g].value);
    }
    out += AUDIO_CUSTOM_ROW_SIZE;
  }
}

void LoadRows(TABLE t, const uint8_t*& in) {
  for (int32_t i = 0; i < t.count; ++i) {
    AUDIO_CUSTOM_ROW& row = t.rows[i];
    row.key = int32_t(Le32(in));
    for (int32_t g = 0; g < AUDIO_CUSTOM_GROUPS; ++g) {
      const int32_t count = int32_t(Le32(in + 4 + 8 * g));
      // A count is 0 or 1; anything else from a save means no assignment.
      row.assignment[g].count = (count == 0 || count == 1) ? count : 0;
      row.assignment[g].value = Le32(in + 8 + 8 * g);
    }
    in += AUDIO_CUSTOM_ROW_SIZE;
  }
}

}  // namespace custom_audio_local

namespace CA = custom_audio_local;

uint32_t Audio_GetCustomAudioSaveSize() { return AUDIO_CUSTOM_SAVE_SIZE; }

void Audio_SaveCustomAudio(void* buffer) {
  if (!buffer) return;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  CA::SaveRows(CA::Teams(), out);
  CA::SaveRows(CA::Players(), out);
}

void Audio_LoadCustomAudio(const void* buffer) {
  if (!buffer) return;
  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  CA::LoadRows(CA::Teams(), in);
  CA::LoadRows(CA::Players(), in);
}

void Audio_ResetCustomAudio() {
  std::memset(&CA::state, 0, sizeof(CA::state));
  CA::ClearRows(CA::Teams());
  CA::ClearRows(CA::Players());
  Audio_SetCustomAudioDefaults();
}

void Audio_SetCustomAudioDefaults() {
  CA::ClearRows(CA::Teams());
  CA::ClearRows(CA::Players());
  Audio_FindOrAddCustomTeam(AUDIO_CUSTOM_ALL_TEAMS, 1);
  const AUDIO_SERVICES& s = Audio_GetServices();
  if (!s.GameMode_CountTeams || !s.GameMode_GetTeamAt) return;
  // The league's teams: the circular list of filter 1 (mask bit 0, team group 0).
  const int32_t count = s.GameMode_CountTeams(1);
  for (int32_t i = 0; i < count; ++i) Audio_FindOrAddCustomTeam(Audio_GetTeamAudioKey(s.GameMode_GetTeamAt(1, i)), 1);
}

void Audio_ClearCustomAudioTable() {
  CA::ClearRows(CA::Teams());
  CA::ClearRows(CA::Players());
}

int32_t Audio_GetTeamAudioKey(const void* team) {
  const AUDIO_SERVICES& s = Audio_GetServices();
  if (!team || !s.Team_GetId) return -1;
  // The team record's id is a signed 11-bit field.
  const int32_t id = s.Team_GetId(team) & 0x7FF;
  return (id ^ 0x400) - 0x400;
}

int32_t Audio_CountCustomTeams() { return CA::CountUsed(CA::Teams()); }
int32_t Audio_CountCustomPlayers() { return CA::CountUsed(CA::Players()); }
int32_t Audio_GetCustomTeamKey(int32_t n) { return CA::NthUsedKey(CA::Teams(), n); }
int32_t Audio_GetCustomPlayerKey(int32_t n) { return CA::NthUsedKey(CA::Players(), n); }

int32_t Audio_GetCustomTeamSlotCount() {
  const AUDIO_SERVICES& s = Audio_GetServices();
  // Without a roster the table holds no records: 30.
  return s.RosterData_GetTable4Count ? s.RosterData_GetTable4Count() : 30;
}

int32_t Audio_FindOrAddCustomTeam(int32_t key, int32_t add) { return CA::FindOrAdd(CA::Teams(), key, add); }
int32_t Audio_FindOrAddCustomPlayer(int32_t key, int32_t add) { return CA::FindOrAdd(CA::Players(), key, add); }

int32_t Audio_SetCustomTeamSound(int32_t key, int32_t group, uint32_t value) {
  if (!CA::ValidGroup(group)) return 0;
  const int32_t row = Audio_FindOrAddCustomTeam(key, 1);
  if (row < 0 || value == 0) return 0;
  if (key == AUDIO_CUSTOM_ALL_TEAMS) {
    CA::EachUsedTeam([&](AUDIO_CUSTOM_ROW& r) { r.assignment[group] = {1, value}; });
  } else {
    CA::state.teams[row].assignment[group] = {1, value};
  }
  return 1;
}

int32_t Audio_SetCustomPlayerSound(int32_t key, int32_t group, uint32_t value) {
  if (!CA::ValidGroup(group) || value == 0) return 0;
  const int32_t row = Audio_FindOrAddCustomPlayer(key, 1);
  if (row < 0) {
    const AUDIO_SERVICES& s = Audio_GetServices();
    if (key != -1 && s.Main_ShowMessageBox) s.Main_ShowMessageBox(AUDIO_CUSTOM_PLAYERS_FULL_TEXT);
    return 0;
  }
  CA::state.players[row].assignment[group] = {1, value};
  return 1;
}

int32_t Audio_ClearCustomTeamSound(int32_t key, int32_t group) {
  if (!CA::ValidGroup(group)) return 0;
  const int32_t row = Audio_FindOrAddCustomTeam(key, 0);
  if (row < 0) return 0;
  if (key == AUDIO_CUSTOM_ALL_TEAMS) {
    CA::EachUsedTeam([&](AUDIO_CUSTOM_ROW& r) { r.assignment[group] = {0, 0}; });
  } else {
    CA::state.teams[row].assignment[group] = {0, 0};
  }
  return 1;
}

int32_t Audio_ClearCustomPlayerSound(int32_t key, int32_t group) {
  if (!CA::ValidGroup(group)) return 0;
  const int32_t row = Audio_FindOrAddCustomPlayer(key, 0);
  if (row < 0) return 0;
  AUDIO_CUSTOM_ROW& r = CA::state.players[row];
  r.assignment[group] = {0, 0};
  bool any = false;
  for (const AUDIO_CUSTOM_ASSIGNMENT& a : r.assignment) any = any || a.count != 0;
  if (!any) r.key = -1;
  return 1;
}

void Audio_RemoveCustomPlayer(int32_t key) {
  const int32_t row = Audio_FindOrAddCustomPlayer(key, 0);
  if (row < 0) return;
  AUDIO_CUSTOM_ROW& r = CA::state.players[row];
  r.key = -1;
  for (AUDIO_CUSTOM_ASSIGNMENT& a : r.assignment) a = {0, 0};
}

int32_t Audio_GetCustomTeamCount(int32_t key, int32_t group) { return CA::Count(CA::Teams(), key, group); }
int32_t Audio_GetCustomPlayerCount(int32_t key, int32_t group) { return CA::Count(CA::Players(), key, group); }
uint32_t Audio_GetCustomTeamSound(int32_t key, int32_t group, int32_t add) {
  return CA::Sound(CA::Teams(), key, group, add);
}
uint32_t Audio_GetCustomPlayerSound(int32_t key, int32_t group, int32_t add) {
  return CA::Sound(CA::Players(), key, group, add);
}

// The reset stores the hash of an empty name, which is 0: the group ends empty.
void Audio_ResetCustomTeamSound(int32_t key, int32_t group) {
  if (AUDIO_CUSTOM_ASSIGNMENT* a = CA::Assignment(CA::Teams(), key, group, 1)) *a = {0, 0};
}
void Audio_ResetCustomPlayerSound(int32_t key, int32_t group) {
  if (AUDIO_CUSTOM_ASSIGNMENT* a = CA::Assignment(CA::Players(), key, group, 1)) *a = {0, 0};
}

int32_t Audio_PlayCustomTeamSound(int32_t key, int32_t group, int32_t index) {
  const AUDIO_CUSTOM_ASSIGNMENT* own = CA::Assignment(CA::Teams(), key, group, 0);
  const AUDIO_CUSTOM_ASSIGNMENT* a =
      (own && own->count != 0) ? own : CA::Assignment(CA::Teams(), AUDIO_CUSTOM_ALL_TEAMS, group, 0);
  CA::Draw(a, group, index);
  return 0;
}

int32_t Audio_PlayCustomPlayerSound(int32_t key, int32_t group, int32_t index) {
  CA::Draw(CA::Assignment(CA::Players(), key, group, 0), group, index);
  return 0;
}

const void* Audio_GetCustomAudio() { return CA::state.playback.sound; }
int32_t Audio_IsCustomSoundPlaying() { return CA::state.playback.sound != nullptr; }
int32_t Audio_IsCustomAudioRamping() { return CA::state.ramp.active; }

int32_t Audio_RampCustomAudio(AUDIO_CUSTOM_RAMP_DONE, void*, float, float) {
  // A ramp starts only while a custom sound plays, and none is ever started.
  return 0;
}

void Audio_StopCustomAudio() {
  CA::state.playback = {};
  CA::state.ramp = {};
}

void Audio_UpdateCustomAudio(float) {
  // Nothing plays and no ramp runs (see Audio_RampCustomAudio), so a frame
  // changes nothing.
}

float Audio_GetCustomAudioLevel() { return Audio_GetBusLevelClamped(Audio_GetArenaMusicBBus(), 1.0f); }

const AUDIO_CUSTOM_ROW* Audio_GetCustomTeamRow(int32_t row) {
  return (row >= 0 && row < AUDIO_CUSTOM_TEAM_ROWS) ? &CA::state.teams[row] : nullptr;
}
const AUDIO_CUSTOM_ROW* Audio_GetCustomPlayerRow(int32_t row) {
  return (row >= 0 && row < AUDIO_CUSTOM_PLAYER_ROWS) ? &CA::state.players[row] : nullptr;
}
