// What the league asks of the arena about injuries: the row of the injury
// type table and the random pick of an injury type. Main thread only.
#pragma once
#include <cstdint>

struct INJURY_TYPE_ROW;

// The league's constant row of the type (row 0 outside 0..79).
const INJURY_TYPE_ROW* Arena_GetInjuryTypeRow(int32_t type);

// Over the pickable rows in type order: each row's weight joins a running
// sum and the row replaces the pick when one float draw of the game's
// generator is below weight / running sum (one draw per pickable row;
// while the sum is still 0 the draw is taken and nothing is replaced).
int32_t Arena_PickRandomInjuryType();
