#include "gameplay/anim/choice/decision_reads.h"

const uint32_t ANIM_STANCE_KIND_FLAGS[ANIM_STANCE_KINDS] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0x04, 0, 0,              // 0..10
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,  // 11..19
    0x40, 0x40, 0x40,                                // 20..22
    0, 0, 0, 0, 0, 0,                                // 23..28
};

int32_t Anim_GetStanceKind(const GAME_ACTOR*) { return -1; }

uint32_t Anim_GetStanceKindFlags(const GAME_ACTOR* actor) {
  const int32_t kind = Anim_GetStanceKind(actor);
  return kind >= 0 && kind < ANIM_STANCE_KINDS ? ANIM_STANCE_KIND_FLAGS[kind] : 0u;
}

float Anim_GetStateValue(const GAME_ACTOR*) { return 0.0f; }
