#include "gameplay/multianim/post_up/post_defence.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/core/ball_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/contact_tables.h"
#include "gameplay/multianim/core/multi_anim_play.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/passes/pass_strategy.h"
#include "gameplay/multianim/post_up/post_contact.h"
#include "gameplay/multianim/post_up/post_geometry.h"
#include "gameplay/multianim/post_up/post_moves.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_speed.h"

namespace post_defence_rows {
constexpr MULTIANIM_DEFENCE_SLOT_ROW kFollow = {1, 0, MULTIANIM_DEFENCE_FOLLOW_UP};
constexpr MULTIANIM_DEFENCE_SLOT_ROW kPush0 = {1, 1, MULTIANIM_DEFENCE_PUSH_0};
constexpr MULTIANIM_DEFENCE_SLOT_ROW kPush1 = {1, 1, MULTIANIM_DEFENCE_PUSH_1};
constexpr MULTIANIM_DEFENCE_SLOT_ROW kKeepFollow = {0, 0, MULTIANIM_DEFENCE_FOLLOW_UP};
constexpr MULTIANIM_DEFENCE_SLOT_ROW kNone = {0, 0, MULTIANIM_DEFENCE_NONE};
constexpr MULTIANIM_DEFENCE_SLOT_ROW kRelease = {0, 1, MULTIANIM_DEFENCE_RELEASE};
}  // namespace post_defence_rows
namespace BDRW = post_defence_rows;

const MULTIANIM_DEFENCE_SLOT_ROW MULTIANIM_DEFENCE_SLOTS[24] = {
    BDRW::kFollow,     BDRW::kPush0,  BDRW::kPush0,  BDRW::kFollow, BDRW::kPush1,  BDRW::kPush1,
    BDRW::kPush1,      BDRW::kPush1,  BDRW::kPush1,  BDRW::kFollow, BDRW::kPush1,  BDRW::kPush1,
    BDRW::kKeepFollow, BDRW::kFollow, BDRW::kFollow, BDRW::kFollow, BDRW::kFollow, BDRW::kFollow,
    BDRW::kFollow,     BDRW::kNone,   BDRW::kNone,   BDRW::kRelease, BDRW::kNone,  BDRW::kFollow,
};
const MULTIANIM_PRESSURE_ROW MULTIANIM_PUSH_LEVELS[3] = {
    {-25.0f, {0, 70, 0, 0, 30, 0, 0}}, {0.0f, {0, 50, 0, 0, 15, 35, 0}}, {25.0f, {0, 10, 0, 0, 0, 90, 0}}};
const MULTIANIM_PRESSURE_ROW MULTIANIM_FOLLOW_UP_LEVELS_RULE[3] = {
    {-25.0f, {0, 0, 0, 0, 65, 35, 0}}, {0.0f, {0, 0, 0, 0, 40, 60, 0}}, {25.0f, {0, 0, 0, 0, 10, 90, 0}}};
const MULTIANIM_PRESSURE_ROW MULTIANIM_FOLLOW_UP_LEVELS[3] = {
    {-25.0f, {0, 0, 0, 0, 40, 60, 0}}, {0.0f, {0, 0, 0, 0, 20, 80, 0}}, {25.0f, {0, 0, 0, 0, 1, 99, 0}}};
const MULTIANIM_RATING_MIX MULTIANIM_FOLLOW_UP_MIXES[8] = {
    {{15, 9, 0}, {0.5f, 0.5f, 0.0f}},   {{15, 9, 0}, {0.5f, 0.5f, 0.0f}},   {{15, 9, 0}, {0.5f, 0.5f, 0.0f}},
    {{17, 9, 8}, {0.5f, 0.25f, 0.25f}}, {{16, 9, 8}, {0.5f, 0.25f, 0.25f}}, {{41, 9, 8}, {0.5f, 0.25f, 0.25f}},
    {{9, 8, 0}, {0.5f, 0.5f, 0.0f}},    {{18, 9, 8}, {0.5f, 0.25f, 0.25f}},
};
const int32_t MULTIANIM_POST_DEFENCE_DIRECTIONS[12] = {-1, 1, 3, -1, 2, -1, -1, 3, 2, 2, 1, 1};

