/*
 * Works out the numbers around one player's shot: release timing, court distances, matchup credit
 * and the jump's flight. Press times sit in one shared table, filled by the timing query on
 * request and emptied as a whole by Ball_ResetShotPresses. Court distances are in centimetres; the
 * flight is worked out in centimetres too but handed over in feet.
 */
#include "gameplay/ball/shots/jump_shot.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/body/foot_lock.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/tendencies/matchup_stats.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"

namespace jump_shot_local {

constexpr float kEpsilon = 1.1920929e-7f;
constexpr int32_t kPresses = 32;

struct PRESS {
  const GAME_ACTOR* player;
  float time;
};
PRESS presses[kPresses] = {};

// Null marks a free slot, so the player must not be null. The whole table is searched before a
// slot is taken, which keeps a player from getting two; null with add means the table is full.
PRESS* Find(const GAME_ACTOR* player, bool add) {
  PRESS* free_slot = nullptr;
  for (PRESS& p : presses) {
    if (p.player == player) return &p;
    if (!p.player && !free_slot) free_slot = &p;
  }
  if (add && free_slot) free_slot->player = player;
  return add ? free_slot : nullptr;
}

// A null table gives -1, so callers may use the table unchecked once the row is 0 or more.
int32_t RowOf(const MATCHUP_TABLE* t, const PLAYERDATA* row) {
  if (!t || !row) return -1;
  const int32_t n = t->count < 0 ? 0 : (t->count > MATCHUP_PLAYERS ? MATCHUP_PLAYERS : t->count);
  for (int32_t i = 0; i < n; ++i)
    if (t->players[i] == row) return i;
  return -1;
}

}  // namespace jump_shot_local

namespace JSL = jump_shot_local;

int32_t Ball_IsShotCategory(int32_t c) { return c == 10 || c == 22 || c == 23 || c == 38 || c == 39 ? 1 : 0; }

// With start 0.5, begin 0.3, end 0.9 and hold 0.1, a release 0.1 s before the press gives -0.1 /
// 0.2 = -0.5. A release 0.1 s after it gives c = 0.75 and 0.1 / 0.25 = 0.4.
float Ball_EvalShotTiming(float press, float release, const BALL_SHOT_WINDOW* w) {
  const float d = release - press;
  if (!w) return d > JSL::kEpsilon ? 1.0f : d < -JSL::kEpsilon ? -1.0f : 0.0f;
  if (d < 0.0f) {
    const float span = w->start - w->begin;
    if (!(span > 0.0f)) return -1.0f;
    const float t = -std::fabs(d) / span;
    return t < -1.0f ? -1.0f : t;
  }
  const float c = w->end - w->hold - 0.05f;
  if (w->start > c) return 1.0f;
  const float t = c > w->start ? d / (c - w->start) : 1.0f;
  return t > 1.0f ? 1.0f : t;
}

float Ball_GetShotTiming(GAME_ACTOR* player, int32_t store_press, float release_time) {
  if (!player || !Ball_IsShotCategory(Anim_GetStateCategory(player))) return 0.0f;
  const float now = GameTimer_GetRootSeconds();
  JSL::PRESS* stored = JSL::Find(player, false);
  // A stored press wins over this estimate. With a full table the estimate still serves this call
  // but is not remembered. With no release time either, the difference is about 0.101 s and the
  // result 1.
  float press = now - 0.084f;
  if (stored) {
    press = stored->time;
  } else if (store_press) {
    if (JSL::PRESS* p = JSL::Find(player, true)) p->time = press;
  }
  const float release = release_time < 0.0f ? now + 1.0f / 60.0f : release_time;
  // No shot state keeps a release window yet: the sign of the difference.
  return Ball_EvalShotTiming(press, release, nullptr);
}

void Ball_ResetShotPresses() {
  for (JSL::PRESS& p : JSL::presses) p = JSL::PRESS{};
}

