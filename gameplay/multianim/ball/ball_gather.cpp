/*
 * Picks and starts the animation with which a player takes a ball that is free or coming to him.
 * MultiAnim_StartBallGather is the main path: MultiAnim_MayGatherBall decides whether he may,
 * MultiAnim_FindBallGather scores the records against the predicted ball, and the winner is
 * written into the gather words of the animation state. Hand targets and root correction read
 * those words while the clip plays, and the exit handler undoes the marks set at the start.
 * Distances are in centimetres, times in seconds, and headings in 16-bit angles where 65536 is a
 * full turn.
 */
#include "gameplay/multianim/ball/ball_gather.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/deflection_launch.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/post_up/post_contact.h"
#include "gameplay/anim/body/reach_channels.h"
#include "gameplay/anim/clip/root_correction.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/players/clips/pose_chains.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include <utility>

namespace ball_gather_local {
// The default clip set names four records, one per contact height (the
// floor, the hips, the chest and overhead in a jump); the others ship empty.
BALL_GATHER_RECORD Gather(uint32_t clip) {
  BALL_GATHER_RECORD r{};
  // Slot 0 is the plain side and slot 1 the mirrored one; MultiAnim_FindBallGather skips a side
  // whose clip is null.
  r.refs[0] = {clip, {}};
  r.refs[1] = {ANIM_NO_ANIMATION_HASH, {}};
  return r;
}
BALL_GATHER_RECORD records[BALL_GATHER_RECORDS] = {Gather(ANIM_CLIP_GATHER), Gather(ANIM_CLIP_GATHER_WAIST),
                                                   Gather(ANIM_CLIP_GATHER_CHEST), Gather(ANIM_CLIP_GATHER_HIGH)};
constexpr float kBusyStale = 10.0f;
constexpr float kTakeGap = 0.4f;
constexpr float kPredict = 0.4f;
constexpr float kMaxHeight = 274.32f;
constexpr uint32_t kHolderLoose = 1u << 26;
// The first column is a 16-bit angle: 8192 is 45 degrees and 16384 is 90. The second is the reach
// at that angle.
constexpr float kReachTable[][2] = {{0.0f, 97.536f}, {8192.0f, 91.44f}, {16384.0f, 60.96f}};
constexpr struct {
  uint32_t bit;
  float limit;
} kFlagLimits[] = {{0x10u, 152.4f}, {0x40u, 182.88f}, {0x80u, 243.84f}, {0x100u, 304.8f}, {0x200u, 365.76f}};
// By ball state 0..8: 1 may go on, 0 fails, 2 only for the named receiver.
constexpr int32_t kStateGate[9] = {1, 1, 1, 0, 1, 2, 0, 1, 1};

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

constexpr float kClearPath = 91.44f, kPathWidth = 60.96f, kCourtWiden = -15.24f;
// The gather's court margins count inward: a negative one widens the court.
int32_t InCourt(const float p[4], float margin) { return Rules_IsPointInBounds(p, -margin); }
// Another on-court player inside the widened court stands within 60.96 cm
// of the segment from the actor to the ball.
int32_t PathBlocked(const GAME_ACTOR* a, const float ball[4]) {
  const float* s = a->physics->position;
  const float ex = ball[0] - s[0], ez = ball[2] - s[2];
  const float ll = ex * ex + ez * ez;
  for (const GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) {
    if (o == a || !o->physics || Actor_GetCourtSlot(o) == 0) continue;
    const float* q = o->physics->position;
    if (!InCourt(q, kCourtWiden)) continue;
    // u is the player's place along the path, 0 at the actor and 1 at the ball. A path of zero
    // length gives 0, which avoids the division.
    const float u = ll > 0.0f ? ((q[0] - s[0]) * ex + (q[2] - s[2]) * ez) / ll : 0.0f;
    // A player behind the actor or beyond the ball does not block, however close he is.
    if (u < 0.0f || u > 1.0f) continue;
    const float cx = s[0] + u * ex - q[0], cz = s[2] + u * ez - q[2];
    if (cx * cx + cz * cz < kPathWidth * kPathWidth) return 1;
  }
  return 0;
}
}  // namespace ball_gather_local
namespace BGL = ball_gather_local;

BALL_GATHER_RECORD* MultiAnim_GetBallGatherRecords() { return BGL::records; }
void MultiAnim_ResolveBallGatherRecords() { MultiAnim_ResolveRootTables(BGL::records, BALL_GATHER_RECORDS); }

float MultiAnim_GetGatherSpeedScale(const GAME_BALL* ball) {
  // The scale serves both as the clip's playback rate and as the divisor that turns clip time into
  // game time. A null ball gives 0.95.
  return GameType_GetCurrentStateId() == GAME_STATE_LIVE && ball && ball->state == 8 ? 1.0f : 0.95f;
}

