// The back-down's records in the contact-animation tables, as data: where
// each stance, reverse, hand-change, shove and release record sits, their
// heading offsets (degrees, side 0 then side 1), blend and
// partner-displacement times, engage masks and two-actor words; the
// facing-blend rows' phase offsets; the push and slot-12 reaction rows'
// headings. The default clip set names its post step and shove pair in
// the records that bind the defender (step, engage, turn and shove); every
// other reference names no animation. Main thread only.
#pragma once
#include <cstdint>

struct MULTIANIM_CONTACT_TABLES;

// Short tables of the contact tables, by use.
enum MULTIANIM_BACKDOWN_TABLE : int32_t {
  MULTIANIM_TABLE_ENGAGE_HOLDS = 0,    // three, masks 8, 8, 4
  MULTIANIM_TABLE_HAND_VARIANT = 1,    // matching, then two others
  MULTIANIM_TABLE_STEP_FACE_UP = 2,    // without, with the defender
  MULTIANIM_TABLE_STEP_HOLDS = 3,      // two
  MULTIANIM_TABLE_STEP = 4,            // without, with
  MULTIANIM_TABLE_SWITCH_FACE_UP = 5,  // two
  MULTIANIM_TABLE_SWITCH = 6,          // without, with
  MULTIANIM_TABLE_HAND_MATCHING = 7,   // two
  MULTIANIM_TABLE_HAND_OTHER = 8,      // two
  MULTIANIM_TABLE_ENGAGE_ALONE = 9,
  MULTIANIM_TABLE_ENGAGE_GIVES = 10,
  MULTIANIM_TABLE_SWITCH_HOLDS = 11,
  MULTIANIM_TABLE_REVERSE = 12,        // two
  MULTIANIM_TABLE_SHOVE_FACE_UP = 13,
};
// The shove records are the 2 x 2 table (two without, two with the
// defender); the release the first single record. Plain reaction tables:
// 0 and 1 the push rows of variants 0 and 1 by level, 2 the slot-12 rows,
// 3 the two special rows of a kind-5 answer, 6 the third.

// Writes the back-down data into the tables (their build calls it once).
void MultiAnim_FillBackDownTables(MULTIANIM_CONTACT_TABLES* tables);