// Multiplying by the direction folds both ends onto one. For direction 1, x = 0, z = 500 is
// 774.445 from the basket and so 50.545 beyond the arc; x = -700, z = 1100 is beside the straight
// part, 29.44 beyond it.
float Ball_GetDistanceBeyondArc(const float p[4], int32_t attack_direction) {
  if (!p) return 0.0f;
  const float dir = attack_direction < 0 ? -1.0f : 1.0f;
  if (p[2] * dir > 1005.84f) return std::fabs(p[0]) - 670.56f;
  const float dx = p[0], dz = p[2] - dir * 1274.445f;
  return std::sqrt(dx * dx + dz * dz) - 723.9f;
}

void Ball_KeepFeetBehindArc(GAME_ACTOR* player) {
  if (!player) return;
  const int32_t dir = Player_GetAttackDirection(player);
  float a[4], b[4];
  Anim_GetFootPoint(player, FOOT_JOINT_A, a);
  Anim_GetFootPoint(player, FOOT_JOINT_B, b);
  // m is the shortfall as a negative number, so the move along the facing goes backwards. A nearer
  // foot 10 cm beyond the line gives m = -20.48, and at facing 0 the player shifts -20.48 along z.
  const float m = std::fmin(Ball_GetDistanceBeyondArc(a, dir), Ball_GetDistanceBeyondArc(b, dir)) - 30.48f;
  if (!(m < 0.0f)) return;
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(Anim_GetActorFacing(player), &s, &c);
  const auto hold = [](float v) { return v < -200.0f ? -200.0f : v > 200.0f ? 200.0f : v; };
  Actor_MoveBy(player, hold(m * s), hold(m * c));
}

int32_t Ball_IsOutsideBasketCylinder(const float point[4]) {
  if (!point) return 1;
  const float radius = Ball_GetScale() * 11.811f + 22.9235f + 1.0f;
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const float z = basket[2] < 0.0f ? -1274.445f : 1274.445f;
  const float dx = point[0], dz = point[2] - z;
  return point[1] > 289.56f && dx * dx + dz * dz < radius * radius ? 0 : 1;
}

