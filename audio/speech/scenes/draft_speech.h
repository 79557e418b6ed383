// The draft room's announcer: generic phrases, team names, player names,
// positions, ages and pick numbers from the four phrase-kind sets of the
// speech list. Banks of different kinds need not share a stream format,
// so consecutive phrases go round-robin to four streams ("DraftAudio")
// and playback runs channel after channel. While the announcer speaks the
// menu music ducks to silence; each phrase hands its lip-sync data to the
// talking actor and may raise a game event once it has been spoken. The
// player is one heap object between Audio_StartDraftSpeech and
// Audio_EndDraftSpeech; without it every operation does nothing and
// answers 0. Main thread.
#pragma once
#include <cstdint>

#include "audio/speech/scenes/phrase_sets.h"
#include "audio/speech/scenes/scene_speech.h"
#include "audio/streams/sequence_stream.h"
#include "engine/resource/async_context.h"
#include "engine/resource/static_context.h"

constexpr int32_t DRAFT_CHANNELS = 4;
constexpr int32_t DRAFT_FULL_NAME_LINE = 5011;
constexpr int32_t DRAFT_POSITION_LINE = 161;
// The second set's first and last names, their take the speech id.
constexpr int32_t DRAFT_FIRST_NAME_LINE = 5020;
constexpr int32_t DRAFT_LAST_NAME_LINE = 5021;
constexpr int32_t DRAFT_CROWD_BANKS = 24;

using DRAFT_CALLBACK = void (*)(void* argument);

enum DRAFT_FLAGS : uint32_t {
  DRAFT_SETS_MASK = 0xF,
  DRAFT_PLAYING_SHIFT = 4,
  DRAFT_FILLING_SHIFT = 6,
  DRAFT_STEP_SHIFT = 8,
  DRAFT_READY = 1u << 10,
  DRAFT_GENERATOR = 1u << 11,
  DRAFT_SWITCH = 1u << 12,
};

// The take selectors of the draft lines, as data.
enum DRAFT_TAKE_SELECTOR : int32_t { DRAFT_TAKE_AGE = 0, DRAFT_TAKE_PICK = 1, DRAFT_TAKE_PROSPECT = 2 };
struct DRAFT_TAKE_ROW {
  int32_t first_line;
  int32_t last_line;
  int32_t selector;
};
constexpr DRAFT_TAKE_ROW DRAFT_TAKE_ROWS[6] = {
    {161, 165, DRAFT_TAKE_AGE},  {261, 265, DRAFT_TAKE_AGE},       {179, 179, DRAFT_TAKE_PICK},
    {279, 279, DRAFT_TAKE_PICK}, {199, 199, DRAFT_TAKE_PROSPECT}, {299, 299, DRAFT_TAKE_PROSPECT},
};
// The age take of an age: 19..23 give age x 10 + 1, any other 1; the pick
// take: (pick, + 30 in round 2) x 10 + 1; the prospect take: value x 10 + 1
// (999 stays 999).
int32_t Audio_GetDraftAgeTake(int32_t age);
int32_t Audio_GetDraftPickTake(int32_t round, int32_t pick);
int32_t Audio_GetDraftProspectTake(int32_t value);

struct DRAFT_SPEECH_PLAYER {
  SCENE_PHRASE_SETS sets;
  int32_t channel_count;
  // Made with new: released once no voice plays from them.
  SEQUENCE_STREAM* streams[DRAFT_CHANNELS];
  AUDIOSTREAM_SEQUENCE prepared[DRAFT_CHANNELS];
  uint32_t name_hashes[DRAFT_CHANNELS][AUDIOSTREAM_SEQUENCE_SEGMENTS];
  int32_t events[DRAFT_CHANNELS][AUDIOSTREAM_SEQUENCE_SEGMENTS];
  int64_t speaking;  // the play ticket of the phrase now speaking
  uint32_t flags;
  int32_t pending_event;
  DRAFT_CALLBACK progress;
  void* progress_argument;
  DRAFT_CALLBACK end;
  void* end_argument;
  float threshold;
  float elapsed;
  float frame_seconds;
  uint64_t stamp;
  SCENE_DUCK_RAMP duck;
};

void Audio_StartDraftSpeech();
void Audio_EndDraftSpeech();
void Audio_ResetDraftSpeech();
// Kinds 0 and 1: the flag is the variant; take -1 picks a free one. 1 when
// appended.
int32_t Audio_QueueDraftPhrase(int32_t kind, int32_t line, int32_t flag, int32_t take);
// Kinds 2 (player, category 112) and 3 (team, 116) by speech id.
int32_t Audio_QueueDraftNamePhrase(int32_t kind, int32_t line, int32_t speech_id, int32_t flag, int32_t take);
// Tests without appending; for kinds 2 and 3 the flag is the speech id.
int32_t Audio_HasDraftPhrase(int32_t kind, int32_t line, int32_t flag, int32_t take);
// The take from the selector table when free and the line has a row.
int32_t Audio_QueueDraftLine(int32_t line, int32_t flag, int32_t take);
int32_t Audio_QueueDraftTeamLine(int32_t line, const void* team, int32_t flag, int32_t take);
int32_t Audio_QueueDraftPlayerLine(int32_t line, int32_t speech_id, int32_t flag, int32_t take);
// The full name, else first and last name, else the position line.
int32_t Audio_AnnounceDraftPlayer(const void* player, int32_t flag, int32_t take);
void Audio_QueueDraftPause(float seconds);
void Audio_SetDraftPhraseEvent(int32_t event);
void Audio_SetDraftPendingEvent(int32_t event);
void Audio_StartDraftLines(void* argument, DRAFT_CALLBACK progress);
void Audio_RestartDraftPlayback(DRAFT_CALLBACK end, void* argument);
void Audio_StopDraftSpeech();
int32_t Audio_GetDraftSpeechState();
int32_t Audio_IsDraftSpeaking();
float Audio_GetDraftDuckLevel();
int32_t Audio_GetDraftSwitch();
void Audio_SetDraftSwitch(int32_t value);
void Audio_UpdateDraftSpeech(float dt);
void Audio_LoadDraftCrowdLoops();
void Audio_UnloadDraftCrowdLoops();
const DRAFT_SPEECH_PLAYER* Audio_GetDraftSpeechPlayer();
