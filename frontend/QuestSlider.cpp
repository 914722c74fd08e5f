/*
 * Shows the stored delivery streak on a gauge at scene start and hides what does not apply: at 9
 * the quest starter goes, at 10 the two progress objects go. Nothing is switched on here.
 */
#include "frontend/QuestSlider.h"

#include "common/keys.h"
#include "frontend/gauge.h"
#include "platform/core/world.h"

namespace game {

void QuestSlider::Start() {
    int consecutive = keys::get(world().store, keys::consecutive);
    SetLevel(consecutive);
    if (consecutive < 10) {
        if (playq) playq->setActive(false);
    } else {
        if (cons) cons->setActive(false);
        if (que) que->setActive(false);
    }
}

void QuestSlider::SetLevel(int v) { gauge::setValue(slider, gradient, fill, v); }
void QuestSlider::SetMaxLevel(int v) { gauge::setMaxAndValue(slider, gradient, fill, v); }
void QuestSlider::SetMaxValue(int v) { gauge::setMax(slider, v); }

}  // namespace game
