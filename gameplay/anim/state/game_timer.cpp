/*
 * Runs a tree of clocks by recursion from one static root: each node scales the time it gets by
 * its rate and hands the result to its children, so a rate of 0.5 under another 0.5 passes on a
 * quarter of the frame time. A hold is marked on the descendants as well as on the node, so the
 * advance tests only a node's own flags. The links live inside the nodes and nothing here
 * allocates or frees, so an attached node must be detached before its memory goes away.
 */
#include "gameplay/anim/state/game_timer.h"

namespace game_timer_local {
GAME_TIMER_ROOT root{};

constexpr uint32_t kHeldAny = GAMETIMER_HELD | GAMETIMER_HELD_BY_ANCESTOR;

void AdvanceChildren(GameTimer* node, float d) {
  for (GameTimer* child = node->firstChild; child; child = child->next) GameTimer_Advance(child, d);
}
}  // namespace game_timer_local

void GameTimer_Init(GameTimer* node) {
  if (!node) return;
  node->firstChild = nullptr;
  node->parent = nullptr;
  node->next = nullptr;
  node->previous = nullptr;
  node->value = 0.0f;
  node->rate = 1.0f;
  node->timerFlags = GAMETIMER_LIVE | GAMETIMER_COUNTS_UP;
  node->stepped = 0.0f;
  node->exact = 0.0;
}

void GameTimer_Attach(GameTimer* node, GameTimer* parent) {
  if (!node) return;
  if (!parent) parent = &game_timer_local::root.timer;
  GameTimer* old_first = parent->firstChild;
  // The node must not be in a list already: its old neighbours would go on pointing at it while
  // its own links lead into the new list.
  node->next = old_first;
  node->parent = parent;
  parent->firstChild = node;
  if (old_first) old_first->previous = node;
}

void Anim_ClearTimerSubtree(GameTimer* node) {
  if (!node) return;
  GameTimer* child = node->firstChild;
  while (child) {
    GameTimer* next = child->next;  // cleared with the child
    Anim_ClearTimerSubtree(child);
    child = next;
  }
  node->firstChild = nullptr;
  node->parent = nullptr;
  node->next = nullptr;
  node->previous = nullptr;
  node->timerFlags = 0;
}

void GameTimer_Detach(GameTimer* node) {
  if (!node || !(node->timerFlags & GAMETIMER_LIVE)) return;
  // Without a previous sibling the node heads its parent's list, so the parent's pointer has to
  // move on instead. The root has neither and goes straight to the clearing.
  if (node->previous)
    node->previous->next = node->next;
  else if (node->parent && node->parent->firstChild == node)
    node->parent->firstChild = node->next;
  if (node->next) node->next->previous = node->previous;
  // This comes last because it wipes the links that the unlinking above reads.
  Anim_ClearTimerSubtree(node);
}

void GameTimer_Advance(GameTimer* node, float dt) {
  if (!node || (node->timerFlags & game_timer_local::kHeldAny)) return;
  const float d = node->rate * dt;
  const bool up = node->timerFlags & GAMETIMER_COUNTS_UP;
  if (node->timerFlags & GAMETIMER_EXACT_SUM) {
    // If a step left 12.5 and an owner then writes 0 to `value`, the two differ and the sum
    // restarts from 0 before d is added.
    if (node->value != node->stepped) node->exact = node->value;
    node->exact += up ? d : -d;
    node->value = node->stepped = static_cast<float>(node->exact);
  } else if (up) {
    node->value += d;
  } else {
    node->value -= d;
  }
  // Children get d without the direction: a parent that counts down by 0.5 s still moves a child
  // that counts up forward, by 0.5 s times the child's rate.
  game_timer_local::AdvanceChildren(node, d);
}

void GameTimer_SetInheritedHold(GameTimer* node) {
  if (!node) return;
  for (GameTimer* child = node->firstChild; child; child = child->next) {
    child->timerFlags |= GAMETIMER_HELD_BY_ANCESTOR;
    GameTimer_SetInheritedHold(child);
  }
}

void GameTimer_ClearInheritedHold(GameTimer* node) {
  if (!node) return;
  for (GameTimer* child = node->firstChild; child; child = child->next) {
    child->timerFlags &= ~GAMETIMER_HELD_BY_ANCESTOR;
    // A child with its own hold still holds everything below it, so the inherited flags there must
    // stay.
    if (!(child->timerFlags & GAMETIMER_HELD)) GameTimer_ClearInheritedHold(child);
  }
}

void GameTimer_Hold(GameTimer* node) {
  if (!node) return;
  const uint32_t flags = node->timerFlags;
  GameTimer_SetInheritedHold(node);
  node->timerFlags = flags | GAMETIMER_HELD;
}

void GameTimer_Release(GameTimer* node) {
  if (!node || !(node->timerFlags & GAMETIMER_HELD)) return;
  node->timerFlags &= ~GAMETIMER_HELD;
  if (node->timerFlags & GAMETIMER_HELD_BY_ANCESTOR) return;
  GameTimer_ClearInheritedHold(node);
}

GAME_TIMER_ROOT* GameTimer_GetRoot() { return &game_timer_local::root; }

void GameTimer_InitRoot() {
  // A clock still hanging under the old root would keep its live flag while
  // no root steps it, and the code that takes a clock up again only does so
  // for one that is not live.
  for (GameTimer* child = game_timer_local::root.timer.firstChild; child;) {
    GameTimer* next = child->next;
    Anim_ClearTimerSubtree(child);
    child = next;
  }
  GameTimer_Init(&game_timer_local::root.timer);
  game_timer_local::root.lastStep = 0.0f;
  game_timer_local::root.stepCount = 0;
}

void GameTimer_DetachRoot() { GameTimer_Detach(&game_timer_local::root.timer); }

void GameTimer_ResetTree() {
  // The detach leaves the root without children or flags; the init that follows makes it live
  // again.
  GameTimer_DetachRoot();
  GameTimer_InitRoot();
}

void GameTimer_StepRoot(float dt) {
  GAME_TIMER_ROOT& root = game_timer_local::root;
  GameTimer_Advance(&root.timer, dt);
  root.stepCount += 1;
  root.lastStep = dt;
}

float GameTimer_GetRootSeconds() { return game_timer_local::root.timer.value; }
float GameTimer_GetLastStep() { return game_timer_local::root.lastStep; }
int32_t GameTimer_GetStepCount() { return game_timer_local::root.stepCount; }
void GameTimer_SetRootSeconds(float seconds) { game_timer_local::root.timer.value = seconds; }
