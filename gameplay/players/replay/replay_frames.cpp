/*
 * Packs the live actors into replay frames and turns two neighbouring frames back into poses, bone
 * matrices and sample positions. Player_CaptureFrame counts game time down, reserves a stream
 * entry of the size Player_GetActorFrameSize reports and has Player_WriteActorFrame fill it group
 * by group. The readers run Player_CheckActorFrame first, because stepping through the groups
 * relies on the stored counts, and then decode and blend the records. The table kGroups ties both
 * directions together with its group order, strides and callbacks. Capture timing and bench poses
 * are kept in file-level state that successive calls share.
 */
#include "gameplay/players/replay/replay_frames.h"

#include <cstring>

#include "engine/math/quaternion.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/match_teams.h"
#include "league/game_mode/settings/game_settings.h"

namespace replay_frames_local {

constexpr int32_t kRecord = static_cast<int32_t>(sizeof(ACTOR_RECORD));

// The row index is the group number and also the group's place in the frame, so moving a row or
// changing its size makes existing frames unreadable. Each record_size is 296 plus extra_size, for
// example 296 + 40 = 336 for players. Rows with extra bytes need both a skip and a blend callback.
const REPLAY_GROUP_INFO kGroups[REPLAY_GROUPS] = {
    {ACTOR_KIND_PLAYER, 336, 40, &Player_SkipRecordExtra40, &Player_BlendPlayerExtra, &Player_PoseReplayPlayer},
    {ACTOR_KIND_BENCH, 296, 0, nullptr, nullptr, &Player_PoseBenchFromReplay},
    {ACTOR_KIND_COACH, 316, 20, &Player_SkipRecordExtra20, &Player_BlendLookAtExtra, &Player_PoseReplayCoach},
    {ACTOR_KIND_SECOND_COACH, 296, 0, nullptr, nullptr, &Player_PoseReplaySecondCoach},
    {ACTOR_KIND_REFEREE, 296, 0, nullptr, nullptr, &Player_PoseReplayReferee},
    {ACTOR_KIND_CHEERLEADER, 296, 0, nullptr, nullptr, &Player_PoseReplayCheerleader},
    {ACTOR_KIND_MASCOT, 296, 0, nullptr, nullptr, &Player_PoseReplayMascot},
    {ACTOR_KIND_GAME_TYPE_B, 316, 20, &Player_SkipRecordExtra20, &Player_BlendLookAtExtra, &Player_PoseReplayKind12},
    {ACTOR_KIND_CAMERA_OPERATOR, 296, 0, nullptr, nullptr, &Player_PoseReplayCameraOperator},
    {ACTOR_KIND_MOP_BOY, 320, 24, &Player_SkipRecordExtra24, &Player_SkipMopBoyExtra, &Player_PoseReplayMopBoy},
    {ACTOR_KIND_BALL_BOY, 296, 0, nullptr, nullptr, &Player_PoseReplayBallBoy},
    {ACTOR_KIND_GAME_TYPE_A, 296, 0, nullptr, nullptr, &Player_PoseReplayKind11},
    {ACTOR_KIND_HEAP, 296, 0, nullptr, nullptr, &Player_PoseReplayKind13},
    {ACTOR_KIND_NONE, 296, 0, nullptr, nullptr, nullptr},
};

// State carried from one capture call to the next. The timer holds the seconds left until the next
// actor frame, the flags are used up one bit per call, and carried_cut stays set until an actor
// entry has opened.
struct CAPTURE {
  float timer;
  uint32_t flags;
  int32_t carried_cut;
  int32_t written;
  uint32_t frame_counter;
};
CAPTURE g_capture{};

// One static matrix buffer per bench index. Pose descriptors point into these buffers, so posing
// the same index again overwrites what earlier descriptors show.
KZMATRIX g_bench_buffers[REPLAY_BENCH_POSES][REPLAY_POSE_BUFFER_BYTES / sizeof(KZMATRIX)];
REPLAY_BENCH_POSE g_bench_poses[REPLAY_BENCH_POSES];
// The array length above comes from an integer division, so this fails the build if the matrix
// size stops dividing the buffer size evenly.
static_assert(sizeof(g_bench_buffers[0]) == REPLAY_POSE_BUFFER_BYTES, "pose buffer");

// The last row is left out of the search, so ACTOR_KIND_NONE gives -1 like any kind without a
// group.
int32_t GroupOfKind(int32_t kind) {
  for (int32_t g = 0; g < REPLAY_GROUPS - 1; ++g)
    if (kGroups[g].kind == kind) return g;
  return -1;
}

int32_t ByRoster() { return GameType_TestRuleBit(2, 10); }

GAME_ACTOR* PlayerActorOf(const PLAYERDATA* p) {
  if (!p) return nullptr;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_PLAYER); a; a = Actor_GetNextOfKind(a))
    if (Actor_GetPlayerRow(a) == p) return a;
  return nullptr;
}

