// The commentary player: requested commentary lines as continuous speech
// on one sequence stream named "Commentary". A caller reserves a slot,
// appends lines, pauses and waiting steps to it and commits; the slot plays
// at once when the stream is free or waits in a queue of 30 behind what
// plays (in front when asked). Queued entries expire after their time to
// live. Every operation is inert while commentary is not started, and
// commentary never starts in play types 3, 4 and 5. Main thread.
#pragma once
#include <cstdint>

#include "audio/streams/sequence_stream.h"

constexpr int32_t COMMENTARY_QUEUE_LENGTH = 30;
constexpr int32_t COMMENTARY_PLAYER_REGISTRY = 20;

class COMMENTARY_SEQUENCE {
 public:
  COMMENTARY_SEQUENCE() = default;
  COMMENTARY_SEQUENCE(const COMMENTARY_SEQUENCE&) = delete;
  COMMENTARY_SEQUENCE& operator=(const COMMENTARY_SEQUENCE&) = delete;
  virtual ~COMMENTARY_SEQUENCE() = default;
  void Reset();
  // The sequence copied and the tail fields taken over.
  void MoveFrom(const COMMENTARY_SEQUENCE& other);

  uint32_t unused = 0;
  AUDIOSTREAM_SEQUENCE sequence;
  float time_to_live = 3.4028235e38f;
  uint32_t words[2] = {0, 0};
};

struct COMMENTARY_PLAYER {
  SEQUENCE_STREAM stream;
  // Slot 0 plays now; slots 1..30 are the queue (entry i is slot i + 1).
  COMMENTARY_SEQUENCE slots[COMMENTARY_QUEUE_LENGTH + 1];
  COMMENTARY_SEQUENCE* pending = nullptr;
  int32_t queue_count = 0;

  COMMENTARY_SEQUENCE* Immediate() { return &slots[0]; }
  COMMENTARY_SEQUENCE* Queued(int32_t i) { return &slots[i + 1]; }

  // format: the bank context's stream format; flag: the stream's online
  // flag (also the generator flag of its take picks); channel: its bus.
  static int Init(COMMENTARY_PLAYER* player, const AUDIO_STREAM_FORMAT* format, const char16_t* name,
                  int32_t flag, int32_t channel);
  static void Shutdown(COMMENTARY_PLAYER* player);
  static void ClearQueue(COMMENTARY_PLAYER* player);
  static void Reserve(COMMENTARY_PLAYER* player, int32_t front);
  static int32_t Commit(COMMENTARY_PLAYER* player);
  static void PopNext(COMMENTARY_PLAYER* player);
  static int32_t IsIdle(const COMMENTARY_PLAYER* player);
};

// The frame step of every registered player (unless the hold flag is set).
void Audio_UpdateCommentaryPlayers(float dt);
void Audio_SetCommentaryPlayersHeld(int32_t held);
int32_t Audio_GetRegisteredCommentaryPlayers();

void Audio_StartCommentary(const AUDIO_STREAM_FORMAT* bank_context);
void Audio_StopCommentary();
void Audio_ClearCommentary();
void Audio_ClearCommentaryQueue();
// While commentary is on, its queue of 30 entries is emptied for the
// player (what plays now plays out).
void Audio_ResetCommentary();
int32_t Audio_CommitCommentary();
void Audio_RestartCommentary(int32_t front);
void Audio_AppendCommentaryLine(const SPEECH_LINE_REF& line, int32_t line_id, int32_t variant, int32_t take);
// Hears each line appended to a commentary request as one text,
// "commentary request LLLLL-TTT variant V" (line, take, variant); null
// hears nothing.
void Audio_SetCommentaryReport(void (*report)(const char* text));
void (*Audio_GetCommentaryReport())(const char* text);
void Audio_AppendCommentaryPause(float seconds);
void Audio_AppendCommentaryRandomPause(float minimum, float maximum);
void Audio_AppendCommentaryStep(AUDIO_SEQUENCE_CALLBACK function, uint32_t argument);
float Audio_GetCommentaryRemaining();
float Audio_GetCommentaryQueuedSeconds();
float Audio_GetCommentaryElapsed();
int32_t Audio_IsCommentaryBusy();
// Whether the commentary speaks, and for how long yet, by the committed
// sequences' own lengths on the frames' clock rather than by the device's
// progress: what the presentation waits on, so that how fast the device
// plays changes no frame of the game.
int32_t Audio_IsCommentarySpeaking();
float Audio_GetCommentarySpeakingLeft();
int32_t Audio_IsCommentaryEnabled();
int32_t Audio_HasPendingCommentary();
COMMENTARY_PLAYER* Audio_GetCommentaryPlayer();
void Audio_StopCommentaryStream(int32_t fade);
void Audio_HoldShotForCommentary(int32_t subject);
void Audio_HoldShotForPendingCommentary(int32_t subject);
