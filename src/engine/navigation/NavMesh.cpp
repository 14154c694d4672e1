/*
 * Turns triangles into a Detour navigation mesh through Recast's voxel stages, then answers
 * nearest-point and path queries on it. BuildFromBoxes only makes triangles for Build, where each
 * stage reads what the one before it left, and the result is packed into a single Detour tile. A
 * stage that fails names itself through Fail and ends the build with null. The queries share one
 * dtNavMeshQuery, whose search state changes even under const methods, so they must not overlap.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Bounds both the polygons of a route and its corners; FindPath keeps arrays of this size on the
// stack.
constexpr int kMaxPolys = 512;
constexpr unsigned short kWalkFlag = 1;

// Frees a Recast object on every way out of Build, early returns included. Copying is deleted
// because two owners would free p twice.
template <class T, void (*Free)(T*)>
struct Freed {
  T* p;
  explicit Freed(T* x) : p(x) {}
  ~Freed() { Free(p); }
  Freed(const Freed&) = delete;
  Freed& operator=(const Freed&) = delete;
};

bool Fail(std::string* error, const char* step) {
  if (error != nullptr) *error = std::string("navigation mesh: ") + step + " failed";
  return false;
}

}  // namespace

// The query points into the mesh, so it is freed first. Either may still be null when Build gives
// up halfway; Detour's free functions accept that.
struct NavMesh::Impl {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  ~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Build(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                                        const NavMeshSettings& s, std::string* error) {
  if (vertices.empty() || triangles.empty() || triangles.size() % 3 != 0) {
    Fail(error, "input (no triangles)");
    return nullptr;
  }
  // Recast reads vertices by these indices without checking them, so a bad one must be stopped
  // here.
  for (int index : triangles) {
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
      Fail(error, "input (a triangle index out of range)");
      return nullptr;
    }
  }
  std::vector<float> verts;
  verts.reserve(vertices.size() * 3);
  for (const Vec3& v : vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
  const int nv = static_cast<int>(vertices.size());
  const int nt = static_cast<int>(triangles.size() / 3);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Metres become whole cells, rounded to the strict side: height and radius up, climb down. A
  // radius of 0.3 on 0.2 cells is 1.5, so 2 cells, and the mesh keeps 0.4 m from walls.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  // Region sizes count cells, so the ground they stand for changes with cellSize: at 0.2 m, 64
  // cells cover 2.56 square metres.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  // Detour accepts at most 6 vertices per polygon; a larger value makes dtCreateNavMeshData fail.
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6.0f * s.cellSize;
  cfg.detailSampleMaxError = s.cellHeight;
  rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  Freed<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (solid.p == nullptr ||
      !rcCreateHeightfield(&ctx, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    Fail(error, "height field");
    return nullptr;
  }
  // Areas start as not walkable, and only triangles within the slope limit are marked. Steep ones
  // are still rasterised, so they stand as obstacles.
  std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, triangles.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, triangles.data(), areas.data(), nt, *solid.p,
                            cfg.walkableClimb)) {
    Fail(error, "rasterising");
    return nullptr;
  }
  // The order matters: this filter may make low obstacles walkable, and the next two then remove
  // ledges and spans without head room.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid.p);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid.p);

  // The chain runs left to right: erosion shrinks the ground by the radius, then the distance
  // field is built, which rcBuildRegions needs.
  Freed<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (chf.p == nullptr ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *chf.p) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p) || !rcBuildDistanceField(&ctx, *chf.p) ||
      !rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    Fail(error, "regions");
    return nullptr;
  }
  Freed<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  if (contours.p == nullptr ||
      !rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours.p)) {
    Fail(error, "contours");
    return nullptr;
  }
  Freed<rcPolyMesh, rcFreePolyMesh> poly(rcAllocPolyMesh());
  if (poly.p == nullptr || !rcBuildPolyMesh(&ctx, *contours.p, cfg.maxVertsPerPoly, *poly.p)) {
    Fail(error, "polygon mesh");
    return nullptr;
  }
  Freed<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (detail.p == nullptr || !rcBuildPolyMeshDetail(&ctx, *poly.p, *chf.p, cfg.detailSampleDist,
                                                    cfg.detailSampleMaxError, *detail.p)) {
    Fail(error, "detail mesh");
    return nullptr;
  }
  // Every stage can succeed and still leave no polygons, for instance when all the ground is too
  // steep.
  if (poly.p->npolys == 0) {
    Fail(error, "walkable ground (nothing to walk on)");
    return nullptr;
  }
  // The query filter passes only polygons carrying kWalkFlag; one left at 0 would never be found.
  for (int i = 0; i < poly.p->npolys; ++i)
    poly.p->flags[i] = poly.p->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = poly.p->verts;
  params.vertCount = poly.p->nverts;
  params.polys = poly.p->polys;
  params.polyAreas = poly.p->areas;
  params.polyFlags = poly.p->flags;
  params.polyCount = poly.p->npolys;
  params.nvp = poly.p->nvp;
  params.detailMeshes = detail.p->meshes;
  params.detailVerts = detail.p->verts;
  params.detailVertsCount = detail.p->nverts;
  params.detailTris = detail.p->tris;
  params.detailTriCount = detail.p->ntris;
  // These three are in metres again, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, poly.p->bmin);
  rcVcopy(params.bmax, poly.p->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    Fail(error, "Detour data");
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->mesh = dtAllocNavMesh();
  // DT_TILE_FREE_DATA hands data to the mesh, which frees it with the tile. Without a mesh nobody
  // has taken it, hence the dtFree.
  if (impl->mesh == nullptr || dtStatusFailed(impl->mesh->init(data, size, DT_TILE_FREE_DATA))) {
    if (impl->mesh == nullptr) dtFree(data);
    Fail(error, "Detour mesh");
    return nullptr;
  }
  impl->query = dtAllocNavMeshQuery();
  if (impl->query == nullptr || dtStatusFailed(impl->query->init(impl->mesh, 2048))) {
    Fail(error, "Detour query");
    return nullptr;
  }
  impl->filter.setIncludeFlags(kWalkFlag);
  impl->filter.setExcludeFlags(0);
  return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

std::unique_ptr<NavMesh> NavMesh::BuildFromBoxes(const std::vector<NavBox>& boxes,
                                                 const NavMeshSettings& settings, std::string* error) {
  std::vector<Vec3> v;
  std::vector<int> t;
  for (const NavBox& b : boxes) {
    const Vec3 h = b.size * 0.5f;
    const int base = static_cast<int>(v.size());
    for (int i = 0; i < 8; ++i) {
      // The bits of i pick the corner: 1 for x, 2 for y, 4 for z. Corner 6 is (-x, +y, +z), so 2,
      // 3, 6 and 7 form the top.
      v.push_back(b.center + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    }
    // Faces wound counter-clockwise seen from outside (Recast's upward faces are walkable).
    static constexpr int kFaces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}, {0, 4, 6}, {0, 6, 2},
                                          {1, 3, 7}, {1, 7, 5}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    // Offsets the face by the vertices already stored: in the second box base is 8, and {2, 6, 7}
    // becomes 10, 14, 15.
    for (const auto& f : kFaces) t.insert(t.end(), {base + f[0], base + f[1], base + f[2]});
  }
  return Build(v, t, settings, error);
}

std::optional<Vec3> NavMesh::NearestPoint(const Vec3& p, float reach) const {
  const float pos[3] = {p.x, p.y, p.z};
  const float ext[3] = {reach, reach, reach};
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour reports success even when the box holds no polygon, so ref must be checked too.
  if (dtStatusFailed(impl_->query->findNearestPoly(pos, ext, &impl_->filter, &ref, nearest)) || ref == 0)
    return std::nullopt;
  return Vec3{nearest[0], nearest[1], nearest[2]};
}

// Works in two steps: findPath yields the chain of polygons to cross, and findStraightPath pulls a
// line taut through it, leaving only the corners.
std::vector<Vec3> NavMesh::FindPath(const Vec3& from, const Vec3& to) const {
  const float ext[3] = {2.0f, 2.0f, 2.0f};
  const float a[3] = {from.x, from.y, from.z};
  const float b[3] = {to.x, to.y, to.z};
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  dtNavMeshQuery& q = *impl_->query;
  if (dtStatusFailed(q.findNearestPoly(a, ext, &impl_->filter, &startRef, start)) || startRef == 0) return {};
  if (dtStatusFailed(q.findNearestPoly(b, ext, &impl_->filter, &endRef, end)) || endRef == 0) return {};
  dtPolyRef polys[kMaxPolys];
  int count = 0;
  if (dtStatusFailed(q.findPath(startRef, endRef, start, end, &impl_->filter, polys, &count, kMaxPolys)) ||
      count == 0)
    return {};
  // A partial path ends on the polygon closest to the goal: walk to the nearest point on it.
  if (polys[count - 1] != endRef) q.closestPointOnPoly(polys[count - 1], end, end, nullptr);
  float corners[kMaxPolys * 3];
  int cornerCount = 0;
  if (dtStatusFailed(
          q.findStraightPath(start, end, polys, count, corners, nullptr, nullptr, &cornerCount, kMaxPolys)))
    return {};
  std::vector<Vec3> out;
  out.reserve(static_cast<std::size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i)
    out.push_back({corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]});
  return out;
}

int NavMesh::PolygonCount() const {
  const dtNavMesh* m = impl_->mesh;
  int n = 0;
  // getMaxTiles counts slots, and an unused slot has no header.
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* tile = m->getTile(i);
    if (tile != nullptr && tile->header != nullptr) n += tile->header->polyCount;
  }
  return n;
}

}  // namespace engine
