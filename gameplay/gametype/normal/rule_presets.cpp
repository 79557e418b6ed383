#include "gameplay/gametype/normal/rule_presets.h"

#include <initializer_list>

#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"

namespace rule_presets_local {
constexpr uint32_t kWord0 = 0xFDFFFFFFu;  // the defaults' word 0
constexpr uint32_t kWord2 = 0x58u;        // the defaults' word 2

constexpr uint32_t Bits(std::initializer_list<int> bits) {
  uint32_t mask = 0;
  for (int b : bits) mask |= 1u << b;
  return mask;
}
constexpr uint32_t Less(std::initializer_list<int> bits) { return kWord0 & ~Bits(bits); }
constexpr uint32_t Bit(int b, int32_t on) { return on ? 1u << b : 0u; }

// The fixed presets, words 0..7 each.
enum FIXED : int32_t {
  PRACTICE0, PRACTICE1, PRACTICE2, PRACTICE3, TRAINING_CAMP,
  DRILL0, DRILL2, DRILL6, DRILL29, DRILL30, DRILL39, DRILL40, DRILL_DEFAULT,
  CAREER_EVENT1, CAREER_EVENT2, CAREER_EVENT5,
  PICKUP, PICKUP_HALF4, PICKUP_FULL4,
  ONLINE, ONLINE_PRIVATE_TEAMUP, ONLINE_VERSUS, ONLINE_FRANCHISE,
};
constexpr GameTypeRules kFixed[] = {
    {{Less({0, 1, 8}), 6, 0x1058, 2, 5, 0, 2, 0}},
    {{Bits({1, 9, 18, 20, 21, 22}), 6, 0x58, 2, 5, 1, 2, 0}},
    {{Less({0, 1, 2, 3, 5, 6, 7, 8, 16, 17, 19}), 6, 0x20078, 2, 5, 0, 2, 0}},
    {{Less({8}), 6, 0x58, 2, 5, 0, 2, 0}},
    {{Less({0, 8}), 6, 0x1008, 2, 5, 8, 2, 0}},
    {{Bits({0, 1, 9, 22}), 6, 0x1058, 2, 3, 6, 2, 0}},
    {{Bits({9, 22}), 6, 0x1078, 2, 5, 0, 2, 0}},  // word 5 by career stage
    {{Bits({9, 22}), 6, 0x1058, 2, 5, 6, 2, 0}},
    {{Bits({1, 5, 18, 20, 21, 22}), 6, 0x58, 2, 5, 1, 2, 0}},
    {{Bits({0, 1, 5, 18, 20, 21, 22}), 6, 0x58, 2, 5, 1, 2, 0}},
    {{Less({16, 26}), 6, 0x08, 1, 5, 6, 2, 0}},
    {{Bits({9, 22}), 6, 0x1078, 1, 5, 6, 2, 0}},
    {{Bits({9, 22}), 6, 0x1078, 2, 5, 6, 2, 0}},
    {{Bits({1, 9, 20, 21, 22}), 6, 0x478, 2, 1, 1, 2, 0}},
    {{Bits({1, 9, 20, 21, 22}), 6, 0x78, 2, 2, 1, 2, 0}},
    {{Bits({1, 9, 20, 21, 22}), 6, 0x58, 2, 5, 1, 2, 0}},
    {{Bits({1, 9, 20, 21, 22, 25}), 6, 0x58, 2, 5, 2, 2, 0}},
    {{Bits({9, 20, 21, 22}), 6, 0x1070, 2, 4, 2, 2, 0}},
    {{Bits({9, 20, 21, 22}), 6, 0x1050, 2, 4, 5, 2, 0}},
    {{kWord0, 6, 0x398, 2, 5, 1, 1, 0x0C}},
    {{kWord0, 6, 0x2B98, 2, 5, 1, 0x0D, 0x0D}},
    {{kWord0, 6, 0x398, 2, 5, 1, 1, 0x0C}},
    {{kWord0, 6, 0x3D8, 2, 5, 1, 1, 0x0C}},
};
static_assert(sizeof kFixed / sizeof kFixed[0] == ONLINE_FRANCHISE + 1, "one row per fixed preset");

GameTypeRules* Fixed(GameTypeRules* rules, FIXED row) {
  if (rules) *rules = kFixed[row];
  return rules;
}

// Word 2 of the settings presets: bit 3 with the fatigue and dead-ball
// action switches (the fatigue switch reads 0 in a network game, the
// dead-ball switch the network game's shared value).
uint32_t SettingsWord2() {
  return 0x08u | Bit(4, GameMode_GetRuleSwitch4()) | Bit(6, GameMode_GetRuleSwitch6());
}
GameTypeRules* FromSettings(GameTypeRules* rules, uint32_t word0_clear) {
  if (!rules) return rules;
  const uint32_t* copy = GameMode_GetOptionMask();
  *rules = GameTypeRules{{copy[0] & ~word0_clear, copy[1], SettingsWord2(), 2, 5, 1, 2, 0}};
  return rules;
}

GAMETYPE_STREET_OPTIONS DefaultStreetOptions() {
  GAMETYPE_STREET_OPTIONS o{};
  o.target_score = 21;
  return o;
}
GAMETYPE_STREET_OPTIONS street = DefaultStreetOptions();

// The ladder battle's words; the legends preset changes two of them.
GameTypeRules LadderWords(int32_t n) {
  const int32_t fouls = street.fouls_and_violations;
  const uint32_t word0 = (fouls ? Bits({1, 2, 13, 15, 17, 18, 20, 21}) : 0u) | Bits({22, 25}) |
                         Bit(27, street.take_back);
  const uint32_t word2 = ((kWord2 | Bits({1, 5, 15, 16, 17, 18})) & ~Bits({4, 6})) | Bit(10, n == 1);
  return GameTypeRules{{word0, 0, word2, 2, static_cast<uint32_t>(n), 4, 2, 0}};
}
}  // namespace rule_presets_local

