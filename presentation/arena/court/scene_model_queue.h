// The frame's queued scene models: models that are not actors (props of
// a career scene, a net animation of the shoe commercial) queued with a
// world matrix and the name of their scene, drawn by the passes that run
// the queue and emptied when the frame ends or its draw is skipped. At
// most 32 a frame. Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

constexpr int32_t ARENA_SCENE_QUEUE_ENTRIES = 32;

// 1 when queued; 0 for a null matrix or a full queue.
int32_t Arena_QueueSceneModel(const KZMATRIX* matrix, uint32_t name);
int32_t Arena_GetSceneQueueCount();
// Every queued model whose scene is loaded, at its matrix: the parts
// drawn in pass order. The count of models drawn.
int32_t Arena_RunSceneQueuePass(int32_t pass);
// Empties the queue (the frame's end, a skipped draw).
void Arena_FlushSceneQueue(int32_t step, int32_t keep);
void Arena_EndSceneQueue();
