#include "gameplay/drills/practice_options.h"

#include <cmath>
#include <numbers>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/court_layout.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/control_handover.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"

namespace practice_options_local {

PRACTICE_OPTION_SERVICES services = {};

#define P(x, z) {x, 5.0f, z, 1.0f}
constexpr float kAt426[][4] = {P(0, 426.72f)};
constexpr float kAt609[][4] = {P(0, 609.6f)};
constexpr float kThreeWide[][4] = {P(0, 304.8f), P(-457.2f, 304.8f), P(457.2f, 304.8f)};
constexpr float kAt1280[][4] = {P(0, 1280.16f)};
constexpr float kWings[][4] = {P(-457.2f, 853.44f), P(457.2f, 853.44f)};
constexpr float kAt1158[][4] = {P(0, 1158.24f)};
constexpr float kBack[][4] = {P(0, -1066.8f)};
constexpr float kColumn[][4] = {P(0, 762), P(0, 0), P(0, -762)};
constexpr float kPairs[][4] = {P(0, 548.64f),    P(0, 853.44f),     P(762, 1158.24f),
                               P(457.2f, 1158.24f), P(-762, 1158.24f), P(-457.2f, 1158.24f)};
constexpr float kAt853[][4] = {P(0, 853.44f)};
constexpr float kTriangle[][4] = {P(-457.2f, 914.4f), P(0, 853.44f), P(457.2f, 914.4f)};
constexpr float kCorner[][4] = {P(304.8f, 1280.16f)};
constexpr float kPressOff[][4] = {P(-457.2f, -914.4f), P(-457.2f, -792.48f), P(0, -853.44f), P(457.2f, -792.48f),
                                  P(457.2f, -914.4f)};
constexpr float kPressDef[][4] = {P(-457.2f, -213.36f), P(-457.2f, -640.08f), P(0, -640.08f), P(457.2f, -640.08f),
                                  P(457.2f, -213.36f)};
// Option 33's stage formations.
constexpr float kThreeBack[][4] = {P(-457.2f, -609.6f), P(0, -762), P(457.2f, -609.6f)};
constexpr float kTwoBack[][4] = {P(-457.2f, -609.6f), P(457.2f, -609.6f)};
constexpr float kOneBack[][4] = {P(0, -762)};
constexpr float kTwoDeep[][4] = {P(0, 853.44f), P(0, 1005.84f)};
#undef P

#define FORM(name, per, sets) constexpr DrillFormationTable name##Table = {per, sets, {0, 0}, name};
FORM(kAt426, 1, 1)
FORM(kAt609, 1, 1)
FORM(kThreeWide, 1, 3)
FORM(kAt1280, 1, 1)
FORM(kWings, 2, 1)
FORM(kAt1158, 1, 1)
FORM(kBack, 1, 1)
FORM(kColumn, 3, 1)
FORM(kPairs, 2, 3)
FORM(kAt853, 1, 1)
FORM(kTriangle, 3, 1)
FORM(kCorner, 1, 1)
FORM(kPressOff, 5, 1)
FORM(kPressDef, 5, 1)
FORM(kThreeBack, 3, 1)
FORM(kTwoBack, 2, 1)
FORM(kOneBack, 1, 1)
FORM(kTwoDeep, 2, 1)
#undef FORM

const PRACTICE_OPTION_SERVICES& Sv() { return services; }
TEAM_GAME_RECORD* Offence() { return Rules_GetState()->offence; }
TEAM_GAME_RECORD* Defence() { return Rules_GetState()->defence; }
void Push(GAME_ACTOR* a, char letter, GAME_ACTOR* target = nullptr) {
  if (a && services.Behavior_PushPracticeBehavior) services.Behavior_PushPracticeBehavior(a, letter, target);
}
void PushAll(TEAM_GAME_RECORD* team, char letter) {
  for (GAME_ACTOR* a = team ? team->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
    if (Actor_GetCourtSlot(a) >= 1) Push(a, letter);
}
void ControlState(TEAM_GAME_RECORD* team, int32_t state) {
  if (team) CourtEval_ChangeControlState(team, state, 0, 1);
}
void RequestPlayStop(float seconds) {
  if (services.Rules_RequestPlayStop) services.Rules_RequestPlayStop(seconds);
}
float Uniform() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

// ---- The installers ----

void DefenceControlOne() { ControlState(Defence(), 1); }
// The defence's first player guards the offence's player of the court slot.
void MatchFirstDefenderOn(int32_t slot) {
  GAME_ACTOR* defender = Defence() ? Defence()->first_player : nullptr;
  GAME_ACTOR* attacker = Player_FindBySlot(Offence(), slot);
  if (defender && attacker) CourtEval_AssignOpponent(defender, attacker);
}

void Install10() { CourtEval_SetDrillMatchupResetHook(&DefenceControlOne); }
void Install13() {
  CourtEval_SetDrillMatchupResetHook([] { PushAll(Offence(), 'A'); });
}
void Install9() {
  CourtEval_SetDrillMatchupResetHook([] { PushAll(Offence(), 'B'); });
}
void Install7() {
  CourtEval_SetDrillMatchupResetHook([] {
    PushAll(Offence(), 'B');
    PushAll(Defence(), 'C');
  });
}
void Install21() {
  CourtEval_SetDrillMatchupResetHook([] { PushAll(Offence(), 'D'); });
}
void Install16() {
  CourtEval_SetDrillMatchupResetHook([] {
    Push(Player_FindBySlot(Offence(), 2), 'E');
    ControlState(Defence(), 1);
    MatchFirstDefenderOn(2);
    if (GAME_ACTOR* one = Player_FindBySlot(Offence(), 1)) {
      one->flags |= 0x2u;
      if (one->controller) one->controller->assist_flags |= 0x4u | 0x8u;
    }
  });
}
void Install18() {
  CourtEval_SetDrillMatchupResetHook([] {
    Push(Player_FindBySlot(Offence(), 1), 'F');
    Push(Player_FindBySlot(Offence(), 2), 'E');
  });
}
void Install20() {
  CourtEval_SetDrillMatchupResetHook([] {
    PushAll(Defence(), 'G');
    for (GAME_ACTOR* a = Offence() ? Offence()->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
      if (a->anim_state) a->anim_state->flag_word1 |= 0x40u;
      Push(a, 'H');
    }
    ControlState(Defence(), 1);
    MatchFirstDefenderOn(2);
    GAME_ACTOR* one = Player_FindBySlot(Offence(), 1);
    GAME_ACTOR* two = Player_FindBySlot(Offence(), 2);
    if (one) {
      one->flags |= 0x2u;
      if (one->controller) one->controller->assist_flags |= 0x4u | 0x10u;
    }
    if (two && two->controller) {
      two->controller->assist_flags |= 0x2u;
      // The user's control moves from slot 1 to slot 2.
      if (two->controller->user_slot < 0 && one) TeamAI_HandOverControl(two, one);
    }
  });
}
void Install12() {
  CourtEval_SetDrillMatchupResetHook([] {
    GAME_ACTOR* first = Offence() ? Offence()->first_player : nullptr;
    for (GAME_ACTOR* a = Defence() ? Defence()->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
      Push(a, 'I', first);
  });
}
void Install31() {
  CourtEval_SetDrillMatchupResetHook([] {
    ControlState(Defence(), 1);
    MatchFirstDefenderOn(3);
    Push(Player_FindBySlot(Offence(), 2), 'K');
    Push(Player_FindBySlot(Offence(), 3), 'J');
  });
}
void Install24() {
  CourtEval_SetDrillMatchupResetHook([] {
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (a->controller && Actor_GetCourtSlot(a) >= 1) a->controller->assist_flags |= 0x100u;
  });
}

int32_t started32 = 0;
void Install32() {
  started32 = 0;
  CourtEval_SetDrillMatchupResetHook([] {
    ControlState(Defence(), 13);
    GameType_SetState(8);
    started32 = 1;
  });
  CourtEval_SetDrillPerFrameHook([](float) {
    if (GameMode_IsLocalVariant2()) return;
    const GAME_BALL* ball = Ball_GetCurrentBall();
    const GAME_ACTOR* holder = ball ? ball->holder : nullptr;
    if ((holder && holder->physics && holder->physics->position[2] > 457.2f) || !started32) RequestPlayStop(0.0f);
  });
}

void Install30() {
  if (services.GameMode_SetLocalGameValue) services.GameMode_SetLocalGameValue(9999);
  CourtEval_SetDrillPeriodEndHook(&GameType_IsPracticeGameOver);
}

void Install2() {
  if (GameMode_GetCareerStage() == 1) CourtEval_ClearDrillFlags(0x4000u);
  CourtEval_SetDrillMatchupResetHook(&GameType_StartPracticeLooseBalls);
  CourtEval_SetDrillThroughHoopHook([](GAME_BALL*, GAME_ACTOR*) { GameType_RedrawPracticePoints(); });
  CourtEval_SetDrillShotEndedHook([](GAME_BALL*, GAME_ACTOR*) -> int32_t {
    GameType_RedrawPracticePoints();
    return 0;
  });
  CourtEval_SetDrillFocusPointHook([](float out[4]) -> int32_t {
    const GAME_ACTOR* a = Player_FindBySlot(Player_GetTeamGameRecord(0), 1);
    if (!a || !a->physics || !out) return 0;
    for (int32_t i = 0; i < 4; ++i) out[i] = a->physics->position[i];
    return 1;
  });
}

void Option4ClockDone(int32_t) { ControlState(Defence(), 1); }
float PointDistance(const GAME_ACTOR* a, const float p[4]) {
  if (!a || !a->physics) return 0.0f;
  const float dx = a->physics->position[0] - p[0], dz = a->physics->position[2] - p[2];
  return std::sqrt(dx * dx + dz * dz);
}
void Install4() {
  CourtEval_SetDrillMatchupResetHook([] {
    const int32_t b = GameType_PickPracticePoint();
    CourtEval_ClearDrillFlags(0x7u);
    CourtEval_SetDrillFlags(1u << b);
    GameType_MovePracticePointToRandomAngle(b);
    ControlState(Defence(), 21);
    float p[4];
    CourtEval_GetDrillSpot(p, b);
    const float d1 = PointDistance(Offence() ? Offence()->first_player : nullptr, p);
    const float d2 = PointDistance(Defence() ? Defence()->first_player : nullptr, p);
    CourtEval_StartDrillClock(&Option4ClockDone, 0, d2 > 0.0f ? d1 / d2 : 0.0f);
  });
}

// Option 33.
int32_t stage33 = 0;
int32_t advanced33 = 0;
struct SMALL_SIDED_STAGE {
  int32_t home, away;
  const DrillFormationTable* offence;
  const DrillFormationTable* defence;
};
constexpr SMALL_SIDED_STAGE kStages[PRACTICE_SMALL_SIDED_STAGES] = {
    {3, 2, &kThreeBackTable, &kTwoDeepTable}, {3, 1, &kThreeBackTable, &kAt853Table},
    {2, 2, &kTwoBackTable, &kTwoDeepTable},   {2, 1, &kTwoBackTable, &kAt853Table},
    {1, 1, &kOneBackTable, &kAt853Table}};

void Install33() {
  stage33 = 0;
  advanced33 = 0;
  CourtEval_SetDrillPeriodHook(&GameType_OnSmallSidedRestart);
  CourtEval_SetDrillMatchupResetHook(&GameType_StartSmallSidedAttempt);
  CourtEval_SetDrillThroughHoopHook([](GAME_BALL*, GAME_ACTOR*) { GameType_AdvanceSmallSidedStage(); });
  CourtEval_SetDrillShotEndedHook([](GAME_BALL*, GAME_ACTOR*) -> int32_t {
    GameType_AdvanceSmallSidedStage();
    return 0;
  });
  CourtEval_SetDrillPerFrameHook(&GameType_UpdateSmallSided);
  CourtEval_SetDrillEndHook([] {});
  CourtEval_SetDrillReleaseValuesHook([](GAME_ACTOR*, GAME_BALL*, float, float) {});
}

struct PRACTICE_OPTION {
  int32_t id;
  DrillOptionDescriptor descriptor;
};
// {size, defends, flag, offence, defence, flag, installer, offence and
// defence formations, per-side counts, flag words}.
const PRACTICE_OPTION kOptions[] = {
    {2, {4, 0, 1, 1, 0, 0, &Install2, &kAt426Table, &kAt609Table, {1, 0}, {0x00084200u, 0}}},
    {4, {4, 0, 1, 1, 1, 0, &Install4, &kThreeWideTable, &kAt1280Table, {3, 0}, {0x00000040u, 0}}},
    {7, {4, 0, 1, 2, 1, 0, &Install7, &kWingsTable, &kAt609Table, {1, 0}, {0x00802080u, 0}}},
    {9, {4, 1, 1, 1, 2, 0, &Install9, &kWingsTable, &kAt609Table, {2, 0}, {0, 0}}},
    {10, {4, 0, 1, 1, 1, 0, &Install10, &kAt426Table, &kAt1158Table, {3, 0}, {0x02000000u, 0}}},
    {12, {4, 0, 0, 1, 3, 0, &Install12, &kBackTable, &kColumnTable, {6, 0}, {0x03081000u, 0}}},
    {13, {4, 1, 1, 1, 1, 0, &Install13, &kAt426Table, &kAt609Table, {0, 3}, {0x00100040u, 0}}},
    {15, {4, 0, 1, 1, 1, 0, &Install10, &kAt426Table, &kAt609Table, {3, 0}, {0x00100000u, 0}}},
    {16, {4, 0, 1, 2, 1, 1, &Install16, &kPairsTable, &kAt1158Table, {3, 0}, {0x00840000u, 0}}},
    {18, {4, 1, 1, 1, 2, 0, &Install18, &kPairsTable, &kAt1158Table, {0, 3}, {0x00100040u, 0}}},
    {20, {4, 0, 1, 2, 1, 1, &Install20, &kPairsTable, &kAt1158Table, {5, 0}, {0x00082008u, 0}}},
    {21, {4, 1, 1, 1, 2, 0, &Install21, &kPairsTable, &kAt1158Table, {0, 5}, {0x00000008u, 0}}},
    {24, {4, 0, 1, 1, 0, 0, &Install24, &kAt853Table, &kAt609Table, {0, 0}, {0x00000200u, 0}}},
    {28, {2, 0, 1, 3, 3, 0, nullptr, nullptr, nullptr, {0, 0}, {0x00000100u, 0}}},
    {29, {4, 0, 0, 5, 5, 0, nullptr, nullptr, nullptr, {0, 0}, {0x00000500u, 0}}},
    {30, {4, 0, 0, 5, 5, 0, &Install30, nullptr, nullptr, {0, 0}, {0x00000500u, 0x00000041u}}},
    {31, {4, 0, 0, 3, 1, 0, &Install31, &kTriangleTable, &kCornerTable, {3, 0}, {0x407c6080u, 0}}},
    {32, {4, 0, 0, 5, 5, 0, &Install32, &kPressOffTable, &kPressDefTable, {3, 0}, {0x00004100u, 0x00000003u}}},
    {33, {4, 0, 0, 5, 5, 2, &Install33, nullptr, nullptr, {0, 2}, {0x00004500u, 0x00000005u}}},
    {35, {4, 0, 1, 2, 1, 0, nullptr, nullptr, nullptr, {0, 0}, {0x40586080u, 0}}},
};

float DrillDirection() { return static_cast<float>(Rules_GetOffenceDirection()); }

}  // namespace practice_options_local

namespace POL = practice_options_local;

void GameType_SetPracticeOptionServices(const PRACTICE_OPTION_SERVICES* services) {
  POL::services = services ? *services : PRACTICE_OPTION_SERVICES{};
}
const PRACTICE_OPTION_SERVICES& GameType_GetPracticeOptionServices() { return POL::services; }

const DrillOptionDescriptor* GameType_GetPracticeOptionDescriptor(int32_t option) {
  for (const POL::PRACTICE_OPTION& o : POL::kOptions)
    if (o.id == option) return &o.descriptor;
  return nullptr;
}

int32_t GameType_StartPracticeOption(int32_t option) {
  return GameType_StartDrillOption(option, GameType_GetPracticeOptionDescriptor(option));
}

// ---- Options 2 and 4 ----

void GameType_MovePracticePointToRandomAngle(int32_t index) {
  if (index < 0 || index > 2) return;
  const uint32_t a = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) & 0xffffu;
  const float radians = static_cast<float>(a) * 2.0f * std::numbers::pi_v<float> / 65536.0f;
  const float d = POL::DrillDirection();
  float s = std::sin(radians);
  if (s * d < 0.0f) s = -s;
  float p[4];
  CourtEval_GetDrillSpot(p, index);
  const float basket_z = d * DRILL_BASKET_Z;
  const float r = std::sqrt(p[0] * p[0] + (p[2] - basket_z) * (p[2] - basket_z));
  const float out[4] = {r * std::cos(radians), p[1], basket_z - d * r * s, 1.0f};
  CourtEval_SetDrillSpot(out, index);
}

int32_t GameType_PickPracticePoint() {
  static constexpr float kWeights[3] = {0.2f, 0.4f, 0.4f};
  const GAME_ACTOR* first = POL::Offence() ? POL::Offence()->first_player : nullptr;
  const int32_t rating = first && POL::services.Player_GetPracticeRating ? POL::services.Player_GetPracticeRating(first) : 0;
  const int32_t points = rating < 29 ? 2 : 3;
  int32_t b = 1;
  float sum = 0.0f;
  for (int32_t i = 0; i < points; ++i) {
    sum += kWeights[i];
    if (POL::Uniform() < kWeights[i] / sum) b = i;
  }
  return b;
}

void GameType_RedrawPracticePoints() {
  RANDOM_GENERATOR& g = Util_GetGameRandomGenerator();
  for (int32_t i = 0; i < 4; ++i) g.Next();
  for (int32_t i = 0; i < 3; ++i) GameType_MovePracticePointToRandomAngle(i);
  CourtEval_SetDrillFlags(0x7u);
}

void GameType_StartPracticeLooseBalls() {
  GameType_RedrawPracticePoints();
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || ball->holder) return;
  // The half court the offence attacks; a point beyond the arc is drawn
  // again (the inside takes about a third of the half, so a few draws do).
  const float d = POL::DrillDirection();
  float p[4] = {0.0f, 12.192f, 0.0f, 1.0f};
  do {
    p[0] = POL::Uniform() * 1524.0f - 762.0f;
    p[2] = d * POL::Uniform() * 1432.56f;
  } while (Rules_IsPointBeyondArc(p, 0.0f));
  Ball_PlaceLooseAt(p);
  ball->flags &= ~(0x1000u | 0x2000u);
}

