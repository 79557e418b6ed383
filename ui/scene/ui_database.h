// A scene node's value database as overlays read it: hashed names with a
// type hash and a float value. Until the UI runtime's databases exist a
// database is a small fixed table that its owner fills; nothing in the
// program creates one yet, as no UI scene is loaded. A scene node carries
// its kind, its database and its children. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t UI_DATABASE_VALUES = 16;

class KZUIDATABASE {
 public:
  struct VALUE {
    uint32_t hash;
    uint32_t type;
    float value;
  };
  VALUE values[UI_DATABASE_VALUES] = {};
  int32_t count = 0;

  // 1 with the value written when the database knows the hash; else 0 and
  // the output untouched.
  static int32_t GetFloat(const KZUIDATABASE* database, uint32_t hash, float* out);
  // Writes the value (adding it when new); 0 when the table is full.
  static int32_t SetFloat(KZUIDATABASE* database, uint32_t hash, uint32_t type, float value);
};

struct UI_SCENE_NODE {
  uint32_t kind;
  KZUIDATABASE* database;  // null: none
  UI_SCENE_NODE* first_child;
  UI_SCENE_NODE* next;
};

// Depth first from the node itself: every node once.
using UI_SCENE_NODE_VISIT = void (*)(UI_SCENE_NODE* node, void* context);
void UiScene_VisitNodes(UI_SCENE_NODE* root, UI_SCENE_NODE_VISIT visit, void* context);
