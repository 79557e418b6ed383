/*
 * Checks and binds the crowd's animation state machines, runs the animation slots over two of
 * them, and passes the slots through the replay stream. A slot plays its state's clip, may hold on
 * the last moment, then moves to a target of the kind it is heading for or takes the first step of
 * a shortest path to another kind. The machines must be set before the slots start, and clips
 * resolved before that too, or the starting times come out as 0. The run, the path-search scratch
 * and the replay channel share one global state, and starting or resetting replaces the run in
 * progress.
 */
#include "presentation/arena/crowd/crowd_fsm.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "presentation/arena/crowd/crowd_pose.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"

namespace crowd_fsm_local {

// The machines are only pointed to; nothing here frees them. A forced kind of -1 means none, and
// linked tells whether the replay holds a pointer to the channel, which must then stay in place.
struct STATE {
  CROWDANIM_FSM* machines[2] = {nullptr, nullptr};
  CROWD_ANIM_SLOT slots[CROWD_SLOT_COUNT] = {};
  int32_t on = 0;
  int32_t slot_limit = 0;
  int32_t forced_kind = -1;
  // Path-search scratch, sized by both machines at start.
  std::vector<int32_t> previous;
  std::vector<int32_t> queue;
  std::vector<uint16_t> depth;
  // The slots' replay channel, linked while the slots run.
  REPLAY_CHANNEL channel{};
  int32_t linked = 0;
};
STATE g;
CROWD_ANIM_SERVICES services;

// Every random choice here draws from this one generator, so adding or removing a draw shifts the
// results of later ones.
uint32_t Next() { return static_cast<uint32_t>(Util_GetRandomGenerator().Next()); }
float NextFloat() { return Util_RandomBitsToFloat(Next()); }

template <typename T>
T* StoredTarget(const uint32_t* field) {
  return reinterpret_cast<T*>(Util_SelfRelativeTarget(field, *field));
}

// Null means there is no way onward: the state or its list index is out of range. Callers then
// stay put or report no choice.
const CROWDANIM_FSM_LIST* ListOf(const CROWDANIM_FSM& fsm, int32_t state) {
  if (state < 0 || state >= fsm.state_count) return nullptr;
  const int32_t li = Arena_GetStateListIndex(fsm.states.get()[state]);
  if (li < 0 || li >= fsm.list_count) return nullptr;
  return &fsm.lists.get()[li];
}

const ANIM_CLIP* ClipOf(const CROWDANIM_FSM_STATE& s, bool mirrored) {
  return mirrored ? s.mirror_anim.get() : s.anim.get();
}

// A missing clip counts as 0 seconds long, so a slot in such a state is due to move on at its next
// update.
float DurationOf(const CROWDANIM_FSM* fsm, int32_t state, bool mirrored) {
  if (!fsm || state < 0 || state >= fsm->state_count) return 0.0f;
  const ANIM_CLIP* clip = ClipOf(fsm->states.get()[state], mirrored);
  return clip ? clip->duration : 0.0f;
}

CROWDANIM_FSM* MachineOf(const CROWD_ANIM_SLOT* slot) {
  return slot && (slot->machine == 0 || slot->machine == 1) ? g.machines[slot->machine] : nullptr;
}

bool Mirrored(const CROWD_ANIM_SLOT* slot) { return (slot->flags & 1u) != 0; }

// A record shorter than the 60 slot words is ignored.
void PlayBackChannel(REPLAY_STREAM*, const void* a, uint32_t la, const void* b, uint32_t lb, float fraction) {
  constexpr uint32_t kBytes = CROWD_SLOT_COUNT * 4;
  // Both records must be long enough, since playback works between the two. The copies below give
  // it aligned words whatever the address of the record bytes.
  if (la < kBytes || lb < kBytes) return;
  uint32_t wa[CROWD_SLOT_COUNT], wb[CROWD_SLOT_COUNT];
  std::memcpy(wa, a, kBytes);
  std::memcpy(wb, b, kBytes);
  Arena_PlayBackCrowdSlots(wa, wb, fraction);
}

// Running weighted choice: the sum adds each weight; while it is 0 the
// candidate is taken, else it replaces the choice when w / sum beats a
// fresh draw.
struct WEIGHED {
  int32_t choice = -1;
  int32_t sum = 0;
  // Weights 3 and 1 end up chosen 3/4 and 1/4 of the time: the first has 3/3 and is taken, the
  // second replaces it with chance 1/4. The while_zero value lets callers decide what a run of
  // zero weights answers.
  void Weigh(int32_t candidate, int32_t w, int32_t while_zero) {
    sum += w;
    if (sum == 0)
      choice = while_zero;
    else if (static_cast<float>(w) / static_cast<float>(sum) > NextFloat())
      choice = candidate;
  }
};

// Breadth-first search from the slot's state for a state of the kind
// (kind >= 0) or the state itself (kind < 0). Answers the first step and,
// in goal and goal_depth, where the chosen path ends (-1 without a path).
int32_t Search(const CROWDANIM_FSM& fsm, int32_t from, int32_t kind, int32_t state, int32_t* goal,
               int32_t* goal_depth) {
  *goal = -1;
  *goal_depth = -1;
  const int32_t n = fsm.state_count;
  // Starting the slots sizes the scratch for both machines together. It grows here only for a
  // search made without that, such as one before any start.
  if (static_cast<int32_t>(g.previous.size()) < n) {
    g.previous.resize(n);
    g.queue.resize(n);
    g.depth.resize(n);
  }
  // Depth 0xFFFF marks a state not reached yet, and a previous of -1 marks a first step, where the
  // walk back ends.
  for (int32_t i = 0; i < n; ++i) {
    g.previous[i] = -1;
    g.queue[i] = -1;
    g.depth[i] = 0xFFFF;
  }
  const CROWDANIM_FSM_STATE* states = fsm.states.get();
  // One search serves both uses: a kind below 0 switches from matching kinds to matching the one
  // state.
  auto matches = [&](int32_t t) { return kind >= 0 ? Arena_GetStateKind(states[t]) == kind : t == state; };
  const CROWDANIM_FSM_LIST* list = ListOf(fsm, from);
  if (!list) return from;
  int32_t tail = 0;
  WEIGHED w;
  const uint16_t* targets = list->targets.get();
  for (int32_t i = 0; i < Arena_GetListCount(*list); ++i) {
    const int32_t t = targets[i];
    // A target outside the machine ends the whole search, and the caller gets its own state back.
    if (t >= n) return from;
    // A target listed twice is queued once.
    if (g.depth[t] != 0) {
      if (tail >= n) return from;
      g.depth[t] = 0;
      g.queue[tail++] = t;
    }
    // This stands outside the queueing test, so a target listed twice is weighed twice and its
    // chance grows accordingly.
    if (matches(t)) {
      if (kind < 0) {
        *goal = t;
        *goal_depth = 0;
        return t;
      }
      w.Weigh(t, Arena_GetStateWeight(states[t]), t);
    }
  }
  if (w.choice >= 0) {
    *goal = w.choice;
    *goal_depth = 0;
    return w.choice;
  }
  int32_t head = 0;
  for (int32_t level = 1;; ++level) {
    // The queue's end is fixed before the level is walked, so states added during it belong to the
    // next level. An empty level means everything reachable was seen without a match.
    const int32_t level_end = tail;
    if (head == level_end) return from;
    WEIGHED lw;
    for (; head < level_end; ++head) {
      const int32_t s = g.queue[head];
      const CROWDANIM_FSM_LIST* l = ListOf(fsm, s);
      if (!l) continue;
      const uint16_t* ts = l->targets.get();
      const int32_t nd = g.depth[s] + 1;
      for (int32_t i = 0; i < Arena_GetListCount(*l); ++i) {
        const int32_t t = ts[i];
        if (t >= n) return from;
        if (g.depth[t] > nd) {
          if (tail >= n) return from;
          g.depth[t] = static_cast<uint16_t>(nd);
          g.previous[t] = s;
          g.queue[tail++] = t;
          // A state is queued once, at its smallest depth, so the queue never needs more entries
          // than the machine has states.
          if (matches(t)) lw.Weigh(t, Arena_GetStateWeight(states[t]), t);
        } else if (g.depth[t] == nd && (Next() & 1u) == 0) {
          // An equally short path: a random tie-break takes the new link;
          // the state is already queued at this depth, so once is enough.
          g.previous[t] = s;
          if (matches(t)) lw.Weigh(t, Arena_GetStateWeight(states[t]), t);
        }
      }
    }
    // The choice waits until the whole level is done, so equally near matches compete by weight
    // and longer paths never do.
    if (lw.choice >= 0) {
      *goal = lw.choice;
      *goal_depth = level;
      // Walks back from the goal to the first step. For a path from 2 through 5 to 9, previous[9]
      // is 5 and previous[5] is -1, so 5 is returned with goal 9 and goal depth 1.
      int32_t at = lw.choice;
      while (g.previous[at] >= 0) at = g.previous[at];
      return at;
    }
  }
}

}  // namespace crowd_fsm_local
namespace CFL = crowd_fsm_local;