// Tests run from the actor's own state to the ball's state, then to the predicted distance and the
// path. Near the end a ball in direct reach or a chase behaviour is enough; otherwise the user's
// stick must point at the ball.
int32_t MultiAnim_MayGatherBall(GAME_ACTOR* actor, GAME_BALL* ball) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || !actor->physics || !ball) return 0;
  const float now = GameTimer_GetRootSeconds();
  // A busy mark older than 10 s is dropped here, so this query can change the animation state.
  if (s->busy_mark && now - s->busy_since > BGL::kBusyStale) s->busy_mark = 0;
  if (s->busy_mark) return 0;
  // More than 15.24 cm outside the lines the actor may not gather, but just in live play and with
  // this rule bit on.
  if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && GameType_TestRuleBit(0, 1) &&
      !BGL::InCourt(actor->physics->position, BGL::kCourtWiden))
    return 0;
  if (Actor_IsHoldingBall(actor)) return 0;
  // A held ball is out of reach unless its flags mark the holder's grip as loose.
  if (ball->holder && !(ball->flags & BGL::kHolderLoose)) return 0;
  if (ball->state < 0 || ball->state > 8) return 0;
  const int32_t gate = BGL::kStateGate[ball->state];
  // States 3 and 6 fail for everyone; state 5 passes for the ball's named receiver alone.
  if (gate == 0 || (gate == 2 && ball->receiver != actor)) return 0;
  const int32_t receiver = gate == 2;
  // The receiver skips the timing; anyone else waits 0.4 s after the
  // release (not after the ball's last change of state: a miss turning
  // loose at the rim starts no new wait).
  if (!receiver && now - ball->release_time < BGL::kTakeGap) return 0;
  float p[4] = {ball->position[0], ball->position[1], ball->position[2], 1.0f};
  // From here on the height, distance and path tests use the point predicted 0.4 s ahead, not
  // where the ball is now.
  MultiAnim_PredictBall(BGL::kPredict, p);
  if (p[1] > BGL::kMaxHeight * actor->scale) return 0;
  const float dx = p[0] - actor->physics->position[0], dz = p[2] - actor->physics->position[2];
  const float d = std::sqrt(dx * dx + dz * dz);
  // Within 91.44 cm other players do not matter. The named receiver and game state 8 are also
  // exempt.
  if (d > BGL::kClearPath && !receiver && GameType_GetCurrentStateId() != 8 && BGL::PathBlocked(actor, p)) return 0;
  if (!MultiAnim_IsWithinReachForAnimFlags(actor, d)) return 0;
  if (MultiAnim_IsBallInDirectReach(actor, ball, d)) return 1;
  // The chase and fetch behaviours steer to the ball and ease off near it;
  // the stick test below is for a player steered by his controller.
  if (Behavior_IsTopBallChase(actor)) return 1;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || !actor->controller) return 0;
  const int32_t to_ball = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
  // Wrapping to a signed 16-bit value gives the shorter way round: ball at 0x1000 and stick at
  // 0xF000 differ by 0x2000, or 45 degrees, which is inside the 90 degree limit below.
  const int32_t off = MultiAnim_Signed16(to_ball - actor->controller->stick_angle);
  return std::abs(off) < 0x4000 && actor->controller->stick_magnitude > 0.625f ? 1 : 0;
}

// Fills out with lead times in game seconds: how far into the clip to start so that contact comes
// sooner. Returns how many were written, 0 for a null record or output or a scale that is not
// positive. MultiAnim_FindBallGather multiplies them by the same scale to get back to clip time.
int32_t MultiAnim_GetGatherLeadTimes(const BALL_GATHER_RECORD* record, const GAME_BALL* ball,
                                     float out[BALL_GATHER_LEAD_TIMES], float s) {
  if (!record || !out || s <= 0.0f) return 0;
  const float k = 1.0f / s;
  float e = record->window_start * k;
  const float c = record->key_time * k;
  // A window start below 0 or past the contact is replaced by the contact time itself.
  if (e < 0.0f || e > c) e = c;
  // The latest start stays 0.25 s short of the window. At scale 1 a window start of 1.0 gives base
  // 0.75 and step 0.1875, so a rolling ball gets leads 0, 0.1875, 0.375 and so on.
  float base = e - 0.25f > 0.0f ? e - 0.25f : 0.0f;
  if ((record->flags & ROOT_RECORD_STEP_SAMPLES) && base > 0.9f) base = 0.9f;
  const float step = base * 0.25f;
  const int32_t rolling = !ball || ball->state == 0 || ball->state == 2;
  int32_t n = 0;
  for (int32_t j = 0; j < BALL_GATHER_LEAD_TIMES; ++j) {
    float r = base - static_cast<float>(j) * step;
    if (r < 0.0f) r = 0.0f;
    float lead;
    if (rolling) {
      lead = base - r;
    } else {
      // fall starts as r, so if the recorder leaves it alone the lead is the same as for a rolling
      // ball.
      float fall = r;
      Ball_GetRecordedFallTime(&fall, ball, r);  // the recorder's answer when it holds the ball
      lead = base - fall;
      lead = lead < 0.0f ? 0.0f : (lead > base ? base : lead);
      // Recorded times can give the same lead twice running; the repeat is dropped, as it would
      // only repeat the search.
      if (n > 0 && lead == out[n - 1]) continue;
    }
    out[n++] = lead;
    // With a zero step the later passes would give the same lead, so one is enough.
    if (step == 0.0f) break;
  }
  return n;
}

