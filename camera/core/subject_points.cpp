/*
 * Turns a numeric subject id into a world point, read from the ball, the rules state, the venue
 * word or an optional service, and places eye points for camera sites inside a row's box. Ball
 * queries ask first whether a reel is playing, because the recorded ball then stands in for the
 * live one. Site placement draws from the game's shared random generator, so the number of draws
 * made here changes what later users of that generator receive.
 */
#include "camera/core/subject_points.h"

#include <cmath>

#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "camera/core/occlusion.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/physics/ball_gravity.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/history/arena_records.h"

namespace subject_points_local {

struct VENUE_POINT {
  int32_t kind;
  KZVECTOR4 point;
};
constexpr VENUE_POINT kVenuePoints[] = {
    {14, {-1000.0f, 300.0f, 0.0f, 1.0f}},   {15, {1000.0f, 300.0f, 0.0f, 1.0f}},
    {16, {-980.0f, 560.0f, -2000.0f, 1.0f}}, {17, {-980.0f, 560.0f, 2000.0f, 1.0f}},
    {18, {-975.0f, 375.0f, -1950.0f, 1.0f}}, {19, {-975.0f, 375.0f, 1950.0f, 1.0f}},
    {25, {-1100.0f, 400.0f, 0.0f, 1.0f}},
};

const CAMERA_SERVICES& Sv() { return Camera_GetServices(); }
// A service that is not set counts as a no, and other answers are folded to 0 or 1.
int32_t Ask(int32_t (*query)()) { return query && query(); }
uint32_t VenueWord() {
  const STADIUMDATA* venue = GameMode_GetVenue();
  return venue ? venue->word48 : 0u;
}
// Three bits, so the kind is 0 to 7: a word of 0x00C00000 gives 3. Without a venue the word is 0,
// and so is the kind.
int32_t VenueKind() { return static_cast<int32_t>((VenueWord() >> 22) & 7u); }
int32_t VenueCode() { return static_cast<int32_t>(VenueWord() & 0x7FFu); }
int32_t InReplay() { return Ask(Sv().Overlay_GetPlayingReel); }

float Random01() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

KZVECTOR4 BallPoint(const GAME_BALL* b) { return {b->position[0], b->position[1], b->position[2], 1.0f}; }

// The subject of the focus stage is hidden from the point (actor class 0).
int32_t Occluded(const CAMERA_FOCUS* subject, const KZVECTOR4& eye) {
  return subject && Camera_IsSubjectOccluded(subject, &eye, 1, 1u);
}

}  // namespace subject_points_local

namespace SPL = subject_points_local;

KZVECTOR4 Camera_GetFreeThrowPoint() {
  if (GameType_GetCurrentStateId() == GAME_STATE_JUMP_BALL) {
    const float* r = Rules_GetState()->restart_point;
    return {r[0], r[1], r[2], 1.0f};
  }
  // A direction of 0 counts as the positive side, as it does for id 7 in Camera_GetSubjectPoint.
  const float direction = Rules_GetOffenceDirection() < 0 ? -1.0f : 1.0f;
  return {0.0f, 0.0f, 853.44f * direction, 1.0f};
}

void Camera_GetReelBallPoint(KZVECTOR4* point, KZVECTOR4* velocity) {
  *point = {0.0f, 0.0f, 0.0f, 1.0f};
  *velocity = {0.0f, 0.0f, 0.0f, 1.0f};
  const float ahead = SPL::Sv().Overlay_GetBallLookAhead ? SPL::Sv().Overlay_GetBallLookAhead() : 0.0f;
  // After a refusal the defaults are written again, so the result does not depend on what the
  // service left in the outputs.
  if (SPL::Sv().Replay_GetRecordedBall && SPL::Sv().Replay_GetRecordedBall(ahead, point, velocity)) return;
  *point = {0.0f, 0.0f, 0.0f, 1.0f};
  *velocity = {0.0f, 0.0f, 0.0f, 1.0f};
}