int32_t Arena_CheckCrowdAnimFsm(const uint8_t* blob, uint64_t size) {
  if (!blob || size < sizeof(CROWDANIM_FSM) || size > 0xFFFFFFFFull) return 0;
  if (reinterpret_cast<uintptr_t>(blob) & 3u) return 0;
  const auto* words = reinterpret_cast<const uint32_t*>(blob);
  // The header is read as words: states offset, state count, lists offset, list count. Counts with
  // the top bit set turn negative and fail the test below.
  const int32_t n = static_cast<int32_t>(words[1]);
  const int32_t lists = static_cast<int32_t>(words[3]);
  if (n <= 0 || n > 0x10000 || lists <= 0 || lists > 0x10000) return 0;
  // A zero offset is refused for states and lists, because a machine needs at least one of each.
  if (!words[0] || !Util_CheckSelfRelative(words + 0, blob, size, uint64_t(n) * sizeof(CROWDANIM_FSM_STATE), 4))
    return 0;
  if (!words[2] || !Util_CheckSelfRelative(words + 2, blob, size, uint64_t(lists) * sizeof(CROWDANIM_FSM_LIST), 4))
    return 0;
  // Binding writes the header, every list's target field and every state's
  // two clip references: the regions it writes may not overlap anything
  // else it checked, or a write would change what was checked.
  const uint64_t states_at = static_cast<uint64_t>(CFL::StoredTarget<const uint8_t>(words + 0) - blob);
  const uint64_t lists_at = static_cast<uint64_t>(CFL::StoredTarget<const uint8_t>(words + 2) - blob);
  const uint64_t states_end = states_at + uint64_t(n) * sizeof(CROWDANIM_FSM_STATE);
  const uint64_t lists_end = lists_at + uint64_t(lists) * sizeof(CROWDANIM_FSM_LIST);
  // The ranges are half-open, so regions that touch end to end count as apart.
  auto apart = [](uint64_t a0, uint64_t a1, uint64_t b0, uint64_t b1) { return a1 <= b0 || b1 <= a0; };
  if (!apart(0, sizeof(CROWDANIM_FSM), states_at, states_end) || !apart(0, sizeof(CROWDANIM_FSM), lists_at, lists_end) ||
      !apart(states_at, states_end, lists_at, lists_end))
    return 0;
  const auto* states = CFL::StoredTarget<const CROWDANIM_FSM_STATE>(words + 0);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t li = Arena_GetStateListIndex(states[i]);
    if (li < 0 || li >= lists) return 0;
  }
  const auto* list = CFL::StoredTarget<const CROWDANIM_FSM_LIST>(words + 2);
  for (int32_t i = 0; i < lists; ++i) {
    const int32_t count = Arena_GetListCount(list[i]);
    // Arena_PickNextCrowdState collects candidates in a stack array of this size, so a longer list
    // would run past it.
    if (count > CROWDANIM_MAX_TARGETS) return 0;
    const auto* field = reinterpret_cast<const uint32_t*>(&list[i].targets);
    // An empty list may leave its field at zero; one with entries may not.
    if (count > 0 && !*field) return 0;
    if (*field && !Util_CheckSelfRelative(field, blob, size, uint64_t(count) * 2u, 2)) return 0;
    if (count > 0) {
      const uint64_t at = static_cast<uint64_t>(CFL::StoredTarget<const uint8_t>(field) - blob);
      const uint64_t end = at + uint64_t(count) * 2u;
      if (!apart(0, sizeof(CROWDANIM_FSM), at, end) || !apart(states_at, states_end, at, end) ||
          !apart(lists_at, lists_end, at, end))
        return 0;
      // Picking the next state indexes the state table with these targets without a further test,
      // so each must name a real state.
      const auto* targets = CFL::StoredTarget<const uint16_t>(field);
      for (int32_t k = 0; k < count; ++k)
        if (targets[k] >= n || targets[k] >= CROWDANIM_MAX_STATES) return 0;
    }
    // An infinite or undefined hold would never count down below zero and could leave a slot
    // frozen at the end of its clip.
    if (!std::isfinite(list[i].min_hold) || !std::isfinite(list[i].max_hold)) return 0;
  }
  return 1;
}

