// The join prompt: in game types whose rules mark it, a controller not in
// the game presses confirm to raise its prompt; while a prompt of a slot
// of this machine is up the scorebug's layout value is 0 and both team
// notice cards are hidden. The data panels start, stop and update it; the
// match's late pass draws it. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

constexpr int32_t JOIN_PROMPT_SLOTS = 10;
constexpr uint32_t JOIN_PROMPT_ELEMENT = 0x274DD5F5u;
// The prompt's two texts (its title and the button to press); the same for
// every controller.
constexpr uint32_t JOIN_PROMPT_TITLE_TEXT = Util_HashNameConst("JOIN_PROMPT_TITLE");
constexpr uint32_t JOIN_PROMPT_BUTTON_TEXT = Util_HashNameConst("JOIN_PROMPT_BUTTON");
constexpr int32_t JOIN_PROMPT_LAYER = 3;
constexpr float JOIN_PROMPT_HOLD_SECONDS = 0.5f;
constexpr uint32_t JOIN_PROMPT_CONFIRM = 0x1u;
// The press that hands a slot to the online join (and also takes the
// prompt down).
constexpr uint32_t JOIN_PROMPT_JOIN_BUTTON = 0x10u;
constexpr uint32_t JOIN_PROMPT_IN_EVENT = 0x923C763Fu;
constexpr uint32_t JOIN_PROMPT_OUT_EVENT = 0x04AB6415u;

void Overlay_StartJoinPrompt();
void Overlay_StopJoinPrompt();
void Overlay_UpdateJoinPrompt(float dt);
void Overlay_ShowJoinPrompt(int32_t slot);
int32_t Overlay_IsAnyJoinPromptUp();
int32_t Overlay_IsJoinPromptUp(int32_t slot);
void Overlay_DrawJoinPrompt();
int32_t Overlay_IsJoinPromptActive();
float Overlay_GetJoinPromptTimer(int32_t slot);
