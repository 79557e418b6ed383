// Game-flow hooks of the rules that the game types, the team decisions and
// the coach's clipboard call at fixed moments: the end of the game, the
// per-frame fatigue of the players (a form cost of playing time), the
// player-rating state's form event, the multi-actor request queue (at most
// 30 entries; more are dropped) and the clipboard commands, which are
// bounded by kind and index. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYER_GAME_STATE;
struct TEAM_GAME_RECORD;

constexpr int32_t RULES_REQUEST_QUEUE = 30;
constexpr int32_t RULES_CLIPBOARD_PLAYS = 50;  // indices a clipboard table holds

// The end of the game, its steps in order through the flow services.
void Rules_EndGame(int32_t argument);
// The hook at a jump ball's set-up: both teams (the first record, then the
// second) leave their control states, the set-up's director event between
// them; the multi-actor preparation, the last-ball-event record, the
// channel trackers, script group 25, the replay capture (released outside
// game states 3 and 4) and the team decisions through the flow services;
// the first per-possession shot flag cleared.
void Rules_SetUpJumpBall();
void Rules_StepFatigue(float dt);
// Steps 1 and 2 of the resumption word resume play (the court end points
// updated, script game event 200) and move to step 3: 1; step 3: 1; else 0.
int32_t Rules_ResumeAfterStoppage(TEAM_GAME_RECORD* team);
void Rules_UpdatePlayerRatingState(PLAYER_GAME_STATE* state, int32_t event);
// Named script 37 with the actor's two state-routine words copied into the
// first two start words of his script record: 1 when the script started.
constexpr int32_t RULES_SCRIPT_37 = 37;
int32_t Rules_StartScript37(GAME_ACTOR* actor);
// A scripted move toward the inbound spot: the clip, the time it starts
// from and a heading added to the heading toward the spot.
struct ANIM_CLIP;
struct RULES_SCRIPT_SPOT {
  const ANIM_CLIP* animation;
  float start_time;
  int32_t heading;  // 16-bit angle
};
constexpr int32_t RULES_SCRIPT_TO_SPOT = 10;
constexpr float RULES_SCRIPT_SPOT_HEIGHT = -32.15f;
// The clip's root travel from its start time to its end, turned by the
// heading from the actor to the inbound spot plus the record's (0x8000 more
// when mirrored) and scaled by the actor's scale, leaves the rest of the way
// to the spot; that rest per second of the remaining clip (in feet) is the
// script record's velocity, with the clip, the heading, rate 1 and the
// height offset -32.15; then named script 10 starts (1 when it did).
int32_t Rules_StartScriptToSpot(const RULES_SCRIPT_SPOT* record, GAME_ACTOR* actor, int32_t mirror);
// One animation pass outside the frame's order: the on-court players',
// then the bench's, then every other actor's playback advanced by the
// frame time.
void Rules_AdvanceAllAnimations();

struct GAME_ACTOR;
// The other team's on-court player nearest the actor (planar, strictly
// nearer replaces), skipping actors flagged out and, without the flag,
// actors that hold a ball; null without one.
GAME_ACTOR* Rules_FindNearestOpponent(const GAME_ACTOR* actor, int32_t include_holders);
struct GAME_BALL;
// The current ball lying off the court (|x| > 762 or |z| > 1432.56) lower
// than two ball radii is out of bounds (Rules_OnBallOutOfBounds). Any
// other ball, and the dunk contest, nothing.
void Rules_CheckBallLeftCourt(GAME_BALL* ball);
// In live play (or a dead ball whose resumption word is 3): 1 closer than
// 213.36 to the basket the actor attacks with the nearest opponent beyond
// 152.4; or beyond the arc with rating 3 of 80 or more, the nearest
// opponent beyond 243.84 and closer than 792.48 to the basket.
int32_t Rules_IsOpenShooter(const GAME_ACTOR* actor);
// 1 when the fouler's contact came from behind the fouled player: the
// fouler stands within 30 degrees of the fouled player's line to the
// offence's basket and either runs into him (faster than 121.92 cm/s, his
// way more than a third of a turn off the way from the fouled player to
// him) or reaches from a category-22/23 state, facing him within 45
// degrees and within 30 degrees of that line. Never for a fouled player in
// the restricted area under rule bit 24 or in a category-0x0d state.
int32_t Rules_IsFoulFromBehind(const GAME_ACTOR* fouler, const GAME_ACTOR* fouled);
// The defence's on-court player matched against the current ball holder
// (the first in team order); null without a holder or such a defender.
GAME_ACTOR* Rules_GetMarkedDefender();

