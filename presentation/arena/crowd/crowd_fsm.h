// Crowd animation state machines and the 60 animation slots that walk them.
//
// A machine is a graph of animation states, each tagged with a reaction
// kind, joined by transition lists. A slot plays its state to the end, then
// holds, picks a next state of the kind it heads for, or walks the shortest
// path towards a state of a new kind. Machines are outside bytes: binding
// checks the whole resource first and refuses it untouched. Every random
// draw comes from the engine's global generator, never the game's, so the
// crowd cannot move a game's result. Main thread only.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"
#include "engine/resource/resource_handler.h"

struct ANIM_CLIP;

constexpr uint32_t CROWDANIM_FSM_RESOURCE_TYPE = 0x2A5BF88Cu;
constexpr uint32_t CROWDANIM_CLIP_TYPE = 0x60900D71u;
constexpr uint32_t CROWDANIM_CONTEXT = 0xB0AC54FAu;
constexpr int32_t CROWD_SLOT_COUNT = 60;
constexpr uint16_t CROWD_SLOTS_CHANNEL_ID = 0x3543;  // "C5"
constexpr int32_t CROWDANIM_MAX_TARGETS = 40;
constexpr int32_t CROWDANIM_MAX_STATES = 1024;  // the replay word keeps 10 bits of state

struct CROWDANIM_FSM_STATE {
  uint32_t anim_hash;
  KZPTR32<ANIM_CLIP> anim;
  uint32_t mirror_hash;
  KZPTR32<ANIM_CLIP> mirror_anim;
  uint32_t packed;  // bits 0-12 identity, 13-25 list index (signed), 27-31 kind
  uint32_t flags;   // bits 0-6 weight, 28 any crowd level, 29 plays backwards
};
static_assert(sizeof(CROWDANIM_FSM_STATE) == 24, "machine state");

struct CROWDANIM_FSM_LIST {
  float min_hold;
  float max_hold;
  KZPTR32<uint16_t> targets;
  int32_t count;  // bit 31 ignored
};
static_assert(sizeof(CROWDANIM_FSM_LIST) == 16, "transition list");

struct CROWDANIM_FSM {
  KZPTR32<CROWDANIM_FSM_STATE> states;
  int32_t state_count;
  KZPTR32<CROWDANIM_FSM_LIST> lists;
  int32_t list_count;
};
static_assert(sizeof(CROWDANIM_FSM) == 16, "machine header");

inline int32_t Arena_GetStateIdentity(const CROWDANIM_FSM_STATE& s) { return static_cast<int32_t>(s.packed & 0x1FFFu); }
inline int32_t Arena_GetStateListIndex(const CROWDANIM_FSM_STATE& s) {
  return static_cast<int32_t>(s.packed << 6) >> 19;  // 13-bit signed at bit 13
}
inline int32_t Arena_GetStateKind(const CROWDANIM_FSM_STATE& s) { return static_cast<int32_t>(s.packed >> 27); }
inline int32_t Arena_GetStateWeight(const CROWDANIM_FSM_STATE& s) { return static_cast<int32_t>(s.flags & 0x7Fu); }
inline int32_t Arena_GetListCount(const CROWDANIM_FSM_LIST& l) { return l.count & 0x7FFFFFFF; }

// 1 when a stored machine of size bytes is sound: tables inside the blob,
// at least one state, lists of at most 40 targets each inside the blob,
// every target below the state count and 1024, every state's list index in
// range.
int32_t Arena_CheckCrowdAnimFsm(const uint8_t* blob, uint64_t size);
// Checks, then fixes the header's two tables and every list's targets.
CROWDANIM_FSM* Arena_FixUpCrowdAnimFsm(uint8_t* blob, uint64_t size);

class CROWDANIM_FSM_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  CROWDANIM_FSM_RESOURCE_HANDLER() : KZRESOURCEHANDLER(CROWDANIM_FSM_RESOURCE_TYPE) {}
  // 1 when bound; a refused machine is left as it was stored.
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};

constexpr float CROWD_NO_TIMER = -3.402823466e+38f;

struct CROWD_ANIM_SLOT {
  int32_t state;
  int32_t reserved;
  int32_t index;
  int32_t heading_kind;
  int32_t machine;
  float time;
  float hold;
  int32_t reserved2;
  float delay;
  int32_t accepted_kind;
  void* skeleton;
  float scale;
  uint32_t flags;  // bit 0 mirrored
};