// The roster player after p over both sides, home first; null after the last.
PLAYERDATA* NextRosterPlayer(const PLAYERDATA* p) {
  if (!p) return Player_GetHomeFirstPlayer() ? Player_GetHomeFirstPlayer() : Player_GetAwayFirstPlayer();
  // The home list is walked to learn which side p is on. The last home player leads to the first
  // away player, and a player not found here is taken to be on the away side.
  for (PLAYERDATA* h = Player_GetHomeFirstPlayer(); h; h = Player_GetHomeNextPlayer(h))
    if (h == p) return Player_GetHomeNextPlayer(h) ? Player_GetHomeNextPlayer(h) : Player_GetAwayFirstPlayer();
  return Player_GetAwayNextPlayer(p);
}

// Roster players without a player actor are passed over, so a gap in the roster does not end the
// walk early.
GAME_ACTOR* RosterActorFrom(PLAYERDATA* p) {
  for (; p; p = NextRosterPlayer(p))
    if (GAME_ACTOR* a = PlayerActorOf(p)) return a;
  return nullptr;
}

GAME_ACTOR* ListPlayerFrom(GAME_ACTOR* a) {
  for (; a; a = a->next_actor)
    if (a->kind == ACTOR_KIND_PLAYER) return a;
  return nullptr;
}

// The actors of a group, in write order.
template <typename F>
void ForEachGroupActor(int32_t group, F f) {
  // Players go through the replay iterators because their order depends on the rule bit. Every
  // other group follows the list of its kind.
  if (group == 0) {
    for (GAME_ACTOR* a = Player_FirstReplayPlayer(); a; a = Player_NextReplayPlayer(a)) f(a);
    return;
  }
  const int32_t kind = kGroups[group].kind;
  if (kind == ACTOR_KIND_NONE) return;
  for (GAME_ACTOR* a = Actor_GetKindHead(kind); a; a = Actor_GetNextOfKind(a))
    if (a->kind == kind) f(a);
}

// The cap keeps the size, the written count and the reader's limit in step: with 70 actors in a
// group, 64 are counted and the last 6 are left out.
int32_t GroupCount(int32_t group) {
  int32_t n = 0;
  ForEachGroupActor(group, [&n](GAME_ACTOR*) { ++n; });
  return n < REPLAY_GROUP_MAX_RECORDS ? n : REPLAY_GROUP_MAX_RECORDS;
}

// Copying the bytes avoids any alignment demand on the frame pointer.
int32_t ReadCount(const uint8_t* at) {
  int32_t n;
  std::memcpy(&n, at, 4);
  return n;
}

// Needs a checked frame, since finding the group trusts the counts before it. Index 2 of group 0
// lies 4 + 2 * 336 = 676 bytes after the group's start. An index outside the stored count gives
// null.
const uint8_t* RecordAt(const uint8_t* frame, int32_t group, int32_t index) {
  const uint8_t* g = Player_GetReplayGroup(frame, group);
  if (index < 0 || index >= ReadCount(g)) return nullptr;
  return g + 4 + index * kGroups[group].record_size;
}

