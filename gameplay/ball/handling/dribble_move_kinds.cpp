#include "gameplay/ball/handling/dribble_move_kinds.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/contact/steal_chance.h"
#include "gameplay/ball/contact/steal_contacts.h"
#include "gameplay/multianim/locomotion/dribble_moves.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/rules/court/post_up_start.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "gameplay/teamai/core/team_ai_hooks.h"
#include "gameplay/reactions/tracker_ball.h"

namespace dribble_move_kinds_local {
constexpr uint32_t kNoLoopFlag = 0x400u;  // bit 10 of the handlers' flags
constexpr uint32_t kBit30 = 1u << 30;
constexpr uint32_t kCrossoverMoveFlag = 0x100000u;
constexpr uint32_t kHandledFlag2 = 0x10000u;
constexpr float kKind3Blend = 0.083333336f;
constexpr float kKind8Blend = 0.1f;

BALL_DRIBBLE_MOVE_SEAMS seams{};

const MULTIANIM_DRIBBLE_SEAMS& M() { return *MultiAnim_GetDribbleSeams(); }
float RandomFloat() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
bool UserWithoutAssist(const GAME_ACTOR* a) {
  return a->controller && a->controller->user_slot >= 0 && !a->controller->assist_flags;
}
const MULTIANIM_DRIBBLE_ROW* SecondRow(const ANIM_DRIBBLE_MOVE& m) {
  return static_cast<const MULTIANIM_DRIBBLE_ROW*>(m.second);
}
bool Crossover(const MULTIANIM_DRIBBLE_ROW* row) { return row && M().MultiAnim_IsCrossover && M().MultiAnim_IsCrossover(row); }
void SetReach(GAME_ACTOR* a, float r) {
  if (COLLISION_BODY* b = a->body) b->radius = b->capped_radius = r;
}

// What a member plays: the animation, start, blend, turn and the last two
// play arguments.
struct PLAY {
  const ANIM_CLIP* animation;
  float start;
  float blend;
  float turn;
  int32_t one;
  int32_t loop;
};
const void* Entry(GAME_ACTOR* a, const MULTIANIM_DRIBBLE_ROW* row) {
  return M().MultiAnim_GetDribbleEntry ? M().MultiAnim_GetDribbleEntry(row, a, 1) : nullptr;
}
float DribbleTurn(GAME_ACTOR* a) {
  return M().MultiAnim_DribbleTurn ? M().MultiAnim_DribbleTurn(a, &a->anim_state->dribble.next, -1.0f, 1) : 0.0f;
}
// The common play of the members: the choice, then the play; 1 when chosen.
bool Play(GAME_ACTOR* a, uint32_t flags, const PLAY& p, const void* entry) {
  const MULTIANIM_DRIBBLE_ROW* row = a->anim_state->dribble.next.row;
  if (!M().MultiAnim_ChooseDribbleAnim || !M().MultiAnim_ChooseDribbleAnim(a, row, flags, 0)) return false;
  if (M().MultiAnim_PlayDribble) M().MultiAnim_PlayDribble(a, p.animation, p.start, p.blend, p.turn, entry, p.one, p.loop);
  return true;
}
// The end of every member: the second flag word's bit 0x10000 cleared and
// the new record made the current one.
uint32_t Finish(GAME_ACTOR* a, uint32_t flags) {
  ANIM_STATE* s = a->anim_state;
  s->flag_word2 &= ~kHandledFlag2;
  s->dribble.current = s->dribble.next;
  return flags;
}
PLAY Plain(GAME_ACTOR* a, uint32_t flags) {
  const MULTIANIM_DRIBBLE_ROW* row = a->anim_state->dribble.next.row;
  return {MultiAnim_GetRowAnimation(row), static_cast<float>(MultiAnim_RowStartFrame(row)) * MULTIANIM_DRIBBLE_FRAME,
          0.0f, DribbleTurn(a), 1, (flags & kNoLoopFlag) ? 0 : 1};
}
void EndStep(const void* entry, GAME_ACTOR* a) {
  if (M().MultiAnim_EndDribbleStep) M().MultiAnim_EndDribbleStep(entry, a);
}
int32_t RowTurn(const MULTIANIM_DRIBBLE_ROW* row) { return M().MultiAnim_GetRowTurn ? M().MultiAnim_GetRowTurn(row) : 0; }
}  // namespace dribble_move_kinds_local
namespace DMK = dribble_move_kinds_local;

