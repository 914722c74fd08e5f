#include "sailing/boat/LightsManager.h"

#include "platform/core/world.h"

namespace game {

namespace {
void colour(platform::Object* button, float grey) {
    if (auto* image = button ? button->get<platform::Image>() : nullptr) image->color = {grey, grey, grey, 1};
}
void play(platform::AudioSource* s, const std::shared_ptr<platform::AudioClip>& c) {
    if (s && c) s->playOneShot(c);
}
}  // namespace

void LightsManager::Start() {
    lumina = world().findWithTag("luminibarca");
    source = object().get<platform::AudioSource>();
    if (lumina) lumina->setActive(false);
}

void LightsManager::LightOn() {
    if (activated == 1) {
        activated = 0;
        if (lumina) lumina->setActive(false);
        play(source, click);
        colour(button, 1.0f);
    } else {
        activated = 1;
        if (lumina) lumina->setActive(true);
        colour(button, 95.0f / 255.0f);
        play(source, click);
    }
}

}  // namespace game
