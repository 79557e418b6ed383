#include "audio/system/replay_channels.h"

#include <cstring>

#include "audio/system/audio_services.h"

namespace replay_channels_local {
int32_t playback = 0;
}  // namespace replay_channels_local
namespace RC = replay_channels_local;

void Audio_LinkReplayChannel(AUDIO_REPLAY_CHANNEL* channel) {
  const AUDIO_SERVICES& sv = Audio_GetServices();
  if (channel && sv.Replay_LinkClip) sv.Replay_LinkClip(channel);
}

int Audio_CaptureReplayRecord(AUDIO_REPLAY_CHANNEL* channel, const void* record) {
  const AUDIO_SERVICES& sv = Audio_GetServices();
  if (!channel || !record || RC::playback || !sv.Replay_ReserveCaptureData) return 0;
  void* area = sv.Replay_ReserveCaptureData(channel, channel->size);
  if (!area) return 0;
  std::memcpy(area, record, size_t(channel->size));
  return 1;
}

void Audio_PlayReplayRecord(const AUDIO_REPLAY_CHANNEL* channel, const void* record, int32_t skip) {
  if (!channel || !channel->playback || !record) return;
  Audio_BeginReplayPlayback();
  channel->playback(record, skip);
  Audio_EndReplayPlayback();
}

void Audio_BeginReplayPlayback() { ++RC::playback; }
void Audio_EndReplayPlayback() {
  if (RC::playback > 0) --RC::playback;
}
int32_t Audio_IsReplayPlayback() { return RC::playback > 0 ? 1 : 0; }

int32_t Audio_IsReplayAudioMuted() {
  const AUDIO_SERVICES& sv = Audio_GetServices();
  const bool instant = sv.Replay_IsInstantReplayActive && sv.Replay_IsInstantReplayActive();
  const bool with_audio = sv.Replay_IsReplayAudioOn && sv.Replay_IsReplayAudioOn();
  const bool muting = sv.Replay_IsReelMakerMuting && sv.Replay_IsReelMakerMuting();
  return (instant && !with_audio) || muting ? 1 : 0;
}
