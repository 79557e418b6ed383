/*
 * Gives small groups of spectators a motion of their own by lending them private pose slots in
 * place of the ones they share with the crowd. Spawning links seats near a point to a member that
 * starts as a copy of their shared slot, and updates step that copy, or follow a tied actor, until
 * the member is released. In a frame, drawing fills the private slots, marking points the linked
 * seats at them and unmarking restores the seats, in that order. One static state holds it all.
 */
#include "presentation/arena/crowd/closeup_crowd.h"

#include <cmath>
#include <cstring>

#include "engine/math/matrix.h"
#include "engine/math/random.h"
#include "engine/util/sort.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "presentation/arena/crowd/crowd_pose.h"
#include "presentation/arena/crowd/crowd_reaction.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "render/model/model.h"

namespace closeup_crowd_local {

constexpr CROWD_CLOSEUP_ACT kActs[CROWD_CLOSEUP_ACTS] = {{7, 0.3f},   {9, 0.4f},   {15, 0.01f},
                                                         {16, 0.01f}, {17, 0.01f}, {7, 1.0f}};
// A seat's 16-bit facing in radians.
constexpr float kFacingToRadians = 9.58738e-5f;

struct STATE {
  int32_t active = 0;
  CROWD_INSTANCE* instance = nullptr;
  const CROWD_DATA_HEADER* data = nullptr;
  // Bank 0 holds the live members and bank 1 the ones shown while the playback flag is set.
  CROWD_CLOSEUP_MEMBER members[2][CROWD_CLOSEUP_MEMBERS] = {};
  // In bank 0 the first link_count links are in use without gaps; taking a link relies on that,
  // and FreeLinks restores it.
  CROWD_SEAT_LINK links[2][CROWD_CLOSEUP_LINKS] = {};
  int32_t link_count = 0;
  // The private pose slots in some order: entries below stack_count are lent out and the rest are
  // free. Entries are swapped, not overwritten, so no slot is lost.
  int32_t stack[CROWD_CLOSEUP_MEMBERS] = {};
  // The member that holds the stack entry of the same index, or -1 for a free one once the crowd
  // has started.
  int32_t owners[CROWD_CLOSEUP_MEMBERS] = {};
  int32_t stack_count = 0;
  float duration = 0.0f;
  int32_t member_count = 0;
  int32_t tied_count = 0;
  int32_t playback = 0;
};
STATE g;
CROWD_CLOSEUP_SERVICES services;
CROWD_ACTOR_POSE_FN provider = nullptr;

float NextFloat() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetRandomGenerator().Next())); }

void Identity(KZMATRIX* m) {
  std::memset(m, 0, sizeof *m);
  for (int32_t k = 0; k < 4; ++k) m->m[k][k] = 1.0f;
}

float FloorDistance2(const CROWD_SEAT_RECORD& s, const float p[4]) {
  const float dx = static_cast<float>(s.x) - p[0], dz = static_cast<float>(s.z) - p[2];
  return dx * dx + dz * dz;
}

int32_t KindOfState(int32_t machine, int32_t state) {
  const CROWDANIM_FSM_STATE* s = Arena_GetFsmState(machine, state);
  return s ? Arena_GetStateKind(*s) : 0;
}

