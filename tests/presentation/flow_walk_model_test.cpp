// Random fixture trees (fixed seeds) with random edge kinds, conditions,
// filters, cuts, times, skip presses and exit requests, run by the machine
// and by a plain model of the walk written here: both give the same trace
// of entries and exits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "presentation/flow/flow_state.h"

namespace flow_walk_model_test {

constexpr int32_t kStates = 10;
constexpr int32_t kMaxEdges = 4;
constexpr float kDt = 0.125f;

uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  return x ^ (x >> 16);
}

// Conditions and presses are functions of the frame: both runs see the
// same answers whenever and however often they ask.
uint32_t g_frame = 0;
int32_t g_press = 0;
template <uint32_t k>
int32_t Condition() {
  return static_cast<int32_t>(Hash(g_frame * 31u + k) & 1u);
}
const FLOW_CONDITION kConditions[] = {nullptr, &Condition<1>, &Condition<2>, &Condition<3>};

std::vector<std::string> g_trace;
void Trace(const FLOW_STATE* s, int32_t entered, int32_t code) {
  g_trace.push_back(entered ? "+" + std::to_string(s->id) : "-" + std::to_string(s->id) + ":" + std::to_string(code));
}

// Kinds: 0 plain (arms its countdown on entry), 1 sequence, 2 parent.
struct CONFIG {
  int32_t kind[kStates];
  float timeout[kStates], skip[kStates], arm[kStates];
  int32_t count[kStates];
  // Both runs read this one description: Build turns it into linked states, and MODEL walks the
  // indices directly. A target of -1 means none, a filter of 0 lets any code through, and
  // condition is an index into kConditions.
  struct EDGE {
    int32_t child, condition, cut, target, filter;
  } edges[kStates][kMaxEdges];
  int32_t root;
};

class RAND_PLAIN : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  void Enter() override {
    if (arm > 0.0f) {
      countdownArmed = 1;
      countdown = arm;
    }
  }
  void Update(float) override {}
  void Exit(int32_t) override {}
  float arm = 0.0f;
};
class RAND_SEQUENCE : public FLOW_STATE_SEQUENCE {
 public:
  using FLOW_STATE_SEQUENCE::FLOW_STATE_SEQUENCE;
  void Exit(int32_t) override {}
};
class RAND_PARENT : public FLOW_STATE_PARENT {
 public:
  using FLOW_STATE_PARENT::FLOW_STATE_PARENT;
  void Exit(int32_t) override {}
};

// Static, as the program's states are: one of each kind per slot.
std::vector<FLOW_STATE_TRANSITION> g_edges[kStates];
// The id equals the slot in all three arrays, so the trace names a state by the same number
// whatever kind the seed gives it.
RAND_PLAIN g_plain[kStates] = {
    {0, nullptr, 0, 0, 0}, {1, nullptr, 0, 0, 0}, {2, nullptr, 0, 0, 0}, {3, nullptr, 0, 0, 0}, {4, nullptr, 0, 0, 0},
    {5, nullptr, 0, 0, 0}, {6, nullptr, 0, 0, 0}, {7, nullptr, 0, 0, 0}, {8, nullptr, 0, 0, 0}, {9, nullptr, 0, 0, 0}};
RAND_SEQUENCE g_sequence[kStates] = {
    {0, nullptr, 0, 0, 0}, {1, nullptr, 0, 0, 0}, {2, nullptr, 0, 0, 0}, {3, nullptr, 0, 0, 0}, {4, nullptr, 0, 0, 0},
    {5, nullptr, 0, 0, 0}, {6, nullptr, 0, 0, 0}, {7, nullptr, 0, 0, 0}, {8, nullptr, 0, 0, 0}, {9, nullptr, 0, 0, 0}};
RAND_PARENT g_parent[kStates] = {
    {0, nullptr, 0, 0, 0}, {1, nullptr, 0, 0, 0}, {2, nullptr, 0, 0, 0}, {3, nullptr, 0, 0, 0}, {4, nullptr, 0, 0, 0},
    {5, nullptr, 0, 0, 0}, {6, nullptr, 0, 0, 0}, {7, nullptr, 0, 0, 0}, {8, nullptr, 0, 0, 0}, {9, nullptr, 0, 0, 0}};