CROWDANIM_FSM* Arena_FixUpCrowdAnimFsm(uint8_t* blob, uint64_t size) {
  if (!blob || !Window_Contains(blob, size ? size : 1) || !Arena_CheckCrowdAnimFsm(blob, size)) return nullptr;
  auto* fsm = reinterpret_cast<CROWDANIM_FSM*>(blob);
  Util_FixUpSelfRelative(&fsm->states.offset);
  Util_FixUpSelfRelative(&fsm->lists.offset);
  // The lists can be reached through get() only after their own field is fixed up, so the header
  // fields come first and the target fields second.
  CROWDANIM_FSM_LIST* lists = fsm->lists.get();
  for (int32_t i = 0; i < fsm->list_count; ++i) Util_FixUpSelfRelative(&lists[i].targets.offset);
  CROWDANIM_FSM_STATE* states = fsm->states.get();
  for (int32_t i = 0; i < fsm->state_count; ++i) {
    // The stored words are not valid clip references. They stay null until Arena_ResolveCrowdAnims
    // looks the clips up by hash.
    states[i].anim = nullptr;
    states[i].mirror_anim = nullptr;
  }
  return fsm;
}

int CROWDANIM_FSM_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  if (!item || !header) return 0;
  uint32_t size = 0;
  uint8_t* data = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  if (!data) return 0;
  return Arena_FixUpCrowdAnimFsm(data, size) ? 1 : 0;
}

