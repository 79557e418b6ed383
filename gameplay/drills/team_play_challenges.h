// The team-play challenge kinds: FASTBREAK (sides by the stage pair),
// SCREEN_AND_ROLL (roles by the open stage) and FULL_COURT_PRESSURE (sides
// by the parity of the attempts left, shot-clock values A and B). Their
// words are typed views of the drill scratch block. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

// What the kinds ask of the player AI and the overlays; a null entry does
// nothing.
struct TEAM_PLAY_CHALLENGE_SERVICES {
  void (*Behavior_PushScreenAndRoll)(GAME_ACTOR* actor);
  void (*CourtEval_SetMatchup)(GAME_ACTOR* defender, GAME_ACTOR* attacker);
  void (*Overlay_PlayDrillBanner)(int32_t banner);
};
void GameType_SetTeamPlayChallengeServices(const TEAM_PLAY_CHALLENGE_SERVICES* services);
const TEAM_PLAY_CHALLENGE_SERVICES& GameType_GetTeamPlayChallengeServices();

void GameType_InstallFastbreakChallenge();
// The attempt start: 8-second shot clock held, the break's coach settings,
// the ball to the attacking side's first player on the court.
void GameType_StartFastbreakAttempt();
void GameType_InstallScreenAndRollChallenge();
void GameType_InstallFullCourtPressureChallenge();

// The stage's bonus flag (FASTBREAK 0x200 even, 0x400 odd; SCREEN_AND_ROLL
// 0x40, 0x80, 0x100); 0 when no stage is left.
uint32_t GameType_GetFastbreakFlag();
uint32_t GameType_GetScreenAndRollFlag();
// FULL_COURT_PRESSURE's side: flag 0x400 with sign +1 (the trainee's team
// presses) for an even count of attempts left, else 0x200 and -1.
uint32_t GameType_GetPressureSide(int32_t* sign);

void GameType_OnFastbreakRestart(int32_t phase);
// Play resumed: the held shot clock released, the handler's side breaks.
void GameType_OnFastbreakPlayResumed();
// A shot-clock violation scores 28; a dropped ball in live play goes loose.
void GameType_UpdateFastbreakFrame(float dt);
void GameType_OnFastbreakEvent(int32_t event);  // 19 steal, 20 block, 3 miss
void GameType_OnFastbreakMadeBasket(GAME_BALL* ball, GAME_ACTOR* shooter);

void GameType_StartScreenAndRollAttempt();
void GameType_OnScreenAndRollPick(GAME_ACTOR* screener, GAME_ACTOR* screened, int32_t a, int32_t b);
void GameType_OnScreenAndRollEvent(int32_t event);  // 19, 20, 3, 28
// The attempt's role of a player: 0 ball handler, 1 screener, 2 defender,
// -1 any other; the handler's partner for the screener and the defender.
int32_t GameType_GetScreenAndRollRole(const GAME_ACTOR* actor);
GAME_ACTOR* GameType_GetScreenAndRollActor(int32_t role);

void GameType_StartFullCourtPressureAttempt();
void GameType_UpdateFullCourtPressureFrame(float dt);
// An outcome with its shot-clock amount (see the source) and event.
void GameType_OnPressureOutcome(int32_t event);
