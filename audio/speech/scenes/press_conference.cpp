/*
 * Runs one press conference at a time on a single shared state object. Starting it binds the
 * speech bank and index, opens the channels, fades the soundtrack out and starts the room tone.
 * After that the scene resets the channels, fills their prepared sequences, starts them and marks
 * one as talking. The per-frame update polls the streams, fires the progress callback and walks
 * the lip-sync steps of the talking channel. Resets set the ready flags and starts consume them,
 * so each round needs a reset first.
 */
#include "audio/speech/scenes/press_conference.h"

#include "audio/crowd/crowd_loop_set.h"
#include "audio/mix/mix_buses.h"
#include "audio/music/music_player.h"
#include "audio/sound/voice.h"
#include "audio/speech/scenes/scene_speech.h"
#include "audio/speech/speech_index.h"
#include "audio/system/audio_services.h"
#include "audio/system/startup_objects.h"
#include "engine/hash/name_hash.h"
#include "league/game_mode/settings/general_options.h"

namespace press_conference_local {

struct STATE {
  int32_t enabled = 0;
  // Set by the matching reset and cleared by the start that uses it; last_ready does the same for
  // the last channel alone.
  int32_t channels_ready = 0;
  int32_t last_ready = 0;
  SPEECH_BANK bank{};
  SPEECH_STREAM_INDEX index;
  PRESS_CONFERENCE_CHANNEL channels[PRESS_CONFERENCE_CHANNELS];
  PRESS_CALLBACK progress = nullptr;
  void* progress_argument = nullptr;
  int32_t current = -1;
  PRESS_CALLBACK end = nullptr;
  void* end_argument = nullptr;
  int32_t lip_step = 0;  // 0 none, 1 find, 2 wait
  float lip_timer = 0.0f;
  int64_t started_item = -1;  // the buffer marked started on the talking channel
  SOUND_HANDLE room_tone{};
  // Borrowed from the head of the music stream pool, and null when there is no pool or it is
  // empty.
  SEQUENCE_STREAM* soundtrack = nullptr;
  float soundtrack_volume = 1.0f;
  // 1 from the request for the opening fade until OpeningFadeDone has run.
  int32_t fade_pending = 0;
  int32_t paused_soundtrack = 0;
  float music_level = 1.0f;
};
// Built by the program's start-up list (or on first use), torn down with it.
STATE& State() {
  static STATE s;
  return s;
}

// The bank and the index share this name and are told apart by their item type.
uint32_t BankName() { return Util_HashString("pressconf", KZHASH_NO_LIMIT); }

// Ends the opening fade. paused_soundtrack makes sure the stream is paused once, which the single
// Resume in the stop relies on.
void OpeningFadeDone(void*, SEQUENCE_STREAM* stream) {
  STATE& s = State();
  if (!s.paused_soundtrack) {
    SEQUENCE_STREAM::Pause(stream);
    s.paused_soundtrack = 1;
  }
  GameMode_SetMusicLevel(0.0f);
  s.fade_pending = 0;
}

// Clears the talk before calling out, because Audio_TalkPressConferenceChannel and the resets
// refuse while current is set. The end callback can therefore start the next round itself.
void CallEnd() {
  STATE& s = State();
  PRESS_CALLBACK call = s.end;
  s.end = nullptr;
  s.current = -1;
  s.lip_step = 0;
  s.started_item = -1;
  if (call) call(s.end_argument);
}

// The hook and the update can both notice the end of a talk. CallEnd sets current to -1, so
// whichever comes second finds nothing to report.
int32_t EndHook(int32_t, uint32_t) {
  if (State().current >= 0) CallEnd();
  return 1;
}

// A channel with nothing prepared is passed over, so a scene may fill fewer channels than it
// starts.
void StartChannel(int32_t c) {
  PRESS_CONFERENCE_CHANNEL& ch = State().channels[c];
  if (ch.prepared.count <= 0) return;
  ch.prepared.SetEndHook(&EndHook, uint32_t(c));
  SEQUENCE_STREAM::Start(&ch.stream, &ch.prepared);
}

// The first queued buffer's status on a playing channel, -1 when idle.
int32_t FirstStatus(const PRESS_CONFERENCE_CHANNEL& ch) {
  if (!SEQUENCE_STREAM::IsBusy(&ch.stream) || ch.stream.sequence.count <= 0) return -1;
  return Audio_GetStreamItemStatus(&ch.stream.audio, ch.stream.sequence.segments[0].play_ticket);
}

}  // namespace press_conference_local