// The nearest shown seats not yet linked, each taken with the probability,
// kept in order of floor distance (at most cap; the probability is drawn
// only for a seat that would be kept).
int32_t NearestSeats(const float position[4], float radius, float probability, int32_t cap,
                     CROWD_SEAT_RECORD** out) {
  const CROWD_DATA_HEADER* data = g.data;
  if (!data || cap <= 0) return 0;
  // The caller must keep cap within CROWD_CLOSEUP_LINKS and within the length of out.
  float kept[CROWD_CLOSEUP_LINKS];
  int32_t count = 0;
  const int32_t threshold = Arena_GetDensityThreshold();
  const CROWD_GROUP* groups = data->groups.get();
  CROWD_SEAT_RECORD* seats = const_cast<CROWD_SEAT_RECORD*>(data->seats.get());
  // A radius of 0 or less means no limit, as any finite distance is below infinity.
  const float r2 = radius > 0.0f ? radius * radius : INFINITY;
  for (uint32_t gi = data->first_seat_group; gi < data->group_count; ++gi) {
    for (uint32_t k = 0; k < groups[gi].seat_count; ++k) {
      CROWD_SEAT_RECORD* s = &seats[groups[gi].first_seat + k];
      if (s->density_threshold >= threshold) continue;
      const float d2 = FloorDistance2(*s, position);
      if (!(d2 < r2)) continue;
      // With the list full, only a seat nearer than the farthest kept one goes on.
      if (count == cap && !(d2 < kept[cap - 1])) continue;
      if (!(NextFloat() < probability)) continue;
      if (Arena_IsSeatUsedByCloseUp(s)) continue;
      // Insertion into a sorted list, where a full list gives up its last place. With cap 3 and
      // squared distances 4, 9 and 16 kept, a new 6 drops the 16, shifts the 9 and leaves 4, 6, 9.
      int32_t at = count < cap ? count : cap - 1;
      while (at > 0 && kept[at - 1] > d2) {
        kept[at] = kept[at - 1];
        out[at] = out[at - 1];
        --at;
      }
      kept[at] = d2;
      out[at] = s;
      if (count < cap) ++count;
    }
  }
  return count;
}

// The pointer that holds link l of the live pool (a member's first-link
// field or the link before it in its chain).
CROWD_SEAT_LINK** HolderOf(CROWD_SEAT_LINK* l) {
  // The active flag is deliberately not tested: a member under release is already inactive while
  // its remaining links can still be moved.
  for (CROWD_CLOSEUP_MEMBER& m : g.members[0]) {
    if (!m.seats) continue;
    if (m.seats == l) return &m.seats;
    for (CROWD_SEAT_LINK* k = m.seats; k; k = k->next)
      if (k->next == l) return &k->next;
  }
  return nullptr;
}

void FreeLinks(CROWD_CLOSEUP_MEMBER* m) {
  CROWD_SEAT_LINK* pool = g.links[0];
  // Free one link at a time from the chain's head: the pool's last link
  // moves into the freed place and whoever pointed at it follows.
  while (m->seats) {
    // Say one member holds links 0 and 1 and another holds 2 and 3. Freeing the first moves link 3
    // into place 0 and then link 2 into place 1, so the other chain runs 1, 0 and the count is 2.
    CROWD_SEAT_LINK* freed = m->seats;
    // The head is unhooked first, so the chain no longer reaches the place that is about to be
    // refilled.
    m->seats = freed->next;
    CROWD_SEAT_LINK* last = &pool[g.link_count - 1];
    if (freed != last) {
      CROWD_SEAT_LINK** holder = HolderOf(last);
      *freed = *last;
      if (holder) *holder = freed;
      if (m->seats == last) m->seats = freed;
    }
    *last = CROWD_SEAT_LINK{};
    --g.link_count;
  }
}

// The freed entry trades places with the last one in use, whose owner gets the new index. With
// slots A, B, C lent out, freeing A leaves C, B in use and A as the next to lend. A member already
// popped has index -1 and is ignored.
void PopStackEntry(CROWD_CLOSEUP_MEMBER* m) {
  const int32_t i = m->pose_stack_index, last = g.stack_count - 1;
  if (i < 0 || i > last) return;
  if (i != last) {
    const int32_t slot = g.stack[i];
    g.stack[i] = g.stack[last];
    g.stack[last] = slot;
    g.owners[i] = g.owners[last];
    g.members[0][g.owners[i]].pose_stack_index = i;
  }
  g.owners[last] = -1;
  --g.stack_count;
  m->pose_stack_index = -1;
}

// Acts 0 and 5 run on their timer, and act 1 lasts while the game's state kind is 14, ending at
// once without that service. Acts 2 to 4 play once, so heading into the act's kind is already
// their end.
bool ActEnded(const CROWD_CLOSEUP_MEMBER& m) {
  switch (m.act) {
    case 0:
    case 5:
      return m.duration <= 0.0f;
    case 1:
      return !services.GameType_GetStateKind || services.GameType_GetStateKind() != 14;
    case 2:
    case 3:
    case 4:
      return m.slot.heading_kind == kActs[m.act].kind;
    default:
      return true;
  }
}