void Ball_SetDribbleMoveSeams(const BALL_DRIBBLE_MOVE_SEAMS* s) { DMK::seams = s ? *s : BALL_DRIBBLE_MOVE_SEAMS{}; }
const BALL_DRIBBLE_MOVE_SEAMS& Ball_GetDribbleMoveSeams() { return DMK::seams; }

int32_t Ball_IsProtectRow(const MULTIANIM_DRIBBLE_ROW* row) {
  return row && (MultiAnim_RowFlags(row) & 0x70332u) == 0x10332u ? 1 : 0;
}

uint32_t Ball_BeginDribbleMove(GAME_ACTOR* actor, uint32_t flags) {
  if (!actor || !actor->anim_state) return flags;
  ANIM_STATE* s = actor->anim_state;
  auto& d = s->dribble;
  const ANIM_DRIBBLE_MOVE& next = d.next;
  MULTIANIM_DRIBBLE_BLEND blend{};
  if (DMK::M().MultiAnim_ComputeDribbleBlend) DMK::M().MultiAnim_ComputeDribbleBlend(actor, &next, &blend);
  if (d.blend_length > 0.0f) {
    if (next.row != d.current.row && DMK::M().Anim_GetRowLength)
      d.blend_length = std::min(d.blend_length, DMK::M().Anim_GetRowLength(next.row));
    if (next.kind != d.current.kind) d.blend_offset = 0.0f;
  }
  const uint32_t F = MultiAnim_RowFlags(next.row), G = MultiAnim_RowFlags2(next.row);
  if (F & ((F & DMK::kBit30) ? 0x40fff000u : 0xfff000u)) {
    d.carry = 0.0f;
    if (actor->controller && actor->controller->user_slot >= 0 && DMK::M().Control_ClearStickLock)
      DMK::M().Control_ClearStickLock(actor->controller->user_slot);
  }
  TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(actor);
  if (r) {
    r->catch_hands = 0;
    r->callback = nullptr;
  }
  const MULTIANIM_DRIBBLE_ROW* second = DMK::SecondRow(next);
  const uint32_t S = MultiAnim_RowFlags(second);
  const uint32_t exposure = (F >> 18) & 3u;
  const float steal_reach = actor->scale * BALL_DRIBBLE_STEAL_REACH;
  if ((G & DMK::kBit30) && (exposure == 1 || exposure == 2)) {
    Ball_ArmStealContact(actor, 1);  // the steal row, flag 0x10, mask 0x6000, both callbacks
    DMK::SetReach(actor, steal_reach);
  } else if ((S & 0x80001000u) == 0x80001000u) {
    if (r) r->pair_callback = DMK::M().Anim_OnShieldTouch;
    DMK::SetReach(actor, BALL_DRIBBLE_SHIELD_REACH);
  } else if ((S & 0x80001002u) == 0x80000002u) {
    if (r) r->pair_callback = DMK::seams.Ball_OnDefenderContact;
  } else if (DMK::M().Anim_IsStepBack && DMK::M().Anim_IsStepBack(actor, 1, &next)) {
    if (r) r->pair_callback = DMK::M().Anim_OnSpotTouch;
    DMK::SetReach(actor, BALL_DRIBBLE_SPOT_REACH);
  } else if ((S & 0x70033u) == 0x10002u) {
    DMK::SetReach(actor, steal_reach);
  }
  d.move_word &= ~(0x800u | 0x2000u | 0x4000u);
  if ((S & 0x80001002u) == 0x80000002u) {
    d.hand_switch[0] = next;
    d.hand_switch[1] = d.after;
  }
  const RULES_STATE* rs = Rules_GetState();
  const bool offence = actor->kind == ACTOR_KIND_PLAYER && rs && actor->team && actor->team == rs->offence;
  if (!offence) {
    d.move_word &= ~0x100u;
    if (DMK::UserWithoutAssist(actor) && DMK::M().MultiAnim_IsUserTurnAllowed &&
        DMK::M().MultiAnim_IsUserTurnAllowed(actor) && DMK::M().TeamAI_SetTurnWeight) {
      DMK::M().TeamAI_SetTurnWeight(actor, 0, 0.5f);
      DMK::M().TeamAI_SetTurnWeight(actor, 1, 0.5f);
    }
  } else {
    if (next.kind == 0 || next.kind == 6) d.move_word &= ~0x100u;
    else if (DMK::Crossover(next.row)) d.move_word |= 0x100u;
    if (DMK::UserWithoutAssist(actor) && DMK::M().TeamAI_SetTurnWeight) DMK::M().TeamAI_SetTurnWeight(actor, 0, 0.5f);
  }
  if ((F & ((G & DMK::kBit30) ? 0x3d0000u : 0x70000100u)) || (G & 0xfff000u)) d.move_word |= 0x10u;
  d.blend_time = std::clamp(blend.time, 0.05f, 3.0f);
  d.turn = blend.turn;
  for (int32_t v = 0; v < 2; ++v)
    for (int32_t i = 0; i < 4; ++i) d.vectors[v][i] = blend.vectors[v][i];
  const bool new_x = DMK::Crossover(next.row), current_x = DMK::Crossover(d.current.row);
  if (new_x && !current_x) {
    d.move_flags |= DMK::kCrossoverMoveFlag;
    d.follow_up = DMK::M().crossover_state;
  } else if (!new_x && !current_x && !((flags >> 5) & 3u) && MultiAnim_RowWantsFollowUp(d.current.row)) {
    d.move_flags |= DMK::kCrossoverMoveFlag;
    d.follow_up = DMK::M().crossover_state;
    d.follow_up_time = -1.0f;
  }
  Ball_CheckProtectChange(actor);
  d.next.flags = d.move_word;
  return flags;
}

