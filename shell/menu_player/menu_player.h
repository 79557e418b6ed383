// The front end's menu player, as far as the front end uses it today: one
// shared, reference-counted posed player model outside a match (the
// portrait capture's). Its first user loads the models' scenes, a player
// bound to a slot is loaded as the scene player group once they are in,
// its model is shown once the group's loads are done, and its main
// animation channel poses it (scaled to his height, on its position and
// heading) every update. The last user lets everything go. Main thread.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct GFX_TEXTURE;
struct MATCH_PLAYER;
struct PLAYERDATA;
struct PLAYERMODEL_DRAWREQUEST;
struct TEAMDATA;

constexpr int32_t MENUPLAYER_MAX_SLOTS = 31;
// The models' scenes: the game's shared player scenes.
constexpr uint32_t MENUPLAYER_PACKAGE = 0x3df16510u;  // "gamedata.iff"
constexpr int32_t MENUPLAYER_LOOP = 0;                // channel modes: 0 loops, 1 stops at the end
constexpr int32_t MENUPLAYER_STOP = 1;

// The first acquire loads the package; every acquire clears the slots and
// keeps the team whose uniform the players wear (null: each his own).
void MenuPlayer_Acquire(int32_t slot_count, const TEAMDATA* team);
void MenuPlayer_Release();
int32_t MenuPlayer_IsAcquired();
int32_t MenuPlayer_GetSlotCount();
// 1 once the slots' models are shown and no change is pending.
int32_t MenuPlayer_IsReady();
// Steps the loads and the shown models' animation by the frame time.
void MenuPlayer_Update(float seconds);

// Only slot 0 is shown today; other slots are kept, not drawn.
void MenuPlayer_SetSlot(int32_t index, const PLAYERDATA* player);
const PLAYERDATA* MenuPlayer_GetSlot(int32_t index);
void MenuPlayer_PlayAnimationRange(int32_t slot, const ANIM_CLIP* animation, int32_t loop_mode, float start, float end,
                                   float rate);
int32_t MenuPlayer_IsAnimating(int32_t slot);
// The main channel holds its time from now on.
void MenuPlayer_StopAnimation(int32_t slot);
float MenuPlayer_GetTime(int32_t slot);

// The slot's shown model and its draw request (the full floor model at
// the slot's last pose, the pose in window memory); 0 until it is ready
// and posed.
int32_t MenuPlayer_GetDrawRecord(int32_t slot, MATCH_PLAYER** record, PLAYERMODEL_DRAWREQUEST* request);

// The model's second picture (the special capture's action pose): a
// 512 x 512 DXT1 texture made on the first ask while the player is held,
// its pixels black until a capture fills them, given back with the last
// release; null while nobody holds the player.
GFX_TEXTURE* MenuPlayer_GetSecondPicture();
