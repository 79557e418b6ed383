// Club logos and colours on the video boards' clip scenes. A clip scene is
// authored once for every club and names its logo and colour materials by
// a fixed pattern with a home and an away form ("logo_00" .. "logo_09",
// "teamcolor01_00" .. "teamcolor01_08" and "teamcolor01", and the same
// with "away"); the clubs that play are put into it at run time: the
// club's logo texture from its own package, its two colours, and on one
// material the featured player's portrait. Main thread only.
#pragma once
#include <cstdint>

struct GFX_SCENE_INSTANCE;
struct GFX_TEXTURE;
struct PLAYERDATA;
struct TEAMDATA;

constexpr uint32_t ARENA_LOGO_TEXTURE = 0xE48E9A13u;
constexpr uint32_t ARENA_HOME_LOGO_CONTEXT = 0xFD936591u;
constexpr uint32_t ARENA_AWAY_LOGO_CONTEXT = 0x643F16EBu;
constexpr uint32_t ARENA_CAREER_LOGO_CONTEXTS[2] = {0xFC86B181u, 0x8615D6F2u};
constexpr uint32_t ARENA_NO_CLUB_COLOUR = 0xFFFF00FFu;

// The material name hashes of one slot side: ten logo names, ten first-
// colour and ten second-colour names (the tenth of each the plain name).
void Arena_FormClipMaterialNames(int32_t home_slots, uint32_t logos[10], uint32_t first[10], uint32_t second[10]);
// A club's two colours as 0xFFrrggbb; 0xFFFF00FF each without a club.
void Arena_GetClubColours(const TEAMDATA* club, uint32_t* first, uint32_t* second);
// The club's logo texture in the logo context (in a career scene by the
// hash of the club's name, in the two career contexts first).
GFX_TEXTURE* Arena_FindClubLogo(const TEAMDATA* club, uint32_t logo_context);
void Arena_DressClipScene(GFX_SCENE_INSTANCE* scene, const TEAMDATA* club, uint32_t logo_context, int32_t home_slots,
                          const PLAYERDATA* featured);
// Both clubs: the home club in the home slots, or with swap the away club.
void Arena_DressClipSceneWithClubs(GFX_SCENE_INSTANCE* scene, int32_t swap);
// The featured player's portrait, or the default portrait when loaded.
GFX_TEXTURE* Arena_GetFeaturedPortrait();
