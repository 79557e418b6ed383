/*
 * Turns a line number into speech on one shared stream and lowers the music level while that
 * stream is busy. Audio_StartMentorSpeech must succeed first, since it binds the lookups, opens
 * the stream and sets the enabled flag that playback and updating test. Audio_PlayMentorLine then
 * resolves a line and starts it, and Audio_UpdateMentorSpeech, called with the elapsed time, fires
 * the callbacks and moves the duck ramp. All of them work on one static state object, which
 * Audio_StopMentorSpeech puts back to disabled.
 */
#include "audio/speech/scenes/mentor_speech.h"

#include <climits>

#include "audio/speech/scenes/scene_speech.h"
#include "audio/speech/speech_index.h"
#include "audio/streams/sequence_stream.h"
#include "audio/system/response_resources.h"
#include "audio/system/startup_objects.h"
#include "engine/memory/main_heap.h"

namespace mentor_speech_local {

// Only index_a is a heap object owned here; the two data pointers refer to package items and are
// merely cleared on stop. The lookups are bound to the addresses of bank_a and bank_b, so both
// banks must outlive the bindings.
struct STATE {
  int32_t enabled = 0;
  SPEECH_BANK bank_a{};
  SPEECH_BANK bank_b{};
  const uint8_t* bank_a_data = nullptr;
  const uint8_t* bank_b_data = nullptr;
  SPEECH_STREAM_INDEX* index_a = nullptr;
  SPEECH_MAPPING_TABLE table_b;
  int32_t table_bound = 0;
  SEQUENCE_STREAM stream;
  AUDIOSTREAM_SEQUENCE line;
  MENTOR_CALLBACK progress = nullptr;
  void* progress_argument = nullptr;
  MENTOR_CALLBACK end = nullptr;
  void* end_argument = nullptr;
  SCENE_DUCK_RAMP duck{};
  float line_seconds = 0.0f;
};
// Built by the program's start-up list (or on first use), torn down with it.
STATE& State() {
  static STATE s;
  return s;
}

// The take and reference of a line from set A, else from set B.
bool FindLine(int32_t line, SPEECH_LINE_REF* ref, int32_t* take) {
  STATE& s = State();
  *take = -1;
  // Either step may fail, the pick or the fetch of the picked take; set B is then tried, provided
  // its table was bound.
  if (s.index_a && s.index_a->PickTake(line, 0, take, 0, INT_MIN, INT_MAX) &&
      s.index_a->GetLine(line, 0, *take, ref))
    return true;
  return s.table_bound && s.table_b.PickCategoryTake(0, line, 0, take, 0) &&
         s.table_b.GetCategoryLine(0, line, 0, *take, ref);
}

}  // namespace mentor_speech_local

namespace MENTORL = mentor_speech_local;

// Stopping first makes a repeated start a full rebuild. Each early return below leaves the mentor
// disabled, because enabled is set last.
void Audio_StartMentorSpeech() {
  MENTORL::STATE& s = MENTORL::State();
  Audio_StopMentorSpeech();
  uint32_t size_a = 0, index_size = 0, size_b = 0, raw_size = 0;
  const uint8_t* bank_a = Audio_FindSceneSpeechItem(MENTOR_SET_A, SCENE_SPEECH_BANK_TYPE, &size_a, false);
  const uint8_t* index_a = Audio_FindSceneSpeechItem(MENTOR_SET_A, SCENE_SPEECH_INDEX_TYPE, &index_size, true);
  const uint8_t* bank_b = Audio_FindSceneSpeechItem(MENTOR_SET_B, SCENE_SPEECH_BANK_TYPE, &size_b, false);
  const uint8_t* raw_b = Audio_FindSceneSpeechItem(MENTOR_SET_B, RAWDATA_RESOURCE_TYPE, &raw_size, true);
  if (!bank_a || !index_a || !Audio_ReadSpeechBank(bank_a, size_a, &s.bank_a)) return;
  // An index may not have more entries than its bank has items: with 38 items, 40 entries refuse
  // the start, while 38 or fewer pass.
  if (Audio_GetSpeechIndexEntryCount(index_a) > s.bank_a.item_count) return;
  if (!SEQUENCE_STREAM::Init(&s.stream, -1, &s.bank_a.source.stream_format, 0, u"SpeechMentor")) return;
  s.bank_a_data = bank_a;
  s.index_a = new SPEECH_STREAM_INDEX;
  s.index_a->Bind(index_a, &s.bank_a);
  s.index_a->BeginGame();
  // Set B is optional; its rows are checked against its own bank.
  uint32_t table_size = 0;
  const uint8_t* table = Audio_GetRawDataTarget(raw_b, raw_size, &table_size);
  // The bank is read before the table is checked because the check needs its item count. A failure
  // here leaves table_bound at 0 and set A still usable.
  if (bank_b && table && Audio_ReadSpeechBank(bank_b, size_b, &s.bank_b) &&
      Audio_CheckSpeechMappingTable(table, table_size, s.bank_b.item_count)) {
    s.bank_b_data = bank_b;
    s.table_b.Bind(table, &s.bank_b);
    s.table_bound = 1;
  }
  s.duck = {};
  s.progress = s.end = nullptr;
  s.line_seconds = 0.0f;
  s.enabled = 1;
}