namespace RULEP = rule_presets_local;

GameTypeRules* GameTypeRules_SetPractice0(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::PRACTICE0); }
GameTypeRules* GameTypeRules_SetPractice1(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::PRACTICE1); }
GameTypeRules* GameTypeRules_SetPractice2(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::PRACTICE2); }
GameTypeRules* GameTypeRules_SetPractice3(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::PRACTICE3); }
GameTypeRules* GameTypeRules_SetTrainingCamp(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::TRAINING_CAMP); }
GameTypeRules* GameTypeRules_SetDrill0(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::DRILL0); }
GameTypeRules* GameTypeRules_SetDrill2(GameTypeRules* r) {
  if (RULEP::Fixed(r, RULEP::DRILL2)) r->words[5] = GameMode_GetCareerStage() == 1 ? 1u : 0u;
  return r;
}
GameTypeRules* GameTypeRules_SetDrill6(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::DRILL6); }
GameTypeRules* GameTypeRules_SetDrill29(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::DRILL29); }
GameTypeRules* GameTypeRules_SetDrill30(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::DRILL30); }
GameTypeRules* GameTypeRules_SetDrill39(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::DRILL39); }
GameTypeRules* GameTypeRules_SetDrill40(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::DRILL40); }
GameTypeRules* GameTypeRules_SetDrillDefault(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::DRILL_DEFAULT); }

GameTypeRules* GameTypeRules_SetFromSettings(GameTypeRules* r) { return RULEP::FromSettings(r, 0); }
GameTypeRules* GameTypeRules_SetSetupKind2(GameTypeRules* r) { return RULEP::FromSettings(r, RULEP::Bits({8})); }
GameTypeRules* GameTypeRules_SetCareerGame(GameTypeRules* r) {
  if (r) *r = GameTypeRules{{RULEP::Less({8}), 6, RULEP::SettingsWord2(), 2, 5, 1, 2, 0}};
  return r;
}