// Decodes the stored entry at p (record, then the group's data) by the
// layout of the group's kind.
void DecodeEntry(const uint8_t* p, int32_t group, ACTOR_POSE_RECORD* out) {
  ACTOR_RECORD r;
  std::memcpy(&r, p, sizeof r);
  // Only group 9 stores joints behind its record, so the other groups pass no tail even when they
  // have extra bytes.
  Player_DecodeByKindTable(out, kGroups[group].kind, &r, group == 9 ? p + kRecord : nullptr);
}

}  // namespace replay_frames_local

const REPLAY_GROUP_INFO* Player_GetReplayGroups() { return replay_frames_local::kGroups; }

int32_t Player_GetReplayGroupRecordSize(int32_t group) {
  if (group < 0 || group >= REPLAY_GROUPS) return 0;
  return replay_frames_local::kGroups[group].record_size;
}

// Start of the group 0 walk. Player_NextReplayPlayer tests the same rule bit again on each step,
// so the bit must not change during a walk.
GAME_ACTOR* Player_FirstReplayPlayer() {
  using namespace replay_frames_local;
  if (!ByRoster()) return ListPlayerFrom(Actor_GetFirstActor());
  return RosterActorFrom(NextRosterPlayer(nullptr));
}

GAME_ACTOR* Player_NextReplayPlayer(const GAME_ACTOR* player) {
  using namespace replay_frames_local;
  if (!player) return nullptr;
  if (!ByRoster()) return ListPlayerFrom(player->next_actor);
  return RosterActorFrom(NextRosterPlayer(Actor_GetPlayerRow(player)));
}

// Walks the live lists, so the result holds only until an actor is added or removed. With 10
// players and nobody else it is 14 * 4 + 10 * 336 = 3416 bytes; with no actors it is 56, the
// counts alone.
int32_t Player_GetActorFrameSize() {
  int32_t size = REPLAY_GROUPS * 4;
  for (int32_t g = 0; g < REPLAY_GROUPS; ++g)
    size += replay_frames_local::GroupCount(g) * replay_frames_local::kGroups[g].record_size;
  return size;
}

// Players and bench players share one identifier space, which lets a player be looked up in group
// 0 and then in group 1 with the same value.
uint32_t Player_GetReplayActorId(const GAME_ACTOR* actor) {
  if (actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_BENCH)
    return Player_GetReplayPlayerId(Actor_GetPlayerRow(actor));
  return static_cast<uint32_t>(actor->id);
}