int32_t MultiAnim_IsBallInDirectReach(const GAME_ACTOR* actor, const GAME_BALL* ball, float distance) {
  if (!actor || !actor->physics || !ball) return 0;
  const float a = std::fabs(Util_Atan2Angle16(ball->position[0] - actor->physics->position[0],
                                              ball->position[2] - actor->physics->position[2]));
  const float limit = Util_EvalPointTable(&BGL::kReachTable[0][0], 3, a);
  return limit > distance ? 1 : 0;
}

int32_t MultiAnim_IsWithinReachForAnimFlags(const GAME_ACTOR* actor, float distance) {
  const uint32_t f = actor && actor->anim_player ? actor->anim_player->clip_word : 0u;
  for (const auto& l : BGL::kFlagLimits)
    if ((f & l.bit) && distance > l.limit) return 0;
  return 1;
}

// The tolerance doubles strictly inside the record's contact window; a null record gets the
// smaller one.
float MultiAnim_GetGatherHeightTolerance(const BALL_GATHER_RECORD* r, float t) {
  return r && t > r->window_start && t < r->window_end ? 48.768f : 24.384f;
}

// A matched step phase outranks the score. A mismatched 50 does not replace a matched 80, but a
// matched 120 replaces a mismatched 80. Between equals in phase the lower score wins, and a tie
// keeps the earlier find.
int32_t MultiAnim_AcceptGatherSide(float score, int32_t mismatched, float best_score, int32_t best_mismatched) {
  if (score < best_score) return best_mismatched || !mismatched;
  return best_mismatched && !mismatched;
}

float MultiAnim_GetGatherHandWeight(float t, float T, float blend, float length, int32_t* out_mode) {
  float w;
  if (T - t > 0.0f) {
    w = blend * BGL::Clamp01(1.0f - (T - t) * 3.3333f);
  } else {
    const float d = length - T < 0.3f ? length - T : 0.3f;
    // Contact at or past the clip's end leaves no time to fade, so the weight is 0 and nothing is
    // divided by zero.
    w = d > 0.0f ? BGL::Clamp01((T - t + d) / d) : 0.0f;
  }
  w = BGL::Clamp01(w);
  if (out_mode) *out_mode = w <= 0.0f ? 0 : (w >= 1.0f ? 3 : 2);
  return w;
}

const ANIM_STATE_DESC BALL_GATHER_STATE = {0x22000000u, nullptr, MultiAnim_UpdateGatherer, MultiAnim_FinishGatherer,
                                           MultiAnim_ExitBallGather};

namespace ball_gather_local {
constexpr float kBasketZ = 1274.445f;
constexpr uint32_t kGathering = 0x100000u;  // first state flag word
constexpr uint32_t kHoldFlag = 1u << 5, kFreeFlag = 1u << 3;
constexpr int32_t kHoldTime = 750;
constexpr uint32_t kHandsA = 0xA080u, kHandsB = 0x14100u;
constexpr float kNoScore = 3.4028235e38f;

float Length(float x, float z) { return std::sqrt(x * x + z * z); }
// Swaps left and right in a record's hand bits for the mirrored clip: 0x2080 becomes 0x4100. Other
// bits pass unchanged, and mirroring twice gives the first value back.
uint32_t Mirror(uint32_t f) {
  const uint32_t a = f & kHandsA, b = f & kHandsB;
  // The two hand groups trade places: 0x80 <-> 0x100, 0x2000 <-> 0x4000, 0x8000 <-> 0x10000.
  const uint32_t to_b = ((a & 0x80u) << 1) | ((a & 0x2000u) << 1) | ((a & 0x8000u) << 1);
  const uint32_t to_a = ((b & 0x100u) >> 1) | ((b & 0x4000u) >> 1) | ((b & 0x10000u) >> 1);
  return (f & ~(kHandsA | kHandsB)) | to_a | to_b;
}

constexpr float kOutAcross = 457.2f, kOutAlong = 1127.76f, kTallHeight = 208.28f;
constexpr uint32_t kNearBoundary = 0x100000u;
// The actor's team-mate nearest the ball stands within 152.4 cm of his own
// assignment point.
int32_t MateNearAssignment(const GAME_ACTOR* a, const GAME_BALL* b) {
  const GAME_ACTOR* mate = nullptr;
  float best = 0.0f;
  // The actor's team must not be null here; SituationMask tests it before calling.
  for (const GAME_ACTOR* m = a->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == a || !m->physics) continue;
    const float d = Length(m->physics->position[0] - b->position[0], m->physics->position[2] - b->position[2]);
    if (!mate || d < best) mate = m, best = d;
  }
  float point[4];
  return mate && Actor_GetAssignmentPoint(mate, point) &&
                 Length(mate->physics->position[0] - point[0], mate->physics->position[2] - point[2]) <= 152.4f
             ? 1
             : 0;
}

