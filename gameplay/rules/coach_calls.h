// The coach's clipboard state the rules keep: the coach-call mode with its
// two words, the current and the previous call (the previous one answers
// for 2 s after a new call replaced it), and the nine play lists the
// clipboard offers (items with new and taken bits, a selection per row)
// with their taken bits stored in the user profile. The best-player picks
// rate a team's players by a flag-chosen rating. The user profile is the
// shell's: RULES_COACH_CALL_SERVICES asks for it, a null entry answering as
// a world without one (nothing written). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct TEAMDATA;

constexpr int32_t RULES_PLAY_ROWS = 9;
constexpr int32_t RULES_CALL_BODY_BYTES = 72;
constexpr int32_t RULES_CALL_TEXT_BYTES = 88;
constexpr float RULES_LAST_CALL_WINDOW = 2.0f;

// The user profile's play-list words: the stored mark, each row's mask of
// taken items and each row's selection.
struct RulesPlayProfile {
  uint32_t stored;
  uint32_t taken[RULES_PLAY_ROWS];
  uint32_t selection[RULES_PLAY_ROWS];
};

struct RULES_COACH_CALL_SERVICES {
  RulesPlayProfile* (*user_profile)();
};
void Rules_SetCoachCallServices(const RULES_COACH_CALL_SERVICES* services);  // null: every entry null

// A call: three words and a 72-byte body.
struct RulesCoachCall {
  int32_t words[3];
  uint8_t body[RULES_CALL_BODY_BYTES];
};

// A play-list item (32 bytes): its flags (bit 0 new, bit 1 taken; 0x400,
// 0x800, 0x1000, 0x2000 the play levels 0, 1, 3, 4), the play's index in
// the play records and its words.
struct RulesPlayItem {
  uint32_t flags;
  int32_t play;
  int32_t words[6];
};
static_assert(sizeof(RulesPlayItem) == 32, "play items are 32 bytes");
constexpr uint32_t RULES_ITEM_NEW = 1u << 0;
constexpr uint32_t RULES_ITEM_TAKEN = 1u << 1;

struct RulesCoachCallState {
  int32_t mode;  // 0..6
  int32_t word1;
  int32_t word2;
  RulesCoachCall current;
  RulesCoachCall previous;
  int32_t previous_set;
  float previous_time;  // game seconds when the previous call was replaced
  int32_t third;
  struct {
    RulesPlayItem* items;
    int32_t count;
    uint32_t selection;
    int32_t word;
  } rows[RULES_PLAY_ROWS];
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

// The row's items (kept by the caller; count clamped to 0..32).
void Rules_SetPlayList(int32_t row, RulesPlayItem* items, int32_t count);
RulesPlayItem* Rules_GetPlayItem(int32_t row, int32_t index);
int32_t Rules_GetPlayCount(int32_t row);
uint32_t Rules_GetPlaySelection(int32_t row);
int32_t Rules_GetPlayRowWord(int32_t row);
void Rules_ClearPlaySelection(int32_t row);
void Rules_ClearPlaySelectionNext(int32_t row);
int32_t Rules_IsItemNew(const RulesPlayItem* item);
int32_t Rules_IsItemTaken(const RulesPlayItem* item);
void Rules_ClearItemNew(RulesPlayItem* item);
int32_t Rules_HasUntakenPlay(int32_t row);
void Rules_StorePlayFlagsInProfile();
// 1 unless the item exists and the call mode is 3 or 4; then its level.
int32_t Rules_GetPlayLevel(const RulesPlayItem* item);

// The rating the first set bit of 0x20..0x1000 chooses; none: the overall
// fraction truncated (0).
int32_t Rules_GetRatingByFlags(const GAME_ACTOR* player, uint32_t flags);
// The best-rated player (Rules_GetRatingByFlags) of the team's on-court
// players whose court slot k has bit k - 1 in the low five bits of flags
// (every slot when they are 0); ties keep the first.
GAME_ACTOR* Rules_PickBestPlayer(const TEAM_GAME_RECORD* team, uint32_t flags);
// The roster team rows of the ids 513 and 514; null without them.
TEAMDATA* Rules_GetTeam513();
TEAMDATA* Rules_GetTeam514();