namespace PRESSL = press_conference_local;

// A running conference is stopped first, so the soundtrack's volume and the music level are
// restored before they are saved again. If the bank or index is missing or refused, enabled stays
// 0 and the other operations do nothing.
void Audio_StartPressConference() {
  PRESSL::STATE& s = PRESSL::State();
  if (s.enabled) Audio_StopPressConference();
  uint32_t bank_size = 0, index_size = 0;
  // The bank is accepted unbound because Audio_ReadSpeechBank checks it below; the index must have
  // been bound by its handler.
  const uint8_t* bank = Audio_FindSceneSpeechItem(PRESSL::BankName(), SCENE_SPEECH_BANK_TYPE, &bank_size, false);
  const uint8_t* index = Audio_FindSceneSpeechItem(PRESSL::BankName(), SCENE_SPEECH_INDEX_TYPE, &index_size, true);
  if (!bank || !index || !Audio_ReadSpeechBank(bank, bank_size, &s.bank)) return;
  if (Audio_GetSpeechIndexEntryCount(index) > s.bank.item_count) return;
  s.index.Bind(index, &s.bank);
  s.index.BeginGame();
  for (PRESS_CONFERENCE_CHANNEL& ch : s.channels) {
    // The streams take their format from the bank, which must have been read by now.
    SEQUENCE_STREAM::Init(&ch.stream, -1, &s.bank.source.stream_format, 0, u"pressconf");
    ch.prepared.Reset();
  }
  STREAM_POOL* pool = Audio_GetMusicStreamPool();
  s.soundtrack = pool ? pool->head : nullptr;
  s.paused_soundtrack = 0;
  if (s.soundtrack) {
    s.soundtrack_volume = s.soundtrack->volume;
    // Set before the fade is requested, so that even a callback run at once would leave it
    // cleared.
    s.fade_pending = 1;
    Audio_FadeStream(s.soundtrack, &PRESSL::OpeningFadeDone, 0.0f, 1.0f, nullptr);
  }
  s.music_level = GameMode_GetMusicLevel();
  s.room_tone = SOUND_HANDLE{};
  if (AUDIO_SOUND* tone = Audio_LoadSoundByHash(PRESS_ROOM_TONE_CONTEXT, PRESS_ROOM_TONE_SOUND, 0, nullptr, nullptr))
    if (Audio_StartLoopVoice(tone, &s.room_tone, Audio_GetSpeechStreamsBus(), -1))
      Audio_FadeHandle(&s.room_tone, nullptr, 1.0f, 1.0f, nullptr);
  // Nothing can start yet: both flags wait for a reset call.
  s.channels_ready = s.last_ready = 0;
  s.current = -1;
  s.lip_step = 0;
  s.progress = s.end = nullptr;
  s.enabled = 1;
}

void Audio_StopPressConference() {
  PRESSL::STATE& s = PRESSL::State();
  if (!s.enabled) return;
  if (s.room_tone.voice) {
    Audio_UnprotectVoices(s.room_tone.voice);
    Audio_StopHandle(&s.room_tone);
  }
  if (SEQUENCE_STREAM* st = s.soundtrack) {
    // A stop during the opening fade ends it (which pauses the stream);
    // either way the stream plays again before it fades back.
    if (s.fade_pending) Audio_StopStreamFade(st);
    if (s.paused_soundtrack) SEQUENCE_STREAM::Resume(st);
    s.paused_soundtrack = 0;
    Audio_FadeStream(st, nullptr, s.soundtrack_volume, 1.0f, nullptr);
  }
  // Undoes the zero level that OpeningFadeDone set.
  GameMode_SetMusicLevel(s.music_level);
  for (PRESS_CONFERENCE_CHANNEL& ch : s.channels) {
    SEQUENCE_STREAM::Close(&ch.stream);
    ch.prepared.Reset();
  }
  // The order matters: the channels close, the wait follows, and only then is the index unbound,
  // so the speech data is let go last.
  Audio_WaitForSoundsReleased();
  s.index.Unbind();
  s.enabled = s.channels_ready = s.last_ready = 0;
  s.soundtrack = nullptr;
  s.fade_pending = 0;
  s.current = -1;
  s.lip_step = 0;
  // Callbacks still held at this point are dropped without being called.
  s.progress = s.end = nullptr;
  s.room_tone = SOUND_HANDLE{};
}

