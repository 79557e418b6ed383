#include "gameplay/actors/transition.h"

const TRANSITION_LANE Actor_TransitionLanes[TRANSITION_LANE_KINDS] = {
    {{0.0f, 0.0f, 0.0f, 1.0f}, {{0.0f, -200.0f}, {0.0f, -200.0f}, {0.0f, -200.0f}}},
    {{-730.0f, 0.0f, 1272.0f, 1.0f}, {{-639.0f, 609.6f}, {-658.0f, 832.714f}, {-95.0f, 1249.0f}}},
    {{85.0f, 0.0f, 490.0f, 1.0f}, {{60.0f, 414.0f}, {60.0f, 833.0f}, {60.0f, 1249.0f}}},
    {{730.0f, 0.0f, 1272.0f, 1.0f}, {{639.0f, 609.6f}, {658.0f, 832.714f}, {95.0f, 1249.0f}}},
    {{-183.0f, 0.0f, -105.0f, 1.0f}, {}},
    {{91.0f, 0.0f, -488.0f, 1.0f}, {}},
};

namespace transition_local {
TransitionCoordinator g_coordinator = [] {
  TransitionCoordinator c{};
  c.option = TRANSITION_NO_BREAK;
  c.next_option_check = 3.4028235e38f;
  return c;
}();
}  // namespace transition_local

TransitionCoordinator* Actor_GetTransitionCoordinator() { return &transition_local::g_coordinator; }