// The bits that exclude a record's side in this situation; the value they
// must give (normally 0).
uint32_t SituationMask(const GAME_ACTOR* a, const GAME_BALL* b, int32_t kind, uint32_t* value) {
  const int32_t live = GameType_GetCurrentStateId() == GAME_STATE_LIVE;
  const int32_t bs = b->state;
  // Bit 0x10 is in the mask and is not put into the value, so a record carrying it is ruled out
  // for request kind 0.
  uint32_t m = 0x10u;
  *value = 0;
  if (bs == 4) m |= 0x800000u;
  if (bs == 5) m |= 0x1000000u;
  if (!(live && bs == 8)) m |= 0x4u;  // the rules keep no gather phase yet: it counts as off
  // A ball in state 1 counts as loose only with the loose-holder flag.
  const int32_t loose = bs == 0 || bs == 2 || bs == 5 || bs == 7 || (bs == 1 && (b->flags & kHolderLoose));
  if (!(live && loose)) m |= 0x8u;
  if (Actor_GetCourtSlot(a) == 0) m |= 0x20001u;
  const float speed = Length(a->physics->velocity[0], a->physics->velocity[2]);  // cm/s
  // 0x180000 contains the near-boundary bit, so a slow actor or one holding the ball is barred
  // from boundary records, unless the test below requires that bit.
  m |= !Actor_IsHoldingBall(a) && speed > 91.44f ? 0x40000u : 0x180000u;
  // The basket meant is the one on the actor's half of the court, not the one his team attacks.
  const float half = a->physics->position[2] >= 0.0f ? 1.0f : -1.0f;
  const float bz = half * kBasketZ;
  if (Length(a->physics->position[0], a->physics->position[2] - bz) < 304.8f ||
      Length(b->position[0], b->position[2] - bz) < 304.8f)
    m |= 0x200000u;
  // Near a boundary while moving out: only records made for it; a tall
  // player outside a pass takes none of them.
  const float* p = a->physics->position;
  const float* vel = a->physics->velocity;
  // Position and velocity of the same sign mean he is moving away from the centre: x = 460 with a
  // positive x velocity counts, the same spot with a negative one does not.
  const int32_t out = (std::fabs(p[0]) > kOutAcross && p[0] * vel[0] > 0.0f) ||
                      (std::fabs(p[2]) > kOutAlong && p[2] * vel[2] > 0.0f);
  const PLAYERDATA* row = Actor_GetPlayerRow(a);
  if (out) {
    m |= kNearBoundary;
    if (kind != 1 && kind != 2) *value |= kNearBoundary;
  } else if (row && row->height_cm >= kTallHeight && bs != 5) {
    m |= kNearBoundary;
  }
  if (live && a->kind == ACTOR_KIND_PLAYER && a->team && MateNearAssignment(a, b)) m |= 0x400000u;
  return m;
}

}  // namespace ball_gather_local

BALL_GATHER_WORDS* MultiAnim_GetBallGatherWords(GAME_ACTOR* actor) {
  return actor ? Anim_StateParams<BALL_GATHER_WORDS>(actor->anim_state) : nullptr;
}

