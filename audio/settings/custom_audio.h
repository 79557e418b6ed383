// Custom arena audio: the sounds the user assigns to the 14 cue groups for
// each team (2000: all teams) and for up to 100 players, saved with the
// game settings as one 15,196-byte block (the 31 team rows, then the 100
// player rows, 116 bytes each, little-endian). A play request looks the
// assignment up and draws its random variant; nothing here starts a sound,
// so the playback state always reads as nothing playing. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t AUDIO_CUSTOM_GROUPS = 14;
constexpr int32_t AUDIO_CUSTOM_TEAM_ROWS = 31;
constexpr int32_t AUDIO_CUSTOM_PLAYER_ROWS = 100;
constexpr int32_t AUDIO_CUSTOM_ALL_TEAMS = 2000;
constexpr uint32_t AUDIO_CUSTOM_ROW_SIZE = 116;
constexpr uint32_t AUDIO_CUSTOM_SAVE_SIZE =
    (AUDIO_CUSTOM_TEAM_ROWS + AUDIO_CUSTOM_PLAYER_ROWS) * AUDIO_CUSTOM_ROW_SIZE;
// The message box shown when a 101st player would be assigned a sound.
constexpr uint32_t AUDIO_CUSTOM_PLAYERS_FULL_TEXT = 0xA8E4AC66u;

struct AUDIO_CUSTOM_ASSIGNMENT {
  int32_t count;   // 0 none, 1 assigned
  uint32_t value;  // the assigned sound's name hash; 0 none
};
struct AUDIO_CUSTOM_ROW {
  int32_t key;  // -1 free
  AUDIO_CUSTOM_ASSIGNMENT assignment[AUDIO_CUSTOM_GROUPS];
};
static_assert(sizeof(AUDIO_CUSTOM_ROW) == AUDIO_CUSTOM_ROW_SIZE, "custom audio row");

// The save block. A stored count outside 0..1 loads as 0 (no assignment);
// keys and values are taken as stored. Null buffers do nothing.
uint32_t Audio_GetCustomAudioSaveSize();
void Audio_SaveCustomAudio(void* buffer);
void Audio_LoadCustomAudio(const void* buffer);

void Audio_ResetCustomAudio();
void Audio_SetCustomAudioDefaults();
void Audio_ClearCustomAudioTable();
int32_t Audio_GetTeamAudioKey(const void* team);  // -1 for null

int32_t Audio_CountCustomTeams();
int32_t Audio_CountCustomPlayers();
int32_t Audio_GetCustomTeamKey(int32_t n);  // -1 outside 0..count-1
int32_t Audio_GetCustomPlayerKey(int32_t n);
int32_t Audio_GetCustomTeamSlotCount();
int32_t Audio_FindOrAddCustomTeam(int32_t key, int32_t add);  // row, or -1
int32_t Audio_FindOrAddCustomPlayer(int32_t key, int32_t add);

int32_t Audio_SetCustomTeamSound(int32_t key, int32_t group, uint32_t value);
int32_t Audio_SetCustomPlayerSound(int32_t key, int32_t group, uint32_t value);
int32_t Audio_ClearCustomTeamSound(int32_t key, int32_t group);
int32_t Audio_ClearCustomPlayerSound(int32_t key, int32_t group);
void Audio_RemoveCustomPlayer(int32_t key);
int32_t Audio_GetCustomTeamCount(int32_t key, int32_t group);
int32_t Audio_GetCustomPlayerCount(int32_t key, int32_t group);
uint32_t Audio_GetCustomTeamSound(int32_t key, int32_t group, int32_t add);
uint32_t Audio_GetCustomPlayerSound(int32_t key, int32_t group, int32_t add);
void Audio_ResetCustomTeamSound(int32_t key, int32_t group);
void Audio_ResetCustomPlayerSound(int32_t key, int32_t group);

// Playback: the draw is made, nothing starts; all answer 0.
int32_t Audio_PlayCustomTeamSound(int32_t key, int32_t group, int32_t index);
int32_t Audio_PlayCustomPlayerSound(int32_t key, int32_t group, int32_t index);
const void* Audio_GetCustomAudio();
int32_t Audio_IsCustomSoundPlaying();
int32_t Audio_IsCustomAudioRamping();
using AUDIO_CUSTOM_RAMP_DONE = void (*)(void* argument);
int32_t Audio_RampCustomAudio(AUDIO_CUSTOM_RAMP_DONE done, void* argument, float seconds, float target);
void Audio_StopCustomAudio();
void Audio_UpdateCustomAudio(float seconds);
float Audio_GetCustomAudioLevel();  // the ArenaMusicB chain, 0..1

// Test access to the rows (0..30 teams, then 0..99 players).
const AUDIO_CUSTOM_ROW* Audio_GetCustomTeamRow(int32_t row);
const AUDIO_CUSTOM_ROW* Audio_GetCustomPlayerRow(int32_t row);