void Ball_CheckProtectChange(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const auto& d = actor->anim_state->dribble;
  const int32_t was = Ball_IsProtectRow(d.current.row), now = Ball_IsProtectRow(d.next.row);
  if (was && !now) Ball_OnProtectEnded(actor);
  if (!was && now) Rules_StartSoloPostUp(0);
  GAME_ACTOR* first =
      DMK::M().MultiAnim_GetFirstAssignment && actor->team ? DMK::M().MultiAnim_GetFirstAssignment(actor->team, 1) : nullptr;
  if (!first || actor->assignment != first || d.next.kind != 9) return;
  const uint32_t third = MultiAnim_RowFlags(d.next.third), move = MultiAnim_RowFlags(d.next.row);
  if ((third & 0x70000000u) && (move & 0x02u) && (move & 0x0cu) && !(move & 0x31u))
    TeamAI_OnDribbleMove(actor, (MultiAnim_RowFlags2(d.next.row) >> 30) & 1u);
}

uint32_t Ball_StartDribbleKind0(GAME_ACTOR* actor, uint32_t flags) {
  if (!actor || !actor->anim_state) return flags;
  Ball_BeginDribbleMove(actor, flags);
  const MULTIANIM_DRIBBLE_ROW* row = actor->anim_state->dribble.next.row;
  if (DMK::M().MultiAnim_ChooseDribbleAnim && DMK::M().MultiAnim_ChooseDribbleAnim(actor, row, flags, 0)) {
    const void* e = DMK::Entry(actor, row);
    DMK::PLAY p = DMK::Plain(actor, flags);
    // A looping clip without a second frame starts anywhere past the start.
    if (p.animation && (p.animation->word_b & ANIM_CLIP_LOOPS) && MultiAnim_RowSecondFrame(row) == 0) {
      const float r = DMK::RandomFloat(), r2 = DMK::RandomFloat();
      p.start += r * (p.animation->duration - p.start);
      p.turn += 0.3f * r2 - 0.15f;
    }
    if (DMK::M().MultiAnim_PlayDribble)
      DMK::M().MultiAnim_PlayDribble(actor, p.animation, p.start, 0.0f, p.turn, e, 1, p.loop);
  }
  return DMK::Finish(actor, flags);
}

