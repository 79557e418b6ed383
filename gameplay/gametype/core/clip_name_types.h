// The default jump-shot clip's name, the HORSE shot state's fallback; the
// other default clip names are gameplay/anim/clip/default_clip_names.h.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

constexpr uint32_t ANIM_CLIP_SHOT_JUMP = "kz_shot_jump"_kzhash;
