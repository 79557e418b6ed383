/*
 * Turns the moment of a block into a played animation: it works out who shoots and where the ball
 * will be, rates the blocker, narrows the block table by flag bits and starts the chosen clip. The
 * context comes first, because options and mask read its predicted shooter; choosing then yields a
 * selection, and completing it fills the record that the rim test and later re-choices use. While
 * the block runs, a moved target can trigger one new choice from the words kept in the animation
 * state. Optional services sit behind one global pointer, with fallbacks where they are absent.
 * Options and mask may draw random numbers.
 */
#include "gameplay/anim/ball/block_choice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/exit_handlers.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/script_records.h"
#include "league/game_mode/settings/game_settings.h"

namespace block_choice {

constexpr float kNever = 3.4028235e38f;
// The bits the second scoring pass gives up. Those outside it, such as 0x2000, 0x4000, 0x800 and
// the hand bits 0x4 and 0x8, stay binding in both passes.
constexpr uint32_t kSituationBits = 0xe71700u;
const BLOCK_CHOICE_SERVICES* g_services = nullptr;

// Wraps a heading difference into -32768..32767, so it is the short way round with its sign: 256 -
// 65280 = -65024 becomes 512.
int32_t Short16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
// Heading 0 points along +z, since x goes in as the sine side; the lead in
// Anim_CompleteBlockSelection relies on the same convention.
int32_t HeadingTo(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
float Planar(const float a[4], const float b[4]) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}
void Copy4(float out[4], const float in[4]) { std::memcpy(out, in, sizeof(float) * 4); }

// The ball dt ahead: the service's prediction, else along its velocity.
void BallAhead(const GAME_BALL* ball, float dt, float out[4]) {
  if (g_services && g_services->predict_ball) {
    g_services->predict_ball(ball, dt, out);
    return;
  }
  // A straight line without gravity, so it only suits short times; callers here ask for 0.25 s.
  for (int i = 0; i < 3; ++i) out[i] = ball->position[i] + ball->velocity[i] * dt;
  out[3] = 1.0f;
}

// The blocker's sector of the shooter now, then the shooter dt ahead.
void SectorAndPredict(BLOCK_CONTEXT* c, float dt, int32_t flag) {
  // The sector is taken before the prediction rewrites the shooter's fields, so it describes the
  // shooter as he stands now. Swapping the two calls would change which sector the mask sees.
  c->blocker.sector = Anim_GetParticipantSector(&c->blocker, &c->shooter, dt);
  Anim_PredictParticipant(&c->shooter, &c->blocker, dt, flag);
}

// Runs after SectorAndPredict, so the service sees a predicted shooter. On the last path of
// Anim_FillBlockContext the target is not yet set when it is called.
void Aligned(GAME_ACTOR* blocker, GAME_ACTOR* shooter, BLOCK_CONTEXT* c) {
  if (g_services && g_services->is_approach_aligned) g_services->is_approach_aligned(blocker, shooter, c);
}

int32_t Rating(GAME_ACTOR* actor, int32_t index) { return Player_GetRating(Player_GetActorGameState(actor), index); }

}  // namespace block_choice

namespace BCH = block_choice;

const BLOCK_CHOICE_SERVICES* Anim_GetBlockChoiceServices() { return BCH::g_services; }
// Only the pointer is kept, so the caller's structure must outlive its installation. Null returns
// the code to its fallbacks.
void Anim_SetBlockChoiceServices(const BLOCK_CHOICE_SERVICES* services) { BCH::g_services = services; }

ANIM_BLOCK_WORDS* Anim_BlockWords(ANIM_STATE* state) { return Anim_StateParams<ANIM_BLOCK_WORDS>(state); }

