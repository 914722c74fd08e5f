#pragma once

// The splash's title picture on screen: interface shapes that take the splash sprite's alpha in
// every frame, so the picture fades in with the sprite and stands from the first second instead
// of an empty sky.
//
// Bound by the scene: `sprite` (the splash's sprite renderer) and the picture's images (add).

#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/render.h"
#include "platform/core/ui.h"

namespace game {

class SplashPicture : public platform::Component {
 public:
    platform::SpriteRenderer* sprite = nullptr;

    // A part of the picture at its full alpha; it starts hidden, as the sprite does.
    void add(platform::Image& shape);

    void Start() override;
    void LateUpdate() override;

 private:
    void follow();
    std::vector<std::pair<platform::Image*, float>> shapes_;  // each with its alpha at full fade
};

}  // namespace game