// Here the duration field holds the actor's last seen animation time. Phase 1 follows it while it
// rises; once it stops, or no times are available, the length is stored, the blend drops to 0 and
// the next update releases the member.
void UpdateTied(int32_t i, CROWD_CLOSEUP_MEMBER& m, float dt) {
  float time = 0.0f, length = 0.0f, end = 0.0f;
  const int32_t has = services.actor_anim_times ? services.actor_anim_times(m.actor, &time, &length, &end) : 0;
  if (m.phase == 0) {
    m.phase = 1;
  } else if (m.phase == 1) {
    if (has && time > m.duration) {
      m.duration = time;
    } else {
      m.duration = length;
      m.phase = 2;
    }
  } else {
    Arena_ReleaseCloseUpMember(i);
    return;
  }
  m.actor_time += dt;
  const float e = length < end ? length : end;
  // The smaller of time since the start and time left to the end, so the blend ramps up over the
  // first 0.4 s and down over the last 0.4 s. With 0.1 s left it is 0.25.
  const float t = m.actor_time < e - m.duration ? m.actor_time : e - m.duration;
  const float b = 2.5f * t;
  m.blend = b < 0.0f ? 0.0f : (b > 1.0f ? 1.0f : b);
}

// Phase 0 heads for the act's kind of motion, phase 1 stays in it, and phase 2 returns to the
// motion of the shared slot.
void UpdateAct(int32_t i, CROWD_CLOSEUP_MEMBER& m, float dt) {
  const int32_t act_kind = kActs[m.act].kind;
  if (m.phase != 2 && ActEnded(m)) m.phase = 2;
  // The countdown takes the plain step; the factors below only speed up the animation on the way
  // into and out of the act.
  m.duration -= dt;
  if (m.phase == 0) dt *= 1.6f;
  if (m.phase == 2 && m.slot.heading_kind != act_kind) dt *= 1.25f;
  const CROWD_ANIM_SLOT* source = m.source_slot;
  if (m.phase == 2) {
    // The member is let go only when its copy is in the source's state and within two steps of its
    // time, so the seats rejoin the shared pose without a visible jump. At 60 steps a second that
    // is about 0.033 s.
    if (!source || (m.slot.state == source->state && std::fabs(m.slot.time - source->time) < 2.0f * dt)) {
      Arena_ReleaseCloseUpMember(i);
      return;
    }
    // Play the state out, then walk towards the source slot's state.
    m.slot.time += dt;
    const float d = Arena_GetSlotStateDuration(&m.slot);
    if (m.slot.time >= d) {
      m.slot.time -= d;
      // A remainder still outside the state, from a very long step or a state without length,
      // restarts the state at 0.
      if (m.slot.time < 0.0f || m.slot.time >= d) m.slot.time = 0.0f;
      const int32_t next = Arena_FindPathToState(&m.slot, source->state);
      // With no path to the source's state the current one simply plays again.
      if (next >= 0) {
        m.slot.state = next;
        m.slot.heading_kind = KindOfState(m.slot.machine, next);
      }
    }
    return;
  }
  Arena_UpdateCrowdSlot(&m.slot, 0, dt, act_kind);
  if (m.phase == 0 && m.slot.heading_kind == act_kind) m.phase = 1;
}

}  // namespace closeup_crowd_local
namespace CCL = closeup_crowd_local;

const CROWD_CLOSEUP_ACT* Arena_GetCloseUpActs() { return CCL::kActs; }

void Arena_SetCloseUpServices(const CROWD_CLOSEUP_SERVICES* services) {
  CCL::services = services ? *services : CROWD_CLOSEUP_SERVICES{};
}
const CROWD_CLOSEUP_SERVICES& Arena_GetCloseUpServices() { return CCL::services; }

