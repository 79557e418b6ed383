// The pieces of limb contact that belong to the actor core: the constant
// body-part and limb-chain tables, an actor's 13 part instances built from
// its joint positions, the masks that say which limb chains may react this
// frame, a coarse skeleton overlap test, the feet's reach that the court
// push allows for, the rings of actors linked for contacts, and questions
// on a body's eight-frame contact history.
//
// A part is a sphere (both joints equal) or a capsule on two skeleton
// joints; bit j of its exclusion mask means it is never tested against part
// j of the same actor. A chain is an end joint and two bend joints with
// weights (weight 0 does not bend). Until skeletons exist, part joints map
// to chain joints one to one. Main thread only; nothing allocates.
#pragma once
#include <cstdint>

#include "gameplay/actors/collision/collision_body.h"

struct GAME_ACTOR;
struct LIMB_CHAIN_PUSHES;

constexpr int32_t LIMB_PART_COUNT = 13;
constexpr int32_t LIMB_CHAIN_COUNT = 11;
constexpr uint32_t LIMB_CHAINS_ALL = 0x7FFu;
constexpr uint32_t LIMB_CHAINS_LEGS = 0x618u;  // chains 3, 4, 9, 10
constexpr uint32_t LIMB_JOINT_EXCLUSION_BASE = 0xFFE30E67u;  // all but the chain end joints
constexpr float LIMB_ENABLE_DELAY = 0.3f;
constexpr float LIMB_PUSH_LIMIT = 914.4f;

struct LIMB_PART_ROW {
  int32_t joint_a;
  float radius_a;
  int32_t joint_b;
  float radius_b;
  uint32_t exclusion;
};
static_assert(sizeof(LIMB_PART_ROW) == 20, "part row");

struct LIMB_BEND_JOINT {
  int32_t joint;
  float weight;
};
struct LIMB_CHAIN_ROW {
  int32_t end_joint;
  LIMB_BEND_JOINT bend[2];
};
static_assert(sizeof(LIMB_CHAIN_ROW) == 20, "chain row");

// A part instance, laid out as a collision capsule (end A, end B, each with
// its radius and cap flag) followed by the part's joint bits and the chains
// that absorb a push on each end (-1 none).
struct LIMB_PART {
  float a[4];
  float radius_a;
  int32_t cap_a;
  float b[4];
  float radius_b;
  int32_t cap_b;
  uint32_t joint_bits;
  int32_t chain_a;
  int32_t chain_b;
};

// A limb segment of a ball contest's list and of the limb point blocks.
struct LIMB_SEGMENT {
  float point[4];
  float radius;
  int32_t id;
  int32_t words[2];
};
static_assert(sizeof(LIMB_SEGMENT) == 32, "segment entry");

const LIMB_PART_ROW* Actor_GetLimbPartTable();    // 13 rows
const LIMB_CHAIN_ROW* Actor_GetLimbChainTable();  // 11 rows
// The chain whose end joint this is, -1 for joints that end none.
int32_t Actor_GetJointChain(int32_t joint);

void Actor_BuildLimbParts(LIMB_PART out[LIMB_PART_COUNT], const float (*joints)[4], const GAME_ACTOR* actor);
uint32_t Actor_GetLimbEnableMask(const GAME_ACTOR* actor);
uint32_t Actor_UpdateLimbMask(GAME_ACTOR* actor);
// Builds both actors' parts from their predicted joints and, when their
// planar bounds meet, tests them part against part, adding the chain pushes
// found to each side's pushes (only the first side's in a self test, the
// same actor on both sides). Self tests leave out the parts whose joints
// the body keeps still this frame. 1 when the parts touched.
int32_t Actor_ResolveLimbPair(GAME_ACTOR* p, const float (*p_joints)[4], LIMB_CHAIN_PUSHES* p_pushes, GAME_ACTOR* q,
                              const float (*q_joints)[4], LIMB_CHAIN_PUSHES* q_pushes,
                              const float relative_velocity[4]);
int32_t Actor_SkeletonsOverlap(const float (*a)[4], const float (*b)[4]);
// The two players' collision shapes overlap: the spheres of the coarse
// test on the joints of the poses on show (radii times the model scale),
// those of a's joints in mask a against those of b's in mask b (bit j is
// joint j). 0 for the same actor twice or an actor without a posed
// skeleton.
int32_t Actor_CollisionShapesOverlap(GAME_ACTOR* a, GAME_ACTOR* b, uint32_t mask_a, uint32_t mask_b);
// The radius (cm, at model scale 1) of the joint's sphere in that test; 0
// outside the skeleton.
float Actor_GetJointSphereRadius(int32_t joint);
void Actor_GetFootSpread(float out[4], const GAME_ACTOR* actor);
int32_t Actor_IsHandlerInPushState(const GAME_ACTOR* actor);

// Rings of 2, 3 or 4 actors through their bodies' linked-actor fields.
void Actor_LinkActors(GAME_ACTOR* const* group, int32_t count);
void Actor_UnlinkBody(COLLISION_BODY* body);
int32_t Actor_AreLinked(const GAME_ACTOR* actor, const GAME_ACTOR* other);

int32_t Actor_TouchedPlayerThisFrame(const COLLISION_BODY* body);
int32_t Actor_CountRecentTouches(const GAME_ACTOR* actor, uint32_t mask_low, uint32_t mask_high);
int32_t Actor_TouchedRecently(const GAME_ACTOR* actor, uint32_t mask, int32_t frames);
GAME_ACTOR* Actor_FindMostTouchedPlayer(const GAME_ACTOR* actor);
GAME_ACTOR* Actor_FindMostTouchedTeammate(const GAME_ACTOR* actor);

void Actor_ResetLimbReactions(LIMB_REACTION* reactions);  // 21 records
void Actor_ClearLimbReactions(GAME_ACTOR* actor);
void Actor_InitBodyWorkRecord(GAME_ACTOR* actor, BODY_REACTION_RECORD* record);
// out = (a[i] - b[i]) x scale / frame time, at most 914.4 long; 0 when the
// frame time is not above 0.
void Actor_LimitLimbPush(int32_t i, const LIMB_SEGMENT* a, float out[4], const float (*b)[4], float scale);