void Arena_SetCrowdAnimServices(const CROWD_ANIM_SERVICES* services) {
  // Null clears every service. Users test each pointer before calling and otherwise fall back on
  // level 0, play type 0 or the wanted kind.
  CFL::services = services ? *services : CROWD_ANIM_SERVICES{};
}

void Arena_SetCrowdFsms(CROWDANIM_FSM* machine0, CROWDANIM_FSM* machine1) {
  CFL::g.machines[0] = machine0;
  CFL::g.machines[1] = machine1;
}

CROWDANIM_FSM* Arena_GetCrowdFsm(int32_t which) { return which == 0 || which == 1 ? CFL::g.machines[which] : nullptr; }

int32_t Arena_ResolveCrowdAnims(CROWDANIM_FSM* fsm) {
  if (!fsm) return 0;
  // The answer is 1 only when every state has both its clips. One miss does not end the loop, so
  // the rest are still filled in, and the call can be repeated later to look everything up again.
  int32_t all = 1;
  CROWDANIM_FSM_STATE* states = fsm->states.get();
  for (int32_t i = 0; i < fsm->state_count; ++i) {
    auto find = [](uint32_t hash) {
      return static_cast<ANIM_CLIP*>(
          Util_FindResource(KZRESOURCE_DATA_KIND, CROWDANIM_CONTEXT, hash, CROWDANIM_CLIP_TYPE, 0, nullptr, 0));
    };
    ANIM_CLIP* a = find(states[i].anim_hash);
    ANIM_CLIP* m = find(states[i].mirror_hash);
    // A clip outside the window cannot be kept in a 32-bit reference.
    states[i].anim = a && Window_Contains(a) ? a : nullptr;
    states[i].mirror_anim = m && Window_Contains(m) ? m : nullptr;
    if (!states[i].anim || !states[i].mirror_anim) all = 0;
  }
  return all;
}

void Arena_ResetCrowdSlots() {
  auto& g = CFL::g;
  // The machines and the services survive a reset; only the run itself is cleared.
  std::memset(g.slots, 0, sizeof g.slots);
  // A reset ends the run, so its channel goes too: a later start would
  // otherwise clear a channel still in the replay's list.
  if (g.linked) Replay_UnlinkChannel(&g.channel);
  g.linked = 0;
  g.on = 0;
  g.slot_limit = 0;
  g.forced_kind = -1;
}