// What the slots ask of the rest of the game; a null entry answers its
// neutral value (crowd level 0, play type 0, mode normal, reaction = the
// wanted kind).
struct CROWD_ANIM_SERVICES {
  float (*Arena_GetCrowdLevel)() = nullptr;
  int32_t (*GameMode_GetPlayType)() = nullptr;
  // The reaction selection (wanted, slot, mood) -> kind.
  int32_t (*Arena_ChooseCrowdReaction)(int32_t wanted, CROWD_ANIM_SLOT* slot, int32_t mood) = nullptr;
};
void Arena_SetCrowdAnimServices(const CROWD_ANIM_SERVICES* services);
const CROWD_ANIM_SERVICES& Arena_GetCrowdAnimServices();

// The two machines the slots walk (0 for models 1-3, 1 for models 4 and 5)
// and whether the start is a contest arena's (heading kind 6 from state 1).
// Each state's clips must be set (Arena_ResolveCrowdAnims) before start.
void Arena_SetCrowdFsms(CROWDANIM_FSM* machine0, CROWDANIM_FSM* machine1);
CROWDANIM_FSM* Arena_GetCrowdFsm(int32_t which);
// Fills every state's two clip references by name from the crowd package;
// 0 when a clip is missing.
int32_t Arena_ResolveCrowdAnims(CROWDANIM_FSM* fsm);

// Starts the 60 slots over the set machines: normal mode heads for kind 7,
// a contest start for kind 6. prototype_fsm(j) and skeleton(j) are the
// prototype's machine and skeleton item. 0 (slots off) without machines.
int32_t Arena_StartCrowdSlots(int32_t contest, int32_t (*prototype_fsm)(int32_t), void* (*skeleton)(int32_t));
void Arena_StopCrowdAnimation();
// Every slot cleared, the slot limit 0, no forced kind: the state of a
// crowd whose animation did not start.
void Arena_ResetCrowdSlots();
// The machine names of a crowd mode (0 normal, 1 street, 2 downloadable).
uint32_t Arena_GetCrowdMachineName(int32_t mode, int32_t machine);
int32_t Arena_IsCrowdAnimationOn();
int32_t Arena_GetCrowdSlotLimit();

void Arena_UpdateCrowdSlots(int32_t mood, float dt);
void Arena_UpdateCrowdSlot(CROWD_ANIM_SLOT* slot, int32_t mood, float dt, int32_t wanted);
int32_t Arena_PickNextCrowdState(const CROWD_ANIM_SLOT* slot);
int32_t Arena_FindPathToKind(const CROWD_ANIM_SLOT* slot, int32_t kind);
int32_t Arena_FindPathToState(const CROWD_ANIM_SLOT* slot, int32_t state);
// The search behind both: the first step from a state towards a state of
// the kind, with the chosen goal and its level (-1 without a path).
int32_t Arena_SearchCrowdPath(const CROWDANIM_FSM* fsm, int32_t from, int32_t kind, int32_t* goal,
                              int32_t* goal_depth);
void Arena_ForceCrowdKind(int32_t kind);
void Arena_ClearForcedCrowdKind();
int32_t Arena_GetForcedCrowdKind();

CROWD_ANIM_SLOT* Arena_GetCrowdSlot(int32_t j);
const CROWDANIM_FSM_STATE* Arena_GetFsmState(int32_t machine, int32_t state);
// The slot's clip of its state (the mirrored one for a mirrored slot).
const ANIM_CLIP* Arena_GetSlotStateAnim(const CROWD_ANIM_SLOT* slot);
// The duration of the slot's clip, 0 without one.
float Arena_GetSlotStateDuration(const CROWD_ANIM_SLOT* slot);
int32_t Arena_GetSlotListIndex(const CROWD_ANIM_SLOT* slot);

struct CROWD_JOINT_MAP_ENTRY {
  uint8_t zero;
  uint8_t joint;
  uint8_t mirrored;
};
const CROWD_JOINT_MAP_ENTRY* Arena_GetCrowdJointMap();  // 24 entries
const float* Arena_GetCrowdAnimTuning();               // {2.5, 0, 0.5, 0.75}
