// The street and legends event start: the rule presets of the ladder
// battle, the legends games and 21, and the start by event kind that
// builds the game type in the storage block and makes it current. The
// front end fills both sides before the start. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/gametype/game_type_current.h"

struct GAMETYPE_LADDER_RECORD;

// The street front end's options.
struct GAMETYPE_STREET_OPTIONS {
  int32_t fouls = 0;          // fouls and violations called
  int32_t take_back = 0;      // the take-back rule
  int32_t plain_scoring = 0;
  int32_t target_score = 21;
  int32_t win_by_two = 0;
  int32_t free_throw_option = 0;  // 21: 1..5 as set, 6 no limit, else none
  int32_t bust_rule = 0;
  int32_t participants = 2;       // 21
  const GAMETYPE_LADDER_RECORD* ladder = nullptr;  // kinds 0 and 1
};

GameTypeRules* GameTypeRules_SetLadderBattle(GameTypeRules* rules, int32_t n, int32_t fouls, int32_t take_back);
GameTypeRules* GameTypeRules_SetLegends(GameTypeRules* rules, int32_t n, int32_t fouls, int32_t take_back,
                                        int32_t plain_scoring);
GameTypeRules* GameTypeRules_SetTwentyOne(GameTypeRules* rules, int32_t n, int32_t take_back);

// Event kinds: 0/1 ladder battle of 2/3, 3 21, 4..6 half-court legends of
// 1..3, 7/8 full-court legends of 4/5. 1 with the game type current; 0
// (nothing installed, GameType_GetStreetStartError says why) for HORSE
// (kind 2, not built), a kind outside 0..8 or a ladder record refused.
int32_t GameType_StartStreetEvent(int32_t kind, const GAMETYPE_STREET_OPTIONS& options);
const char* GameType_GetStreetStartError();
