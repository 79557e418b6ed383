// The choice rows of the locomotion choosers. Their clip names are the
// default clip set's (gameplay/anim/clip/default_clip_names.h, the clips of
// "kav_animations.iff"); a name that no loaded package holds resolves to no
// clip, and its entry plays nothing, as before any package loads.
//
// The players' locomotion table (Anim_KindChoiceTableA, chosen by the
// state's speed) has four rows:
//   0 .. 0.1   stand: the idle, turning towards the stick at a quarter turn
//              a second, between the turns on the spot (90 and 180 degrees
//              each way) for the stick further round;
//   .. 0.55    walk, .. 0.8 jog, .. 1.0 run: one entry over the whole
//              circle that turns towards the stick while it plays.
// Each faster row mixes in the slower row's named entry, fading out across
// the row (Anim_FindBlendPartner), so the root speed rises with the speed
// from the idle's 0 to each clip's own speed at its row's top. Its two
// siblings, which the ball handler's and the defenders' choosers select:
// the dribble table (stand and turn, walk to 0.55, run to 1.0) and the
// defence table (stand; from 0.1 the slides left and right and back by the
// stick's angle to the facing, which they keep, and a jog towards the stick
// ahead). Every table's rows cover every speed and every entry run the
// whole circle.
//
// Turn rates are angle units per second, kept in each entry's first word.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/choice/anim_choice.h"

extern const ANIM_CHOICE_TABLE Anim_DribbleChoiceTable;
extern const ANIM_CHOICE_TABLE Anim_DefenceChoiceTable;

// The turn function of the rows: the entry's first word.
float Anim_ChoiceTurnRate(GAME_ACTOR* actor, const ANIM_CHOICE_BAND* row, const ANIM_CHOICE* entry,
                          const ANIM_CLIP* clip);

// 1 for the locomotion table and its two siblings.
int32_t Anim_IsLocomotionTable(const ANIM_CHOICE_TABLE* table);

// Drops every clip these rows resolved, so that the next read looks them up
// again: the package that held them is going away.
void Anim_ForgetLocomotionClips();
