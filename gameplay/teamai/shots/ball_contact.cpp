#include "gameplay/teamai/shots/ball_contact.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/slider_side.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/shots/shot_chance.h"

namespace ball_contact_local {
constexpr uint32_t kNoContact = 0x2000u;
constexpr uint32_t kThreePoint = 0x400u;
constexpr uint32_t kNoPoke = 1u << 25;
constexpr int32_t kMaxCandidates = 10;
constexpr float kLaunchReach = 2090.3186f;

TEAMAI_BALL_CONTACT_SEAMS seams = {};
TEAMAI_RELEASE_FLAGS flags = {};

constexpr int32_t kPoseJoints = 21;
constexpr float kWidestSphere = 18.0f;  // cm, the hips'

// The installed answer, else the record the actor's AI record owns.
TEAMAI_CONTACT_RECORD* Record(const GAME_ACTOR* a) {
  if (seams.Actor_GetContactRecord) return seams.Actor_GetContactRecord(a);
  ActorAiRecord* ai = Actor_GetAiRecord(a);
  return ai ? &ai->contact : nullptr;
}
// Squared distance from the point to the segment a..b (x, y, z).
float SegmentDistance2(const float a[4], const float b[4], const float p[4]) {
  float d[3], w[3];
  float dd = 0.0f, wd = 0.0f;
  for (int32_t i = 0; i < 3; ++i) {
    d[i] = b[i] - a[i];
    w[i] = p[i] - a[i];
    dd += d[i] * d[i];
    wd += w[i] * d[i];
  }
  const float u = dd > 0.0f ? std::clamp(wd / dd, 0.0f, 1.0f) : 0.0f;
  float e = 0.0f;
  for (int32_t i = 0; i < 3; ++i) e += (w[i] - u * d[i]) * (w[i] - u * d[i]);
  return e;
}
// The program's contact test: the player's joints in his current pose (the
// pose pass's world joints of his base clip at its time) keep his reach
// box, their floor-plane bounds; a ball path in the box touches every
// joint whose collision sphere (the body test's, times the model scale)
// its surface passes within, one contact bit per joint, the nearest (by
// the gap left) the touched part. The touch hands on the velocity change that stops the
// ball moving into that part (relative to the player's motion), and the
// touched parts are the ones a lock takes.
void TestPoseContact(const GAME_ACTOR* q, TEAMAI_CONTACT_RECORD* r, const float p[4], const float previous[4],
                     float radius, const float velocity[4], TEAMAI_TOUCH_RECORD* out) {
  const ANIM_LAYER* layer = q->anim_player ? q->anim_player->layer_a : nullptr;
  if (!layer || !layer->clip || !q->pose) return;
  float joints[kPoseJoints][4];
  float* box = r->reach_box;
  for (int32_t j = 0; j < kPoseJoints; ++j) {
    for (int32_t c = 0; c < 4; ++c) joints[j][c] = q->pose[j].m[3][c];
    if (j == 0) box[0] = box[2] = joints[j][0], box[1] = box[3] = joints[j][2];
    box[0] = std::min(box[0], joints[j][0]), box[2] = std::max(box[2], joints[j][0]);
    box[1] = std::min(box[1], joints[j][2]), box[3] = std::max(box[3], joints[j][2]);
  }
  const float scale = q->scale > 0.0f ? q->scale : 1.0f;
  const float reach = radius + kWidestSphere * scale;
  if (!(p[0] + reach >= box[0] && box[2] >= p[0] - reach && p[2] + reach >= box[1] && box[3] >= p[2] - reach))
    return;
  float nearest = FLT_MAX;
  for (int32_t j = 0; j < kPoseJoints; ++j) {
    const float touch = radius + Actor_GetJointSphereRadius(j) * scale;
    const float gap = std::sqrt(SegmentDistance2(previous, p, joints[j])) - touch;
    if (gap > 0.0f) continue;
    out->contact |= 1u << j;
    if (gap <= nearest) nearest = gap, out->part = j;
  }
  if (!out->contact) return;
  out->lock_mask = out->contact;
  // The normal: from the part to the ball where the path first meets the
  // part's sphere (the start, when the ball is in it already).
  const float* joint = joints[out->part];
  const float touch = radius + Actor_GetJointSphereRadius(out->part) * scale;
  float d[3], n[3], dd = 0.0f, wd = 0.0f, ww = 0.0f;
  for (int32_t i = 0; i < 3; ++i) {
    d[i] = p[i] - previous[i];
    const float w = previous[i] - joint[i];
    dd += d[i] * d[i], wd += w * d[i], ww += w * w;
  }
  const float disc = wd * wd - dd * (ww - touch * touch);
  const float u = ww <= touch * touch || !(dd > 0.0f) ? 0.0f : std::clamp((-wd - std::sqrt(std::max(disc, 0.0f))) / dd, 0.0f, 1.0f);
  float len = 0.0f;
  for (int32_t i = 0; i < 3; ++i) n[i] = previous[i] + u * d[i] - joint[i], len += n[i] * n[i];
  len = std::sqrt(len);
  if (!(len > 1e-3f)) {
    // Through the part's centre: straight back along the path.
    len = std::sqrt(dd);
    if (!(len > 1e-3f)) return;
    for (int32_t i = 0; i < 3; ++i) n[i] = -d[i];
  }
  float into = 0.0f;
  for (int32_t i = 0; i < 3; ++i) {
    n[i] /= len;
    const float mover = q->physics ? q->physics->velocity[i] : 0.0f;
    into += (velocity[i] - mover) * n[i];
  }
  if (into < 0.0f)
    for (int32_t i = 0; i < 3; ++i) out->velocity[i] = -into * n[i];
}
bool GameStateAllows(const GAME_BALL* b) {
  switch (GameType_GetCurrentStateId()) {
    case 8: case 10: case 11: case 13: case 14: case 18:
      return true;
    case 7:
      return b->state == 6;
    default:
      return false;
  }
}
bool ShotCategory(int32_t c) { return c == 0x0a || c == 0x16 || c == 0x17 || c == 0x26 || c == 0x27; }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }
}  // namespace ball_contact_local