// Leaves by the first path that fits: no ball, no shooter, ball out of the hands, kind 4 with a
// known target, kinds 0 and 5, no timing event, and last the general case. Each path past the
// first sets target, target time and the shooter's prediction together.
void Anim_FillBlockContext(BLOCK_CONTEXT* context, GAME_ACTOR* blocker, int32_t value, const GAME_BALL* ball) {
  *context = BLOCK_CONTEXT{};
  context->value = value;
  if (!ball) return;
  const BLOCK_CHOICE_SERVICES* sv = BCH::g_services;
  GAME_ACTOR* shooter = nullptr;
  if (ball->holder && ball->holder->kind == ACTOR_KIND_PLAYER) shooter = ball->holder;
  // A holder who is not a player blocks this fallback, but the special-situation service below is
  // still asked.
  if (!shooter && !ball->holder) shooter = Actor_GetBallHandler();
  if (!shooter && sv && sv->special_situation_actor) shooter = sv->special_situation_actor();
  if (!shooter && ball->state == 7 && ball->last_holder) {
    const int32_t cat = Anim_GetStateCategory(ball->last_holder);
    if (cat == 10 || cat == 11) shooter = ball->last_holder;
  }
  // A shooter without a physics record counts as none, and the block is aimed at the ball alone.
  if (shooter && !shooter->physics) shooter = nullptr;
  context->held = ball->state == 1;
  BCH::Copy4(context->ball_position, ball->position);
  Anim_FillBlockParticipant(blocker, &context->blocker, ball->position);
  Anim_FillBlockParticipant(shooter, &context->shooter, ball->position);
  context->contact_time = context->shooter.contact_event_time;

  if (!shooter) {
    context->target_time = 0.25f;
    BCH::BallAhead(ball, 0.25f, context->target);
    BCH::SectorAndPredict(context, 0.25f, 0);
    return;
  }
  context->shot_kind = sv && sv->classify_shot_kind ? sv->classify_shot_kind(shooter) : 0;
  const int32_t kind = context->shot_kind;
  // The ball has left the hands: it is met where it is now, at time 0, and only state 3 passes its
  // velocity on for extrapolation.
  if (!context->held) {
    context->target_time = 0.0f;
    BCH::Copy4(context->target, ball->position);
    BCH::SectorAndPredict(context, 0.0f, 0);
    BCH::Aligned(blocker, shooter, context);
    context->ballistic = 0;
    if (ball->state == 3) {
      BCH::Copy4(context->target_velocity, ball->velocity);
      context->ballistic = 1;
    }
    return;
  }
  if (kind == 4 && sv && sv->held_shot_target && sv->held_shot_target(shooter, context->target)) {
    float event_time = 0.0f;
    const ANIM_LAYER* layer = shooter->anim_player ? shooter->anim_player->layer_a : nullptr;
    if (sv->find_timing_event && sv->find_timing_event(shooter, &event_time)) {
      // Clip time left until the event, floored at 0 once it has passed: an event at 0.60 with the
      // layer at 0.45 gives 0.15 s.
      context->target_time = std::max(event_time - (layer ? layer->time : 0.0f), 0.0f);
    } else {
      context->target_time = 0.25f;
    }
    BCH::SectorAndPredict(context, context->target_time, 1);
    BCH::Aligned(blocker, shooter, context);
    return;
  }
  if (kind == 0 || kind == 5) {
    context->target_time = 0.25f;
    BCH::SectorAndPredict(context, 0.25f, 0);
    // Reads the shooter participant, so it must follow the prediction that fills his motion and
    // head.
    Anim_GetShooterReleasePoint(context->target, &context->shooter, shooter);
    return;
  }
  float t = 0.0f;
  int32_t event = 0;
  if (!sv || !sv->get_event_offset || !sv->get_event_offset(shooter, &t, &event)) {
    context->target_time = 0.25f;
    // Without an event the shot is handled as kind 0, which also makes Anim_BuildBlockOptions
    // return the plain ratings.
    context->shot_kind = 0;
    BCH::SectorAndPredict(context, 0.25f, 0);
    BCH::BallAhead(ball, 0.25f, context->target);
    return;
  }
  context->target_time = t;
  BCH::SectorAndPredict(context, t, 1);
  BCH::Aligned(blocker, shooter, context);
  Anim_GetBlockTargetByKind(context->target, shooter, kind, t);
  // Kind 3 and event 31 keep a fixed target. Otherwise a flight is solved from the ball's present
  // position, into a local so that a failed solve leaves the velocity zero and ballistic unset.
  if (kind != 3 && kind != 5 && event != 31 && sv->solve_flight) {
    float v[4] = {0, 0, 0, 0};
    if (sv->solve_flight(ball->position, context->target, (event == 29 || event == 30) ? 2 : 0, v)) {
      BCH::Copy4(context->target_velocity, v);
      context->ballistic = 1;
    }
  }
}

