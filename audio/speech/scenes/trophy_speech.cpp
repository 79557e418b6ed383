/*
 * Plays a series of queued phrases on one stream and drives lip sync and game events from their
 * timing. A reset opens a fill, the queue calls append phrases to the prepared sequence, and
 * starting loads that into the stream. The update then lifts each phrase's pause mark, times the
 * phrase, raises its events and moves to the next. The step kept in the flags goes from 1 (waiting
 * at a mark) to 3 (speaking) and back, and to 0 at the end. All of it works on one player block
 * taken from the caller's allocator.
 */
#include "audio/speech/scenes/trophy_speech.h"

#include <climits>
#include <new>

#include "audio/speech/scenes/scene_speech.h"
#include "audio/speech/speech_names.h"
#include "audio/system/audio_core.h"
#include "audio/system/audio_services.h"
#include "engine/time/timer.h"

namespace trophy_speech_local {

constexpr uint32_t kTag = 0x7A0F4E1Du;
// Kept with the player, because the block must go back to the allocator it came from; both are set
// and cleared together.
SCENE_ALLOCATOR* allocator = nullptr;
TROPHY_SPEECH_PLAYER* player = nullptr;

int32_t Step(const TROPHY_SPEECH_PLAYER& p) { return int32_t((p.flags & TROPHY_STEP_MASK) >> TROPHY_STEP_SHIFT); }
void SetStep(TROPHY_SPEECH_PLAYER& p, int32_t step) {
  // Clears the two step bits and leaves the other flags alone; step 3 becomes 0x30.
  p.flags = (p.flags & ~uint32_t(TROPHY_STEP_MASK)) | (uint32_t(step) << TROPHY_STEP_SHIFT);
}
int32_t Generator(const TROPHY_SPEECH_PLAYER& p) { return (p.flags & TROPHY_GENERATOR) ? 1 : 0; }

int32_t Append(TROPHY_SPEECH_PLAYER& p, int32_t kind, int32_t line, int32_t number, int32_t flag, int32_t take,
               const SPEECH_LINE_REF& ref) {
  const int32_t at = p.prepared.count;
  if (at >= AUDIOSTREAM_SEQUENCE_SEGMENTS) return 0;
  // Written to the slot the append is about to fill, so one index finds a phrase's segment, name
  // hash and event.
  p.name_hashes[at] = Audio_FormatSpeechLineName(kind, line, number, flag, take);
  return p.prepared.AppendLine(ref, kind == 0 ? line : number, take, 0);
}

// The next streamed segment, or the end of playback.
void Advance(TROPHY_SPEECH_PLAYER& p) {
  SEQUENCE_STREAM& s = *p.stream;
  // Moves to the next streamed segment, passing over other kinds but halting at an empty one,
  // which ends the series like reaching the count does.
  ++s.index;
  while (s.index < AUDIOSTREAM_SEQUENCE_SEGMENTS && s.sequence.segments[s.index].kind != AUDIOSTREAM_SEGMENT_STREAM &&
         s.sequence.segments[s.index].kind != AUDIOSTREAM_SEGMENT_EMPTY)
    ++s.index;
  p.stamp = 0;
  if (s.index >= s.sequence.count || s.sequence.segments[s.index].kind == AUDIOSTREAM_SEGMENT_EMPTY) {
    s.active = 0;
    SetStep(p, 0);
    return;
  }
  const float seconds = AUDIOSTREAM_SEQUENCE::SegmentSeconds(s.sequence.segments[s.index]);
  // The time the update lets the phrase speak; a length that is not positive becomes 0.
  p.threshold = seconds > 0.0f ? seconds : 0.0f;
  SetStep(p, 1);
}

// The events of the phrase now speaking, once.
void RaiseSpeaking(TROPHY_SPEECH_PLAYER& p) {
  const AUDIO_SERVICES& sv = Audio_GetServices();
  const SEQUENCE_STREAM& s = *p.stream;
  for (int32_t i = 0; i < s.sequence.count; ++i) {
    // The pause mark identifies the phrase: every streamed segment held by the mark now speaking
    // raises its event. Each is then set to -1, so a second call raises nothing.
    if (s.sequence.segments[i].kind != AUDIOSTREAM_SEGMENT_STREAM || s.holds[i] != p.speaking) continue;
    if (p.events[i] >= 0 && sv.ScriptBind_RaiseGameEvent) sv.ScriptBind_RaiseGameEvent(p.events[i]);
    p.events[i] = -1;
  }
}

void Destroy(TROPHY_SPEECH_PLAYER& p) {
  // The stream is initialised only when sets were loaded, so it is closed only then. Closing comes
  // before the sets it plays from are released.
  if (p.flags & TROPHY_SETS_MASK) SEQUENCE_STREAM::Close(p.stream);
  Audio_ReleasePhraseSets(&p.sets);
  p.prepared.Reset();
  p.stream->sequence.Reset();
  Audio_ReleaseStream(p.stream);
  p.stream = nullptr;
}

}  // namespace trophy_speech_local

