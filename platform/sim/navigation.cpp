/*
 * Turns a flat rectangle with boxes cut out of it into a Detour mesh, answers queries on that
 * mesh, and walks agents along the paths found. buildImpl runs the Recast stages from height cells
 * to polygons and gives null as soon as one fails; build calls it directly, buildInBackground
 * through a future. Queries fetch the finished mesh through impl(), which waits for the future the
 * first time, and they replace the caller's height with the water level. An agent stores the
 * corners from path() in setDestination, and Update spends its frame's distance along them.
 */
#include "platform/sim/navigation.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/world.h"

namespace platform {

class NavMeshImpl {
 public:
    dtNavMesh* mesh = nullptr;
    // Holds a pointer to the mesh, so it is freed before the mesh.
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    float waterY = 0;
    // Both free functions accept null, so a half-built object can be dropped at any stage of the
    // build.
    ~NavMeshImpl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

namespace {

// Limits both the polygons a path may cross and its corners, since path() keeps the two lists in
// fixed arrays on the stack.
constexpr int kMaxPolys = 512;

// Owns the intermediate results of one build, so that each early return in buildImpl frees them.
// Detour copies what it needs, and nothing here has to outlive the build.
struct RecastParts {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

void toArray(const Vec3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vec3 fromArray(const float* a) { return {a[0], a[1], a[2]}; }

std::unique_ptr<NavMeshImpl> buildImpl(const Box& area, const std::vector<Box>& blocked, NavMeshSettings s) {
    const float y = area.min.y;
    rcContext ctx(false);
    rcConfig cfg{};
    // The floor keeps the divisions by cs below finite when the setting is zero or negative.
    cfg.cs = std::max(0.1f, s.cellSize);
    cfg.ch = 0.5f;
    cfg.walkableSlopeAngle = 45;
    // Counted in cells of ch, like the climb: 2 cells of 0.5 make 1 world unit.
    cfg.walkableHeight = 2;
    cfg.walkableClimb = 1;
    // Rounded up to whole cells, so the margin is at least the radius asked for: 6 / 4 = 1.5
    // becomes 2 cells, which is 8 units.
    cfg.walkableRadius = std::max(0, int(std::ceil(s.agentRadius / cfg.cs)));
    cfg.maxEdgeLen = int(48 / cfg.cs) + 1;
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8;
    cfg.mergeRegionArea = 400;
    // Six is the most vertices Detour takes for a polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    const float bmin[3] = {area.min.x, y - 1, area.min.z};
    const float bmax[3] = {area.max.x, y + 4, area.max.z};
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The grid size is rounded to whole cells, so an area narrower than half a cell has none: 1.9
    // units at a cell size of 4 gives 0.
    if (cfg.width <= 0 || cfg.height <= 0) return nullptr;

    RecastParts p;
    if (!rcCreateHeightfield(&ctx, *p.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return nullptr;
    // The whole area is one flat quad at water level, split along its diagonal. Both triangles are
    // marked walkable by hand, with no slope test.
    const float verts[] = {area.min.x, y, area.min.z, area.min.x, y, area.max.z,
                           area.max.x, y, area.max.z, area.max.x, y, area.min.z};
    const int tris[] = {0, 1, 2, 0, 2, 3};
    const unsigned char areas[] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
    if (!rcRasterizeTriangles(&ctx, verts, 4, tris, areas, 2, *p.solid, cfg.walkableClimb)) return nullptr;
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid, *p.chf)) return nullptr;
    // Each box is stretched over the full height of the grid, so its own heights play no part.
    for (const Box& b : blocked) {
        const float lo[3] = {b.min.x, y - 2, b.min.z};
        const float hi[3] = {b.max.x, y + 6, b.max.z};
        rcMarkBoxArea(&ctx, lo, hi, RC_NULL_AREA, *p.chf);
    }
    // The eroding comes after the land is cut out, so agents keep their radius from the coast too.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *p.chf)) return nullptr;
    // The monotone partition works without a distance field, so none is built beforehand.
    if (!rcBuildRegionsMonotone(&ctx, *p.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;
    if (!rcBuildContours(&ctx, *p.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *p.cset)) return nullptr;
    if (!rcBuildPolyMesh(&ctx, *p.cset, cfg.maxVertsPerPoly, *p.pmesh)) return nullptr;
    if (!rcBuildPolyMeshDetail(&ctx, *p.pmesh, *p.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *p.dmesh))
        return nullptr;
    if (p.pmesh->npolys == 0) return nullptr;
    // The query filter lets through polygons by this flag. Without it the mesh would hold polygons
    // that no query finds.
    for (int i = 0; i < p.pmesh->npolys; ++i)
        if (p.pmesh->areas[i] == RC_WALKABLE_AREA) p.pmesh->flags[i] = 1;

    dtNavMeshCreateParams params;
    // Fields not set below, such as those for off-mesh links, have to read as zero.
    std::memset(&params, 0, sizeof params);
    params.verts = p.pmesh->verts;
    params.vertCount = p.pmesh->nverts;
    params.polys = p.pmesh->polys;
    params.polyAreas = p.pmesh->areas;
    params.polyFlags = p.pmesh->flags;
    params.polyCount = p.pmesh->npolys;
    params.nvp = p.pmesh->nvp;
    params.detailMeshes = p.dmesh->meshes;
    params.detailVerts = p.dmesh->verts;
    params.detailVertsCount = p.dmesh->nverts;
    params.detailTris = p.dmesh->tris;
    params.detailTriCount = p.dmesh->ntris;
    // Back from cells to world units: with the default settings 1 high, 8 in radius and 0.5 of
    // climb.
    params.walkableHeight = float(cfg.walkableHeight) * cfg.ch;
    params.walkableRadius = float(cfg.walkableRadius) * cfg.cs;
    params.walkableClimb = float(cfg.walkableClimb) * cfg.ch;
    rcVcopy(params.bmin, p.pmesh->bmin);
    rcVcopy(params.bmax, p.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;

    auto impl = std::make_unique<NavMeshImpl>();
    impl->waterY = y;
    impl->mesh = dtAllocNavMesh();
    // The flag hands the data to the mesh, which then frees it with its tile. With no mesh to take
    // it, it is freed here.
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        if (!impl->mesh) dtFree(data);
        return nullptr;
    }
    impl->query = dtAllocNavMeshQuery();
    // A search that uses up its 2048 nodes ends with the best partial path so far.
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, 2048))) return nullptr;
    impl->filter.setIncludeFlags(1);
    return impl;
}

}  // namespace

// Defined here because the header knows NavMeshImpl by name alone, and unique_ptr needs the whole
// type to delete it.
NavMesh::~NavMesh() = default;

std::shared_ptr<NavMesh> NavMesh::build(const Box& area, const std::vector<Box>& blocked, NavMeshSettings s) {
    auto impl = buildImpl(area, blocked, s);
    if (!impl) return nullptr;
    std::shared_ptr<NavMesh> nav(new NavMesh());
    nav->impl_ = std::move(impl);
    return nav;
}

std::shared_ptr<NavMesh> NavMesh::buildInBackground(Box area, std::vector<Box> blocked, NavMeshSettings s) {
    std::shared_ptr<NavMesh> nav(new NavMesh());
    // The task works on its own copies, so the caller's boxes may go at once. A future from
    // std::async waits in its destructor, so dropping the mesh early blocks until the build is
    // over.
    nav->pending_ = std::async(std::launch::async, [area, blocked = std::move(blocked), s] {
        return buildImpl(area, blocked, s);
    });
    return nav;
}

const NavMeshImpl* NavMesh::impl() const {
    // get() leaves the future invalid, so the result is taken over once and later calls go
    // straight to impl_. This changes members without a lock.
    if (pending_.valid()) impl_ = pending_.get();
    return impl_.get();
}

bool NavMesh::nearestPoint(const Vec3& p, Vec3& out, float reach) const {
    const NavMeshImpl* m = impl();
    if (!m) return false;
    float c[3], ext[3] = {reach, 20, reach}, near[3];
    toArray({p.x, m->waterY, p.z}, c);
    dtPolyRef ref = 0;
    // Finding nothing counts as success with a zero reference, so both are tested. `out` is left
    // alone on failure.
    if (dtStatusFailed(m->query->findNearestPoly(c, ext, &m->filter, &ref, near)) || !ref) return false;
    out = fromArray(near);
    return true;
}

bool NavMesh::walkable(const Vec3& p) const {
    const NavMeshImpl* m = impl();
    if (!m) return false;
    float c[3], ext[3] = {0.01f, 3, 0.01f}, near[3];
    toArray({p.x, m->waterY, p.z}, c);
    dtPolyRef ref = 0;
    if (dtStatusFailed(m->query->findNearestPoly(c, ext, &m->filter, &ref, near)) || !ref) return false;
    // The lookup goes by polygon bounds and may return a polygon beside the point. The point is on
    // the mesh when the nearest one lies right at it across: 0.2 away is off.
    return std::fabs(near[0] - p.x) < 0.05f && std::fabs(near[2] - p.z) < 0.05f;
}

int NavMesh::polygonCount() const {
    const NavMeshImpl* nav = impl();
    if (!nav) return 0;
    const dtNavMesh* m = nav->mesh;
    // The mesh was made from a single block of data, so tile 0 holds all its polygons.
    const dtMeshTile* t = m->getTile(0);
    return t && t->header ? t->header->polyCount : 0;
}

std::vector<Vec3> NavMesh::path(const Vec3& from, const Vec3& to) const {
    const NavMeshImpl* m = impl();
    if (!m) return {};
    dtNavMeshQuery& q = *m->query;
    float s[3], e[3], ext[3] = {2, 20, 2}, far[3] = {1e5f, 20, 1e5f}, sp[3], ep[3];
    toArray({from.x, m->waterY, from.z}, s);
    toArray({to.x, m->waterY, to.z}, e);
    dtPolyRef startRef = 0, endRef = 0;
    // The start must be on the water, near where the agent is; the end may be anywhere.
    if (dtStatusFailed(q.findNearestPoly(s, ext, &m->filter, &startRef, sp)) || !startRef) return {};
    if (dtStatusFailed(q.findNearestPoly(e, far, &m->filter, &endRef, ep)) || !endRef) return {};
    dtPolyRef polys[kMaxPolys];
    int n = 0;
    if (dtStatusFailed(q.findPath(startRef, endRef, sp, ep, &m->filter, polys, &n, kMaxPolys)) || n == 0) return {};
    // A partial path (the end cannot be reached) ends at the point of its last polygon nearest the goal.
    if (polys[n - 1] != endRef) q.closestPointOnPoly(polys[n - 1], ep, ep, nullptr);
    float corners[kMaxPolys * 3];
    int nc = 0;
    // Pulls the polygon chain tight: a corner remains where the path turns, with the start first
    // and the end last.
    if (dtStatusFailed(q.findStraightPath(sp, ep, polys, n, corners, nullptr, nullptr, &nc, kMaxPolys))) return {};
    std::vector<Vec3> out;
    for (int i = 0; i < nc; ++i) out.push_back(fromArray(&corners[i * 3]));
    return out;
}

// The destination is kept even when no path is found, but the old corners are gone, so the agent
// stops. A path of one corner returns true with nothing left to walk.
bool NavMeshAgent::setDestination(const Vec3& target) {
    destination_ = target;
    corners_.clear();
    next_ = 0;
    if (!mesh) return false;
    corners_ = mesh->path(transform().position(), target);
    if (!corners_.empty()) next_ = 1;  // the first corner is where the agent stands
    return !corners_.empty();
}

bool NavMeshAgent::move(const Vec3& offset) {
    const Vec3 at = transform().position();
    const Vec3 to{at.x + offset.x, at.y, at.z + offset.z};
    if (!mesh || !mesh->walkable(to)) return false;
    transform().setPosition(to);
    // The old corners were found from the old position. If the new search fails the agent halts,
    // yet the move itself stands.
    if (hasPath()) setDestination(destination_);
    return true;
}

// Measured across, at the agent's own height. From (0, 0) with corners (3, 4) and (3, 10) left it
// is 5 + 6 = 11.
float NavMeshAgent::remainingDistance() const {
    if (!hasPath()) return 0;
    Vec3 at = transform().position();
    float d = 0;
    for (size_t i = next_; i < corners_.size(); ++i) {
        Vec3 c{corners_[i].x, at.y, corners_[i].z};
        d += Vec3::distance(at, c);
        at = c;
    }
    return d;
}

void NavMeshAgent::Update() {
    if (!hasPath()) return;
    float step = float(world().time.deltaTime) * speed;
    Vec3 at = transform().position();
    // What is left of the step after a corner goes into the next leg, so corners cost no speed:
    // with a step of 1 and a corner 0.4 away, 0.6 is walked beyond it.
    while (step > 0 && next_ < corners_.size()) {
        Vec3 goal{corners_[next_].x, at.y, corners_[next_].z};
        Vec3 d = goal - at;
        float len = d.length();
        // At almost no distance the direction means nothing, so the facing is kept. Yaw 0 looks
        // along +z and 90 along +x.
        if (len > 1e-4f) {
            transform().setRotation(Quat::euler(0, std::atan2(d.x, d.z) * 57.29578f, 0));
        }
        // Also takes a corner at zero distance, which keeps the division below from dividing by
        // zero.
        if (len <= step) {
            at = goal;
            step -= len;
            ++next_;
        } else {
            at = at + d * (step / len);
            step = 0;
        }
    }
    transform().setPosition(at);
}

}  // namespace platform