// Tries each record, lead time and side, and keeps the best placement in out. For a candidate it
// predicts the ball at contact, works out where the actor would have to stand and face for the
// clip's hands to meet it, and scores how far he is from that. Returns 1 with out filled, or 0
// with out untouched. b stretches the position limits; a forced request skips the position,
// heading and speed limits but not the height, court and filter tests.
int32_t MultiAnim_FindBallGather(GAME_ACTOR* a, GAME_BALL* ball, const BALL_GATHER_REQUEST* q, BALL_GATHER_RESULT* out,
                                 float b) {
  if (!a || !a->physics || !ball || !q || !q->records || !out) return 0;
  uint32_t v = 0;
  const uint32_t m = BGL::SituationMask(a, ball, q->kind, &v);
  const float f = q->kind == 1 ? 0.15f : (a->kind == 3 ? 0.1f : 0.135f);
  // Positive margins shrink the court: kind 2 needs the contact 182.88 cm inside, the other kinds
  // allow 30.48 cm outside.
  const float sample_margin = q->kind == 2 ? 182.88f : -30.48f;
  const int32_t court = GameType_GetCurrentStateId() == GAME_STATE_LIVE && GameType_TestRuleBit(0, 1);
  // A user gathering after a team-mate's take keeps to the court itself;
  // anyone else may start from just outside it.
  const GAME_ACTOR* taker = Rules_GetLastBallHolderPlayer();
  const int32_t own_take = Actor_GetCourtSlot(a) != 0 && taker && taker->team == a->team && a->controller &&
                           !Actor_IsComputerOrAssisted(a->controller);
  const float record_margin = own_take ? 0.0f : -60.96f;
  const float scale = a->scale;
  const float* pos = a->physics->position;
  const int32_t facing = Anim_GetActorFacing(a);
  float best = BGL::kNoScore, best_T = 0.0f;
  // Starting as mismatched with the largest score lets the first usable candidate in, whatever its
  // phase.
  int32_t best_mismatched = 1, found = 0;
  for (int32_t i = 0; i < q->count; ++i) {
    const BALL_GATHER_RECORD& r = q->records[i];
    if (r.flags & ROOT_RECORD_MULTI_ACTOR) continue;  // the pair play is not built
    // Situation bits are compared for request kind 0 only; other kinds rely on the filter.
    if (q->kind == 0 && (r.flags & m) != v) continue;
    if (court && !BGL::InCourt(ball->position, record_margin)) continue;
    // A low pick-up, with contact over 15.24 cm below the actor's position, is pointless while the
    // ball is over 30.48 cm above it.
    if (r.key_position[1] * scale < pos[1] - 15.24f && ball->position[1] > pos[1] + 30.48f) continue;
    float leads[BALL_GATHER_LEAD_TIMES];
    const int32_t n = MultiAnim_GetGatherLeadTimes(&r, ball, leads, q->speed_scale);
    for (int32_t j = n - 1; j >= 0; --j) {
      const float t0 = leads[j] * q->speed_scale;
      // T is the real time until contact. At scale 0.95 a lead of 0.2 starts the clip at 0.19;
      // with the contact at 1.14, T is 1.0 s.
      const float T = (r.key_time - t0) / q->speed_scale;
      // A start at or past the contact is no use, and the score and speed tests divide by T.
      if (T <= 0.0f) continue;
      float p[4] = {ball->position[0], ball->position[1], ball->position[2], 1.0f};
      MultiAnim_PredictBall(T, p);
      if (!(v & 0x10u) &&
          std::fabs(p[1] - r.key_position[1] * scale) > MultiAnim_GetGatherHeightTolerance(&r, r.key_time))
        continue;
      if (court && !(r.flags & (1u << 6)) && !BGL::InCourt(p, sample_margin)) continue;
      // Bit 5 limits how far outside the contact may lie, by the travel after it: 200 cm of travel
      // allows 230.48 cm, 100 cm allows the least value, 182.88.
      if (court && q->kind != 2 && (r.flags & (1u << 5)) &&
          !BGL::InCourt(p, std::fmin(-r.travel_after_key - 30.48f, -182.88f)))
        continue;
      for (int32_t side = 0; side < 2; ++side) {
        if (side == 0 && (r.flags & (1u << 4))) continue;
        const ANIM_CLIP* clip = r.refs[side].animation.get();
        if (!clip) continue;
        const uint32_t flags = side ? BGL::Mirror(r.flags) : r.flags;
        // The filter sees the bits after mirroring, so it selects the hand that really takes the
        // ball.
        if ((flags & q->filter_mask) != q->filter_value) continue;
        const float sx = side ? -1.0f : 1.0f;
        ANIM_ROOT_DELTA d1{}, d2{};
        // d1 is the root movement in the skipped part of the clip and is taken off the contact
        // offset. d2 is the movement left until contact and sets how much position error is
        // allowed.
        Anim_SampleRootDelta(clip, 0.0f, t0, &d1);
        Anim_SampleRootDelta(clip, t0, r.key_time, &d2);
        const float vx = sx * r.key_position[0] * scale - d1.dx * scale, vz = r.key_position[2] * scale - d1.dz * scale;
        const float reach = BGL::Length(vx, vz);
        float ux = pos[0] - p[0], uz = pos[2] - p[2];
        const float ul = BGL::Length(ux, uz);
        if (ul > 0.0f) ux /= ul, uz /= ul;
        // The standing point lies on the line from the ball to the actor, at the clip's reach.
        // With the ball at z = 0, the actor at z = 200 and a reach of 80, he must be at z = 80, a
        // shift of 120. An actor exactly at the ball's spot gets the ball's spot as his target.
        const float tx = p[0] + ux * reach, tz = p[2] + uz * reach;
        // This is the heading that turns the clip's reach direction onto the line from the
        // standing point to the ball.
        const int32_t change = static_cast<int32_t>(Util_Atan2Angle16(p[0] - tx, p[2] - tz)) -
                               static_cast<int32_t>(Util_Atan2Angle16(vx, vz));
        const float err = std::fabs(static_cast<float>(MultiAnim_Signed16(change - facing))) * 360.0f / 65536.0f;
        const float travel = BGL::Length(tx - pos[0], tz - pos[2]);
        if (!q->forced) {
          // The allowance is a share of the movement left, at least 30.48 cm: 400 cm at a share of
          // 0.135 allows 54 cm, while 100 cm falls back to the minimum.
          if (std::fabs(tx - pos[0]) > std::fmax(30.48f, std::fabs(d2.dx * scale) * f) * b) continue;
          if (std::fabs(tz - pos[2]) > std::fmax(30.48f, std::fabs(d2.dz * scale) * f) * b) continue;
          // The shift is spread over the time to contact, so its average speed is limited to 60.96
          // cm/s times b.
          if (err > 45.0f || travel / T > 60.96f * b) continue;
        }
        // Centimetres and degrees are added as they are, then divided by the time: 30 cm and 15
        // degrees over 0.9 s score 50. More time makes the same error cheaper.
        const float score = (travel + err) / T;
        // The player's step phase is not kept yet: a phase-matched record
        // counts as mismatched until it is.
        const int32_t mismatched = (r.flags & ROOT_RECORD_STEP_SAMPLES) ? 1 : 0;
        if (!MultiAnim_AcceptGatherSide(score, mismatched, best, best_mismatched)) continue;
        best = score, best_mismatched = mismatched, found = 1, best_T = T;
        *out = BALL_GATHER_RESULT{};
        out->record = &r;
        out->mirrored = side;
        out->start_time = t0;
        out->target[0] = tx, out->target[1] = pos[1], out->target[2] = tz, out->target[3] = 1.0f;
        for (int32_t k = 0; k < 4; ++k) out->ball[k] = p[k];
        out->contact_height = r.key_position[1] * scale;
        out->heading_change = change & 0xffff;
        out->speed_scale = q->speed_scale;
        out->turn = MultiAnim_Signed16(change - facing) > 0;
      }
    }
  }
  // The chosen contact against the ball stepped in sub-steps to it; the
  // target moves with the difference. A holder's hand path for a ball he
  // lets go of is the ball code's, not kept: the prediction stands.
  if (found && !(ball->holder && (ball->flags & BGL::kHolderLoose)) && ball->kinematic) {
    float stepped[4] = {out->ball[0], out->ball[1], out->ball[2], out->ball[3]};
    Ball_PeekBallAhead(stepped, ball, best_T);
    // The target moves before out->ball is overwritten, because the difference needs the old
    // prediction. Its height stays the actor's own.
    out->target[0] += stepped[0] - out->ball[0];
    out->target[2] += stepped[2] - out->ball[2];
    for (int32_t k = 0; k < 3; ++k) out->ball[k] = stepped[k];
  }
  return found;
}