// Without a shooter, or for kind 0, the raw ratings stand, elite and weak stay 0 and no random
// number is drawn. Otherwise skill is rating 13 plus whole-number adjustments.
void Anim_BuildBlockOptions(BLOCK_OPTIONS* out, GAME_ACTOR* shooter, GAME_ACTOR* blocker,
                            const BLOCK_CONTEXT* context) {
  const int32_t r39 = BCH::Rating(blocker, 39);
  const int32_t r13 = BCH::Rating(blocker, 13);
  *out = BLOCK_OPTIONS{0, 0, r13, r39};
  if (!shooter || context->shot_kind == 0) return;
  const int32_t type6 = GameMode_GetPlayType() == 6;
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const float d = BCH::Planar(context->shooter.predicted, basket);
  // Closeness of the predicted shooter to the basket is worth 30 at the basket and nothing from
  // about 243.84 cm. At 100 cm it is 17.69, cut to 17.
  const int32_t o = static_cast<int32_t>(std::clamp(30.0f - 30.0f * 0.00410105f * d, 0.0f, 30.0f));
  const float dh = Player_GetHeight(blocker) - Player_GetHeight(shooter);
  // Height advantage: 25.4 cm or more is worth the full 20 either way, and 10 cm gives 7.
  const int32_t w = static_cast<int32_t>(std::clamp(dh * (20.0f / 25.4f), -20.0f, 20.0f));
  const int32_t j = Util_RandomIntInRange(-10, 10);
  const int32_t b = context->shot_kind == 4 ? -10 : 0;
  int32_t c = 0;
  if (context->shot_kind == 1) {
    // The cap comes before the rating is turned into an adjustment, so kind 1 can get at most (60
    // * 20 - 1000) / 49 - 10 = -6, or -12 in play type 6. Elite stays 0 for this kind.
    out->block_rating = std::min(out->block_rating, 60);
    c = -10;
  } else {
    out->elite = (r39 + r13) / 2 >= (type6 ? 80 : 90);
  }
  const int32_t br = out->block_rating;
  // Maps ratings 50 to 99 onto -10 to 10, or -20 to 20 in play type 6, with integer division.
  const int32_t g = type6 ? std::clamp((br * 40 - 2000) / 49 - 20, -20, 20) : std::clamp((br * 20 - 1000) / 49 - 10, -10, 10);
  // For example 70 - 6 - 10 + 0 + 3 + 7 + 17 = 81, which is not weak against the usual limit of
  // 80.
  out->skill = r13 + g + c + b + j + w + o;
  out->weak = out->skill < (type6 ? 70 : 80);
}

