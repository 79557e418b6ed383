// A timed state graph: one float value moved through states that hold it
// for a random time and timed transitions that ramp it to another level.
// When a state's hold runs out a weighted chance (or the owner's callback)
// picks the next transition; an owner may request one of eight targets,
// and each state's routes lead towards it. Arena scene code animates its
// actors' values with it. Draws come from the engine's global generator.
// Main thread.
#pragma once
#include <cstdint>

constexpr uint8_t TIMED_ROUTE_NONE = 0xFF;
constexpr uint8_t TIMED_ROUTE_STATE = 0x80;  // set: straight to a state; clear: a transition
constexpr int32_t TIMED_ROUTE_TARGETS = 8;
constexpr int32_t TIMED_CHOICES = 4;

// (user data, the position of the state's first straight route, 8 without
// one) -> a choice (clamped to 0..3).
using TIMED_CHOICE_CALLBACK = int32_t (*)(void* user, int32_t first_straight_route);

struct TIMED_STATE_ROW {
  float value;
  float min_hold;
  float max_hold;
  uint8_t next[TIMED_CHOICES];     // transition of each choice
  uint8_t weights[TIMED_CHOICES];  // their sum is not 0 unless there is a callback
  uint8_t routes[TIMED_ROUTE_TARGETS];
  TIMED_CHOICE_CALLBACK choose;    // null: the weights choose
};

struct TIMED_TRANSITION_ROW {
  float start;
  float end;
  float rate;  // per second
  uint8_t next_state;
};

struct TIMED_STATE_GRAPH {
  const TIMED_STATE_ROW* states;
  const TIMED_TRANSITION_ROW* transitions;
  uint8_t target;            // current
  uint8_t requested_target;  // the owner writes it
  uint8_t moving;
  uint8_t index;  // a state, or a transition while moving
  float value;
  float hold;
  float time_in_state;
  void* user;
};

void Audio_InitTimedGraph(TIMED_STATE_GRAPH* graph, const TIMED_STATE_ROW* states,
                          const TIMED_TRANSITION_ROW* transitions, void* user);
void Audio_UpdateTimedGraph(TIMED_STATE_GRAPH* graph, float dt);
