// The trophy ceremony's presenter: a scripted series of phrases (generic
// lines, team lines, player lines) strung into one sequence and played on
// one stream, "FinalsTrophyAudio", held, each phrase's pause mark lifted by
// the player when the phrase before it has spoken its length. Each phrase
// hands its lip-sync data to the talking presenter when it begins and
// raises the game events attached to it once it has played; a pending
// event follows the last phrase. The player lives in a block of the
// trophy state's allocator while the ceremony runs; every operation does
// nothing (and answers 0) without it. Main thread.
#pragma once
#include <cstdint>

#include "audio/speech/scenes/phrase_sets.h"
#include "audio/streams/sequence_stream.h"

using TROPHY_CALLBACK = void (*)(void* argument);

// The trophy state's allocator: a block of a size and alignment, given
// back with the same tag.
class SCENE_ALLOCATOR {
 public:
  virtual ~SCENE_ALLOCATOR() = default;
  virtual void* Alloc(uint32_t size, uint32_t alignment, uint32_t tag) = 0;
  virtual void Free(void* block, uint32_t tag) = 0;
};

enum TROPHY_FLAGS : uint32_t {
  TROPHY_SETS_MASK = 0xF,       // speech sets loaded
  TROPHY_STEP_SHIFT = 4,        // lip-sync step: 0 none, 1 waiting, 3 speaking
  TROPHY_STEP_MASK = 0x3u << 4,
  TROPHY_READY = 1u << 6,
  TROPHY_GENERATOR = 1u << 7,   // takes from the match generator
  TROPHY_SWITCH = 1u << 8,
};

struct TROPHY_SPEECH_PLAYER {
  SCENE_PHRASE_SETS sets;
  // Made with new: released once no voice plays from it.
  SEQUENCE_STREAM* stream;
  AUDIOSTREAM_SEQUENCE prepared;
  uint32_t name_hashes[AUDIOSTREAM_SEQUENCE_SEGMENTS];
  int32_t events[AUDIOSTREAM_SEQUENCE_SEGMENTS];
  int64_t speaking;  // the pause mark of the phrase now speaking
  uint32_t flags;
  int32_t pending_event;
  TROPHY_CALLBACK progress;
  void* progress_argument;
  TROPHY_CALLBACK end;
  void* end_argument;
  float threshold;
  uint64_t stamp;  // timer ticks, 0 none
};

void Audio_StartTrophySpeech(SCENE_ALLOCATOR* allocator);
void Audio_EndTrophySpeech();
void Audio_UpdateTrophySpeech(float dt);
int32_t Audio_IsTrophySpeaking();
void Audio_ResetTrophySpeech();
// 1 when the phrase was appended.
int32_t Audio_QueueTrophyLine(int32_t line, int32_t flag, int32_t take);
int32_t Audio_QueueTrophyPlayerPhrase(int32_t line, int32_t speech_id, int32_t flag, int32_t take);
int32_t Audio_QueueTrophyTeamPhrase(int32_t line, int32_t speech_id, int32_t flag, int32_t take);
// Records as the roster and the presentation subjects hold them; 0 for null.
int32_t Audio_QueueTrophyPlayerLine(int32_t line, const void* player, int32_t flag, int32_t take);
int32_t Audio_QueueTrophyTeamLine(int32_t line, const void* team, int32_t flag, int32_t take);
void Audio_SetTrophyPhraseEvent(int32_t event);
void Audio_SetTrophyPendingEvent(int32_t event);
void Audio_StartTrophyLines(TROPHY_CALLBACK progress, void* argument);
void Audio_SkipTrophyPhrase(TROPHY_CALLBACK end, void* argument);
void Audio_StopTrophySpeech();
int32_t Audio_GetTrophySpeechState();
float Audio_GetTrophySpeechRemaining();
void Audio_SetTrophySwitch(int32_t value);
// The player while a ceremony runs, else null.
const TROPHY_SPEECH_PLAYER* Audio_GetTrophySpeechPlayer();
