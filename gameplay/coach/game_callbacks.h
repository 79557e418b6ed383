// What the rules, the side AI, the presentation and the audio ask of the
// game type beside play: the box-score hooks of made and missed shots, the
// free-throw query, the online event 21, the game end's presentation reset,
// the coach's clipboard prompt, the arena audio mode and the sideline
// character's focus and heading. What they read of the presentation,
// overlay, replay, online layer and settings comes through
// GAMETYPE_CALLBACK_SERVICES; a null entry does nothing or answers none (no
// replay, no element, nothing pressed, no prompt enabled, setting 0). Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

constexpr int32_t GAMETYPE_ONLINE_EVENT_21 = 21;
constexpr int32_t GAMETYPE_GAME_END_ELEMENT = 11;
constexpr uint32_t GAMETYPE_COACH_PROMPT_ELEMENT = 597058183u;
constexpr float GAMETYPE_COACH_PROMPT_TIME = 3.0f;
constexpr int32_t GAMETYPE_COACH_PROMPT_MODE = 2;
constexpr int32_t GAMETYPE_AUDIO_SETTING = 8;
constexpr float GAMETYPE_SIDELINE_X = -762.0f;

struct GAMETYPE_CALLBACK_SERVICES {
  void (*Online_RecordGameEvent)(int32_t event);
  // The buttons a user slot (0..9) pressed this frame.
  uint32_t (*Online_GetInputPressed)(int32_t slot);
  // The overlay: whether an element exists, its showing, and the creation
  // of a timed element (1 when created).
  int32_t (*Overlay_HasElement)(int32_t element);
  void (*Overlay_ShowElement)(int32_t element);
  int32_t (*Overlay_CreateTimedElement)(uint32_t name_hash, float timer, int32_t mode);
  // The side's coach setting that enables its clipboard prompt.
  int32_t (*CoachSettings_IsClipboardPromptOn)(int32_t side);
  // The presentation's end-of-game values and the value the rules reset.
  void (*Presentation_ResetEndOfGameValues)();
  void (*Presentation_ResetValue)();
  // The presentation's subject (1 with its point).
  int32_t (*Presentation_GetSubjectPoint)(float out[4]);
  // 1 while a replay or highlight shows; the instant replay's point and
  // heading (1 when given).
  int32_t (*Replay_IsShowing)();
  int32_t (*Replay_GetInstantPoint)(float out[4], int32_t* heading);
  // The game settings, career mode, and the arena audio's team tests: the
  // home team's flag bit 26 or a small arena (value below 6), the away
  // team's test.
  int32_t (*GameMode_GetGameSetting)(int32_t setting);
  int32_t (*GameMode_IsCareerMode)();
  int32_t (*RosterRecord_IsHomeArenaLoud)();
  int32_t (*RosterRecord_AwayTeamPassesAudioTest)();
};
// The table is copied; null restores the world without it.
void GameType_SetCallbackServices(const GAMETYPE_CALLBACK_SERVICES* services);
const GAMETYPE_CALLBACK_SERVICES& GameType_GetCallbackServices();

// Box-score hooks: each clears the rules' pending box-score event and posts
// the actor's code. A basket: 0 while the shot is a free throw, 2 for a
// three (ball flag 0x400), else 1. A miss (only with the flag): 7 for a
// free throw, 9 for a three, else 8.
void GameType_OnBasketScored(GAME_ACTOR* actor, const GAME_BALL* ball);
void GameType_OnShotMissedEvent(GAME_ACTOR* actor, const GAME_BALL* ball, int32_t flag);
// The other codes: 6 an assist, 3 an offensive and 4 a defensive rebound,
// 5 a steal (and 10 for the player who lost the ball, when given), 10 a
// turnover, 11 a block. The rules' recorders of each call them.
constexpr int32_t GAMETYPE_BOX_OFFENSIVE_REBOUND = 3;
constexpr int32_t GAMETYPE_BOX_DEFENSIVE_REBOUND = 4;
constexpr int32_t GAMETYPE_BOX_STEAL = 5;
constexpr int32_t GAMETYPE_BOX_ASSIST = 6;
constexpr int32_t GAMETYPE_BOX_TURNOVER = 10;
constexpr int32_t GAMETYPE_BOX_BLOCK = 11;
void GameType_OnAssistEvent(GAME_ACTOR* passer);
void GameType_OnOffensiveReboundEvent(GAME_ACTOR* player);
void GameType_OnDefensiveReboundEvent(GAME_ACTOR* player);
void GameType_OnStealEvent(GAME_ACTOR* stealer, GAME_ACTOR* loser);
void GameType_OnTurnoverEvent(GAME_ACTOR* player);
void GameType_OnBlockEvent(GAME_ACTOR* blocker);

// 1 outside play type 7 while the pending award has shots left and either
// awards one shot or fewer have been taken than it awards.
int32_t GameType_HasFreeThrowsLeft();
void GameType_RecordOnlineEvent21();

// The game's end: the presentation's end-of-game values reset and overlay
// element 11 shown when it exists; the coach prompt may show again.
void GameType_OnGameEnd();
void GameType_ResetPresentationValue();
// Each frame: once a user of a court-slot-5 player pressed a button and a
// user-controlled side has its clipboard prompt on, the prompt element
// (timer 3 s, mode 2) is created once.
void GameType_ShowCoachPrompt();

// 2 during a replay or highlight, or under setting 8 outside career mode
// with a loud home arena against an away team that fails its test; 3 in
// game state 3 of period 1; else 1.
int32_t GameType_GetArenaAudioMode();
// The sideline character's focus: the instant replay's point while one
// shows, else the ball holder in game states 7, 8, 10 and 14, else the
// presentation's subject; out[0] the focus, out[1] it moved to the
// sideline (x = -762). 0 with both untouched when there is none.
int32_t GameType_GetSidelineFocus(float out[2][4]);
// The instant replay's heading while one shows, else 0x8000.
int32_t GameType_GetSidelineHeading();
