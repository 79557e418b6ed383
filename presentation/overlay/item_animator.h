// An animator of one named item of an overlay element's layout: a queue of
// up to ten timed item commands (play a segment, move, wait, switch off,
// switch on) run one after another. A scorebug or panel embeds one per
// item it animates. Main thread only.
#pragma once
#include <cstdint>

struct MENU_SCENE_ITEM;
struct OVERLAY_ELEMENT;

constexpr int32_t OVERLAY_ANIMATOR_NODES = 10;
constexpr int32_t OVERLAY_ITEM_SEGMENT = 0;
constexpr int32_t OVERLAY_ITEM_MOVE = 1;
constexpr int32_t OVERLAY_ITEM_WAIT = 2;
constexpr int32_t OVERLAY_ITEM_OFF = 3;
constexpr int32_t OVERLAY_ITEM_ON = 4;

using OVERLAY_ITEM_CALLBACK = void (*)(uint32_t item_hash, int32_t kind, uint32_t argument, uint32_t user);

struct OVERLAY_ITEM_COMMAND {
  int32_t kind;
  float delay;
  uint32_t argument;
  float x, y;
  float duration;
  OVERLAY_ITEM_CALLBACK start;
  OVERLAY_ITEM_CALLBACK finish;
  uint32_t user;
  OVERLAY_ITEM_COMMAND* next;
};

struct OVERLAY_ITEM_ANIMATOR {
  OVERLAY_ELEMENT* owner;
  uint32_t item_hash;
  MENU_SCENE_ITEM* item;
  OVERLAY_ITEM_COMMAND nodes[OVERLAY_ANIMATOR_NODES];
  int32_t reset_word;
  OVERLAY_ITEM_COMMAND* current;
  OVERLAY_ITEM_COMMAND* first;
  OVERLAY_ITEM_COMMAND* last;
  OVERLAY_ITEM_COMMAND* free_head;
  float elapsed;
};

void OverlayItemAnimator_Init(OVERLAY_ITEM_ANIMATOR* a);
void OverlayItemAnimator_Init(OVERLAY_ITEM_ANIMATOR* a, OVERLAY_ELEMENT* owner, uint32_t item_hash);
// Owner, item hash and item, not the queue (emptied); onto itself nothing.
void OverlayItemAnimator_Copy(OVERLAY_ITEM_ANIMATOR* a, const OVERLAY_ITEM_ANIMATOR* other);
void OverlayItemAnimator_Reset(OVERLAY_ITEM_ANIMATOR* a);
void OverlayItemAnimator_Queue(OVERLAY_ITEM_ANIMATOR* a, int32_t kind, float delay, uint32_t argument,
                               OVERLAY_ITEM_CALLBACK start, OVERLAY_ITEM_CALLBACK finish, uint32_t user);
void OverlayItemAnimator_QueueMove(OVERLAY_ITEM_ANIMATOR* a, OVERLAY_ITEM_CALLBACK start, float x, float y,
                                   float duration, OVERLAY_ITEM_CALLBACK finish, uint32_t user);
void OverlayItemAnimator_Cancel(OVERLAY_ITEM_ANIMATOR* a);
int32_t OverlayItemAnimator_IsItemPlaying(const OVERLAY_ITEM_ANIMATOR* a);
void OverlayItemAnimator_Update(OVERLAY_ITEM_ANIMATOR* a, float dt);
void OverlayItemAnimator_StartNext(OVERLAY_ITEM_ANIMATOR* a);
// Queued commands, the current one not counted.
int32_t OverlayItemAnimator_CountQueued(const OVERLAY_ITEM_ANIMATOR* a);