uint32_t Arena_GetCrowdMachineName(int32_t mode, int32_t machine) {
  static constexpr uint32_t kNames[3][2] = {
      {0x4F73C815u, 0x96AFBF00u}, {0xBC85C99Fu, 0x881D23C4u}, {0xFA0DA13Cu, 0x1EF69827u}};
  return mode >= 0 && mode < 3 && (machine == 0 || machine == 1) ? kNames[mode][machine] : 0;
}

int32_t Arena_StartCrowdSlots(int32_t contest, int32_t (*prototype_fsm)(int32_t), void* (*skeleton)(int32_t)) {
  auto& g = CFL::g;
  // The reset comes before the machine test, so a failed start still ends an earlier run.
  Arena_ResetCrowdSlots();
  if (!g.machines[0] || !g.machines[1]) return 0;
  g.slot_limit = CROWD_SLOT_COUNT;
  const int32_t total = g.machines[0]->state_count + g.machines[1]->state_count;
  g.previous.assign(total, -1);
  g.queue.assign(total, -1);
  g.depth.assign(total, 0xFFFF);
  for (int32_t j = 0; j < CROWD_SLOT_COUNT; ++j) {
    CROWD_ANIM_SLOT& s = g.slots[j];
    s.index = j;
    s.machine = prototype_fsm ? (prototype_fsm(j) ? 1 : 0) : 0;
    // Even slots play the mirrored clips and odd slots the plain ones.
    s.flags = (j % 2 == 0) ? 1u : 0u;
    const CROWDANIM_FSM& fsm = *g.machines[s.machine];
    if (!contest) {
      s.heading_kind = 7;
      s.state = 0;
      // The k-th match replaces the choice with chance 1/k, so three matches each end up with a
      // third. Without any match the slot keeps state 0.
      int32_t seen = 0;
      for (int32_t i = 1; i < fsm.state_count; ++i)
        if (Arena_GetStateKind(fsm.states.get()[i]) == 7 && CFL::Next() % static_cast<uint32_t>(++seen) == 0)
          s.state = i;
    } else {
      s.heading_kind = 6;
      s.state = fsm.state_count > 1 ? 1 : 0;
      // Without a kind-6 target the slot keeps state 1.
      const int32_t next = Arena_PickNextCrowdState(&s);
      if (next >= 0) s.state = next;
    }
    const float r = CFL::NextFloat();
    const float d = CFL::DurationOf(&fsm, s.state, CFL::Mirrored(&s));
    // Starting at a random point keeps the slots out of step, and the 0.1 keeps the start short of
    // the clip's end. With r = 0.5 and a 3-second clip the time is 0.5 x 2.9 = 1.45. A clip under
    // 0.1 seconds gives a negative value, cleared below.
    s.time = r * (d - 0.1f);
    if (s.time < 0.0f) s.time = 0.0f;
    s.hold = CROWD_NO_TIMER;
    s.delay = CROWD_NO_TIMER;
    s.accepted_kind = s.heading_kind;
    s.skeleton = skeleton ? skeleton(j) : nullptr;
    // The same draw sets the scale, between 0.86 and 0.98, so slots that begin later in their clip
    // are also larger.
    s.scale = 0.86f + r * 0.12f;
  }
  g.channel = REPLAY_CHANNEL{};
  // The channel is filled in before it is linked, since the replay works from the linked
  // structure.
  g.channel.id = CROWD_SLOTS_CHANNEL_ID;
  g.channel.apply.pair = &CFL::PlayBackChannel;
  g.linked = Replay_LinkChannel(&g.channel, 0);
  g.on = 1;
  return 1;
}

void Arena_StopCrowdAnimation() {
  auto& g = CFL::g;
  // Stopping leaves the slots, the slot limit and the machines as they were, so the last states
  // can still be read. Arena_ResetCrowdSlots clears the slots.
  if (!g.on) return;
  g.previous.clear();
  g.queue.clear();
  g.depth.clear();
  if (g.linked) Replay_UnlinkChannel(&g.channel);
  g.linked = 0;
  g.on = 0;
}

int32_t Arena_IsCrowdAnimationOn() { return CFL::g.on; }
int32_t Arena_GetCrowdSlotLimit() { return CFL::g.slot_limit; }

