#include "gameplay/players/stoppage/game_mode_predicates.h"

#include "engine/math/point_table.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/gameplay_hold.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/stoppage/injuries.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/activity_class.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_records.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"

namespace game_mode_predicates_local {

PLAYER_MODE_SERVICES g_services{};

constexpr int32_t kSkipButtonMask = 4;
constexpr int32_t kSlots = 10;
constexpr uint32_t kEligibleBit = 0x20000;

constexpr PLAYER_INJURY_CURVE kCurves[3] = {
    {5, {0, 0.16f, 60, 0.11f, 75, 0.07f, 90, 0.04f, 100, 0.02f}},
    {5, {0, 0.32f, 60, 0.22f, 75, 0.14f, 90, 0.08f, 100, 0.04f}},
    {5, {0, 0.48f, 60, 0.33f, 75, 0.21f, 90, 0.12f, 100, 0.06f}},
};

constexpr int32_t L = PLAYER_INJURY_CURVE_LOW, M = PLAYER_INJURY_CURVE_MEDIUM, H = PLAYER_INJURY_CURVE_HIGH;
constexpr int32_t kPick[PLAYER_INJURY_CLASSES][PLAYER_INJURY_SIZE_COLUMNS] = {
    {L, M, H}, {L, L, M}, {L, M, H}, {M, M, H}, {M, H, H}, {L, M, M},
};

int32_t PlayType3Option(int32_t option) {
  return GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == option ? 1 : 0;
}

// A team-mate who could come in: not fouled out, not removed, healthy or
// entered injured, and in play type 8 only when eligible.
bool CanComeIn(const PLAYER_GAME_STATE* st, int32_t play_type) {
  if (!st || (st->fouled_out & 1) != 0 || st->availability != 0) return false;
  if (st->injury_state != 0 && st->injury_state != 3) return false;
  return play_type != 8 || (st->game_flags & kEligibleBit) != 0;
}

}  // namespace game_mode_predicates_local

namespace GMP = game_mode_predicates_local;

void Player_SetModeServices(const PLAYER_MODE_SERVICES* services) {
  GMP::g_services = services ? *services : PLAYER_MODE_SERVICES{};
}

const PLAYER_MODE_SERVICES* Player_GetModeServices() { return &GMP::g_services; }

int32_t Player_IsPlayType3Other() {
  if (GameMode_GetPlayType() != 3) return 0;
  const int32_t option = GameMode_GetPlayTypeOption();
  return option != 1 && option != 2 && option != 4 ? 1 : 0;
}
int32_t Player_IsPlayType3Option0() { return GMP::PlayType3Option(0); }
int32_t Player_IsPlayType3Option1() { return GMP::PlayType3Option(1); }
int32_t Player_IsPlayType3Option2() { return GMP::PlayType3Option(2); }
int32_t Player_IsPlayType3Option3() { return GMP::PlayType3Option(3); }
int32_t Player_IsPlayType3Option4() { return GMP::PlayType3Option(4); }

int32_t Player_IsPlayType4Variant1() { return GameMode_GetPlayType() == 4 && GameMode_GetPlayVariant() == 1 ? 1 : 0; }

int32_t Util_IsPlayType4Or5() {
  const int32_t play_type = GameMode_GetPlayType();
  return play_type == 4 || play_type == 5 ? 1 : 0;
}

int32_t Player_IsBenchShown() {
  if (Util_IsPlayType4Or5() || !Actor_GetFirstBench()) return 0;
  if (GameMode_GetLeagueMode() == 3 && GMP::g_services.is_bench_scene_allowed &&
      !GMP::g_services.is_bench_scene_allowed())
    return 0;
  return 1;
}

int32_t Player_IsRuleBit13OrCareer() {
  if (GameType_TestRuleBit(2, 13)) return 1;
  return GameMode_GetLeagueMode() == 3 && GameMode_IsCareerOptionSet() ? 1 : 0;
}

int32_t Player_IsPossessionClockOut() { return Rules_GetState()->possession_clock.value < 0.0f ? 1 : 0; }

