// Gameplay sounds outside the commentary: the players' foot and body
// sounds of animation events, ball sounds, whistles, buzzers and stings.
// Each cue names its sound by name hash and starts it at an actor, at the
// ball or without a position. The only state is the count of limited event
// voices (at most 10), lowered by each one's end callback. Volumes are
// 0..1. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

constexpr int32_t GAMETYPE_EVENT_VOICES = 10;

// A started sound's end callback (status, argument).
using GAMETYPE_SOUND_END = void (*)(int32_t status, void* argument);

// Handed down by the shell (the audio layer's Audio_PlaySound); null
// entries answer none and play nothing.
struct GAMETYPE_SOUND_SERVICES {
  // Starts the sound at the actor or ball (both null: no position); 1 when
  // it started (its end callback will run).
  int32_t (*play)(uint32_t hash, const GAME_ACTOR* actor, const GAME_BALL* ball, float volume, GAMETYPE_SOUND_END end,
                  void* argument);
  const GAME_ACTOR* (*camera_subject)();                        // the current view's actor; null
  int32_t (*anim_has_event)(const GAME_ACTOR* actor, int32_t event);  // 0
  int32_t (*anim_event_char)(const GAME_ACTOR* actor, int32_t event);  // event 144's character; 0
  uint32_t (*controller_flags)(const GAME_ACTOR* actor);        // 0
  int32_t (*contact_profile)(const GAME_ACTOR* actor);          // 1 for the listed contact profiles; 0
  int32_t (*anim_category)(const GAME_ACTOR* actor);            // -1
  int32_t (*buzzer_due)();                                      // a rules node in state word 1; 0
  // The bank resource of that name (kind 451795487) in the registry; 0 none.
  uint32_t (*find_bank_resource)(uint32_t name_hash);
  // The listener's sources: whether a match runs (0), the current camera's
  // heading (0x8000), and the replay camera's position and heading while a
  // replay shows (0: none).
  int32_t (*is_match_active)();
  int32_t (*camera_heading)();
  int32_t (*replay_listener)(float* position, uint16_t* heading);
};
// The position the shell plays an actor's or the ball's sound at (null:
// no position).
const float* GameType_GetSoundPosition(const GAME_ACTOR* actor, const GAME_BALL* ball);
GAMETYPE_SOUND_SERVICES& GameType_GetSoundServices();
void GameType_ResetSoundServices();

// The sound of an animation code 65..135 (0 for 68..117 and codes outside).
uint32_t GameType_GetAnimSoundCode(int32_t code);
int32_t GameType_GetEventVoiceCount();
void GameType_ResetEventVoices();

void GameType_PlayAnimEventSound(GAME_ACTOR* actor, int32_t code);
void GameType_PlayLimitedSound(GAME_ACTOR* actor, uint32_t hash);
void GameType_PlayVoiceCue(GAME_ACTOR* actor);
void GameType_PlayStepSound(GAME_ACTOR* actor);
void GameType_PlayStepPairSound(GAME_ACTOR* actor);
void GameType_PlayBodySound(GAME_ACTOR* actor);
void GameType_PlayBodySound2(GAME_ACTOR* actor);
void GameType_PlayCueUnlessEvent121(GAME_ACTOR* actor);
void GameType_PlayCueUnlessEvent122(GAME_ACTOR* actor);
// The bounce's volume: held 0.7 + 0.3 x random; loose by bounce count.
float GameType_GetLooseBounceVolume(int32_t bounces);
void GameType_PlayBallBounce(GAME_BALL* ball);
void GameType_PlayContactSound(GAME_BALL* ball, GAME_ACTOR* actor);
void GameType_PlayFarCue(GAME_ACTOR* actor, const GAME_ACTOR* target, const float point[3]);
void GameType_PlayBallCue(GAME_BALL* ball);
void GameType_PlayTurnoverCue(GAME_BALL* ball);
void GameType_PlayWhistle();
void GameType_PlayDunkContestSting();
void GameType_PlayShotClockBuzzer();
void GameType_PlayPeriodCue(int32_t value);
void GameType_PlayPeriodCue2(int32_t value);
void GameType_PlayAICue();
// The presentation scripts' entries: the bank named name + "_01" when
// such a resource exists (0 none); the sound of the upper-case name hash.
uint32_t GameType_FindSoundBank(const char16_t* name);
void GameType_PlayNamedSound(const char16_t* name);
