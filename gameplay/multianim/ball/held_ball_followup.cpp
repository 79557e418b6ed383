#include "gameplay/multianim/ball/held_ball_followup.h"

#include <cstring>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/locomotion/locomotion_search.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/court/state_predicates.h"
#include "league/records/player_data.h"

namespace held_ball_rows_table_local {
// A row's selection test: the bits it tests and what it wants there.
struct SELECT {
  uint32_t mask, value;
};
constexpr SELECT operator|(SELECT a, SELECT b) { return {a.mask | b.mask, a.value | b.value}; }
// The other state's players test bit 0x200 clear, the holders bit 0x400:
// a row wanting either set is for the other kind only.
constexpr SELECT kHold = {HELD_BALL_OTHER_STATE, HELD_BALL_OTHER_STATE};
constexpr SELECT kOther = {HELD_BALL_HOLDING, HELD_BALL_HOLDING};
constexpr SELECT kLow = {HELD_BALL_HIGH, 0u}, kHigh = {HELD_BALL_HIGH, HELD_BALL_HIGH};
constexpr SELECT kBig = {HELD_BALL_BIG | HELD_BALL_NOT_BIG, HELD_BALL_BIG};
constexpr SELECT kSmall = {HELD_BALL_BIG | HELD_BALL_NOT_BIG, HELD_BALL_NOT_BIG};
constexpr SELECT kHandA = {HELD_BALL_HAND_22 | HELD_BALL_HAND_23, HELD_BALL_HAND_22};
constexpr SELECT kHandB = {HELD_BALL_HAND_22 | HELD_BALL_HAND_23, HELD_BALL_HAND_23};
constexpr SELECT kStickPos = {HELD_BALL_STICK_POSITIVE | HELD_BALL_STICK_OTHER, HELD_BALL_STICK_POSITIVE};
constexpr SELECT kStickNeg = {HELD_BALL_STICK_POSITIVE | HELD_BALL_STICK_OTHER, HELD_BALL_STICK_OTHER};

MULTIANIM_FOLLOW_UP_ROW Row(uint32_t clip, uint32_t pair, int32_t two_actor, uint32_t row_flags, float heading,
                            float clip_turn, SELECT s) {
  MULTIANIM_FOLLOW_UP_ROW r{};
  r.refs[0].name_hash = clip;
  r.refs[1].name_hash = pair;
  r.two_actor = two_actor;
  r.row_flags = row_flags;
  r.headings_deg[0] = heading;
  r.headings_deg[1] = clip_turn;
  r.mask = s.mask;
  r.value = s.value;
  return r;
}
}  // namespace held_ball_rows_table_local
namespace HBT = held_ball_rows_table_local;