void Arena_UpdateCrowdSlots(int32_t mood, float dt) {
  auto& g = CFL::g;
  if (!g.on) return;
  uint32_t* record = static_cast<uint32_t*>(Replay_ReserveKeyframe(&g.channel, CROWD_SLOT_COUNT * 4));
  for (int32_t j = 0; j < CROWD_SLOT_COUNT; ++j) {
    CROWD_ANIM_SLOT* s = &g.slots[j];
    // Recording comes before the slot advances, so the keyframe holds the moment at the start of
    // this step. Without a reserved record the slots still advance.
    if (record) {
      const CROWDANIM_FSM_STATE* st = Arena_GetFsmState(s->machine, s->state);
      float t = s->time;
      // States with bit 29 set record the time left in the clip instead of the time played.
      if (st && (st->flags & (1u << 29))) t = Arena_GetSlotStateDuration(s) - s->time;
      const uint32_t ticks = t > 0.0f ? static_cast<uint32_t>(t * 60.0f) : 0u;
      // The low 10 bits hold the state and the rest the time in 60ths of a second: 1.5 seconds in
      // state 5 is 90 x 1024 + 5 = 92165.
      record[j] = (ticks << 10) | (static_cast<uint32_t>(s->state) & 0x3FFu);
    }
    Arena_UpdateCrowdSlot(s, mood, dt, 1);
  }
}

void Arena_UpdateCrowdSlot(CROWD_ANIM_SLOT* slot, int32_t mood, float dt, int32_t wanted) {
  CROWDANIM_FSM* fsm = CFL::MachineOf(slot);
  if (!fsm) return;
  slot->time += dt;
  if (slot->delay != CROWD_NO_TIMER) slot->delay -= dt;
  const float d = CFL::DurationOf(fsm, slot->state, CFL::Mirrored(slot));
  // Until the clip has played out nothing else changes; what follows handles only a slot at its
  // end.
  if (slot->time < d) return;
  // Only the first step of the path is taken, and the heading kind becomes that step's kind rather
  // than the goal's. The next decision therefore compares against where the slot really is and
  // searches again if needed.
  auto head_for = [&](int32_t kind) {
    const int32_t next = Arena_FindPathToKind(slot, kind);
    slot->state = next;
    slot->heading_kind = Arena_GetStateKind(fsm->states.get()[next]);
  };
  if (slot->hold != CROWD_NO_TIMER) {
    slot->hold -= dt;
    // Time is pinned to the clip's end during a hold, so the last pose stays and the test above
    // lets every update through to count down.
    slot->time = d;
    if (slot->hold < 0.0f) {
      // The end of a hold goes on within the current heading kind without asking for a new
      // reaction. The path search is used only when no target fits.
      const int32_t next = Arena_PickNextCrowdState(slot);
      if (next >= 0)
        slot->state = next;
      else
        head_for(slot->heading_kind);
      slot->hold = CROWD_NO_TIMER;
      slot->time = 0.0f;
    }
    return;
  }
  const CROWDANIM_FSM_LIST* list = CFL::ListOf(*fsm, slot->state);
  if (list && list->min_hold > 0.0f) {
    slot->time = d;
    // A range of 1 to 3 seconds with a draw of 0.25 holds for 1.5 seconds.
    slot->hold = list->min_hold + CFL::NextFloat() * (list->max_hold - list->min_hold);
    return;
  }
  slot->hold = CROWD_NO_TIMER;
  // The overshoot carries over, so the pace does not depend on the frame rate: 2.05 seconds into a
  // 2-second clip starts the next state at 0.05.
  slot->time -= d;
  const int32_t k = CFL::services.Arena_ChooseCrowdReaction
                        ? CFL::services.Arena_ChooseCrowdReaction(wanted, slot, mood)
                        : wanted;
  // Staying with the same kind picks among direct targets; a changed kind, or no fitting target,
  // goes through the path search.
  const int32_t next = k == slot->heading_kind ? Arena_PickNextCrowdState(slot) : -1;
  if (next >= 0)
    slot->state = next;
  else
    head_for(k);
  const float nd = CFL::DurationOf(fsm, slot->state, CFL::Mirrored(slot));
  // A long step can overshoot the next clip too, so the time is wrapped into it. The test matters:
  // with a length of 0 the loop would never end.
  if (nd > 0.0f)
    while (slot->time >= nd) slot->time -= nd;
  slot->hold = CROWD_NO_TIMER;
}

