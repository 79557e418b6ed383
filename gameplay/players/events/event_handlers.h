// The animation-event handlers of the player subsystem: the event-kind
// table of gameplay/anim calls them with (event, clip, actor) when playback
// passes an event. They set and clear bits of the actor's two gameplay flag
// words, write the side-contact codes and the touch record, mark the held
// ball, start controller vibration, clear contact chains, link actors into
// the court effect slots, and hand sounds, crowd calls, moments, court-side
// and arena effects, director and script events up through a services
// table (an entry left null does nothing: that subsystem has no content
// yet). A mirrored clip (ANIM_CLIP_MIRRORED) swaps sides and hands wherever
// a handler has two. The random sound events 65..67 share one 0.6 s timer
// across all actors. A null actor or an actor without a state record is
// left alone; a missing payload reads as zero words. Main thread only.
//
// PLAYER_EVENT_ROWS is this subsystem's part of the event-kind table: one
// row per event id with its class byte (the kind table's tail-skippable
// bit, which the table's builder checks against its own flags) and the
// payload words its handler reads (the clip check refuses a clip whose
// payload for that id is shorter).
#pragma once
#include <cstdint>
#include <iterator>

#include "gameplay/anim/clip/anim_clip.h"

struct ANIM_STATE_DESC;

// The clip's second flag word (word C) bit 14: events 65..67 always play.
constexpr uint32_t PLAYER_CLIP_ALWAYS_SOUND = 1u << 14;
constexpr float PLAYER_RANDOM_SOUND_GAP = 0.6f;

// The presentation moment event 1 starts and the court-side effect event
// 33 asks for.
constexpr int32_t PLAYER_TOUCH_MOMENT = 9;
constexpr int32_t PLAYER_TOUCH_EFFECT = 3;
// Event 141 of kind 1 colours the effect of this scene parameter.
constexpr uint32_t PLAYER_EFFECT_SCENE = 0x9015351fu;
constexpr uint32_t PLAYER_EFFECT_COLOUR_PARAMETER = 0xbd9df2aeu;

// The special touch state: while an actor is in it, events 33 and 87..89
// keep its touch record (flag, data word, time) and event 1 starts the
// touch moment. No module gives its routines or switches an actor into it
// yet; here only its identity is compared, so no actor is in it.
extern const ANIM_STATE_DESC Player_TouchState;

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
  // The game type's presentation moments (camera, overlays, game-speed
  // ramp), started with the event's data word.
  void (*start_moment)(int32_t moment, uint32_t data);
  // The arena's court-side effect module: an effect for a controller slot
  // (-1 none) and the actor's touch word.
  void (*request_court_effect)(int32_t effect, int32_t controller_slot, uint32_t touch_word);
  // The crowd's named call (by its name hash) on the actor.
  void (*play_crowd_call)(GAME_ACTOR* actor, uint32_t call);
  // The court-side effect of event 139 (the pressbook's photo of the
  // acting actor): run one now for the actor and the event; 1 when it may
  // start (null: none may).
  void (*run_court_effect)(uint32_t effect, GAME_ACTOR* actor, const ANIM_EVENT* event);
  int32_t (*may_start_court_effect)(uint32_t effect, GAME_ACTOR* actor, const ANIM_EVENT* event);
  // The shell's game-time timers: the callback runs once after the seconds
  // with the argument; -1 when it could not be scheduled.
  int32_t (*add_timed_callback)(void (*callback)(uint32_t argument), float seconds, uint32_t argument);
  // The franchise engine's arena effects: one spawned at a world point, and
  // their colour (red, green, blue, alpha in 0..1).
  void (*spawn_arena_effect)(int32_t index, const float point[4]);
  void (*set_arena_effect_colour)(const float colour[4]);
  // The presentation's scene colour parameter.
  void (*set_scene_colour)(uint32_t scene, uint32_t parameter, const float colour[4]);
  // The arena's mascot prop effects.
  void (*start_mascot_effect)(GAME_ACTOR* mascot, int32_t effect);
  int32_t (*is_mascot_effect_running)(GAME_ACTOR* mascot);
  void (*stop_mascot_effect)(GAME_ACTOR* mascot);
};
void Player_SetEventServices(const PLAYER_EVENT_SERVICES* services);
const PLAYER_EVENT_SERVICES& Player_GetEventServices();

