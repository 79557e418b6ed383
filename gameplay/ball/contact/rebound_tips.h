// Tips of a rebounding ball: a player near it may tip it toward the basket
// (a tip-in, or a tip-out for the defence) or to a team-mate instead of
// catching it. The searches decide whether a tip fits and with which
// animation (the team AI's animation search over three tables: 123 basket
// tips, 12 team-mate tips and 11 foul tips); computer players start tips
// every frame, the requests of players who asked for one are retried, the
// tip state (category 0x34) runs the tip when the tipping hand reaches the
// rim, and three contacts around a tip whistle a loose-ball foul. The
// search, the tip itself, the catch set-up and the follow-up move belong
// to other code (BALL_TIP_SEAMS). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ACTOR_CONTROLLER;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct GAME_BALL;

// A tip table's row: the animation and the move flags it tips with
// (0x4000 a tip-in, 0x100000 a tip-out). The rest of a row belongs to the
// animation search.
struct BALL_TIP_ROW {
  ANIM_REF animation;
  uint32_t move_flags;
};
struct BALL_TIP_TABLE {
  BALL_TIP_ROW* rows;
  int32_t count;
};
constexpr int32_t BALL_BASKET_TIP_ROWS = 123;
constexpr int32_t BALL_TEAMMATE_TIP_ROWS = 12;
constexpr int32_t BALL_FOUL_TIP_ROWS = 11;
// 0 the basket tips, 1 the team-mate tips, 2 the foul tips; the first row
// of each names the default set's tip, the rest name none until installed.
BALL_TIP_TABLE* Ball_GetTipTable(int32_t which);
// Tests install rows: 1 when the count fits the table (0 changes nothing).
// Rows resolve on use (Anim_GetRefAnimation).
int32_t Ball_InstallTipRows(int32_t which, const BALL_TIP_ROW* rows, int32_t count);
// Every row of the three tables resolved again by its name (the game
// start's): a cell resolved in an earlier game pointed into a package
// since unloaded.
void Ball_ResolveTipTables();

// The search record, cleared before every search (the best score at the
// largest float).
struct BALL_TIP_SEARCH {
  const BALL_TIP_ROW* result;
  int32_t found;
  const ANIM_CLIP* animation;
  float start_time;
  float tip_time;
  float best_score;
  uint32_t move_flags;
  int32_t mirrored;
  // Where the best candidate meets the ball, from the actor (x, height, z).
  float offset[4];
  // A move played with a partner: the partner and the two values his
  // partner state takes.
  GAME_ACTOR* partner;
  float partner_values[2];
};
void Ball_ResetTipSearch(BALL_TIP_SEARCH* record);

// The request handed to the search: the actor's controller, the request
// words of the caller, the look-ahead, the weight and the retry mark.
struct BALL_TIP_REQUEST {
  ACTOR_CONTROLLER* controller;
  float look_ahead;
  float weight;
  int32_t retry;
};
// The team AI's animation search over one table: the query it is run with.
struct BALL_TIP_QUERY {
  const BALL_TIP_TABLE* table;
  GAME_ACTOR* actor;
  const float* direction;  // the team-mate a tip goes to (his point); null: none
  int32_t facing;
  uint32_t flags;  // the basket search's situation flags
  int32_t rating;
  int32_t limit;  // 25 for the basket search
  float radius_sq;  // the team-mate search's radius word
  int32_t computer;
  const BALL_TIP_REQUEST* request;
};

struct BALL_TIP_SEAMS {
  int32_t (*TeamAI_SearchTipAnimation)(BALL_TIP_SEARCH* record, const BALL_TIP_QUERY* query);
  // The tip's ball contact and new velocity by the hand at the rim (its
  // move flag, 0x4000 or 0x100000): 1 when it was done.
  int32_t (*Ball_DoTip)(GAME_ACTOR* actor, GAME_BALL* ball, uint32_t move_flags);
  // The catch set-up of a found tip (1 early: a jump started early).
  void (*Ball_SetupCatch)(GAME_ACTOR* actor, const BALL_TIP_SEARCH* record, int32_t early);
  int32_t (*TeamAI_StartTipFollowUp)(GAME_ACTOR* actor, int32_t move, int32_t argument);
  void (*Presentation_PostReboundTipEvent)(GAME_ACTOR* actor);
  // The multi-actor tip test of the ball and the bumping player.
  int32_t (*MultiAnim_CanTipAfterBump)(GAME_ACTOR* actor, GAME_ACTOR* bumper);
  // The bump reaction and the contact chance: null, the ball code's own.
  void (*Ball_PlayBumpReaction)(GAME_ACTOR* pushed, GAME_ACTOR* by, int32_t heading);
  void (*Rules_CallPersonalFoul)(GAME_ACTOR* fouler, GAME_ACTOR* fouled);
  float (*Ball_GetContactChance)(GAME_ACTOR* actor, int32_t kind);
  // The hand prediction of a bone: position and radius.
  int32_t (*Anim_GetHandPrediction)(const GAME_ACTOR* actor, int32_t bone, float out[4], float* out_radius);
  // The animation code's airborne test: jump value above 0.33, reach above
  // 304.8 cm, jump heading within 9102 of the root-motion facing.
  int32_t (*Anim_IsAirborneAbove)(const GAME_ACTOR* actor);
};
void Ball_SetTipSeams(const BALL_TIP_SEAMS* seams);  // copied; null: all empty
const BALL_TIP_SEAMS* Ball_GetTipSeams();

