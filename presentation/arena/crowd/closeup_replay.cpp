/*
 * Packs the live close-up members into three replay records a frame and rebuilds them from those
 * records into bank 1. Recording walks the members in one order for all three, so seat links carry
 * no owner: the counts in the member record split them. Playback needs links, then members, then
 * poses, since members take seats from the link pool just filled and poses go to members already
 * active. Each step checks its whole record before it changes the bank. A pose is stored as a
 * state and a time, plus packed joints when an actor is tied.
 */
#include "presentation/arena/crowd/closeup_replay.h"

#include <cstring>

#include "engine/math/matrix.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"
#include "presentation/arena/crowd/closeup_crowd.h"
#include "presentation/arena/crowd/crowd_pose.h"
#include "presentation/arena/crowd/crowd_reaction.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "render/model/model.h"

namespace closeup_replay_local {

// One bit per joint; the shift is defined only while CROWD_POSE_JOINTS stays below 32.
constexpr uint32_t kAllJoints = (1u << CROWD_POSE_JOINTS) - 1u;

// Links of the last "C8" played back.
int32_t playback_links = 0;

// Built byte by byte, low byte first, so records need no alignment and do not depend on the host's
// byte order.
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
void Write16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Write32(uint8_t* p, uint32_t v) {
  for (int32_t k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(v >> (8 * k));
}
float ReadFloat(const uint8_t* p) {
  const uint32_t bits = Read32(p);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
void WriteFloat(uint8_t* p, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  Write32(p, bits);
}

// The state's clip for the mirroring, or null.
const ANIM_CLIP* StateClip(int32_t machine, int32_t state, int32_t mirrored) {
  const CROWDANIM_FSM_STATE* s = Arena_GetFsmState(machine, state);
  if (!s) return nullptr;
  const ANIM_CLIP* clip = mirrored ? s->mirror_anim.get() : s->anim.get();
  // A clip of no length counts as no clip; decoding then keeps the identity pose.
  return clip && clip->duration > 0.0f ? clip : nullptr;
}

bool StateExists(int32_t machine, int32_t state) {
  const CROWDANIM_FSM* fsm = Arena_GetCrowdFsm(machine);
  return fsm && state < fsm->state_count;
}

// Joint 0 takes the root's height and its floor offset from joint 23.
void FoldRoot(ANIM_JOINT* joints, const float root[3]) {
  // With root x 1.5 and joint 23 at x 0.5, joint 0 moves by 1.0 in x. Height is added without that
  // offset.
  joints[0].translation.x += root[0] - joints[23].translation.x;
  joints[0].translation.y += root[1];
  joints[0].translation.z += root[2] - joints[23].translation.z;
}

void Identity(ANIM_JOINT* joints) {
  // Covers the whole ANIM_POSE_JOINTS array, so joints that a clip or record does not fill still
  // hold a valid rotation.
  for (int32_t j = 0; j < ANIM_POSE_JOINTS; ++j) {
    joints[j] = ANIM_JOINT{};
    joints[j].rotation.w = 1.0f;
    joints[j].translation.w = 1.0f;
  }
}

// A "C6" frame whose entries all lie inside it, name members 0..49 and
// states of their machines: its entry count, or -1.
int32_t CheckPoseFrame(const uint8_t* p, int32_t size) {
  // Must pass before NextEntry or Arena_DecodeMemberRecord walks a frame, as neither checks a
  // size. Bytes after the last entry are ignored.
  if (!p || size < 4) return -1;
  const uint32_t count = Read32(p);
  if (count > static_cast<uint32_t>(CROWD_CLOSEUP_MEMBERS)) return -1;
  int32_t at = 4;
  for (uint32_t i = 0; i < count; ++i) {
    // The word has to be readable before its tied bit can tell the entry's full length.
    if (size - at < 4) return -1;
    const uint32_t word = Read32(p + at);
    const int32_t length = (word & (1u << 9)) ? 4 + CROWD_CLOSEUP_TIED_EXTRA : 4;
    if (size - at < length) return -1;
    if ((word & 0x3Fu) >= static_cast<uint32_t>(CROWD_CLOSEUP_MEMBERS)) return -1;
    if (!StateExists(static_cast<int32_t>((word >> 6) & 7u), static_cast<int32_t>((word >> 10) & 0x3FFu))) return -1;
    at += length;
  }
  return static_cast<int32_t>(count);
}

const uint8_t* NextEntry(const uint8_t* e) {
  return e + ((Read32(e) & (1u << 9)) ? 4 + CROWD_CLOSEUP_TIED_EXTRA : 4);
}

// The slot's pose word: member, machine, tied, state, t x 60.
uint32_t PoseWord(int32_t member, const CROWD_ANIM_SLOT& slot, int32_t tied) {
  const CROWDANIM_FSM_STATE* st = Arena_GetFsmState(slot.machine, slot.state);
  float t = slot.time;
  // States with this flag are recorded by the time left, so the decoder can sample the clip at the
  // stored time without knowing the flag.
  if (st && (st->flags & (1u << 29))) t = Arena_GetSlotStateDuration(&slot) - slot.time;
  // Negative times become 0 because casting them to unsigned is undefined. Ticks are cut to 12
  // bits, so times stop at 4095 / 60 = 68.25 seconds. Member 3, machine 1, untied, state 5 at 2.5
  // s gives 3 + 64 + 5120 + (150 << 20) = 157291587.
  uint32_t ticks = t > 0.0f ? static_cast<uint32_t>(t * 60.0f) : 0u;
  if (ticks > 0xFFFu) ticks = 0xFFFu;
  return static_cast<uint32_t>(member) | (static_cast<uint32_t>(slot.machine) & 7u) << 6 |
         (tied ? 1u : 0u) << 9 | (static_cast<uint32_t>(slot.state) & 0x3FFu) << 10 | ticks << 20;
}

}  // namespace closeup_replay_local
namespace CRL = closeup_replay_local;

void Arena_RecordCloseUpMembers() {
  const CROWD_CLOSEUP_SERVICES& s = Arena_GetCloseUpServices();
  const CROWD_DATA_HEADER* data = Arena_GetCloseUpCrowdData();
  if (!data) return;
  const CROWD_SEAT_RECORD* seats = data->seats.get();
  int32_t members = 0, tied = 0;
  // Counted first because each record's byte size must be known when it is requested.
  for (int32_t i = 0; i < CROWD_CLOSEUP_MEMBERS; ++i) {
    const CROWD_CLOSEUP_MEMBER* m = Arena_GetCloseUpMember(0, i);
    if (!m->active) continue;
    ++members;
    tied += m->actor ? 1 : 0;
  }
  const int32_t links = Arena_GetCloseUpLinkCount();
  // Two bytes of count and two per seat: 7 links take 16 bytes.
  if (uint8_t* r = s.Replay_AppendCaptureRecord ? s.Replay_AppendCaptureRecord(CROWD_CLOSEUP_LINKS_CHANNEL, 2 + 2 * links)
                                                : nullptr) {
    CRL::Write16(r, static_cast<uint32_t>(links));
    int32_t at = 2;
    for (int32_t i = 0; i < CROWD_CLOSEUP_MEMBERS; ++i) {
      const CROWD_CLOSEUP_MEMBER* m = Arena_GetCloseUpMember(0, i);
      if (!m->active) continue;
      // Seats are stored as indices into the crowd data, so playback can resolve them against its
      // own array. The bound keeps the lists inside the record even if they hold more links than
      // were counted.
      for (const CROWD_SEAT_LINK* l = m->seats; l && at + 2 <= 2 + 2 * links; l = l->next, at += 2)
        CRL::Write16(r + at, static_cast<uint32_t>(l->seat - seats));
    }
  }
  if (uint8_t* r = s.Replay_AppendCaptureRecord ? s.Replay_AppendCaptureRecord(CROWD_CLOSEUP_MEMBERS_CHANNEL, 2 + 2 * members)
                                                : nullptr) {
    CRL::Write16(r, static_cast<uint32_t>(members));
    int32_t at = 2;
    for (int32_t i = 0; i < CROWD_CLOSEUP_MEMBERS; ++i) {
      const CROWD_CLOSEUP_MEMBER* m = Arena_GetCloseUpMember(0, i);
      if (!m->active) continue;
      // Bits 0..5 hold the member, 6..10 the link count, 11..15 the heading kind: member 7 with 5
      // seats and kind 2 gives 7 + 320 + 4096 = 4423.
      uint32_t n = 0;
      for (const CROWD_SEAT_LINK* l = m->seats; l; l = l->next) ++n;
      // Five bits hold the link count; a whole run of 32 is written as 0
      // (no member has none).
      CRL::Write16(r + at, static_cast<uint32_t>(i) | (n & 31u) << 6 |
                               (static_cast<uint32_t>(m->slot.heading_kind) & 31u) << 11);
      at += 2;
    }
  }
  // Has to match what the loop below writes: one word per member and, for a tied one, a blend and
  // 12 bytes per joint.
  const int32_t bytes = 4 + 4 * members + CROWD_CLOSEUP_TIED_EXTRA * tied;
  uint8_t* r = s.Replay_AppendBlendedCaptureRecord
                   ? s.Replay_AppendBlendedCaptureRecord(CROWD_CLOSEUP_POSES_CHANNEL, bytes)
                   : nullptr;
  if (!r) return;
  CRL::Write32(r, static_cast<uint32_t>(members));
  int32_t at = 4;
  const ANIM_JOINT_MAP& map = Arena_GetCrowdDecodeMap();
  for (int32_t i = 0; i < CROWD_CLOSEUP_MEMBERS; ++i) {
    const CROWD_CLOSEUP_MEMBER* m = Arena_GetCloseUpMember(0, i);
    if (!m->active) continue;
    const int32_t is_tied = m->actor ? 1 : 0;
    // A tied member records its source slot's state, the pose the actor's is blended over while
    // blend is below 1.
    const CROWD_ANIM_SLOT& slot = is_tied && m->source_slot ? *m->source_slot : m->slot;
    CRL::Write32(r + at, CRL::PoseWord(i, slot, is_tied));
    at += 4;
    if (!is_tied) continue;
    ANIM_JOINT joints[ANIM_POSE_JOINTS];
    float root[3] = {};
    float blend = m->blend;
    // The identity joints are still packed on failure, since the tied bit promises an entry of
    // full length.
    if (!s.actor_pose || !s.actor_pose(m->actor, joints, root)) {
      CRL::Identity(joints);
      blend = 0.0f;  // the state's pose stands in for a pose the actor lacks
    } else {
      // Folded here, before packing, so the decoder must not fold the actor's pose again.
      CRL::FoldRoot(joints, root);
    }
    CRL::WriteFloat(r + at, blend);
    at += 4;
    ANIM_PACKED_JOINT packed[CROWD_POSE_JOINTS];
    Anim_PackPose(joints, packed, CROWD_POSE_JOINTS, &map);
    for (int32_t j = 0; j < CROWD_POSE_JOINTS; ++j, at += 12) {
      const int16_t v[6] = {packed[j].rotation[0],    packed[j].rotation[1],    packed[j].rotation[2],
                            packed[j].translation[0], packed[j].translation[1], packed[j].translation[2]};
      for (int32_t k = 0; k < 6; ++k) CRL::Write16(r + at + 2 * k, static_cast<uint16_t>(v[k]));
    }
  }
}

void Arena_PlayBackCloseUpLinks(const uint8_t* record, int32_t size) {
  const CROWD_DATA_HEADER* data = Arena_GetCloseUpCrowdData();
  if (!record || size < 2 || !data) return;
  const int32_t count = CRL::Read16(record);
  if (count > CROWD_CLOSEUP_LINKS || size < 2 + 2 * count) return;
  // All indices are checked before the pool is touched, so a bad record leaves the previous links
  // and their count in place.
  for (int32_t k = 0; k < count; ++k)
    if (CRL::Read16(record + 2 + 2 * k) >= data->seat_count) return;
  CROWD_SEAT_LINK* pool = Arena_GetCloseUpLinks(1);
  auto* seats = const_cast<CROWD_SEAT_RECORD*>(data->seats.get());
  for (int32_t k = 0; k < count; ++k) {
    pool[k].seat = &seats[CRL::Read16(record + 2 + 2 * k)];
    // Everything is chained as one list for now; Arena_PlayBackCloseUpMembers cuts it into
    // members.
    pool[k].next = k + 1 < count ? &pool[k + 1] : nullptr;
  }
  CRL::playback_links = count;
}

void Arena_PlayBackCloseUpMembers(const uint8_t* record, int32_t size) {
  if (!record || size < 2 || !Arena_GetCloseUpCrowdData() || !Arena_GetCloseUpCrowdInstance()) return;
  const int32_t count = CRL::Read16(record);
  if (count > CROWD_CLOSEUP_MEMBERS || size < 2 + 2 * count) return;
  int32_t links = 0;
  uint64_t seen = 0;
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t e = CRL::Read16(record + 2 + 2 * i);
    const uint32_t member = e & 0x3Fu;
    // A member named twice rejects the record; 64 bits are enough for the 50 member numbers.
    if (member >= static_cast<uint32_t>(CROWD_CLOSEUP_MEMBERS) || (seen >> member & 1u)) return;
    seen |= uint64_t{1} << member;
    const uint32_t n = (e >> 6) & 31u;
    links += n ? static_cast<int32_t>(n) : CROWD_CLOSEUP_RUN;
  }
  // Guarantees that the pool indexing below stays within the links last played back.
  if (links > CRL::playback_links) return;
  Arena_SetCloseUpPlaybackInUse(1);
  // Members absent from this record must not stay active from an earlier frame.
  for (int32_t i = 0; i < CROWD_CLOSEUP_MEMBERS; ++i) Arena_GetCloseUpMember(1, i)->active = 0;
  CROWD_SEAT_LINK* pool = Arena_GetCloseUpLinks(1);
  int32_t next = 0;
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t e = CRL::Read16(record + 2 + 2 * i);
    const uint32_t bits = (e >> 6) & 31u;
    const int32_t n = bits ? static_cast<int32_t>(bits) : CROWD_CLOSEUP_RUN;
    CROWD_CLOSEUP_MEMBER* m = Arena_GetCloseUpMember(1, static_cast<int32_t>(e & 0x3Fu));
    *m = CROWD_CLOSEUP_MEMBER{};
    // Each member takes the next n links and ends its list there: counts 3 and 2 take links 0..2
    // and 3..4.
    m->seats = &pool[next];
    next += n;
    pool[next - 1].next = nullptr;
    m->seat_pose_slot = m->seats->seat ? m->seats->seat->pose_slot : 0;
    m->source_slot = Arena_GetCrowdSlot(Arena_GetSlotForPoseSlot(m->seat_pose_slot));
    // A first seat that shows no prototype has no slot to copy.
    if (!m->source_slot) {
      // Its links stay consumed, so later members still get their own seats, and active remains 0
      // from the reset.
      m->seats = nullptr;
      continue;
    }
    // The copy supplies the machine, scale and other slot values; the heading kind comes from the
    // record instead.
    m->slot = *m->source_slot;
    m->slot.heading_kind = static_cast<int32_t>(e >> 11);
    // Pose slots follow the record order, not the member number: the third entry gets slot 62. At
    // most 50 entries keep this within 60..109.
    m->pose_stack_index = CROWD_CLOSEUP_FIRST_POSE_SLOT + i;
    m->act = -1;
    m->active = 1;
  }
}

