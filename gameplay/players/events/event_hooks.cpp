#include "gameplay/players/events/event_hooks.h"

#include "gameplay/actors/collision/collision_shape.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/behavior/courtside/bench_reactions.h"
#include "gameplay/players/sideline/sideline_behaviours.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/events/team_situation.h"

namespace event_hooks_local {

PLAYER_EVENT_HOOK_STATE state{};
void (*trace)(const GAME_ACTOR* actor, int32_t event, int32_t column) = nullptr;

// The handlers with their weights in the bench mood sum.
constexpr PLAYER_HOOK_ROUTINE A{&Behavior_React140Or145, -1};
constexpr PLAYER_HOOK_ROUTINE B{&Behavior_React141Or145, -1};
constexpr PLAYER_HOOK_ROUTINE C{&Behavior_React142Or144, 0};
constexpr PLAYER_HOOK_ROUTINE D{&Behavior_React138, 1};
constexpr PLAYER_HOOK_ROUTINE E{&Behavior_React136, 2};
constexpr PLAYER_HOOK_ROUTINE F{&Behavior_React139, 1};
constexpr PLAYER_HOOK_ROUTINE G{&Behavior_React135, 0};
constexpr PLAYER_HOOK_ROUTINE H{&Behavior_React134, 0};
constexpr PLAYER_HOOK_ROUTINE I{&Behavior_React148Now, 0};
constexpr PLAYER_HOOK_ROUTINE J{&Behavior_OnSubstituteEnter, 0};
constexpr PLAYER_HOOK_ROUTINE K{&Behavior_OnReturnToPlaces, 0};
constexpr PLAYER_HOOK_ROUTINE L{&Behavior_HandleEvent20, 0};
constexpr PLAYER_HOOK_ROUTINE S{&Player_WalkToScorersTable, 0};
constexpr PLAYER_HOOK_ROUTINE R{&Player_ReturnFromScorersTable, 0};

constexpr const PLAYER_HOOK_ROUTINE* table[PLAYER_EVENT_HOOK_EVENTS][PLAYER_EVENT_HOOK_COLUMNS] = {
    {nullptr, nullptr, nullptr, nullptr},  // 0
    {&E, &E, &E, &E},                      // 1
    {&A, &A, &A, &A},                      // 2
    {&H, &G, &E, &G},                      // 3
    {&B, &B, &A, &B},                      // 4
    {&H, &H, &E, &H},                      // 5
    {&C, &C, &C, &C},                      // 6
    {&H, &H, &H, &H},                      // 7
    {&C, &C, &C, &C},                      // 8
    {&H, &G, &G, &E},                      // 9
    {&C, &B, &B, &B},                      // 10
    {&E, &E, &E, &E},                      // 11
    {&A, &A, &A, &A},                      // 12
    {&H, &H, &H, &H},                      // 13
    {&C, &C, &C, &C},                      // 14
    {&H, &H, &H, &H},                      // 15
    {&C, &C, &C, &C},                      // 16
    {&F, &F, &D, &D},                      // 17
    {&B, &B, &A, &B},                      // 18
    {&I, &I, &I, &I},                      // 19
    {&L, &L, &L, &L},                      // 20
    {&S, &S, &S, &S},                      // 21
    {&R, &R, &R, &R},                      // 22
    {&J, &J, &J, &J},                      // 23
    {&K, &K, &K, &K},                      // 24
};

constexpr float kFirstSpot[4] = {775.0f, 0.0f, 774.0f, 1.0f};
constexpr float kSpotZ[PLAYER_COURTSIDE_SPOTS - 1] = {121.92f, 228.6f, 335.28f, 441.96f, 548.64f};
constexpr int32_t kSpotShapeKind = 3;

int32_t MoodLevel(int32_t sum) {
  if (sum < -1) return 0;
  if (sum <= 1) return 1;
  if (sum <= 5) return 2;
  return 3;
}

// The nearest x of the venue furniture the substitutes line up beside.
float SpotX() {
  float s = PLAYER_COURTSIDE_DEFAULT_X;
  bool found = false;
  COLLISION_WORLD_ITERATOR it{};
  const uint16_t mask = static_cast<uint16_t>(1u << kSpotShapeKind);
  for (int more = Actor_FirstWorldItem(&it, mask); more; more = Actor_NextWorldItem(&it, mask)) {
    if (it.state != COLLISION_ITEM_SHAPE || !it.shape || it.shape->face_count == 0) continue;
    const KZVECTOR4& lo = it.shape->solid_min;
    float x = lo.x;
    if (const KZMATRIX* m = it.owner) x = lo.x * m->m[0][0] + lo.y * m->m[1][0] + lo.z * m->m[2][0] + m->m[3][0];
    if (!found || x < s) s = x;
    found = true;
  }
  return s;
}

}  // namespace event_hooks_local