FLOW_STATE* Real(const CONFIG& c, int32_t i) {
  if (i < 0) return nullptr;
  if (c.kind[i] == 1) return &g_sequence[i];
  if (c.kind[i] == 2) return &g_parent[i];
  return &g_plain[i];
}

// Rewires the static states for each seed. A target may be linked before its own turn in the loop,
// since only its address is needed. edges.data() is taken after the last emplace_back, which may
// move the vector's storage.
void Build(const CONFIG& c) {
  for (int32_t i = 0; i < kStates; ++i) {
    FLOW_STATE* s = Real(c, i);
    std::vector<FLOW_STATE_TRANSITION>& edges = g_edges[i];
    edges.clear();
    for (int32_t e = 0; e < c.count[i]; ++e) {
      const CONFIG::EDGE& d = c.edges[i][e];
      edges.emplace_back(kConditions[d.condition], d.cut ? Presentation_GetCutTransition() : nullptr,
                         Real(c, d.target));
      edges.back().isChild = d.child;
      edges.back().exitCodeFilter = d.filter;
    }
    s->transitions = edges.data();
    s->transitionCount = c.count[i];
    s->timeout = c.timeout[i];
    s->skipTime = c.skip[i];
    g_plain[i].arm = c.arm[i];
  }
}

// ---- the model ----
struct MODEL {
  struct STATE {
    int32_t active = 0, child_finished = 0, next = -1, parent = -1, child = -1, effect = 0;  // effect: 1 the cut
    int32_t index = 0, exit_requested = 0, armed = 0;
    float elapsed = 0, countdown = 0;
  } s[kStates];
  int32_t cut_from = -1, cut_code = 0;
  const CONFIG* c = nullptr;
  std::vector<std::string> trace;

