#include "audio/speech/commentary_player.h"

#include <algorithm>

#include <cstdio>

#include "audio/mix/mix_buses.h"
#include "audio/speech/commentary_requests.h"
#include "audio/speech/commentary_state.h"
#include "audio/speech/speech_lookup.h"
#include "audio/speech/speech_tracking.h"
#include "audio/system/audio_services.h"
#include "audio/system/startup_objects.h"
#include "engine/math/random.h"
#include "league/game_mode/settings/game_settings.h"

namespace commentary_player_local {

COMMENTARY_PLAYER* registry[COMMENTARY_PLAYER_REGISTRY];
int32_t registered = 0;
int32_t held = 0;
int32_t enabled = 0;
COMMENTARY_PLAYER* player = nullptr;
void (*report)(const char* text) = nullptr;
// The speaking time line on the game's own clock: the frames' time since
// commentary started, and until when the sequences committed so far speak
// by their own lengths.
float clock = 0.0f, spoken_until = 0.0f;

COMMENTARY_PLAYER& Player() {
  static COMMENTARY_PLAYER p;
  return p;
}

int32_t EndHook(int32_t, uint32_t) { return 1; }

// Starts the immediate slot on the stream; 1 when started.
int32_t StartImmediate(COMMENTARY_PLAYER* p) {
  const int32_t was_paused = SEQUENCE_STREAM::IsPaused(&p->stream);
  const int started = SEQUENCE_STREAM::Start(&p->stream, &p->Immediate()->sequence);
  if (started && was_paused) SEQUENCE_STREAM::Resume(&p->stream);
  return started ? 1 : 0;
}

// Removes queue entry i; the ones after it move forward.
void RemoveQueued(COMMENTARY_PLAYER* p, int32_t i) {
  for (int32_t k = i; k + 1 < p->queue_count; ++k) p->Queued(k)->MoveFrom(*p->Queued(k + 1));
  p->Queued(p->queue_count - 1)->Reset();
  // Pending keeps pointing at the same contents.
  if (p->pending == p->Queued(i))
    p->pending = nullptr;
  else if (p->pending > p->Queued(i) && p->pending <= p->Queued(p->queue_count - 1))
    --p->pending;
  --p->queue_count;
}

// The director hold step: the next segment's seconds + 3 when it is a
// streamed line.
int32_t HoldStep(int32_t flag, uint32_t) {
  if (flag || !player) return 1;
  const COMMENTARY_STATE& st = Audio_GetCommentaryState();
  const SEQUENCE_STREAM& s = player->stream;
  const int32_t next = s.index + 1;
  if (next >= 0 && next < s.sequence.count && s.sequence.segments[next].kind == AUDIOSTREAM_SEGMENT_STREAM) {
    const AUDIO_SERVICES& sv = Audio_GetServices();
    if (sv.Director_HoldShot)
      sv.Director_HoldShot(st.director_subject, st.director_object, 1.0f,
                           s.sequence.segments[next].range.seconds + 3.0f);
  }
  return 1;
}

}  // namespace commentary_player_local

namespace CPL = commentary_player_local;

void COMMENTARY_SEQUENCE::Reset() {
  sequence.Reset();
  time_to_live = 3.4028235e38f;
  words[0] = words[1] = 0;
}

void COMMENTARY_SEQUENCE::MoveFrom(const COMMENTARY_SEQUENCE& other) {
  sequence.CopyFrom(other.sequence);
  time_to_live = other.time_to_live;
  words[0] = other.words[0];
  words[1] = other.words[1];
}

