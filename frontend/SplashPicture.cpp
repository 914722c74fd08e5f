#include "frontend/SplashPicture.h"

namespace game {

void SplashPicture::add(platform::Image& shape) {
    shapes_.push_back({&shape, shape.color.a});
    shape.color.a = 0;  // the scene's first frame comes before the fade starts
}

void SplashPicture::Start() { follow(); }

void SplashPicture::LateUpdate() { follow(); }

void SplashPicture::follow() {
    const float a = sprite ? sprite->material().color.a : 1;
    for (auto [shape, full] : shapes_) shape->color.a = full * a;
}

}  // namespace game
