// The league segments' UI materials: the around-the-league material
// listener that puts a subject's portrait, logo, name texture or colour on
// a UI scene's material, and the match-logo element callback of the
// subject wipe. The listener joins the UI runtime's material listeners
// while the league data lives (Presentation_BeginLeagueData to
// Presentation_EndLeagueData). Main thread only.
#pragma once
#include <cstdint>

#include "ui/menu/ui_system.h"

class KZUIDATABASE;
struct GFX_SCENE_NODE;

// What a material request's value database names.
constexpr uint32_t LEAGUE_MATERIAL_SUBJECT = 0x788b6d58u;  // hash: the current element's parameter
constexpr uint32_t LEAGUE_MATERIAL_KIND = 0x9b7024ceu;     // hash: what to bind
constexpr uint32_t LEAGUE_MATERIAL_MISSING = 0x656ac9cdu;  // written: 1 no texture, 0 bound
// The kinds.
constexpr uint32_t LEAGUE_MATERIAL_PORTRAIT = 0x1ca0995cu;
constexpr uint32_t LEAGUE_MATERIAL_LOGO = 0x3b08baaeu;
constexpr uint32_t LEAGUE_MATERIAL_NAME = 0x81a55ebbu;
constexpr uint32_t LEAGUE_MATERIAL_OVERLAY_LOGO = 0xa4797ba0u;
constexpr uint32_t LEAGUE_MATERIAL_COLOUR = 0xd35901f8u;
constexpr uint32_t LEAGUE_MATERIAL_TEXTURE_PARAMETER = 0xb6e7ae40u;  // when the request names none
constexpr uint32_t LEAGUE_MATERIAL_COLOUR_PARAMETER = 0x9015351fu;
constexpr uint32_t LEAGUE_MATERIAL_NO_TEAM_COLOUR = 0xff5a5a5au;
// The match-logo callback's subject wipe element and its two team
// parameters (side word nonzero, side word 0).
constexpr uint32_t LEAGUE_MATCH_LOGO_ELEMENT = 0x96ac2a39u;
constexpr uint32_t LEAGUE_MATCH_LOGO_AWAY = 0xc22ae09cu;
constexpr uint32_t LEAGUE_MATCH_LOGO_HOME = 0x5b23b126u;

// The request on the scene node holding the material: 1 when served (the
// material then shows exactly when a texture was bound); 0 leaves it as it
// was (no subject, no kind, an unknown kind, a subject the current overlay
// element does not hold). `element_name` picks the side while the reel
// maker is busy.
int32_t Presentation_BindLeagueMaterial(GFX_SCENE_NODE* material, uint32_t parameter, KZUIDATABASE* values,
                                        uint32_t element_name);

class AROUND_THE_LEAGUE_MATERIAL_HANDLER final : public KZUIMATERIALCALLBACKHANDLER {
 public:
  // The binding element's value database says what to show (the scene
  // element's when there is no binding element).
  int HandleMaterial(void* material, uint32_t request, KZUIELEMENT* element, KZUIELEMENT* child) override;
};
AROUND_THE_LEAGUE_MATERIAL_HANDLER* Presentation_GetLeagueMaterialHandler();

// The element callback of a match logo: the team of the element's side
// (`side` nonzero: the away side) as its texture 0xb6e7ae40, shown exactly
// when one was found.
void Presentation_BindMatchLogo(GFX_SCENE_NODE* element, int32_t side);
