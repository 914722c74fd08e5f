// The hub's quest entry: the start button beside the mode menu's quest gauge (shown by the gauge
// once ten deliveries in a row are made) and the loading screen it leaves the hub behind.

#include "frontend/QuestSlider.h"
#include "platform/core/world.h"
#include "sailing/quest/LoadQuest.h"
#include "scenes/builders.h"
#include "scenes/frontendKit.h"
#include "scenes/hubLayout.h"

namespace scenes {

void buildMainMenu2Quest(platform::World& world, platform::Object& canvas) {
    // The quest leaves for the hub with play frozen at 1e-7: the hub runs at full speed again
    // before any of its components wakes and measures a wait by the time scale.
    world.time.timeScale = 1;

    auto& holder = kit::child(canvas, "quest");
    holder.add<platform::AudioSource>();
    auto& c = holder.add<game::LoadQuest>();
    c.click = kit::clip("click", 0.2);
    const kit::LoadingScreen s = kit::loadingScreen(world, holder);
    c.loading = s.loadingpanel;
    s.bindTips(c);

    platform::Object* menu = canvas.findChild("startmenu");
    // In the mode menu's quest row, where the progress caption gives way to it.
    auto& playq =
        kit::captionButton(menu ? *menu : canvas, "playq", {.word = game::Word::StartQuest}, {652, 428, 300, 52});
    playq.addHandler("LoadQuest.LoadQuestt", [p = &c] { p->LoadQuestt(); });
    if (platform::Object* bar = menu ? menu->findChild("QBar") : nullptr)
        if (auto* gauge = bar->get<game::QuestSlider>()) gauge->playq = &playq.object();
}

}  // namespace scenes