// Lets a flagged ball roll on when the actor's side is on offence, no opponent is within 762 cm of
// where the ball will be in 1 s, and it still moves faster than 91.44 cm/s across the floor.
int32_t MultiAnim_ShouldLeaveBallRolling(GAME_ACTOR* a, GAME_BALL* ball) {
  if (!a || !ball || Actor_GetCourtSlot(a) == 0 || !(ball->flags & BALL_FLAG_NO_CHASE)) return 0;
  const RULES_STATE* rs = Rules_GetState();
  if (!rs || a->team != rs->offence) return 0;
  float p[4] = {ball->position[0], ball->position[1], ball->position[2], 1.0f};
  MultiAnim_PredictBall(1.0f, p);
  for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o))
    if (o->team && o->team != a->team && o->physics &&
        BGL::Length(o->physics->position[0] - p[0], o->physics->position[2] - p[2]) <= 762.0f)
      return 0;
  return BGL::Length(ball->velocity[0], ball->velocity[2]) > 91.44f ? 1 : 0;
}

// Returns 1 once the gather clip plays, 0 if a test refuses. forced skips MultiAnim_MayGatherBall
// and loosens the search, but a running gather, the move lock and the rolling-ball rule still
// refuse. The search is finished before the state is switched, so finding no record leaves the
// current animation alone.
int32_t MultiAnim_StartBallGather(GAME_ACTOR* a, GAME_BALL* ball, int32_t forced, float reach_scale) {
  ANIM_STATE* s = a ? a->anim_state : nullptr;
  if (!s || !ball) return 0;
  const int32_t c = Anim_GetStateCategory(a);
  if (c == 0x22) return 0;
  // Under a move lock only categories 0x11 and 1 may still turn into a gather.
  if ((s->state_flags & ANIM_STATE_MOVE_LOCK) && c != 0x11 && c != 1) return 0;
  if (!forced && !MultiAnim_MayGatherBall(a, ball)) return 0;
  const float speed = MultiAnim_GetGatherSpeedScale(ball);
  if (MultiAnim_ShouldLeaveBallRolling(a, ball)) return 0;
  const BALL_GATHER_REQUEST q = {BGL::records, BALL_GATHER_RECORDS, 0, speed, forced, 0u, 0u};
  BALL_GATHER_RESULT r{};
  if (!MultiAnim_FindBallGather(a, ball, &q, &r, reach_scale)) return 0;
  // A state of category 0x11 or 1 can still hold the lock here; it is lifted for the switch and
  // set again for the gather.
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  if (!MultiAnim_SwitchAnimState(a, &BALL_GATHER_STATE, nullptr)) return 0;
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  s->flag_word1 |= BGL::kGathering;
  s->grab_ball = ball;
  if (COLLISION_BODY* body = a->body) {
    // The two body flags trade places for the length of the gather; MultiAnim_ExitBallGather swaps
    // them back and resets the priority.
    body->flags = (body->flags & ~BGL::kFreeFlag) | BGL::kHoldFlag;
    body->priority = BGL::kHoldTime;
  }
  const ANIM_CLIP* clip = r.record->refs[r.mirrored].animation.get();
  BALL_GATHER_WORDS* w = MultiAnim_GetBallGatherWords(a);
  *w = BALL_GATHER_WORDS{};
  // The words were just zeroed, so correction[2], where the partner update keeps the amount
  // already applied, starts at 0.
  w->animation = clip;
  w->side_flags = r.mirrored ? BGL::Mirror(r.record->flags) : r.record->flags;
  // Events before the contact name the hands: id 23 adds 0x8000 (hand 0), id 24 adds 0x10000 (hand
  // 1) and id 25 adds both. MultiAnim_UpdateGatherHandTargets reads these bits.
  for (const ANIM_EVENT* e = clip ? Anim_GetEventList(clip) : nullptr; e && e->time < r.record->key_time;
       e = Anim_NextEvent(e))
    if (e->id >= 23 && e->id <= 25) w->side_flags |= static_cast<uint32_t>(e->id - 22) * 0x8000u;
  w->heading = r.heading_change;
  w->start_time = r.start_time;
  w->contact_time = r.record->key_time;
  for (int32_t k = 0; k < 4; ++k) w->ball[k] = r.ball[k];
  w->contact_height = r.contact_height;
  w->forced = forced;
  w->speed_scale = speed;
  // The first two values are the shift to the standing point in x and z; entries 3 and 4 are the
  // clip times between which it is spread.
  w->correction[0] = r.target[0] - a->physics->position[0];
  w->correction[1] = r.target[2] - a->physics->position[2];
  w->correction[3] = r.start_time;
  w->correction[4] = r.record->key_time;
  w->record_word = r.record->word_a;
  w->turn = r.turn;
  // The turn is the signed difference from the present facing, so the actor turns the shorter way.
  Anim_PlayOnActorSimple(a, clip, r.start_time, 0.2f, speed, MultiAnim_Signed16(r.heading_change - Anim_GetActorFacing(a)), 1,
                         0, nullptr);
  return 1;
}