int32_t Player_GetUserLayout() {
  if (GameType_IsStarted()) return 3;
  const int32_t play_type = GameMode_GetPlayType();
  if (play_type == 1 || play_type == 2 || play_type == 5) return 2;
  bool home = false, other = false;
  for (int32_t user = 0; user < GAMEMODE_USER_SETUPS; ++user) {
    if (!GameMode_GetUserRecord(user)) continue;
    if (GameMode_GetUserSide(user) == 1)
      home = true;
    else
      other = true;
  }
  return home && other ? 1 : 0;
}

int32_t Player_PollSkipButton(int32_t* slot, int32_t consume, int32_t ignore_hold) {
  if (!ignore_hold && GameType_IsGameplayHeld()) return 0;
  if (!GMP::g_services.input_pressed) return 0;
  int32_t found = 0;
  for (int32_t s = 0; s < GMP::kSlots; ++s) {
    if ((GMP::g_services.input_pressed(s, 0) & GMP::kSkipButtonMask) == 0) continue;
    found = 1;
    if (slot) *slot = s;
    if (consume) {
      if (GMP::g_services.consume_input) GMP::g_services.consume_input(s, 0, GMP::kSkipButtonMask);
      if (GMP::g_services.slot_row_or) GMP::g_services.slot_row_or(-1, 0, s);
    }
  }
  return found;
}

const PLAYER_INJURY_CURVE* Player_GetInjuryCurve(int32_t id) {
  return id >= 0 && id < 3 ? &GMP::kCurves[id] : nullptr;
}

int32_t Player_GetInjurySizeColumn(int32_t size_difference) {
  if (size_difference > 30) return 0;
  if (size_difference <= -30) return 2;
  return 1;
}

const PLAYER_INJURY_CURVE* Player_PickInjuryCurve(int32_t activity_class, int32_t column) {
  if (activity_class < 0 || activity_class >= PLAYER_INJURY_CLASSES || column < 0 ||
      column >= PLAYER_INJURY_SIZE_COLUMNS)
    return nullptr;
  return &GMP::kCurves[GMP::kPick[activity_class][column]];
}

float Player_EvalInjuryCurve(const PLAYER_INJURY_CURVE* curve, float rating) {
  return curve ? Util_EvalPointTable(curve->points, curve->count, rating) : 0.0f;
}

const PLAYER_INJURY_CURVE* Player_GetInjuryChanceCurve(const GAME_ACTOR* actor) {
  const PLAYERDATA* self = Actor_GetPlayerRow(actor);
  if (!self) return nullptr;
  int32_t column = 1;
  const GAME_ACTOR* opponent = actor->assignment;
  const PLAYERDATA* other = opponent && opponent->kind == ACTOR_KIND_PLAYER ? Actor_GetPlayerRow(opponent) : nullptr;
  if (other)
    column = Player_GetInjurySizeColumn(static_cast<int32_t>(self->weight_lb) - static_cast<int32_t>(other->weight_lb));
  return Player_PickInjuryCurve(Player_GetActivityClass(actor), column);
}

int32_t Player_CanInjuryOccur(const GAME_ACTOR* actor) {
  if (!actor || !actor->team) return 0;
  if (!GameType_TestRuleBit(2, 6)) return 0;
  const int32_t play_type = GameMode_GetPlayType();
  if (play_type == 8 || play_type == 3 || play_type == 4 || play_type == 5) return 0;
  if (GMP::g_services.is_arena_state_restored && GMP::g_services.is_arena_state_restored()) return 0;
  const int32_t state = GameType_GetCurrentStateId();
  if ((state >= 1 && state <= 4) || state == 10) return 0;

  const RULES_CONTACT_RECORD* contact = Rules_GetContactRecord();
  if (contact && contact->count >= 1 && contact->actor == actor) return 0;
  if (!(Rules_GetGameClock() > 25.0f)) return 0;
  if (Player_IsInjuryPending()) return 0;

  const TEAMDATA* team_data = Player_GetGameTeamData(actor->team);
  if (team_data && RosterRecord_CountInjuredPlayers(team_data) > 2) return 0;

  const TEAM_GAME_RECORD* team = actor->team;
  if (!team->first_player_fn || !team->next_player_fn) return 0;
  int32_t walked = 0;
  for (PLAYERDATA* p = team->first_player_fn(); p && walked < PLAYER_TEAM_STATES; p = team->next_player_fn(p), ++walked)
    if (GMP::CanComeIn(Player_GetGameState(p), play_type)) return 1;
  return 0;
}
