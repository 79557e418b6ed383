// The shared animation package "kav_animations.iff", the default clip set
// that every match plays (tools/anim/default_clips.h). It loads under the
// animation group's context hash (0xd78faef8), where every lookup of a clip
// by name looks first, through the loading service: queued when the match
// load begins, linked in the update pass once read and bound. A package
// that is missing or that the clip handlers refuse is refused whole: the
// load's context is unloaded again, the error kept, and the match runs on
// with no clip to choose, as with none loaded.
//
// Main thread only.
#pragma once
#include <cstdint>

constexpr const char16_t* ANIM_SHARED_PACKAGE = u"kav_animations.iff";

// Queues the load; nothing when it is loaded or already on its way.
void Anim_LoadAnimationPackage();
// Unloads it (a load still running is waited for) and lets the choice rows
// forget the clips it held.
void Anim_UnloadAnimationPackage();
// 1 while the package is linked.
int32_t Anim_AreSharedAnimationsLoaded();
// The last load's error, "" after one that succeeded or before any.
const char* Anim_GetSharedAnimationError();