void Camera_PredictBallPoint(KZVECTOR4* out, float t) {
  // The self-comparison fails only for NaN, which becomes 0.01 together with zero and negative
  // times.
  t = t < 0.01f || !(t == t) ? 0.01f : (t > 1.0f ? 1.0f : t);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) {
    *out = {0.0f, 0.0f, 0.0f, 1.0f};
    return;
  }
  // The local variant is handled as state 8, so its ball is predicted whatever state it reports.
  const int32_t state = GameMode_IsLocalVariant2() ? 8 : ball->state;
  *out = SPL::BallPoint(ball);
  if (state < 2 || state > 9) return;
  float ahead[4];
  Ball_PredictPosition(ahead, t);
  *out = {ahead[0], ahead[1] < 0.0f ? 0.0f : ahead[1], ahead[2], 1.0f};
  const uint32_t pass_flags = ball->flags & ((3u << 3) | (1u << 11));
  const GAME_ACTOR* passer = Ball_GetLastHolder();
  if (state == 5 && !pass_flags && ball->receiver && passer) {
    float from[4], to[4];
    Player_GetPosition(passer, from);
    Player_GetPosition(ball->receiver, to);
    const float ax = out->x - from[0], az = out->z - from[2];
    const float bx = to[0] - out->x, bz = to[2] - out->z;
    // Horizontal dot product of passer to ball and ball to receiver; below zero the predicted ball
    // is past the receiver. With the passer at x 0 and the receiver at 300, a prediction of 350
    // gives 350 * -50 and is replaced by the receiver's position, while 200 gives 200 * 100 and
    // stands.
    if (ax * bx + az * bz < 0.0f) *out = {to[0], to[1], to[2], 1.0f};
  }
}

void Camera_GetSubjectVelocity(int32_t id, KZVECTOR4* out) {
  *out = {};
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (id == 6 && ball && !SPL::InReplay() && !GameMode_IsLocalVariant2())
    *out = {ball->velocity[0], ball->velocity[1], ball->velocity[2], 0.0f};
}

void Camera_GetSubjectPoint(CAMERA_OBJECT*, int32_t id, KZVECTOR4* out) {
  const CAMERA_SERVICES& s = SPL::Sv();
  const uint32_t venue = SPL::VenueWord();
  // Most service queries fill this local first, so a refusal leaves the caller's point untouched.
  // Id 20 differs: it falls back to the origin.
  KZVECTOR4 p{};
  switch (id) {
    case 6: {
      const GAME_BALL* ball = Ball_GetCurrentBall();
      // The order matters: a reel wins over the live ball, and the local variant answers with a
      // basket even when there is no ball. A blocked presentation takes the ball where it is, with
      // no look-ahead.
      if (SPL::InReplay()) {
        KZVECTOR4 v;
        Camera_GetReelBallPoint(out, &v);
      } else if (GameMode_IsLocalVariant2()) {
        *out = CAMERA_BASKET_NEGATIVE;
      } else if (ball && SPL::Ask(s.Overlay_IsPresentationBlocked)) {
        *out = SPL::BallPoint(ball);
      } else if (ball) {
        Camera_PredictBallPoint(out, s.Overlay_GetBallLookAhead ? s.Overlay_GetBallLookAhead() : 0.0f);
      }
      return;
    }
    case 7: {
      if (SPL::InReplay()) {
        KZVECTOR4 b, v;
        // The offence direction describes the live match, so during a reel the recorded ball's
        // half picks the basket; z of exactly 0 gives the positive one.
        Camera_GetReelBallPoint(&b, &v);
        *out = b.z < 0.0f ? CAMERA_BASKET_NEGATIVE : CAMERA_BASKET_POSITIVE;
      } else {
        *out = Rules_GetOffenceDirection() >= 0 ? CAMERA_BASKET_POSITIVE : CAMERA_BASKET_NEGATIVE;
      }
      return;
    }
    case 8: *out = CAMERA_BASKET_NEGATIVE; return;
    case 9: *out = CAMERA_BASKET_POSITIVE; return;
    // Bit 29 of the venue word swaps the two side-line points between ids 10 and 11.
    case 10: *out = venue & (1u << 29) ? CAMERA_SIDELINE_B : CAMERA_SIDELINE_A; return;
    case 11: *out = venue & (1u << 29) ? CAMERA_SIDELINE_A : CAMERA_SIDELINE_B; return;
    case 12: {
      const float* r = Rules_GetState()->restart_point;
      *out = {r[0], r[1], r[2], 1.0f};
      return;
    }
    case 13: *out = Camera_GetFreeThrowPoint(); return;
    case 14:
      if (s.Arena_GetSceneObjectPoint && s.Arena_GetSceneObjectPoint(&p)) *out = p;
      return;
    case 15:
    case 16:
      if (s.Arena_GetMarkerPoint && s.Arena_GetMarkerPoint(id - 15, &p)) *out = p;
      return;
    case 17:
    case 18:
    case 19:
      if (s.Arena_GetSpotPoint && s.Arena_GetSpotPoint(id - 17, &p)) *out = p;
      return;
    case 20:
      *out = s.Presentation_GetIndicatorPoint && s.Presentation_GetIndicatorPoint(&p) ? p
                                                                                      : KZVECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
      return;
    default:
      break;
  }
  // Marker numbers carry on from ids 15 and 16, which ask for markers 0 and 1: id 2038 asks for
  // marker 2 and id 2046 for marker 10.
  if (id >= 2038 && id <= 2046) {
    if (s.Arena_GetMarkerPoint && s.Arena_GetMarkerPoint(id - 2036, &p)) *out = p;
  } else if (id >= 2047 && id <= 2063) {
    if (s.GameType_GetHorseSpotPoint && s.GameType_GetHorseSpotPoint(id - 2047, &p)) *out = p;
  }
}

