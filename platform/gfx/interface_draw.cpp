#include <algorithm>

#include "platform/gfx/painter.h"

namespace platform::gfx {

void drawInterface(Painter& p, World& world, int width, int height) {
    p.setScreen(ortho(0, float(width), float(height), 0, -1, 1));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    float scale = std::min(width / RectTransform::kReferenceWidth, height / RectTransform::kReferenceHeight);
    for (const Box& b : layoutInterface(world, width, height)) {
        Object& o = *b.object;
        if (auto* im = o.get<Image>(); im && im->enabled()) {
            float fill = std::clamp(im->fillAmount, 0.0f, 1.0f);
            p.rect(b.x, b.y, b.w * fill, b.h, im->color);
            // The game ships no pictures: a sprite is drawn as its tinted panel with a frame.
            if (im->sprite)
                p.frame(b.x, b.y, b.w, b.h, {im->color.r * 0.6f, im->color.g * 0.6f, im->color.b * 0.6f, im->color.a});
        }
        if (auto* ri = o.get<RawImage>(); ri && ri->enabled()) p.rect(b.x, b.y, b.w, b.h, ri->color);
        if (auto* bt = o.get<Button>(); bt && bt->enabled() && !o.get<Image>()) {
            p.rect(b.x, b.y, b.w, b.h,
                   bt->interactable ? Color{0.85f, 0.85f, 0.88f, 1} : Color{0.55f, 0.55f, 0.55f, 1});
            p.frame(b.x, b.y, b.w, b.h, {0.3f, 0.3f, 0.35f, 1});
        }
        if (auto* s = o.get<Slider>(); s && s->enabled()) {
            p.rect(b.x, b.y + b.h * 0.4f, b.w, b.h * 0.2f, {0.4f, 0.4f, 0.45f, 1});
            p.rect(b.x, b.y + b.h * 0.4f, b.w * s->normalizedValue(), b.h * 0.2f, {0.2f, 0.6f, 0.95f, 1});
            p.rect(b.x + b.w * s->normalizedValue() - b.h * 0.2f, b.y + b.h * 0.2f, b.h * 0.4f, b.h * 0.6f,
                   {1, 1, 1, 1});
        }
        if (auto* f = o.get<InputField>(); f && f->enabled()) {
            p.rect(b.x, b.y, b.w, b.h, {1, 1, 1, 1});
            p.frame(b.x, b.y, b.w, b.h, {0.3f, 0.3f, 0.35f, 1});
            Text t;
            t.text = f->text, t.color = {0, 0, 0, 1}, t.fontSize = 14;
            p.text(t, b, scale);
        }
        if (auto* cp = o.get<ColorPicker>(); cp && cp->enabled()) {
            p.rect(b.x, b.y, b.w, b.h, {cp->color.r, cp->color.g, cp->color.b, 1});
            p.frame(b.x, b.y, b.w, b.h, {0, 0, 0, 1});
        }
        if (auto* tx = o.get<Text>(); tx && tx->enabled()) p.text(*tx, b, scale);
    }
    glDisable(GL_BLEND);
}

}  // namespace platform::gfx