// A bit in the mask alone bars rows that carry it; a bit in both words demands it; a bit in
// neither is ignored. A value bit must have its mask bit, or no row could match.
void Anim_BuildBlockMask(const BLOCK_CONTEXT* context, GAME_ACTOR* blocker, const BLOCK_OPTIONS* options,
                         const BLOCK_SELECTION* other, uint32_t* out_mask, uint32_t* out_value) {
  const BLOCK_PARTICIPANT& bp = context->blocker;
  const BLOCK_PARTICIPANT& sp = context->shooter;
  const ACTOR_CONTROLLER* ctl = blocker ? blocker->controller : nullptr;
  const uint32_t buttons = ctl ? ctl->buttons : 0u;
  const float stick = ctl ? ctl->stick_magnitude : 0.0f;
  const int32_t kind = context->shot_kind;
  uint32_t M = 0x10000u, V = 0;
  if (ctl && Actor_IsUnassistedHuman(ctl) && context->block_type != 1 && (buttons & 0x6u) &&
      !(bp.jumping && bp.jump_height <= 396.24f)) {
    M = 0x12000u;
    V = 0x2000u;
  }
  // Bars one hand bit so the new row stays on the hand of the old one; the test matches the hand
  // choice in Anim_TestBlockRimTouch.
  if (context->block_type == 6 && other && other->row) {
    const uint32_t f = other->row->flags;
    M |= ((!other->mirrored && (f & 0x4u)) || (other->mirrored && (f & 0x8u))) ? 0x8u : 0x4u;
  }
  // t is how the jump is steered: 2 by button, 1 by stick, 0 not at all. Steering needs a jump
  // heading within about 30 degrees (5462 units) of the facing.
  int32_t t = 0;
  const int32_t within = std::abs(BCH::Short16(bp.jump_heading - bp.facing)) < 5462;
  if (context->block_type == 1 || kind == 4 || !bp.jumping) {
    t = 0;
  } else if (within && (buttons & 0x2u)) {
    t = 2;
  } else if (within && stick > 0.6f) {
    t = 1;
  }
  if (t == 0) M |= 0xc00u;
  if (t == 1) M |= 0x80000u;
  if (t == 2) {
    M |= 0x800u;
    V |= 0x800u;
  }
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const int32_t e = BCH::HeadingTo(bp.position, basket);
  // Bars the 0x400 rows when the basket lies about 60 degrees or more off the facing, or 45 or
  // more off the jump heading.
  if (std::abs(BCH::Short16(e - bp.facing)) >= 10924 || std::abs(BCH::Short16(e - bp.jump_heading)) >= 8193) {
    M |= 0x400u;
  }
  if (!sp.actor) {
    *out_mask = M | 0x700u;
    *out_value = V;
    return;
  }
  const int32_t v = kind == 5 || Anim_GetStateCategory(sp.actor) == 0x1e;
  const int32_t I =
      std::abs(BCH::Short16(BCH::HeadingTo(bp.position, t != 0 ? sp.predicted : sp.position) - bp.facing));
  // Under 45 degrees off the facing all four timed bits are barred; up to about 120 only 0x600000;
  // beyond that none here, but steering is withdrawn and 0x800 turns from demanded to barred.
  if (I < 8193) {
    M |= 0x660000u;
  } else if (I >= 21845) {
    V &= ~0x800u;
    M &= ~0x80000u;
    M |= 0xc00u;
    t = 0;
  } else {
    M |= 0x600000u;
  }
  // The side then bars one bit of each timed pair. In the middle range with a difference of 0 or
  // more, only 0x40000 remains allowed.
  M |= BCH::Short16(bp.root_facing - BCH::HeadingTo(bp.position, sp.predicted)) >= 0 ? 0x220000u : 0x440000u;
  M |= 0x80u;
  const BLOCK_CHOICE_SERVICES* sv = BCH::g_services;
  const int32_t special = sv && sv->special_situation_word ? sv->special_situation_word() : 0;
  // When nothing special applies, a kind 0 block demands 0x80 rows; in every other case the mask
  // bit set above bars them.
  const int32_t u = kind != 0 || v || (V & 0x2000u) || (bp.jumping && stick >= 0.6f) || (other && other->row) ||
                    special != 0;
  if (!u) {
    V |= 0x80u;
  } else {
    // Bit 0x10000 is in the mask from the start, so such rows are barred except in this one case
    // out of four. The draw happens only when the first two conditions hold.
    if (v && !(V & 0x2000u) && Util_RandomChance(0.25f)) V |= 0x10000u;
    if (!(kind == 2 && context->block_type != 1)) M |= 0x4000u;
    M |= 0x300u;
    const float apart = BCH::Planar(bp.position, sp.position);
    // Both 0x300 bits are now barred; one becomes demanded when a steered blocker and a jumping
    // shooter are within 182.88 cm, head within about 40 degrees of each other and see each other
    // on opposite side sectors.
    if (!context->force_current && context->block_type != 1 && kind != 4 && t != 0 && sp.jumping && apart < 182.88f &&
        std::abs(BCH::Short16(sp.jump_heading - bp.jump_heading)) < 7282) {
      if (sp.sector == 1 && bp.sector == 3) V |= 0x200u;
      if (sp.sector == 3 && bp.sector == 1) V |= 0x100u;
    }
    if (!(V & (0x10000u | 0x2000u))) {
      if ((kind == 1 || (context->block_type == 1 && kind == 4)) && options->weak) {
        M |= 0x1000u;
        V |= 0x1000u;
      }
      if (kind == 1 && apart > 182.88f && t != 0) {
        M |= 0x800000u;
        V |= 0x800000u;
      }
    }
  }
  *out_mask = M;
  *out_value = V;
}