int COMMENTARY_PLAYER::Init(COMMENTARY_PLAYER* p, const AUDIO_STREAM_FORMAT* format, const char16_t* name,
                            int32_t flag, int32_t channel) {
  if (!p || !SEQUENCE_STREAM::Init(&p->stream, channel, format, flag, name)) return 0;
  // What the commentary says and how long decides holds of the flow and
  // the director: its walk follows the frames, never the device.
  SEQUENCE_STREAM::SetClocked(&p->stream, 1);
  p->Immediate()->Reset();
  ClearQueue(p);
  p->pending = nullptr;
  // A registration past the 20th is not kept: the player plays but is not
  // stepped by the frame update.
  if (CPL::registered < COMMENTARY_PLAYER_REGISTRY) CPL::registry[CPL::registered++] = p;
  return 1;
}

void COMMENTARY_PLAYER::Shutdown(COMMENTARY_PLAYER* p) {
  if (!p) return;
  SEQUENCE_STREAM::Stop(&p->stream);
  p->Immediate()->Reset();
  ClearQueue(p);
  p->pending = nullptr;
  SEQUENCE_STREAM::Close(&p->stream);
  for (int32_t i = 0; i < CPL::registered; ++i)
    if (CPL::registry[i] == p) {
      CPL::registry[i] = CPL::registry[CPL::registered - 1];
      CPL::registry[--CPL::registered] = nullptr;
      break;
    }
}

void COMMENTARY_PLAYER::ClearQueue(COMMENTARY_PLAYER* p) {
  for (int32_t i = 0; i < COMMENTARY_QUEUE_LENGTH; ++i) p->Queued(i)->Reset();
  if (p->pending && p->pending != p->Immediate()) p->pending = nullptr;
  p->queue_count = 0;
}

int32_t COMMENTARY_PLAYER::IsIdle(const COMMENTARY_PLAYER* p) { return !SEQUENCE_STREAM::IsBusy(&p->stream); }

void COMMENTARY_PLAYER::Reserve(COMMENTARY_PLAYER* p, int32_t front) {
  if (IsIdle(p) && (front || p->queue_count == 0)) {
    p->pending = p->Immediate();
  } else {
    if (p->queue_count >= COMMENTARY_QUEUE_LENGTH) return;
    const int32_t old = p->queue_count++;
    if (front) {
      for (int32_t i = old; i > 0; --i) p->Queued(i)->MoveFrom(*p->Queued(i - 1));
      p->pending = p->Queued(0);
    } else {
      p->pending = p->Queued(old);
    }
  }
  p->pending->Reset();
}

int32_t COMMENTARY_PLAYER::Commit(COMMENTARY_PLAYER* p) {
  if (!p->pending) return 0;
  COMMENTARY_SEQUENCE* slot = p->pending;
  p->pending = nullptr;
  if (slot->sequence.count <= 0) {
    // An empty reservation in the queue leaves it, so that the queue holds
    // only filled entries.
    if (slot != p->Immediate()) CPL::RemoveQueued(p, int32_t(slot - p->Queued(0)));
    return 0;
  }
  slot->sequence.SetEndHook(&CPL::EndHook, 0);
  if (p == CPL::player) CPL::spoken_until = std::max(CPL::spoken_until, CPL::clock) + slot->sequence.total_seconds;
  if (slot == p->Immediate()) return CPL::StartImmediate(p);
  if (IsIdle(p)) PopNext(p);
  return 0;
}

void COMMENTARY_PLAYER::PopNext(COMMENTARY_PLAYER* p) {
  if (p->queue_count <= 0) return;
  p->Immediate()->MoveFrom(*p->Queued(0));
  for (int32_t k = 0; k + 1 < p->queue_count; ++k) p->Queued(k)->MoveFrom(*p->Queued(k + 1));
  p->Queued(p->queue_count - 1)->Reset();
  if (p->pending && p->pending != p->Immediate()) p->pending = p->pending - 1;
  --p->queue_count;
  CPL::StartImmediate(p);
}

void Audio_SetCommentaryPlayersHeld(int32_t h) { CPL::held = h; }
int32_t Audio_GetRegisteredCommentaryPlayers() { return CPL::registered; }