// Can be called without a start, as each release tests its own flag or pointer. Pending callbacks
// are dropped without being called.
void Audio_StopMentorSpeech() {
  MENTORL::STATE& s = MENTORL::State();
  if (s.stream.open) SEQUENCE_STREAM::Close(&s.stream);
  s.line.Reset();
  if (s.index_a) {
    s.index_a->Unbind();
    delete s.index_a;
    s.index_a = nullptr;
  }
  if (s.table_bound) s.table_b.Unbind();
  s.table_bound = 0;
  s.bank_a_data = s.bank_b_data = nullptr;
  s.progress = s.end = nullptr;
  s.duck = {};
  s.line_seconds = 0.0f;
  s.enabled = 0;
}

// The callback replaces the one given to Audio_PlayMentorLine even if the stream is not paused;
// null removes it.
void Audio_ResumeMentorSpeech(void* argument, MENTOR_CALLBACK callback) {
  MENTORL::STATE& s = MENTORL::State();
  if (!s.enabled || !s.bank_a_data) return;
  s.end = callback;
  s.end_argument = argument;
  if (SEQUENCE_STREAM::IsPaused(&s.stream)) SEQUENCE_STREAM::Resume(&s.stream);
}

// Works while disabled too, but starting and stopping both clear the callback, so it has to be set
// after the start.
void Audio_SetMentorProgressCallback(void* argument, MENTOR_CALLBACK callback) {
  MENTORL::State().progress = callback;
  MENTORL::State().progress_argument = argument;
}

int32_t Audio_IsMentorEnabled() { return MENTORL::State().enabled; }

// 0 also stands for a disabled mentor, so it does not by itself tell that a line has finished.
int32_t Audio_GetMentorState() {
  return MENTORL::State().enabled ? Audio_GetSceneStreamState(&MENTORL::State().stream) : 0;
}

float Audio_GetMentorRemaining() {
  return MENTORL::State().enabled ? SEQUENCE_STREAM::GetRemainingTime(&MENTORL::State().stream) : 0.0f;
}

float Audio_GetMentorDuckLevel() { return Audio_GetSceneDuckLevel(MENTORL::State().duck); }

const SEQUENCE_STREAM* Audio_GetMentorStream() { return &MENTORL::State().stream; }

void Audio_UpdateMentorSpeech(float dt) {
  MENTORL::STATE& s = MENTORL::State();
  if (!s.enabled) return;
  s.duck.time += dt;
  if (SEQUENCE_STREAM::IsBusy(&s.stream)) {
    const int32_t st = Audio_GetMentorState();
    if (st == 2 && s.progress) {
      // Cleared before the call, so that a callback which registers a successor does not have it
      // wiped on return. The end callback below follows the same order.
      MENTOR_CALLBACK call = s.progress;
      s.progress = nullptr;
      call(s.progress_argument);
    } else if (st == 0 && s.end) {
      MENTOR_CALLBACK call = s.end;
      s.end = nullptr;
      call(s.end_argument);
    }
    // The ducked flag lets a ramp start only when the stream turns busy or idle; without it the
    // ramp would restart at every update.
    if (s.duck.ducked) return;
    Audio_StartSceneDuckRamp(&s.duck, MENTOR_DUCKED_LEVEL);
    s.duck.ducked = 1;
    return;
  }
  if (!s.duck.ducked) return;
  Audio_StartSceneDuckRamp(&s.duck, 1.0f);
  s.duck.ducked = 0;
}

int32_t Audio_PlayMentorLine(int32_t line, void* argument, MENTOR_CALLBACK callback) {
  MENTORL::STATE& s = MENTORL::State();
  if (!s.enabled) return 0;
  SPEECH_LINE_REF ref{};
  int32_t take = -1;
  // The lookup comes before the stop, so an unknown line returns 0 and leaves the current one
  // speaking.
  if (!MENTORL::FindLine(line, &ref, &take)) return 0;
  // A line still speaking is cut off; its end callback is not the new one's.
  SEQUENCE_STREAM::Stop(&s.stream);
  s.line.Reset();
  if (!s.line.AppendLine(ref, line, take, 0)) return 0;
  if (ref.kind == SPEECH_LINE_STREAMED && ref.entry_index >= 0) {
    // An entry index counts only within its own bank, so the source is compared first; an entry of
    // set B would otherwise mark an unrelated take of set A.
    if (s.index_a && ref.source == &s.bank_a.source) s.index_a->MarkPlayed(ref.entry_index);
  }
  if (!SEQUENCE_STREAM::Start(&s.stream, &s.line)) return 0;
  s.end = callback;
  s.end_argument = argument;
  s.line_seconds = s.line.total_seconds;
  if (SEQUENCE_STREAM::IsPaused(&s.stream)) SEQUENCE_STREAM::Resume(&s.stream);
  return 1;
}

// Gives the whole length, not what is left: one second into a four-second line it still answers 4.
float Audio_GetMentorLineDuration() {
  MENTORL::STATE& s = MENTORL::State();
  return s.enabled && SEQUENCE_STREAM::IsBusy(&s.stream) ? s.line_seconds : 0.0f;
}

void Audio_BuildMentorSpeech() { (void)MENTORL::State(); }

void Audio_TearDownMentorSpeech() { Audio_StopMentorSpeech(); }