ACTOR_RECORD* Player_EncodeActorRecord(ACTOR_RECORD* record, const GAME_ACTOR* actor, uint32_t identifier,
                                       uint8_t* tail) {
  ACTOR_POSE_RECORD p;
  // Fields skipped below, such as the position of an actor without physics, are stored as zero.
  std::memset(&p, 0, sizeof p);
  p.identifier = identifier;
  if (actor->physics) {
    for (int32_t k = 0; k < 3; ++k) p.position[k] = actor->physics->position[k];
    // Only the first and third velocity components are kept; the second is dropped.
    p.physics[0] = actor->physics->velocity[0];
    p.physics[1] = actor->physics->velocity[2];
  }
  p.flag = static_cast<int32_t>(actor->flags & 1u);
  p.kind = actor->kind;
  if (actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_BENCH) {
    if (const PLAYER_GAME_STATE* s = Player_GetActorGameState(actor)) p.side = s->availability & 3;
  }
  if (actor->kind == ACTOR_KIND_MASCOT)
    if (const STAFF_ACTOR* s = Actor_AsStaff(const_cast<GAME_ACTOR*>(actor))) p.variant = s->mascot_variant & 7;
  // The number of joints stored can be larger than the number the actor's pose holds. The second
  // limit keeps the loop from reading past the pose array.
  const int32_t joints = Player_GetReplayJointCount(actor->kind);
  // Kind-13 actors keep a one-joint pose: their other joints stay identity.
  const int32_t pose_joints = actor->kind == ACTOR_KIND_MOP_BOY     ? ACTOR_MOP_BOY_POSE_JOINTS
                              : actor->kind == ACTOR_KIND_SPECTATOR ? ACTOR_SPECTATOR_POSE_JOINTS
                              : actor->kind == ACTOR_KIND_HEAP      ? 1
                                                                    : ACTOR_POSE_JOINTS;
  for (int32_t j = 0; j < joints; ++j) {
    // Identity is set before the pose test, so joints without a pose matrix still store a valid
    // rotation instead of an all-zero quaternion.
    p.joints[j].rotation.w = 1.0f;
    p.joints[j].translation.w = 1.0f;
    if (!actor->pose || j >= pose_joints) continue;
    KZMATRIX m;
    std::memcpy(&m, &actor->pose[j], sizeof m);
    // The pose is scaled by the actor's size: its rotation is stored unit,
    // the model scales it back on playback.
    Util_QuaternionFromScaledMatrix(&p.joints[j].rotation, &m);
    // The translation is read from the fourth row of the matrix, in row-vector layout.
    p.joints[j].translation = {m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
  }
  // The pose is the world pose: its root is turned by the actor's facing
  // already, so playback needs no heading.
  Player_PackActorRecord(&p, record, actor->kind == ACTOR_KIND_MOP_BOY ? tail : nullptr);
  return record + 1;
}

// The size is worked out again here rather than taken from the caller, so a buffer reserved before
// the lists grew is refused instead of overrun.
int32_t Player_WriteActorFrame(uint8_t* buffer, int32_t capacity) {
  using namespace replay_frames_local;
  const int32_t size = Player_GetActorFrameSize();
  if (!buffer || capacity < size) return 0;
  // Clearing the whole frame gives every byte that is not filled below a fixed value.
  std::memset(buffer, 0, static_cast<size_t>(size));
  uint8_t* at = buffer;
  for (int32_t g = 0; g < REPLAY_GROUPS; ++g) {
    // This count and the size above come from the same capped walk, so the lists must stay
    // unchanged until the function returns.
    const int32_t count = GroupCount(g);
    std::memcpy(at, &count, 4);
    at += 4;
    int32_t i = 0;
    ForEachGroupActor(g, [&](GAME_ACTOR* a) {
      // The walk still visits actors beyond the cap. Returning here leaves the write position
      // alone, so the next group starts right behind the counted records.
      if (i++ >= count) return;
      // The record is built in an aligned local and then copied, since its place in the frame
      // follows from the counts before it. A mop boy's tail is written straight into the frame.
      ACTOR_RECORD r;
      uint8_t* extra = at + kRecord;
      Player_EncodeActorRecord(&r, a, Player_GetReplayActorId(a), g == 9 ? extra : nullptr);
      std::memcpy(at, &r, sizeof r);
      if (g == 0) {
        PLAYER_REPLAY_EXTRA e;
        Player_EncodePlayerExtra(a, &e);
        std::memcpy(extra, &e, sizeof e);
      } else if (kGroups[g].extra_size == 20) {
        // The look-at data starts out zeroed and is stored that way when the presentation supplies
        // no encoder.
        REPLAY_LOOK_AT look{};
        if (const PLAYER_REPLAY_SERVICES* s = Player_GetReplayServices(); s->encode_look_at) s->encode_look_at(a, &look);
        std::memcpy(extra, &look, sizeof look);
      }
      at += kGroups[g].record_size;
    });
  }
  return size;
}

// Gate for all the readers: later code steps by the stored counts without testing bounds again.
// Offsets are 64-bit, and each count is limited before it is multiplied.
int32_t Player_CheckActorFrame(const uint8_t* frame, int32_t size) {
  using namespace replay_frames_local;
  if (!frame || size < REPLAY_GROUPS * 4) return 0;
  int64_t offset = 0;
  for (int32_t g = 0; g < REPLAY_GROUPS; ++g) {
    if (offset + 4 > size) return 0;
    const int32_t count = ReadCount(frame + offset);
    offset += 4;
    if (count < 0 || count > REPLAY_GROUP_MAX_RECORDS) return 0;
    if (kGroups[g].kind == ACTOR_KIND_NONE && count != 0) return 0;
    const int64_t bytes = static_cast<int64_t>(count) * kGroups[g].record_size;
    if (offset + bytes > size) return 0;
    for (int32_t i = 0; i < count; ++i) {
      uint32_t flags;
      // The word at byte 16 of a record holds the actor kind in bits 3 to 6. A mop boy, kind 9,
      // has 9 << 3 = 72 there, and (72 >> 3) & 15 gives 9 again.
      std::memcpy(&flags, frame + offset + i * kGroups[g].record_size + 16, 4);
      if (static_cast<int32_t>((flags >> 3) & 15u) != kGroups[g].kind) return 0;
      if (flags & ~ACTOR_RECORD_WRITTEN_BITS) return 0;
    }
    offset += bytes;
  }
  // Bytes left over after the last group refuse the frame, just as missing ones do.
  return offset == size;
}

// Groups have no stored offsets, so each earlier group is stepped over by its count. The frame
// must have been checked and the group must be in range.
const uint8_t* Player_GetReplayGroup(const uint8_t* frame, int32_t group) {
  const uint8_t* at = frame;
  for (int32_t g = 0; g < group; ++g)
    at += 4 + replay_frames_local::ReadCount(at) * replay_frames_local::kGroups[g].record_size;
  return at;
}

int32_t Player_DecodeGroupRecord(const uint8_t* frame, int32_t size, int32_t group, int32_t index,
                                 ACTOR_POSE_RECORD* out) {
  if (group < 0 || group >= REPLAY_GROUPS || !Player_CheckActorFrame(frame, size)) return 0;
  const uint8_t* p = replay_frames_local::RecordAt(frame, group, index);
  if (!p) return 0;
  replay_frames_local::DecodeEntry(p, group, out);
  return 1;
}

// The identifier is the first word of a record, so the search decodes nothing until it matches.
// The first match wins, and a null out asks for the index alone.
int32_t Player_FindActorRecord(const uint8_t* frame, int32_t size, int32_t group, uint32_t identifier,
                               ACTOR_POSE_RECORD* out) {
  if (group < 0 || group >= REPLAY_GROUPS || !Player_CheckActorFrame(frame, size)) return -1;
  const uint8_t* g = Player_GetReplayGroup(frame, group);
  const int32_t count = replay_frames_local::ReadCount(g);
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t* p = g + 4 + i * replay_frames_local::kGroups[group].record_size;
    uint32_t id;
    std::memcpy(&id, p, 4);
    if (id != identifier) continue;
    if (out) replay_frames_local::DecodeEntry(p, group, out);
    return i;
  }
  return -1;
}