// The gameplay time of the last random sound of events 65..67, shared by
// all actors: forgotten here (the next one may play at once).
void Player_ResetEventSoundTimer();

// Nothing when busy bit 0x20 is set; a player sets the shared busy-seen
// flag; with bit 0x40 it clears 0x20, otherwise clears both hand bits and
// sets 0x20.
void Anim_MarkOnce(GAME_ACTOR* actor);
// Ends the busy state: clears both busy bits (0x20 and 0x40).
void Anim_EndBusy(GAME_ACTOR* actor);
// Ends the phase of flag bit 5 at a shot or pass-throw start: clears bits
// 5, 7 and 8 of the first flag word, sets bit 6 and stamps the gameplay
// time as the state's stamp.
void Anim_EndFlag5Phase(GAME_ACTOR* actor);
int32_t Anim_GetBusySeen();
void Anim_ClearBusySeen();

// The shot-information mappings; -1 posts nothing.
int32_t Player_MapShotInfoType(int32_t shot_type, int32_t in_category_26);
int32_t Player_MapShotFanciness(int32_t value);

// The court effect slot (0..3) of an effect kind of events 141 and 142, -1
// for a kind without one.
int32_t Player_GetEffectKindSlot(int32_t kind);

void Player_EventStartMoment(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventEndCategory0d(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventClearFlag2InCategory24(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventClearFlag1InCategory24(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventSetHand(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventPlantFirst(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventPlantSecond(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventPhaseStart(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
// Nothing for a clip that also has event 34.
void Player_EventRequestTouch(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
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
// Payload: the call's name hash, the player-name hash (0: no player).
void Player_EventCrowdCall(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
// Players: the appearance block's restart request and the replay mark.
void Player_EventRestartMotion(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
// Payload: group, index, duration (float). A group above 0 is the effect
// row itself, on the actor; group 0 gives the others of the actor's team
// effect 0, 1 or 2 by the index and the actor effect 7, 8 or 9.
void Player_EventTeamRumble(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventTeamRumbleFixed(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventAudioShotInfo(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
// Payload: the effect, the delay (float seconds).
void Player_EventScheduleEffect(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
// Payload: the effect index, the joint (0..20), the offset x, y, z (floats).
void Player_EventSpawnEffect(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
// Payload: the effect kind. The mascot's effect follows its court slot.
void Player_EventEffectOn(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventEffectOff(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventAudioShotType(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventClearContactChain(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventMarkBall6000000(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventUnmarkBall6000000(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventBusyStep(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventMarkBall2000000(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventUnmarkBall2000000(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventScriptEvent236(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventScriptEvent347(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_EventScriptEvent346(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);

// ------------------------------------------------- the table rows

// Class byte 2: the event does not keep a clip's tail from being skipped.
constexpr uint32_t PLAYER_EVENT_CLASS_TAIL = 2u;
static_assert(PLAYER_EVENT_CLASS_TAIL == ANIM_EVENT_TAIL_SKIPPABLE, "the kind table's class bit");

struct PLAYER_EVENT_ROW {
  int32_t id;
  uint32_t event_class;  // 0 or PLAYER_EVENT_CLASS_TAIL
  int32_t payload_words;
  ANIM_EVENT_HANDLER handler;
};

constexpr int32_t PLAYER_EVENT_ROW_COUNT = 66;
// In ascending id order.
inline constexpr PLAYER_EVENT_ROW PLAYER_EVENT_ROWS[] = {
    {1, 0, 1, &Player_EventStartMoment},
    {8, 0, 0, &Player_EventEndCategory0d},
    {9, 0, 0, &Player_EventClearFlag2InCategory24},
    {12, 0, 0, &Player_EventClearFlag1InCategory24},
    {15, 0, 0, &Player_EventSetHand},
    {16, 0, 0, &Player_EventSetHand},
    {17, 0, 0, &Player_EventSetHand},
    {23, 2, 0, &Player_EventPlantFirst},
    {24, 2, 0, &Player_EventPlantSecond},
    {27, 2, 0, &Player_EventPhaseStart},
    {33, 0, 0, &Player_EventRequestTouch},
    {36, 0, 0, &Player_EventSetFlag2000000},
    {37, 0, 0, &Player_EventClearFlag2000000},
    {46, 0, 0, &Player_EventClearFlag2Bit10},
    {47, 0, 0, &Player_EventSetFlag2Bit10},
    {49, 0, 0, &Player_EventStampCategory27},
    {59, 2, 0, &Player_EventSound1566f99d},
    {60, 2, 0, &Player_EventSound1566f99d},
    {61, 2, 0, &Player_EventSound1566f99d},
    {62, 2, 0, &Player_EventNoEffect},
    {63, 2, 0, &Player_EventNoEffect},
    {64, 2, 0, &Player_EventNoEffect},
    {65, 2, 0, &Player_EventSoundB931fbb0},
    {66, 2, 0, &Player_EventSoundA150dedb},
    {67, 2, 0, &Player_EventSound38d83a94},
    {68, 2, 0, &Player_EventRumble},
    {69, 2, 0, &Player_EventRumble},
    {70, 2, 0, &Player_EventRumble},
    {75, 2, 0, &Player_EventSideCode2},
    {76, 2, 0, &Player_EventSideCode2},
    {77, 2, 0, &Player_EventSideCode5},
    {78, 2, 0, &Player_EventSideCode5},
    {79, 2, 0, &Player_EventSideCode6},
    {80, 2, 0, &Player_EventSideCode6},
    {81, 2, 0, &Player_EventSideCode3},
    {82, 2, 0, &Player_EventSideCode3},
    {85, 2, 0, &Player_EventSideCode1},
    {86, 2, 0, &Player_EventSideCode1},
    {87, 2, 1, &Player_EventTouchFirst},
    {88, 2, 1, &Player_EventTouchSecond},
    {89, 2, 0, &Player_EventTouchRelease},
    {90, 2, 0, &Player_EventMarkBall10000000},
    {101, 2, 2, &Player_EventCrowdCall},
    {109, 0, 0, &Player_EventRestartMotion},
    {110, 2, 3, &Player_EventTeamRumble},
    {111, 2, 0, &Player_EventTeamRumbleFixed},
    {112, 2, 0, &Player_EventTeamRumbleFixed},
    {113, 2, 0, &Player_EventTeamRumbleFixed},
    {114, 2, 0, &Player_EventTeamRumbleFixed},
    {115, 2, 0, &Player_EventTeamRumbleFixed},
    {116, 2, 0, &Player_EventTeamRumbleFixed},
    {117, 2, 2, &Player_EventAudioShotInfo},
    {139, 2, 2, &Player_EventScheduleEffect},
    {140, 2, 5, &Player_EventSpawnEffect},
    {141, 2, 1, &Player_EventEffectOn},
    {142, 2, 1, &Player_EventEffectOff},
    {144, 2, 1, &Player_EventAudioShotType},
    {145, 2, 0, &Player_EventClearContactChain},
    {154, 0, 0, &Player_EventMarkBall6000000},
    {155, 0, 0, &Player_EventUnmarkBall6000000},
    {158, 2, 0, &Player_EventBusyStep},
    {159, 2, 1, &Player_EventMarkBall2000000},
    {160, 2, 0, &Player_EventUnmarkBall2000000},
    {166, 0, 0, &Player_EventScriptEvent236},
    {173, 0, 0, &Player_EventScriptEvent347},
    {174, 0, 0, &Player_EventScriptEvent346},
};
static_assert(std::size(PLAYER_EVENT_ROWS) == static_cast<size_t>(PLAYER_EVENT_ROW_COUNT), "one row per event id of the handlers");

// 1 when the rows' ids ascend strictly inside the kind table and each row
// has a handler, a class byte of 0 or 2 and a payload of 0..8 words.
template <size_t N>
constexpr bool Player_AreEventRowsOrdered(const PLAYER_EVENT_ROW (&rows)[N]) {
  int32_t last = -1;
  for (const PLAYER_EVENT_ROW& r : rows) {
    if (r.id <= last || r.id >= ANIM_EVENT_KIND_COUNT || !r.handler || r.payload_words < 0 ||
        r.payload_words > 8 || (r.event_class != 0 && r.event_class != PLAYER_EVENT_CLASS_TAIL))
      return false;
    last = r.id;
  }
  return true;
}
static_assert(Player_AreEventRowsOrdered(PLAYER_EVENT_ROWS), "ascending ids with handlers");

// The payload words the player handlers (these and the category handlers)
// read for an event id; 0 for any other id.
int32_t Player_GetEventPayloadWords(int32_t id);