GameTypeRules* GameTypeRules_SetHistoric(GameTypeRules* r) {
  if (!r) return r;
  const int32_t index = GameMode_GetHistoricGameIndex();
  const int32_t y = GameMode_GetMatchupYear(index);
  GameType_InitRules(r);
  uint32_t& w0 = r->words[0];
  uint32_t& w2 = r->words[2];
  w2 = (w2 & ~RULEP::Bits({2, 4, 6})) | RULEP::Bit(4, GameMode_GetRuleSwitch4()) | RULEP::Bit(2, y < 1990);
  w0 &= ~RULEP::Bits({5, 6, 7, 22, 24, 26});
  w0 |= RULEP::Bit(5, index != 10) | RULEP::Bit(6, index != 10) | RULEP::Bit(22, GameMode_GetPlayType() == 8 && y >= 1979) |
        RULEP::Bit(24, y > 1996);
  r->words[5] = y < 1960 ? 1u : y < 1970 ? 9u : y < 1980 ? 10u : y < 2000 ? 11u : 1u;
  return r;
}

GameTypeRules* GameTypeRules_SetCareerEvent1(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::CAREER_EVENT1); }
GameTypeRules* GameTypeRules_SetCareerEvent2(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::CAREER_EVENT2); }
GameTypeRules* GameTypeRules_SetCareerEvent5(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::CAREER_EVENT5); }
GameTypeRules* GameTypeRules_SetPickup(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::PICKUP); }
GameTypeRules* GameTypeRules_SetPickupHalfCourt4(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::PICKUP_HALF4); }
GameTypeRules* GameTypeRules_SetPickupFullCourt4(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::PICKUP_FULL4); }

GameTypeRules* GameTypeRules_SetLadderBattle(GameTypeRules* r, int32_t n) {
  if (r) *r = RULEP::LadderWords(n);
  return r;
}
GameTypeRules* GameTypeRules_SetLegends(GameTypeRules* r, int32_t n) {
  if (!r) return r;
  *r = RULEP::LadderWords(n);
  r->words[0] = (r->words[0] & ~RULEP::Bits({25})) | RULEP::Bit(25, !RULEP::street.plain_scoring);
  r->words[2] = (r->words[2] & ~RULEP::Bits({5})) | RULEP::Bit(5, n < 4);
  return r;
}
GameTypeRules* GameTypeRules_SetHorse(GameTypeRules* r, int32_t n) {
  if (!r) return r;
  const uint32_t word2 = (RULEP::kWord2 | RULEP::Bits({10, 12})) & ~RULEP::Bits({1, 3, 4, 5, 6});
  *r = GameTypeRules{{RULEP::Bits({22}), 0, word2, 2, static_cast<uint32_t>(n), 7, 2, 0}};
  return r;
}
GameTypeRules* GameTypeRules_SetTwentyOne(GameTypeRules* r, int32_t n) {
  if (!r) return r;
  const uint32_t word0 = RULEP::Bits({13, 15, 17, 18, 20, 21, 22}) | RULEP::Bit(27, RULEP::street.take_back);
  const uint32_t word2 = ((RULEP::kWord2 | RULEP::Bits({1, 5, 10, 15, 16, 17, 18})) & ~RULEP::Bits({4, 6}));
  *r = GameTypeRules{{word0, 0, word2, 0, static_cast<uint32_t>(n), 12, 2, 0}};
  return r;
}

GameTypeRules* GameTypeRules_SetOnline(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::ONLINE); }
GameTypeRules* GameTypeRules_SetOnlineTeamUp(GameTypeRules* r, int32_t flag) {
  if (RULEP::Fixed(r, RULEP::ONLINE_PRIVATE_TEAMUP) && !flag) r->words[7] |= 2u;
  return r;
}
GameTypeRules* GameTypeRules_SetOnlinePrivateTeamUp(GameTypeRules* r) {
  return RULEP::Fixed(r, RULEP::ONLINE_PRIVATE_TEAMUP);
}
GameTypeRules* GameTypeRules_SetOnlineVersus(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::ONLINE_VERSUS); }
GameTypeRules* GameTypeRules_SetOnlineFranchise(GameTypeRules* r) { return RULEP::Fixed(r, RULEP::ONLINE_FRANCHISE); }

void GameType_SetStreetOptions(const GAMETYPE_STREET_OPTIONS* options) {
  RULEP::street = options ? *options : RULEP::DefaultStreetOptions();
}
const GAMETYPE_STREET_OPTIONS* GameType_GetStreetOptions() { return &RULEP::street; }