int32_t Player_GetReplayBone(int32_t group, int32_t index, const uint8_t* a, int32_t size_a, const uint8_t* b,
                             int32_t size_b, float factor, int32_t bone, KZMATRIX* out_matrix,
                             float out_position[3]) {
  ACTOR_POSE_RECORD ra, rb, r;
  if (!Player_DecodeGroupRecord(a, size_a, group, index, &ra)) return 0;
  // When the second frame does not fit or has no record at this index, the first record stands in
  // for it and the bone holds still instead of failing.
  if (!Player_DecodeGroupRecord(b, size_b, group, index, &rb)) rb = ra;
  const int32_t count = ra.kind == ACTOR_KIND_MOP_BOY ? ACTOR_MOP_BOY_POSE_JOINTS : ACTOR_POSE_JOINTS;
  // The bone is tested against the joint count of the record's kind, so the two extra joints exist
  // for mop boys only.
  if (bone < 0 || bone >= count) return 0;
  Player_InterpolateActorRecord(&ra, factor, &rb, &r);
  KZMATRIX m[REPLAY_MAX_JOINTS];
  Player_ReplayPoseToMatrices(&r, m, count);
  // The replay record keeps no model scale: every kind draws at scale 1.
  *out_matrix = m[bone];
  for (int32_t k = 0; k < 3; ++k) out_position[k] = r.position[k];
  return 1;
}

