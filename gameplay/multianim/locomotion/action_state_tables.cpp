#include "gameplay/multianim/locomotion/action_state_tables.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_input.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/action/action_step.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/locomotion/locomotion_facing.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/core/multianim_seams.h"

const MULTIANIM_FACING_FN MULTIANIM_FACING_MODE_TABLE[MULTIANIM_FACING_MODES] = {
    MultiAnim_FaceDefault,          // 0
    MultiAnim_FaceAssignment,       // 1
    MultiAnim_FaceMatchup,          // 2
    MultiAnim_FaceStickOrMove,      // 3
    Anim_FaceOffenceBasket,         // 4
    Anim_FaceRestartPoint,          // 5
    MultiAnim_FaceReferencePoint,   // 6
    MultiAnim_FaceFocusActor,       // 7
    Anim_FaceOwnBasket,             // 8
    Anim_FaceHeldFacing,            // 9
    Anim_FaceTowardBasketHalfTurn,  // 10
    MultiAnim_FaceDesired,          // 11
    Anim_FaceLineUpSpot,            // 12
    MultiAnim_FaceHeldAngle,        // 13
    MultiAnim_FaceStickOrMove,      // 14
    MultiAnim_FaceLinkedTeammate,   // 15
    MultiAnim_KeepFacing,           // 16
};

namespace action_state_tables_local {
// Kinds 1-9 update through the seams; empty, the kind stays.
template <int32_t K>
uint32_t SeamUpdate(GAME_ACTOR* actor, uint32_t flags) {
  return MultiAnim_CallKindUpdate(K, actor, flags);
}
}  // namespace action_state_tables_local
namespace ASTL = action_state_tables_local;

const MULTIANIM_ACTION_STEP_FN MULTIANIM_ACTION_STEP_TABLE[MULTIANIM_ACTION_KINDS] = {
    Anim_StepActionKind0,  ASTL::SeamUpdate<1>, ASTL::SeamUpdate<2>, ASTL::SeamUpdate<3>, ASTL::SeamUpdate<4>,
    ASTL::SeamUpdate<5>,   ASTL::SeamUpdate<6>, ASTL::SeamUpdate<7>, ASTL::SeamUpdate<8>, ASTL::SeamUpdate<9>,
};

const MULTIANIM_KIND_LEAVE_FN MULTIANIM_KIND_LEAVE_TABLE[MULTIANIM_ACTION_KINDS] = {
    MultiAnim_LeaveKindDefault, MultiAnim_LeaveKindOne,     MultiAnim_LeaveKindDefault, MultiAnim_LeaveKindDefault,
    MultiAnim_LeaveKindDefault, MultiAnim_LeaveKindDefault, MultiAnim_LeaveKindDefault, MultiAnim_LeaveKindDefault,
    MultiAnim_LeaveKindDefault, MultiAnim_LeaveKindDefault,
};

const MULTIANIM_KIND_ADMIT_FN MULTIANIM_KIND_ADMIT_TABLE[MULTIANIM_ACTION_KINDS] = {
    MultiAnim_MayEnterKind0, MultiAnim_MayEnterKind1, MultiAnim_MayEnterKind2, MultiAnim_MayEnterKind3,
    MultiAnim_MayEnterKind4, MultiAnim_MayEnterKind5, MultiAnim_MayEnterKind6, MultiAnim_MayEnterKind7,
    MultiAnim_MayEnterKind8, MultiAnim_MayEnterKind9,
};

constexpr float k60 = 1.0f / 60.0f, k30 = 1.0f / 30.0f, k12 = 1.0f / 12.0f, k6 = 1.0f / 6.0f;
const float LOCOMOTION_DWELL[LOCOMOTION_KINDS][LOCOMOTION_KINDS] = {
    {0, 0.05f, 0.05f, 0, 0, k60, 0, 0, k30, 0},      // 0
    {k6, k30, k30, 0.05f, k60, k60, k30, 0, k30, 0},  // 1
    {k6, 0.05f, k30, 0, k30, k60, k30, k60, 0, k30},  // 2
    {0, k30, k30, 0, k60, k60, 0, 0, k60, 0},        // 3
    {0, k60, 0, 0, k60, 0, 0, 0, 0, k60},            // 4
    {k60, k60, k60, 0, k12, 0, 0, 0, 0, 0},          // 5
    {k30, k30, k30, 0, 0, k30, 0, 0, 0, 0},          // 6
    {k12, k60, k60, 0, 0, 0, 0, 0, 0, 0},            // 7
    {k60, k60, k30, 0, 0, k60, 0, 0, 0, 0},          // 8
    {k60, k60, k60, 0, 0, 0, 0, 0, 0, 0},            // 9
};

