/*
 * Holds one static switch as 0 or 1; the setter folds any nonzero value to 1.
 */
#include "gameplay/players/order/contact_switch.h"

namespace contact_switch_local {
int32_t contact_switch = 0;
}  // namespace contact_switch_local

int32_t Player_GetContactSwitch() { return contact_switch_local::contact_switch; }
void Player_SetContactSwitch(int32_t on) { contact_switch_local::contact_switch = on ? 1 : 0; }
