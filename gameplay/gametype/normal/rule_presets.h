// The rule presets: every start of a match fills a rule block with one of
// a fixed set of word patterns before it builds its game type. Each preset
// writes all eight words (the defaults first, then its changes) and
// returns the block; a null block is returned as it is. Presets marked
// "settings" read the game settings at the time of the call: the
// settings' two-word rule copy (the option mask), the fatigue switch
// (rule switch 4, word 2 bit 4) and the dead-ball action switch (rule
// switch 6, word 2 bit 6). The street presets read the street front end's
// options (GameType_SetStreetOptions). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/gametype/core/game_type_current.h"

GameTypeRules* GameTypeRules_SetPractice0(GameTypeRules* rules);
GameTypeRules* GameTypeRules_SetPractice1(GameTypeRules* rules);
GameTypeRules* GameTypeRules_SetPractice2(GameTypeRules* rules);
GameTypeRules* GameTypeRules_SetPractice3(GameTypeRules* rules);
GameTypeRules* GameTypeRules_SetTrainingCamp(GameTypeRules* rules);
GameTypeRules* GameTypeRules_SetDrill0(GameTypeRules* rules);
// Word 5 is 1 in career stage 1, else 0.
GameTypeRules* GameTypeRules_SetDrill2(GameTypeRules* rules);
GameTypeRules* GameTypeRules_SetDrill6(GameTypeRules* rules);
GameTypeRules* GameTypeRules_SetDrill29(GameTypeRules* rules);
GameTypeRules* GameTypeRules_SetDrill30(GameTypeRules* rules);
GameTypeRules* GameTypeRules_SetDrill39(GameTypeRules* rules);
GameTypeRules* GameTypeRules_SetDrill40(GameTypeRules* rules);
GameTypeRules* GameTypeRules_SetDrillDefault(GameTypeRules* rules);
// Settings: words 0 and 1 are the settings' copy; word 2 is 0x08 with the
// fatigue and dead-ball action switches.
GameTypeRules* GameTypeRules_SetFromSettings(GameTypeRules* rules);
// Settings: as GameTypeRules_SetFromSettings less word 0 bit 8.
GameTypeRules* GameTypeRules_SetSetupKind2(GameTypeRules* rules);
// Settings (word 2 only).
GameTypeRules* GameTypeRules_SetCareerGame(GameTypeRules* rules);
// The chosen historic matchup's year decides the era's words.
GameTypeRules* GameTypeRules_SetHistoric(GameTypeRules* rules);
GameTypeRules* GameTypeRules_SetCareerEvent1(GameTypeRules* rules);
GameTypeRules* GameTypeRules_SetCareerEvent2(GameTypeRules* rules);
GameTypeRules* GameTypeRules_SetCareerEvent5(GameTypeRules* rules);
GameTypeRules* GameTypeRules_SetPickup(GameTypeRules* rules);
GameTypeRules* GameTypeRules_SetPickupHalfCourt4(GameTypeRules* rules);
GameTypeRules* GameTypeRules_SetPickupFullCourt4(GameTypeRules* rules);
// n players per side (word 4).
GameTypeRules* GameTypeRules_SetLadderBattle(GameTypeRules* rules, int32_t n);
GameTypeRules* GameTypeRules_SetLegends(GameTypeRules* rules, int32_t n);
// n participants: no shot clock, no out of bounds, no fouls; everyone
// plays for himself.
GameTypeRules* GameTypeRules_SetHorse(GameTypeRules* rules, int32_t n);
GameTypeRules* GameTypeRules_SetTwentyOne(GameTypeRules* rules, int32_t n);
GameTypeRules* GameTypeRules_SetOnline(GameTypeRules* rules);
// Word 7 bit 1 is set when flag is 0.
GameTypeRules* GameTypeRules_SetOnlineTeamUp(GameTypeRules* rules, int32_t flag);
GameTypeRules* GameTypeRules_SetOnlinePrivateTeamUp(GameTypeRules* rules);
GameTypeRules* GameTypeRules_SetOnlineVersus(GameTypeRules* rules);
GameTypeRules* GameTypeRules_SetOnlineFranchise(GameTypeRules* rules);

// The street front end's options the street presets and the street event
// start read. Until a front end sets them every switch is off, the target
// score is 21 and there are no participants or ladder record.
struct GAMETYPE_STREET_OPTIONS {
  int32_t fouls_and_violations;  // 0/1
  int32_t take_back;             // 0/1
  int32_t plain_scoring;         // 0/1; street scoring when 0
  int32_t win_by_two;            // 0/1
  int32_t target_score;
  int32_t free_throws_after_field_goal;  // 21: 1-5 as set, 6 unlimited, else none
  int32_t bust_rule;                     // 21: 0/1
  int32_t participants;                  // HORSE and 21
  void* ladder_record;                   // the ladder battle's record (its owner's)
  int32_t difficulty_level;              // 0..4: HORSE's meter window and computer chance
};
// Copies the options; null restores the defaults above.
void GameType_SetStreetOptions(const GAMETYPE_STREET_OPTIONS* options);
const GAMETYPE_STREET_OPTIONS* GameType_GetStreetOptions();
