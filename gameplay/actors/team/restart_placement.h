// Putting actors straight onto spots at restarts and presentation moments:
// a team's line-up, the scatter of the players around a throw-in, the
// inbound pair's behaviours, the restart spot of each player, the spot and
// rules-spot behaviours, spot animations of players, bench, coaches,
// cheerleaders and mascot, the return of everyone to their stand positions
// and the exit of the arena-introduction state.
//
// Every placement is the same step: the actor is moved by the planar
// difference with the teleport flag set, its move spring is reset, an
// on-court player marks the gameplay step's players-moved bits 0 and 1 and
// its own two moved words, its pending move is cleared and it is turned to
// the heading.
//
// Random draws come from the game generator, in the order written beside
// each operation. Angles are 16-bit (0 along +z, 0x4000 along +x). Main
// thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/choice/anim_placement.h"

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct BEHAVIOR_SPOT_TEMPLATE;

constexpr int32_t ACTOR_LINE_UP_ENTRIES = 15;
constexpr float ACTOR_LINE_UP_JITTER = 15.24f;
constexpr int32_t ACTOR_RESTART_SPOTS = 10;  // home slots 1..5, then away slots 1..5
constexpr int32_t ACTOR_BENCH_DELAYS = 7;
constexpr float ACTOR_SECOND_COACH_DELAY = 3.0f;
constexpr float ACTOR_SCATTER_CLAMP_X = 716.28f;
constexpr float ACTOR_SCATTER_CLAMP_Z = 1386.84f;
constexpr uint32_t ACTOR_PLACEMENT_BODY_FLAG = 1u << 6;  // placed at the start of a restart
constexpr int32_t ACTOR_STADIUM_INTRO_CATEGORY = 0x51;
constexpr int32_t ACTOR_MULTI_ANIM_CATEGORY = 0x42;

struct ACTOR_LINE_UP_ENTRY {
  float x;
  float z;
  int32_t heading;
};
extern const ACTOR_LINE_UP_ENTRY Actor_LineUpFormation[ACTOR_LINE_UP_ENTRIES];
// Seconds before a bench player's spot animation starts, by bench index.
extern const float Actor_BenchSpotDelays[ACTOR_BENCH_DELAYS];

// The placement step.
// A warp by (dx, dz), not a step: the move spring is reset and a player's
// moved words and the frame's teleport flags tell the pose pass and the
// camera. The actor has physics.
void Actor_WarpBy(GAME_ACTOR* actor, float dx, float dz);
void Actor_PlaceOnSpot(GAME_ACTOR* actor, float x, float z, int32_t heading);

// The formation the last line-up made current; null before any.
const ACTOR_LINE_UP_ENTRY* Actor_GetCurrentFormation();
// One discarded draw, then per entry 14..2 two draws (x, then z).
void Actor_LineUpTeam(TEAM_GAME_RECORD* team);

// Rule word 0 bit 10: the away team's other players, three draws each (x,
// the sign, z). Otherwise the offence's other players two draws each (x,
// z), then the defence's other players on their matched opponents.
void Actor_ScatterForRestart(GAME_ACTOR* kept_a, GAME_ACTOR* kept_b);
void Actor_PrepareInboundPair();

// The stored restart spot of the side (0 home, 1 away) and court slot 1..5;
// null outside. Valid 0 spots are searched anew.
ANIM_STAND_SPOT* Actor_GetStoredRestartSpot(int32_t side, int32_t slot);
void Actor_ClearStoredRestartSpots();
// The gameplay state's two-actor exception list: while active, the actors
// it holds stay where they are at a restart placement.
void Actor_SetPlacementExceptions(int32_t active, GAME_ACTOR* a, GAME_ACTOR* b);
void Actor_PlaceOnStoredSpot(GAME_ACTOR* player, int32_t flag);

void Actor_StartSpotBehaviour(int32_t argument, GAME_ACTOR* actor, int32_t place);
// One draw.
void Actor_FaceRulesSpot(GAME_ACTOR* actor);
// The rules-spot heading offset of a generator value: 85..95 whole degrees.
int32_t Actor_GetRulesSpotOffset(uint32_t value);

// Seconds before the actor's spot animation starts (bench index for bench
// players).
float Actor_GetSpotDelay(const GAME_ACTOR* actor, int32_t bench_index);
// Cheerleaders: two draws (the variant, the chance); with place a draw
// when the template lists alternatives.
void Actor_StartSpotAnimation(GAME_ACTOR* actor, const BEHAVIOR_SPOT_TEMPLATE* spot, int32_t value, int32_t place,
                              const float point[4], int32_t bench_index);
void Actor_SendToMomentSpot(int32_t value, GAME_ACTOR* actor, int32_t moment, int32_t argument);

// The trace (null: off) hears the name of each step the return to the
// stand positions takes, in order.
void Actor_SetStandResetTrace(void (*trace)(const char* name, const GAME_ACTOR* actor));
void Actor_ResetToStandPositions();

void Actor_ExitStadiumIntroState(GAME_ACTOR* actor);
