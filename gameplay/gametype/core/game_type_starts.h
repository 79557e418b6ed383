// The starts that build a match's game type: each fills a rule block with
// its preset (rule_presets.h), builds the game type in the storage block
// and makes it current. Every start but the street one builds a normal
// game. Results are 1 when a game type was made current, 0 when the start
// builds none (the current game type is then left as it was). Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/gametype/core/game_type_current.h"

// The game set-up by launch kind: 1 practice (the play type becomes 3; the
// preset by the play-type option), 2 its own preset, 5 the historic
// matchup, 6 none (0), any other the settings' rules.
int32_t GameType_StartGameSetup(int32_t launch_kind);
// The settings' rules: the roster screens, the game launch, an in-game
// page and the shell's default match start.
int32_t GameType_StartSettingsGame();
int32_t GameType_StartHistoricGame();
// The practice start of an in-game scene.
int32_t GameType_StartPracticeScene();
// A drill option's preset by its id (unlisted ids take the drill default).
int32_t GameType_StartDrillGame(int32_t option);
int32_t GameType_StartCareerGame();
// Career event kinds 2, 3 and 4; any other kind builds none.
int32_t GameType_StartCareerEvent(int32_t kind);
// The street pick-up start by the play variant.
int32_t GameType_StartPickupGame();
// The online match kinds 0..8: 0 public team-up (flag = the match's
// second word), 1 private team-up, 2-5 and 7 versus, 6 team-up soak, 8 the
// franchise invite; any other kind builds none.
int32_t GameType_StartOnlineMatch(int32_t kind, int32_t flag);

// The street game types belong to their own modules: each builder makes
// its game in the storage block and returns it (null: none built).
struct GAMETYPE_STREET_BUILDERS {
  GAMETYPE_BASE* (*ladder_battle)(const GameTypeRules& rules, void* ladder_record, int32_t win_by_two);
  GAMETYPE_BASE* (*horse)(const GameTypeRules& rules);
  GAMETYPE_BASE* (*twenty_one)(const GameTypeRules& rules, int32_t free_throws, int32_t bust_rule);
  GAMETYPE_BASE* (*halfcourt_legends)(const GameTypeRules& rules, int32_t target_score, int32_t win_by_two);
  GAMETYPE_BASE* (*normal_legends)(const GameTypeRules& rules, int32_t target_score, int32_t win_by_two);
};
// Copies the table; null restores the empty world (no street game types).
void GameType_SetStreetBuilders(const GAMETYPE_STREET_BUILDERS* builders);
const GAMETYPE_STREET_BUILDERS& GameType_GetStreetBuilders();
// The street and legends event start, kinds 0..8, with the street front
// end's options: the play type becomes 6. 0 for a kind outside 0..8 or a
// game type without a builder.
int32_t GameType_StartStreetEvent(int32_t kind);
// 21's free throws after a field goal from the front end's option: 1-5 as
// set, 6 unlimited, anything else none.
int32_t GameType_GetTwentyOneFreeThrows(int32_t option);