namespace BCL = ball_contact_local;

void TeamAI_SetBallContactSeams(const TEAMAI_BALL_CONTACT_SEAMS* seams) {
  BCL::seams = seams ? *seams : TEAMAI_BALL_CONTACT_SEAMS{};
}
const TEAMAI_BALL_CONTACT_SEAMS& TeamAI_GetBallContactSeams() { return BCL::seams; }

TEAMAI_CONTACT_RECORD* TeamAI_GetContactRecord(const GAME_ACTOR* player) { return BCL::Record(player); }

TEAMAI_RELEASE_FLAGS* TeamAI_GetReleaseFlags() { return &BCL::flags; }
void TeamAI_ResetReleaseFlags() { BCL::flags = TEAMAI_RELEASE_FLAGS{}; }

int32_t Actor_AcceptDeflection(uint32_t contact) { return (contact & TEAMAI_CONTACT_HANDS) ? 1 : 0; }

float TeamAI_OfferBallToPlayers(GAME_BALL* ball, BALL_KINEMATIC_STATE* next, float dt,
                                const BALL_KINEMATIC_STATE*) {
  if (!ball || !next) return dt;
  const int32_t mark = ball->touch_mark;
  ball->touch_mark = 0;
  const float t = TeamAI_ResolveBallContact(ball, next->position, dt, 0);
  if (ball->touch_mark) ball->contact_test_done = 1;
  ball->touch_mark |= mark;
  return t < dt ? t : dt;
}

float TeamAI_ResolveBallContact(GAME_BALL* b, const float p[4], float t, int32_t request) {
  if (!b || !p || (b->flags & BCL::kNoContact) || !BCL::GameStateAllows(b)) return t;
  const uint32_t bit = 1u << (static_cast<uint32_t>(b->index) & 31u);
  const GAME_ACTOR* holder = b->holder;
  const bool holder_in_34 = holder && holder->anim_state && Anim_GetStateCategory(holder) == 0x34;
  struct CANDIDATE {
    GAME_ACTOR* player;
    TEAMAI_CONTACT_RECORD* record;
    float d2;
  } list[BCL::kMaxCandidates];
  int32_t n = 0;
  for (GAME_ACTOR* q = Actor_GetFirstPlayer(); q; q = Actor_GetNextOfKind(q)) {
    TEAMAI_CONTACT_RECORD* r = BCL::Record(q);
    if (!r || !q->physics || !q->team) continue;
    if (b->state == 1) {
      if (!(r->ball_mask & bit)) continue;
      if (b->flags & BCL::kNoPoke) {
        if (q == holder) continue;
        if (holder_in_34 && !(q->anim_state && Anim_GetStateCategory(q) == 0x34)) continue;
      } else if (!r->callback || !(r->flags & TEAMAI_CONTACT_HELD_BALL)) {
        continue;
      }
    } else if (!(r->flags & TEAMAI_CONTACT_FREE_BALL)) {
      continue;
    }
    const float dx = q->physics->position[0] - b->position[0], dz = q->physics->position[2] - b->position[2];
    const float d2 = dx * dx + dz * dz;
    // Ascending, a later one after equal distances; the farthest drops off a full list.
    int32_t at = n;
    while (at > 0 && list[at - 1].d2 > d2) --at;
    if (at >= BCL::kMaxCandidates) continue;
    for (int32_t k = std::min(n, BCL::kMaxCandidates - 1); k > at; --k) list[k] = list[k - 1];
    list[at] = {q, r, d2};
    if (n < BCL::kMaxCandidates) ++n;
  }
  const float radius = BCL::seams.Ball_GetSizeTuning ? BCL::seams.Ball_GetSizeTuning() * 11.811f : Ball_GetRadius();
  const float now = GameTimer_GetRootSeconds();
  for (int32_t i = 0; i < n; ++i) {
    GAME_ACTOR* q = list[i].player;
    const TEAMAI_CONTACT_RECORD& r = *list[i].record;
    const float* box = r.reach_box;
    TEAMAI_TOUCH_RECORD touch{};
    if (!BCL::seams.Actor_TestContact)
      BCL::TestPoseContact(q, list[i].record, p, b->position, radius, b->kinematic ? b->kinematic->velocity : b->velocity,
                           &touch);
    else if (p[0] + radius >= box[0] && box[2] >= p[0] - radius && p[2] + radius >= box[1] && box[3] >= p[2] - radius)
      BCL::seams.Actor_TestContact(box, p, b->position, t, radius, &touch);
    // A lock lasts its count of contact tests or until its end time,
    // whichever is later.
    if (r.lock_count > 0 || r.lock_end_time > now) {
      touch.contact &= ~r.lock_mask;
      if (r.lock_count > 0) --list[i].record->lock_count;
    }
    const uint32_t c = touch.contact;
    if (!c) continue;
    if (b->state == 5 && !(BCL::seams.Actor_AcceptDeflection ? BCL::seams.Actor_AcceptDeflection(c)
                                                              : Actor_AcceptDeflection(c)))
      continue;
    int32_t answer = 1;
    if ((r.ball_mask & bit) && (c & r.catch_hands) && r.callback) answer = r.callback(q, b, t, request, &touch);
    if (answer == 0) {
      b->touch_mark = 1;
      break;
    }
    if (answer == 1 && (b->state == 1 || !(b->flags & BCL::kNoPoke))) {
      b->touch_mark = 1;
      if (BCL::seams.Behavior_OnBallTouch) BCL::seams.Behavior_OnBallTouch(q, b, t, request, &touch);
      break;
    }
  }
  return t;
}

