// The announcer's line banks and sequencer as the gameplay code asks for
// them. A line bank is the speech lookup slot of its number: a line exists
// when that lookup has any take of it in the variant, and a line entry is
// played as a commentary lookup line. The announcer is on while its
// player bank (slot 4) has recordings. No name bank ships, so no name has a
// line. The sequence record is kept so that its callers' hooks and entries
// work. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t AUDIO_ANNOUNCER_ENTRIES = 16;

struct AUDIO_ANNOUNCER_ENTRY {
  int32_t kind;       // 1: a line, with its bank and id in values
  int32_t values[2];
  int32_t argument;
  int32_t player_id;
};
struct AUDIO_ANNOUNCER_SEQUENCE {
  // The completion hook and its context: called with the sequence and the
  // announcer actor as each entry completes.
  int32_t (*hook)(void* sequence, void* actor);
  void* context;
  int32_t current;  // -1 before the first entry
  int32_t count;
  int32_t open;
  int32_t playing;
  AUDIO_ANNOUNCER_ENTRY entries[AUDIO_ANNOUNCER_ENTRIES];
};

int32_t Audio_HasAnnouncerLine(int32_t bank, int32_t id, int32_t variant);
int32_t Audio_GetNameLineId(int32_t name_index);  // -1 without a name bank
int32_t Audio_IsAnnouncerOn();
// The open sequence; null when none.
AUDIO_ANNOUNCER_SEQUENCE* Audio_GetOpenAnnouncerSequence();
AUDIO_ANNOUNCER_SEQUENCE* Audio_BeginAnnouncerSequence();
// Queues (argument, player id, a, b, c); nothing when the sequence is full.
void Audio_QueueAnnouncerEntry(AUDIO_ANNOUNCER_SEQUENCE* sequence, int32_t argument, int32_t player_id, int32_t a,
                               int32_t b, int32_t c);
// Plays the sequence's line entries (kind 1) and closes it.
void Audio_PlayAnnouncerSequence(AUDIO_ANNOUNCER_SEQUENCE* sequence);
void Audio_SetAnnouncerHook(AUDIO_ANNOUNCER_SEQUENCE* sequence, int32_t (*hook)(void* sequence, void* actor),
                            void* context);
// The entry after the current one: 1 with its kind and line values while
// it is below the entry count.
int32_t Audio_GetNextAnnouncerEntry(const AUDIO_ANNOUNCER_SEQUENCE* sequence, int32_t* kind, int32_t* bank,
                                    int32_t* line);
void Audio_ResetAnnouncerSequence();
