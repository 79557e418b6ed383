// The gameplay timer tree. Every gameplay clock (game clock, shot clock,
// backcourt count, possession and drill timers) is a node under one static
// root; advancing the root by the frame time advances every running node
// below it, each scaled by its own rate and its ancestors' rates. Holding a
// node freezes it and its whole subtree. Values never wrap or clamp here: a
// count-down clock goes below zero unless its owner stops it.
//
// The root also keeps the raw frame step of its last step (`lastStep`, the
// dt the animation runtime and the per-frame passes read, also while the
// root is held) and counts its steps. Main thread only.
#pragma once
#include <cstdint>

struct GameTimer {
  GameTimer* firstChild;
  GameTimer* parent;  // null for the root or a detached node
  GameTimer* next;
  GameTimer* previous;
  float value;  // seconds
  float rate;   // factor on the time reaching this node
  uint32_t timerFlags;
  // With GAMETIMER_EXACT_SUM, the running sum behind `value` (`value` is
  // its rounding); a `value` set from outside since the last step restarts
  // it.
  float stepped;  // `value` as the last step left it
  double exact;
};

// timerFlags bits.
constexpr uint32_t GAMETIMER_LIVE = 1u << 0;
constexpr uint32_t GAMETIMER_HELD = 1u << 1;            // held by itself
constexpr uint32_t GAMETIMER_HELD_BY_ANCESTOR = 1u << 2;
constexpr uint32_t GAMETIMER_COUNTS_UP = 1u << 3;       // else counts down
// Steps add up in double precision. A float sum of 60 Hz steps rounds the
// same way at every step within a power of two, so past 1024 s it runs
// 0.34% fast: a player's court time would gain seconds a game. The clocks
// that reset each period or possession keep their float sums.
constexpr uint32_t GAMETIMER_EXACT_SUM = 1u << 4;

struct GAME_TIMER_ROOT {
  GameTimer timer;
  float lastStep;     // raw dt of the last root step
  int32_t stepCount;  // root steps since the root's init
};

// Links cleared, value 0, rate 1, live and counting up.
void GameTimer_Init(GameTimer* node);
// Inserts the node as the first child of the parent (the root when null).
// The node's own `previous` is left as it is (null after init).
void GameTimer_Attach(GameTimer* node, GameTimer* parent);
// Unlinks a live node and dissolves its subtree: every node in it, the node
// itself last, ends with no links and no flags. Nothing for a node that is
// not live.
void GameTimer_Detach(GameTimer* node);
// Clears the links and flags of every node of the subtree, children first,
// then the node's own.
void Anim_ClearTimerSubtree(GameTimer* node);
// Nothing while held; otherwise moves the value by rate x dt in its direction
// and advances each child with the scaled time.
void GameTimer_Advance(GameTimer* node, float dt);
void GameTimer_Hold(GameTimer* node);
// Clears the node's own hold; unless an ancestor still holds it, the
// inherited hold is cleared down the subtree as far as nodes that hold
// themselves.
void GameTimer_Release(GameTimer* node);
void GameTimer_SetInheritedHold(GameTimer* node);
void GameTimer_ClearInheritedHold(GameTimer* node);

GAME_TIMER_ROOT* GameTimer_GetRoot();
// The root again at 0; the clocks under it are dissolved (no longer live).
void GameTimer_InitRoot();
void GameTimer_DetachRoot();
// The game start's reset of the whole tree: whatever the last game left
// under the root is dissolved, then the root starts again at 0.
void GameTimer_ResetTree();
// Advances the tree unless the root is held; records dt and counts the step
// in every case.
void GameTimer_StepRoot(float dt);
// The gameplay time: the root's value in seconds.
float GameTimer_GetRootSeconds();
// Sets the root's value (the game start and tests).
void GameTimer_SetRootSeconds(float seconds);
// The raw dt of the root's last step, and the steps since its init.
float GameTimer_GetLastStep();
int32_t GameTimer_GetStepCount();