// Returns 0 with out cleared and the record untouched when even the relaxed pass finds no row. The
// record may be null.
int32_t Anim_ChooseBlockAnimation(const BLOCK_CONTEXT* context, GAME_ACTOR* blocker, BLOCK_RECORD* record,
                                  const BLOCK_OPTIONS* options, const BLOCK_SELECTION* other, BLOCK_SELECTION* out) {
  uint32_t M = 0, V = 0;
  Anim_BuildBlockMask(context, blocker, options, other, &M, &V);
  *out = BLOCK_SELECTION{};
  if (!Anim_ScoreBlockCandidates(blocker, M, V, 0, context, options, out)) {
    // Nothing fits the situation: drop its bits and the rating limit.
    M &= ~BCH::kSituationBits;
    // The same bits must leave both words, since a value bit without its mask bit would match
    // nothing.
    V &= ~BCH::kSituationBits;
    if (!Anim_ScoreBlockCandidates(blocker, M, V, 1, context, options, out)) return 0;
  }
  Anim_FindBlockBlendPartner(out, context, 0, context->blocker.position[0], context->blocker.position[2],
                        context->shot_kind);
  if (record) Anim_CompleteBlockSelection(out, record, blocker, context, options);
  const BLOCK_CANDIDATE_ROW* row = out->row;
  if (row->vertical_adjust && out->vertical_adjust != 0.0f && blocker && blocker->physics && out->rate != 0.0f) {
    // The body rises by the adjustment over the row's window (start, peak,
    // end in clip time), from a cleared vertical offset.
    ROOT_MODIFIER& m = blocker->physics->root_modifier;
    m.height_offset = m.vertical_velocity = m.vertical_acceleration = m.elapsed = 0.0f;
    // The row's times are clip seconds while the modifier runs on elapsed time: a start of 0.30 at
    // rate 1.5 becomes 0.20 s.
    m.bump_start = row->vertical_values[0] / out->rate;
    m.bump_peak = row->vertical_values[1] / out->rate;
    m.bump_end = row->vertical_values[2] / out->rate;
    m.bump_height = out->vertical_adjust;
  }
  return 1;
}