void Audio_UpdateCommentaryPlayers(float dt) {
  if (CPL::held) return;
  CPL::clock += dt;
  for (int32_t r = 0; r < CPL::registered; ++r) {
    COMMENTARY_PLAYER* p = CPL::registry[r];
    COMMENTARY_PLAYER::Commit(p);
    if (p->queue_count > 0 && COMMENTARY_PLAYER::IsIdle(p) && p->pending != p->Queued(0))
      COMMENTARY_PLAYER::PopNext(p);
    for (int32_t i = 0; i < p->queue_count;) {
      COMMENTARY_SEQUENCE* q = p->Queued(i);
      q->time_to_live -= dt;
      if (q->time_to_live < 0)
        CPL::RemoveQueued(p, i);
      else
        ++i;
    }
  }
}

void Audio_StartCommentary(const AUDIO_STREAM_FORMAT* context) {
  if (!context || CPL::enabled) return;
  const int32_t type = GameMode_GetPlayType();
  if (type >= 3 && type <= 5) return;
  COMMENTARY_PLAYER* p = &CPL::Player();
  if (!COMMENTARY_PLAYER::Init(p, context, u"Commentary", 1, -1)) return;
  Audio_SeedCommentaryRandomFromGame();
  CPL::player = p;
  CPL::clock = CPL::spoken_until = 0.0f;
  Audio_ClearCommentaryState();
  const AUDIO_SERVICES& s = Audio_GetServices();
  if (s.GameSituation_SetCommentaryListener) s.GameSituation_SetCommentaryListener(1);
  Audio_SetCommentaryPlayer(s.Overlay_GetSubjectObject ? s.Overlay_GetSubjectObject(43) : nullptr);
  Audio_GetCommentaryState().player_value = 9999.0f;
  SEQUENCE_STREAM::SetMixBus(&p->stream, Audio_GetCommentaryVoiceBus());
  CPL::enabled = 1;
}

void Audio_StopCommentary() {
  if (!CPL::enabled) return;
  Audio_ClearCommentaryState();
  const AUDIO_SERVICES& s = Audio_GetServices();
  if (s.GameSituation_SetCommentaryListener) s.GameSituation_SetCommentaryListener(0);
  COMMENTARY_PLAYER::Shutdown(CPL::player);
  CPL::player = nullptr;
  CPL::enabled = 0;
}

void Audio_ClearCommentary() {
  if (!CPL::enabled) return;
  COMMENTARY_PLAYER::ClearQueue(CPL::player);
  SEQUENCE_STREAM::Stop(&CPL::player->stream);
  CPL::spoken_until = CPL::clock;
}

void Audio_ClearCommentaryQueue() {
  if (CPL::enabled) COMMENTARY_PLAYER::ClearQueue(CPL::player);
}

void Audio_ResetCommentary() { Audio_ClearCommentaryQueue(); }

int32_t Audio_CommitCommentary() { return CPL::enabled ? COMMENTARY_PLAYER::Commit(CPL::player) : 0; }

void Audio_RestartCommentary(int32_t front) {
  if (!CPL::enabled) return;
  COMMENTARY_PLAYER::Commit(CPL::player);
  COMMENTARY_PLAYER::Reserve(CPL::player, front);
  COMMENTARY_STATE& st = Audio_GetCommentaryState();
  st.subject_player_id = st.subject_team_id = 0;
  st.subject_player = st.subject_team = nullptr;
}

namespace commentary_player_local {
AUDIOSTREAM_SEQUENCE* Pending() { return (enabled && player->pending) ? &player->pending->sequence : nullptr; }
}  // namespace commentary_player_local

void Audio_AppendCommentaryLine(const SPEECH_LINE_REF& line, int32_t line_id, int32_t variant, int32_t take) {
  AUDIOSTREAM_SEQUENCE* q = CPL::Pending();
  if (!q) return;
  q->AppendLine(line, line_id, take, 0);
  Audio_TrackSpeechLine(q, line_id, take, variant);
  if (CPL::report) {
    char text[64];
    std::snprintf(text, sizeof text, "commentary request %05d-%03d variant %d", line_id, take, variant);
    CPL::report(text);
  }
}