namespace TROPHYL = trophy_speech_local;

void Audio_StartTrophySpeech(SCENE_ALLOCATOR* allocator) {
  if (!allocator) return;
  // Ends a running player first, so there is never more than one.
  Audio_EndTrophySpeech();
  void* block = allocator->Alloc(sizeof(TROPHY_SPEECH_PLAYER), 16, TROPHYL::kTag);
  if (!block) return;
  auto* p = new (block) TROPHY_SPEECH_PLAYER{};
  // Recorded before the steps that can fail, so that Audio_EndTrophySpeech can clean up after
  // them.
  TROPHYL::allocator = allocator;
  TROPHYL::player = p;
  p->stream = new SEQUENCE_STREAM;
  p->flags = TROPHY_GENERATOR;
  p->pending_event = -1;
  // Event numbers start at 0, so the zeroed block needs -1 to mean none.
  for (int32_t& e : p->events) e = -1;
  const int32_t loaded = Audio_LoadPhraseSets(&p->sets);
  // The count has four bits. An uncapped 18 (0x12) would set a step bit and leave a count of 2.
  p->flags |= uint32_t(loaded > 15 ? 15 : loaded);
  if (loaded > 0 && p->sets.first_source) {
    SEQUENCE_STREAM::Init(p->stream, -1, &p->sets.first_source->stream_format, TROPHYL::Generator(*p),
                          u"FinalsTrophyAudio");
    SEQUENCE_STREAM::SetVolume(p->stream, 1.0f);
  }
  p->flags &= ~uint32_t(TROPHY_READY);
  // Without sets or an open stream the player is torn down again, and later calls find none.
  if (!(p->flags & TROPHY_SETS_MASK) || !p->stream->open) Audio_EndTrophySpeech();
}

void Audio_EndTrophySpeech() {
  if (!TROPHYL::player || !TROPHYL::allocator) return;
  TROPHY_SPEECH_PLAYER* p = TROPHYL::player;
  TROPHYL::Destroy(*p);
  // The player was built in place in the allocator's block, so its destructor is called by hand
  // before the block is freed.
  p->~TROPHY_SPEECH_PLAYER();
  TROPHYL::allocator->Free(p, TROPHYL::kTag);
  TROPHYL::player = nullptr;
  TROPHYL::allocator = nullptr;
}

const TROPHY_SPEECH_PLAYER* Audio_GetTrophySpeechPlayer() { return TROPHYL::player; }

int32_t Audio_IsTrophySpeaking() { return TROPHYL::player ? SEQUENCE_STREAM::IsBusy(TROPHYL::player->stream) : 0; }

// Must come before the phrases are queued: it empties the prepared sequence and sets the ready
// flag that Audio_StartTrophyLines asks for.
void Audio_ResetTrophySpeech() {
  TROPHY_SPEECH_PLAYER* p = TROPHYL::player;
  if (!p) return;
  SEQUENCE_STREAM::Stop(p->stream);
  while (SEQUENCE_STREAM::IsPaused(p->stream)) SEQUENCE_STREAM::Resume(p->stream);
  TROPHYL::SetStep(*p, 0);
  p->prepared.Reset();
  // A refill's phrases start without the last fill's events.
  for (int32_t& e : p->events) e = -1;
  p->flags |= TROPHY_READY;
  p->pending_event = -1;
}

int32_t Audio_QueueTrophyLine(int32_t line, int32_t flag, int32_t take) {
  TROPHY_SPEECH_PLAYER* p = TROPHYL::player;
  if (!p) return 0;
  SPEECH_LOOKUP& lookup = p->sets.kinds[0];
  const int32_t variant = flag ? 1 : 0;
  // A take of -1 asks for a pick, which overwrites take, so the lookup and the name hash below use
  // the take chosen.
  if (take == -1 && !lookup.PickTake(line, variant, &take, TROPHYL::Generator(*p), INT_MIN, INT_MAX)) return 0;
  SPEECH_LINE_REF ref{};
  if (!lookup.GetLine(line, variant, take, &ref)) return 0;
  return TROPHYL::Append(*p, SPEECH_NAME_GENERIC, line, 0, flag, take, ref);
}

