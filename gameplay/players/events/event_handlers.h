// The animation-event handlers of the player subsystem: the event-kind
// table of gameplay/anim calls them with (event, clip, actor) when playback
// passes an event. They set and clear bits of the actor's two gameplay flag
// words, write the side-contact codes, mark the held ball, start controller
// vibration and hand sounds, director and script events up through a
// services table (an entry left null does nothing). A mirrored clip
// (ANIM_CLIP_MIRRORED) swaps sides and hands wherever a handler has two.
// The random sound events 65..67 share one 0.6 s timer across all actors.
// A null actor or an actor without a state record is left alone. Main
// thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct ANIM_EVENT;
struct ANIM_STATE;
struct GAME_ACTOR;

// The clip's second flag word (word C) bit 14: events 65..67 always play.
constexpr uint32_t PLAYER_CLIP_ALWAYS_SOUND = 1u << 14;
constexpr float PLAYER_RANDOM_SOUND_GAP = 0.6f;

struct PLAYER_EVENT_SERVICES {
  // The game type's sound hook on the actor.
  void (*play_sound)(GAME_ACTOR* actor, uint32_t sound_hash);
  // The presentation's audio shot-type and shot-fanciness events, and its
  // pending shooter.
  void (*post_audio_shot_type)(GAME_ACTOR* actor, int32_t value);
  void (*post_shot_fanciness)(GAME_ACTOR* actor, int32_t value);
  void (*set_pending_shooter)(GAME_ACTOR* actor);
  // Script game events, plain and with evaluation.
  void (*raise_script_event)(int32_t event);
  void (*raise_script_event_ex)(int32_t event);
  // The started game type's kind, -1 while none has started, and its
  // event-346 hook.
  int32_t (*game_type_kind)();
  void (*run_event346_hook)();
  // Bit 0 of the replay flag word: the actor's motion restarted.
  void (*mark_replay_restart)(GAME_ACTOR* actor);
};
void Player_SetEventServices(const PLAYER_EVENT_SERVICES* services);

// The gameplay time of the last random sound of events 65..67, shared by
// all actors: forgotten here (the next one may play at once).
void Player_ResetEventSoundTimer();

// Nothing when busy bit 0x20 is set; a player sets the shared busy-seen
// flag; with bit 0x40 it clears 0x20, otherwise clears both hand bits and
// sets 0x20.
void Anim_MarkOnce(GAME_ACTOR* actor);
int32_t Anim_GetBusySeen();
void Anim_ClearBusySeen();

// The shot-information mappings; -1 posts nothing.
int32_t Player_MapShotInfoType(int32_t shot_type, int32_t in_category_26);
int32_t Player_MapShotFanciness(int32_t value);

void Player_EventEndCategory0d(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventClearFlag2InCategory24(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventClearFlag1InCategory24(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventSetHand(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventPlantFirst(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventPlantSecond(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventPhaseStart(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventSetFlag2000000(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventClearFlag2000000(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventClearFlag2Bit10(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventSetFlag2Bit10(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventStampCategory27(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventSound1566f99d(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventNoEffect(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventSoundB931fbb0(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventSoundA150dedb(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventSound38d83a94(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventRumble(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventSideCode2(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventSideCode5(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventSideCode6(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventSideCode3(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventSideCode1(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
// Frame step: the side-contact words live one frame, except under a clip
// whose word C has bit 30 (the clip holds its contact).
void Player_ClearStateScratch();
void Player_EventTouchFirst(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventTouchSecond(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventTouchRelease(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventMarkBall10000000(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
// Players: the appearance block's restart request and the replay mark.
void Player_EventRestartMotion(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventTeamRumbleFixed(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventAudioShotInfo(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventAudioShotType(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventMarkBall6000000(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventUnmarkBall6000000(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventBusyStep(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventMarkBall2000000(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventUnmarkBall2000000(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventScriptEvent236(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventScriptEvent347(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventScriptEvent346(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