void Anim_CompleteBlockSelection(const BLOCK_SELECTION* selection, BLOCK_RECORD* out, GAME_ACTOR* blocker,
                                 const BLOCK_CONTEXT* context, const BLOCK_OPTIONS* options) {
  const BLOCK_CANDIDATE_ROW* row = selection->row;
  *out = BLOCK_RECORD{};
  out->options = *options;
  out->shot_kind = context->shot_kind;
  out->block_type = context->block_type;
  out->row = row;
  out->mirrored = selection->mirrored;
  out->turn = selection->turn;
  GAME_ACTOR* shooter = context->shooter.actor;
  const ANIM_LAYER* sl = shooter && shooter->anim_player ? shooter->anim_player->layer_a : nullptr;
  out->shooter_clip = sl ? sl->clip : nullptr;
  BCH::Copy4(out->target, selection->target);
  const uint32_t flags = row ? row->flags : 0u;
  out->lead = context->shot_kind != 0 || (flags & 0x4000u);
  // These cases cancel the lead even for board rows, leaving the selection's target as it is.
  if (context->block_type == 6 || (context->shot_kind == 1 && options->weak)) out->lead = 0;
  if (out->lead && shooter) {
    float vx = selection->contact_to_target[0], vz = selection->contact_to_target[1];
    float limit = GameMode_GetPlayType() == 6 ? 152.4f : 91.44f;
    if ((flags & 0x700u) && !options->weak) limit *= 2.0f;
    const float len = std::sqrt(vx * vx + vz * vz);
    // Shortens the vector but keeps its direction: (120, 160) is 200 long, so a limit of 91.44
    // leaves about (54.9, 73.2).
    if (len > limit) {
      vx *= limit / len;
      vz *= limit / len;
    }
    const int32_t angle = std::abs(BCH::Short16(static_cast<int32_t>(Util_Atan2Angle16(vx, vz)) -
                                                context->blocker.move_heading));
    // The lead fades as it turns away from the blocker's movement: 45 degrees off keeps two
    // thirds, 135 or more keeps nothing.
    float scale = std::clamp(1.0f - static_cast<float>(angle) / 24576.0f, 0.0f, 1.0f);
    if (context->shot_kind == 1) {
      float basket[4];
      Actor_GetAttackBasketPoint(basket);
      const float d = BCH::Planar(context->shooter.position, basket);
      // Kind 1 also fades with the shooter's distance: full up to 304.8 cm, about half at 381,
      // none from 457.2.
      scale *= std::clamp(1.0f - (d - 304.8f) * 0.006561679f, 0.0f, 1.0f);
    }
    if (!(scale > 0.0f)) out->lead = 0;
    vx *= scale;
    vz *= scale;
    float sn = 0.0f, cs = 1.0f;
    Util_AngleSinCos(context->shooter.facing, &sn, &cs);
    // Removes the part along the shooter's facing so that the lead only goes sideways to him: with
    // facing 0, (30, 40) becomes (30, 0). The result moves the record's target, not the
    // selection's.
    const float along = vx * sn + vz * cs;
    vx -= along * sn;
    vz -= along * cs;
    out->lead_vector[0] = vx;
    out->lead_vector[1] = vz;
    out->target[0] += vx;
    out->target[2] += vz;
  }
  const int32_t weak_computer = (context->shot_kind == 1 || context->shot_kind == 4) && options->weak &&
                                Actor_IsComputerOrAssisted(blocker ? blocker->controller : nullptr);
  if (!weak_computer) {
    out->swing_adjusted = Anim_AdjustBlockContactAlongSwing(context->shot_kind, selection, &context->blocker,
                                                            Anim_GetBlockRowFlags(row, selection->mirrored),
                                                            out->swing_point);
  }
}

// Works on a local result, so a 0 leaves both selection and record as they were.
int32_t Anim_RematchBlockSelection(BLOCK_SELECTION* selection, GAME_ACTOR* blocker, BLOCK_RECORD* record,
                                   const BLOCK_CONTEXT* context, const BLOCK_OPTIONS* options) {
  BLOCK_SELECTION out{};
  if (!Anim_RematchBlockInGroup(selection, context, options, &out)) return 0;
  *selection = out;
  Anim_FindBlockBlendPartner(selection, context, 0, context->blocker.position[0], context->blocker.position[2],
                        context->shot_kind);
  if (record) Anim_CompleteBlockSelection(selection, record, blocker, context, options);
  return 1;
}

void Anim_PlayBlockSelection(const BLOCK_SELECTION* selection, GAME_ACTOR* blocker, float start_time) {
  if (!selection || !selection->animation || !blocker) return;
  Player_StopNamedScript(blocker);
  // Measured against the facing at the moment of playing, so the clip still ends on the chosen
  // facing if the actor has turned since the choice.
  const int32_t turn = BCH::Short16(selection->new_facing - Anim_GetActorFacing(blocker));
  if (selection->sibling && selection->blend_weight > 0.0f) {
    Anim_PlayOnActor(blocker, selection->animation, selection->sibling, start_time, start_time, 0.0f,
                     selection->rate, selection->rate, turn, 1, selection->blend_weight, 0, 0xffffffffu, nullptr);
  } else {
    Anim_PlayOnActorSimple(blocker, selection->animation, start_time, 0.0f, selection->rate, turn, 1, 0, nullptr);
  }
}

