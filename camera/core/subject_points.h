// Points the cameras aim at and stand at that are not game objects: the ball
// a moment ahead, the baskets, side-line and arena points, the restart and
// free-throw points, by positional context id; and the callbacks of the
// camera sites that test a venue and place a site's eye point.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct CAMERA_OBJECT;
struct CAMERA_FOCUS;

constexpr KZVECTOR4 CAMERA_BASKET_NEGATIVE{0.0f, 289.56f, -1274.445f, 1.0f};
constexpr KZVECTOR4 CAMERA_BASKET_POSITIVE{0.0f, 289.56f, 1274.445f, 1.0f};
constexpr KZVECTOR4 CAMERA_SIDELINE_A{850.0f, 100.0f, -1200.0f, 1.0f};
constexpr KZVECTOR4 CAMERA_SIDELINE_B{850.0f, 100.0f, 1200.0f, 1.0f};

// An id that names no point leaves the output as it is.
void Camera_GetSubjectPoint(CAMERA_OBJECT* camera, int32_t id, KZVECTOR4* out);
// Zero except for the ball (id 6) outside a replay and a dunk contest.
void Camera_GetSubjectVelocity(int32_t id, KZVECTOR4* out);
// The ball's point `seconds` ahead (clamped to 0.01..1): a ball in flight
// is stepped in 1/128 s steps under gravity; a pass that the receiver will
// meet before it gives the receiver's position; a held or resting ball
// stays where it is.
void Camera_PredictBallPoint(KZVECTOR4* out, float seconds);
// The recorded ball of the playing reel; zero vectors with w 1 when nothing
// is recorded.
void Camera_GetReelBallPoint(KZVECTOR4* point, KZVECTOR4* velocity);
// The fixed free-throw point of the game (w 1): while a jump ball is staged
// (game state 7) the point it is staged at, the players lining up around it;
// otherwise the offence's free-throw line.
KZVECTOR4 Camera_GetFreeThrowPoint();

// A camera site's row as the placement functions read it: its kind, its
// default point and the box it keeps to (grown by placed points).
struct CAMERA_SITE_ROW {
  int32_t kind;
  const char* name;
  KZVECTOR4 default_point;
  KZVECTOR4 minimum;
  KZVECTOR4 maximum;
};

// 0 in venue kinds 3..7, else 1.
int32_t Camera_IsSiteVenueUsable();
// 0 in venue kinds 3..7; else 1 when the focus stage's point is within 50
// of the origin.
int32_t Camera_IsSiteCentred(const CAMERA_FOCUS* focus);
// Placement 0 box with retries, 1 eased height, 2 eased height with
// retries, 3 beyond the baseline of the subject actor at (ax, az). The
// reference point is what the eye must see (the retries test it); null
// skips the retries' tests.
void Camera_RunSitePlacement(KZVECTOR4* point, const CAMERA_SITE_ROW* row, const KZVECTOR4* reference,
                             const CAMERA_FOCUS* subject, int32_t index, float ax, float az);
// Venues 734 and 729 give rows of kinds 14..19 and 25 their constant venue
// point (the box grows to it); any other row keeps its default point.
void Camera_PlaceSiteVenuePoint(KZVECTOR4* point, CAMERA_SITE_ROW* row);
// 1 when an on-court player stands in the view from the eye to the
// reference point: within 182.88 of it (horizontally), nearer than the
// eye, at most 20 degrees off the line of sight (or under 90 degrees and
// within 60.96).
int32_t Camera_IsPointBlockedByPlayers(const KZVECTOR4* reference, const KZVECTOR4* eye);
void Camera_GrowSiteBox(CAMERA_SITE_ROW* row, const KZVECTOR4* point, KZVECTOR4* out);
