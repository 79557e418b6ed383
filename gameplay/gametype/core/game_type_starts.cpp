#include "gameplay/gametype/core/game_type_starts.h"

#include "gameplay/gametype/normal/normal_game.h"
#include "gameplay/gametype/normal/rule_presets.h"
#include "league/game_mode/settings/game_settings.h"

namespace game_type_starts_local {
using PRESET = GameTypeRules* (*)(GameTypeRules*);

int32_t Normal(PRESET preset) {
  GameTypeRules rules;
  GameType_InstallNormalGame(preset(&rules));
  return 1;
}

// The practice presets by the play-type option; 4 shares 3's and 5 the
// default's.
constexpr PRESET kPractice[] = {&GameTypeRules_SetPractice0, &GameTypeRules_SetPractice1,
                                &GameTypeRules_SetPractice2, &GameTypeRules_SetPractice3,
                                &GameTypeRules_SetPractice3, &GameTypeRules_SetPractice0,
                                &GameTypeRules_SetTrainingCamp};

struct DRILL_PRESET {
  int32_t option;
  PRESET preset;
};
constexpr DRILL_PRESET kDrills[] = {
    {0, &GameTypeRules_SetDrill0},   {2, &GameTypeRules_SetDrill2},   {6, &GameTypeRules_SetDrill6},
    {29, &GameTypeRules_SetDrill29}, {30, &GameTypeRules_SetDrill30}, {39, &GameTypeRules_SetDrill39},
    {40, &GameTypeRules_SetDrill40},
};

// Online kinds 0..8 (0 and 6 take the team-up preset with their flag).
constexpr PRESET kOnline[] = {nullptr,
                              &GameTypeRules_SetOnlinePrivateTeamUp,
                              &GameTypeRules_SetOnlineVersus,
                              &GameTypeRules_SetOnlineVersus,
                              &GameTypeRules_SetOnlineVersus,
                              &GameTypeRules_SetOnlineVersus,
                              nullptr,
                              &GameTypeRules_SetOnlineVersus,
                              &GameTypeRules_SetOnlineFranchise};

GAMETYPE_STREET_BUILDERS builders{};

int32_t Install(GAMETYPE_BASE* type) {
  if (!type) return 0;
  GameType_SetCurrent(type);
  return 1;
}
}  // namespace game_type_starts_local

namespace GTYS = game_type_starts_local;

int32_t GameType_StartGameSetup(int32_t launch_kind) {
  switch (launch_kind) {
    case 1: {
      GameMode_SetPlayType(3);
      const int32_t option = GameMode_GetPlayTypeOption();
      return GTYS::Normal(option >= 0 && option <= 6 ? GTYS::kPractice[option] : &GameTypeRules_SetPractice0);
    }
    case 2: return GTYS::Normal(&GameTypeRules_SetSetupKind2);
    case 5: return GameType_StartHistoricGame();
    case 6: return 0;
    default: return GameType_StartSettingsGame();
  }
}

int32_t GameType_StartSettingsGame() { return GTYS::Normal(&GameTypeRules_SetFromSettings); }
int32_t GameType_StartHistoricGame() { return GTYS::Normal(&GameTypeRules_SetHistoric); }
int32_t GameType_StartPracticeScene() { return GTYS::Normal(&GameTypeRules_SetTrainingCamp); }

int32_t GameType_StartDrillGame(int32_t option) {
  for (const GTYS::DRILL_PRESET& d : GTYS::kDrills)
    if (d.option == option) return GTYS::Normal(d.preset);
  return GTYS::Normal(&GameTypeRules_SetDrillDefault);
}

int32_t GameType_StartCareerGame() { return GTYS::Normal(&GameTypeRules_SetCareerGame); }

int32_t GameType_StartCareerEvent(int32_t kind) {
  switch (kind) {
    case 2: return GTYS::Normal(&GameTypeRules_SetCareerEvent1);
    case 3: return GTYS::Normal(&GameTypeRules_SetCareerEvent2);
    case 4: return GTYS::Normal(&GameTypeRules_SetCareerEvent5);
    default: return 0;
  }
}

int32_t GameType_StartPickupGame() {
  switch (GameMode_GetPlayVariant()) {
    case 1: return GTYS::Normal(&GameTypeRules_SetPickupHalfCourt4);
    case 2: return GTYS::Normal(&GameTypeRules_SetPickupFullCourt4);
    default: return GTYS::Normal(&GameTypeRules_SetPickup);
  }
}

int32_t GameType_StartOnlineMatch(int32_t kind, int32_t flag) {
  if (kind < 0 || kind > 8) return 0;
  GameTypeRules rules;
  if (kind == 0 || kind == 6) GameTypeRules_SetOnlineTeamUp(&rules, kind == 0 ? flag : 0);
  else GTYS::kOnline[kind](&rules);
  GameType_InstallNormalGame(&rules);
  return 1;
}

void GameType_SetStreetBuilders(const GAMETYPE_STREET_BUILDERS* builders) {
  GTYS::builders = builders ? *builders : GAMETYPE_STREET_BUILDERS{};
}
const GAMETYPE_STREET_BUILDERS& GameType_GetStreetBuilders() { return GTYS::builders; }

int32_t GameType_GetTwentyOneFreeThrows(int32_t option) {
  if (option >= 1 && option <= 5) return option;
  return option == 6 ? 2147483647 : 0;
}

int32_t GameType_StartStreetEvent(int32_t kind) {
  if (kind < 0 || kind > 8) return 0;
  GameMode_SetPlayType(6);
  const GAMETYPE_STREET_OPTIONS& o = *GameType_GetStreetOptions();
  const GAMETYPE_STREET_BUILDERS& b = GTYS::builders;
  GameTypeRules rules;
  switch (kind) {
    case 0:
    case 1:
      GameTypeRules_SetLadderBattle(&rules, kind + 2);
      return GTYS::Install(b.ladder_battle ? b.ladder_battle(rules, o.ladder_record, o.win_by_two) : nullptr);
    case 2:
      GameTypeRules_SetHorse(&rules, o.participants);
      return GTYS::Install(b.horse ? b.horse(rules) : nullptr);
    case 3:
      GameTypeRules_SetTwentyOne(&rules, o.participants);
      return GTYS::Install(b.twenty_one ? b.twenty_one(rules, GameType_GetTwentyOneFreeThrows(o.free_throws_after_field_goal),
                                                      o.bust_rule)
                                       : nullptr);
    case 4:
    case 5:
    case 6:
      GameTypeRules_SetLegends(&rules, kind - 3);
      return GTYS::Install(b.halfcourt_legends ? b.halfcourt_legends(rules, o.target_score, o.win_by_two) : nullptr);
    default:
      GameTypeRules_SetLegends(&rules, kind - 3);
      return GTYS::Install(b.normal_legends ? b.normal_legends(rules, o.target_score, o.win_by_two) : nullptr);
  }
}
