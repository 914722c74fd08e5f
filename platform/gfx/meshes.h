#pragma once

// The drawing's own models: indexed vertex lists built from a renderer's Mesh (its shape, size and
// look), once per distinct mesh and detail. No GL here; the painter uploads each model once and
// keeps it.

#include <cstdint>
#include <vector>

#include "platform/core/render.h"

namespace platform::gfx {

// Each vertex: position x, y, z; normal x, y, z; colour r, g, b (a tint of the part's material,
// or the colour itself for a part of the model's own colour).
inline constexpr int kModelStride = 9;

struct Model {
    // What colours a part: one of the mesh's four material slots, the model's own colour, or a
    // lamp (the model's own colour, lit from within at night: windows, lanterns).
    enum Role : int { Body = 0, Deck = 1, Super = 2, Glass = 3, Own = 4, Lamp = 5 };
    struct Part {
        int role = Own;
        int first = 0, count = 0;  // indices
    };
    // Each vertex once, however many triangles share it; three indices a triangle. Empty in the
    // models modelOf keeps (see geometryOf).
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    std::vector<Part> parts;
    float radius = 1;  // of a sphere round the origin that holds the model
};

// A model's vertices and indices on their way to the GL.
struct Geometry {
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
};

// The model of a mesh, built on first use and kept for the run. `detail` 0 is the full model;
// 1 and 2 are ever coarser for far away (only the land has coarser forms; other shapes ignore it).
const Model& modelOf(const Mesh& mesh, int detail = 0);
// The vertices and indices of a model from modelOf, for its upload: the kept model holds only its
// parts and bounds (most are culled and never uploaded, and an uploaded one's copy would only take
// up memory), so they are built again, the same each time.
Geometry geometryOf(const Model& model);
inline constexpr int kCoarsestDetail = 1;

}  // namespace platform::gfx
