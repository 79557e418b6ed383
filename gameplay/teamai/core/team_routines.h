// Small team routines the game types, scripts and presentation call on the
// team AI: ending a play once enough team-mates are in place, clearing a
// mode's play flag once, the team commands of a script character, the team
// a game mode works for (its mode record, with the entry groups a scene
// starts from) and the overlay hidden on a pair test.
//
// A play call goes to the actor core's setter (actors/offence/play_call.h). What
// they reach in code not written yet comes through named entries: the
// multi-actor count of an actor, the player state's two team commands and
// the rules' one, the actor core's mode steps and pair test, and the
// overlay's hide. Unset, each does what an empty world does: nobody counts
// anyone in place (0), no command or mode step runs, no pair test holds
// (0) and no overlay is hidden.
//
// The records (each side's count state and command words, the mode
// record) are cleared at game start and written by the routines here and
// by the code that runs a mode. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

struct TEAMAI_ROUTINE_SEAMS {
  int32_t (*counted_value)(const GAME_ACTOR* actor);   // the multi-actor count of the actor
  void (*team_commands[2])(TEAM_GAME_RECORD* team, int32_t value);  // the player state's two
  void (*rules_team_command)(TEAM_GAME_RECORD* team, int32_t value);
  void (*mode_steps)(TEAM_GAME_RECORD* team);
  int32_t (*pair_test)(const TEAM_GAME_RECORD* team);
  void (*hide_overlay)();
};
// The table is copied; any entry may be null; null restores the empty world.
void TeamAI_SetRoutineSeams(const TEAMAI_ROUTINE_SEAMS* seams);
const TEAMAI_ROUTINE_SEAMS& TeamAI_GetRoutineSeams();

// A play that ends once the counted value of its current actor reaches the
// target.
struct TEAMAI_COUNT_PLAY {
  GAME_ACTOR* actor;
  int32_t target;
};
// Each side's count state word: 1 counting, 3 reached. Side 0 home, 1 away;
// other sides read 0 and are not written.
int32_t TeamAI_GetCountState(int32_t side);
void TeamAI_SetCountState(int32_t side, int32_t state);
// A counting team (state 1) reaches 3 once the count of the play's actor is
// at least its target; at 3 play flag 3 is cleared (play call (3, 1)) and
// the result is 1; otherwise 0.
int32_t TeamAI_TryEndPlayAtCount(const TEAMAI_COUNT_PLAY* play, TEAM_GAME_RECORD* team);

// A record whose mode value (the game type's) names a play flag to clear.
struct TEAMAI_PLAY_FLAG_RECORD {
  int32_t mode_value;
  int32_t cleared;  // the record's once mark
};
// Once per record, with a mode value: play call (value, 1), the record
// marked, 1. Else 0.
int32_t TeamAI_ClearPlayFlagOnce(TEAMAI_PLAY_FLAG_RECORD* record);

// Each side's stored command value and the flag that makes command '2'
// use it.
struct TEAMAI_COMMAND_WORDS {
  int32_t use_stored;
  int32_t stored_value;
};
TEAMAI_COMMAND_WORDS* TeamAI_GetCommandWords(int32_t side);  // null for other sides
// '0' and '1' run the player state's two team commands with the value; '2'
// the rules' team command with the team's stored value when its flag is
// set, else with the value. Any other character does nothing.
void TeamAI_DispatchCommand(TEAM_GAME_RECORD* team, int32_t command, int32_t value);

// One member of a scene's entry group: its two values, its index and its
// kind (1 a player whose scene nodes follow him).
struct TEAMAI_ENTRY_MEMBER {
  int32_t values[2];
  int32_t index;
  int32_t kind;
};
constexpr int32_t TEAMAI_ENTRY_GROUP_MEMBERS = 12;
struct TEAMAI_ENTRY_GROUP {
  int32_t member_count;
  TEAMAI_ENTRY_MEMBER members[TEAMAI_ENTRY_GROUP_MEMBERS];
};
// The mode record: the team the mode works for, its words (word 3 set and
// word 5 cleared when a team is set) and the entry groups of its scene
// (none until the mode code gives them; not copied).
constexpr int32_t TEAMAI_MODE_WORDS = 8;
struct TEAMAI_MODE_RECORD {
  TEAM_GAME_RECORD* team;
  int32_t words[TEAMAI_MODE_WORDS];
  const TEAMAI_ENTRY_GROUP* entry_groups;
  int32_t entry_group_count;
};
TEAMAI_MODE_RECORD* TeamAI_GetModeRecord();
// The team remembered, the mode steps run for it, word 5 cleared, word 3 1.
void TeamAI_SetModeTeam(TEAM_GAME_RECORD* team);

// When the pair test holds for either team: in play type 3 with option 3
// the overlay is hidden; 1. Else 0.
int32_t TeamAI_HideOverlayOnPairTest();

// Game start: count states, command words and the mode record cleared.
void TeamAI_ResetTeamRoutines();