// The rows over the default clip set. Headings: where the row plays off
// the holder's facing, then the turn its clip makes; a two-actor row's
// first heading is the side its partner stands, its second animation the
// pair, its first the holder's clip when he plays it alone.
MULTIANIM_FOLLOW_UP_ROW MULTIANIM_FOLLOW_UP_TABLE[MULTIANIM_FOLLOW_UP_ROWS] = {
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_L, 0, 0, 0u, 0.0f, 90.0f, HBT::kHold | HBT::kBig | HBT::kHandA | HBT::kStickPos),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_L, 0, 0, 0u, 0.0f, 90.0f, HBT::kHold | HBT::kBig | HBT::kHandB | HBT::kStickPos),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_L, 0, 0, 0u, 0.0f, 90.0f, HBT::kHold | HBT::kBig | HBT::kStickPos),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_L, 0, 0, 0u, 0.0f, 90.0f, HBT::kHold | HBT::kSmall | HBT::kHandA | HBT::kStickPos),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_L, 0, 0, 0u, 0.0f, 90.0f, HBT::kHold | HBT::kSmall | HBT::kHandB | HBT::kStickPos),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_L, 0, 0, 0u, 0.0f, 90.0f, HBT::kHold | HBT::kSmall | HBT::kStickPos),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_R, 0, 0, 0u, 0.0f, -90.0f, HBT::kHold | HBT::kBig | HBT::kHandA | HBT::kStickNeg),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_R, 0, 0, 0u, 0.0f, -90.0f, HBT::kHold | HBT::kBig | HBT::kHandB | HBT::kStickNeg),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_R, 0, 0, 0u, 0.0f, -90.0f, HBT::kHold | HBT::kBig | HBT::kStickNeg),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_R, 0, 0, 0u, 0.0f, -90.0f, HBT::kHold | HBT::kSmall | HBT::kHandA | HBT::kStickNeg),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_R, 0, 0, 0u, 0.0f, -90.0f, HBT::kHold | HBT::kSmall | HBT::kHandB | HBT::kStickNeg),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_R, 0, 0, 0u, 0.0f, -90.0f, HBT::kHold | HBT::kSmall | HBT::kStickNeg),
    HBT::Row(ANIM_CLIP_HOLD_HIGH, 0, 0, 0u, 0.0f, 0.0f, HBT::kHold | HBT::kBig | HBT::kHandA),
    HBT::Row(ANIM_CLIP_HOLD_HIGH, 0, 0, 8u, 0.0f, 0.0f, HBT::kHold | HBT::kBig | HBT::kHandB),
    HBT::Row(ANIM_CLIP_HOLD_HIGH, 0, 0, 0u, 0.0f, 0.0f, HBT::kHold | HBT::kBig),
    HBT::Row(ANIM_CLIP_HOLD_LOW, 0, 0, 0u, 0.0f, 0.0f, HBT::kHold | HBT::kSmall | HBT::kHandA),
    HBT::Row(ANIM_CLIP_HOLD_LOW_M, 0, 0, 8u, 0.0f, 0.0f, HBT::kHold | HBT::kSmall | HBT::kHandB),
    HBT::Row(ANIM_CLIP_HOLD_CHIN, 0, 0, 0u, 0.0f, 0.0f, HBT::kHold | HBT::kSmall),
    HBT::Row(ANIM_CLIP_HOLD_JAB, 0, 0, 2u, 0.0f, 0.0f, HBT::kHold | HBT::kBig | HBT::kStickPos),
    HBT::Row(ANIM_CLIP_HOLD_JAB, 0, 0, 2u, 0.0f, 0.0f, HBT::kHold | HBT::kSmall | HBT::kStickPos),
    HBT::Row(ANIM_CLIP_HOLD_JAB_M, 0, 0, 2u, 0.0f, 0.0f, HBT::kHold | HBT::kBig | HBT::kStickNeg),
    HBT::Row(ANIM_CLIP_HOLD_JAB_M, 0, 0, 2u, 0.0f, 0.0f, HBT::kHold | HBT::kSmall | HBT::kStickNeg),
    HBT::Row(ANIM_CLIP_HOLD_HIGH, 0, 0, 0u, 0.0f, 0.0f, HBT::kOther | HBT::kHigh | HBT::kBig | HBT::kHandA),
    HBT::Row(ANIM_CLIP_HOLD_HIGH, 0, 0, 0u, 0.0f, 0.0f, HBT::kOther | HBT::kHigh | HBT::kBig | HBT::kHandB),
    HBT::Row(ANIM_CLIP_HOLD_HIGH, 0, 0, 0u, 0.0f, 0.0f, HBT::kOther | HBT::kHigh | HBT::kBig),
    HBT::Row(ANIM_CLIP_HOLD_HIGH, 0, 0, 0u, 0.0f, 0.0f, HBT::kOther | HBT::kHigh | HBT::kSmall | HBT::kHandA),
    HBT::Row(ANIM_CLIP_HOLD_HIGH, 0, 0, 0u, 0.0f, 0.0f, HBT::kOther | HBT::kHigh | HBT::kSmall | HBT::kHandB),
    HBT::Row(ANIM_CLIP_HOLD_HIGH, 0, 0, 0u, 0.0f, 0.0f, HBT::kOther | HBT::kHigh | HBT::kSmall),
    HBT::Row(ANIM_CLIP_HOLD_CHIN, 0, 0, 0u, 0.0f, 0.0f, HBT::kOther | HBT::kLow | HBT::kBig | HBT::kHandA),
    HBT::Row(ANIM_CLIP_HOLD_CHIN, 0, 0, 8u, 0.0f, 0.0f, HBT::kOther | HBT::kLow | HBT::kBig | HBT::kHandB),
    HBT::Row(ANIM_CLIP_HOLD_CHIN, 0, 0, 0u, 0.0f, 0.0f, HBT::kOther | HBT::kLow | HBT::kBig),
    HBT::Row(ANIM_CLIP_HOLD_LOW, 0, 0, 0u, 0.0f, 0.0f, HBT::kOther | HBT::kLow | HBT::kSmall | HBT::kHandA),
    HBT::Row(ANIM_CLIP_HOLD_LOW_M, 0, 0, 8u, 0.0f, 0.0f, HBT::kOther | HBT::kLow | HBT::kSmall | HBT::kHandB),
    HBT::Row(ANIM_CLIP_HOLD_CHIN, 0, 0, 0u, 0.0f, 0.0f, HBT::kOther | HBT::kLow | HBT::kSmall),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_L, 0, 0, 2u, 0.0f, 90.0f, HBT::kOther | HBT::kLow | HBT::kBig | HBT::kStickPos),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_L, 0, 0, 2u, 0.0f, 90.0f, HBT::kOther | HBT::kLow | HBT::kSmall | HBT::kStickPos),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_R, 0, 0, 2u, 0.0f, -90.0f, HBT::kOther | HBT::kLow | HBT::kBig | HBT::kStickNeg),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_R, 0, 0, 2u, 0.0f, -90.0f, HBT::kOther | HBT::kLow | HBT::kSmall | HBT::kStickNeg),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_L, 0, 0, 2u, 0.0f, 90.0f, HBT::kOther | HBT::kHigh | HBT::kBig | HBT::kStickPos),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_L, 0, 0, 2u, 0.0f, 90.0f, HBT::kOther | HBT::kHigh | HBT::kSmall | HBT::kStickPos),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_R, 0, 0, 2u, 0.0f, -90.0f, HBT::kOther | HBT::kHigh | HBT::kBig | HBT::kStickNeg),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_R, 0, 0, 2u, 0.0f, -90.0f, HBT::kOther | HBT::kHigh | HBT::kSmall | HBT::kStickNeg),
    HBT::Row(ANIM_CLIP_HOLD_CHIN, 0, 0, 0u, 0.0f, 0.0f, HBT::kBig | HBT::kHandA),
    HBT::Row(ANIM_CLIP_HOLD_CHIN, 0, 0, 0u, 0.0f, 0.0f, HBT::kBig | HBT::kHandB),
    HBT::Row(ANIM_CLIP_HOLD_CHIN, 0, 0, 0u, 0.0f, 0.0f, HBT::kBig),
    HBT::Row(ANIM_CLIP_HOLD_CHIN, 0, 0, 0u, 0.0f, 0.0f, HBT::kSmall | HBT::kHandA),
    HBT::Row(ANIM_CLIP_HOLD_CHIN, 0, 0, 0u, 0.0f, 0.0f, HBT::kSmall | HBT::kHandB),
    HBT::Row(ANIM_CLIP_HOLD_CHIN, 0, 0, 0u, 0.0f, 0.0f, HBT::kSmall),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_L, 0, 0, 2u, 90.0f, 90.0f, HBT::kBig | HBT::kStickPos),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_L, 0, 0, 2u, 90.0f, 90.0f, HBT::kSmall | HBT::kStickPos),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_R, 0, 0, 2u, -90.0f, -90.0f, HBT::kBig | HBT::kStickNeg),
    HBT::Row(ANIM_CLIP_HOLD_PIVOT_R, 0, 0, 2u, -90.0f, -90.0f, HBT::kSmall | HBT::kStickNeg),
    HBT::Row(ANIM_CLIP_HOLD_HIGH, ANIM_GROUP_REACH_IN, 1, 4u, 0.0f, 0.0f, HBT::kHold | HBT::kBig),
    HBT::Row(ANIM_CLIP_HOLD_HIGH, ANIM_GROUP_REACH_IN_FRONT_A, 1, 4u, 60.0f, 0.0f, HBT::kHold | HBT::kBig),
    HBT::Row(ANIM_CLIP_HOLD_HIGH, ANIM_GROUP_REACH_IN_FRONT_B, 1, 4u, -60.0f, 0.0f, HBT::kHold | HBT::kBig),
    HBT::Row(ANIM_CLIP_HOLD_HIGH, ANIM_GROUP_REACH_IN_BACK_A, 1, 4u, 120.0f, 0.0f, HBT::kHold | HBT::kBig),
    HBT::Row(ANIM_CLIP_HOLD_HIGH, ANIM_GROUP_REACH_IN_BACK_B, 1, 4u, -120.0f, 0.0f, HBT::kHold | HBT::kBig),
    HBT::Row(ANIM_CLIP_HOLD_HIGH, ANIM_GROUP_REACH_IN_BEHIND, 1, 4u, 180.0f, 0.0f, HBT::kHold | HBT::kBig),
    HBT::Row(ANIM_CLIP_HOLD_LOW, ANIM_GROUP_REACH_IN, 1, 4u, 0.0f, 0.0f, HBT::kHold | HBT::kSmall),
    HBT::Row(ANIM_CLIP_HOLD_LOW_M, ANIM_GROUP_REACH_IN_FRONT_A, 1, 4u, 60.0f, 0.0f, HBT::kHold | HBT::kSmall),
    HBT::Row(ANIM_CLIP_HOLD_LOW, ANIM_GROUP_REACH_IN_FRONT_B, 1, 4u, -60.0f, 0.0f, HBT::kHold | HBT::kSmall),
    HBT::Row(ANIM_CLIP_HOLD_LOW_M, ANIM_GROUP_REACH_IN_BACK_A, 1, 4u, 120.0f, 0.0f, HBT::kHold | HBT::kSmall),
    HBT::Row(ANIM_CLIP_HOLD_LOW, ANIM_GROUP_REACH_IN_BACK_B, 1, 4u, -120.0f, 0.0f, HBT::kHold | HBT::kSmall),
    HBT::Row(ANIM_CLIP_HOLD_LOW_M, ANIM_GROUP_REACH_IN_BEHIND, 1, 4u, 180.0f, 0.0f, HBT::kHold | HBT::kSmall),
    HBT::Row(ANIM_CLIP_HOLD_JAB, 0, 0, 2u, 0.0f, 0.0f, HBT::kHandA | HBT::kStickPos),
    HBT::Row(ANIM_CLIP_HOLD_JAB, 0, 0, 2u, 0.0f, 0.0f, HBT::kHandA | HBT::kStickNeg),
    HBT::Row(ANIM_CLIP_HOLD_JAB_M, 0, 0, 2u, 0.0f, 0.0f, HBT::kHandB | HBT::kStickPos),
    HBT::Row(ANIM_CLIP_HOLD_JAB_M, 0, 0, 2u, 0.0f, 0.0f, HBT::kHandB | HBT::kStickNeg),
    HBT::Row(ANIM_CLIP_HOLD_CHIN, 0, 0, 0u, 45.0f, 0.0f, HBT::kHold | HBT::kBig),
    HBT::Row(ANIM_CLIP_HOLD_CHIN, 0, 0, 0u, -45.0f, 0.0f, HBT::kHold | HBT::kBig),
    HBT::Row(ANIM_CLIP_HOLD_CHIN, 0, 0, 0u, 45.0f, 0.0f, HBT::kHold | HBT::kSmall),
    HBT::Row(ANIM_CLIP_HOLD_CHIN, 0, 0, 0u, -45.0f, 0.0f, HBT::kHold | HBT::kSmall),
    HBT::Row(ANIM_CLIP_HOLD_JAB, 0, 0, 2u, 0.0f, 0.0f, HBT::kOther | HBT::kHandA),
    HBT::Row(ANIM_CLIP_HOLD_JAB_M, 0, 0, 2u, 0.0f, 0.0f, HBT::kOther | HBT::kHandB),
    HBT::Row(ANIM_CLIP_HOLD_JAB, 0, 0, 2u, 0.0f, 0.0f, HBT::kOther),
};