namespace trophy_speech_local {
// Shared by the player and team phrases; kind selects both the lookup and the name format. The
// flag goes into the name only, as the category lookups do not take it.
int32_t NamePhrase(int32_t kind, int32_t category, int32_t line, int32_t speech_id, int32_t flag, int32_t take) {
  TROPHY_SPEECH_PLAYER* p = player;
  if (!p) return 0;
  SPEECH_LOOKUP& lookup = p->sets.kinds[kind];
  if (take == -1 && !lookup.PickCategoryTake(category, line, speech_id, &take, Generator(*p))) return 0;
  SPEECH_LINE_REF ref{};
  if (!lookup.GetCategoryLine(category, line, speech_id, take, &ref)) return 0;
  return Append(*p, kind, line, speech_id, flag, take, ref);
}
}  // namespace trophy_speech_local

int32_t Audio_QueueTrophyPlayerPhrase(int32_t line, int32_t speech_id, int32_t flag, int32_t take) {
  return TROPHYL::NamePhrase(SPEECH_NAME_PLAYER, SCENE_PLAYER_CATEGORY, line, speech_id, flag, take);
}

int32_t Audio_QueueTrophyTeamPhrase(int32_t line, int32_t speech_id, int32_t flag, int32_t take) {
  return TROPHYL::NamePhrase(SPEECH_NAME_TEAM, SCENE_TEAM_CATEGORY, line, speech_id, flag, take);
}

int32_t Audio_QueueTrophyPlayerLine(int32_t line, const void* player, int32_t flag, int32_t take) {
  const AUDIO_SERVICES& sv = Audio_GetServices();
  if (!player || !sv.Player_GetSpeechId) return 0;
  // The id is read as an unsigned 16-bit number, so -1 becomes 65535 and cannot be negative.
  return Audio_QueueTrophyPlayerPhrase(line, int32_t(uint16_t(sv.Player_GetSpeechId(player))), flag, take);
}

int32_t Audio_QueueTrophyTeamLine(int32_t line, const void* team, int32_t flag, int32_t take) {
  const AUDIO_SERVICES& sv = Audio_GetServices();
  if (!team || !sv.Arena_GetTeamSpeechNumber) return 0;
  return Audio_QueueTrophyTeamPhrase(line, int32_t(uint16_t(sv.Arena_GetTeamSpeechNumber(team))), flag, take);
}

void Audio_SetTrophyPhraseEvent(int32_t event) {
  TROPHY_SPEECH_PLAYER* p = TROPHYL::player;
  // Attaches to the phrase queued last, so call it right after queueing; a later call for the same
  // phrase replaces the event.
  if (p && p->prepared.count > 0) p->events[p->prepared.count - 1] = event;
}

void Audio_SetTrophyPendingEvent(int32_t event) {
  if (TROPHYL::player) TROPHYL::player->pending_event = event;
}

void Audio_StartTrophyLines(TROPHY_CALLBACK progress, void* argument) {
  TROPHY_SPEECH_PLAYER* p = TROPHYL::player;
  if (!p || !(p->flags & TROPHY_READY)) return;
  p->progress = progress;
  p->progress_argument = argument;
  // A failed load leaves the ready flag set, so the start can be tried again.
  if (!SEQUENCE_STREAM::Load(p->stream, &p->prepared)) return;
  p->flags &= ~uint32_t(TROPHY_READY | TROPHY_SWITCH);
  // The first phrase waits for its mark to be lifted like every other.
  TROPHYL::Advance(*p);
}

// Leaves the current phrase without raising its events. The end callback does not mark the end of
// that phrase: it waits until the whole stream is idle.
void Audio_SkipTrophyPhrase(TROPHY_CALLBACK end, void* argument) {
  TROPHY_SPEECH_PLAYER* p = TROPHYL::player;
  if (!p || !SEQUENCE_STREAM::IsBusy(p->stream)) return;
  p->end = end;
  p->end_argument = argument;
  const AUDIO_SERVICES& sv = Audio_GetServices();
  if (sv.Career_ClearLipSync) sv.Career_ClearLipSync();
  TROPHYL::Advance(*p);
}