int32_t Player_GetReplayActorBone(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float factor,
                                  const GAME_ACTOR* actor, int32_t bone, KZMATRIX* out_matrix,
                                  float out_position[3]) {
  using namespace replay_frames_local;
  if (!actor) return 0;
  const int32_t group = GroupOfKind(actor->kind);
  if (group < 0) return 0;
  int32_t index = -1;
  if (group <= 1) {
    index = Player_FindActorRecord(a, size_a, group, Player_GetReplayActorId(actor), nullptr);
  } else {
    // These actors are matched by their place in the live list, which therefore has to be in the
    // order it had when the frame was written. The index is tested against the stored count later,
    // when the record is decoded.
    int32_t i = 0;
    ForEachGroupActor(group, [&](GAME_ACTOR* x) {
      if (x == actor) index = i;
      ++i;
    });
  }
  if (index < 0) return 0;
  return Player_GetReplayBone(group, index, a, size_a, b, size_b, factor, bone, out_matrix, out_position);
}

int32_t Player_GetReplayPlayerBone(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float factor,
                                   const PLAYERDATA* player, int32_t bone, KZMATRIX* out_matrix,
                                   float out_position[3]) {
  const uint32_t id = Player_GetReplayPlayerId(player);
  // Zero means the row has no identifier, and searching for it could match a record that stores
  // zero.
  if (!id) return 0;
  for (int32_t group = 0; group < 2; ++group) {
    const int32_t index = Player_FindActorRecord(a, size_a, group, id, nullptr);
    if (index >= 0) return Player_GetReplayBone(group, index, a, size_a, b, size_b, factor, bone, out_matrix, out_position);
  }
  return 0;
}

// A refusal returns before anything is written, so the slot keeps the pose it had. The matrices
// handed out are the static buffer of this index, not a copy, and last until the index is posed
// again.
int32_t Player_PoseBenchFromReplay(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index) {
  using namespace replay_frames_local;
  if (index < 0 || index >= REPLAY_BENCH_POSES) return 0;
  if (GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() != 1) return 0;
  if (GameMode_IsOverrideEnabled()) return 0;
  Player_ReplayPoseToMatrices(record, g_bench_buffers[index], ACTOR_POSE_JOINTS);
  REPLAY_BENCH_POSE& d = g_bench_poses[index];
  d.matrices = g_bench_buffers[index];
  d.blend_kind = 2;
  d.flags = static_cast<uint32_t>(record->side & 1);
  d.scale = 1.0f;  // the replay record keeps no player height scale
  d.joint_count = ACTOR_POSE_JOINTS;
  if (pose) {
    pose->group = 1;
    pose->index = index;
    pose->matrices = g_bench_buffers[index];
    pose->joint_count = ACTOR_POSE_JOINTS;
  }
  return 1;
}

// Gives the last pose built for the index. Before the first one, the descriptor is all zero and
// its matrices pointer is null.
const REPLAY_BENCH_POSE* Player_GetReplayBenchPose(int32_t index) {
  if (index < 0 || index >= REPLAY_BENCH_POSES) return nullptr;
  return &replay_frames_local::g_bench_poses[index];
}

int32_t Player_PlayActorFrame(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float factor) {
  using namespace replay_frames_local;
  // Both frames are checked before the played records are cleared, so a refused pair leaves the
  // earlier records in place.
  if (!Player_CheckActorFrame(a, size_a) || !Player_CheckActorFrame(b, size_b)) return 0;
  Player_ClearPlayedRecords();
  // The two cursors are handed on from group to group, so the groups must be taken in table order
  // and one without a pose callback still has to be walked.
  REPLAY_CURSOR ca{a, 0}, cb{b, 0};
  for (int32_t g = 0; g < REPLAY_GROUPS; ++g) {
    if (kGroups[g].pose)
      Player_PlayActorGroup(&ca, &cb, g, factor, kGroups[g].blend, kGroups[g].pose);
    else
      Player_WalkActorRecords(&ca, &cb, kGroups[g].skip);
  }
  return 1;
}

