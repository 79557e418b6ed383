/*
 * Builds one announcer sequence at a time in a single static record and hands its speech lines to
 * the commentary lookup. Beginning a sequence wipes the record and opens it, queueing appends
 * entries while there is room, and playing walks the entries once and closes it. Callers share
 * that record by pointer, so a new begin or a reset also changes what an older pointer sees.
 */
#include "audio/announcer/announcer_sequencer.h"

#include "audio/speech/commentary_requests.h"
#include "audio/speech/speech_lookup.h"

namespace announcer_sequencer_local {
AUDIO_ANNOUNCER_SEQUENCE sequence{};
}

namespace ASQ = announcer_sequencer_local;

int32_t Audio_HasAnnouncerLine(int32_t bank, int32_t id, int32_t variant) {
  // The bank is checked here because it is used as a speech lookup slot.
  if (bank < 0 || bank >= SPEECH_LOOKUP_SLOTS || id < 0) return 0;
  return Audio_HasCommentaryLine(bank, id, -1, variant);
}
int32_t Audio_GetNameLineId(int32_t) { return -1; }
int32_t Audio_IsAnnouncerOn() { return Audio_GetSpeechLookup(4)->GetStreamName() != nullptr; }

AUDIO_ANNOUNCER_SEQUENCE* Audio_GetOpenAnnouncerSequence() { return ASQ::sequence.open ? &ASQ::sequence : nullptr; }

AUDIO_ANNOUNCER_SEQUENCE* Audio_BeginAnnouncerSequence() {
  ASQ::sequence = AUDIO_ANNOUNCER_SEQUENCE{};
  // The zeroed record would start at entry 0; with -1, the next entry (current + 1) is entry 0.
  ASQ::sequence.current = -1;
  ASQ::sequence.open = 1;
  return &ASQ::sequence;
}

void Audio_QueueAnnouncerEntry(AUDIO_ANNOUNCER_SEQUENCE* s, int32_t argument, int32_t player_id, int32_t a, int32_t,
                               int32_t) {
  // A full sequence drops the entry silently: with 16 slots, the seventeenth call changes nothing.
  if (!s || s->count < 0 || s->count >= AUDIO_ANNOUNCER_ENTRIES) return;
  AUDIO_ANNOUNCER_ENTRY& e = s->entries[s->count++];
  e = AUDIO_ANNOUNCER_ENTRY{};
  e.argument = argument;
  e.player_id = player_id;
  e.values[0] = a;
}

void Audio_PlayAnnouncerSequence(AUDIO_ANNOUNCER_SEQUENCE* s) {
  if (!s) return;
  for (int32_t i = 0; i < s->count && i < AUDIO_ANNOUNCER_ENTRIES; ++i) {
    const AUDIO_ANNOUNCER_ENTRY& e = s->entries[i];
    if (e.kind != 1 || e.values[0] < 0 || e.values[0] >= SPEECH_LOOKUP_SLOTS) continue;
    SPEECH_LOOKUP* lookup = Audio_GetSpeechLookup(e.values[0]);
    int32_t variant = 0, take = -1;
    if (Audio_ResolveGenericLine(lookup, e.values[1], &variant, &take))
      Audio_PlayLookupLine(0, lookup, e.values[1], variant, take);
  }
  // From here Audio_GetOpenAnnouncerSequence answers null until the next begin.
  s->open = 0;
  s->playing = 1;
}

void Audio_ResetAnnouncerSequence() { ASQ::sequence = AUDIO_ANNOUNCER_SEQUENCE{}; }

void Audio_SetAnnouncerHook(AUDIO_ANNOUNCER_SEQUENCE* s, int32_t (*hook)(void*, void*), void* context) {
  if (!s) return;
  s->hook = hook;
  s->context = context;
}

int32_t Audio_GetNextAnnouncerEntry(const AUDIO_ANNOUNCER_SEQUENCE* s, int32_t* kind, int32_t* bank, int32_t* line) {
  if (!s) return 0;
  const int32_t next = s->current + 1;
  if (next < 0 || next >= s->count || next >= AUDIO_ANNOUNCER_ENTRIES) return 0;
  const AUDIO_ANNOUNCER_ENTRY& e = s->entries[next];
  if (kind) *kind = e.kind;
  if (bank) *bank = e.values[0];
  if (line) *line = e.values[1];
  return 1;
}
