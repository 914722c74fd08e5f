/*
 * Two buttons share one capture path: a press plays a click and starts a routine that waits for
 * the end of the frame, then shareScreenshot captures, saves and shares in that order, stopping at
 * the first step that fails. The hub button also keeps its gift and its debounce in the store,
 * where other hub code can read them.
 */
#include "business/services/Share.h"

#include "common/keys.h"
#include "common/money.h"
#include "platform/media/png.h"
#include "platform/core/world.h"

namespace game {

bool shareScreenshot(platform::World& world, const std::string& message) {
    platform::RgbImage image;
    std::string why;
    if (!world.display.capture(world, image, &why)) {
        world.log.warn("no screenshot to share: " + why);
        return false;
    }
    std::string dir = world.share.temporaryCachePath(&why);
    // An empty folder name skips the write, so why still holds the reason given by the folder
    // lookup.
    if (dir.empty() || !platform::writePngFile(dir, kShareFile, image, &why)) {
        world.log.warn("the screenshot was not saved: " + why);
        return false;
    }
    world.share.open({dir + "/" + kShareFile, kShareSubject, message});
    return true;
}

Share::Share() {
    registerRoutine("TakeSSAndShare", &Share::TakeSSAndShare);
    registerRoutine("resetapasare", &Share::resetapasare);
}

void Share::Start() {
    shareMessage = kShareMessage;
    source = object().get<platform::AudioSource>();
    if (sharebutton)
        sharebutton->sprite = world().resources.loadSprite(keys::get(world().store, keys::shared) != 0 ? "fb+share" : "share2");
}

void Share::ShareNow() {
    auto& store = world().store;
    // A press during the debounce is dropped whole: no gift, sound or share.
    if (keys::get(store, keys::apasat) != 0) return;
    if (keys::get(store, keys::shared) == 0) {
        // The flag is set along with the gift, before any capture, so the gift does not depend on
        // the share: 250,000 cash becomes 350,000 on the first press and stays there on later
        // ones.
        keys::set(store, keys::shared, 1);
        if (sharebutton) sharebutton->sprite = world().resources.loadSprite("fb+share");
        keys::set(store, keys::cash, addSaturating(keys::get(store, keys::cash), 100000));
    }
    keys::set(store, keys::apasat, 1);
    startRoutine("resetapasare");
    if (source && click) source->playOneShot(click, 1.0f);
    startRoutine("TakeSSAndShare");
}

platform::Routine Share::resetapasare() {
    // Not multiplied by the time scale, unlike the waits in the online menu.
    co_await wait(1.5);
    keys::set(world().store, keys::apasat, 0);
}

platform::Routine Share::TakeSSAndShare() {
    // Capturing earlier could miss what this frame has yet to draw.
    co_await endOfFrame();
    shareScreenshot(world(), shareMessage);
}

ShareBtn::ShareBtn() { registerRoutine("TakeSSAndShare", &ShareBtn::TakeSSAndShare); }

void ShareBtn::Start() {
    shareMessage = kShareMessage;
    source = object().get<platform::AudioSource>();
}

void ShareBtn::ShareNow() {
    if (source && click) source->playOneShot(click, 1.0f);
    startRoutine("TakeSSAndShare");
}

platform::Routine ShareBtn::TakeSSAndShare() {
    co_await endOfFrame();
    shareScreenshot(world(), shareMessage);
}

}  // namespace game