// Writes the entry's pose to out and returns the entry after it. The state's clip is skipped at
// full blend and the actor's joints at zero blend; in between the two are mixed.
const uint8_t* Arena_DecodeMemberRecord(ANIM_JOINT* out, const uint8_t* entry, int32_t mirrored) {
  const uint32_t word = CRL::Read32(entry);
  const bool tied = (word & (1u << 9)) != 0;
  const float blend = tied ? CRL::ReadFloat(entry + 4) : 0.0f;
  const ANIM_JOINT_MAP& map = Arena_GetCrowdDecodeMap();
  CRL::Identity(out);
  if (!(tied && blend >= 1.0f)) {
    const ANIM_CLIP* clip = CRL::StateClip(static_cast<int32_t>((word >> 6) & 7u),
                                           static_cast<int32_t>((word >> 10) & 0x3FFu), mirrored);
    if (clip) {
      float t = static_cast<float>(word >> 20) / 60.0f;
      // The stored time may exceed the length of the clip chosen here, so it is held at the clip's
      // end.
      if (t > clip->duration) t = clip->duration;
      Anim_SamplePose(clip, &map, t, CRL::kAllJoints, 0, out);
      ANIM_ROOT_DELTA d{};
      Anim_SampleRootDelta(clip, 0.0f, t, &d);
      const float root[3] = {d.dx, d.y, d.dz};
      // Gives the sampled pose the same root handling that the actor's pose received when
      // recorded, so both can be blended.
      CRL::FoldRoot(out, root);
    }
  }
  if (tied && blend > 0.0f) {
    ANIM_JOINT actor[ANIM_POSE_JOINTS];
    CRL::Identity(actor);
    ANIM_PACKED_JOINT packed[CROWD_POSE_JOINTS];
    const uint8_t* p = entry + 8;
    for (int32_t j = 0; j < CROWD_POSE_JOINTS; ++j, p += 12)
      for (int32_t k = 0; k < 3; ++k) {
        packed[j].rotation[k] = static_cast<int16_t>(CRL::Read16(p + 2 * k));
        packed[j].translation[k] = static_cast<int16_t>(CRL::Read16(p + 6 + 2 * k));
      }
    Anim_UnpackPose(actor, packed, CROWD_POSE_JOINTS, &map);
    if (blend >= 1.0f) {
      std::memcpy(out, actor, sizeof(ANIM_JOINT) * CROWD_POSE_JOINTS);
    } else {
      ANIM_JOINT state[ANIM_POSE_JOINTS];
      // The blend writes to out, so its state input is moved to a separate array first.
      std::memcpy(state, out, sizeof state);
      Anim_BlendPoseMasked(state, actor, CRL::kAllJoints, 0, &map, blend, out);
    }
  }
  return CRL::NextEntry(entry);
}

