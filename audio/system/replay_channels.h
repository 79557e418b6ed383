// The audio code's replay capture channels: each names its records by a
// two-letter tag and a fixed size, copies a record into the frame being
// captured and plays one back when the replay reaches it. While a
// playback runs, nothing is captured again. Main thread.
#pragma once
#include <cstdint>

using AUDIO_REPLAY_PLAYBACK = void (*)(const void* record, int32_t skip);

struct AUDIO_REPLAY_CHANNEL {
  char tag[2];
  int32_t size;
  AUDIO_REPLAY_PLAYBACK playback;
};

// Links the channel into the replay system's clip list.
void Audio_LinkReplayChannel(AUDIO_REPLAY_CHANNEL* channel);
// 1 when the record went into the captured frame; 0 while nothing
// captures or while a replayed record plays.
int Audio_CaptureReplayRecord(AUDIO_REPLAY_CHANNEL* channel, const void* record);
// What the replay system calls for each captured record it reaches.
void Audio_PlayReplayRecord(const AUDIO_REPLAY_CHANNEL* channel, const void* record, int32_t skip);
// The playbacks mark their run (nested calls count).
void Audio_BeginReplayPlayback();
void Audio_EndReplayPlayback();
// 1 while a replayed record plays.
int32_t Audio_IsReplayPlayback();
// 1 while an instant replay plays without its audio flag, or the reel
// maker mutes replayed game sounds.
int32_t Audio_IsReplayAudioMuted();
