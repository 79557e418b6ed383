// The hold mark's bit in a collision body's flag word, cleared by the
// contact-mark event; the animation queries that set and read it are
// gameplay/anim/choice/actor_anim_queries.h.
#pragma once
#include <cstdint>

constexpr uint32_t ANIM_HOLD_BODY_FLAG = 1u << 5;       // body flag word: held by an animation