int32_t Camera_IsSiteVenueUsable() {
  const int32_t kind = SPL::VenueKind();
  return kind >= 3 && kind <= 7 ? 0 : 1;
}

int32_t Camera_IsSiteCentred(const CAMERA_FOCUS* focus) {
  if (!Camera_IsSiteVenueUsable() || !focus) return 0;
  const KZVECTOR4& p = focus->output_point;
  return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) <= 50.0f;
}

int32_t Camera_IsPointBlockedByPlayers(const KZVECTOR4* p, const KZVECTOR4* e) {
  if (!p || !e) return 0;
  const float eye_distance = std::hypot(e->x - p->x, e->z - p->z);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    float at[4];
    Player_GetPosition(a, at);
    const float b = std::hypot(at[0] - p->x, at[2] - p->z);
    if (b > 182.88f || eye_distance <= b) continue;
    const int32_t to_eye = static_cast<int32_t>(Util_Atan2Angle16(e->x - p->x, e->z - p->z));
    const int32_t to_actor = static_cast<int32_t>(Util_Atan2Angle16(at[0] - p->x, at[2] - p->z));
    // The cast to 16 bits wraps the difference to the short way round: headings 500 and 65000
    // differ by 1036 units, about 5.7 degrees, and not by 64500.
    const int32_t diff = static_cast<int16_t>(static_cast<uint16_t>(to_eye - to_actor));
    const float degrees = std::fabs(static_cast<float>(diff)) * 360.0f / 65536.0f;
    if (degrees <= 20.0f || (degrees < 90.0f && b < 60.96f)) return 1;
  }
  return 0;
}

// The box can only grow, and adding a point already inside it changes nothing. The row is
// modified, so later placements in it use the larger box.
void Camera_GrowSiteBox(CAMERA_SITE_ROW* row, const KZVECTOR4* point, KZVECTOR4* out) {
  if (!row || !point) return;
  row->minimum = {std::fmin(row->minimum.x, point->x), std::fmin(row->minimum.y, point->y),
                  std::fmin(row->minimum.z, point->z), 1.0f};
  row->maximum = {std::fmax(row->maximum.x, point->x), std::fmax(row->maximum.y, point->y),
                  std::fmax(row->maximum.z, point->z), 1.0f};
  if (out) *out = *point;
}

