/*
 * Steps a group of cameras by an index that the derived class supplies through shownIndex, so the
 * same code serves buttons with separate counters.
 */
#include "sailing/cameras/cameraCycle.h"

#include <string>

#include "sailing/sea/seaKit.h"

namespace game {

void stepCameraChild(platform::Object& group, int& i, int& int2, platform::Text* number) {
    const int count = int(group.childCount());
    if (count == 0) return;
    // An index outside the group, possible after a change to a smaller one, hides nothing and then
    // restarts at the first child.
    if (i >= 0 && i < count) setActive(group.child(size_t(i)), false);
    if (i >= 0 && i < count - 1) {
        i += 1;
        int2 += 1;
    } else {
        i = 0;
        int2 = 1;
    }
    setActive(group.child(size_t(i)), true);
    if (number) number->text = std::to_string(int2);
}

void CameraButton::Start() {
    source = object().get<platform::AudioSource>();
    shownIndex() = 0;
    int2 = 1;
}

void CameraButton::press(platform::Object* group) {
    sea::oneShot(source, click);
    if (group) stepCameraChild(*group, shownIndex(), int2, number);
}

}  // namespace game