  // Clears whatever a state still links to, successors and children first, because wiping the
  // state loses the links. The self tests and the depth limit end the recursion on a loop.
  void ResetChain(int32_t i, int32_t depth = 0) {
    if (i < 0 || depth > 64) return;
    if (s[i].next >= 0 && s[i].next != i) ResetChain(s[i].next, depth + 1);
    if (s[i].child >= 0 && s[i].child != i) ResetChain(s[i].child, depth + 1);
    s[i] = STATE{};
  }
  // Old links are cleared before the state itself is wiped. The entry is traced before Take, so a
  // sequence or parent, which takes its first edge within its own entry, shows as "+0" followed by
  // "+3" when that edge leads to child 3 without a cut.
  void Enter(int32_t i, int32_t parent) {
    ResetChain(s[i].next == i ? -1 : s[i].next);
    ResetChain(s[i].child == i ? -1 : s[i].child);
    s[i] = STATE{};
    s[i].active = 1;
    s[i].parent = parent;
    if (parent >= 0) {
      s[parent].child = i;
      s[parent].child_finished = 0;
    }
    trace.push_back("+" + std::to_string(i));
    if (c->kind[i] == 0) {
      if (c->arm[i] > 0) {
        s[i].armed = 1;
        s[i].countdown = c->arm[i];
      }
    } else {
      Take(i, 0);
    }
  }
  // Leaves from the deepest child upward with one code: for 0 over 3 and code 4 the trace is
  // "-3:4", then "-0:4". The parent learns of it through child_finished, and a cut still marked on
  // the state passes to its successor or, without one, to the parent.
  void Finish(int32_t i, int32_t code) {
    if (s[i].child >= 0) {
      const int32_t ch = s[i].child;
      if (ch != i && (s[ch].active || s[ch].effect)) Finish(ch, code);
      s[i].child = -1;
    }
    if (s[i].parent >= 0) {
      s[s[i].parent].child = -1;
      s[s[i].parent].child_finished = 1;
    }
    if (s[i].effect) {
      if (s[i].next >= 0) s[s[i].next].effect = s[i].effect;
      else if (s[i].parent >= 0) s[s[i].parent].effect = s[i].effect;
    }
    s[i].active = 0;
    s[i].child_finished = 0;
    trace.push_back("-" + std::to_string(i) + ":" + std::to_string(code));
  }
  // For an edge with a condition, a busy target, a child edge on a timeout (code 4) or a filter
  // for another code refuses it before the condition is asked. A filter of 2, for example, lets
  // only a skip press through.
  bool Valid(const CONFIG::EDGE& e, int32_t code) const {
    if (!e.condition) return true;
    if (e.target >= 0 && (s[e.target].active || s[e.target].effect)) return false;
    if (e.child && code == 4) return false;
    if (e.filter && e.filter != code) return false;
    return kConditions[e.condition]() != 0;
  }
  // The search resumes at index and does not go back, so an edge passed over or taken is not tried
  // again until the state is reset. When none is left, the state finishes with the code that led
  // here.
  void Take(int32_t i, int32_t code) {
    if (!s[i].active) return;
    const CONFIG::EDGE* taken = nullptr;
    for (; s[i].index < c->count[i]; ++s[i].index) {
      const CONFIG::EDGE& e = c->edges[i][s[i].index];
      const bool child_ok = !e.child || (s[i].child < 0 && !s[i].child_finished);
      const bool target_ok = e.target != i;
      if (child_ok && target_ok && Valid(e, code)) {
        taken = &e;
        break;
      }
    }
    if (!taken) {
      Finish(i, code);
      return;
    }
    ++s[i].index;
    s[i].child = taken->target >= 0 && taken->child ? taken->target : -1;
    s[i].next = taken->target >= 0 && !taken->child ? taken->target : -1;
    s[i].effect = taken->cut;
    if (taken->cut) {
      cut_from = i;
      cut_code = code;
      return;
    }
    HandOver(i, code);
  }
  // A child edge leaves i active and enters the target under it. Otherwise i finishes first and
  // the successor takes its place under the same parent, where Enter sets child_finished back to
  // 0, so the parent does not take the change for an ended child.
  void HandOver(int32_t i, int32_t code) {
    if (s[i].child >= 0) {
      Enter(s[i].child, i);
      return;
    }
    const int32_t next = s[i].next, parent = s[i].parent;
    Finish(i, code);
    if (next >= 0) Enter(next, parent);
  }
  bool CheckExits(int32_t i) {
    STATE& t = s[i];
    if (t.child < 0) {
      if (t.exit_requested) {
        t.exit_requested = 0;
        Take(i, 1);
        return true;
      }
      if (t.elapsed >= c->skip[i] && g_press) {
        Take(i, 2);
        return true;
      }
      // The countdown alone is not enough: armed at 0.6 it falls below zero on the fifth tick
      // (0.625 s), but elapsed first exceeds 1.0 on the ninth (1.125 s), and only then does code 3
      // apply.
      if (t.armed && t.elapsed > 1.0f && t.countdown <= 0.0f) {
        t.armed = 0;
        Take(i, 3);
        return true;
      }
    }
    if (t.elapsed >= c->timeout[i]) {
      Take(i, 4);
      return true;
    }
    return false;
  }
  void Tick(int32_t i, float dt) {
    // Read before the body runs, so a cut taken in this tick hands over in the next one. A parent
    // that inherits the mark from a finished child likewise sits out the next tick before it takes
    // another edge.
    const int32_t running = s[i].effect;
    if (s[i].active) {
      s[i].elapsed += dt;
      if (s[i].armed) s[i].countdown -= dt;
      if (s[i].child >= 0) Tick(s[i].child, dt);
      else if (!s[i].effect) CheckExits(i);
      if (s[i].active && c->kind[i] != 0 && s[i].child < 0 && !s[i].effect) {
        // Only a sequence forgets that its child finished and can so take another child edge; a
        // parent keeps the mark and is left with its edges that are not children.
        if (c->kind[i] == 1) s[i].child_finished = 0;
        Take(i, 0);
      }
    }
    if (s[i].effect && running) {
      // The cut: hands over once, then ends.
      if (cut_from >= 0) {
        const int32_t from = cut_from;
        // Cleared before HandOver, which may enter a sequence or parent that takes a cut of its
        // own and stores it here.
        cut_from = -1;
        HandOver(from, cut_code);
      }
      s[i].effect = 0;
    }
  }
  // Marks the deepest state, the one CheckExits looks at on the next tick. During a cut to a child
  // that is the target not yet entered, and its Enter wipes the request.
  void RequestExit(int32_t i) {
    for (int32_t d = 0; s[i].child >= 0 && s[i].child != i && d < 64; ++d) i = s[i].child;
    s[i].exit_requested = 1;
  }
};

