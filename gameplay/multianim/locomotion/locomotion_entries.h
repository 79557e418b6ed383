// The resting-entry picks of the locomotion set choice: the search over a
// group's nested entry list by turn error, height fit, same animation and
// mask score, and the two picks that call it. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct LOCOMOTION_ENTRY;
struct LOCOMOTION_GROUP;

// Walks the nested list from first. Skips entries with an excluded bit,
// without a loaded clip (unless choose_any), with a non-zero speed float
// other than the actor's speed class (the active entry's), and, once a
// served entry was found, entries lacking a requested served bit. The
// turn error |turn - wanted| (plus the excess over 15 degrees of the turn
// against the first reference) ranks; a larger error wins only for a
// served entry within 45 degrees over an unserved best. Ties go to the
// height nearest the player's, then the same clip as the first reference
// (neither next, the second reference last), then the mask score against
// the required bits, then one random draw. Null when nothing qualifies.
const LOCOMOTION_ENTRY* MultiAnim_SearchRestingEntry(const GAME_ACTOR* actor, int32_t wanted,
                                                     const LOCOMOTION_ENTRY* first, uint64_t required,
                                                     uint64_t excluded, const LOCOMOTION_ENTRY* const references[2],
                                                     int32_t choose_any);
// The group's resting entry for the wanted turn: the player class bit
// (0x80000000 for AI and assisted players, 0x8000000 for a human without
// assist) requested; the candidate and the settled entry the references.
// ball_side: the actor's MultiAnim_GetBallSideMask(actor, 0) when the
// caller has it already; else it is read here.
const LOCOMOTION_ENTRY* MultiAnim_PickGroupEntry(const GAME_ACTOR* actor, int32_t wanted,
                                                 const LOCOMOTION_GROUP* group, const LOCOMOTION_ENTRY* candidate,
                                                 const uint64_t* ball_side = nullptr);
// The same for the active group and entry, the wanted turn (measurement
// 0's facing) clamped to 0x2000 either side of the start facing
// (measurement 2's).
const LOCOMOTION_ENTRY* MultiAnim_PickEntryNearFacing(const GAME_ACTOR* actor);