int32_t Player_SampleReplayPoses(const REPLAY_CLIP_FRAMES* clip, float out[][4], int32_t max, uint32_t mask) {
  if (!clip || !out || max <= 0) return 0;
  // A paused pair samples its first frame exactly, whatever factor it carries.
  auto factor = [](const REPLAY_FRAME_PAIR& p) { return p.paused ? 0.0f : p.factor; };
  const REPLAY_FRAME_PAIR& actors = clip->actors;
  const REPLAY_FRAME_PAIR& effects = clip->effects;
  const REPLAY_FRAME_PAIR& balls = clip->balls;
  // A kind of entry the clip does not hold is passed over without failing the call. One that is
  // present but does not fit makes the whole call return 0.
  const int32_t want_actors = (mask & REPLAY_SAMPLE_ACTORS) && actors.a;
  const int32_t want_effects = (mask & REPLAY_SAMPLE_EFFECTS) && effects.a;
  const int32_t want_balls = (mask & REPLAY_SAMPLE_BALLS) && balls.a;
  // Everything asked is checked before anything is written.
  if (want_actors && (!Player_CheckActorFrame(actors.a, actors.size_a) || !Player_CheckActorFrame(actors.b, actors.size_b)))
    return 0;
  REPLAY_EFFECT_FRAME slots{};
  if (want_effects &&
      (effects.size_a != effects.size_b || !effects.b ||
       effects.size_a != static_cast<int32_t>(sizeof(REPLAY_EFFECT_FRAME))))
    return 0;
  if (want_balls && (!Player_CheckBallList(balls.a, balls.size_a) || !Player_CheckBallList(balls.b, balls.size_b)))
    return 0;
  int32_t n = 0;
  if (want_actors) n += Player_DecodeActorFrame(actors.a, actors.size_a, actors.b, actors.size_b, factor(actors), out, max);
  if (want_effects && Player_SampleEffectSlots(effects.a, effects.b, effects.size_a, &slots, factor(effects)))
    for (int32_t i = 0; i < REPLAY_EFFECT_SLOTS && n < max; ++i) {
      // A set bit marks an unused slot. With a mask of 5, slots 0 and 2 are skipped, and the
      // active ones are packed into out without gaps.
      if (slots.inactive_mask & (1u << i)) continue;
      for (int32_t k = 0; k < 3; ++k) out[n][k] = slots.position[i][k];
      out[n++][3] = 1.0f;
    }
  // The ball list gets only the room that is left, which keeps the total within max.
  if (want_balls) n += Player_SampleBallList(balls.a, balls.size_a, balls.b, balls.size_b, out + n, max - n, factor(balls));
  return n;
}

// Poses a single player directly, without touching the played records of the last full playback. A
// record with its flag set is not posed.
int32_t Player_ReplayPlayerPose(const REPLAY_FRAME_PAIR* actors, const PLAYERDATA* player) {
  ACTOR_POSE_RECORD r;
  REPLAY_ACTOR_POSE pose;
  if (!Player_DecodeReplayPlayerPose(actors, Player_GetReplayPlayerId(player), &r, &pose)) return 0;
  if (r.flag) return 0;
  if (pose.group == 0) return Player_PoseReplayPlayer(&r, &pose, pose.index);
  return Player_PoseBenchFromReplay(&r, &pose, pose.index);
}

// ------------------------------------------------- capture

