// The showcases' model-scene sets as the shipped data holds them: scenes
// named by the set's hash in "showcase_sets.iff" (any loaded context), their
// anchors' spots the scene's locators of the anchor's model name (the
// translation, the facing of its third axis, its player height in the
// item's first value), their clips the default clip set's, their time the
// scene's own, their sub-models the scene's parts of those names. UI-scene
// sets are not found here.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "presentation/overlay/posed/showcase_scenes.h"

constexpr const char* OVERLAY_SHOWCASE_SETS_FILE = "showcase_sets.iff";
constexpr uint32_t OVERLAY_SHOWCASE_SETS_KEY = Util_HashNameConst("showcase_sets");

void* Overlay_FindShowcaseSet(uint32_t set_hash, int32_t ui_scene);
int32_t Overlay_IsShowcaseSetLoaded(void* set);
// 0 when the set has no locator of that name (the spot keeps its defaults).
int32_t Overlay_FindShowcaseSpot(void* set, uint32_t model_hash, OVERLAY_SHOWCASE_SPOT* out);
const ANIM_CLIP* Overlay_FindShowcaseClip(void* set, uint32_t clip_hash);
float Overlay_GetShowcaseSetTime(void* set);
void Overlay_AdvanceShowcaseSet(void* set, float dt);
// Rewinds the set for its next showing.
void Overlay_ReleaseShowcaseSet(void* set);
// Draws the set's parts named in the 0-ended list; the number drawn.
int32_t Overlay_DrawShowcaseSet(void* set, const uint32_t* sub_models);
// The entries above into the showcase's services.
void Overlay_FillShowcaseSetServices(OVERLAY_SHOWCASE_SERVICES* services);