namespace post_defence_local {
constexpr int32_t kPushMove = 0x6e, kTurnMove = 0x70, kReleaseMove = 0x72, kChainEvent = 0x5e;
constexpr float kStickEvery = 0.4f;
// Chances over x = 0.5 (rating 25 + 19) of a computer defender's stick and bite.
constexpr float kStickChance[6] = {50.0f, 0.2f, 75.0f, 0.4f, 100.0f, 0.8f};
constexpr float kBiteChance[6] = {0.0f, 0.3f, 50.0f, 0.1f, 100.0f, 0.01f};
float end_limits[4] = {};

ANIM_BACKDOWN_CONTACT* C(GAME_ACTOR* a) { return a && a->anim_state ? &a->anim_state->backdown : nullptr; }
int32_t Move(const GAME_ACTOR* a) { return a && a->controller ? a->controller->requested_move : -1; }
// A busy mark older than 10 s is cleared first.
bool Busy(GAME_ACTOR* a) {
  ANIM_STATE* s = a ? a->anim_state : nullptr;
  if (!s) return false;
  if (s->busy_mark && GameTimer_GetRootSeconds() - s->busy_since > 10.0f) {
    s->busy_mark = 0;
    s->busy_since = INFINITY;
  }
  return s->busy_mark != 0;
}
void ClearBusy(GAME_ACTOR* a) {
  if (a && a->anim_state) a->anim_state->busy_mark = 0, a->anim_state->busy_since = INFINITY;
}
const ANIM_CLIP* RowClip(const MULTIANIM_REACTION_ROW* r) {
  return r ? MultiAnim_GetRefAnimation(const_cast<MULTIANIM_REF_HEAD*>(&r->head), 0) : nullptr;
}
const ANIM_CLIP* Running(const GAME_ACTOR* a) {
  return a && a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->clip : nullptr;
}
float Mix(GAME_ACTOR* a, const MULTIANIM_RATING_MIX& m) {
  float x = 0.0f;
  for (int32_t i = 0; i < 3; ++i)
    if (m.weights[i] > 0.0f) x += m.weights[i] * MultiAnim_BackDownRating(a, m.ratings[i]);
  return x;
}
bool TeamHasUser(const TEAM_GAME_RECORD* t) {
  for (GAME_ACTOR* a = t ? t->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
    if (a->controller && a->controller->user_slot >= 0) return true;
  return false;
}
int32_t SliderIndex(const GAME_ACTOR* e) {
  const TEAM_GAME_RECORD* own = e ? e->team : nullptr;
  const TEAM_GAME_RECORD* other = own ? own->opponent : nullptr;
  const bool a = TeamHasUser(own), b = TeamHasUser(other);
  if (a && !b) return 0;
  if (b && !a) return 1;
  return own == Player_GetTeamGameRecord(0) ? 0 : 1;
}
// Three event times of the first event with the id (the third defaults
// to the second); false without the first.
bool EventTimes(const ANIM_CLIP* clip, int32_t id, float out[3]) {
  const ANIM_EVENT* e = clip ? Anim_FindEvent(clip, id) : nullptr;
  if (!e) return false;
  out[0] = out[1] = out[2] = e->time;
  if (const ANIM_EVENT* f = Anim_FindNextEvent(id, e)) {
    out[1] = out[2] = f->time;
    if (const ANIM_EVENT* g = Anim_FindNextEvent(id, f)) out[2] = g->time;
  }
  return true;
}
}  // namespace post_defence_local

namespace BDDL = post_defence_local;

int32_t MultiAnim_GetStickQuadrant(int32_t basket_angle, int32_t stick_angle) {
  static constexpr int32_t kQuadrants[8] = {2, 1, 1, 0, 0, 3, 3, 2};
  const uint32_t d = static_cast<uint32_t>(stick_angle - basket_angle) & 0xFFFFu;
  return kQuadrants[std::clamp(static_cast<int32_t>(static_cast<float>(d) * (1.0f / 8192.0f)), 0, 7)];
}
int32_t MultiAnim_IsSideMatch(int32_t side, int32_t flag) { return flag ? (side == 1) : (side == 0); }

int32_t MultiAnim_DrawPressureLevel(GAME_ACTOR* defender, const MULTIANIM_PRESSURE_ROW* table, int32_t rows, float x) {
  const int32_t forced = MultiAnim_GetForcedContactOutcome();
  if (forced == 4 || forced == 5) return forced;
  if (!table || rows < 2) return 1;
  const float d = x - 0.5f * (MultiAnim_BackDownRating(defender, 19) + MultiAnim_BackDownRating(defender, 14));
  float w[7];
  MultiAnim_InterpolateLevelRows(&table[0].x, 8, rows, 1, d, w);
  const MULTIANIM_BACKDOWN_SEAMS& s = MultiAnim_GetBackDownSeams();
  const float slider = s.GameMode_GetContactSlider ? s.GameMode_GetContactSlider(BDDL::SliderIndex(defender)) : 0.0f;
  w[4] = std::max(w[4] + 100.0f * slider, 0.0f);
  return MultiAnim_PickWeightedLevel(w);
}

int32_t MultiAnim_GetPushLevel(GAME_ACTOR* post, GAME_ACTOR* defender) {
  float x = MultiAnim_BackDownRating(post, 41);
  if (post && post->anim_state && (post->anim_state->flag_word1 & 0x20u))
    x = 0.5f * x + 0.25f * MultiAnim_BackDownRating(post, 9) + 0.25f * MultiAnim_BackDownRating(post, 8);
  return MultiAnim_DrawPressureLevel(defender, MULTIANIM_PUSH_LEVELS, 3, x);
}
int32_t MultiAnim_GetFollowUpLevel(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t kind) {
  const float x = BDDL::Mix(post, MULTIANIM_FOLLOW_UP_MIXES[std::clamp(kind, 0, 7)]);
  const MULTIANIM_PRESSURE_ROW* t = GameType_GetRuleWord(2) == 1 ? MULTIANIM_FOLLOW_UP_LEVELS_RULE : MULTIANIM_FOLLOW_UP_LEVELS;
  return MultiAnim_DrawPressureLevel(defender, t, 3, x);
}

float MultiAnim_GetChainEndLimit(int32_t slot) { return slot >= 0 && slot < 4 ? BDDL::end_limits[slot] : 0.0f; }

void MultiAnim_AlignChainedReaction(int32_t slot, int32_t event_id, int32_t mode) {
  MULTIANIM_REACTION_ROW* s = MultiAnim_GetQueuedReaction(slot);
  MULTIANIM_REACTION_ROW* prev = MultiAnim_GetQueuedReaction(slot - 1);
  float a[3], b[3];
  if (!s || !prev || !BDDL::EventTimes(BDDL::RowClip(prev), event_id, a) || !BDDL::EventTimes(BDDL::RowClip(s), event_id, b))
    return;
  const TUNING_CURVE3 curve = {a[0], a[1], a[2], b[0], b[1], b[2]};
  const float limit = TeamAI_EvalCurve3(&curve, s->start_time);
  BDDL::end_limits[slot - 1] = limit;
  if (mode != 1 && mode != 2) return;
  const float span = a[mode] - s->start_time;
  // A previous event at the start time leaves no span to rate over.
  if (span == 0.0f) return;
  s->behaviour_flags |= 0x8u;
  s->layer_rate = (b[mode] - limit) / span;
}

void MultiAnim_QueueChainedReaction(GAME_ACTOR* post, const MULTIANIM_REACTION_ROW* row, int32_t n, int32_t mode,
                                    int32_t event_id) {
  ANIM_BACKDOWN_CONTACT* c = BDDL::C(post);
  if (!c || !row) return;
  const int32_t count = MultiAnim_GetQueuedReactionCount();
  MULTIANIM_REACTION_ROW* slot = nullptr;
  if (n >= 0 && n < count) slot = MultiAnim_GetQueuedReaction(n);
  else if (n == count) slot = MultiAnim_AppendQueuedReaction();
  if (!slot) return;
  *slot = *row;
  MultiAnim_AlignChainedReaction(n, event_id, mode);
  BDDL::ClearBusy(post);
  BDDL::ClearBusy(c->contact_opponent);
  if (c->chain_index == n - 1 && post->anim_player && post->anim_player->layer_a) {
    ANIM_LAYER* l = post->anim_player->layer_a;
    l->end_time = std::max(l->time, MultiAnim_GetChainEndLimit(n - 1));
  }
}

int32_t MultiAnim_PlayChainedReaction(GAME_ACTOR* defender, const MULTIANIM_REACTION_ROW* row, int32_t n,
                                      int32_t level) {
  ANIM_BACKDOWN_CONTACT* e = BDDL::C(defender);
  GAME_ACTOR* post = e ? e->contact_opponent : nullptr;
  ANIM_BACKDOWN_CONTACT* c = BDDL::C(post);
  if (!c || !row) return 0;
  const ANIM_CLIP* mine = BDDL::RowClip(row);
  const ANIM_CLIP* running = BDDL::Running(post);
  if (!mine || !running || !Anim_FindEvent(mine, BDDL::kChainEvent) || !Anim_FindEvent(running, BDDL::kChainEvent))
    return 0;
  MultiAnim_QueueChainedReaction(post, row, n, 0, BDDL::kChainEvent);
  c->contact_flags &= ~(ANIM_CONTACT_NOTICE_PENDING | ANIM_CONTACT_STICK_HOLD);
  MultiAnim_BindContact(post, defender, 19, 0);
  const MULTIANIM_BACKDOWN_SEAMS& s = MultiAnim_GetBackDownSeams();
  if (s.CourtEval_NotifyContactReaction) s.CourtEval_NotifyContactReaction(post, defender, level);
  return 1;
}

int32_t MultiAnim_ReleaseDefenderForMove(GAME_ACTOR* defender) {
  const int32_t m = BDDL::Move(defender);
  if (!defender || !defender->anim_state || BDDL::Busy(defender) || (m != BDDL::kTurnMove && m != BDDL::kReleaseMove))
    return 0;
  ACTOR_CONTROLLER* k = defender->controller;
  if (k->on_move_changed) k->on_move_changed(k, m);
  k->move_arg = 0;
  defender->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  defender->anim_state->move_index = -1;
  Anim_StepActor(defender);
  return 1;
}

int32_t MultiAnim_HandleDefenderTurnMove(GAME_ACTOR* defender) {
  ANIM_BACKDOWN_CONTACT* e = BDDL::C(defender);
  if (!e || BDDL::Move(defender) != BDDL::kTurnMove || (e->contact_flags & ANIM_CONTACT_DEFENCE_HOLD) ||
      BDDL::Busy(defender))
    return 0;
  if (e->contact_slot != 12) return MultiAnim_ReleaseDefenderForMove(defender);
  const ACTOR_CONTROLLER* k = defender->controller;
  GAME_ACTOR* post = e->contact_opponent;
  const int32_t q = MultiAnim_GetStickQuadrant(MultiAnim_GetBackDownBasketAngle(defender, post ? post : defender),
                                               k->stick_angle);
  if (k->stick_magnitude > 0.5f && ((q == 1 && e->contact_other_side == 0) || (q == 3 && e->contact_other_side == 1))) {
    const auto& rows = MultiAnim_GetContactTables()->plain[2];
    MULTIANIM_REACTION_ROW* r = &rows.rows[MultiAnim_IsSideMatch(e->contact_side, q == 1) ? 1 : 0];
    MultiAnim_PlayReactionRow(r, defender, nullptr, 0, 0);
    return 1;
  }
  Anim_SwitchState(defender, &StateMove112);
  const MULTIANIM_BACKDOWN_SEAMS& s = MultiAnim_GetBackDownSeams();
  if (s.TeamAI_EnterDefenceState) s.TeamAI_EnterDefenceState(defender, post);
  return 1;
}

int32_t MultiAnim_PlayDefenderPush(GAME_ACTOR* defender, int32_t variant) {
  ANIM_BACKDOWN_CONTACT* e = BDDL::C(defender);
  GAME_ACTOR* post = e ? e->contact_opponent : nullptr;
  ANIM_BACKDOWN_CONTACT* c = BDDL::C(post);
  if (!c || BDDL::Move(defender) != BDDL::kPushMove || BDDL::Busy(post)) return 0;
  int32_t level = std::clamp(MultiAnim_GetPushLevel(post, defender), 0, 6);
  MULTIANIM_CONTACT_TABLES* t = MultiAnim_GetContactTables();
  if (!variant && level == 0 && Anim_IsStateFlags60Clear(post)) level = 1;
  const auto& list = t->plain[variant ? 1 : 0];
  MULTIANIM_REACTION_ROW* row = list.rows && level < list.count ? &list.rows[level] : nullptr;
  MultiAnim_PlayReactionRow(row, post, defender, 0, 0);
  MultiAnim_BindContact(post, defender, row && (row->behaviour_flags & 0x800u) ? 22 : 20, 1);
  c->follow_up_move = 0;
  c->contact_flags = level == 1 || level == 5 ? c->contact_flags | ANIM_CONTACT_PUSH_LEVEL_1_OR_5
                                              : c->contact_flags & ~ANIM_CONTACT_PUSH_LEVEL_1_OR_5;
  const MULTIANIM_BACKDOWN_SEAMS& s = MultiAnim_GetBackDownSeams();
  if (s.CourtEval_NotifyContactReaction) s.CourtEval_NotifyContactReaction(post, defender, level);
  return 1;
}

int32_t MultiAnim_PlayFollowUpReaction(GAME_ACTOR* defender) {
  ANIM_BACKDOWN_CONTACT* e = BDDL::C(defender);
  GAME_ACTOR* post = e ? e->contact_opponent : nullptr;
  ANIM_BACKDOWN_CONTACT* c = BDDL::C(post);
  if (!c || BDDL::Move(defender) != BDDL::kPushMove || BDDL::Busy(post)) return 0;
  if (!c->follow_ups[0] || !(c->contact_flags & ANIM_CONTACT_FOLLOW_UP_QUEUED) || c->chain_index >= c->pending_count)
    return 0;
  const int32_t level = MultiAnim_GetFollowUpLevel(post, defender, MultiAnim_GetLastContact()->reaction_kind);
  c->contact_flags &= ~(ANIM_CONTACT_FOLLOW_UP_QUEUED | ANIM_CONTACT_REACTION_CUE);
  if (level == 4) return MultiAnim_PlayChainedReaction(defender, c->follow_ups[0], c->pending_count, 4);
  if (level == 5 && c->follow_ups[1])
    return MultiAnim_PlayChainedReaction(defender, c->follow_ups[1], c->pending_count, 5);
  return 0;
}

int32_t MultiAnim_UpdateBackDownDefence(GAME_ACTOR* defender) {
  ANIM_BACKDOWN_CONTACT* e = BDDL::C(defender);
  if (!e) return 0;
  ANIM_STATE* s = defender->anim_state;
  float fraction = 0.0f;
  int32_t direction = 0;
  Ball_GetSpeedFraction(defender, &fraction, &direction);
  Anim_SetMoveSpring(s, fraction, direction);
  // The pair's correction window is not kept: the defence state's parameter
  // block holds the post words, and no pair start writes a window record
  // (clip, time range, correction) for it, so the physics pair stays as it is.
  const int32_t slot = e->contact_slot;
  GAME_ACTOR* post = e->contact_opponent;
  // A slot outside the table (another module's entry) reads no row.
  const MULTIANIM_DEFENCE_SLOT_ROW row = slot >= 0 && slot < 24 ? MULTIANIM_DEFENCE_SLOTS[slot] : BDRW::kNone;
  const bool held = s->desc == &Player_PostDefenceState && (e->contact_flags & ANIM_CONTACT_DEFENCE_HOLD);
  if (!held && row.ends_without_post && (!post || GameType_GetCurrentStateId() != GAME_STATE_LIVE)) {
    MultiAnim_FreeFromBackDown(defender);
    return 1;
  }
  const ACTOR_CONTROLLER* k = defender->controller;
  if ((MultiAnim_IsHumanWithoutAssist(defender) || Actor_GetOpponent(defender) != post) && row.break_off && post &&
      k && k->stick_magnitude > 0.5f && post->physics && defender->physics) {
    const int32_t to_post = static_cast<int32_t>(Util_Atan2Angle16(post->physics->position[0] - defender->physics->position[0],
                                                                   post->physics->position[2] - defender->physics->position[2]));
    if (std::abs(MultiAnim_Signed16(k->stick_angle - to_post)) > 0x5555) {
      MultiAnim_FreeFromBackDown(defender);
      return 1;
    }
  }
  int32_t handled = 0;
  switch (row.group) {
    case MULTIANIM_DEFENCE_PUSH_0:
    case MULTIANIM_DEFENCE_PUSH_1:
      handled = MultiAnim_HandleDefenderTurnMove(defender) ||
                MultiAnim_PlayDefenderPush(defender, row.group == MULTIANIM_DEFENCE_PUSH_1 ? 1 : 0);
      break;
    case MULTIANIM_DEFENCE_FOLLOW_UP:
      handled = MultiAnim_HandleDefenderTurnMove(defender) || MultiAnim_PlayFollowUpReaction(defender);
      break;
    case MULTIANIM_DEFENCE_RELEASE:
      handled = MultiAnim_ReleaseDefenderForMove(defender);
      break;
    default:
      break;
  }
  if (handled) return 1;
  float* d = s->displacement;
  if (d[4] > 0.0f) {
    d[3] += GameTimer_GetLastStep();
    const float progress = Anim_EaseProgress(3, d[3], d[4]);
    Actor_MoveBy(defender, (progress - d[2]) * d[0], (progress - d[2]) * d[1]);
    d[2] = progress;
  }
  return 0;
}

int32_t MultiAnim_TryBiteOnMove(GAME_ACTOR* post, GAME_ACTOR* defender, float* magnitude, int32_t* angle) {
  const ANIM_BACKDOWN_CONTACT* c = BDDL::C(post);
  const MULTIANIM_LAST_CONTACT* last = MultiAnim_GetLastContact();
  if (!c || c->contact_slot != 14 || (last->direction_code != 1 && last->direction_code != 3)) return 0;
  const float x = 0.5f * (MultiAnim_BackDownRating(defender, 25) + MultiAnim_BackDownRating(defender, 19));
  if (!(Util_EvalPointTable(BDDL::kBiteChance, 3, x) > MultiAnim_RandomFloat())) return 0;
  static constexpr int32_t kMirror[4] = {0, 3, 2, 1};
  int32_t code = last->direction_code;
  if (MultiAnim_GetCourtSide(post)) code = kMirror[code];
  if (magnitude) *magnitude = 1.0f;
  if (angle) *angle = MultiAnim_GetSideAngle(post, defender, code) & 0xFFFF;
  return 1;
}

void MultiAnim_GetAIDefenderStick(GAME_ACTOR* defender, float* magnitude, int32_t* angle) {
  ANIM_BACKDOWN_CONTACT* e = BDDL::C(defender);
  GAME_ACTOR* post = e ? e->contact_opponent : nullptr;
  if (!post || !MultiAnim_IsComputerControlled(defender) || !magnitude || !angle) return;
  const int32_t slot = e->contact_slot;
  int32_t cls = 0;
  if (slot == 9 || slot == 15 || slot == 16 || slot == 20 || slot == 21) cls = 1;
  else if (slot == 17 || slot == 18 || slot == 23) cls = 2;
  if (cls == 1) {
    const ANIM_LAYER* l = defender->anim_player ? defender->anim_player->layer_a : nullptr;
    const float left = l && l->clip ? l->clip->duration - l->time : 0.0f;
    cls = left <= 0.4f ? 2 : 0;
  }
  if (cls == 2) {
    *magnitude = e->stored_stick_magnitude;
    *angle = e->stored_stick_angle;
    return;
  }
  const float now = GameTimer_GetRootSeconds();
  if (now < e->contact_immune_until) return;
  e->contact_immune_until = now + BDDL::kStickEvery;
  if (MultiAnim_TryBiteOnMove(post, defender, magnitude, angle)) return;
  const MULTIANIM_BACKDOWN_SEAMS& s = MultiAnim_GetBackDownSeams();
  GAME_ACTOR* near[5] = {};
  const int32_t n = s.Behavior_GatherNearbyPlayers ? s.Behavior_GatherNearbyPlayers(post, 487.68f, 0.2f, near, 5) : 0;
  const int32_t klass = s.Behavior_ClassifyPostDefence ? s.Behavior_ClassifyPostDefence(post, defender, near, n) : 0;
  const int32_t code = MULTIANIM_POST_DEFENCE_DIRECTIONS[std::clamp(klass, 0, 11)];
  const float x = 0.5f * (MultiAnim_BackDownRating(defender, 25) + MultiAnim_BackDownRating(defender, 19));
  const float p = Util_EvalPointTable(BDDL::kStickChance, 3, x);
  if (code != -1 && MultiAnim_RandomFloat() < p) {
    *magnitude = 1.0f;
    *angle = MultiAnim_GetSideAngle(post, defender, code) & 0xFFFF;
  } else {
    *magnitude = 0.0f;
  }
}

int32_t MultiAnim_IsPostFrontingAllowed() {
  if (GameMode_GetPlayersPerSide(GameType_GetRules()) < 2 || GameMode_IsLocalVariant2()) return 0;
  const int32_t state = GameType_GetCurrentStateId();
  if (state == GAME_STATE_DEAD_BALL) {
    const RULES_STATE* rules = Rules_GetState();
    if (!rules || rules->inbound_kind <= 2) return 0;
  } else if (state != GAME_STATE_LIVE) {
    return 0;
  }
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && (ball->state == 3 || ball->state == 4)) return 0;
  return GameMode_GetPlayType() == 7 ? 0 : 1;
}