float TeamAI_GetContactSliderFactor(const GAME_ACTOR* shooter) {
  const float b = GameType_TestRuleBit(2, 18) ? 1.0f : 0.5f;
  const float s = BCL::seams.GameMode_GetContactSlider && shooter
                      ? BCL::seams.GameMode_GetContactSlider(Player_GetSliderSide(shooter->team))
                      : 0.0f;
  return BCL::Clamp(1.0f + b * s, 1.0f - b, 1.0f + b);
}

float TeamAI_GetStripChance(int32_t, GAME_ACTOR* shooter, int32_t count) {
  const bool rule = GameType_TestRuleBit(2, 18) != 0;
  const float lo = rule ? 5.0f : 2.0f, hi = rule ? 20.0f : 15.0f, p = rule ? 0.2f : 0.35f;
  const float f = TeamAI_GetContactSliderFactor(shooter);
  const float n = static_cast<float>(count);
  if (lo * f > n) return 0.0f;
  const float span = hi * f - lo * f;
  return span > 0.0f ? BCL::Clamp((n - lo * f) * p / span, 0.0f, p) : p;
}

int32_t TeamAI_ReleaseShot(GAME_ACTOR* shooter, GAME_BALL* ball) {
  if (!shooter) return 0;
  if (BCL::flags.stripped && !BCL::flags.strip_blocked) return 0;
  ANIM_STATE* st = shooter->anim_state;
  const int32_t category = st ? Anim_GetStateCategory(shooter) : -1;
  const float chance = BCL::ShotCategory(category) ? TeamAI_GetStripChance(category, shooter, st->contact_count) : 0.0f;
  if (!BCL::flags.strip_disabled && st && Util_RandomChance(chance)) {
    BCL::flags.stripped = 1;
    return 0;
  }
  if (ball && ball->holder == shooter) Ball_ReleaseFromHolder(ball, 3);
  Actor_StartRumble(shooter, 10, -1.0f);
  if (st && ball) {
    ball->shooter = shooter;
    ball->flags &= ~BCL::kThreePoint;
    TEAMAI_CONTEST_RESULT contest;
    TeamAI_EvaluateContest(shooter, &contest, 0);
    st->release_contest = contest.total;
    if (BCL::seams.Rules_OnShotRelease) BCL::seams.Rules_OnShotRelease(shooter, ball);
  }
  return 1;
}

int32_t TeamAI_OnReleaseEvent(GAME_ACTOR* shooter, int32_t event_word, GAME_BALL* ball) {
  return event_word == 0 && TeamAI_ReleaseShot(shooter, ball) ? 0 : 1;
}

void TeamAI_CheckLaunchAndRelease(const void* launch) {
  if (BCL::flags.release_pending || !BCL::seams.MultiAnim_ComputeLaunchPath) return;
  float length = 0.0f;
  if (!BCL::seams.MultiAnim_ComputeLaunchPath(launch, &length) || length > BCL::kLaunchReach) return;
  GAME_BALL* ball = nullptr;
  GAME_ACTOR* shooter = BCL::seams.MultiAnim_GetLaunchShooter ? BCL::seams.MultiAnim_GetLaunchShooter(launch, &ball) : nullptr;
  if (shooter) TeamAI_ReleaseShot(shooter, ball);
}
