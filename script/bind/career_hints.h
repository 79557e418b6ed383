// The career hint channels the career rule database paces its tips with:
// twelve channels, each active while its countdown runs, a shown counter
// per channel (0 = the rules have not taken it up yet) and three snapshots
// of career-player fields taken when channels 9, 10 and 11 start. The whole
// state is one 204-byte block saved whole in the career save and cleared
// by a new career. Channels 1, 2, 3, 8 and 9-11 start by themselves when
// their condition over the career player, entries and ratings holds;
// channels 4-7 start on request; the others never start by themselves.
// The career hints type (746; registry B's 755) is reached through row 8 of
// the career namespace. Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr int32_t SCRIPT_HINT_CHANNELS = 12;
constexpr uint32_t SCRIPT_TYPE_CAREER_HINTS = 746;

struct SCRIPT_HINT_CHANNEL {
  int32_t active;
  int32_t skip_next_tick;
  int32_t countdown;
};
struct SCRIPT_HINT_STATE {
  SCRIPT_HINT_CHANNEL channels[SCRIPT_HINT_CHANNELS];
  int32_t shown[SCRIPT_HINT_CHANNELS];
  int32_t snapshots[3];
};
static_assert(sizeof(SCRIPT_HINT_STATE) == 204, "the career hint block");

// The channel's condition (channels 1, 2, 3, 8, 9, 10, 11; any other never).
int32_t ScriptBind_IsHintChannelDue(int32_t channel);
// Countdown from the career's start value, active, the skip flag set;
// channels 9-11 also take their snapshot. A channel outside 0..11 nothing.
void ScriptBind_StartHintChannel(int32_t channel);
// Once per career tick: starts every inactive channel whose condition
// holds (0..11 in order); then each active channel consumes its skip flag
// or counts down one, staying active while the countdown is above 0.
void ScriptBind_UpdateHintChannels();
// The first active channel whose shown counter is 0, else 0 (so channel 0
// due and none due read the same).
int32_t ScriptBind_GetDueHintChannel();
// Starts channel 4..7; any other value does nothing.
void ScriptBind_RequestHintChannel(int32_t channel);
// Native 1447 (B 1448): the first active channel with shown counter 0 is
// marked shown when it is 1..11; channel 0 is never marked.
void ScriptBind_MarkDueHintChannel();
// All 204 bytes to 0.
void ScriptBind_ClearHintChannels();
// Every channel record, shown counter and snapshot to 0, but channel 4's
// record and counter are kept.
void ScriptBind_ResetHintChannels();
int32_t ScriptBind_GetHintStateSize();
void ScriptBind_SaveHintState(void* buffer);
void ScriptBind_LoadHintState(const void* buffer);
const SCRIPT_HINT_STATE& ScriptBind_GetHintState();

void ScriptBind_InstallHintNatives();
const SCRIPT_FIELD_ROW* ScriptBind_FindCareerHintTypeRows(uint32_t v1_type, int32_t* count);
