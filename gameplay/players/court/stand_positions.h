// Where the court-side actors stand: bench players, head and second
// coaches, cheerleaders, the mascot, camera operators and mop boys take the
// venue's marker spots (ACTOR_VENUE_SERVICES) and, where a marker is
// missing or on the wrong side, the constant default spots below; the
// restart placements put them there. Also the reset hooks of the coach,
// bench and spectator lists as restarts use them (no list has a hook: a
// reset reaches nobody).
//
// A stand result is a point (x, y, z, w), w 1 when valid, a 16-bit heading
// and a code: 0 no spot, 1 a venue or stored spot, 2 a default spot. An
// actor's stored spot is the sideline spot of its animation state with the
// index of its place in the placement's list. A coach's or second coach's
// index is its side (0 home, 1 away); the other kinds use their index in
// the kind. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t PLAYER_STAND_NONE = 0;
constexpr int32_t PLAYER_STAND_SPOT = 1;
constexpr int32_t PLAYER_STAND_DEFAULT = 2;

// Beyond this |x| a spot lies outside the sideline.
constexpr float PLAYER_STAND_SIDELINE_X = 762.0f;
// Hidden court-side actors are parked here (x and z).
constexpr float PLAYER_STAND_HIDDEN_XZ = 13000.0f;
// The facing of a bench seat toward the court: on the -x side +, else -.
constexpr int32_t PLAYER_STAND_BENCH_HEADING = 16384;

// A default spot. The control mode is the word a coach's controller takes
// when the coaches are placed; the last word is spare.
struct PLAYER_DEFAULT_SPOT {
  float x;
  float z;
  int32_t heading;  // 16-bit angle
  int32_t control_mode;
  int32_t spare;
};
static_assert(sizeof(PLAYER_DEFAULT_SPOT) == 20, "default stand spot row");

// The default row of a kind (4 head coach, 5 second coach, 6 cheerleader,
// 7 mascot) and index; null for any other kind or an index past its rows.
const PLAYER_DEFAULT_SPOT* Player_GetDefaultStandSpot(int32_t kind, int32_t index);

// The code, with the point and heading written where given (null skips an
// output). The outputs start as (0, 0, 0, 1) and heading 0. By kind:
// 1 the dunk contest's court spot of the player's slot (only in that
// variant); 2 the stored spot, facing the court, 1 when its w was already 1,
// else 0 with its w set to 1; 4 and 5 the venue marker when it passes the
// side test of the actor's team (1), else the default row (2); 6 and 7 the
// venue marker (1), else the default row (2); 8 and 9 the venue marker (1);
// 11 the game type's spectator seat, only in play type 6 (1). Every other
// kind: 0.
int32_t Player_GetKindStandPosition(GAME_ACTOR* actor, float out_point[4], int32_t* out_heading);
// The kind's stand point; without one the stored spot, which within
// 60.96 cm of centre court becomes the team's bench centre ((822.96, 0, 0,
// 1) without a team). Every mode but 1 keeps the point off the court-side
// obstacles (Behavior_AdjustStandSpot); mode 2 then holds its x at least
// 106.68 x the actor's scale toward the centre line from where it was.
void Player_GetStandTarget(GAME_ACTOR* actor, int32_t mode, float out_point[4]);

// Restart placement of the coaches and the bench. Each head and second
// coach, then each bench actor of both sides in list order (a running index
// per side), takes the venue's spot for it when that lies beyond the
// sideline on its side with w 1, else the side's default point (1066.8,
// -/+487.68), whose z moves 91.44 farther from the centre line before each
// use. Bench actors are turned to -16384 and moved there with their move
// spring and foot lock reset; every placed actor's stored spot and index
// are written.
void Player_PlaceBenchAndCoaches();
// The head coaches, then the second coaches, moved and turned to their
// stand positions; each controller's requested move is cleared (its
// move-changed hook told 0) and its mode set to the default row's.
void Player_PlaceCoachActors();
// Every active actor of kinds 6 to 12 but 11 without a stand position is
// moved to (13000, 13000) and hidden (flag bits 0 and 1).
void Player_HideSpotlessExtras();
// Every actor of kinds 6 to 12 but 11: to its stand position and heading,
// or hidden as above.
void Player_PlaceExtras();

// The actor's own reset hook (coaches, bench and spectator list members).
void Player_RunResetHook(GAME_ACTOR* actor);