int32_t Arena_PickNextCrowdState(const CROWD_ANIM_SLOT* slot) {
  const CROWDANIM_FSM* fsm = CFL::MachineOf(slot);
  if (!fsm) return -1;
  const CROWDANIM_FSM_LIST* list = CFL::ListOf(*fsm, slot->state);
  if (!list) return -1;
  const CROWDANIM_FSM_STATE* states = fsm->states.get();
  const float level = CFL::services.Arena_GetCrowdLevel ? CFL::services.Arena_GetCrowdLevel() : 0.0f;
  const int32_t play_type = CFL::services.GameMode_GetPlayType ? CFL::services.GameMode_GetPlayType() : 0;
  // Targets without bit 28 are open only while the crowd level is above 0.6 and the play type is
  // neither 4 nor 5.
  const bool lively = level > 0.6f && play_type != 4 && play_type != 5;
  int32_t candidates[CROWDANIM_MAX_TARGETS];
  int32_t count = 0;
  const uint16_t* targets = list->targets.get();
  for (int32_t i = 0; i < Arena_GetListCount(*list); ++i) {
    const CROWDANIM_FSM_STATE& t = states[targets[i]];
    if (Arena_GetStateKind(t) != slot->heading_kind) continue;
    if (!(t.flags & (1u << 28)) && !lively) continue;
    candidates[count++] = targets[i];
  }
  if (count == 0) return -1;
  CFL::WEIGHED w;
  bool current_self_listed = false;
  int32_t self_listed = 0;
  for (int32_t i = 0; i < count; ++i) {
    const CROWDANIM_FSM_STATE& t = states[candidates[i]];
    // While the running sum is 0 the answer is state 0.
    w.Weigh(candidates[i], Arena_GetStateWeight(t), 0);
    // A state whose list index equals its identity is noted apart, and the current state counts
    // only if it is itself a candidate.
    if (Arena_GetStateListIndex(t) == Arena_GetStateIdentity(t)) {
      ++self_listed;
      if (candidates[i] == slot->state) current_self_listed = true;
    }
  }
  // When such candidates exist and the current state is not among them, an even draw between them
  // overrides the weighted choice.
  if (!current_self_listed && self_listed > 0) {
    int32_t seen = 0;
    for (int32_t i = 0; i < count; ++i) {
      const CROWDANIM_FSM_STATE& t = states[candidates[i]];
      if (Arena_GetStateListIndex(t) == Arena_GetStateIdentity(t) && CFL::Next() % static_cast<uint32_t>(++seen) == 0)
        w.choice = candidates[i];
    }
  }
  return w.choice;
}

int32_t Arena_FindPathToKind(const CROWD_ANIM_SLOT* slot, int32_t kind) {
  const CROWDANIM_FSM* fsm = CFL::MachineOf(slot);
  if (!fsm) return slot ? slot->state : -1;
  int32_t goal = 0, depth = 0;
  // A negative kind is raised to 0, because Search would take it as a request for a single state.
  // Without a path the slot's own state comes back, so the result can be assigned directly.
  return CFL::Search(*fsm, slot->state, kind < 0 ? 0 : kind, -1, &goal, &depth);
}

int32_t Arena_FindPathToState(const CROWD_ANIM_SLOT* slot, int32_t state) {
  const CROWDANIM_FSM* fsm = CFL::MachineOf(slot);
  if (!fsm) return slot ? slot->state : -1;
  int32_t goal = 0, depth = 0;
  return CFL::Search(*fsm, slot->state, -1, state, &goal, &depth);
}

int32_t Arena_SearchCrowdPath(const CROWDANIM_FSM* fsm, int32_t from, int32_t kind, int32_t* goal,
                              int32_t* goal_depth) {
  if (!fsm) return from;
  return CFL::Search(*fsm, from, kind, -1, goal, goal_depth);
}

