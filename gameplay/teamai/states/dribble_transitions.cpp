#include "gameplay/teamai/states/dribble_transitions.h"

#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/input/user_input.h"
#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/core/pair_binding.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

const DRIBBLE_CHOICE_ROW DRIBBLE_CHOICE_TABLE[DRIBBLE_KIND_COUNT] = {
    {0x100000u, 0, 0}, {0x220000u, 0, 0}, {0, 1, 0},          {0, 1, 0},          {0, 0, 0},
    {0xa4000u, 1, 1},  {0, 1, 0},         {0x20000u, 1, 0},   {0xb4000u, 1, 1},   {0x234000u, 0, 0},
    {0xb4000u, 1, 1},  {0xb7000u, 1, 1},  {0xb4000u, 1, 1},   {0xbc000u, 1, 1},   {0xb4000u, 1, 1},
    {0xb4000u, 1, 1},  {0x94000u, 1, 1},  {0x94000u, 1, 1},   {0x234000u, 1, 1},  {0x94000u, 1, 1},
    {0, 1, 1},         {0, 1, 1},         {0, 1, 1},          {0xa4000u, 1, 1},   {0xa4000u, 1, 1},
    {0x3014000u, 1, 1}, {0, 1, 1},        {0, 1, 1},          {0, 1, 1},
};

namespace teamai_dribble_transitions_local {
DRIBBLE_TRANSITION_SEAMS seams = {};

constexpr uint32_t kDribbling = 1u << 5;
constexpr uint32_t kDribbleEnded = 1u << 6;
constexpr uint32_t kSideBit = 1u << 22;
constexpr uint32_t kRunButtons = 0x5u;  // buttons 0 and 2
constexpr uint32_t kButton1 = 0x2u;
constexpr float kNear = 213.36f;
constexpr TUNING_CURVE2 kTurnLimit = {914.4f, 1219.2f, 1820.0f, 5461.0f};
constexpr TUNING_CURVE2_INT kC1 = {1820, 10923, 18204, 26396};
constexpr TUNING_CURVE2_INT kC2 = {1820, 10923, 26396, 26396};
constexpr TUNING_CURVE2_INT kLo = {1820, 5461, 21845, 19115};
constexpr TUNING_CURVE2_INT kHi = {1820, 5461, -21845, -29127};

int32_t Diff16(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)); }
bool IsPlayer(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER; }
bool IsHuman(const GAME_ACTOR* a) {
  return a && a->controller && a->controller->user_slot != -1 && a->controller->assist_flags == 0;
}
bool HasKind(int32_t k, std::initializer_list<int32_t> kinds) {
  for (int32_t x : kinds)
    if (x == k) return true;
  return false;
}
int32_t Rating(GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, index) : 0;
}
float LayerTime(const GAME_ACTOR* a) {
  return a && a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->time : 0.0f;
}
int32_t VelocityHeading(const GAME_ACTOR* a) {
  return a && a->physics ? static_cast<int32_t>(Util_Atan2Angle16(a->physics->velocity[0], a->physics->velocity[2]))
                         : 0;
}
// The queued request when the kind takes it; cleared either way.
bool TakePending(DRIBBLE_SCRATCH* s, DRIBBLE_TRANSITION_REQUEST* r, int32_t kind) {
  const uint32_t mask = kind >= 0 && kind < DRIBBLE_KIND_COUNT ? DRIBBLE_CHOICE_TABLE[kind].pending_mask : 0u;
  if ((mask & s->pending_request) && !(s->pending_request & r->request_bits)) {
    r->request_bits = s->pending_request;
    r->argument_bits = static_cast<uint32_t>(s->pending_argument);
    s->pending_request = 0;
    s->pending_argument = 0;
    return true;
  }
  s->pending_request = 0;
  s->pending_argument = 0;
  return false;
}
struct TurnRow {
  int32_t x, y;
  uint32_t bits;
};
constexpr TurnRow kTurnTable[] = {{1, 1, 0x40000u}, {3, 0, 0x80000u}, {3, 1, 0x4000u}, {2, 1, 0x10000u},
                                  {4, 1, 0x800u},   {4, 2, 0x40u},    {4, 0, 0x8u}};
}  // namespace teamai_dribble_transitions_local