void Audio_SetCommentaryReport(void (*report)(const char* text)) { CPL::report = report; }
void (*Audio_GetCommentaryReport())(const char* text) { return CPL::report; }

void Audio_AppendCommentaryPause(float seconds) {
  if (AUDIOSTREAM_SEQUENCE* q = CPL::Pending()) q->AppendGap(seconds);
}

void Audio_AppendCommentaryRandomPause(float minimum, float maximum) {
  AUDIOSTREAM_SEQUENCE* q = CPL::Pending();
  if (!q) return;
  const float r = Util_RandomBitsToFloat(uint32_t(Audio_GetMatchSoundRandom().Next()));
  q->AppendGap(minimum + r * (maximum - minimum));
}

void Audio_AppendCommentaryStep(AUDIO_SEQUENCE_CALLBACK function, uint32_t argument) {
  if (AUDIOSTREAM_SEQUENCE* q = CPL::Pending()) q->AppendCallback(function, argument);
}

float Audio_GetCommentaryRemaining() {
  return CPL::enabled ? SEQUENCE_STREAM::GetRemainingTime(&CPL::player->stream) : 0.0f;
}

float Audio_GetCommentaryQueuedSeconds() {
  if (!CPL::enabled) return 0.0f;
  float s = Audio_GetCommentaryRemaining();
  for (int32_t i = 0; i < CPL::player->queue_count; ++i) s += CPL::player->Queued(i)->sequence.total_seconds;
  return s;
}

float Audio_GetCommentaryElapsed() { return CPL::enabled ? CPL::player->stream.elapsed : 0.0f; }

int32_t Audio_IsCommentarySpeaking() { return CPL::enabled && CPL::clock < CPL::spoken_until; }
float Audio_GetCommentarySpeakingLeft() {
  return CPL::enabled ? std::max(0.0f, CPL::spoken_until - CPL::clock) : 0.0f;
}

int32_t Audio_IsCommentaryBusy() {
  if (!CPL::enabled) return 0;
  return SEQUENCE_STREAM::IsBusy(&CPL::player->stream) || CPL::player->queue_count > 0;
}

int32_t Audio_IsCommentaryEnabled() { return CPL::enabled; }
int32_t Audio_HasPendingCommentary() { return CPL::enabled && CPL::player->pending; }
COMMENTARY_PLAYER* Audio_GetCommentaryPlayer() { return CPL::enabled ? CPL::player : nullptr; }

void Audio_StopCommentaryStream(int32_t) {
  // The stream's stop takes no fade.
  if (CPL::enabled) SEQUENCE_STREAM::Stop(&CPL::player->stream);
}

void Audio_HoldShotForCommentary(int32_t subject) {
  if (!CPL::enabled) return;
  const AUDIO_SERVICES& s = Audio_GetServices();
  const float seconds = Audio_GetCommentaryQueuedSeconds();
  if (seconds < 6.0f && s.Director_HoldShot) s.Director_HoldShot(subject, nullptr, 1.0f, seconds + 0.5f);
  COMMENTARY_STATE& st = Audio_GetCommentaryState();
  st.director_subject = subject;
  st.director_object = s.Director_ResolveSubject ? s.Director_ResolveSubject(subject) : nullptr;
  if (CPL::player->pending) Audio_AppendCommentaryStep(&CPL::HoldStep, 0);
}

void Audio_HoldShotForPendingCommentary(int32_t subject) {
  if (Audio_HasPendingCommentary()) Audio_HoldShotForCommentary(subject);
}

void Audio_BuildCommentaryStream() { (void)CPL::Player(); }

void Audio_TearDownCommentaryStream() {
  if (CPL::enabled) return;  // the match's audio stops it first
  COMMENTARY_PLAYER::Shutdown(&CPL::Player());
}