namespace held_ball_followup_local {
constexpr uint32_t kHand22 = 0x400000u, kHand23 = 0x800000u;
constexpr int32_t kHoldingCategory = 0x30;
constexpr int32_t kStickEntry = 5;
constexpr float kStickHeld = 0.8f;
constexpr float kBigHeight = 205.64f, kBigWeight = 231.0f;
constexpr float kNoTime = 1.1920929e-7f;  // 2^-23
constexpr int32_t kNoMove = 0x13;

MULTIANIM_FOLLOW_UP_REQUEST request = {};

int32_t Holding(const GAME_ACTOR* a) { return Anim_GetStateCategory(a) == kHoldingCategory; }
int32_t Big(const GAME_ACTOR* a) {
  const PLAYERDATA* p = Actor_GetPlayerRow(a);
  return p && p->height_cm >= kBigHeight && p->weight_lb >= kBigWeight;
}
}  // namespace held_ball_followup_local
namespace HBL = held_ball_followup_local;

MULTIANIM_FOLLOW_UP_REQUEST* MultiAnim_GetFollowUpRequest() { return &HBL::request; }

int32_t MultiAnim_BuildHeldBallMask(GAME_ACTOR* p, uint32_t* out_mask, uint32_t* out_value) {
  uint32_t mask = 0, value = 0;
  if (p && p->anim_state) {
    if (HBL::Holding(p)) {
      mask |= HELD_BALL_HOLDING;
    } else {
      mask |= HELD_BALL_OTHER_STATE | HELD_BALL_HIGH;
      if (p->physics && p->physics->height_offset > HELD_BALL_HIGH_HEIGHT) value |= HELD_BALL_HIGH;
    }
    const uint32_t hands = p->anim_state->flag_word1;
    const uint32_t hand = (hands & HBL::kHand22) ? HELD_BALL_HAND_22 : ((hands & HBL::kHand23) ? HELD_BALL_HAND_23 : 0u);
    mask |= hand, value |= hand;
    const ACTOR_CONTROLLER* c = p->controller;
    const int32_t steering = Actor_IsComputerOrAssisted(c) ||
                             MultiAnim_GetUserEntry(c ? c->user_slot : -1, HBL::kStickEntry) >= HBL::kStickHeld;
    if (steering) {
      const uint32_t side = MultiAnim_GetSlotFacingOffset(p) > 0 ? HELD_BALL_STICK_POSITIVE : HELD_BALL_STICK_OTHER;
      mask |= side, value |= side;
    }
    const uint32_t size = HBL::Big(p) ? HELD_BALL_BIG : HELD_BALL_NOT_BIG;
    mask |= size, value |= size;
  }
  if (out_mask) *out_mask = mask;
  if (out_value) *out_value = value;
  return 1;
}

