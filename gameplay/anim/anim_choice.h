// What the actor core asks of an actor's current animation choice before
// the choosers exist: no actor has a choice yet, so none has a timed target
// and every variant reads 0; without root motion an actor reaches no other
// point than where it stands. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The timed target of a choice: the time the target is reached at, the
// choice's rate and the time it has run.
struct ANIM_TIMED_TARGET {
  float target_time;
  float rate;
  float elapsed;
};

// The timed target of the actor's current choice; null without one.
const ANIM_TIMED_TARGET* Anim_GetTimedChoiceTarget(const GAME_ACTOR* actor);
// The variant word of the actor's current choice; 0 without one.
int32_t Anim_GetChoiceVariant(const GAME_ACTOR* actor);
// The point the actor's root motion on that layer reaches after the time:
// its position (x, y, z, 1) while no clip moves it; the origin without a
// physics record.
void Anim_SampleRootMotionAhead(float out[4], const GAME_ACTOR* actor, int32_t layer, float time);
// How far the actor's locomotion closes on the point per step of its
// choice; 0 while no locomotion clip drives the actor.
float Anim_GetClosingFactor(const GAME_ACTOR* actor, const float point[4]);

// Least forms until the choosers land: the table format's head, a
// selection that records the table it was given (no rows are read yet) and
// a play step with no entry to play.
struct ANIM_CHOICE_ROW;
struct ANIM_CHOICE_TABLE {
  const ANIM_CHOICE_ROW* rows;
  int32_t kind;  // 1: rows chosen by speed
};
void Anim_SelectBySpeedAndAngle(GAME_ACTOR* actor, const ANIM_CHOICE_TABLE* table);
int32_t Anim_PlaySelectedChoice(GAME_ACTOR* actor);
// The actor kinds' initial choice tables (no rows yet).
extern const ANIM_CHOICE_TABLE Anim_KindChoiceTableA;
extern const ANIM_CHOICE_TABLE Anim_KindChoiceTableB;
extern const ANIM_CHOICE_TABLE Anim_KindChoiceTableC;
extern const ANIM_CHOICE_TABLE Anim_KindChoiceTableD;
extern const ANIM_CHOICE_TABLE Anim_KindChoiceTableE;
extern const ANIM_CHOICE_TABLE Anim_KindChoiceTableF;
extern const ANIM_CHOICE_TABLE Anim_KindChoiceTableG;
extern const ANIM_CHOICE_TABLE Anim_KindChoiceTableH;
extern const ANIM_CHOICE_TABLE Anim_KindChoiceTableI;