int32_t GameType_IsPracticeGameOver() {
  if (Rules_GetGameClock() > 0.0f) return 0;
  if (!POL::services.Rules_CanStopOnBall || !POL::services.Rules_CanStopOnBall()) return 0;
  const int32_t margin = Rules_GetScoreMargin(Player_GetTeamGameRecord(0));
  if (POL::services.Main_SetMatchResult) POL::services.Main_SetMatchResult(margin > 0 ? 0 : margin < 0 ? 1 : -1);
  return 1;
}

// ---- Option 33 ----

int32_t GameType_GetSmallSidedStage() { return POL::stage33; }
void GameType_SetSmallSidedStage(int32_t stage) {
  if (stage >= 0 && stage < PRACTICE_SMALL_SIDED_STAGES) POL::stage33 = stage;
}

void GameType_AdvanceSmallSidedStage() {
  if (POL::advanced33) return;
  POL::advanced33 = 1;
  POL::stage33 = (POL::stage33 + 1) % PRACTICE_SMALL_SIDED_STAGES;
  POL::RequestPlayStop(3.0f);
}

void GameType_OnSmallSidedRestart(int32_t phase) {
  if (phase != 0) return;
  const POL::SMALL_SIDED_STAGE& s = POL::kStages[POL::stage33];
  GameMode_SetHomeVacantPlaces(5 - s.home);
  GameMode_SetAwayVacantPlaces(5 - s.away);
  const int32_t kept[2] = {5 - GameMode_GetHomeVacantPlaces(), 5 - GameMode_GetAwayVacantPlaces()};
  const float d = POL::DrillDirection();
  for (int32_t side = 0; side < 2; ++side) {
    int32_t n = 0;
    for (GAME_ACTOR* a = Player_GetTeamGameRecord(side) ? Player_GetTeamGameRecord(side)->first_player : nullptr; a;
         a = Actor_GetNextTeammate(a)) {
      if (a->flags & 0x1u) a->flags &= ~0x3u;
      if (n++ < kept[side]) continue;
      a->flags |= 0x3u;
      if (a->physics) {
        a->physics->position[0] = 10000.0f;
        a->physics->position[2] = -d * 10000.0f;
      }
    }
  }
}