int32_t MultiAnim_GetRowHandIndex(const MULTIANIM_FOLLOW_UP_ROW* row, int32_t two_actor, uint32_t hands) {
  if (hands & HBL::kHand22) return 8;
  if (hands & HBL::kHand23) return 4;
  const uint32_t f = row ? row->row_flags : 0u;
  return ((f & 4u) && two_actor) || ((f & 8u) && !two_actor) ? 4 : 8;
}

int32_t MultiAnim_GetRowHandTarget(const GAME_ACTOR* p, const MULTIANIM_FOLLOW_UP_ROW* row, int32_t two_actor,
                                   float out[4]) {
  if (!row || !p || !p->anim_state) return 0;
  const int32_t index = MultiAnim_GetRowHandIndex(row, two_actor, p->anim_state->flag_word1);
  return MultiAnim_GetParticipantVector(row->refs[0].animation.get(), index, out);
}

MULTIANIM_FOLLOW_UP_PARTICIPANT* MultiAnim_GetFollowUpParticipant(GAME_ACTOR* player) {
  static_assert(sizeof(MULTIANIM_FOLLOW_UP_PARTICIPANT) + 128 <= sizeof(ANIM_STATE::params), "fits the block");
  if (!player || !player->anim_state) return nullptr;
  return static_cast<MULTIANIM_FOLLOW_UP_PARTICIPANT*>(MultiAnim_GetParticipantBlock(player->anim_state));
}