extern const ANIM_STATE_DESC BALL_TIP_STATE;  // 0x34000000
// The partner of a tip played by two: his words are the move's two partner
// values, two zero words and the partner word 0.1.
extern const ANIM_STATE_DESC BALL_TIP_PARTNER_STATE;  // 0x34000001
struct BALL_TIP_PARTNER_WORDS {
  float values[2];
  int32_t zero[2];
  float partner_word;
};
constexpr float BALL_TIP_PARTNER_WORD = 0.1f;

constexpr float BALL_TIP_MIN = 121.92f;
constexpr float BALL_TIP_MAX = 365.76f;
constexpr float BALL_TIP_BASKET_GAP = 152.4f;
constexpr float BALL_TIP_AUTO_REACH = 304.8f;
// The basket search's limit word (frames of a clip's wind-up it may skip).
constexpr int32_t BALL_TIP_SEARCH_LIMIT = 25;
constexpr float BALL_TIP_RIM_HEIGHT = 289.56f;
constexpr float BALL_TIP_RIM_RADIUS = 27.94f;
constexpr float BALL_TIP_REQUEST_LIFE = 10.0f;
constexpr int32_t BALL_TIP_BUMP_RATING = 50;
// A holder whose follow-up did not start turns toward his target facing.
constexpr float BALL_TIP_HOLDER_TURN_RATE = 16384.0f;

// The rating a tip search uses: rating 39, or 50 inside the bump window
// (flag_word1 bit 27 and less than the window since the actor's last
// bump; 2 s while the window's tuning is 0).
int32_t Ball_GetTipRating(const GAME_ACTOR* actor);
// 1 inside the bump window: flag_word1 bit 27 set and less than the window
// (2 s for 0 or less) since the actor's last bump.
int32_t Ball_IsInBumpWindow(const GAME_ACTOR* actor, float window);
constexpr float BALL_BUMP_WINDOW = 0.5f;
// 1 when a team-mate tip was found.
int32_t Ball_SearchTeammateTips(BALL_TIP_SEARCH* record, GAME_ACTOR* actor, const BALL_TIP_REQUEST* request,
                                float look_ahead, int32_t computer);
int32_t Ball_SearchBasketTips(BALL_TIP_SEARCH* record, const BALL_TIP_REQUEST* request, const BALL_TIP_TABLE* table,
                              int32_t computer, GAME_ACTOR* actor);
// The searches in order: a team-mate tip (posted as a rebound-tip event),
// then a basket tip; a human actor's found row of its own retried once.
int32_t Ball_FindReboundTip(BALL_TIP_SEARCH* record, GAME_ACTOR* actor, int32_t computer);
const BALL_TIP_ROW* Ball_FindReboundTipAI(BALL_TIP_SEARCH* record, GAME_ACTOR* actor);
// Whether computer players may tip the current ball now: live play, not
// practice option 3, not a street game (game type kind 2), no player
// holding the ball, not released into the pass state (5), and past the
// start of its tip window: a shot still in flight (state 3) has not met
// the rim, the board or a player yet.
int32_t Ball_IsTipWindowOpen();
// The team's on-court player nearest the point in the plane, with his
// distance; null and +infinity for a missing or empty team.
GAME_ACTOR* Ball_FindNearestPlayerToPoint(const TEAM_GAME_RECORD* team, const float point[4], float* out_distance);
// Every frame (the on-court pass's reach for a free ball): the nearest
// defence and offence players within 304.8 cm of the ball's point 1/15 s
// ahead, computer controlled and not already tipping or shooting, start a
// found tip. Nothing for a held ball, a pass or a shot that has not met
// the rim, the board or a player yet. The number started.
int32_t Ball_TryAIReboundTips(GAME_BALL* ball, int32_t limit);

// Every frame, the pending requests for the free current ball (and not in
// a local variant-2 game): the two retry slots of a failed dive for the
// ball (module_tables.h; a slot past its deadline gets one last try that
// clamps its slide and is cleared, a failed try keeps its deadline), then
// a try for every on-court player requesting move 117. A held ball or the
// variant clears both slots.
void Ball_UpdatePendingTips();

// The tip state's words: the pending move and its argument, the tip
// request's time (+infinity once expired) and flag, the follow-up done;
// the joints a rebound touch must meet, the grab word and the target
// record's catch word (the hands meet the ball where the search planned),
// which the catch set-up writes.
struct BALL_TIP_WORDS {
  int32_t pending_move;
  int32_t pending_argument;
  float request_time;
  int32_t request_flag;
  uint32_t move_flags;
  int32_t follow_up_done;
  GAME_ACTOR* bumper;
  uint32_t allowed_joints;
  int32_t grab;
  int32_t target_catch;
  // The clip time at which the planned catch meets the ball.
  float target_time;
};
int32_t Ball_UpdateTipState(GAME_ACTOR* actor);
// 1 when the hand point is high enough (height + radius at least 289.56)
// and within 27.94 cm (planar) of the nearer rim centre.
int32_t Ball_IsHandAtRim(const float point[4], float radius);

int32_t Ball_OnTipContact(GAME_ACTOR* actor, GAME_ACTOR* other, const float velocity[4]);
int32_t Ball_TryTipAfterBump(GAME_ACTOR* actor);
int32_t Ball_StartFoulTip(GAME_ACTOR* actor, GAME_ACTOR* other);
