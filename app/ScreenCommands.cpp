/*
 * Registers two commands that work on the drawn screen: one writes it to a PNG file, the other
 * presses the button at a window position. Both check their arguments before calling settle, so a
 * malformed command runs no frame.
 */
#include "app/ScreenCommands.h"

#include <cmath>
#include <filesystem>
#include <sstream>

#include "app/Console.h"
#include "platform/gfx/layout.h"
#include "platform/gfx/renderer.h"
#include "platform/media/png.h"
#include "platform/core/world.h"

namespace app {

void addScreenCommands(Console& c) {
    platform::World& w = c.world();
    w.display.setFactory([](std::string* why) { return platform::gfx::createHeadlessPresenter(why); });
    c.addCommand("capture", "capture FILE  write the screen as drawn to a PNG file", [&c](const std::string& a) {
        // Only blanks at the end are removed; those inside are part of the file name.
        std::string file = a;
        while (!file.empty() && (file.back() == ' ' || file.back() == '\t')) file.pop_back();
        if (file.empty()) return c.fail("capture takes a file name");
        c.settle();
        platform::RgbImage img;
        std::string why;
        if (!c.world().display.capture(c.world(), img, &why)) return c.fail("cannot capture the screen: " + why);
        std::filesystem::path p(file);
        // A bare file name has no parent path, so it goes to the current directory.
        std::string dir = p.has_parent_path() ? p.parent_path().string() : ".";
        if (!platform::writePngFile(dir, p.filename().string(), img, &why)) return c.fail(why);
        c.out() << "captured " << img.width << "x" << img.height << " to " << file << "\n";
        return Console::Result::Ok;
    });
    c.addCommand("click", "click X Y  click at a window position (pixels from the top-left)", [&c](const std::string& a) {
        std::istringstream in(a);
        float x, y;
        std::string extra;
        // A third word is refused, so reading one successfully is the error case here.
        if (!(in >> x >> y) || (in >> extra) || !std::isfinite(x) || !std::isfinite(y))
            return c.fail("click takes two numbers, X and Y");
        c.settle();
        auto& s = c.world().screen;
        platform::Button* b = platform::gfx::buttonAt(c.world(), s.width, s.height, x, y);
        // A miss is an answer, not a failure, so it does not stop a script.
        if (!b) {
            c.out() << "no button there\n";
            return Console::Result::Ok;
        }
        // Printed before the press, whose handlers may remove the button.
        c.out() << "pressed " << b->object().path() << "\n";
        b->press();
        return Console::Result::Ok;
    });
}

}  // namespace app