void Camera_RunSitePlacement(KZVECTOR4* point, const CAMERA_SITE_ROW* row, const KZVECTOR4* reference,
                             const CAMERA_FOCUS* subject, int32_t index, float ax, float az) {
  if (!point || !row) return;
  const KZVECTOR4& lo = row->minimum;
  const KZVECTOR4& hi = row->maximum;
  auto eased_y = [&] {
    const float u = SPL::Random01();
    // Leans the height towards the top of the box: a draw of 0.5 lands at 0.75 of the way up.
    const float e = 1.0f - (1.0f - u) * (1.0f - u);
    // The limits are ordered here, so a row whose minimum is above its maximum still yields a
    // height between the two.
    return std::fmin(std::fmax(lo.y + e * (hi.y - lo.y), std::fmin(lo.y, hi.y)), std::fmax(lo.y, hi.y));
  };
  auto hidden = [&](const KZVECTOR4& at) -> int32_t {
    if (!reference) return 0;
    return SPL::Occluded(subject, at) || Camera_IsPointBlockedByPlayers(reference, &at) ? 1 : 0;
  };
  switch (index) {
    case 0: {
      for (int32_t tries = 0;; ++tries) {
        const float ux = SPL::Random01(), uy = SPL::Random01(), uz = SPL::Random01();
        *point = {lo.x + ux * (hi.x - lo.x), lo.y + uy * (hi.y - lo.y), lo.z + uz * (hi.z - lo.z), 1.0f};
        // The fifth try is accepted without a test, which ends the loop even when the whole box is
        // hidden from the reference.
        if (tries >= 4 || !hidden(*point)) return;
      }
    }
    case 1:
      *point = {row->default_point.x, eased_y(), row->default_point.z, 1.0f};
      return;
    case 2: {
      point->y = eased_y();
      for (int32_t tries = 0;; ++tries) {
        const float ux = SPL::Random01(), uz = SPL::Random01();
        point->x = lo.x + ux * (hi.x - lo.x);
        point->z = lo.z + uz * (hi.z - lo.z);
        // The first two tries share the eased height and move only x and z. From the third on the
        // height is drawn evenly over the box as well, at the cost of one more draw.
        if (tries >= 2) point->y = lo.y + SPL::Random01() * (hi.y - lo.y);
        point->w = 1.0f;
        if (tries >= 4 || !hidden(*point)) return;
      }
    }
    case 3: {
      // Ignores the row's box. For draws from 0 to 1, x is 30.48 to 121.92 on the side opposite to
      // ax, y is 30.48 to 152.4, and z is 1463.04 to 1584.96 on the side of az, which lies beyond
      // the basket at 1274.445. Zero for ax or az gives the negative side.
      const float ux = SPL::Random01(), uy = SPL::Random01(), uz = SPL::Random01();
      *point = {(ux * 91.44f + 30.48f) * (ax < 0.0f ? 1.0f : -1.0f), uy * 121.92f + 30.48f,
                (uz * 121.92f + 30.48f + 1432.56f) * (az > 0.0f ? 1.0f : -1.0f), 1.0f};
      return;
    }
    default:
      return;
  }
}

void Camera_PlaceSiteVenuePoint(KZVECTOR4* point, CAMERA_SITE_ROW* row) {
  if (!point || !row) return;
  const int32_t code = SPL::VenueCode();
  *point = row->default_point;
  if (code != 734 && code != 729) return;
  for (const SPL::VENUE_POINT& v : SPL::kVenuePoints) {
    if (v.kind == row->kind) {
      // A match writes twice: it stretches the row's box and replaces the default point stored
      // above.
      Camera_GrowSiteBox(row, &v.point, point);
      return;
    }
  }
}
