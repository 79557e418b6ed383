// Sweeps through the collision world: where a sphere (solid mode) or a
// floor circle (flat mode) of the query's radius moving from its start by
// its motion first touches anything, with the contact normal. Every test
// compares with the result's recorded fraction and only a nearer contact
// replaces it; with the first-hit-only flag a test that hits returns 1 at
// once and leaves the result as it was.
#pragma once
#include <cstdint>

#include "gameplay/actors/collision/collision_world.h"

// 1 when anything was hit (the result's hit kind is not 0). An empty kind
// mask or zero motion (x, y and z; flat: x and z) returns 0 at once with the
// result untouched. With the slide switch a hit's point becomes the slid
// end point.
int Actor_SweepCollisionWorld(const COLLISION_SWEEP_QUERY* q, int slide, COLLISION_SWEEP_RESULT* r);

// One shape, the query already in its frame.
int Actor_SweepShape(const COLLISION_SWEEP_QUERY* q, const COLLISION_SHAPE* shape, COLLISION_SWEEP_RESULT* r);
int Actor_SweepShapeAndSlide(const COLLISION_SWEEP_QUERY* q, const COLLISION_SHAPE* shape,
                             COLLISION_SWEEP_RESULT* r);
// Faces, then (radius above 0) edges and vertices; 1 when any was hit, the
// number hit kept as the primitive count.
int Actor_SweepShapeSet(const COLLISION_SWEEP_QUERY* q, const COLLISION_SHAPE* shape, COLLISION_SWEEP_RESULT* r);
int Actor_SweepSphereEdge(const COLLISION_SWEEP_QUERY* q, const COLLISION_EDGE* edge, COLLISION_SWEEP_RESULT* r);
int Actor_SweepSphereVertex(COLLISION_SWEEP_RESULT* r, const COLLISION_SWEEP_QUERY* q, const KZVECTOR4* vertex);

// Flat mode: the circle against the shape's floor polygon.
int Actor_SweepFlatShape(const COLLISION_SWEEP_QUERY* q, const COLLISION_SHAPE* shape, COLLISION_SWEEP_RESULT* r);
int Actor_SweepCircleVertex(COLLISION_SWEEP_RESULT* r, const KZVECTOR4* vertex, const COLLISION_SWEEP_QUERY* q);
// A start circle that already overlaps the polygon: fraction 0, pushed out
// 0.01 beyond its radius through the nearest feature.
int Actor_ResolveCircleInPolygon(const COLLISION_SWEEP_QUERY* q, const COLLISION_SHAPE* shape,
                                 COLLISION_SWEEP_RESULT* r);
// The end circle against the polygon's edges (a drill option).
int Actor_SweepCircleEdges(const COLLISION_SWEEP_QUERY* q, const COLLISION_SHAPE* shape, COLLISION_SWEEP_RESULT* r);

int Actor_SweepCircleObstacle(const COLLISION_SWEEP_QUERY* q, const COLLISION_CIRCLE_OBSTACLE* c,
                              COLLISION_SWEEP_RESULT* r);
int Actor_SweepCircleObstacleAndSlide(const COLLISION_SWEEP_QUERY* q, const COLLISION_CIRCLE_OBSTACLE* c,
                                      COLLISION_SWEEP_RESULT* r);
int Actor_SweepBoxObstacle(COLLISION_SWEEP_RESULT* r, const COLLISION_SWEEP_QUERY* q, const COLLISION_BOX_OBSTACLE* b);

// 1 when the point lies inside the closed solid shape (an odd number of
// face crossings of a ray along +x); margin grows the box pre-test.
int Actor_IsPointInsideShapeSet(const COLLISION_SHAPE* shape, const KZVECTOR4* point, float margin);
// 1 when the point lies inside the floor polygon or within radius of it.
int Actor_IsPointNearFlatShape(const COLLISION_SHAPE* shape, const KZVECTOR4* point, float radius);
// 1 and the fraction along start to end of the first contact with the
// sphere, at least 0.
int Actor_SegmentSphereFirstHit(const KZVECTOR4* end, const KZVECTOR4* start, const KZVECTOR4* centre, float radius,
                                float* fraction);