void Ball_AddMatchupCounter(GAME_ACTOR* player, int32_t counter, int32_t value) {
  if (!player || !player->team || counter < 0 || counter >= MATCHUP_COUNTERS) return;
  const int32_t side = player->team->side_index;
  MATCHUP_TABLE* own = MultiAnim_GetMatchupTable(side);
  const int32_t row = JSL::RowOf(own, Actor_GetPlayerRow(player));
  // The sum is cut to 16 bits, and a negative value takes credit back. A missing row here does not
  // stop the opponent's credit below.
  if (row >= 0) own->own[row][counter] = static_cast<uint16_t>(own->own[row][counter] + value);
  // The opponent in the same court slot, from the first player of his team.
  const TEAM_GAME_RECORD* other = Player_GetTeamGameRecord(1 - side);
  const int32_t slot = Actor_GetCourtSlot(player);
  GAME_ACTOR* opponent = nullptr;
  for (GAME_ACTOR* a = other ? other->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
    if (Actor_GetCourtSlot(a) == slot) {
      opponent = a;
      break;
    }
  if (!opponent) return;
  MATCHUP_TABLE* theirs = MultiAnim_GetMatchupTable(1 - side);
  const int32_t their_row = JSL::RowOf(theirs, Actor_GetPlayerRow(opponent));
  if (their_row >= 0)
    theirs->mirrored[their_row][counter] = static_cast<uint16_t>(theirs->mirrored[their_row][counter] + value);
}

void Ball_SetUpShotTurn(BALL_SHOT_TURN* out, const BALL_SHOT_ANIM_RECORD* record, int32_t mirrored) {
  if (!out || !record) return;
  // The 16-bit cast restores the sign: 0xC000 becomes -16384, which is -90 degrees, or +90
  // mirrored.
  const int32_t offset = static_cast<int16_t>(static_cast<uint16_t>(record->heading_offset));
  out->length = record->clip ? record->clip->duration : 0.0f;
  out->heading_offset_deg = static_cast<float>(mirrored ? -offset : offset) * 0.005493164f;
  out->time_factor = std::clamp(record->time_factor, 0.001f, 100.0f);
}

void Ball_SetUpJumpShotFlight(BALL_JUMP_SHOT_FLIGHT* out, const ANIM_CLIP* clip, float time_factor,
                              int32_t heading, int32_t timing_index, float model_scale) {
  if (!out) return;
  *out = BALL_JUMP_SHOT_FLIGHT{};
  out->time_factor = time_factor < 0.001f ? 0.001f : time_factor > 100.0f ? 100.0f : time_factor;
  out->heading = heading;
  out->gravity = -32.1522f;
  out->timing_index = timing_index;
  out->vertical_speed = 0.001f;
  if (!clip) return;
  const float t0 = Anim_GetEventTime(clip, 40), t1 = Anim_GetEventTime(clip, 41);
  const float length = clip->duration;
  const float h0 = Anim_SampleRootHeight(clip, t0), h1 = Anim_SampleRootHeight(clip, t1);
  // The apex: the last of the rising samples every 1/15 s from take-off.
  float previous = 0.0f, h_max = 0.0f, t_apex = t0;
  // The scan ends at the first sample that does not rise, so a later, higher hump is not seen. A
  // first sample at or below 0 leaves the apex at take-off.
  for (int32_t n = 0;; ++n) {
    const float t = t0 + static_cast<float>(n) / 15.0f;
    if (!(t < t1 && t < length)) break;
    const float h = Anim_SampleRootHeight(clip, t);
    if (!(h > previous)) break;
    previous = h_max = h;
    t_apex = t;
  }
  if (!(h_max > 0.0f)) h_max = 0.0f, t_apex = t0;
  // The rise is the free-fall time over the sampled height: 49 cm gives sqrt(98 / 980) = 0.316 s
  // and 310 cm/s at take-off. The air time solves the same motion for the landing height; without
  // a drop it is twice the rise, which also serves when the landing is too high to reach.
  float rise = std::sqrt(std::fmax(0.0f, h_max - h0) * 2.0f / 980.0f);
  if (rise < BALL_JUMP_MIN_RISE) rise = BALL_JUMP_MIN_RISE;
  const float v_up = 980.0f * rise;
  const float drop = (h0 - h1) * model_scale;
  const float disc = v_up * v_up + 4.0f * 490.0f * drop;
  float air = disc >= 0.0f ? (v_up + std::sqrt(disc)) / 980.0f : -1.0f;
  if (!(air >= 0.0f)) air = 2.0f * rise;
  // This floor also bounds the division by the air time below.
  if (air < 0.05f) air = 0.05f;
  out->rise_time = rise;
  out->air_time = air;
  ANIM_ROOT_DELTA d{};
  Anim_SampleRootDelta(clip, t0, t1, &d);
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(heading, &s, &c);
  const float vx = (d.dx * c + d.dz * s) / air, vz = (d.dz * c - d.dx * s) / air;
  out->horizontal_velocity[0] = vx * 0.0328084f;
  out->horizontal_velocity[2] = vz * 0.0328084f;
  out->vertical_speed = std::fmax(0.001f, v_up * 0.0328084f);
  if (Anim_FindEvent(clip, 49) && Anim_FindEvent(clip, 19)) {
    const float e19 = Anim_GetEventTime(clip, 19);
    float e49 = Anim_GetEventTime(clip, 49);
    if (e49 < 0.0f) e49 = e19 - 0.1f;
    const float r = std::fmin(e19, t_apex);
    out->landing_frames = static_cast<int32_t>((t1 - r) * time_factor * 60.0f);
    // The start lies 0.06 s before event 49; one before take-off is replaced by the midpoint of
    // event 49 and take-off. With t0 0.4, event 49 at 0.42, event 19 at 0.7 and r 0.65, 0.36
    // becomes 0.41: start frame 24, window 1.74 cut to 1.
    float a = e49 - 0.06f;
    if (a >= r) {
      a = t0;
    } else if (a < t0) {
      a = (e49 + t0) * 0.5f;
      if (a >= r) a = t0;
    }
    out->release_start_frame = static_cast<int32_t>(a * 60.0f);
    // The wider window of the game setting above 1 has no setting behind it yet.
    out->release_window_frames = static_cast<int32_t>((e19 - a) * 60.0f * 0.1f);
  }
}