namespace TDT = teamai_dribble_transitions_local;

void TeamAI_SetDribbleTransitionSeams(const DRIBBLE_TRANSITION_SEAMS* seams) {
  TDT::seams = seams ? *seams : DRIBBLE_TRANSITION_SEAMS{};
}
const DRIBBLE_TRANSITION_SEAMS& TeamAI_GetDribbleTransitionSeams() { return TDT::seams; }

int32_t TeamAI_IsDribbleMoveKind(int32_t kind) {
  return kind >= 0 && kind < DRIBBLE_KIND_COUNT ? DRIBBLE_CHOICE_TABLE[kind].moves : 0;
}

int32_t TeamAI_MapDribbleMoveRequest(GAME_ACTOR* actor, DRIBBLE_TRANSITION_REQUEST* r, int32_t move, int32_t k) {
  if (!r || move < 73 || move > 89) return 0;
  const ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  const uint32_t flags = s ? s->flag_word1 : 0u;
  const bool allowed = !(!(flags & TDT::kDribbling) && (flags & TDT::kDribbleEnded));
  const int32_t q = flags & TDT::kSideBit ? 1 : -1;
  const bool moves = TeamAI_IsDribbleMoveKind(k) != 0;
  const bool turner = TDT::HasKind(k, {1, 9, 18});
  uint32_t bits = 0, argument = 0;
  int32_t turn = 0;
  bool has_turn = false;
  switch (move) {
    case 73: bits = allowed && moves ? 0x800u : 0u; break;
    case 74: bits = allowed && moves ? 0x800u : 0u, argument = 0x2000u; break;
    case 75: bits = allowed && (moves || k == 25) ? 0x4000u : 0u; break;
    case 76: bits = allowed && moves ? 0x10000u : 0u; break;
    case 77: bits = allowed && moves ? 0x80000u : 0u; break;
    case 78: bits = allowed && moves ? 0x40000u : 0u; break;
    case 79: bits = allowed && moves ? 0x800u : 0u, argument = 0x1000u; break;
    case 80: bits = allowed && moves ? 0x4000u : 0u, argument = 0x8000u; break;
    case 81: bits = allowed && std::abs(TDT::Diff16(r->basket_to_facing, 0)) < 20025 ? 0x20000u : 0u; break;
    case 82: case 83: case 84: case 85:
      bits = allowed && turner ? 0x200000u : 0u;
      turn = move == 82 ? 0 : move == 83 ? 0x4000 : move == 84 ? -0x4000 : 0x8000;
      has_turn = true;
      break;
    case 86: case 87: case 89:
      bits = k == 0 ? 0x100000u : 0u;
      turn = move == 86 ? -q * 0x4000 : move == 87 ? 0x8000 : q * 0x4000;
      has_turn = true;
      break;
    default: break;  // 88 maps nothing
  }
  if (!bits) return 0;
  r->request_bits = bits;
  r->argument_bits = argument;
  if (has_turn) r->stick_to_basket = turn;
  return 1;
}

