#pragma once

// The GL renderer of the game's objects, and the off-screen context it draws into when there is no
// window (EGL without a surface; Mesa's software renderer on a machine without a GPU).

#include <memory>
#include <string>

#include "platform/core/render.h"

namespace platform::gfx {

// An off-screen presenter, or null with *why when no GL exists here.
std::unique_ptr<Presenter> createHeadlessPresenter(std::string* why);

// GL errors seen by a presenter made here since it was made (0 = none).
unsigned glErrorsOf(Presenter& p);

// Particles an off-screen presenter drew in its last frame.
unsigned particlesDrawnBy(Presenter& p);

}  // namespace platform::gfx