// Latches on the first touch and then returns early. A frame without a hand point keeps the former
// one, so the next segment spans the gap.
void Anim_TestBlockRimTouch(BLOCK_RECORD* record, GAME_ACTOR* blocker) {
  if (!record || !record->row || record->rim_touched || GameMode_GetPlayType() == 6) return;
  const BLOCK_CHOICE_SERVICES* sv = BCH::g_services;
  const uint32_t f = record->row->flags;
  const int32_t hand = ((f & 0x4u) && !record->mirrored) || ((f & 0x8u) && record->mirrored) ? 1 : 0;
  float p[4];
  if (!sv || !sv->hand_point || !sv->hand_point(blocker, hand, p)) return;
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  int32_t touch = std::fabs(p[1] - 304.8f) <= 15.24f && BCH::Planar(p, basket) <= 28.0035f;
  // The fourth component marks that a former point exists. The segment catches a hand that crossed
  // the rim between two frames, so it must be tested before the point is overwritten.
  if (!touch && record->last_hand[3] != 0.0f && sv->segment_touches_rim) {
    touch = sv->segment_touches_rim(record->last_hand, p);
  }
  BCH::Copy4(record->last_hand, p);
  record->last_hand[3] = 1.0f;
  if (touch) record->rim_touched = 1;
}

// The id's top byte alone is not enough; the exit handler must match too before callers may read
// the state's parameters as block words.
int32_t Anim_IsInBlockState(const GAME_ACTOR* actor) {
  const ANIM_STATE* state = actor ? actor->anim_state : nullptr;
  return state && state->desc && (state->desc->id >> 24) == 0x0d && state->desc->exit == &Anim_ExitBlockAttempt ? 1
                                                                                                                  : 0;
}

void Anim_RechooseBlockOnTargetMove(GAME_ACTOR* actor) {
  ANIM_STATE* state = actor ? actor->anim_state : nullptr;
  if (!Anim_IsInBlockState(actor)) return;
  const int32_t contact = Anim_GetContactFlag(state);
  ANIM_BLOCK_WORDS* w = Anim_BlockWords(state);
  if (w->rechoice_mark) return;
  BLOCK_CONTEXT context{};
  Anim_FillBlockContext(&context, actor, w->value, Ball_GetCurrentBall());
  const float dx = context.target[0] - w->stored_target[0];
  const float dy = context.target[1] - w->stored_target[1];
  const float dz = context.target[2] - w->stored_target[2];
  // Moves under 15.24 cm leave the mark unset, so the test runs again on the next call.
  if (dx * dx + dy * dy + dz * dz < 15.24f * 15.24f) return;
  // Set before the outcome is known: a failed attempt also uses up the one re-choice.
  w->rechoice_mark = 1;
  // The stored options are reused, so the random part of skill is not drawn again.
  const BLOCK_OPTIONS options = w->options;
  BLOCK_SELECTION selection = w->selection;
  if (!contact) {
    BLOCK_SELECTION out{};
    // On failure the current clip plays on with its selection and record unchanged.
    if (Anim_ChooseBlockAnimation(&context, actor, &w->record, &options, &selection, &out)) {
      w->selection = out;
      Anim_PlayBlockSelection(&out, actor, 0.0f);
    }
    return;
  }
  // Must be read before the rematch replaces selection.row, as the time left belongs to the clip
  // now playing.
  const BLOCK_CANDIDATE_ROW* before = w->previous_row ? w->previous_row : selection.row;
  if (!before || !Anim_RematchBlockSelection(&selection, actor, &w->record, &context, &options)) return;
  const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  const float rate = layer && layer->rate != 0.0f ? layer->rate : 1.0f;
  // Keeps the moment of contact: at rate 1, a contact at 0.60 with the layer at 0.36 leaves 0.24
  // s, so a sibling with contact at 0.70 starts at 0.46, but never before just past its window
  // start.
  const float T = std::max((before->contact_time - (layer ? layer->time : 0.0f)) / rate, 0.0f);
  w->selection = selection;
  Anim_PlayBlockSelection(&selection, actor,
                          std::max(selection.row->contact_time - T, selection.row->window_start + 0.01f));
}
