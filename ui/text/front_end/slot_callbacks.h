// The element callbacks that put team, player, coach and logo-slot contents
// on a UI scene's nodes: screens bind them as node rows of their layouts'
// binding sets (ui/layout/layout.h), each with a parameter record naming
// the slot and what to show. Main thread only.
#pragma once
#include <cstdint>

struct MENU_ELEMENT_CONTEXT;
struct TEAMDATA;

// {slot index, kind} (a coach row reads only the index; a logo-slot row
// reads {slot, reference}).
struct GAMETEXT_SLOT_PARAMETER {
  int32_t index;
  int32_t kind;
};

// Bit 30 of a team's flag word: it shows its secondary colour.
constexpr uint32_t GAMETEXT_TEAM_ALTERNATE_COLOUR = 1u << 30;
// The colour a team is shown in (grey without a team).
uint32_t GameText_GetTeamDisplayColour(const TEAMDATA* team);

// A team slot: kinds 0 and 1 tint the node with the team's display colour
// under the tint's alpha; kinds 2-7 show the team's logo of the large,
// small and medium packages and its watermark of the large, medium and
// small ones, blended, in its colours (hidden without the texture).
void GameText_TeamSlotCallback(const MENU_ELEMENT_CONTEXT* context);
// A player slot (hidden without a player): kind 0 his portrait; 1 shown by
// bit 11 of his record's word +32; 2 and 3 his team's medium or small logo
// through the logo slot of his slot's number; 4 the tint of his team's
// display colour, alpha included; 5 as 2, a player without a team using
// the team slot of the same number.
void GameText_PlayerSlotCallback(const MENU_ELEMENT_CONTEXT* context);
// A logo slot's reference on the node.
void GameText_LogoSlotCallback(const MENU_ELEMENT_CONTEXT* context);
// A coach slot's portrait (hidden without one).
void GameText_CoachSlotCallback(const MENU_ELEMENT_CONTEXT* context);
