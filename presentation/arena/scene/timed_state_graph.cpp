/*
 * Moves one value through holds and ramps, spending each time step across as many of them as it
 * covers. The index names a state or a transition depending on the moving flag, so both are set
 * together by the two entry helpers. Initialise first, which enters state 0, then update
 * regularly; the owner steers by writing the requested target in between.
 */
#include "presentation/arena/scene/timed_state_graph.h"

#include "engine/math/random.h"

namespace timed_state_graph_local {

float RandomHold(const TIMED_STATE_ROW& s) {
  const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetRandomGenerator().Next()));
  return s.min_hold + r * (s.max_hold - s.min_hold);
}

void EnterState(TIMED_STATE_GRAPH* g, uint8_t state) {
  g->moving = 0;
  g->index = state;
  g->value = g->states[state].value;
  g->hold = RandomHold(g->states[state]);
}

void StartTransition(TIMED_STATE_GRAPH* g, uint8_t transition) {
  g->moving = 1;
  g->index = transition;
  g->value = g->transitions[transition].start;
  g->hold = 0.0f;
}

int32_t FirstStraightRoute(const TIMED_STATE_ROW& s) {
  // The none marker 0xFF also has the state bit 0x80 set, so it must be ruled out separately. The
  // result is the target's position, not the state's number.
  for (int32_t t = 0; t < TIMED_ROUTE_TARGETS; ++t)
    if (s.routes[t] != TIMED_ROUTE_NONE && (s.routes[t] & TIMED_ROUTE_STATE)) return t;
  return TIMED_ROUTE_TARGETS;
}

int32_t Choose(const TIMED_STATE_GRAPH* g, const TIMED_STATE_ROW& s) {
  if (s.choose) {
    const int32_t c = s.choose(g->user, FirstStraightRoute(s));
    return c < 0 ? 0 : (c > TIMED_CHOICES - 1 ? TIMED_CHOICES - 1 : c);
  }
  // Weights 1, 2, 0, 1 give bounds 1, 3, 3 and sum 4: a draw of 1 picks choice 0, 2 or 3 picks 1,
  // and 4 picks 3. Choice 2, with weight 0, is never picked.
  const uint32_t w0 = s.weights[0], w1 = w0 + s.weights[1], w2 = w1 + s.weights[2], sum = w2 + s.weights[3];
  if (sum == 0) return 0;  // a table without weights or callback: the first choice
  const uint32_t r = static_cast<uint32_t>(Util_GetRandomGenerator().Next()) % sum + 1;
  return r <= w0 ? 0 : (r <= w1 ? 1 : (r <= w2 ? 2 : 3));
}

}  // namespace timed_state_graph_local

namespace TSG = timed_state_graph_local;

void Audio_InitTimedGraph(TIMED_STATE_GRAPH* graph, const TIMED_STATE_ROW* states,
                          const TIMED_TRANSITION_ROW* transitions, void* user) {
  *graph = TIMED_STATE_GRAPH{};
  graph->states = states;
  graph->transitions = transitions;
  graph->user = user;
  TSG::EnterState(graph, 0);
  graph->time_in_state = 0.0f;
}

void Audio_UpdateTimedGraph(TIMED_STATE_GRAPH* g, float dt) {
  if (!g || !g->states || !g->transitions) return;
  g->time_in_state += dt;
  while (dt > 0.0f) {
    if (g->moving) {
      const TIMED_TRANSITION_ROW& t = g->transitions[g->index];
      const bool rising = t.end > t.start;
      g->value += rising ? t.rate * dt : -t.rate * dt;
      if (rising ? g->value <= t.end : g->value >= t.end) return;
      // Past the end: the time beyond it goes on in the next state.
      const float overshoot = rising ? g->value - t.end : t.end - g->value;
      TSG::EnterState(g, t.next_state);
      // With end 1 and rate 2, a value reaching 1.1 is 0.1 too far, so 0.05 seconds go on into the
      // next state. A rate of 0 leaves no time over and avoids the division.
      dt = t.rate > 0.0f ? overshoot / t.rate : 0.0f;
      continue;
    }
    const TIMED_STATE_ROW& s = g->states[g->index];
    const uint8_t requested =
        g->requested_target < TIMED_ROUTE_TARGETS ? s.routes[g->requested_target] : TIMED_ROUTE_NONE;
    // A target with no route here is an owner's table fault: the state
    // holds on as if nothing were requested, rather than freezing.
    if (g->requested_target != g->target && requested != TIMED_ROUTE_NONE) {
      const uint8_t route = requested;
      if (route & TIMED_ROUTE_STATE) {
        // Route 0x83 enters state 3 at once. The remaining time counts towards time_in_state, not
        // against the new hold.
        TSG::EnterState(g, route & 0x7F);
        g->target = g->requested_target;
        g->time_in_state = dt;
        return;
      }
      // The current target is unchanged here, so the request is looked up again in the state this
      // transition ends in; a target can thus be reached over several hops.
      TSG::StartTransition(g, route);
      continue;
    }
    const int32_t straight = TSG::FirstStraightRoute(s);
    const uint8_t current = g->target < TIMED_ROUTE_TARGETS ? s.routes[g->target] : TIMED_ROUTE_NONE;
    if (straight < TIMED_ROUTE_TARGETS && current != TIMED_ROUTE_NONE && !(current & TIMED_ROUTE_STATE)) {
      TSG::StartTransition(g, current);
      g->target = static_cast<uint8_t>(straight);
      continue;
    }
    g->hold -= dt;
    if (g->hold > 0.0f) return;
    // A hold of 0.3 with a step of 0.5 leaves 0.2 for the transition that follows.
    dt = -g->hold;
    TSG::StartTransition(g, s.next[TSG::Choose(g, s)]);
  }
}