uint32_t TeamAI_ChooseDribbleTransition(GAME_ACTOR* actor, DRIBBLE_TRANSITION_REQUEST* r, DRIBBLE_SCRATCH* scratch) {
  if (!actor || !r || !scratch || !actor->anim_state) return 0;
  const ANIM_STATE* st = actor->anim_state;
  const int32_t k = scratch->entry ? scratch->entry->kind : 0;
  const float s = scratch->stick_magnitude;
  const int32_t a = scratch->stick_angle;
  // 1. Controller facts.
  const ACTOR_CONTROLLER* c = actor->controller;
  const bool human = TDT::IsHuman(actor);
  const uint32_t buttons = c ? c->buttons : 0u;
  const bool run = (buttons & TDT::kRunButtons) != 0;
  const bool b1 = (buttons & TDT::kButton1) != 0;
  int32_t f = actor->physics ? actor->physics->facing : 0;
  const ANIM_CLIP* clip = actor->anim_player && actor->anim_player->layer_a ? actor->anim_player->layer_a->clip : nullptr;
  if (k == 10 && clip) f += Anim_SampleRootAngle(clip, clip->duration) - Anim_SampleRootAngle(clip, TDT::LayerTime(actor));
  int32_t v = f;
  if (actor->physics) {
    const float dt = GameTimer_GetLastStep();
    const float* vel = actor->physics->velocity;
    const float speed = dt > 0.0f ? std::sqrt(vel[0] * vel[0] + vel[2] * vel[2]) / dt : 0.0f;
    if (speed > 50.0f) v = TDT::VelocityHeading(actor);
  }
  const int32_t u = Rules_GetAngleToBasket(actor);
  const float D = std::sqrt(Rules_GetBasketDistanceSquared(actor, 1));
  // 2. A queued request.
  if (TDT::TakePending(scratch, r, k)) return r->request_bits;
  // 3. A requested dribble move.
  if (c && TeamAI_MapDribbleMoveRequest(actor, r, c->requested_move, k)) return r->request_bits;
  // 4. Stops.
  const bool dribbling = (st->flag_word1 & TDT::kDribbling) != 0;
  if (!dribbling && b1) return r->request_bits = s < 0.65f ? DRIBBLE_REQ_STOP : 0x100000u;
  if (!dribbling && (st->flag_word1 & TDT::kDribbleEnded)) return r->request_bits = DRIBBLE_REQ_STOP;
  if (dribbling && b1 && scratch->released && TDT::HasKind(k, {1, 9, 18})) return r->request_bits = DRIBBLE_REQ_STOP;
  if (s < DRIBBLE_RELEASED_STICK) return r->request_bits = DRIBBLE_REQ_STOP;
  // 5. Keep, run and reversal.
  uint32_t R = DRIBBLE_REQ_KEEP;
  const int32_t G = TDT::Diff16(a, u);
  bool reversal = false;
  if (run) {
    if (scratch->kind5_timer <= 0.0f) R = DRIBBLE_REQ_RUN;
  } else if (std::abs(G) >= 21846) {
    R = DRIBBLE_REQ_REVERSAL;
    reversal = true;
  }
  // 6. The ball hand.
  const int32_t H = Anim_GetDribbleHandSide(scratch, TDT::LayerTime(actor));
  const DRIBBLE_CHOICE_ROW& row = DRIBBLE_CHOICE_TABLE[k >= 0 && k < DRIBBLE_KIND_COUNT ? k : 0];
  if (row.choice_class == 0) {
    // 7. A side change.
    const bool left = k != 0 ? H == 24 : !scratch->mirrored;
    const bool right = k != 0 ? H == 23 : scratch->mirrored != 0;
    if ((G >= 911 && left) || (G < -910 && right))
      R = R == DRIBBLE_REQ_REVERSAL ? DRIBBLE_REQ_SIDE_REVERSAL : run ? DRIBBLE_REQ_SIDE_RUN : DRIBBLE_REQ_SIDE;
  } else if (TeamAI_IsDribbleMoveKind(k)) {
    // 8. The dribble turn table.
    int32_t L = k == 23 ? 5461 : static_cast<int32_t>(TeamAI_EvalCurve2(&TDT::kTurnLimit, D));
    if (human && b1 && L < 2732) L = 2731;
    const int32_t absG = std::abs(G);
    const int32_t c1 = TeamAI_EvalCurveInt(&TDT::kC1, absG);
    const int32_t c2 = TeamAI_EvalCurveInt(&TDT::kC2, absG);
    const int32_t vu = TDT::Diff16(v, u);
    int32_t lo = TeamAI_EvalCurveInt(&TDT::kLo, std::abs(vu));
    int32_t hi = TeamAI_EvalCurveInt(&TDT::kHi, std::abs(vu));
    if (vu < 0) {
      const int32_t t = lo;
      lo = -hi;
      hi = -t;
    }
    const int32_t g = scratch->gesture_word;
    const int32_t turn = scratch->gesture_turn;
    int32_t X = 0;
    const uint16_t on_arc = static_cast<uint16_t>(TDT::Diff16(a, v) - lo);
    const uint16_t arc = static_cast<uint16_t>(hi - lo);
    if (b1 && std::abs(TDT::Diff16(f, u)) < 0x4000 && D > TDT::kNear && g != 3 && g != 4 && on_arc <= arc) {
      X = 1;
    } else if (g == 3 && D > TDT::kNear) {
      if (H == 23) X = c1 < turn ? 3 : turn < -c2 ? 2 : 0;
      if (H == 24) X = turn < -c1 ? 3 : c2 < turn ? 2 : 0;
    } else if (!reversal && absG < 30948 && D > TDT::kNear && ((G > L && H == 24) || (G < -L && H == 23))) {
      X = 4;
    }
    const int32_t Y = b1 ? 1 : run ? 2 : 0;
    for (const TDT::TurnRow& t : TDT::kTurnTable) {
      if (t.x != X || t.y != Y) continue;
      R = t.bits;
      if (Y == 1 && c) Controller_SetActionFlag(&c->user_slot);
      if (X == 2 || X == 3) scratch->gesture_word = 4;
      break;
    }
  }
  // 9. A turn under the slow threshold slows down.
  const float slow = !human ? 0.625f : k == 9 ? 0.65f : k == 4 ? 0.7f : 0.6f;
  if ((R & 0x18cu) && s < slow) {
    const DRIBBLE_BLEND_TABLE* t = scratch->entry ? scratch->entry->blend_table : nullptr;
    bool stop = false;
    if (k == 4 && t && t->mode == 0 && t->items && scratch->blend_index >= 0 && scratch->blend_index < t->count) {
      uint32_t key;
      static_assert(sizeof(key) == sizeof(float));
      __builtin_memcpy(&key, &t->items[scratch->blend_index].key, sizeof(key));
      const int32_t x = scratch->mirrored ? -r->stick_to_facing : r->stick_to_facing;
      stop = std::abs(TDT::Diff16(x, static_cast<int32_t>(key & 0xffffu))) > 19115;
    }
    R = stop ? DRIBBLE_REQ_STOP : DRIBBLE_REQ_SLOW;
  }
  return r->request_bits = R;
}