// Poses the members of bank 1 at a fraction between frames a and b. Both frames must pass the
// check, or no member changes.
void Arena_PlayBackCloseUpPoses(const uint8_t* a, int32_t a_size, const uint8_t* b, int32_t b_size, float fraction) {
  if (!Arena_GetCloseUpCrowdData() || !Arena_GetCloseUpCrowdInstance()) return;
  const int32_t na = CRL::CheckPoseFrame(a, a_size), nb = CRL::CheckPoseFrame(b, b_size);
  if (na < 0 || nb < 0) return;
  const ANIM_JOINT_MAP& map = Arena_GetCrowdDecodeMap();
  const uint8_t* ea = a + 4;
  for (int32_t i = 0; i < na; ++i, ea = CRL::NextEntry(ea)) {
    const uint32_t member = CRL::Read32(ea) & 0x3Fu;
    const uint8_t* eb = b + 4;
    int32_t k = 0;
    // Matched by member number, because an entry's position shifts when members before it start or
    // end.
    while (k < nb && (CRL::Read32(eb) & 0x3Fu) != member) {
      eb = CRL::NextEntry(eb);
      ++k;
    }
    CROWD_CLOSEUP_MEMBER* m = Arena_GetCloseUpMember(1, static_cast<int32_t>(member));
    // A member missing from the later frame has nothing to blend towards, so it is switched off.
    if (k == nb) {
      m->active = 0;
      continue;
    }
    if (!m->active || !m->source_slot) continue;
    const auto* skeleton = static_cast<const GFX_MODEL*>(m->source_slot->skeleton);
    if (!skeleton) continue;
    // Mirroring is not in the record; it comes from the source slot found when the members were
    // played back.
    const int32_t mirrored = static_cast<int32_t>(m->source_slot->flags & 1u);
    ANIM_JOINT pa[ANIM_POSE_JOINTS], pb[ANIM_POSE_JOINTS], blended[ANIM_POSE_JOINTS];
    Arena_DecodeMemberRecord(pa, ea, mirrored);
    Arena_DecodeMemberRecord(pb, eb, mirrored);
    Anim_BlendPoseMasked(pa, pb, CRL::kAllJoints, 0, &map, fraction, blended);
    uint32_t n = Gfx_GetModelJointCount(skeleton);
    // The local matrix arrays hold CROWD_POSE_JOINTS entries, so a larger skeleton is cut to that.
    if (n > static_cast<uint32_t>(CROWD_POSE_JOINTS)) n = CROWD_POSE_JOINTS;
    KZMATRIX local[CROWD_POSE_JOINTS], pose[CROWD_POSE_JOINTS];
    Anim_PoseToMatrices(local, blended, static_cast<int32_t>(n));
    KZMATRIX identity{};
    for (int32_t c = 0; c < 4; ++c) identity.m[c][c] = 1.0f;
    // An identity root keeps the matrices in model space. If building fails, the pose slot is left
    // unchanged.
    if (!Gfx_BuildJointWorldMatrices(skeleton, pose, local, &identity)) continue;
    Arena_SetPoseSlot(m->pose_stack_index, Arena_GetSlotForPoseSlot(m->seat_pose_slot), pose, m->slot.scale,
                      static_cast<uint32_t>(Arena_GetPropMask(m->slot.heading_kind, mirrored)));
    m->drawn = 1;
  }
}
