// The gameplay initialisation of a match: run once by the game start after
// the match's packages are loaded and before the first gameplay frame. It
// clears the per-actor animation records, attaches them to the actors and
// then runs the game-start initialisers of the gameplay modules in a fixed
// order, most of them resolvers that bind their tables to the loaded
// animations and derive the values the choosers read every frame.
//
// The order is a table of steps, each naming the operation it runs. Only
// the attachment depends on the clearing before it (and the performer
// entry's override on its resolution); every other step works on its own
// module's tables, so the order only orders the lookups. A step whose
// module has nothing to resolve in this program yet runs nothing but is
// still traced, so that the trace always reads as the whole list.
//
// A trace hook, when set, is told each operation as its step comes up.
// Main thread only.
#pragma once
#include <cstdint>

// How a step's operation runs.
enum ANIM_INIT_HOW : int32_t {
  ANIM_INIT_RUNS = 0,      // called here
  ANIM_INIT_NOTHING = 1,   // its module has no tables or records here yet
};

struct ANIM_INIT_STEP {
  int32_t step;  // 1..71
  const char* name;
  ANIM_INIT_HOW how;
  void (*run)();  // null unless how is ANIM_INIT_RUNS
};
constexpr int32_t ANIM_INIT_STEP_COUNT = 71;

// The operations in order (several may share a step); count in out_count.
const ANIM_INIT_STEP* Anim_GetInitSteps(int32_t* out_count);

typedef void (*ANIM_INIT_TRACE)(const ANIM_INIT_STEP* step, void* user);
// Null removes the hook.
void Anim_SetInitTrace(ANIM_INIT_TRACE trace, void* user);

// What the last step asks of the arena (a layer above): unset, the arena's
// performer animations are not loaded.
struct ANIM_INIT_SERVICES {
  int32_t (*Arena_HasPerformerAnims)();
  void* (*Arena_GetPerformerEntry)(int32_t group, int32_t index);  // a resource whose first word is its name hash
};
void Anim_SetInitServices(const ANIM_INIT_SERVICES* services);
const ANIM_INIT_SERVICES& Anim_GetInitServices();

void Anim_InitGameplay();

// The shared tables' initialiser: its heading rows.
void Anim_ResolveSharedTables();

// The first animation graph of the dribbler graph context, set by the
// initialisation (null when none is loaded).
constexpr uint32_t ANIM_DRIBBLER_GRAPH_CONTEXT_HASH = 0x06055E36u;
const void* Anim_GetDribblerGraph();