uint32_t TeamAI_ChoosePartnerTransition(DRIBBLE_SCRATCH* scratch, GAME_ACTOR* actor, DRIBBLE_TRANSITION_REQUEST* r,
                                        int32_t pending_partner) {
  if (!scratch || !actor || !r) return 0;
  const int32_t k = scratch->entry ? scratch->entry->kind : 0;
  if (TDT::TakePending(scratch, r, k)) return r->request_bits;
  if (scratch->stick_magnitude < 0.65f) return r->request_bits = DRIBBLE_REQ_STOP;
  if (scratch->gesture_word == 0 && std::abs(TDT::Diff16(scratch->stick_angle, TDT::VelocityHeading(actor))) >= 24577)
    return r->request_bits = DRIBBLE_REQ_STOP;
  GAME_ACTOR* b = scratch->partner;
  if (b && b->controller) {
    if (b->controller->stick_magnitude > 0.65f && b->physics && actor->physics) {
      const float dx = actor->physics->position[0] - b->physics->position[0];
      const float dz = actor->physics->position[2] - b->physics->position[2];
      const int32_t to_a = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
      if (std::abs(TDT::Diff16(b->controller->stick_angle, to_a)) >= 24577) return r->request_bits = DRIBBLE_REQ_PARTNER_AWAY;
    }
    if (b->controller->requested_move == 110) return r->request_bits = DRIBBLE_REQ_PARTNER_CLOSE;
    if (b->controller->requested_move == 115) return r->request_bits = DRIBBLE_REQ_PARTNER_PATH;
  }
  if (pending_partner) return r->request_bits = DRIBBLE_REQ_PENDING_PARTNER;
  const int32_t H = Anim_GetDribbleHandSide(scratch, TDT::LayerTime(actor));
  const int32_t cv =
      TeamAI_EvalCurveInt(&TDT::kC1, std::abs(TDT::Diff16(scratch->stick_angle, Rules_GetAngleToBasket(actor))));
  const int32_t turn = scratch->gesture_turn;
  if (scratch->gesture_word == 3 && ((H == 23 && cv < turn) || (H == 24 && turn < -cv))) {
    scratch->gesture_word = 4;
    return r->request_bits = 0x4000u;
  }
  return r->request_bits = actor->controller && actor->controller->requested_move == 75 ? 0x4000u : DRIBBLE_REQ_KEEP;
}

