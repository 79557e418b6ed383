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
// The roster team rows of the ids 513 and 514; null without them.
TEAMDATA* Rules_GetTeam513();
TEAMDATA* Rules_GetTeam514();
