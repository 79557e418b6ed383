#include "gameplay/multianim/locomotion/locomotion_sets.h"

#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"

namespace locomotion_sets_local {

// Flag word A: the resting kind (0x200 kind 0, 0x4000 kind 1, 0x8000 kind
// 2) and both player class bits, so every player's request scores them.
constexpr uint32_t kPlayers = 0x80000000u | 0x8000000u;
constexpr uint32_t kStand = 0x200u | kPlayers, kMove = 0x4000u | kPlayers, kStance = 0x8000u | kPlayers;
constexpr uint32_t kMiddleHeight = 10;  // 157.48 + 10 x 76.2 / 31 cm

// exit: 1/60 s into the clip where the entry hands back to the resting
// pick, 0 at the clip's end.
constexpr LOCOMOTION_ENTRY Entry(uint32_t hash, uint32_t a, int32_t degrees, uint32_t exit = 0) {
  return {hash, nullptr, nullptr, a, 0u, 0.0f, static_cast<uint32_t>(degrees * 10) << 17, exit << 16, kMiddleHeight};
}
constexpr LOCOMOTION_ENTRY kEnd{};

LOCOMOTION_ENTRY idle[] = {Entry(ANIM_CLIP_IDLE, kStand, 0), kEnd};
LOCOMOTION_ENTRY turns[] = {Entry(ANIM_CLIP_TURN_L90, kStand, 90), Entry(ANIM_CLIP_TURN_R90, kStand, -90),
                            Entry(ANIM_CLIP_TURN_L180, kStand, 180), Entry(ANIM_CLIP_TURN_R180, kStand, -180), kEnd};
LOCOMOTION_ENTRY walk[] = {Entry(ANIM_CLIP_WALK, kMove, 0), kEnd};
LOCOMOTION_ENTRY jog[] = {Entry(ANIM_CLIP_JOG, kMove, 0), kEnd};
LOCOMOTION_ENTRY run[] = {Entry(ANIM_CLIP_RUN, kMove, 0), kEnd};
LOCOMOTION_ENTRY sprint[] = {Entry(ANIM_CLIP_SPRINT, kMove, 0), kEnd};
// The stance steps every way but the diagonals: a move ahead of the facing
// has its own step, so a stance walking at its goal goes there and does not
// slide round it, and a slide passes through it to the other side.
LOCOMOTION_ENTRY shuffle[] = {Entry(ANIM_CLIP_SHUFFLE_L, kStance, 90), Entry(ANIM_CLIP_SHUFFLE_R, kStance, -90),
                              Entry(ANIM_CLIP_SHUFFLE_BACK, kStance, 180), Entry(ANIM_CLIP_SHUFFLE_FORWARD, kStance, 0),
                              kEnd};
// A defender's plants: the quarter turns as plant entries (flag word A 0x4)
// of the moving start (0x400000) on the default contact side (0x1000000).
constexpr uint32_t kPlant = 0x4u | 0x400000u | 0x1000000u | kPlayers;
LOCOMOTION_ENTRY plants[] = {Entry(ANIM_CLIP_TURN_L90, kPlant, 90), Entry(ANIM_CLIP_TURN_R90, kPlant, -90), kEnd};
// The stance's turn list: a slide whose wanted move swings through a
// medium or large turn (0x30, either way 0xc0) from a stance (0x800000, the
// walk's stand part 0x40000) plants for one step (16/60 s, half the slide's
// cycle). The plant turns nowhere, so the resting pick after it weighs only
// the wanted side: the slide pushes off the way the move now goes. (A slide
// entry here would carry its own side into that pick, and the turn class
// cannot say which side a reversal leaves.) No player class bits: the
// search wants the actor's class absent.
constexpr uint32_t kReverse = 0x8000u | 0x800000u | 0x40000u | 0xf0u;
constexpr uint32_t kOneStep = 16;
LOCOMOTION_ENTRY reversals[] = {Entry(ANIM_CLIP_SHUFFLE_PLANT, kReverse, 0, kOneStep), kEnd};
LOCOMOTION_ENTRY* const kLists[] = {idle, turns, walk, jog, run, sprint, shuffle, plants, reversals};

// {speed from, to, rate scale, flags (resting kind source, speed class), resting, transition, turn, plant, request,
// overlay}. The moving bands overlap a little: a group keeps playing while
// the wanted speed stays inside it, so a speed at a band's edge does not
// flip the gait each frame. Each gait names its speed class (0x10 walk,
// 0x20 jog, 0x40 run, 0x80 sprint), which the playback's speed fit reads:
// walk up to 0.45 of full speed, jog 0.4 to 0.8, run 0.75 to 0.95 and a
// sprint at full stick.
constexpr uint32_t kMoving = 0x2u, kWalkClass = 0x10u, kJogClass = 0x20u, kRunClass = 0x40u, kSprintClass = 0x80u;
const LOCOMOTION_GROUP kStandGroup = {0.0f, 0.1f, 1.0f, 0x1u, {idle, nullptr, turns, nullptr, nullptr, nullptr}};
const LOCOMOTION_GROUP kWalkGroup = {0.1f, 0.45f, 1.0f, kMoving | kWalkClass, {walk, nullptr, turns, nullptr, nullptr, nullptr}};
const LOCOMOTION_GROUP kJogGroup = {0.4f, 0.8f, 1.0f, kMoving | kJogClass, {jog, nullptr, turns, nullptr, nullptr, nullptr}};
const LOCOMOTION_GROUP kRunGroup = {0.75f, 0.95f, 1.0f, kMoving | kRunClass, {run, nullptr, turns, nullptr, nullptr, nullptr}};
const LOCOMOTION_GROUP kSprintGroup = {0.93f, 1.0f, 1.0f, kMoving | kSprintClass,
                                       {sprint, nullptr, turns, nullptr, nullptr, nullptr}};
// The defence slides up to 0.55 and runs beyond it, each gait keeping the
// plants a cut-off steps through.
const LOCOMOTION_GROUP kShuffleGroup = {0.1f, 0.55f, 1.0f, 0x4u, {shuffle, nullptr, reversals, plants, nullptr, nullptr}};
const LOCOMOTION_GROUP kDefenceJogGroup = {0.5f, 0.8f, 1.0f, kMoving | kJogClass,
                                           {jog, nullptr, turns, plants, nullptr, nullptr}};
const LOCOMOTION_GROUP kDefenceRunGroup = {0.75f, 0.95f, 1.0f, kMoving | kRunClass,
                                           {run, nullptr, turns, plants, nullptr, nullptr}};
const LOCOMOTION_GROUP kDefenceSprintGroup = {0.93f, 1.0f, 1.0f, kMoving | kSprintClass,
                                              {sprint, nullptr, turns, plants, nullptr, nullptr}};
const LOCOMOTION_GROUP* const kOffence[] = {&kStandGroup, &kWalkGroup, &kJogGroup, &kRunGroup, &kSprintGroup, nullptr};
const LOCOMOTION_GROUP* const kDefence[] = {&kStandGroup,      &kShuffleGroup,       &kDefenceJogGroup,
                                            &kDefenceRunGroup, &kDefenceSprintGroup, nullptr};

// Every situation bit but the class bits (0x80005fc0) and the side bit of
// the other team; every high bit (an on-court player's high word carries
// his group role bits).
constexpr uint32_t kAnySituation = ~0x80005fc0u;
constexpr uint32_t kApproach = 0x40u;
constexpr uint32_t kHigh = ~0u;
// A defender who takes the charge (requested move 115) sets the top class
// bit: the defence's moves again, as the contact stance (0x80000002 under
// 0x80001002) in which he counts as set.
constexpr uint32_t kChargeStance = 0x80000000u;

LOCOMOTION_SET rows[LOCOMOTION_SET_ROWS] = {
    {kOffence, 0, kAnySituation & ~0x2u, kHigh},
    {kOffence, 0, (kAnySituation & ~0x2u) | kApproach, kHigh},
    {kDefence, 0, kAnySituation & ~0x1u, kHigh},
    {kDefence, 0, (kAnySituation & ~0x1u) | kApproach, kHigh},
    {kDefence, 0, (kAnySituation & ~0x1u) | kChargeStance, kHigh},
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
