// The career press conference: reporters' questions and the player's
// answers from the "pressconf" bank and index, on six channels (0-4 start
// together, 5 alone), each a stream with a sequence being prepared. A
// channel is filled with every take of a line (the consecutive parts of
// one passage); the scene marks the channel whose speaker is shown and is
// told which recording starts, a fifteenth of a second before its samples
// play, so that the actor can animate. The soundtrack fades out and pauses
// for the scene; a room tone loops under it. Main thread.
#pragma once
#include <cstdint>

#include "audio/sound/sound_handle.h"
#include "audio/streams/sequence_stream.h"

constexpr int32_t PRESS_CONFERENCE_CHANNELS = 6;
constexpr uint32_t PRESS_ROOM_TONE_CONTEXT = 0xB972EE64u;
constexpr uint32_t PRESS_ROOM_TONE_SOUND = 0x04CCECF3u;
constexpr float PRESS_LIP_SYNC_STEP_SECONDS = 1.0f / 15.0f;

using PRESS_CALLBACK = void (*)(void* argument);

struct PRESS_CONFERENCE_CHANNEL {
  SEQUENCE_STREAM stream;
  AUDIOSTREAM_SEQUENCE prepared;
};

void Audio_StartPressConference();
void Audio_StopPressConference();
int32_t Audio_IsPressConferenceEnabled();
// Appends take 1, 2, ... of the line (variant 0) until one is missing; the
// takes appended.
int32_t Audio_FillPressConferenceChannel(int32_t line, int32_t channel);
void Audio_StartPressConferenceLines(PRESS_CALLBACK progress, void* argument);
void Audio_StartPressConferenceLastChannel(PRESS_CALLBACK progress, void* argument);
void Audio_TalkPressConferenceChannel(int32_t channel, PRESS_CALLBACK end, void* argument);
void Audio_StopPressConferenceLines();
void Audio_ResetPressConferenceChannels();
void Audio_ResetPressConferenceLastChannel(int32_t fade);
float Audio_GetPressConferenceRemaining(int32_t channel);
PRESS_CONFERENCE_CHANNEL* Audio_GetPressConferenceChannel(int32_t index);
// -1 when no channel talks.
int32_t Audio_GetTalkingPressConferenceChannel();
int32_t Audio_GetPressConferenceState();
void Audio_UpdatePressConference(float dt);
const SOUND_HANDLE* Audio_GetPressRoomTone();