int32_t Audio_IsPressConferenceEnabled() { return PRESSL::State().enabled; }

// Appends behind whatever the channel already holds, so two calls queue two passages in a row.
// With takes 1, 2 and 4 in the index it appends 1 and 2, stops at the missing 3 and returns 2. A
// sequence that refuses a take ends the loop as well.
int32_t Audio_FillPressConferenceChannel(int32_t line, int32_t channel) {
  PRESSL::STATE& s = PRESSL::State();
  if (!s.enabled || channel < 0 || channel >= PRESS_CONFERENCE_CHANNELS) return 0;
  AUDIOSTREAM_SEQUENCE& prepared = s.channels[channel].prepared;
  int32_t appended = 0;
  for (int32_t take = 1;; ++take) {
    SPEECH_LINE_REF ref{};
    if (!s.index.GetLine(line, 0, take, &ref) || !prepared.AppendLine(ref, line, take, 0)) break;
    ++appended;
  }
  return appended;
}

void Audio_StartPressConferenceLines(PRESS_CALLBACK progress, void* argument) {
  PRESSL::STATE& s = PRESSL::State();
  if (!s.enabled || !s.channels_ready) return;
  // Consumed here, so a second call does nothing until the channels are reset.
  s.channels_ready = 0;
  for (int32_t c = 0; c < PRESS_CONFERENCE_CHANNELS - 1; ++c) PRESSL::StartChannel(c);
  s.progress = progress;
  s.progress_argument = argument;
}

void Audio_StartPressConferenceLastChannel(PRESS_CALLBACK progress, void* argument) {
  PRESSL::STATE& s = PRESSL::State();
  if (!s.enabled || !s.last_ready) return;
  s.last_ready = 0;
  PRESSL::StartChannel(PRESS_CONFERENCE_CHANNELS - 1);
  // Both starts share one progress callback; this replaces one that has not fired yet.
  s.progress = progress;
  s.progress_argument = argument;
}

// Only a channel whose stream is busy can talk, and only one at a time. Step 1 with no started
// item makes the next update look at the buffer at the head of the queue.
void Audio_TalkPressConferenceChannel(int32_t channel, PRESS_CALLBACK end, void* argument) {
  PRESSL::STATE& s = PRESSL::State();
  if (!s.enabled || s.current >= 0 || channel < 0 || channel >= PRESS_CONFERENCE_CHANNELS) return;
  if (!SEQUENCE_STREAM::IsBusy(&s.channels[channel].stream)) return;
  s.current = channel;
  s.end = end;
  s.end_argument = argument;
  s.lip_step = 1;
  s.started_item = -1;
}

void Audio_StopPressConferenceLines() {
  PRESSL::STATE& s = PRESSL::State();
  if (!s.enabled) return;
  for (PRESS_CONFERENCE_CHANNEL& ch : s.channels) SEQUENCE_STREAM::Stop(&ch.stream);
  s.channels_ready = 0;
}

// Empties all the channels, the last one included, but readies only the group start; last_ready
// has its own reset. Refused while a channel talks.
void Audio_ResetPressConferenceChannels() {
  PRESSL::STATE& s = PRESSL::State();
  if (!s.enabled || s.current >= 0) return;
  for (PRESS_CONFERENCE_CHANNEL& ch : s.channels) {
    SEQUENCE_STREAM::Stop(&ch.stream);
    ch.prepared.Reset();
  }
  s.channels_ready = 1;
}

namespace press_conference_local {
void StopWhenFaded(void*, SEQUENCE_STREAM* stream) {
  SEQUENCE_STREAM::Stop(stream);
  // The fade left the volume at 0, and the next lines on this stream would be silent without this.
  SEQUENCE_STREAM::SetVolume(stream, 1.0f);
}
}  // namespace press_conference_local

void Audio_ResetPressConferenceLastChannel(int32_t fade) {
  PRESSL::STATE& s = PRESSL::State();
  if (!s.enabled || s.current >= 0) return;
  PRESS_CONFERENCE_CHANNEL& ch = s.channels[PRESS_CONFERENCE_CHANNELS - 1];
  if (fade && SEQUENCE_STREAM::IsBusy(&ch.stream))
    Audio_FadeStream(&ch.stream, &PRESSL::StopWhenFaded, 0.0f, 0.5f, nullptr);
  else
    SEQUENCE_STREAM::Stop(&ch.stream);
  // Emptied at once even while the stream is still fading, so refilling need not wait for the
  // fade.
  ch.prepared.Reset();
  s.last_ready = 1;
}

