// Whether a play call may be made now. A call id carries its kind in the
// low four bits and, for kind 1, its play-table entry above them: a kind-3
// call is valid outside the inbound (game state 8); a kind-1 call when its
// entry's inbound bits (role word bits 9-10) are clear outside the inbound,
// or set in it. Id 0, other kinds and an entry past the table are invalid.
// Main thread only.
#pragma once
#include <cstdint>

int32_t MultiAnim_IsCallValid(uint32_t call);