void Arena_StartCloseUpCrowd(CROWD_INSTANCE* instance, const CROWD_DATA_HEADER* data) {
  auto& s = CCL::services;
  if (s.Overlay_IsPresentationBlocked && s.Overlay_IsPresentationBlocked()) return;
  if (s.Replay_LinkClip) {
    s.Replay_LinkClip(CROWD_CLOSEUP_POSES_CHANNEL);
    s.Replay_LinkClip(CROWD_CLOSEUP_MEMBERS_CHANNEL);
    s.Replay_LinkClip(CROWD_CLOSEUP_LINKS_CHANNEL);
  }
  if (!instance || !data) return;
  // This clears the members without giving their actors back, so a running crowd must be stopped
  // first.
  CCL::g = CCL::STATE{};
  CCL::g.instance = instance;
  CCL::g.data = data;
  Arena_SetCrowdActorPoseProvider(&Arena_GetCloseUpActorPose);
  for (int32_t i = 0; i < CROWD_CLOSEUP_MEMBERS; ++i) {
    // One private slot for each possible member, numbered upwards from the first.
    CCL::g.stack[i] = CROWD_CLOSEUP_FIRST_POSE_SLOT + i;
    CCL::g.owners[i] = -1;
  }
  CCL::g.active = 1;
}

void Arena_StopCloseUpCrowd() {
  auto& s = CCL::services;
  if (s.Replay_UnlinkClip) {
    s.Replay_UnlinkClip(CROWD_CLOSEUP_POSES_CHANNEL);
    s.Replay_UnlinkClip(CROWD_CLOSEUP_MEMBERS_CHANNEL);
    s.Replay_UnlinkClip(CROWD_CLOSEUP_LINKS_CHANNEL);
  }
  // Tied actors go back to the game with their members.
  if (CCL::g.active)
    for (int32_t i = 0; i < CROWD_CLOSEUP_MEMBERS; ++i)
      if (CCL::g.members[0][i].active) Arena_ReleaseCloseUpMember(i);
  CCL::g.active = 0;
}

int32_t Arena_IsCloseUpCrowdOn() { return CCL::g.active; }

// Returns the member's index, or -1 when nothing was made. The seats passed must all show pose
// slot p: unmarking writes that one value back to each of them, and the used-seat test compares
// against it.
int32_t Arena_CreateCloseUpMember(int32_t p, int32_t n, CROWD_SEAT_RECORD* const* seats, int32_t act, void* actor) {
  auto& g = CCL::g;
  if (!g.active || n <= 0 || !seats) return -1;
  int32_t i = 0;
  while (i < CROWD_CLOSEUP_MEMBERS && g.members[0][i].active) ++i;
  if (i == CROWD_CLOSEUP_MEMBERS || g.stack_count >= CROWD_CLOSEUP_MEMBERS) return -1;
  CROWD_ANIM_SLOT* source = Arena_GetCrowdSlot(Arena_GetSlotForPoseSlot(p));
  if (!source) return -1;
  CROWD_CLOSEUP_MEMBER& m = g.members[0][i];
  m = CROWD_CLOSEUP_MEMBER{};
  m.source_slot = source;
  // Starting from a copy keeps the seats in the pose they already show; from here the copy moves
  // apart from the source.
  m.slot = *source;
  m.act = act;
  m.actor = actor;
  m.seat_pose_slot = p;
  // A tied member's duration follows its actor's animation time from 0 (a
  // leftover act duration would read as a clock that stopped).
  m.duration = actor ? 0.0f : g.duration;
  m.active = 1;
  m.pose_stack_index = g.stack_count;
  g.owners[g.stack_count++] = i;
  // Pointing at the field to fill next keeps the links in seat order and needs no special case for
  // the first one.
  CROWD_SEAT_LINK** tail = &m.seats;
  for (int32_t k = 0; k < n; ++k) {
    if (g.link_count >= CROWD_CLOSEUP_LINKS) {
      // A partly linked member is released whole (its actor stays the
      // caller's: it was never tied).
      m.actor = nullptr;
      m.active = 0;
      CCL::FreeLinks(&m);
      CCL::PopStackEntry(&m);
      return -1;
    }
    CROWD_SEAT_LINK* l = &g.links[0][g.link_count++];
    l->seat = seats[k];
    l->next = nullptr;
    *tail = l;
    tail = &l->next;
  }
  // The counts rise only after the last link is in place, so the failure path above has none to
  // take back.
  ++g.member_count;
  if (actor) ++g.tied_count;
  return i;
}