namespace EHL = event_hooks_local;

const PLAYER_HOOK_ROUTINE* Player_GetEventHookEntry(int32_t event, int32_t column) {
  if (event < 0 || event >= PLAYER_EVENT_HOOK_EVENTS || column < 0 || column >= PLAYER_EVENT_HOOK_COLUMNS)
    return nullptr;
  return EHL::table[event][column];
}

PLAYER_EVENT_HOOK_STATE* Player_GetEventHookState() { return &EHL::state; }

void Player_SetEventHookTrace(void (*trace)(const GAME_ACTOR*, int32_t, int32_t)) { EHL::trace = trace; }

void Player_DispatchEventHook(GAME_ACTOR* actor, int32_t event, int32_t argument) {
  if (!actor || event < 0 || event >= PLAYER_EVENT_HOOK_EVENTS) return;
  if (!Behavior_IsEventHookAllowed(actor, event)) return;
  Behavior_PrepareEventHook(actor);
  int32_t column = 1;
  if (actor->kind == ACTOR_KIND_BENCH && actor->team) column = actor->team->bench_column;
  if (EHL::trace) EHL::trace(actor, event, column);
  const PLAYER_HOOK_ROUTINE* entry = Player_GetEventHookEntry(event, column);
  if (!entry) return;
  entry->routine(actor, argument);
  EHL::state.hook_mood_count += entry->mood_weight;
}

void Player_BroadcastEventHook(TEAM_GAME_RECORD* team, int32_t event, int32_t argument) {
  if (!team) return;
  EHL::state.hook_mood_count = 0;
  for (GAME_ACTOR* b = team->first_bench; b; b = Actor_GetNextTeammate(b))
    Player_DispatchEventHook(b, event, argument);
  for (GAME_ACTOR* c = Actor_GetKindHead(ACTOR_KIND_SECOND_COACH); c; c = Actor_GetNextOfKind(c)) {
    const SECOND_COACH_ACTOR* sc = Actor_AsSecondCoach(c);
    if (sc && sc->side == team->side_index) Player_DispatchEventHook(c, event, argument);
  }
  if (team->side_index == 0 || team->side_index == 1)
    EHL::state.bench_mood_level[team->side_index] = EHL::MoodLevel(EHL::state.hook_mood_count);
}

void Player_UpdateBenchColumns() {
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    if (team) team->bench_column = Player_GetTeamBenchLevel(team);
  }
  for (GAME_ACTOR* b = Actor_GetFirstBench(); b; b = Actor_GetNextOfKind(b)) {
    BENCH_ACTOR* bench = Actor_AsBench(b);
    if (!bench || !(bench->bench_flags & PLAYER_BENCH_FLAG_JUST_BENCHED)) continue;
    bench->bench_flags = (bench->bench_flags & ~PLAYER_BENCH_FLAG_JUST_BENCHED) | PLAYER_BENCH_FLAG_BENCHED;
  }
}

void Player_ResetEventHookState() {
  EHL::state = PLAYER_EVENT_HOOK_STATE{};
  Player_ResetSidelineState();
  const float s = EHL::SpotX();
  for (int32_t k = 0; k < 4; ++k) EHL::state.courtside_spots[0][k] = EHL::kFirstSpot[k];
  for (int32_t i = 1; i < PLAYER_COURTSIDE_SPOTS; ++i) {
    float* p = EHL::state.courtside_spots[i];
    p[0] = s;
    p[1] = 0.0f;
    p[2] = EHL::kSpotZ[i - 1];
    p[3] = 1.0f;
  }
  Player_BroadcastEventHook(Player_GetTeamGameRecord(0), PLAYER_EVENT_GAME_START, 0);
  Player_BroadcastEventHook(Player_GetTeamGameRecord(1), PLAYER_EVENT_GAME_START, 0);
}
