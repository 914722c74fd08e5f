#pragma once

// The port table: for each portid 1..15 the names the trip screens use, the names of the port's
// scene objects, and the dock pose at which a boat that last docked there starts its visit.
// Lookups by a stored number are bounds-checked: portInfo() is null outside 1..15.
//
// The load point of every port lies in open water straight ahead of the dock pose, kLoadReach
// units out along the docked boat's heading, so a boat that starts at its dock pose is already
// within reach (under 20 units) of that port's job board.

#include <array>
#include <cstdint>
#include <string_view>

#include "common/numbers.h"
#include "platform/core/math.h"

namespace game {

struct DockPose {
    platform::Vec3 position;
    platform::Vec3 euler;  // degrees: pitch (x), heading (y), roll (z)
};

struct PortInfo {
    int32_t portid;
    std::string_view displayName;  // written into the destination line on accepting a contract
    std::string_view hudName;      // the HUD's name of the destination port
    Side side;
    std::string_view rowStem;      // job-board row: stem + "distanta", "money", "fuel", ...
    std::string_view markerD;      // the two destination markers
    std::string_view markerSh;
    std::string_view portObject;   // the port's scenery object
    std::string_view loadPoint;    // the load point object
    std::string_view goodsField;   // the goods-type field of the port's board row
    std::string_view acceptButton; // the accept handler of the port's board row
    DockPose dock;
};

inline constexpr float kLoadReach = 8.0f;       // dock pose to load point
inline constexpr float kWithinReach = 20.0f;    // strictly below this a boat is at the load point

extern const std::array<PortInfo, 15> kPorts;

// The row of portid, or null outside 1..15.
const PortInfo* portInfo(int32_t portid);

// Where the load point of a port lies (see above).
platform::Vec3 loadPointPosition(const PortInfo& port);

// The unit vector a docked boat points along (heading only, level).
platform::Vec3 dockForward(const PortInfo& port);

// Where a berth's land lies. Most berths have the shore astern and open water ahead; where the
// water ahead is only a channel to the far coast, the land lies alongside the berth instead, so
// the way astern leads out to the open ocean.
enum class Shore { Astern, PortSide, Starboard };
Shore berthShore(const PortInfo& port);

// The unit vector from a port's load point toward its open sea (level).
platform::Vec3 seaward(const PortInfo& port);

// True when a point is within reach of a load point: straight-line distance strictly below 20.
bool withinReach(const platform::Vec3& boat, const platform::Vec3& loadPoint);

}  // namespace game