void Arena_ReleaseCloseUpMember(int32_t i) {
  auto& g = CCL::g;
  // A free member is ignored, so releasing twice does not disturb the counts.
  if (i < 0 || i >= CROWD_CLOSEUP_MEMBERS || !g.members[0][i].active) return;
  CROWD_CLOSEUP_MEMBER& m = g.members[0][i];
  m.active = 0;
  if (m.actor) {
    if (CCL::services.Rules_ReleaseActor) CCL::services.Rules_ReleaseActor(m.actor);
    m.actor = nullptr;
    --g.tied_count;
  }
  CCL::FreeLinks(&m);
  CCL::PopStackEntry(&m);
  --g.member_count;
}

void Arena_SetCloseUpDuration(float seconds) { CCL::g.duration = seconds; }
float Arena_GetCloseUpDuration() { return CCL::g.duration; }

int Arena_CompareSeatPoseSlots(const void* a, const void* b) {
  const auto* sa = *static_cast<const CROWD_SEAT_RECORD* const*>(a);
  const auto* sb = *static_cast<const CROWD_SEAT_RECORD* const*>(b);
  // Null entries sort behind all seats, which keeps the found seats at the front when a partly
  // filled array is sorted.
  if (!sa || !sb) return (sa ? 0 : 1) - (sb ? 0 : 1);
  return static_cast<int>(sa->pose_slot) - static_cast<int>(sb->pose_slot);
}

void Arena_SpawnCloseUpGroups(int32_t act, int32_t count, const float position[4], float probability) {
  auto& g = CCL::g;
  if (!g.active || g.member_count >= CROWD_CLOSEUP_MEMBERS || !position || act < 0 || act >= CROWD_CLOSEUP_ACTS) return;
  // A negative probability asks for the act's own one.
  if (probability < 0.0f) probability = CCL::kActs[act].probability;
  if (count > CROWD_CLOSEUP_MEMBERS - g.member_count) count = CROWD_CLOSEUP_MEMBERS - g.member_count;
  if (count <= 0) return;
  if (act == 1 && CCL::services.GameMode_GetPlayType && CCL::services.GameMode_GetPlayType() == 8) return;
  // Up to five candidate seats for each group wanted, held to the links still free so that
  // creating the groups cannot run out of them.
  int32_t cap = 5 * count;
  if (cap > CROWD_CLOSEUP_LINKS - g.link_count) cap = CROWD_CLOSEUP_LINKS - g.link_count;
  CROWD_SEAT_RECORD* candidates[CROWD_CLOSEUP_LINKS] = {};
  const int32_t found = CCL::NearestSeats(position, 0.0f, probability, cap, candidates);
  // The pose slots are chosen while the seats are still in order of distance, because the sort
  // below loses that order. The nearest seats thus decide which slots get a group.
  bool chosen[CROWD_PROTOTYPE_COUNT] = {};
  for (int32_t k = 0, picked = 0; k < found && picked < count; ++k) {
    const int32_t p = candidates[k]->pose_slot;
    if (p < CROWD_PROTOTYPE_COUNT && !chosen[p]) {
      chosen[p] = true;
      ++picked;
    }
  }
  Util_ShellSort(candidates, CROWD_CLOSEUP_LINKS, sizeof candidates[0], &Arena_CompareSeatPoseSlots, 0);
  // Each run of equal pose slots becomes one member, and a run beyond CROWD_CLOSEUP_RUN starts
  // another. With a limit of 3 or more, slots 2, 2, 2, 5, 7 with 2 and 7 chosen ask for a member
  // of three seats and one of a single seat.
  for (int32_t k = 0; k < found;) {
    const int32_t p = candidates[k]->pose_slot;
    int32_t run = 1;
    while (k + run < found && run < CROWD_CLOSEUP_RUN && candidates[k + run]->pose_slot == p) ++run;
    if (p < CROWD_PROTOTYPE_COUNT && chosen[p]) Arena_CreateCloseUpMember(p, run, &candidates[k], act, nullptr);
    k += run;
  }
}

void Arena_SpawnCloseUpNearActor(int32_t act, int32_t subject, float dx, float dz, float probability, float duration) {
  // A duration of 0 or less keeps the one set before.
  if (duration > 0.0f) Arena_SetCloseUpDuration(duration);
  // The offsets are added to the subject's position; without a subject they are the floor position
  // itself.
  float p[4] = {dx, 0.0f, dz, 1.0f};
  float at[4];
  if (subject >= 0 && CCL::services.Overlay_GetSubjectPosition && CCL::services.Overlay_GetSubjectPosition(subject, at)) {
    p[0] += at[0];
    p[1] += at[1];
    p[2] += at[2];
  }
  Arena_SpawnCloseUpGroups(act, CROWD_CLOSEUP_MEMBERS, p, probability);
}

