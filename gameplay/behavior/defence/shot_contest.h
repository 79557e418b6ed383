// The computer defender's jump at a shot: the defence rows ask it every
// frame. When an opponent starts a shot in live play, each defender decides
// once for that shot whether he goes up for it: the shot's contest
// defender, the shooter's own defender, or (when the shooter's defender is
// out of reach) the defender nearest to him, only within reach, with a
// chance by his block rating (13) and his distance. One who goes up
// requests move 112 (the jump block) once a block row played from where
// he stands brings its contact within reach of the shot's target no
// sooner than the search aims it (the target's time less 0.1 s), unless
// he faces more than 135 degrees away from the shooter; until then he
// keeps closing and asks again each frame while the ball is held.
// Whether or not he goes up, the one who contests the shot (the same
// choice of who) closes out while the shooter holds the ball, from as far
// as BEHAVIOR_SHOT_CLOSE_OUT_REACH: he runs straight at the point just in
// front of where the shooter lets the ball go, on his line to the basket,
// at full stick, so his hands are in the ball's path at the release.
// Two parameter words of the calling row hold the decision: the shot's
// start time and the pending jump. Draws come from the game generator, one
// per eligible defender and shot. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t BEHAVIOR_SHOT_CONTEST_MOVE = 112;
constexpr float BEHAVIOR_SHOT_CONTEST_REACH = 182.88f;      // cm, planar
constexpr float BEHAVIOR_SHOT_CONTEST_CLOSE = 121.92f;      // full chance within
constexpr float BEHAVIOR_SHOT_CONTEST_EARLY = 0.1f;         // s: the block search meets a target this early
constexpr float BEHAVIOR_SHOT_CONTEST_FAR_FACTOR = 0.4f;    // the chance at the reach
constexpr int32_t BEHAVIOR_SHOT_CONTEST_TURN = 24576;       // 135 degrees off the shooter at most
constexpr float BEHAVIOR_SHOT_CONTEST_BLOCK_REACH = 60.96f; // cm, planar: the row's contact off the target

constexpr float BEHAVIOR_SHOT_CLOSE_OUT_REACH = 365.76f;    // cm, planar
constexpr float BEHAVIOR_SHOT_CLOSE_OUT_GAP = 60.96f;       // cm in front of the shooter
constexpr float BEHAVIOR_SHOT_CLOSE_OUT_TOLERANCE = 30.48f; // cm: there, he stops (stick 0)

// The chance a defender at the distance with the block rating goes up.
float Behavior_GetShotContestChance(int32_t block_rating, float distance);
// 1 when the defender may go up for the shooter's shot (who, not whether).
int32_t Behavior_IsShotContester(const GAME_ACTOR* defender, const GAME_ACTOR* shooter);
// 1 when the best block row (by the block search, no draw, no rating
// limit) meets the shot's target within BEHAVIOR_SHOT_CONTEST_BLOCK_REACH
// and not before the target's time less BEHAVIOR_SHOT_CONTEST_EARLY.
int32_t Behavior_CanBlockReach(GAME_ACTOR* defender);
// The close-out point of the shot: BEHAVIOR_SHOT_CLOSE_OUT_GAP toward the
// basket he attacks from where the shooter stands when the ball leaves
// (his clip's way to the release, a lay-up's run-up, moves him on first)
// (y 0, w 1).
void Behavior_GetCloseOutPoint(const GAME_ACTOR* shooter, float out[4]);
// Steers the defender at the close-out point when he contests the
// shooter's shot from within BEHAVIOR_SHOT_CLOSE_OUT_REACH, round the
// shooter when he comes from behind him and slowing on the last 91.44 cm;
// 2 while it steers him round the shooter, 1 when it steered otherwise
// (arrived included), else 0 and the stick is left alone.
int32_t Behavior_CloseOutShooter(GAME_ACTOR* defender, GAME_ACTOR* shooter);
// The per-frame step; stamp_word and pending_word index the row's words.
// A help defender passes the man he helps on: that man's shot is his to
// contest whoever else stands near (the shooter's own defender, beaten,
// often trails within reach).
void Behavior_ContestShot(GAME_ACTOR* defender, void* params, int32_t stamp_word, int32_t pending_word,
                          const GAME_ACTOR* helped = nullptr);