// The request queue: 1 when queued, 0 when full.
int32_t Rules_QueueRequest(int32_t request, TEAM_GAME_RECORD* team);
int32_t Rules_GetQueuedRequestCount();
void Rules_ClearRequestQueue();

// Kind in bits 0..3 (sign-extended), index in bits 4..19. Only for the
// offence; kinds 1, 3 and 4 with an index below RULES_CLIPBOARD_PLAYS; 1
// when the command was taken, 0 when refused.
struct RULES_CLIPBOARD_SERVICES {
  // The play the command calls and starts, with the command word.
  int32_t (*start_play)(TEAM_GAME_RECORD* team, int32_t kind, int32_t index, uint32_t command);
  // The clipboard's player-focused call of the side (home flag) ends.
  void (*end_focused_play)(int32_t home);
  // Whether the side's users may pick a player, and the player-choice
  // menu opened for the side's first user.
  int32_t (*may_side_pick)(int32_t side);
  void (*open_player_choice)(int32_t side);
};
void Rules_SetClipboardServices(const RULES_CLIPBOARD_SERVICES* services);  // null: none
const RULES_CLIPBOARD_SERVICES& Rules_GetClipboardServices();
int32_t Rules_ApplyClipboardCommand(TEAM_GAME_RECORD* team, uint32_t command, int32_t extra);
// A coach's called play taken back: the team's called play and its hold
// cleared, and the side's player-focused call ended.
void Rules_ResetCalledPlay(TEAM_GAME_RECORD* team);

// A defensive play a coach calls for the defence (play words of kind 5
// only, for the team on defence; 1 when taken). It stands for the team
// until a later call replaces it or the called play is taken back.
constexpr uint32_t RULES_DEFENSIVE_PLAY_KIND = 5;
int32_t Rules_CallDefensivePlay(TEAM_GAME_RECORD* team, uint32_t play);
uint32_t Rules_GetCalledDefensivePlay(const TEAM_GAME_RECORD* team);  // 0 none
void Rules_ClearCalledDefensivePlays();

// The team's chosen player: the one given, else its on-court player best
// by rating 5. Without one given, when the side may pick, the situation
// word becomes RULES_SITUATION_CHOOSING and the side's first user gets the
// player-choice menu; a given player puts the word back to 0.
constexpr int32_t RULES_SITUATION_CHOOSING = 7;
void Rules_SetChosenPlayer(TEAM_GAME_RECORD* team, GAME_ACTOR* player);
GAME_ACTOR* Rules_GetChosenPlayer(const TEAM_GAME_RECORD* team);
int32_t Rules_GetSituationWord();
// A new game: no chosen players, no defensive calls, situation word 0.
void Rules_ResetClipboardCalls();

// Before a preview places the players: every on-court player not flagged
// out has his script record reset, his behaviour stack returned to its
// base (a pinned top kept) and the control state saved with the stack back
// (both through the practice services), the stick let go, and turns
// about; then every on-court player's actor flags keep only
// RULES_PREVIEW_KEPT_FLAG.
constexpr uint32_t RULES_PREVIEW_KEPT_FLAG = 0x200000u;
void Rules_ResetPlayersForPreview();
