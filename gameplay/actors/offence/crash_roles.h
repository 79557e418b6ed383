// When a shot goes up, each player of the shooting team crashes the
// offensive glass, holds a safety spot or gets back on defence: one crash
// code per court slot, written from the side's rebounding tendency, the
// score, the clock and the players' distances, then turned into a
// behaviour on each player's stack. The same module places a side on the
// spots of a set formation, makes every actor stand still for a
// presentation hold and resets the offence module's per-game state at game
// start.
//
// Rebound reach: two two-level tables (rating sum, then the ball's
// distance from the attacked basket) give the sure-crash and the maybe-
// crash distance, and a three-point curve over the shot's situation value
// gives the rating offset. The module ships a small set (three rating rows,
// the sure distance below the maybe distance everywhere); a caller may set
// its own (Actor_SetCrashReach). Distances are planar centimetres. One draw
// per player decides between the two distances. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct UTIL_TABLE_ROW;
struct UTIL_TABLE_POINT;

// Crash codes, one per court slot 1..5.
constexpr int32_t CRASH_NONE = 0;
constexpr int32_t CRASH_BOARDS = 1;
constexpr int32_t CRASH_GET_BACK = 2;
constexpr int32_t CRASH_UNDECIDED = 3;  // the default rebound behaviour
constexpr int32_t CRASH_SAFETY_0 = 4;
constexpr int32_t CRASH_SAFETY_1 = 5;
constexpr int32_t CRASH_SAFETY_2 = 6;   // the deepest

struct CRASH_TABLE_ROW {
  float threshold;  // aggressiveness; the first row below it is taken
  int32_t crashers;
  int32_t safeties;
};
constexpr int32_t CRASH_TABLE_ROWS = 4;
extern const CRASH_TABLE_ROW Actor_CrashTable[CRASH_TABLE_ROWS];

struct ACTOR_CRASH_REACH {
  const UTIL_TABLE_ROW* const* sure;   // null-terminated rows by rating sum
  const UTIL_TABLE_ROW* const* maybe;
  const UTIL_TABLE_POINT* rating_offset;  // three points by situation value, or null
};
// The tables are referenced, not copied; null restores the shipped ones.
void Actor_SetCrashReach(const ACTOR_CRASH_REACH* reach);

// The five codes, slots 1..5 at 0..4.
int32_t* Actor_GetCrashCodes();
int32_t Actor_GetCrashCode(const GAME_ACTOR* actor);  // 0 outside slots 1..5
void Actor_AssignCrashRoles(TEAM_GAME_RECORD* team);
void Actor_PushCrashBehaviour(GAME_ACTOR* actor);

// Formation tables: spot index by place in the side's player list, spot
// number by spot index (0 free roam).
extern const int32_t Actor_FormationSpotIndex[5];
extern const int32_t Actor_FormationSpotNumber[6];
// spots: the formation's spot data; the side is +1 when spots[1] is
// positive, else -1. Each player becomes the holder of its spot index.
void Actor_PushSpotBehaviours(TEAM_GAME_RECORD* team, const float* spots, int32_t swap);
void Actor_PushStandingBehaviour();

// What the reset asks of the layers above gameplay. Without a table the
// overlay has nothing to reset.
struct ACTOR_OFFENCE_SERVICES {
  void (*reset_overlay)(int32_t argument);
};
// The table is copied; null restores the world without an overlay.
void Actor_SetOffenceServices(const ACTOR_OFFENCE_SERVICES* services);
const ACTOR_OFFENCE_SERVICES& Actor_GetOffenceServices();
// The trace (null: off) hears the name of each reset step's call.
void Actor_SetOffenceResetTrace(void (*trace)(const char* name));
// The module's four per-game counters.
int32_t* Actor_GetOffenceCounters();
void Actor_ResetOffenceModule();
