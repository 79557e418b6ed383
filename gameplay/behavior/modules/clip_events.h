// The behaviour modules' part of the animation-event kind table: the
// handlers that post cues for the behaviours into the actor's animation
// state (the side hand and side value words, the event mark, state flag
// bits, the slot word, the on-court players' event timers), hand the HORSE
// aim and the dunk-contest prompts to the game type, start crowd cues and
// raise script game event 246; and the callbacks the animation runtime,
// the situation goals and the player model take from the same modules.
//
// BEHAVIOR_EVENT_ROWS are rows in the player rows' form (class byte and
// the payload words each handler reads); the kind table's builder takes
// them with the player subsystem's. A mirrored clip (ANIM_CLIP_MIRRORED)
// swaps the side of events 83, 84 and 98. A null actor or an actor without
// a state record is left alone. Main thread only.
#pragma once
#include <cstdint>
#include <iterator>

#include "gameplay/players/events/event_handlers.h"

struct KZMATRIX;

// 4: the side hand word events 83 and 84 write.
constexpr int32_t BEHAVIOR_SIDE_HAND_MARK = 4;
constexpr float BEHAVIOR_EVENT_TIMER_SET = 5.0f;
constexpr int32_t BEHAVIOR_SCRIPT_EVENT_CLIP_STEP = 246;

void Anim_OnHorseAimEvent(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Anim_OnSetStateBit13(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
// The right side's hand word (the left side's when mirrored) := 4; event
// 84 the other way round.
void Anim_OnSideMarkA(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Anim_OnSideMarkB(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Anim_OnSetEventMark(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
// Payload: the value index (beyond the table: nothing happens) and the
// side (0 the first side value word, any other the second).
void Anim_OnSetSideValue(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
// On-court players only: 106 first timer 5, 107 first timer 0, 108 second
// timer 5.
void Anim_OnPlayerTimerEvent(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Anim_OnContestPromptEvent(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Anim_OnContestInputEvent(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
// Slot word 0 for argument 0, 4 for 1, 5 for any other.
void Anim_OnSetSlotWord(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Anim_OnClearStateBit6(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Anim_OnSetStateBit6(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
// On-court players of the first team record. Payload: the cue value, the
// cue, the second cue word.
void Anim_OnCrowdCueEvent(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Anim_OnRaiseScriptEvent(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);

// In ascending id order; the class byte is the kind table's call mode.
inline constexpr PLAYER_EVENT_ROW BEHAVIOR_EVENT_ROWS[] = {
    {3, 0, 1, &Anim_OnHorseAimEvent},       {71, 0, 0, &Anim_OnSetStateBit13},
    {83, 2, 0, &Anim_OnSideMarkA},          {84, 2, 0, &Anim_OnSideMarkB},
    {97, 2, 1, &Anim_OnSetEventMark},       {98, 0, 2, &Anim_OnSetSideValue},
    {106, 2, 0, &Anim_OnPlayerTimerEvent},  {107, 2, 0, &Anim_OnPlayerTimerEvent},
    {108, 2, 0, &Anim_OnPlayerTimerEvent},  {118, 2, 0, &Anim_OnContestPromptEvent},
    {119, 2, 0, &Anim_OnContestPromptEvent}, {120, 2, 0, &Anim_OnContestPromptEvent},
    {121, 2, 0, &Anim_OnContestPromptEvent}, {122, 2, 0, &Anim_OnContestPromptEvent},
    {123, 2, 0, &Anim_OnContestPromptEvent}, {124, 2, 0, &Anim_OnContestPromptEvent},
    {125, 2, 0, &Anim_OnContestPromptEvent}, {126, 2, 0, &Anim_OnContestPromptEvent},
    {127, 2, 0, &Anim_OnContestPromptEvent}, {128, 2, 0, &Anim_OnContestPromptEvent},
    {129, 2, 0, &Anim_OnContestPromptEvent}, {130, 2, 0, &Anim_OnContestPromptEvent},
    {131, 2, 0, &Anim_OnContestPromptEvent}, {132, 2, 0, &Anim_OnContestPromptEvent},
    {133, 2, 0, &Anim_OnContestPromptEvent}, {134, 2, 0, &Anim_OnContestPromptEvent},
    {135, 2, 0, &Anim_OnContestPromptEvent}, {136, 2, 0, &Anim_OnContestPromptEvent},
    {137, 2, 0, &Anim_OnContestPromptEvent}, {138, 2, 0, &Anim_OnContestInputEvent},
    {151, 0, 1, &Anim_OnSetSlotWord},       {152, 2, 0, &Anim_OnClearStateBit6},
    {153, 2, 0, &Anim_OnSetStateBit6},      {156, 2, 3, &Anim_OnCrowdCueEvent},
    {163, 0, 0, &Anim_OnRaiseScriptEvent},
};
static_assert(std::size(BEHAVIOR_EVENT_ROWS) == 35, "the behaviour modules' event ids");
static_assert(Player_AreEventRowsOrdered(BEHAVIOR_EVENT_ROWS), "ascending ids with handlers");

// The payload words a behaviour handler reads for an id; 0 for any other.
int32_t Behavior_GetEventPayloadWords(int32_t id);

// Resets the actor's playback (no clip) when its layer A plays that clip.
void Anim_OnClipIdCallback(GAME_ACTOR* actor, const ANIM_CLIP* clip);

// The player model's pose: the 21 joint matrices of the actor's current
// pose, each joint's axes scaled by the player's height (through the
// module services; unscaled without a player model), and the model root
// from the actor's physics position. 0 without a pose or physics.
constexpr int32_t BEHAVIOR_MODEL_JOINTS = 21;
struct BEHAVIOR_MODEL_POSE {
  float root[4];  // written: the actor's physics position
};
int32_t Player_BuildPoseMatrices(GAME_ACTOR* actor, BEHAVIOR_MODEL_POSE* model, KZMATRIX* joints);