int32_t Arena_SpawnCloseUpActors(uint32_t tag, int32_t count, const float position[4], float radius,
                                 float probability) {
  auto& g = CCL::g;
  if (!g.active || g.member_count >= CROWD_CLOSEUP_MEMBERS || !position || count <= 0) return 0;
  if (count > CROWD_CLOSEUP_MEMBERS) count = CROWD_CLOSEUP_MEMBERS;
  CROWD_SEAT_RECORD* seats[CROWD_CLOSEUP_MEMBERS];
  const int32_t found = CCL::NearestSeats(position, radius, probability, count, seats);
  int32_t made = 0;
  // Found seats can outnumber the free members or actors; the call then returns null and is not
  // counted.
  for (int32_t k = 0; k < found; ++k) made += Arena_SpawnCloseUpActorAtSeat(tag, seats[k]) ? 1 : 0;
  return made;
}

void* Arena_SpawnCloseUpActorAtSeat(uint32_t tag, CROWD_SEAT_RECORD* seat) {
  auto& g = CCL::g;
  auto& s = CCL::services;
  if (!g.active || !seat || g.member_count >= CROWD_CLOSEUP_MEMBERS || !s.Rules_TakeFreeActor) return nullptr;
  // Tested before an actor is taken, so a refusal here has nothing to give back.
  if (seat->pose_slot >= CROWD_PROTOTYPE_COUNT) return nullptr;
  void* actor = s.Rules_TakeFreeActor(tag);
  if (!actor) return nullptr;
  CROWD_SEAT_RECORD* one[1] = {seat};
  // Act -1 is what sends the member to the tied update instead of the act table.
  const int32_t m = Arena_CreateCloseUpMember(seat->pose_slot, 1, one, -1, actor);
  if (m < 0) {
    if (s.Rules_ReleaseActor) s.Rules_ReleaseActor(actor);
    return nullptr;
  }
  const float position[4] = {static_cast<float>(seat->x), static_cast<float>(seat->y), static_cast<float>(seat->z),
                             1.0f};
  // The 16-bit facing covers a full turn in 65536 steps, so 16384 comes out as about 1.571
  // radians, a quarter turn.
  if (s.tie_actor)
    s.tie_actor(actor, m, g.members[0][m].source_slot->scale, position,
                static_cast<float>(seat->facing) * CCL::kFacingToRadians);
  return actor;
}

void Arena_UpdateCloseUpCrowd(float dt) {
  auto& g = CCL::g;
  if (!g.active) return;
  for (int32_t i = 0; i < CROWD_CLOSEUP_MEMBERS; ++i) {
    CROWD_CLOSEUP_MEMBER& m = g.members[0][i];
    if (!m.active) continue;
    if (m.act < 0)
      CCL::UpdateTied(i, m, dt);
    else
      CCL::UpdateAct(i, m, dt);
  }
  Arena_RecordCloseUpMembers();
}

int32_t Arena_EvaluateTiedMemberPose(const CROWD_CLOSEUP_MEMBER* m, KZMATRIX* out) {
  if (!m || !m->actor || !m->source_slot || !out || !CCL::services.actor_pose) return 0;
  const auto* skeleton = static_cast<const GFX_MODEL*>(m->source_slot->skeleton);
  if (!skeleton) return 0;
  ANIM_JOINT joints[ANIM_POSE_JOINTS];
  float root[3];
  if (!CCL::services.actor_pose(m->actor, joints, root)) return 0;
  // Blend 0 is the crowd's pose and 1 the actor's, so the actor fades in from the pose the seat
  // showed. If the crowd pose cannot be evaluated the actor's is used unmixed.
  if (m->blend < 1.0f) {
    ANIM_JOINT source[ANIM_POSE_JOINTS], blended[ANIM_POSE_JOINTS];
    float source_root[3];
    if (Arena_EvaluateSlotPose(m->source_slot, source_root, source)) {
      // The mask sets one bit for each crowd joint, which holds only while CROWD_POSE_JOINTS is
      // below 32.
      Anim_BlendPoseMasked(source, joints, (1u << CROWD_POSE_JOINTS) - 1u, 0, &Arena_GetCrowdDecodeMap(), m->blend,
                           blended);
      std::memcpy(joints, blended, sizeof joints);
      for (int32_t k = 0; k < 3; ++k) root[k] = source_root[k] + (root[k] - source_root[k]) * m->blend;
    }
  }
  return Arena_PoseSlotToModelSpace(skeleton, joints, root, out);
}

