// Mesh data on the device: the vertex streams and index data of a mesh get
// their GPU resources (types 4 and 5) with private copies of their data
// while the graphics pipeline runs, vertex layouts get their element
// offsets, and the kind-4 and kind-5 operations create and fill the device
// buffers on the device thread.
#pragma once
#include <cstdint>

#include "render/model/model.h"

// Every stream of the set: a private copy of data that is not one yet
// (pipeline running), then an empty resource becomes type 4.
void Gfx_InitStreamResources(GFX_MODEL_BUFFER_SET* mesh);
void Gfx_ReleaseStreamResources(GFX_MODEL_BUFFER_SET* mesh);
void Gfx_InitIndexResource(GFX_MODEL_INDEX_BUFFER* index);
void Gfx_ReleaseIndexResource(GFX_MODEL_INDEX_BUFFER* index);
uint32_t Gfx_IndexBits(const GFX_MODEL_INDEX_BUFFER* index);
// A stream or index record that draws from another's device buffer: its own
// data goes (a stream keeps it with its keep flag) and its resource becomes
// a type-7 reference. An empty aliased resource leaves the record's resource
// empty: there is no device buffer to share yet.
void Gfx_AliasStreamResource(GFX_GPU_RESOURCE* resource, GFX_MODEL_STREAM* stream, GFX_GPU_RESOURCE* aliased);
void Gfx_AliasIndexResource(GFX_GPU_RESOURCE* resource, GFX_MODEL_INDEX_BUFFER* index, GFX_GPU_RESOURCE* aliased);

// The layout over the elements; with compute_offsets each placed element
// follows the one before it in its stream.
void Gfx_BuildVertexLayout(GFX_VERTEX_LAYOUT* layout, GFX_DATA_FORMAT* elements, uint32_t count,
                           int32_t compute_offsets);
// Has the declaration made when the layout has none and the graphics
// module installed a builder.
void Gfx_CreateVertexLayoutObject(GFX_VERTEX_LAYOUT* layout);
void Gfx_SetVertexDeclarationBuilder(uint32_t (*builder)(GFX_VERTEX_LAYOUT* layout));

// Kind 4 (the owner a GFX_MODEL_STREAM) and kind 5 (a GFX_MODEL_INDEX_BUFFER).
GPU_HANDLE Gfx_CreateVertexBuffer(void* stream, int32_t* needs_fill);
int32_t Gfx_FillVertexBuffer(void* stream, int32_t direction, int32_t* device_lost);
GPU_HANDLE Gfx_CreateIndexBuffer(void* index, int32_t* needs_fill);
int32_t Gfx_FillIndexBuffer(void* index, int32_t direction, int32_t* device_lost);
void Gfx_ReleaseDeviceBuffer(GFX_GPU_RESOURCE* resource, GPU_HANDLE buffer);
// Registers both kinds with the GPU resource types (counted: the first
// call registers, the last release clears them).
void Gfx_InitDeviceBuffers();
void Gfx_ReleaseDeviceBuffers();
// Device buffers made so far, per kind.
uint32_t Gfx_GetVertexBufferCount();
uint32_t Gfx_GetIndexBufferCount();