// Leaves the prepared phrases in place but clears the ready flag, so a reset is needed before the
// next start. The end callback and pending event are kept, and go out on an update that finds the
// stream idle.
void Audio_StopTrophySpeech() {
  TROPHY_SPEECH_PLAYER* p = TROPHYL::player;
  if (!p) return;
  SEQUENCE_STREAM::Stop(p->stream);
  while (SEQUENCE_STREAM::IsPaused(p->stream)) SEQUENCE_STREAM::Resume(p->stream);
  TROPHYL::SetStep(*p, 0);
  p->flags &= ~uint32_t(TROPHY_READY);
}

int32_t Audio_GetTrophySpeechState() {
  return TROPHYL::player ? Audio_GetSceneStreamState(TROPHYL::player->stream) : 0;
}

float Audio_GetTrophySpeechRemaining() {
  return TROPHYL::player ? SEQUENCE_STREAM::GetRemainingTime(TROPHYL::player->stream) : 0.0f;
}

void Audio_SetTrophySwitch(int32_t value) {
  TROPHY_SPEECH_PLAYER* p = TROPHYL::player;
  if (!p) return;
  p->flags = value ? (p->flags | TROPHY_SWITCH) : (p->flags & ~uint32_t(TROPHY_SWITCH));
}

// While the stream is busy, one call handles the mark, the timing and the progress callback in
// that order. Once it is idle, the end callback and then the pending event go out.
void Audio_UpdateTrophySpeech(float) {
  TROPHY_SPEECH_PLAYER* p = TROPHYL::player;
  if (!p) return;
  SEQUENCE_STREAM& s = *p->stream;
  const AUDIO_SERVICES& sv = Audio_GetServices();
  if (SEQUENCE_STREAM::IsBusy(&s)) {
    const AUDIO_STREAM_ITEM* oldest = s.audio.items.head;
    if (!oldest) {
      // Played out: the phrase that spoke last has been spoken.
      if (TROPHYL::Step(*p) == 3) TROPHYL::RaiseSpeaking(*p);
      s.active = 0;
      return;
    }
    if (oldest->kind == AUDIO_ITEM_PAUSE && TROPHYL::Step(*p) == 1) {
      const int64_t mark = oldest->id;
      // Lip sync is queued for the segments held by this mark before the mark is removed, so the
      // presenter has its data before the phrase can sound.
      for (int32_t i = 0; i < s.sequence.count; ++i)
        if (s.sequence.segments[i].kind == AUDIOSTREAM_SEGMENT_STREAM && s.holds[i] == mark && sv.Career_QueueLipSync)
          sv.Career_QueueLipSync(p->name_hashes[i]);
      Audio_RemoveStreamItem(&s.audio, mark);
      p->speaking = mark;
      TROPHYL::SetStep(*p, 3);
      p->stamp = 0;
    }
    // Timing starts once the phrase's own data is buffered; a phrase before
    // it still at the head while the next one waits times nothing.
    oldest = s.audio.items.head;
    if (TROPHYL::Step(*p) == 3 && p->stamp == 0 && oldest && oldest->kind == AUDIO_ITEM_FILE && oldest->buffered > 0)
      p->stamp = Util_ReadTimer();
    if (Audio_GetTrophySpeechState() == 2 && p->progress) {
      TROPHY_CALLBACK call = p->progress;
      // Cleared first so it fires once. The return is needed because the callback may end the
      // speech and free the player.
      p->progress = nullptr;
      call(p->progress_argument);
      return;
    }
    if (TROPHYL::Step(*p) == 3 && p->stamp != 0 &&
        Audio_TickSpanToSeconds(Util_ReadTimer(), p->stamp) >= p->threshold) {
      // For a phrase of 2.5 s this is reached on the first update at least 2.5 s after the stamp.
      // The events go out before the step returns to waiting.
      TROPHYL::RaiseSpeaking(*p);
      TROPHYL::Advance(*p);
    }
    return;
  }
  if (p->end) {
    TROPHY_CALLBACK call = p->end;
    p->end = nullptr;
    call(p->end_argument);
  }
  if (p->pending_event >= 0) {
    const int32_t event = p->pending_event;
    // Cleared before raising, so the event goes out once even if its handler sets another.
    p->pending_event = -1;
    if (sv.ScriptBind_RaiseGameEvent) sv.ScriptBind_RaiseGameEvent(event);
  }
}
