// The replay side of the timed capture marks (the table and its expiry and
// stoppage close are gameplay's, gameplay/coach/capture_marks.h): the
// offer of an actor's current animation, the scheduled add, the
// withdrawal, the per-actor queries the scripts read, the clear at match
// start and end, and the per-frame tick. Marks are taken only while the
// recorder records (Replay_IsCapturing). Main thread only.
#pragma once
#include <cstdint>

struct CaptureMark;
struct GAME_ACTOR;

// Seconds: the kept maximum of the recordings, never below 10.
float Replay_GetCaptureLength();

// The new open mark, or null (not capturing, or all 16 in use). Earlier
// marks of the actor, kind and class are freed first when the class is 9 or
// 10 or when they hold the actor's current animation. Appends event 111.
CaptureMark* Replay_OpenActionRecord(int32_t kind, int32_t mark_class, GAME_ACTOR* actor, int32_t priority,
                                    int32_t hint_a, int32_t hint_b, int32_t hint_c);
// Players and bench players only; at an expired game clock the priority is
// at least 100.
CaptureMark* Replay_OfferAnimationCapture(GAME_ACTOR* actor, int32_t mark_class, int32_t priority);
void Replay_AddActionRecord(int32_t kind, int32_t mark_class, GAME_ACTOR* actor, float start, float end,
                                int32_t priority, int32_t hint_a, int32_t hint_b, int32_t hint_c);
// The withdrawal of the actor's open marks of the kind and class (every
// actor's for classes 9 and 10): too short ones are freed, the others
// closed with one event 112 each.
void Replay_CloseActionRecords(int32_t kind, int32_t mark_class, GAME_ACTOR* actor, GAME_ACTOR* partner);
// The actor's first in-use mark in table order; 0 for none or a null actor.
int32_t Replay_GetCaptureMarkPriority(const GAME_ACTOR* actor);
int32_t Replay_GetCaptureMarkHintA(const GAME_ACTOR* actor);
int32_t Replay_GetCaptureMarkHintB(const GAME_ACTOR* actor);
int32_t Replay_GetCaptureMarkHintC(const GAME_ACTOR* actor);
void Replay_ClearCaptureMarks();
// Appends a director event of the id whose two payload parts each hold a
// 32-bit 0 (the marks' events 111 and 112).
void Replay_AppendZeroEvent(int32_t id);
// Expiry over the capture length, then the reached starts and ends stamped.
void Replay_TickCaptureMarks();
// Ends an open capture record of the kind and channel for the actor; no
// capture record is opened through this entry yet, so there is none to end.
void Replay_FindCaptureRecord(int32_t kind, int32_t channel, GAME_ACTOR* actor, int32_t flags);
