/*
 * Gathers a record for each tracked speech line into one static block and passes it to the online
 * upload callback. Audio_BeginSpeechTracking clears the block and decides whether tracking is on,
 * Audio_TrackSpeechLine appends records while it is, and Audio_EndSpeechTracking sends the header
 * with the filled records. The end leaves the block untouched, so Audio_GetSpeechTracking still
 * shows the last match until the next begin.
 */
#include "audio/speech/speech_tracking.h"

#include <cstring>

#include "audio/speech/commentary_player.h"
#include "audio/streams/stream_sequence.h"
#include "audio/system/audio_services.h"
#include "engine/hash/name_hash.h"
#include "engine/text/format.h"
#include "gameplay/actors/team/game_intensity.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "platform/time.h"

const uint32_t Audio_TrackedSpeechStreams[SPEECH_TRACKING_STREAMS] = {
    0x92e416d8, 0xf3577c72, 0x68c63e64, 0x76150c47, 0x1e03f144,
    0xc0a0e467, 0x5b31a671, 0xbbb3b532, 0xe11fb290, 0xdcb87111};

namespace speech_tracking_local {

constexpr uint32_t kSwitchKey = 0xfa004ac9;
constexpr uint32_t kUploadKeys[4] = {0x8cbf31a5, 0, 0, 0x031f334d};

SPEECH_TRACKING_BLOCK block = {};
int32_t tracked_matches = 0;

int32_t FindStream(const AUDIO_STREAM_SOURCE* source) {
  if (!source || !source->file) return -1;
  const uint32_t hash = Util_HashWideString(source->file, 0x7fffffff);
  // A zero entry matches nothing, even for a name that hashes to 0.
  for (int32_t i = 0; i < SPEECH_TRACKING_STREAMS; ++i)
    if (Audio_TrackedSpeechStreams[i] != 0 && Audio_TrackedSpeechStreams[i] == hash) return i;
  return -1;
}

}  // namespace speech_tracking_local

namespace SVTL = speech_tracking_local;

void Audio_BeginSpeechTracking() {
  SVTL::block = {};
  const AUDIO_SERVICES& s = Audio_GetServices();
  const uint64_t config = s.Tangler_GetConfigValue ? s.Tangler_GetConfigValue(SVTL::kSwitchKey) : 0;
  const uint64_t session = s.Online_GetPlatformSession ? s.Online_GetPlatformSession() : 0;
  // Both values must be nonzero, and a callback that is not set counts as 0, so tracking stays off
  // without the switch or a platform session.
  SVTL::block.upload = (config != 0 && session != 0) ? 1 : 0;
  if (!SVTL::block.upload) return;
  ++SVTL::tracked_matches;
  SVTL::block.tracking = 1;
  SVTL::block.header.play_type = static_cast<uint16_t>(GameMode_GetPlayType());
  uint16_t sides = 0;
  for (int32_t user = 0; user < 10; ++user)
    if (GameMode_GetUserSide(user) != 0) ++sides;
  SVTL::block.header.user_sides = sides;
}

void Audio_TrackSpeechLine(const AUDIOSTREAM_SEQUENCE* sequence, int32_t line, int32_t take, int32_t variant) {
  SPEECH_TRACKING_BLOCK& b = SVTL::block;
  if (!b.tracking || !sequence || sequence->count <= 0) return;
  // The call must follow the append directly, because the line is judged by whatever segment
  // stands last in the sequence.
  const AUDIOSTREAM_SEGMENT& last = sequence->segments[sequence->count - 1];
  if (last.kind != AUDIOSTREAM_SEGMENT_STREAM) return;
  const int32_t stream = SVTL::FindStream(last.range.source);
  // A full block drops further lines, so count never passes the end of the records array.
  if (stream < 0 || b.count >= SPEECH_TRACKING_RECORDS) return;
  SPEECH_TRACKING_RECORD& r = b.records[b.count++];
  r.line = line;
  r.take = static_cast<uint16_t>(take);
  r.variant = static_cast<uint8_t>(variant);
  r.stream = static_cast<uint8_t>(stream);
  r.period = static_cast<uint16_t>(Rules_GetCurrentPeriod());
  // The game clock counts down, so the time played is the period length minus the clock: 720 s
  // with 700.5 left gives 19.5 s, stored as 1170 ticks.
  const float played = Rules_GetPeriodLength() - Rules_GetGameClock();
  r.period_ticks = static_cast<uint16_t>(static_cast<int32_t>(played * 60.0f));
  r.excitement = static_cast<uint16_t>(static_cast<int32_t>(Actor_GetShapedIntensity(6)));
  r.score_one = static_cast<uint16_t>(Rules_GetTeamOneScore());
  r.score_two = static_cast<uint16_t>(Rules_GetTeamTwoScore());
  r.queued_hundredths = Audio_SpeechTrackingHundredths(Audio_GetCommentaryQueuedSeconds());
}

uint16_t Audio_SpeechTrackingHundredths(float seconds) {
  // The clamps keep the product inside a uint16_t before the casts: 700 s is treated as 655.35, a
  // negative time becomes 0, and 12.5 s is stored as 1250.
  if (seconds > 655.35f) seconds = 655.35f;
  if (seconds < 0.0f) seconds = 0.0f;
  return static_cast<uint16_t>(static_cast<int32_t>(seconds * 100.0f));
}

void Audio_EndSpeechTracking() {
  const SPEECH_TRACKING_BLOCK& b = SVTL::block;
  if (!b.tracking || b.count <= 0 || !b.upload) return;
  const AUDIO_SERVICES& s = Audio_GetServices();
  if (!s.Online_UploadItem) return;
  PLATFORM_SYSTEMTIME now = {};
  Platform_GetLocalTime(&now);
  char16_t name[64];
  Util_Format(name, 64, u"SPEECH_TRACKING_%04d%02d%02d%02d%02d", int32_t(now.year), int32_t(now.month),
              int32_t(now.day), int32_t(now.hour), int32_t(now.minute));
  // The header and the records as one block; the struct lays them out
  // without padding, little-endian on every machine we build for.
  const int32_t size = b.count * int32_t(sizeof(SPEECH_TRACKING_RECORD)) + int32_t(sizeof(SPEECH_TRACKING_HEADER));
  // Three records make 3 * 20 + 4 = 64 bytes, so the unfilled records and the tail are not sent.
  s.Online_UploadItem(SVTL::kUploadKeys, name, u"Speech Variation Tracking", &b.header, size);
}

const SPEECH_TRACKING_BLOCK& Audio_GetSpeechTracking() { return SVTL::block; }
int32_t Audio_GetTrackedMatchCount() { return SVTL::tracked_matches; }