const DrillFormationTable* GameType_GetSmallSidedFormation(int32_t side) {
  const POL::SMALL_SIDED_STAGE& s = POL::kStages[POL::stage33];
  return side == 0 ? s.offence : s.defence;
}

GAME_ACTOR* GameType_GetSmallSidedReceiver() {
  TEAM_GAME_RECORD* team = CourtEval_GetDrillTeam();
  if (!team) return nullptr;
  RULES_STATE* rules = Rules_GetState();
  rules->offence = team;
  rules->defence = team->opponent;
  int32_t n = 1;
  if (POL::stage33 == 4) n = 0;
  else if (POL::stage33 == 2 || POL::stage33 == 3) n = static_cast<int32_t>(Util_GetGameRandomGenerator().Next() & 1u);
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (a->flags & 0x1u) continue;
    if (n-- == 0) return a;
  }
  return nullptr;
}

void GameType_StartSmallSidedAttempt() {
  GameType_SetState(10);
  POL::ControlState(POL::Defence(), 20);
  POL::advanced33 = 0;
}

void GameType_UpdateSmallSided(float) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return;
  const bool in_flight = !GameMode_IsLocalVariant2() && ball->state == 3;
  if (!ball->holder && ball->state != 7 && ball->state != 2 && !in_flight) GameType_AdvanceSmallSidedStage();
  TEAM_GAME_RECORD* team = CourtEval_GetDrillTeam();
  if (ball->holder && team && ball->holder->team && ball->holder->team != team) Ball_ReleaseFromHolder(ball, 8);
}
