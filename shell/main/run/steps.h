// A fixed order as data. The shell's orders (the run from start-up to the
// main loop's end, the shutdown, the frame and module initialisation) are
// constant tables of steps, each checked against its named count, so an
// order is written out once and its trace tests read the names back from
// the table.
//
// A step has the name its trace hears, a condition read when the step is
// reached (null: always) and its call. Both get the order's own state, the
// record through which a step hands what it produced to the later ones.
#pragma once
#include <cstdint>

template <class STATE>
struct MAIN_STEP {
  const char* name;
  int (*when)(const STATE& state);
  void (*run)(STATE& state);
};

template <class STATE>
struct MAIN_STEP_LIST {
  const MAIN_STEP<STATE>* steps;
  int32_t count;
};

// Runs the steps in their order; the trace hears each name just before its
// call. A step that sets state.ended ends the order there.
template <class STATE>
void Main_RunSteps(MAIN_STEP_LIST<STATE> list, STATE& state, void (*trace)(const char* name)) {
  for (int32_t i = 0; i < list.count && !state.ended; ++i) {
    const MAIN_STEP<STATE>& step = list.steps[i];
    if (step.when && !step.when(state)) continue;
    if (trace) trace(step.name);
    step.run(state);
  }
}