namespace dribble_move_kinds_local {
// The members other than kind 0: the beginning, the play as adjusted,
// the step's end for those that end it (entry or none), the finish.
enum END { kNoEnd, kEndWithEntry, kEndWithout };
uint32_t Member(GAME_ACTOR* a, uint32_t flags, PLAY (*adjust)(GAME_ACTOR*, uint32_t), END end) {
  if (!a || !a->anim_state) return flags;
  Ball_BeginDribbleMove(a, flags);
  const void* e = Entry(a, a->anim_state->dribble.next.row);
  if (Play(a, flags, adjust(a, flags), e) && end != kNoEnd) EndStep(end == kEndWithEntry ? e : nullptr, a);
  return Finish(a, flags);
}
PLAY Kind1(GAME_ACTOR* a, uint32_t flags) {
  PLAY p = Plain(a, flags);
  const auto& d = a->anim_state->dribble;
  // The first direction vector off the root-motion facing, with the row's turn.
  const int32_t to = static_cast<int32_t>(Util_Atan2Angle16(d.vectors[0][0], d.vectors[0][2]));
  p.turn = static_cast<float>(static_cast<int16_t>(to - Anim_GetRootMotionFacing(a)) + RowTurn(d.next.row));
  p.blend = d.blend_time;
  return p;
}
PLAY Kind2(GAME_ACTOR* a, uint32_t flags) {
  PLAY p = Plain(a, flags);
  p.animation = static_cast<const ANIM_CLIP*>(a->anim_state->dribble.next.second);
  p.loop = a->anim_state->dribble.next.last ? 1 : 0;
  return p;
}
PLAY Kind3(GAME_ACTOR* a, uint32_t flags) {
  PLAY p = Plain(a, flags);
  p.blend = (flags & kNoLoopFlag) ? 0.0f : kKind3Blend;
  return p;
}
PLAY Kind4(GAME_ACTOR* a, uint32_t flags) {
  PLAY p = Plain(a, flags);
  p.one = p.loop = 1;
  return p;
}
PLAY Kind5(GAME_ACTOR* a, uint32_t flags) {
  PLAY p = Plain(a, flags);
  p.turn = static_cast<float>(MultiAnim_GetRowAngle(a->anim_state->dribble.next.row));
  return p;
}
PLAY Kind6(GAME_ACTOR* a, uint32_t flags) {
  PLAY p = Plain(a, flags);
  const int32_t m = a->anim_state->dribble.next.last ? 1 : 0;
  p.one = !m;
  p.loop = m;
  return p;
}
PLAY Kind7(GAME_ACTOR* a, uint32_t flags) {
  PLAY p = Kind5(a, flags);
  p.loop = a->anim_state->dribble.next.kind == 7 ? 1 : 0;
  return p;
}
PLAY Kind8(GAME_ACTOR* a, uint32_t flags) {
  PLAY p = Plain(a, flags);
  auto& d = a->anim_state->dribble;
  p.blend = (d.current.kind == 1 || (flags & kNoLoopFlag)) ? 0.0f : kKind8Blend;
  if (MultiAnim_RowFlags(d.next.row) & 0x4u) d.next.flags &= ~0x400u;
  return p;
}
}  // namespace dribble_move_kinds_local

uint32_t Ball_StartDribbleKind1(GAME_ACTOR* a, uint32_t f) { return DMK::Member(a, f, DMK::Kind1, DMK::kNoEnd); }
uint32_t Ball_StartDribbleKind2(GAME_ACTOR* a, uint32_t f) { return DMK::Member(a, f, DMK::Kind2, DMK::kNoEnd); }
uint32_t Ball_StartDribbleKind3(GAME_ACTOR* a, uint32_t f) { return DMK::Member(a, f, DMK::Kind3, DMK::kEndWithout); }
uint32_t Ball_StartDribbleKind4(GAME_ACTOR* a, uint32_t f) { return DMK::Member(a, f, DMK::Kind4, DMK::kEndWithEntry); }
uint32_t Ball_StartDribbleKind5(GAME_ACTOR* a, uint32_t f) {
  if (a && a->anim_state) DMK::RowTurn(a->anim_state->dribble.next.row);
  return DMK::Member(a, f, DMK::Kind5, DMK::kEndWithEntry);
}
uint32_t Ball_StartDribbleKind6(GAME_ACTOR* a, uint32_t f) { return DMK::Member(a, f, DMK::Kind6, DMK::kEndWithEntry); }
uint32_t Ball_StartDribbleKind7(GAME_ACTOR* a, uint32_t f) { return DMK::Member(a, f, DMK::Kind7, DMK::kEndWithEntry); }
uint32_t Ball_StartDribbleKind8(GAME_ACTOR* a, uint32_t f) { return DMK::Member(a, f, DMK::Kind8, DMK::kEndWithout); }
uint32_t Ball_StartDribbleKind9(GAME_ACTOR* a, uint32_t f) { return Ball_StartDribbleKind7(a, f); }

const BALL_DRIBBLE_HANDLER BALL_DRIBBLE_HANDLERS[10] = {
    Ball_StartDribbleKind0, Ball_StartDribbleKind1, Ball_StartDribbleKind2, Ball_StartDribbleKind3,
    Ball_StartDribbleKind4, Ball_StartDribbleKind5, Ball_StartDribbleKind6, Ball_StartDribbleKind7,
    Ball_StartDribbleKind8, Ball_StartDribbleKind9};

uint32_t Ball_StartDribbleMove(GAME_ACTOR* actor, uint32_t flags) {
  if (!actor || !actor->anim_state) return flags;
  const int32_t k = actor->anim_state->dribble.next.kind;
  if (k < 0 || k >= 10) return flags;
  // A ball-handling move: the shot-creation tracker counts it.
  GameType_OnHandlerMove(actor);
  return BALL_DRIBBLE_HANDLERS[k](actor, flags);
}