int32_t MultiAnim_StartHeldBallFollowUp(GAME_ACTOR* p, int32_t move) {
  if (!p || !p->anim_state || Actor_GetClockTimeLeft() <= HBL::kNoTime) return 0;
  MultiAnim_MarkFootEvent(p);
  uint32_t mask = 0, value = 0;
  MultiAnim_BuildHeldBallMask(p, &mask, &value);
  MULTIANIM_FOLLOW_UP_REQUEST& r = HBL::request;
  r = MULTIANIM_FOLLOW_UP_REQUEST{};
  r.player = p;
  r.words[0] = move == HBL::kNoMove ? 0 : move;  // the requested move the matcher reads
  int32_t i = MultiAnim_MatchFollowUpRow(p, &r, MULTIANIM_FOLLOW_UP_TABLE, MULTIANIM_FOLLOW_UP_ROWS, mask, value);
  if (i < 0 || i >= MULTIANIM_FOLLOW_UP_ROWS) {
    mask &= ~(HELD_BALL_STICK_POSITIVE | HELD_BALL_STICK_OTHER);
    value &= ~HELD_BALL_HIGH;
    i = MultiAnim_MatchFollowUpRow(p, &r, MULTIANIM_FOLLOW_UP_TABLE, MULTIANIM_FOLLOW_UP_ROWS, mask, value);
    if (i < 0 || i >= MULTIANIM_FOLLOW_UP_ROWS) return 0;
  }
  const MULTIANIM_FOLLOW_UP_ROW* row = &MULTIANIM_FOLLOW_UP_TABLE[i];
  r.row = row;
  r.heading = MultiAnim_DegreesToAngle(row->headings_deg[0]);
  r.turn = (r.heading + Anim_GetRootMotionFacing(p)) & 0xffff;
  // A holder whose record is a started follow-up's keeps its target.
  MULTIANIM_FOLLOW_UP_PARTICIPANT* q = MultiAnim_GetFollowUpParticipant(p);
  if (HBL::Holding(p) && q->rows == MULTIANIM_FOLLOW_UP_TABLE && q->request.player == p)
    std::memcpy(r.target, q->common.target, sizeof r.target);
  else
    MultiAnim_GetRowHandTarget(p, row, row->two_actor, r.target);
  if (row->two_actor && r.count > 0)
    MultiAnim_StartFollowUpPair(p, &r, row);
  else
    MultiAnim_StartFollowUpSingle(p, &r, row);
  MultiAnim_NoteActorAction(p);
  r.headings[0] = MultiAnim_DegreesToAngle(row->headings_deg[0]);
  r.headings[1] = MultiAnim_DegreesToAngle(row->headings_deg[1]);
  // Written after the start, which set the state this record belongs to.
  q = MultiAnim_GetFollowUpParticipant(p);
  q->request = r;
  q->rows = MULTIANIM_FOLLOW_UP_TABLE;
  std::memcpy(q->common.target, r.target, sizeof r.target);
  q->common.progress = 0.0f;
  q->headings[0] = r.headings[0], q->headings[1] = r.headings[1];
  if (!(row->row_flags & 2u)) {
    if (ACTOR_PHYSICS* ph = p->physics) {
      ph->target_kept = 1;
      std::memcpy(ph->kept_target, ph->position, sizeof ph->kept_target);
    }
  } else {
    const uint32_t hands = p->anim_state->flag_word1;
    const int32_t mode = (hands & HBL::kHand22) ? 2 : ((hands & HBL::kHand23) ? 3 : 0);
    const MULTIANIM_BACKDOWN_SEAMS& s = MultiAnim_GetBackDownSeams();
    if (mode && s.Anim_ResetActorPlayback) s.Anim_ResetActorPlayback(p, mode);
  }
  return 1;
}