const ANIM_STATE_DESC BALL_GATHER_PARTNER_STATE = {0x22000000u, nullptr, MultiAnim_UpdateGatherPartner,
                                                   Anim_DefaultFinish, MultiAnim_ExitGatherPartner};

int32_t MultiAnim_UpdateGatherPartner(GAME_ACTOR* a) {
  BALL_GATHER_WORDS* w = MultiAnim_GetBallGatherWords(a);
  const ANIM_LAYER* l = a && a->anim_player ? a->anim_player->layer_a : nullptr;
  // No correction before the start time has passed, nor while the clip runs backwards.
  if (!w || !l || l->time <= w->correction[3] || l->rate < 0.0f) return 0;
  ANIM_ROOT_CORRECTION c = {{w->correction[0], w->correction[1]}, w->correction[3],
                            w->correction[4] - w->correction[3], w->correction[2]};
  Anim_ApplyRootCorrection(a, &c);
  // The correction struct is built anew on each call, so the applied amount must be saved or the
  // next call would start over.
  w->correction[2] = c.applied;
  return 0;
}

void MultiAnim_ExitGatherPartner(GAME_ACTOR* a) {
  if (!a || !a->anim_state) return;
  // The busy mark is cleared as well, since MultiAnim_MayGatherBall refuses a marked actor.
  a->anim_state->busy_mark = 0;
  Actor_ExitAnimState(a);
}

