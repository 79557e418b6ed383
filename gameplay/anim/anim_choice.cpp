/*
 * Answers choice queries with fixed neutral values and records in an actor's state which choice
 * table is selected.
 */
#include "gameplay/anim/anim_choice.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_state.h"

const ANIM_TIMED_TARGET* Anim_GetTimedChoiceTarget(const GAME_ACTOR*) { return nullptr; }

int32_t Anim_GetChoiceVariant(const GAME_ACTOR*) { return 0; }

// Gives the actor's present position whatever the last two arguments are, and the origin when it
// has no physics.
void Anim_SampleRootMotionAhead(float out[4], const GAME_ACTOR* actor, int32_t, float) {
  for (int32_t i = 0; i < 3; ++i) out[i] = actor && actor->physics ? actor->physics->position[i] : 0.0f;
  out[3] = 1.0f;
}

float Anim_GetClosingFactor(const GAME_ACTOR*, const float*) { return 0.0f; }

// The tables have equal contents but distinct addresses, and selection compares addresses.
const ANIM_CHOICE_TABLE Anim_KindChoiceTableA = {nullptr, 1};
const ANIM_CHOICE_TABLE Anim_KindChoiceTableB = {nullptr, 1};
const ANIM_CHOICE_TABLE Anim_KindChoiceTableC = {nullptr, 1};
const ANIM_CHOICE_TABLE Anim_KindChoiceTableD = {nullptr, 1};
const ANIM_CHOICE_TABLE Anim_KindChoiceTableE = {nullptr, 1};
const ANIM_CHOICE_TABLE Anim_KindChoiceTableF = {nullptr, 1};
const ANIM_CHOICE_TABLE Anim_KindChoiceTableG = {nullptr, 1};
const ANIM_CHOICE_TABLE Anim_KindChoiceTableH = {nullptr, 1};
const ANIM_CHOICE_TABLE Anim_KindChoiceTableI = {nullptr, 1};

// Selecting the current table again keeps its row and entry; a different table clears both, so
// neither can point into the old one.
void Anim_SelectBySpeedAndAngle(GAME_ACTOR* actor, const ANIM_CHOICE_TABLE* table) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || !table || s->choice_table == table) return;
  s->choice_table = table;
  s->choice_row = nullptr;
  s->choice_entry = nullptr;
  s->choice_fresh = 1;
}

int32_t Anim_PlaySelectedChoice(GAME_ACTOR*) { return 0; }
