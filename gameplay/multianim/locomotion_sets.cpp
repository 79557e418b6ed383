#include "gameplay/multianim/locomotion_sets.h"

#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/multianim/action_block.h"
#include "gameplay/multianim/locomotion_state.h"

namespace locomotion_sets_local {

// Flag word A: the resting kind (0x200 kind 0, 0x4000 kind 1, 0x8000 kind
// 2) and both player class bits, so every player's request scores them.
constexpr uint32_t kPlayers = 0x80000000u | 0x8000000u;
constexpr uint32_t kStand = 0x200u | kPlayers, kMove = 0x4000u | kPlayers, kStance = 0x8000u | kPlayers;
constexpr uint32_t kMiddleHeight = 10;  // 157.48 + 10 x 76.2 / 31 cm

constexpr LOCOMOTION_ENTRY Entry(uint32_t hash, uint32_t a, int32_t degrees) {
  return {hash, nullptr, nullptr, a, 0u, 0.0f, static_cast<uint32_t>(degrees * 10) << 17, 0u, kMiddleHeight};
}
constexpr LOCOMOTION_ENTRY kEnd{};

LOCOMOTION_ENTRY idle[] = {Entry(ANIM_CLIP_IDLE, kStand, 0), kEnd};
LOCOMOTION_ENTRY turns[] = {Entry(ANIM_CLIP_TURN_L90, kStand, 90), Entry(ANIM_CLIP_TURN_R90, kStand, -90),
                            Entry(ANIM_CLIP_TURN_L180, kStand, 180), Entry(ANIM_CLIP_TURN_R180, kStand, -180), kEnd};
LOCOMOTION_ENTRY walk[] = {Entry(ANIM_CLIP_WALK, kMove, 0), kEnd};
LOCOMOTION_ENTRY run[] = {Entry(ANIM_CLIP_RUN, kMove, 0), kEnd};
LOCOMOTION_ENTRY shuffle[] = {Entry(ANIM_CLIP_SHUFFLE_L, kStance, 90), Entry(ANIM_CLIP_SHUFFLE_R, kStance, -90),
                              Entry(ANIM_CLIP_SHUFFLE_BACK, kStance, 180), kEnd};
// A defender's plants: the quarter turns as plant entries (flag word A 0x4)
// of the moving start (0x400000) on the default contact side (0x1000000).
constexpr uint32_t kPlant = 0x4u | 0x400000u | 0x1000000u | kPlayers;
LOCOMOTION_ENTRY plants[] = {Entry(ANIM_CLIP_TURN_L90, kPlant, 90), Entry(ANIM_CLIP_TURN_R90, kPlant, -90), kEnd};
LOCOMOTION_ENTRY* const kLists[] = {idle, turns, walk, run, shuffle, plants};

// {speed from, to, rate scale, flags (resting kind source), resting, transition, turn, plant, request, overlay}
const LOCOMOTION_GROUP kStandGroup = {0.0f, 0.1f, 1.0f, 0x1u, {idle, nullptr, turns, nullptr, nullptr, nullptr}};
const LOCOMOTION_GROUP kWalkGroup = {0.1f, 0.55f, 1.0f, 0x2u, {walk, nullptr, turns, nullptr, nullptr, nullptr}};
const LOCOMOTION_GROUP kRunGroup = {0.55f, 1.0f, 1.0f, 0x2u, {run, nullptr, turns, nullptr, nullptr, nullptr}};
const LOCOMOTION_GROUP kShuffleGroup = {0.1f, 0.55f, 1.0f, 0x4u, {shuffle, nullptr, nullptr, plants, nullptr, nullptr}};
const LOCOMOTION_GROUP kDefenceRunGroup = {0.55f, 1.0f, 1.0f, 0x2u, {run, nullptr, turns, plants, nullptr, nullptr}};
const LOCOMOTION_GROUP* const kOffence[] = {&kStandGroup, &kWalkGroup, &kRunGroup, nullptr};
const LOCOMOTION_GROUP* const kDefence[] = {&kStandGroup, &kShuffleGroup, &kDefenceRunGroup, nullptr};

// Every situation bit but the class bits (0x80005fc0) and the side bit of
// the other team; every high bit (an on-court player's high word carries
// his group role bits).
constexpr uint32_t kAnySituation = ~0x80005fc0u;
constexpr uint32_t kApproach = 0x40u;
constexpr uint32_t kHigh = ~0u;

LOCOMOTION_SET rows[LOCOMOTION_SET_ROWS] = {
    {kOffence, 0, kAnySituation & ~0x2u, kHigh},
    {kOffence, 0, (kAnySituation & ~0x2u) | kApproach, kHigh},
    {kDefence, 0, kAnySituation & ~0x1u, kHigh},
    {kDefence, 0, (kAnySituation & ~0x1u) | kApproach, kHigh},
};
const LOCOMOTION_SET kDefaultRow = {kOffence, 0, 0u, 0u};
const LOCOMOTION_SET_TABLE kTable = {rows, LOCOMOTION_SET_ROWS, &kDefaultRow};

}  // namespace locomotion_sets_local
namespace LSSL = locomotion_sets_local;

const LOCOMOTION_SET_TABLE* MultiAnim_GetShippedLocomotionSets() { return &LSSL::kTable; }

void MultiAnim_ResolveLocomotionSets() {
  for (LOCOMOTION_ENTRY* list : LSSL::kLists)
    for (LOCOMOTION_ENTRY* e = list; e->flags_a || e->flags_b; ++e) {
      ANIM_REF ref{e->name_hash, {}};
      e->clip = Anim_ResolveNameHash(&ref);
    }
}

void MultiAnim_ForgetLocomotionSetClips() {
  for (LOCOMOTION_ENTRY* list : LSSL::kLists)
    for (LOCOMOTION_ENTRY* e = list; e->flags_a || e->flags_b; ++e) e->clip = nullptr;
}
