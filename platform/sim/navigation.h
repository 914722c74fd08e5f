#pragma once

// Navigation over open water: a walkable mesh built once from the sea's area with the land cut out,
// and agents that find a path over it and follow it on their own each frame.

#include <future>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {

class NavMeshImpl;

// An axis-aligned box in world units.
struct Box {
    Vec3 min, max;
};

struct NavMeshSettings {
    float cellSize = 4.0f;     // horizontal resolution of the mesh
    float agentRadius = 6.0f;  // how far an agent keeps from anything blocked
};

class NavMesh {
 public:
    // The area (its y is the water level) is walkable except where a blocked box covers it. Null
    // when nothing is left to walk on.
    static std::shared_ptr<NavMesh> build(const Box& area, const std::vector<Box>& blocked, NavMeshSettings settings = {});
    // The same mesh built on a thread of its own: returns at once, and the first query waits for
    // the build to finish, so what the queries answer never depends on when it does. A build that
    // leaves nothing to walk on answers as a mesh without polygons.
    static std::shared_ptr<NavMesh> buildInBackground(Box area, std::vector<Box> blocked, NavMeshSettings settings = {});
    ~NavMesh();

    // The nearest point on the mesh, searched within `reach` horizontally; false when none is.
    bool nearestPoint(const Vec3& p, Vec3& out, float reach = 1e5f) const;
    // A path of corner points from `from` to the destination, or to the point nearest to it that
    // can be reached from `from`. Empty when `from` is off the mesh.
    std::vector<Vec3> path(const Vec3& from, const Vec3& to) const;
    // Whether a point lies on the walkable mesh (within a small height band).
    bool walkable(const Vec3& p) const;
    int polygonCount() const;

 private:
    NavMesh() = default;
    // Null when the build left nothing to walk on. Queries come from one thread only.
    const NavMeshImpl* impl() const;
    mutable std::unique_ptr<NavMeshImpl> impl_;
    mutable std::future<std::unique_ptr<NavMeshImpl>> pending_;
};

// Walks its object to a destination over a mesh at `speed` units per scaled second, turning to face
// where it goes. Without a mesh it stays where it is.
class NavMeshAgent : public Component {
 public:
    std::shared_ptr<NavMesh> mesh;
    float speed = 10.0f;

    // A new destination replaces the old one; false when no path could be found.
    bool setDestination(const Vec3& target);
    const Vec3& destination() const { return destination_; }
    bool hasPath() const { return next_ < corners_.size(); }
    // Along the rest of the path, 0 once arrived.
    float remainingDistance() const;
    const std::vector<Vec3>& corners() const { return corners_; }
    // Moves the agent by `offset` (across, not up) where that keeps it on the water, and finds its way
    // to the destination afresh from there; a move that would leave the mesh is not made. False
    // when it is not.
    bool move(const Vec3& offset);

    void Update() override;

 private:
    Vec3 destination_;
    std::vector<Vec3> corners_;
    size_t next_ = 0;
};

}  // namespace platform