int32_t TeamAI_ResolvePartnerDuel(DRIBBLE_TRANSITION_REQUEST* r, GAME_ACTOR* actor, DRIBBLE_SCRATCH* scratch,
                                  int32_t pending_partner) {
  const uint32_t bits = TeamAI_ChoosePartnerTransition(scratch, actor, r, pending_partner);
  GAME_ACTOR* b = scratch ? scratch->partner : nullptr;
  if (!r || !TDT::IsPlayer(actor) || !TDT::IsPlayer(b)) return 1;
  int32_t outcome = 0;
  if (bits & 0x4000u) {
    const float x = (TDT::Rating(actor, 8) + TDT::Rating(actor, 27) - TDT::Rating(b, 27) - TDT::Rating(b, 12)) * 0.5f;
    static constexpr float kChance[] = {-20.0f, 0.0f, 0.0f, 0.4f, 20.0f, 1.0f};
    outcome = Util_RandomChance(Util_EvalPointTable(kChance, 3, x)) ? 1 : 2;
  } else if (bits & DRIBBLE_REQ_PARTNER_PATH) {
    const float x = (TDT::Rating(b, 27) + TDT::Rating(b, 12) - TDT::Rating(actor, 27) - TDT::Rating(actor, 8)) * 0.5f;
    static constexpr float kChance[] = {-20.0f, 0.0f, 0.0f, 0.25f, 20.0f, 1.0f};
    outcome = Util_RandomChance(Util_EvalPointTable(kChance, 3, x)) ? 1 : 2;
  } else if (bits & DRIBBLE_REQ_PARTNER_CLOSE) {
    const float d = static_cast<float>(TDT::Rating(b, 12) - TDT::Rating(actor, 8));
    static constexpr float kStrip[] = {-20.0f, 0.8f, 0.0f, 0.2f, 20.0f, 0.05f};
    static constexpr float kBeat[] = {-20.0f, 0.0f, 0.0f, 0.2f, 20.0f, 0.8f};
    static constexpr float kRecent[] = {0.0f, 0.1f, 0.2f, 0.4f, 0.6f};
    const int32_t n = MultiAnim_GetRecentMoveCount(actor);
    const float h = std::fmax(Util_EvalPointTable(kStrip, 3, d) - kRecent[n < 0 ? 0 : n > 4 ? 4 : n], 0.0f);
    if (Util_RandomChance(h)) {
      outcome = 3;
    } else {
      const float m = Util_EvalPointTable(kBeat, 3, d);
      outcome = Util_RandomChance(1.0f - h <= 0.0f ? m : m / (1.0f - h)) ? 1 : 2;
    }
  }
  static constexpr uint32_t kOutcomeBits[4] = {0u, 0x300u, 0x280u, 0x180u};
  r->selection_bits |= kOutcomeBits[outcome];
  return outcome;
}

int32_t TeamAI_TryDribbleContact(GAME_ACTOR* actor) {
  GAME_ACTOR* d = actor ? Anim_FindOpponentAhead(actor, 1) : nullptr;
  if (!d) return 0;
  const int32_t started = TDT::seams.try_handler_contact ? TDT::seams.try_handler_contact(actor, d)
                                                         : Anim_TryPlacementPair(actor, d, 0);
  return started ? 1 : 0;
}
