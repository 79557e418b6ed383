// The one routine through which every computer-controlled defender moves
// to his guard spot. A defence behaviour works out the spot against the
// player it guards (a COURTEVAL_GUARD_SPOT), then calls
// Behavior_TrackGuardSpot once a frame: it clamps and stores the spot for
// the defender's court slot, decides how fast he closes on it (stand,
// shuffle from 0.4 to 0.625, run to 1.0, sprint) from his distance to it
// against the guard distances, blends in the guarded player's motion, and
// applies the late corrections (the speed-band floor, the wrong-side walk,
// the back-away). It writes the defender's controller as a user's stick
// would; the caller may override single fields afterwards.
//
// The guard distances D0..D5 (stop radius D2, shuffle and run bands D3 and
// D4, sprint distance D5), the approach and lane factors, the sprint
// distance and the stand-ground rule are the defensive marking routines'.
// The slot's reaction timer (court evaluation) and the live-play start
// (the game type's) set the short stop radius, the speed-band floor and
// the 0.635 cap for 5 s (2 s in live play) after a restart. The game type
// names no idle actor after an event yet, so the idle-action request of a
// standing defender is not made. Nothing is kept between frames but the
// slot's spot and spot time and the caller's out distance. Main thread
// only.
#pragma once
#include <cstdint>

struct COURTEVAL_GUARD_SPOT;
struct GAME_ACTOR;

constexpr float BEHAVIOR_GUARD_SPOT_X = 731.52f;
constexpr float BEHAVIOR_GUARD_SPOT_Z = 1402.08f;
constexpr float BEHAVIOR_RESTART_SPEED_CAP = 0.635f;
// The tight-guard mark in the defender's animation flag word.
constexpr uint32_t BEHAVIOR_TIGHT_GUARD_MARK = 0x4000000u;

// 1 while less than 2 s (live play) or 5 s (any other state) have passed
// since play last restarted.
int32_t Behavior_IsTempoLimited();

// Drives the defender's control state for this frame and writes the planar
// distance from the defender to the (clamped) spot into out_distance, which
// holds last frame's value on entry. The guarded player may be null.
void Behavior_TrackGuardSpot(GAME_ACTOR* defender, GAME_ACTOR* guarded, COURTEVAL_GUARD_SPOT* spot,
                             float* out_distance, int32_t hurry);
// Steers the defender at most max_magnitude toward the point, around every
// player; inside the stop radius the magnitude is 0. Mode 1, or mode 3 (the
// wide avoidance) when far from the spot near his own basket outside a
// full-court scheme unless the guarded player holds the ball or a double
// team has the defender behind him.
void Behavior_SteerToGuardSpot(GAME_ACTOR* guarded, GAME_ACTOR* defender, const float point[4],
                               float max_magnitude, float stop_radius);