CONFIG RandomConfig(uint32_t seed) {
  uint32_t r = seed * 2654435761u + 1u;
  auto draw = [&r](uint32_t n) {
    r = Hash(r + 0x9e3779b9u);
    return static_cast<int32_t>(r % n);
  };
  const float times[] = {0.0f, 0.25f, 0.5f, 1.0f, 2.0f, FLOW_NEVER};
  const float skips[] = {0.0f, 0.5f, FLOW_NEVER};
  const int32_t filters[] = {0, 0, 0, 2, 4};
  CONFIG c{};
  c.root = draw(2);
  for (int32_t i = 0; i < kStates; ++i) {
    c.kind[i] = i == c.root ? 1 + draw(2) : draw(3);
    c.timeout[i] = times[draw(6)];
    c.skip[i] = skips[draw(3)];
    c.arm[i] = c.kind[i] == 0 && draw(3) == 0 ? 0.6f : 0.0f;
    c.count[i] = 1 + draw(kMaxEdges);
    for (int32_t e = 0; e < c.count[i]; ++e) {
      CONFIG::EDGE& d = c.edges[i][e];
      // Targets lie further on: the tree never re-enters a running state.
      const int32_t later = kStates - 1 - i;
      // State 7 has later = 2 and aims at 8 or 9. State 9 has nothing further on, and the test of
      // later keeps draw from a modulo by zero.
      d.target = later > 0 && draw(5) ? i + 1 + draw(static_cast<uint32_t>(later)) : -1;
      d.child = d.target >= 0 && draw(3) != 0 ? 1 : 0;
      d.condition = draw(4);
      d.cut = draw(4) == 0;
      d.filter = filters[draw(5)];
    }
  }
  return c;
}

TEST(FLOW_WALK_MODEL, RandomTreesGiveTheModelsEntriesAndExits) {
  FLOW_SERVICES services{};
  services.Player_PollSkipPress = [](int32_t*, int32_t, int32_t) { return g_press; };
  Flow_SetServices(&services);
  Flow_SetTraceHook(&Trace);
  int32_t long_runs = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    const CONFIG c = RandomConfig(seed);
    Build(c);
    FLOW_STATE::ResetAll();
    MODEL m;
    m.c = &c;
    g_trace.clear();
    g_frame = 0;
    g_press = 0;
    FLOW_STATE* root = Real(c, c.root);
    FLOW_STATE::EnterState(root, nullptr);
    m.Enter(c.root, -1);
    for (uint32_t f = 1; f <= 160; ++f) {
      g_frame = f;
      g_press = Hash(f * 7u + seed) % 6u == 0u;
      if (Hash(f * 13u + seed) % 25u == 0u) {
        FLOW_STATE::RequestExit(root);
        m.RequestExit(c.root);
      }
      FLOW_STATE::Tick(root, kDt);
      m.Tick(c.root, kDt);
    }
    std::vector<std::string> ids;
    for (const std::string& t : m.trace) ids.push_back(t);
    ASSERT_EQ(g_trace, ids) << "seed " << seed;
    // A root alone gives two lines, its entry and its exit; six or more show that other states
    // took part.
    long_runs += g_trace.size() >= 6;
  }
  // The trees do more than enter and leave their root.
  EXPECT_GT(long_runs, 50);
  Flow_SetTraceHook(nullptr);
  Flow_SetServices(nullptr);
  FLOW_STATE::ResetAll();
}

}  // namespace flow_walk_model_test
