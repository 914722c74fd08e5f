/*
 * Runs typed commands against a simulated game world and prints their answers. The constructor
 * fills a table of named handlers; run reads lines and passes each to execute, which splits off
 * the first word, looks it up and gives the rest to the handler. Handlers that read the screen or
 * work a control call settle first, so that a freshly switched scene has had its first frame;
 * settle and frames share the recorded switch count for this. Answers go to one stream and errors
 * to another, and a save is tried before run returns.
 */
#include "app/Console.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>

#include "app/SailingCommands.h"
#include "app/ScreenCommands.h"
#include "app/SeaCommands.h"
#include "app/ServicesCommands.h"
#include "platform/gfx/layout.h"
#include "platform/core/world.h"

namespace app {

using platform::World;

namespace {

// A text of blanks only has no first non-blank character and returns empty at once. Past that
// check the search from the back must find one too, so the length is at least 1.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Splits off the first word.
std::pair<std::string, std::string> word(const std::string& s) {
    // After the trim a blank can only stand between words, so " set  int 5 " gives "set" and "int
    // 5". The first part is empty only when the whole text is blank; blanks inside the second part
    // are kept.
    std::string t = trim(s);
    size_t sp = t.find_first_of(" \t");
    if (sp == std::string::npos) return {t, {}};
    return {t.substr(0, sp), trim(t.substr(sp + 1))};
}

// One line per answer: line breaks inside a text are shown as \n.
std::string oneLine(const std::string& s) {
    std::string out;
    for (char c : s) {
        // A carriage return is dropped, not shown, so both common kinds of line end print the
        // same.
        if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

// The synopsis is the usage line up to its first double space: "press NAME[#k]", "scene".
bool takesArguments(const std::string& name, const std::string& usage) {
    // A usage line without a double space is compared whole, because find then gives npos and
    // substr takes that as "to the end".
    return usage.substr(0, usage.find("  ")) != name;
}

// A simulated day is the longest single run a command may ask for.
constexpr double kMaxWaitSeconds = 24 * 3600;
// The same day counted in frames at 60 a second, 5184000. It has to follow kFps, and the error
// texts of wait and frames spell out both limits.
constexpr long long kMaxFrames = 24 * 3600 * 60;

std::string colorText(const platform::Color& c) {
    std::ostringstream o;
    o << "rgba(" << formatFloat(c.r) << "," << formatFloat(c.g) << "," << formatFloat(c.b) << "," << formatFloat(c.a)
      << ")";
    return o.str();
}

// Gives "name(argument) name", with brackets only where a handler has an argument. A button
// without handlers gives an empty text.
std::string bindings(const platform::Button& b) {
    std::string s;
    for (auto& h : b.handlers) {
        if (!s.empty()) s += " ";
        s += h.binding;
        if (!h.argument.empty()) s += "(" + h.argument + ")";
    }
    return s;
}

}  // namespace

// from_chars accepts no leading blank or plus sign, and the test on p refuses anything left over,
// so "1.5x" fails. It does read "inf" and "nan", hence the finiteness test. v may have been
// overwritten even when the result is false ("1.5x" leaves 1.5), so callers must not use it after
// a failure.
bool parseDouble(const std::string& s, double& v) {
    if (s.empty()) return false;
    const char* b = s.data();
    auto [p, ec] = std::from_chars(b, b + s.size(), v);
    return ec == std::errc() && p == b + s.size() && std::isfinite(v);
}

// A number beyond 64 bits fails just as a word does and leaves v unchanged; press looks at the
// digits itself to tell the two apart.
bool parseLong(const std::string& s, long long& v) {
    if (s.empty()) return false;
    const char* b = s.data();
    auto [p, ec] = std::from_chars(b, b + s.size(), v);
    return ec == std::errc() && p == b + s.size();
}

// A value a float field can hold: finite after the conversion, so 1e39 is no more accepted than inf.
bool parseFloat(const std::string& s, float& v) {
    // Reading into a double first lets the range be compared before the narrowing. v is written
    // only on success, so a caller's starting value survives a failure.
    double d;
    if (!parseDouble(s, d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    v = float(d);
    return true;
}

std::string formatFloat(float v) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string("nan");
}

// The handlers capture this, so the console must stay alive and in place while they can be called;
// the handlers of a copy would still act on the original.
Console::Console(World& world, std::ostream& out, std::ostream& err) : world_(world), out_(out), err_(err) {
    auto add = [this](std::string n, std::string u, Handler h) { addCommand(std::move(n), std::move(u), std::move(h)); };
    add("wait", "wait S  run S seconds (60 frames a second)", [this](const std::string& a) {
        double s;
        if (!parseDouble(a, s) || s < 0 || s > kMaxWaitSeconds)
            return fail("wait takes a number of seconds from 0 to 86400 (a day)");
        // Rounds to the nearest whole frame: 0.5 gives 30 frames, while 0.001 is 0.06 of a frame
        // and runs none.
        frames(std::lround(s * kFps));
        out_ << "ok\n";
        return Result::Ok;
    });
    add("frames", "frames N  run N frames", [this](const std::string& a) {
        long long n;
        if (!parseLong(a, n) || n < 0 || n > kMaxFrames)
            return fail("frames takes a whole number from 0 to 5184000 (a day)");
        // The range check has capped n at 5184000, which fits even a 32-bit long.
        frames(long(n));
        out_ << "ok\n";
        return Result::Ok;
    });
    add("scene", "scene  the active scene's name", [this](const std::string&) {
        out_ << world_.scenes.activeName() << "\n";
        return Result::Ok;
    });
    add("press", "press NAME[#k]  press the shown button bound as NAME (the k-th such)", [this](const std::string& a) { return press(a); });
    // The lines come in the order in which press counts its k, since both walk shownButtons.
    add("buttons", "buttons  every shown, interactable button: its bindings", [this](const std::string&) {
        settle();
        for (auto* b : shownButtons()) out_ << b->object().path() << ": " << bindings(*b) << "\n";
        return Result::Ok;
    });
    add("texts", "texts  every shown text", [this](const std::string&) { return screen(true); });
    add("screen", "screen  everything shown", [this](const std::string&) { return screen(false); });
    add("type", "type NAME TEXT  edit the shown input field bound as NAME", [this](const std::string& a) { return type(a); });
    add("color", "color NAME R G B A  pick a colour (floats 0..1) on the shown picker bound as NAME",
        [this](const std::string& a) { return color(a); });
    add("get", "get KEY  the stored value", [this](const std::string& a) { return get(a); });
    add("set", "set int|float|string KEY VALUE  write to the store", [this](const std::string& a) { return set(a); });
    add("axis", "axis NAME VALUE  hold a named input axis", [this](const std::string& a) {
        // A missing value leaves rest empty, which parseFloat refuses, so a bare name fails as
        // well.
        auto [name, rest] = word(a);
        float v;
        if (name.empty() || !parseFloat(rest, v)) return fail("axis takes a name and a finite number");
        world_.input.setAxis(name, v);
        out_ << "ok\n";
        return Result::Ok;
    });
    add("timescale", "timescale  the current time scale", [this](const std::string&) {
        out_ << world_.time.timeScale << "\n";
        return Result::Ok;
    });
    add("log", "log  log lines since the last log", [this](const std::string&) {
        for (auto& l : world_.log.take()) {
            const char* tag = l.level == platform::Log::Level::Info      ? "info"
                              : l.level == platform::Log::Level::Warning ? "warning"
                                                                          : "error";
            out_ << tag << ": " << oneLine(l.text) << "\n";
        }
        return Result::Ok;
    });
    // A failed save gives QuitUnsaved instead of Error, so run stops with status 1 and does not
    // read on.
    add("quit", "quit  save and leave", [this](const std::string&) {
        if (!saveAtExit()) return Result::QuitUnsaved;
        out_ << "bye\n";
        return Result::Quit;
    });
    // These calls register through the public addCommand and take the world from this console, so
    // they need its members set up. Their order is the order in the help list.
    addSailingCommands(*this);
    addSeaCommands(*this);
    addServiceCommands(*this);
    addScreenCommands(*this);
    // order_ is read when the command runs, so commands added after construction are listed too.
    add("help", "help  this list", [this](const std::string&) {
        for (auto& n : order_) out_ << commands_[n].usage << "\n";
        return Result::Ok;
    });
}

void Console::addCommand(std::string name, std::string usage, Handler handler) {
    // Registering a known name again replaces its usage and handler but keeps its place in the
    // help list, without a second entry.
    if (!commands_.count(name)) order_.push_back(name);
    // Worked out before the next line moves name's usage text away.
    bool args = takesArguments(name, usage);
    commands_[name] = {std::move(usage), std::move(handler), args};
}

bool saveProgress(World& world, std::ostream& err) {
    const bool saved = world.store.flush();
    // The notice is printed whether or not the flush succeeded, and does not by itself make the
    // result false.
    if (std::string notice = world.store.takeNotice(); !notice.empty()) err << "warning: " << notice << "\n";
    if (saved) return true;
    err << "error: progress not saved: " << world.store.lastError() << "\n";
    return false;
}

bool Console::saveAtExit() { return saveProgress(world_, err_); }

// Returns Error so that a handler can report and leave in one statement.
Console::Result Console::fail(const std::string& why) {
    err_ << "error: " << why << "\n";
    return Result::Error;
}

void Console::frames(long n) {
    // The quit request is tested before each frame, so the run stops after the frame that raised
    // it, and nothing runs once it is set.
    for (long i = 0; i < n && !world_.app.quitRequested(); ++i) {
        // Recorded before the frame: a switch made during it then leaves the counts different, and
        // settle still has a frame to run. Recorded afterwards, the new scene would pass for
        // started.
        seenSwitches_ = world_.scenes.switches();  // this frame starts whatever scene is in
        world_.frame(1.0 / kFps);
    }
}

// A scene switched in at the end of a frame is only built and woken; a player first sees it
// once its components have started. Before the screen is read or a button pressed, that frame runs.
void Console::settle() {
    // With equal counts no game time passes. At most one frame runs, so if that frame switches
    // scenes again the next one is not followed.
    if (world_.scenes.switches() != seenSwitches_) frames(1);
}

Console::Result Console::execute(const std::string& line) {
    std::string t = trim(line);
    // Blank lines and lines starting with # count as successes, so they never end a run that stops
    // on errors.
    if (t.empty() || t[0] == '#') return Result::Ok;
    auto [name, args] = word(t);
    auto it = commands_.find(name);
    if (it == commands_.end()) return fail("unknown command " + name + " (try help)");
    if (!it->second.takesArguments && !args.empty()) return fail(name + " takes no arguments");
    Result r = it->second.handler(args);
    // The game itself may ask to quit during a frame that the handler ran. An Error is returned as
    // it is, and the request is then picked up after the next command that succeeds.
    if (r != Result::Error && r != Result::QuitUnsaved && world_.app.quitRequested()) {
        if (!saveAtExit()) return Result::QuitUnsaved;
        out_ << "the game quit\n";
        return Result::Quit;
    }
    return r;
}

int Console::run(std::istream& in, bool stopOnError, bool prompt) {
    std::string line;
    int status = 0;
    // A player at a terminal is told where to start; a script's output stays as it was.
    if (prompt) err_ << "Tidemoor console: type help for the commands, quit to save and leave.\n";
    while (true) {
        if (prompt) err_ << "> " << std::flush;
        if (!std::getline(in, line)) break;
        Result r = execute(line);
        // Flushed after each command, so that whoever reads the output gets the answer before the
        // next line is read.
        out_ << std::flush;
        // Both quitting results come after a save was tried, so the function returns here without
        // trying it again.
        if (r == Result::Quit) return status;
        if (r == Result::QuitUnsaved) return 1;
        if (r == Result::Error) {
            status = 1;
            // Leaves only the loop, so the save below still keeps what was played up to the
            // failure.
            if (stopOnError) break;
        }
    }
    if (in.bad()) {
        fail("cannot read the commands any further");
        status = 1;
    }
    // Whatever ended the run, progress that could not be kept is a failure of the whole run.
    if (!saveAtExit()) return 1;
    return stopOnError ? status : 0;
}

// Lists buttons in the world's walk order; one object may contribute several. The pointers belong
// to the world's objects, so the list is meant for use at once, not for keeping across frames.
std::vector<platform::Button*> Console::shownButtons() const {
    std::vector<platform::Button*> out;
    world_.forEachObject([&](platform::Object& o) {
        if (!platform::isShown(o)) return;
        for (auto& c : o.components())
            if (auto* b = dynamic_cast<platform::Button*>(c.get()); b && b->enabled() && b->interactable) out.push_back(b);
    });
    return out;
}

Console::Result Console::press(const std::string& args) {
    settle();
    std::string name = trim(args);
    // The text is trimmed, so a blank still in it means a second word.
    if (name.find_first_of(" \t") != std::string::npos) return fail("press takes one binding name");
    long long k = 1;
    // The last # splits off the number, so a binding that itself contains one is reached by adding
    // a number: "a#b#2" is the second button bound as "a#b".
    if (size_t hash = name.rfind('#'); hash != std::string::npos) {
        std::string number = name.substr(hash + 1);
        name = name.substr(0, hash);
        if (!parseLong(number, k)) {
            // Digits alone can only have failed by overflow, so "go#99999999999999999999" is
            // called too large, while "go#x" and "go#" get the general message. "go#-1" parses and
            // is refused by the range test below.
            bool digits = !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
            return fail(digits ? "press " + name + "#k: k is too large" : "press NAME#k takes k from 1");
        }
        if (k < 1) return fail("press NAME#k takes k from 1");
    }
    if (name.empty()) return fail("press takes a binding name");
    long long seen = 0;
    for (auto* b : shownButtons()) {
        // seen rises only for buttons bound to the name, so if the loop ends without a press it
        // holds the number of matches for the messages below.
        if (b->boundTo(name) && ++seen == k) {
            // The function returns straight after the press, because the button's handlers may
            // change the objects that the list points to.
            b->press();
            out_ << "ok\n";
            return Result::Ok;
        }
    }
    if (seen == 0) return fail("no shown button bound as " + name);
    return fail("press " + name + "#" + std::to_string(k) + ": only " + std::to_string(seen) + " shown button" +
                (seen == 1 ? "" : "s") + " bound as " + name);
}

Console::Result Console::get(const std::string& args) {
    std::string key = trim(args);
    if (key.empty() || key.find_first_of(" \t") != std::string::npos) return fail("get takes one key");
    // A key that is not stored gives null and prints as 0 without an error, so it looks the same
    // as a stored zero. The last branch takes anything that is neither int32_t nor float for a
    // string; std::get would throw on another type.
    const platform::StoreValue* v = world_.store.find(key);
    out_ << key << " = ";
    if (!v)
        out_ << 0;
    else if (auto* i = std::get_if<int32_t>(v))
        out_ << *i;
    else if (auto* f = std::get_if<float>(v))
        out_ << formatFloat(*f);
    else
        out_ << oneLine(std::get<std::string>(*v));
    out_ << "\n";
    return Result::Ok;
}

Console::Result Console::set(const std::string& args) {
    // Two splits leave the value whole: "string name Old Joe" gives the key "name" and the value
    // "Old Joe". An empty key also covers a missing type.
    auto [type, rest] = word(args);
    auto [key, value] = word(rest);
    if (key.empty()) return fail("set takes int|float|string KEY VALUE");
    if (type == "int") {
        // Read at 64 bits so that 2147483648 is recognised and refused instead of wrapping in the
        // cast.
        long long v;
        if (!parseLong(value, v) || v < INT32_MIN || v > INT32_MAX) return fail("not a 32-bit whole number: " + value);
        world_.store.setInt(key, int32_t(v));
    } else if (type == "float") {
        float v;
        if (!parseFloat(value, v)) return fail("not a finite float: " + value);
        world_.store.setFloat(key, v);
    } else if (type == "string") {
        // An empty value is accepted here, where int and float refuse it.
        world_.store.setString(key, value);
    } else {
        return fail("set takes int, float or string");
    }
    // Answers by reading the key back, so the line shows what the store holds. get accepts the
    // key, since word left no blank in it.
    return get(key);
}

Console::Result Console::type(const std::string& args) {
    settle();
    auto [name, text] = word(args);
    if (name.empty()) return fail("type takes a field name and a text");
    platform::InputField* field = nullptr;
    // The walk visits the remaining objects even after a match; the test on field makes the first
    // one win.
    world_.forEachObject([&](platform::Object& o) {
        if (field || !platform::isShown(o)) return;
        if (auto* f = o.get<platform::InputField>(); f && f->enabled() && f->interactable && f->binding == name) field = f;
    });
    if (!field) return fail("no shown input field bound as " + name);
    field->edit(text);
    // Prints the field's own text after the edit, not the argument, so the answer shows what the
    // field kept.
    out_ << field->object().path() << ": " << oneLine(field->text) << "\n";
    return Result::Ok;
}

Console::Result Console::color(const std::string& args) {
    settle();
    auto [name, rest] = word(args);
    std::istringstream in(rest);
    std::string part;
    float rgba[4];
    int n = 0;
    while (in >> part) {
        double v;
        // The test for n == 4 comes first and keeps a fifth number from being written past the end
        // of rgba.
        if (n == 4 || !parseDouble(part, v) || v < 0 || v > 1) return fail("color takes a name and four numbers 0..1");
        rgba[n++] = float(v);
    }
    // Catches fewer than four numbers; without it the unset elements of rgba would be read below.
    if (name.empty() || n != 4) return fail("color takes a name and four numbers 0..1");
    platform::ColorPicker* picker = nullptr;
    world_.forEachObject([&](platform::Object& o) {
        if (picker || !platform::isShown(o)) return;
        if (auto* p = o.get<platform::ColorPicker>(); p && p->enabled() && p->binding == name) picker = p;
    });
    if (!picker) return fail("no shown colour picker bound as " + name);
    picker->pick({rgba[0], rgba[1], rgba[2], rgba[3]});
    out_ << picker->object().path() << ": " << colorText(picker->color) << "\n";
    return Result::Ok;
}

namespace {

// Where an element is drawn on the reference screen: the box round its drawn (perhaps turned) rect,
// and its turn where it has one.
std::string placeText(const platform::gfx::Box& b) {
    // The limits start inside out, so the first corner replaces all four of them.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (float u : {b.x, b.x + b.w})
        for (float v : {b.y, b.y + b.h}) {
            float x, y;
            // All four corners go through the turn, since any of them can become the outermost: a
            // 100x50 rect turned by 90 degrees needs a box of 50x100.
            b.turn.apply(u, v, x, y);
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    // Position and size are rounded separately: an element from 0.4 to 10.6 prints 0 and a width
    // of 10, though its right edge is nearer to 11.
    auto n = [](float f) { return std::to_string(std::lround(f)); };
    std::string out = " | " + n(x0) + "," + n(y0) + " " + n(x1 - x0) + "x" + n(y1 - y0);
    if (b.turn.turned()) {
        // A full turn counts as none, so 359.7 rounds to 360 and prints no turn. The remainder
        // keeps its sign: -90 stays -90.
        const long deg = std::lround(b.turn.degrees()) % 360;
        if (deg != 0) out += " | turn " + std::to_string(deg);
        if (b.turn.mirrored()) out += " mirrored";
    }
    return out;
}

}  // namespace

Console::Result Console::screen(bool textsOnly) {
    settle();
    // Laid out after settle and with no frame in between, so the object pointers used as keys
    // match the walk below. If an object has several boxes, the last one counts.
    std::map<const platform::Object*, std::string> places;
    if (!textsOnly)
        for (const auto& b : platform::gfx::layoutInterface(world_, 1280, 720)) places[b.object] = placeText(b);
    world_.forEachObject([&](platform::Object& o) {
        if (!platform::isShown(o)) return;
        const std::string path = o.path();
        const auto at = places.find(&o);
        // An object without a box is still listed, just without a place.
        const std::string place = at == places.end() ? "" : at->second;
        for (auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (auto* t = dynamic_cast<platform::Text*>(c.get())) {
                out_ << (textsOnly ? "" : "text ") << path << ": " << oneLine(t->text) << place << "\n";
            }
            // Texts are printed in both modes; everything after this point is for the full listing
            // only.
            if (textsOnly) continue;
            if (auto* i = dynamic_cast<platform::Image*>(c.get())) {
                out_ << "image " << path << ": " << (i->sprite ? i->sprite->path : "-");
                if (i->fillAmount != 1.0f) out_ << " fill " << formatFloat(i->fillAmount);
                out_ << " " << colorText(i->color) << place << "\n";
            } else if (auto* r = dynamic_cast<platform::RawImage*>(c.get())) {
                out_ << "rawimage " << path << ": " << (r->texture ? r->texture->name : "-") << place << "\n";
            } else if (auto* s = dynamic_cast<platform::Slider*>(c.get())) {
                out_ << "slider " << path << ": " << formatFloat(s->value()) << " of " << formatFloat(s->minValue())
                     << ".." << formatFloat(s->maxValue()) << place << "\n";
            } else if (auto* b = dynamic_cast<platform::Button*>(c.get())) {
                // Unlike the buttons command, this also lists a button that cannot be pressed,
                // marked (off).
                out_ << "button " << path << (b->interactable ? "" : " (off)") << ": " << bindings(*b) << place
                     << "\n";
            } else if (auto* f = dynamic_cast<platform::InputField*>(c.get())) {
                out_ << "input " << path << " [" << f->binding << "]: " << oneLine(f->text) << place << "\n";
            } else if (auto* p = dynamic_cast<platform::ColorPicker*>(c.get())) {
                out_ << "picker " << path << " [" << p->binding << "]: " << colorText(p->color) << place << "\n";
            }
        }
    });
    // These labels are not reached by the object walk, so they follow it under the fixed name gui
    // and without a place.
    for (auto& l : world_.gui.labels()) out_ << (textsOnly ? "" : "label ") << "gui: " << oneLine(l.text) << "\n";
    return Result::Ok;
}

}  // namespace app