namespace ball_gather_local {
// The team's player nearest its first player's assignment point; null
// without that point.
GAME_ACTOR* NearestToFirstAssignment(const TEAM_GAME_RECORD* team) {
  float p[4];
  if (!team || !team->first_player || !Actor_GetAssignmentPoint(team->first_player, p)) return nullptr;
  GAME_ACTOR* best = nullptr;
  float best_d = 0.0f;
  for (GAME_ACTOR* m = team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (!m->physics) continue;
    const float d = Length(m->physics->position[0] - p[0], m->physics->position[2] - p[2]);
    if (!best || d < best_d) best = m, best_d = d;
  }
  return best;
}
float FromOwnAssignment(const GAME_ACTOR* a) {
  float p[4];
  // No actor, body or assignment point counts as distance 0, which puts him last in the contested
  // choice.
  if (!a || !a->physics || !Actor_GetAssignmentPoint(a, p)) return 0.0f;
  return Length(a->physics->position[0] - p[0], a->physics->position[2] - p[2]);
}
}  // namespace ball_gather_local

// Offers the ball to one player from each side, and at most one gather starts. It needs live play
// and a ball that is in state 7 or loosely held.
void MultiAnim_StartContestedGather() {
  if (GameMode_IsLocalVariant2() || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || (ball->state != 7 && !(ball->flags & BGL::kHolderLoose))) return;
  const RULES_STATE* rs = Rules_GetState();
  if (!rs) return;
  GAME_ACTOR* o = BGL::NearestToFirstAssignment(rs->offence);
  GAME_ACTOR* d = BGL::NearestToFirstAssignment(rs->defence);
  // The player farther from his own assignment point goes first: offence at 100 cm and defence at
  // 250 cm gives the defender the first try. Equal distances leave the offence first.
  if (o && d && BGL::FromOwnAssignment(d) > BGL::FromOwnAssignment(o)) std::swap(o, d);
  if (o && MultiAnim_StartBallGather(o, ball, 0, 1.0f)) return;
  if (d) MultiAnim_StartBallGather(d, ball, 0, 1.0f);
}

void MultiAnim_UpdateGatherHandTargets(GAME_ACTOR* a) {
  const BALL_GATHER_WORDS* w = MultiAnim_GetBallGatherWords(a);
  const ANIM_LAYER* l = a && a->anim_player ? a->anim_player->layer_a : nullptr;
  if (!w || !l || !a->physics || !w->animation) return;
  const float t = l->time;
  // The layer's weight scales the rise before contact, so the hands do not outrun the clip's own
  // blend.
  const float weight = MultiAnim_GetGatherHandWeight(t, w->contact_time, l->weight, w->animation->duration, nullptr);
  if (weight <= 0.0f) return;
  const float h = static_cast<float>(Anim_GetActorFacing(a)) * 9.58738e-5f;  // 2 pi / 65536
  const float ch = std::cos(h), sh = std::sin(h);
  const struct {
    uint32_t bit;
    int32_t joint, hand;
  } kHands[] = {{0x10000u, 20, 1}, {0x8000u, 14, 0}};
  // Leaving here saves sampling the whole pose when neither hand takes part.
  if (!(w->side_flags & (kHands[0].bit | kHands[1].bit))) return;
  KZMATRIX m[PLAYER_SKELETON_JOINTS];
  Player_SamplePoseMatrices(w->animation, m, t);
  const float* p = a->physics->position;
  for (const auto& k : kHands) {
    if (!(w->side_flags & k.bit)) continue;
    const float x = m[k.joint].m[3][0], y = m[k.joint].m[3][1], z = m[k.joint].m[3][2];
    // The clip's hand position is turned by the actor's facing and moved to his place. Its height
    // shifts by the difference between the ball and the clip's contact: a ball at 110 with a
    // contact at 100 raises the hand by 10 cm.
    const float target[4] = {x * ch + z * sh + p[0], y + p[1] + w->ball[1] - w->contact_height, z * ch - x * sh + p[2],
                             1.0f};
    Anim_StepHandReach(a, k.hand, target, weight);
  }
}

// Undoes the gathering flag and the body marks set by MultiAnim_StartBallGather, then runs the
// common state exit. An actor without a collision body skips the body part.
void MultiAnim_ExitBallGather(GAME_ACTOR* a) {
  ANIM_STATE* s = a ? a->anim_state : nullptr;
  if (!s) return;
  s->flag_word1 &= ~BGL::kGathering;
  s->busy_mark = 0;
  if (COLLISION_BODY* body = a->body) {
    body->flags = (body->flags & ~BGL::kHoldFlag) | BGL::kFreeFlag;
    body->priority = 0;
  }
  Actor_ExitAnimState(a);
}