namespace replay_frames_local {
// Null means no entry is open, whether the stream is absent, the size is not positive or the
// reservation failed. Callers then skip the write.
uint8_t* Keyframe(const PLAYER_REPLAY_SERVICES* s, uint16_t tag, int32_t size) {
  if (!s->record.reserve_keyframe || size <= 0) return nullptr;
  return static_cast<uint8_t*>(s->record.reserve_keyframe(Player_FindReplayChannel(tag), static_cast<uint32_t>(size)));
}
}  // namespace replay_frames_local

void Player_ResetReplayCapture() { replay_frames_local::g_capture = replay_frames_local::CAPTURE{}; }
// The request stays pending across calls, unlike a capture flag, which lasts for one.
void Player_RequestReplayCut() { replay_frames_local::g_capture.carried_cut = 1; }
void Player_SetReplayCaptureFlags(uint32_t flags) { replay_frames_local::g_capture.flags = flags; }
int32_t Player_WasActorFrameWritten() { return replay_frames_local::g_capture.written; }

void Player_CaptureFrame(float dt) {
  using namespace replay_frames_local;
  CAPTURE& c = g_capture;
  const PLAYER_REPLAY_SERVICES* s = Player_GetReplayServices();
  // The cut marker goes out before this call's entries, so it precedes them in the stream.
  if ((c.flags & 1u) || c.carried_cut)
    if (s->record.record_event) s->record.record_event(Player_FindReplayChannel(REPLAY_TAG_CUT), nullptr, 0);
  // Shifting makes the flags a schedule with one bit per call. A value of 2 records nothing on the
  // first call and a cut on the second.
  c.flags >>= 1;
  c.timer -= dt;
  // With dt 0.02 the timer goes from 0.0667 to 0.0467, 0.0267, 0.0067 and then below zero, so the
  // fourth call captures.
  if (c.timer <= 0.0f) {
    const int32_t size = Player_GetActorFrameSize();
    if (uint8_t* entry = Keyframe(s, REPLAY_TAG_ACTORS, size)) {
      Player_WriteActorFrame(entry, size);
      // The timer is set, not added to, so the overshoot is dropped and captures are never closer
      // than the interval. If no actor entry opens, the timer stays at or below zero and the next
      // call tries again.
      c.timer = REPLAY_CAPTURE_INTERVAL;
      c.carried_cut = 0;
    }
    if (uint8_t* entry = Keyframe(s, REPLAY_TAG_EFFECTS, sizeof(REPLAY_EFFECT_FRAME))) {
      REPLAY_EFFECT_FRAME f;
      Player_CaptureEffectSlots(&f);
      std::memcpy(entry, &f, sizeof f);
    }
    if (uint8_t* entry =
            Keyframe(s, REPLAY_TAG_COURT_PROP, sizeof(REPLAY_COURT_PROP_FRAME))) {
      REPLAY_COURT_PROP_FRAME f;
      Player_CaptureCourtProp(&f);
      std::memcpy(entry, &f, sizeof f);
    }
    c.written = 1;
    // Numbers the capture steps; Player_CaptureBalls stamps this value into its lists.
    ++c.frame_counter;
  } else {
    // Between captures each of the three channels is told that its last entry still holds.
    if (s->record.record_unchanged)
      for (uint16_t tag : {REPLAY_TAG_ACTORS, REPLAY_TAG_EFFECTS, REPLAY_TAG_COURT_PROP})
        s->record.record_unchanged(Player_FindReplayChannel(tag));
    c.written = 0;
  }
  // The ball physics keeps no previous kinematic state yet: nothing to copy.
}

// Does not look at the capture timer, so each call can add a ball list. Lists written between two
// captures carry the same frame counter, which ties them to the same capture step.
void Player_CaptureBalls() {
  using replay_frames_local::Keyframe;
  const PLAYER_REPLAY_SERVICES* s = Player_GetReplayServices();
  const int32_t size = Player_GetBallListFrameSize();
  if (uint8_t* entry = Keyframe(s, REPLAY_TAG_BALLS, size))
    Player_EncodeBallList(entry, size, replay_frames_local::g_capture.frame_counter);
}
