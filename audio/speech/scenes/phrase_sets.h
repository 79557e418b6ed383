// The phrase sets of the draft announcer and the trophy presenter: every
// row of the speech list whose bank name is a phrase-kind name gives a
// lookup over its bank (a speech index, or a mapping table over raw data),
// bound, begun for the game and added to its kind's aggregate. A damaged
// list loads no set. Main thread.
#pragma once
#include <cstdint>

#include "audio/speech/scenes/speech_list.h"
#include "audio/speech/speech_lookup.h"

constexpr int32_t SCENE_PHRASE_KINDS = 4;
constexpr int32_t SCENE_PLAYER_CATEGORY = 112;
constexpr int32_t SCENE_TEAM_CATEGORY = 116;

struct SCENE_PHRASE_ENTRY {
  SPEECH_BANK* bank;
  SPEECH_LOOKUP* lookup;
};

struct SCENE_PHRASE_SETS {
  SCENE_PHRASE_ENTRY* entries = nullptr;
  int32_t entry_count = 0;
  int32_t loaded = 0;
  SPEECH_AGGREGATE_LOOKUP kinds[SCENE_PHRASE_KINDS];
  // The first bank found lends its stream format.
  const AUDIO_STREAM_SOURCE* first_source = nullptr;
};

// The number of sets loaded (0 with no list, a damaged one or no bank).
int32_t Audio_LoadPhraseSets(SCENE_PHRASE_SETS* sets);
// Unbinds the aggregates' children, ends and deletes every lookup and frees
// the entries.
void Audio_ReleasePhraseSets(SCENE_PHRASE_SETS* sets);