float Audio_GetPressConferenceRemaining(int32_t channel) {
  PRESSL::STATE& s = PRESSL::State();
  if (!s.enabled || channel < 0 || channel >= PRESS_CONFERENCE_CHANNELS) return 0.0f;
  const SEQUENCE_STREAM& st = s.channels[channel].stream;
  return SEQUENCE_STREAM::IsBusy(&st) ? SEQUENCE_STREAM::GetRemainingTime(&st) : 0.0f;
}

// The channel belongs to the static state, so a valid index gives a pointer even while no
// conference runs.
PRESS_CONFERENCE_CHANNEL* Audio_GetPressConferenceChannel(int32_t index) {
  return index >= 0 && index < PRESS_CONFERENCE_CHANNELS ? &PRESSL::State().channels[index] : nullptr;
}

int32_t Audio_GetTalkingPressConferenceChannel() { return PRESSL::State().current; }

// Sums up the first segment of every channel: 3 when one is playing, else 1 when one is pending,
// else 2 when at least one has another positive status, else 0. Buffered, pending and idle
// channels together give 1, because a single pending channel holds the answer back from 2.
int32_t Audio_GetPressConferenceState() {
  PRESSL::STATE& s = PRESSL::State();
  if (!s.enabled) return 0;
  int32_t answer = 0;
  for (const PRESS_CONFERENCE_CHANNEL& ch : s.channels) {
    const int32_t status = PRESSL::FirstStatus(ch);
    if (status == AUDIO_ITEM_PLAYING) return 3;
    if (status == AUDIO_ITEM_PENDING) answer = 1;
    else if (status > 0 && answer == 0) answer = 2;
  }
  return answer;
}

void Audio_UpdatePressConference(float dt) {
  PRESSL::STATE& s = PRESSL::State();
  if (!s.enabled) return;
  if (Audio_GetPressConferenceState() == 2 && s.progress) {
    PRESS_CALLBACK call = s.progress;
    // Cleared before the call, so the callback fires once and may register a new one by starting
    // lines.
    s.progress = nullptr;
    call(s.progress_argument);
  }
  if (s.current < 0) return;
  SEQUENCE_STREAM& st = s.channels[s.current].stream;
  const AUDIO_STREAM_ITEM* oldest = st.audio.items.head;
  // Pause marks are not buffers: the first queued audio item.
  while (oldest && oldest->kind == AUDIO_ITEM_PAUSE) oldest = oldest->next;
  if (!oldest) {
    PRESSL::CallEnd();
    return;
  }
  // This buffer has been through both steps. Nothing more is due until another reaches the head,
  // or until no channel has anything left.
  if (oldest->id == s.started_item) {
    if (Audio_GetPressConferenceState() == 0) PRESSL::CallEnd();
    return;
  }
  if (s.lip_step == 1) {
    // The play ticket ties the queued buffer back to its segment, which knows the line and take to
    // announce.
    for (int32_t i = 0; i < st.sequence.count; ++i) {
      const AUDIOSTREAM_SEGMENT& g = st.sequence.segments[i];
      if (g.kind != AUDIOSTREAM_SEGMENT_STREAM || g.play_ticket != oldest->id) continue;
      const AUDIO_SERVICES& sv = Audio_GetServices();
      if (sv.Career_NotifyPressLine) sv.Career_NotifyPressLine(g.line_id, g.take);
      break;
    }
    s.lip_step = 2;
    s.lip_timer = PRESS_LIP_SYNC_STEP_SECONDS;
  } else if (s.lip_step == 2) {
    // With 0.02 s frames the 0.0667 s wait runs out on the fourth update. The item is then marked
    // started, so it is not announced twice.
    s.lip_timer -= dt;
    if (s.lip_timer <= 0.0f) {
      s.started_item = oldest->id;
      s.lip_step = 1;
    }
  }
}

const SOUND_HANDLE* Audio_GetPressRoomTone() { return &PRESSL::State().room_tone; }

// Calling State once constructs the static object now instead of at first use.
void Audio_BuildPressConferenceSpeech() { (void)PRESSL::State(); }

void Audio_TearDownPressConferenceSpeech() { Audio_StopPressConference(); }