void Arena_DrawCloseUpMembers() {
  auto& g = CCL::g;
  if (!g.active || g.playback) return;
  for (CROWD_CLOSEUP_MEMBER& m : g.members[0]) {
    if (!m.active) continue;
    KZMATRIX pose[CROWD_POSE_JOINTS];
    int32_t posed = 0;
    if (m.actor) {
      posed = Arena_EvaluateTiedMemberPose(&m, pose);
    } else {
      ANIM_JOINT joints[ANIM_POSE_JOINTS];
      float root[3];
      posed = Arena_EvaluateSlotPose(&m.slot, root, joints) &&
              Arena_PoseSlotToModelSpace(static_cast<const GFX_MODEL*>(m.slot.skeleton), joints, root, pose);
    }
    // Without a pose the drawn flag is not set here, and a member without that flag leaves its
    // seats on the shared slot when they are marked.
    if (!posed) continue;
    const auto mask = static_cast<uint32_t>(Arena_GetPropMask(m.slot.heading_kind, m.slot.flags & 1u));
    Arena_SetPoseSlot(g.stack[m.pose_stack_index], Arena_GetSlotForPoseSlot(m.seat_pose_slot), pose, m.slot.scale,
                      mask);
    m.drawn = 1;
  }
}

void Arena_MarkCloseUpSeats() {
  auto& g = CCL::g;
  if (!g.active) return;
  const int32_t bank = g.playback ? 1 : 0;
  for (CROWD_CLOSEUP_MEMBER& m : g.members[bank]) {
    if (!m.active || !m.drawn) continue;
    // A playback member stores the pose slot itself in this field, while a live one stores its
    // place in the stack. The slot must fit the seat's 8-bit field.
    const int32_t slot = bank ? m.pose_stack_index : g.stack[m.pose_stack_index];
    for (CROWD_SEAT_LINK* l = m.seats; l; l = l->next)
      if (l->seat) l->seat->pose_slot = static_cast<uint8_t>(slot);
    m.seats_marked = 1;
  }
}

void Arena_UnmarkCloseUpSeats() {
  auto& g = CCL::g;
  for (auto& bank : g.members)
    for (CROWD_CLOSEUP_MEMBER& m : bank) {
      // The links tell which seats to restore, so no member may be released between marking and
      // this call.
      if (m.seats_marked)
        for (CROWD_SEAT_LINK* l = m.seats; l; l = l->next)
          if (l->seat) l->seat->pose_slot = static_cast<uint8_t>(m.seat_pose_slot);
      m.drawn = 0;
      m.seats_marked = 0;
    }
  // Back to the live bank: playback has to set the flag again for each frame it shows.
  g.playback = 0;
}

int32_t Arena_IsSeatUsedByCloseUp(const CROWD_SEAT_RECORD* seat) {
  if (!seat) return 0;
  for (const CROWD_CLOSEUP_MEMBER& m : CCL::g.members[0]) {
    // Seats of one member share a pose slot, so this skips most chains. A marked seat carries the
    // private slot and would not match, so the question belongs outside the span from marking to
    // unmarking.
    if (!m.active || m.seat_pose_slot != seat->pose_slot) continue;
    for (const CROWD_SEAT_LINK* l = m.seats; l; l = l->next)
      if (l->seat == seat) return 1;
  }
  return 0;
}

void Arena_SetCrowdActorPoseProvider(CROWD_ACTOR_POSE_FN fn) { CCL::provider = fn; }
void Arena_ClearCrowdActorPoseProvider() { CCL::provider = nullptr; }
void Arena_InstallDefaultCrowdActorPose() { CCL::provider = &Arena_GetIdentityActorPose; }

