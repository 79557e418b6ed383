// The championship ceremony's props: the trophy at rest, the trophy in a
// player's hands and the stage that always shows, built from "kavfinals.iff"
// once the shared match cache has it in, with a talking head speaking the
// presenter's lines. Not loaded -> loading -> loaded -> created -> shown
// during the ceremony -> unloaded at match end (or by the ceremony).
// Main thread only.
#pragma once
#include <cstdint>

#include "presentation/arena/models/arena_model.h"
#include "presentation/arena/models/talking_head.h"

constexpr char16_t ARENA_FINALS_PACKAGE[] = u"kavfinals.iff";
constexpr uint32_t ARENA_FINALS_PACKAGE_HASH = 0x51426c91u;
constexpr int32_t ARENA_FINALS_PROPS = 3;
constexpr int32_t ARENA_FINALS_RESTING = 0;
constexpr int32_t ARENA_FINALS_HELD = 1;
constexpr int32_t ARENA_FINALS_STAGE = 2;
extern const uint32_t ARENA_FINALS_PROP_SCENES[ARENA_FINALS_PROPS];

class FINALS_PROP final : public MODEL_PROP {
 public:
  explicit FINALS_PROP(GFX_SCENE_INSTANCE* model) : MODEL_PROP(model, 96, 16, 0) {}
  ~FINALS_PROP() override;
};

void Arena_LoadFinalsProps();
int32_t Arena_IsFinalsLoaded();
// 1 when the last request's package was missing or damaged: it never loads.
int32_t Arena_HasFinalsLoadFailed();
// Once: the three props (a missing model builds a prop that draws
// nothing) and the presenter's talking head.
void Arena_CreateFinalsProps();
int32_t Arena_AreFinalsPropsCreated();
void Arena_ShowFinalsProps();
void Arena_HideFinalsProps();
int32_t Arena_AreFinalsPropsVisible();
void Arena_SetFinalsHolder(void* holder);
void* Arena_GetFinalsHolder();
// While shown: the resting trophy's pass without a holder, the held
// trophy's with one, the stage's always.
void Arena_UpdateFinalsProps(int32_t pass);
void Arena_SetFinalsPropTransform(int32_t prop, const float matrix[16]);
// The identity to the held trophy with a holder, else to the resting one;
// 1 when there is a holder (0 while hidden).
int32_t Arena_ResetFinalsPropTransform();
FINALS_PROP* Arena_GetFinalsProp(int32_t prop);
void Arena_QueueFinalsSpeech(uint32_t track);
void Arena_ResetFinalsSpeech();
void Arena_UpdateFinalsSpeech();
ARENA_TALKING_HEAD* Arena_GetFinalsTalkingHead();
// The props destroyed, the flags cleared, the package given back.
void Arena_UnloadFinalsProps();
void Arena_ResetFinalsState();
void Arena_EndFinalsState();
