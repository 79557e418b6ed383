// The mentor: a voice that menu screens drive. Its lines come from two
// speech sets of the loaded packages, set A (a bank and an index) and set
// B (a bank and a mapping table), and play on the mentor's own stream,
// "SpeechMentor". While the mentor speaks the menu music is ducked to 0.3
// of its level with half-second ramps (the mix reads the duck level). A
// line is asked by its number: set A's takes first, else set B's rows of
// category 0. Main thread.
#pragma once
#include <cstdint>

constexpr uint32_t MENTOR_SET_A = 0x801562DEu;
constexpr uint32_t MENTOR_SET_B = 0xA7FFD99Fu;
constexpr float MENTOR_DUCKED_LEVEL = 0.3f;

using MENTOR_CALLBACK = void (*)(void* argument);
struct SEQUENCE_STREAM;

// Finds the two sets; without bank or index A the mentor stays disabled.
void Audio_StartMentorSpeech();
// Closes the stream and lets the sets go; the mentor is disabled.
void Audio_StopMentorSpeech();
// Remembers the end callback and resumes the stream when it is paused.
void Audio_ResumeMentorSpeech(void* argument, MENTOR_CALLBACK callback);
// Called once when the line being played passes its middle (state 2).
void Audio_SetMentorProgressCallback(void* argument, MENTOR_CALLBACK callback);
int32_t Audio_IsMentorEnabled();
// 0 finished, 1 playing, 2 past its middle, 3 waiting.
int32_t Audio_GetMentorState();
float Audio_GetMentorRemaining();
float Audio_GetMentorDuckLevel();
const SEQUENCE_STREAM* Audio_GetMentorStream();
void Audio_UpdateMentorSpeech(float dt);

// The menu screens' spoken line: the line's take (not repeating within the
// sets' game) plays on the mentor stream in place of any line before it;
// the callback is its end callback. 1 when it started.
int32_t Audio_PlayMentorLine(int32_t line, void* argument, MENTOR_CALLBACK callback);
// The seconds of the line started last while it plays, 0 when the mentor
// is off or silent.
float Audio_GetMentorLineDuration();