void Arena_GetCrowdActorPose(KZMATRIX* out, const KZMATRIX* transform, const ANIM_JOINT* pose, int32_t member,
                             int32_t bank) {
  // With no provider installed the matrices in out stay as they were.
  if (CCL::provider && out) CCL::provider(out, transform, pose, member, bank);
}

void Arena_GetCloseUpActorPose(KZMATRIX* out, const KZMATRIX* transform, const ANIM_JOINT* pose, int32_t member,
                               int32_t bank) {
  if (!out || !pose) return;
  const CROWD_CLOSEUP_MEMBER* m = Arena_GetCloseUpMember(bank ? 1 : 0, member);
  const GFX_MODEL* skeleton = nullptr;
  float scale = 1.0f;
  if (m && m->active && m->source_slot) {
    skeleton = static_cast<const GFX_MODEL*>(m->source_slot->skeleton);
    scale = m->source_slot->scale;
  }
  // Without an active member to read from, the first crowd skeleton at scale 1 stands in.
  if (!skeleton) {
    skeleton = Arena_GetCrowdSkeleton(0);
    scale = 1.0f;
  }
  if (!skeleton) return;
  KZMATRIX root;
  if (transform)
    root = *transform;
  else
    CCL::Identity(&root);
  // Only the upper 3 by 3 part is scaled; the last row and column stay as given, so the figure
  // grows in place and its position does not move.
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 3; ++c) root.m[r][c] *= scale;
  uint32_t n = Gfx_GetModelJointCount(skeleton);
  // The local matrices have room for CROWD_POSE_JOINTS joints only.
  if (n > static_cast<uint32_t>(CROWD_POSE_JOINTS)) n = CROWD_POSE_JOINTS;
  KZMATRIX local[CROWD_POSE_JOINTS];
  Anim_PoseToMatrices(local, pose, static_cast<int32_t>(n));
  Gfx_BuildJointWorldMatrices(skeleton, out, local, &root);
}

// Ignores the pose and fills CROWD_POSE_JOINTS matrices, so out must have room for that many.
void Arena_GetIdentityActorPose(KZMATRIX* out, const KZMATRIX*, const ANIM_JOINT*, int32_t, int32_t) {
  if (!out) return;
  for (int32_t j = 0; j < CROWD_POSE_JOINTS; ++j) CCL::Identity(&out[j]);
}

CROWD_CLOSEUP_MEMBER* Arena_GetCloseUpMember(int32_t bank, int32_t member) {
  if (bank < 0 || bank > 1 || member < 0 || member >= CROWD_CLOSEUP_MEMBERS) return nullptr;
  return &CCL::g.members[bank][member];
}
CROWD_SEAT_LINK* Arena_GetCloseUpLinks(int32_t bank) { return bank == 0 || bank == 1 ? CCL::g.links[bank] : nullptr; }
int32_t Arena_GetCloseUpLinkCount() { return CCL::g.link_count; }
int32_t Arena_GetCloseUpMemberCount() { return CCL::g.member_count; }
int32_t Arena_GetCloseUpTiedCount() { return CCL::g.tied_count; }
int32_t Arena_GetCloseUpStackCount() { return CCL::g.stack_count; }
int32_t Arena_GetCloseUpStackSlot(int32_t i) {
  return i >= 0 && i < CROWD_CLOSEUP_MEMBERS ? CCL::g.stack[i] : -1;
}
int32_t Arena_GetCloseUpStackOwner(int32_t i) {
  // Bounded by the entries in use, unlike the slot getter above, which answers for free entries
  // too.
  return i >= 0 && i < CCL::g.stack_count ? CCL::g.owners[i] : -1;
}
int32_t Arena_IsCloseUpPlaybackInUse() { return CCL::g.playback; }
void Arena_SetCloseUpPlaybackInUse(int32_t on) { CCL::g.playback = on ? 1 : 0; }
// Stopping leaves the stored pointer in place, so the active flag decides whether it may still be
// handed out.
const CROWD_DATA_HEADER* Arena_GetCloseUpCrowdData() { return CCL::g.active ? CCL::g.data : nullptr; }
CROWD_INSTANCE* Arena_GetCloseUpCrowdInstance() { return CCL::g.active ? CCL::g.instance : nullptr; }