const uint32_t LOCOMOTION_KIND_CHANGE_MASKS[LOCOMOTION_KINDS] = {0, 0, 0, 0x1, 0x2, 0x6, 0x3, 0x4, 0x1, 0x2};
const uint32_t LOCOMOTION_SET_CLASS_MASKS[4] = {0, 0x2b0, 0x2b0, 0x2b0};

const LOCOMOTION_ENTRY LOCOMOTION_BLANK_ENTRY = {0x135e11fbu, nullptr, nullptr, 4u, 0x80000000u, 0.0f, 0, 0, 0};

// Tag bit i's flag-B bit; tags 0 and 11 hold none (only bit 30 in its table).
#define LOCOMOTION_TAG_ROWS(B30)                                                                        \
  {{0, (B30)},               {0, 0x1000u | (B30)},     {0, 0x2000u | (B30)},     {0, 0x8000u | (B30)},    \
   {0, 0x4000u | (B30)},     {0, 0x80000u | (B30)},    {0, 0x10000u | (B30)},    {0, 0x20000u | (B30)},   \
   {0, 0x40000u | (B30)},    {0, 0x100000u | (B30)},   {0, 0x200000u | (B30)},   {0, (B30)},                \
   {0, 0x400000u | (B30)},   {0, 0x800000u | (B30)},   {0, 0x1000000u | (B30)},  {0, 0x2000000u | (B30)}}
const LOCOMOTION_TAG_ROW LOCOMOTION_TAG_TABLES[2][16] = {LOCOMOTION_TAG_ROWS(0u),
                                                          LOCOMOTION_TAG_ROWS(LOCOMOTION_ENTRY_SPECIAL)};
#undef LOCOMOTION_TAG_ROWS

constexpr uint32_t kAllKinds = 0x3ffu, k038 = 0x109u, k5 = 0x20u, k27 = 0x84u;
const LOCOMOTION_LEAVE_MOVE LOCOMOTION_LEAVE_MOVE_TABLE[LOCOMOTION_LEAVE_MOVES] = {
    {kAllKinds, 0},   {kAllKinds, 0},   {kAllKinds, 0},   {kAllKinds, 0},      {kAllKinds, 0},  // 0-4
    {kAllKinds, 0},   {k038, 0x20},     {k038, 0x20},     {k038, 0x80},        {k038, 0x8020},  // 5-9
    {k5, 0x4020},     {k5, 0x4080},     {k5, 0x200},      {k5, 0x2100},        {k5, 0x1100},    // 10-14
    {k27, 0x4020},    {k27, 0x80},      {k27, 0x200},     {k27, 0x2100},       {k27, 0x1100},   // 15-19
    {kAllKinds, 0},                                                                             // 20
};

int32_t MultiAnim_IsMirroredLeaveRow(int32_t row) {
  return row == 11 || row == 13 || row == 14 || row == 16 || row == 18 || row == 19 ? 1 : 0;
}

int32_t MultiAnim_GetModeFacing(GAME_ACTOR* actor, int32_t mode) {
  if (!actor) return 0;
  if (mode < 0 || mode >= MULTIANIM_FACING_MODES) return actor->physics ? actor->physics->facing : 0;
  if (actor->anim_state) actor->anim_state->facing_mode = mode;
  const MULTIANIM_FACING_FN fn = MULTIANIM_FACING_MODE_TABLE[mode];
  if (fn) return fn(actor);
  return actor->physics ? actor->physics->facing : 0;
}

uint32_t MultiAnim_RunActionStep(GAME_ACTOR* actor, int32_t kind, uint32_t request_bits) {
  if (!actor || kind < 0 || kind >= MULTIANIM_ACTION_KINDS || !MULTIANIM_ACTION_STEP_TABLE[kind]) return 0;
  return MULTIANIM_ACTION_STEP_TABLE[kind](actor, request_bits);
}
