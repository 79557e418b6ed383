// The coach's clipboard state the rules keep: the coach-call mode with its
// two words and the current and the previous call (the previous one
// answers for 2 s after a new call replaced it); the level of a play-list
// item (play_lists.h keeps the lists) and the best-player pick by a
// flag-chosen rating. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct TEAMDATA;
struct RULES_PLAY_ITEM;

constexpr int32_t RULES_CALL_BODY_BYTES = 72;
constexpr int32_t RULES_CALL_TEXT_BYTES = 88;
constexpr float RULES_LAST_CALL_WINDOW = 2.0f;

// A call: three words and a 72-byte body.
struct RulesCoachCall {
  int32_t words[3];
  uint8_t body[RULES_CALL_BODY_BYTES];
};

struct RulesCoachCallState {
  int32_t mode;  // 0..6
  int32_t word1;
  int32_t word2;
  RulesCoachCall current;
  RulesCoachCall previous;
  int32_t previous_set;
  float previous_time;  // game seconds when the previous call was replaced
  int32_t third;
};
RulesCoachCallState* Rules_GetCoachCallState();
void Rules_ResetCoachCallState();

int32_t Rules_IsCoachCallActive();
int32_t Rules_IsCoachCallMode2();
int32_t Rules_IsCoachCallMode5();
void Rules_SetCoachCallMode(int32_t mode);
int32_t Rules_GetCoachCallWord1();
int32_t Rules_GetCoachCallWord2();
int32_t Rules_GetCallRecordThird();
// A new call: the current one becomes the previous (stamped now).
void Rules_StoreCoachCall(const RulesCoachCall* call);
// The previous call while it is set and less than 2 s old, else the current.
void Rules_GetLastCall(int32_t* a, int32_t* b, int32_t* c, uint8_t* body);
// A value of 0 or more becomes the current call's first word.
void Rules_SetCallValue(int32_t value);

// A clipboard call record with two texts.
struct RulesCallText {
  int32_t words[3];
  char texts[2][RULES_CALL_TEXT_BYTES];
};
void Rules_ResetCoachCall(RulesCallText* record);

// 1 unless the item exists and the call mode is 3 or 4; then its level.
int32_t Rules_GetPlayLevel(const RULES_PLAY_ITEM* item);

// The rating the first set bit of 0x20..0x1000 chooses; none: the overall
// fraction truncated (0).
int32_t Rules_GetRatingByFlags(const GAME_ACTOR* player, uint32_t flags);
// The best-rated player (Rules_GetRatingByFlags) of the team's on-court
// players whose court slot k has bit k - 1 in the low five bits of flags
// (every slot when they are 0); ties keep the first.
GAME_ACTOR* Rules_PickBestPlayer(const TEAM_GAME_RECORD* team, uint32_t flags);
// 1 when flag is set and the team's setting word, its coach record's
// offence phase, is 3 (set play) or 4 (free offence).
int32_t Rules_IsTeamSettingCall(const TEAM_GAME_RECORD* team, int32_t flag);
// As Rules_PickBestPlayer over the record's on-court and bench players
// whose per-game on-court flag is set; all skips the slot test.
GAME_ACTOR* Rules_PickBestActivePlayer(const TEAM_GAME_RECORD* team, uint32_t flags, int32_t all);

// The plays the lists' items name (item word 5, 1..RULES_PLAY_RECORDS):
// 1..5 entries {slot mask, kind word, four words, fixed court slot of
// the second side (0 none)}.
constexpr int32_t RULES_PLAY_RECORDS = 6;
constexpr int32_t RULES_PLAY_ENTRIES = 5;
struct RULES_PLAY_ENTRY {
  uint32_t slot_mask;
  uint32_t kind;
  int32_t words[4];
  int32_t fixed_slot;
};
static_assert(sizeof(RULES_PLAY_ENTRY) == 28, "play entry");
struct RULES_PLAY_RECORD {
  int32_t id;
  int32_t entry_count;
  int32_t words[7];
  RULES_PLAY_ENTRY entries[RULES_PLAY_ENTRIES];
};
static_assert(sizeof(RULES_PLAY_RECORD) == 176, "play record");
// The play record of the constant call table; null outside 1..RULES_PLAY_RECORDS.
const RULES_PLAY_RECORD* Rules_GetCallTable(int32_t play);
// The player of the item's play for the first entry whose kind word masked
// equals value: its fixed player under call state 3 or 4, else the best
// player of the second side for its slot mask; null without one.
GAME_ACTOR* Rules_GetPlayPlayer(int32_t call_state, int32_t row, int32_t index, uint32_t mask, uint32_t value);
// Mask 2, value 2 on the current call mode.
GAME_ACTOR* Rules_GetPlayPlayerDefault(int32_t row, int32_t index);
// The best player of the first side for the constant slot mask of the
// index (0..4: slots 1..5 alone); null outside.
GAME_ACTOR* Rules_GetPlayerBySlotMask(int32_t index);
// In modes 3, 4 and 6: 1 for an actor not skipped or a spectator (flag
// bits 0 and 1) whose player is available (per-game availability 0).
int32_t Rules_CanCoachCallPlayer(const GAME_ACTOR* actor);

// What a coach-call mode tells the clipboard (the overlays' subsystem):
// its two refreshes, the overlay state and its redraw flag; null entries
// tell nothing (the overlay state reads 0).
struct RULES_COACH_CALL_SERVICES {
  void (*Overlay_RefreshClipboardPanels)();
  void (*Overlay_RefreshClipboardCall)();
  int32_t (*Overlay_GetState)();
  void (*Overlay_SetRedraw)();
};
void Rules_SetCoachCallServices(const RULES_COACH_CALL_SERVICES* services);  // null: every entry null
const RULES_COACH_CALL_SERVICES& Rules_GetCoachCallServices();
// By the mode's entry of a constant table (modes 0..6: nothing, panels,
// call, redraw, redraw, panels, call): 0 nothing, 2 the panels' refresh,
// 3 the call's, any other the redraw flag while the overlay state is 4
// or 5.
constexpr int32_t RULES_COACH_CALL_MODES = 7;
int32_t Rules_GetCoachCallModeAction(int32_t mode);  // 0 outside 0..6
void Rules_OnCoachCallMode(const GAME_ACTOR* actor);

// The roster team rows of the ids 513 and 514; null without them.
TEAMDATA* Rules_GetTeam513();
TEAMDATA* Rules_GetTeam514();