void Arena_ForceCrowdKind(int32_t kind) {
  auto& g = CFL::g;
  for (int32_t m = 0; m < 2; ++m) {
    const CROWDANIM_FSM* fsm = g.machines[m];
    if (!fsm) continue;
    // Keeps an even random sample of the matching states, at most one per slot. Once the array is
    // full, the next match draws from one more than it holds, so with 60 held the 61st gets in
    // with chance 60/61.
    int32_t held[CROWD_SLOT_COUNT];
    int32_t count = 0, matches = 0;
    for (int32_t i = 0; i < fsm->state_count; ++i) {
      if (Arena_GetStateKind(fsm->states.get()[i]) != kind) continue;
      if (matches < CROWD_SLOT_COUNT) {
        held[count++] = i;
      } else {
        const uint32_t q = CFL::Next() % static_cast<uint32_t>(matches + 1);
        if (q < static_cast<uint32_t>(CROWD_SLOT_COUNT)) held[q] = i;
      }
      ++matches;
    }
    // A machine without the kind leaves its slots where they are.
    if (count == 0) continue;
    for (int32_t j = 0; j < CROWD_SLOT_COUNT; ++j) {
      CROWD_ANIM_SLOT& s = g.slots[j];
      if (s.machine != m) continue;
      // The first slots take different states by index; slots past the sample's end share them at
      // random.
      s.state = j < count ? held[j] : held[CFL::Next() % static_cast<uint32_t>(count)];
      s.heading_kind = kind;
      s.time = CFL::NextFloat() * CFL::DurationOf(fsm, s.state, CFL::Mirrored(&s));
      s.hold = CROWD_NO_TIMER;
    }
  }
  // The kind is noted even when neither machine has it. The slot update does not read this value
  // itself.
  g.forced_kind = kind;
}

void Arena_ClearForcedCrowdKind() { CFL::g.forced_kind = -1; }
int32_t Arena_GetForcedCrowdKind() { return CFL::g.forced_kind; }

CROWD_ANIM_SLOT* Arena_GetCrowdSlot(int32_t j) {
  // The slots sit in static storage, so the pointer stays valid over a restart, though its
  // contents are overwritten.
  return j >= 0 && j < CROWD_SLOT_COUNT ? &CFL::g.slots[j] : nullptr;
}

const CROWDANIM_FSM_STATE* Arena_GetFsmState(int32_t machine, int32_t state) {
  const CROWDANIM_FSM* fsm = Arena_GetCrowdFsm(machine);
  if (!fsm || state < 0 || state >= fsm->state_count) return nullptr;
  return &fsm->states.get()[state];
}

const ANIM_CLIP* Arena_GetSlotStateAnim(const CROWD_ANIM_SLOT* slot) {
  const CROWDANIM_FSM_STATE* s = slot ? Arena_GetFsmState(slot->machine, slot->state) : nullptr;
  return s ? CFL::ClipOf(*s, CFL::Mirrored(slot)) : nullptr;
}

float Arena_GetSlotStateDuration(const CROWD_ANIM_SLOT* slot) {
  const ANIM_CLIP* clip = Arena_GetSlotStateAnim(slot);
  return clip ? clip->duration : 0.0f;
}

int32_t Arena_GetSlotListIndex(const CROWD_ANIM_SLOT* slot) {
  const CROWDANIM_FSM_STATE* s = slot ? Arena_GetFsmState(slot->machine, slot->state) : nullptr;
  // 0 is also a real list index, so the answer alone does not tell a missing state from one that
  // uses list 0.
  return s ? Arena_GetStateListIndex(*s) : 0;
}

const CROWD_JOINT_MAP_ENTRY* Arena_GetCrowdJointMap() {
  // The middle number repeats the entry's own position, and the last numbers use 0 to 23 once
  // each, so the table can be inverted: entry 10 pairs with 17. An edit has to keep both
  // properties.
  static const CROWD_JOINT_MAP_ENTRY kMap[24] = {
      {0, 0, 0},   {0, 1, 5},   {0, 2, 6},   {0, 3, 7},   {0, 4, 8},   {0, 5, 1},   {0, 6, 2},   {0, 7, 3},
      {0, 8, 4},   {0, 9, 9},   {0, 10, 17}, {0, 11, 18}, {0, 12, 19}, {0, 13, 20}, {0, 14, 21}, {0, 15, 22},
      {0, 16, 16}, {0, 17, 10}, {0, 18, 11}, {0, 19, 12}, {0, 20, 13}, {0, 21, 14}, {0, 22, 15}, {0, 23, 23}};
  return kMap;
}

const float* Arena_GetCrowdAnimTuning() {
  static const float kTuning[4] = {2.5f, 0.0f, 0.5f, 0.75f};
  return kTuning;
}

// The reference is to the live table, so a later Arena_SetCrowdAnimServices shows through it.
const CROWD_ANIM_SERVICES& Arena_GetCrowdAnimServices() { return CFL::services; }
