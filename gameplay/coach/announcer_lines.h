// The public-address announcer's subject lines: which line of which bank
// names a subject (a player by his name line or jersey number, a team, a
// subject of the third kind), the script request to announce a player and
// the sequence's completion hook that starts the lip-sync of each line.
// Subject ids outside 1..1315 have no line. Main thread only.
#pragma once
#include <cstdint>


struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t ANNOUNCER_BANK_PLAYERS = 4;
constexpr int32_t ANNOUNCER_BANK_TEAMS = 5;
constexpr int32_t ANNOUNCER_BANK_THIRD = 6;
constexpr int32_t ANNOUNCER_HOME_LINE = 997;
constexpr int32_t ANNOUNCER_AWAY_LINE = 998;
constexpr int32_t ANNOUNCER_NUMBER_LINES = 9000;

// What the lines are looked up in: the shell hands down the audio layer's
// and the overlays' entries; a null entry answers none (no line, no
// subject, the announcer off).
struct GAMETYPE_ANNOUNCER_SERVICES {
  int32_t (*has_line)(int32_t bank, int32_t id, int32_t variant);
  int32_t (*subject_kind)(int32_t subject);
  void* (*subject_object)(int32_t subject);
  void* (*subject_value)(int32_t subject);
  void* (*subject_record)(int32_t subject);
  int32_t (*name_line_id)(int32_t name_index);
  int32_t (*player_name_line)(const PLAYERDATA* player);  // -1
  uint32_t (*player_type_bits)(const PLAYERDATA* player); // flag word & 0x60; 0
  int32_t (*player_name_index)(const PLAYERDATA* player); // the name field's low 7 bits; -1
  int32_t (*team_announcer_line)(const TEAMDATA* team);   // -1
  TEAMDATA* (*home_game_team)();                          // the home side's in-match copy; null
  TEAMDATA* (*away_game_team)();
  int32_t (*side_record_first_word)(int32_t side);        // 32
  int32_t (*third_kind_id_word)(const void* record);      // -1
  int32_t (*player_id)(const void* player);               // -1
  void (*start_lip_sync)(void* actor, int32_t bank, int32_t line);
  void (*play_line_gesture)(int32_t bank, int32_t line);
  // The announcer sequencer (sequences are the audio layer's records).
  int32_t (*announcer_on)();  // 0
  void* (*open_sequence)();
  void* (*begin_sequence)();
  void (*set_sequence_hook)(void* sequence, int32_t (*hook)(void* sequence, void* actor), void* context);
  void (*queue_entry)(void* sequence, int32_t argument, int32_t player_id, int32_t a, int32_t b, int32_t c);
  void (*play_sequence)(void* sequence);
  int32_t (*next_entry)(const void* sequence, int32_t* kind, int32_t* bank, int32_t* line);
  void (*reset_sequencer)();
};
GAMETYPE_ANNOUNCER_SERVICES& GameType_GetAnnouncerServices();
void GameType_ResetAnnouncerServices();

int32_t GameType_FindSubjectLine(int32_t subject, int32_t variant, int32_t* line, int32_t* line_variant);
void GameType_FindPlayerNameLine(const PLAYERDATA* player, int32_t* line, int32_t* line_variant);
void GameType_FindNumberLine(int32_t number, int32_t* line, int32_t* line_variant);
float GameType_GetAnnouncerRepeatDelay();
void GameType_AnnouncePlayer(int32_t argument, int32_t subject);
int32_t GameType_OnAnnouncerEntry(void* sequence, void* actor);
// The hook record {callback, link}.
struct GAMETYPE_ANNOUNCER_HOOK {
  int32_t (*callback)(void* sequence, void* actor);
  void* link;
};
const GAMETYPE_ANNOUNCER_HOOK& GameType_GetAnnouncerHook();
void GameType_ResetAnnouncerHook();
// The announcer's record: the sequence it keeps is closed and cleared.
void GameType_ResetAnnouncerState();
