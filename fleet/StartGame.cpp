/*
 * Runs the path from the hub's side menus to the mode menu and on to the boat-select panel, and
 * back again. Start unlocks the mode tiles by level and puts the captions in the stored language.
 * Each button handler returns while the shared stored key is held; the members apasat and apasat2
 * additionally guard the side-menu steps and the mode picks, and ResetApasat releases all three
 * after 0.5 s. The leaving panel is toggled at once and the arriving one by a delayed routine. The
 * three Play handlers meet in Pick, which stores the mode and resets the boat choice.
 */
#include "fleet/StartGame.h"

#include <array>

#include "common/keys.h"
#include "common/numbers.h"
#include "common/objects.h"
#include "fleet/BSelectFunctions.h"
#include "fleet/boatTables.h"
#include "platform/core/world.h"

namespace game {

namespace {

// The hint line's texts for one language. The views refer to string literals in a constexpr table,
// so the pointers handed out by modeHint and modeRefusal stay valid for the whole run.
struct ModeMessages {
    std::string_view hint;
    std::string_view tankerRefused;
    std::string_view cruiseRefused;
};

// hint, tanker refused, cruise refused
constexpr std::array<ModeMessages, kLanguageCount> kMessages{{
    {"You can choose a game mode depending on your level!",
     "You must have minimum level 5 to choose this mode!",
     "You must have minimum level 10 to choose this mode!"},
    {"Puedes elegir un modo de juego dependiendo del nivel que tengas!",
     "¡debes tener un nivel mínimo 5 para elegir este modo!",
     "¡debes tener un nivel mínimo 10 para elegir este modo!"},
    {"Sie können je nach level einen spielmodus auswählen!",
     "Sie müssen mindestens stufe 5 haben, um diesen modus zu wählen!",
     "Sie müssen mindestens stufe 10 haben, um diesen modus zu wählen!"},
    {"Poti alege un mod de joc in functie de nivelul pe care il detii!",
     "Trebuie sa ai minimum level 5 pentru a alege acest mod de joc!",
     "Trebuie sa ai minimum level 10 pentru a alege acest mod de joc!"},
    {"Вы можете выбрать режим игры в зависимости от вашего уровня",
     "Вы должны иметь минимальный уровень 5, чтобы выбрать этот режим!",
     "Вы должны иметь минимальный уровень 10, чтобы выбрать этот режим!"},
    {"您可以根据自己的水平选择游戏模式!",
     "您必须至少具有5级才能选择此模式！",
     "您必须至少具有10级才能选择此模式！"},
    {"Puoi scegliere una modalità di gioco in base al livello che hai",
     "Devi avere un livello minimo 5 per scegliere questa modalità!",
     "Devi avere un livello minimo 10 per scegliere questa modalità!"},
    {"Vous pouvez choisir un mode de jeu en fonction du niveau que vous avez",
     "Vous devez avoir un niveau minimum 5 pour choisir ce mode!",
     "Vous devez avoir un niveau minimum 10 pour choisir ce mode!"},
}};
// There is no English row, hence one entry fewer than kMessages: row 0 is Spanish and row 6 is
// French.
constexpr std::array<ModeCaptions, kLanguageCount - 1> kCaptions{{
    {"trabajos consecutivos", "Elige el barco con el que quieres jugar:",
     "Elija el modo de juego para ganar dinero y compre todo el negocio:",
     "jugar"},
    {"aufeinanderfolgende Jobs", "Wähle mit welchem \u200B\u200BSchiff du spielen möchtest:",
     "Wählen sie den spielmodus, um geld zu verdienen und das gesamte geschäft zu kaufen:",
     "abspielen"},
    {"curse consecutive", "Alege cu ce vapor doresti sa joci:",
     "Alege modul de joc prin care sa faci bani si cumpara toate afacerile:",
     "joaca"},
    {"последовательные работы", "выберите, с каким кораблем вы хотите играть:",
     "Выберите режим игры, чтобы заработать деньги и купить весь бизнес:",
     "играть в"},
    {"连续工作", "选择您要玩的船：",
     "选择游戏模式来赚钱并购买所有业务：",
     "玩"},
    {"lavori consecutivi", "Scegli con quale nave vuoi giocare:",
     "Scegli la modalità di gioco per fare soldi e acquistare tutte le attività:",
     "giocare"},
    {"emplois consécutifs", "Choisissez le vaisseau avec lequel vous voulez jouer:",
     "Choisissez le mode de jeu pour gagner de l'argent et acheter toutes les affaires:",
     "jouer"},
}};

// The tile tint of an open mode, (2, 80, 10, 255) in bytes.
constexpr platform::Color kOpenTile{2 / 255.0f, 80 / 255.0f, 10 / 255.0f, 1.0f};

void tint(platform::Object* tile) {
    if (auto* image = tile ? tile->get<platform::Image>() : nullptr) image->color = kOpenTile;
}
// Buttons and the hint line carry their label on themselves or on a child.
platform::Text* labelOf(platform::Object* o) { return o ? o->getInChildren<platform::Text>() : nullptr; }

}  // namespace

// Decides which tiles Start unlocks. Level 4 leaves tanker closed and level 5 opens it; level 9
// leaves cruise closed and level 10 opens it. Cargo needs at least level 1, and an unknown
// category stays closed.
bool modeOpen(int32_t category, int32_t level) {
    switch (category) {
        case category::Cargo: return level > 0;
        case category::Tanker: return level > 4;
        case category::Cruise: return level > 9;
        default: return false;
    }
}

// Decides whether a press is turned down. For tanker and cruise this is the exact opposite of
// modeOpen, so the limits in both functions, and the numbers in the refusal texts, must change
// together. Cargo is not refused at any level.
bool modeRefused(int32_t category, int32_t level) {
    switch (category) {
        case category::Tanker: return level < 5;
        case category::Cruise: return level < 10;
        default: return false;
    }
}

// A streak of 3 gives "QUEST: 3/10" in language 1 and "AUFGABE: 3/10" in language 3. The streak is
// not clamped, so 12 would read "12/10".
std::string questProgressText(int32_t consecutive, int32_t language) {
    // The word before the streak, by language 1..8; English for any other number.
    static constexpr std::array<std::string_view, kLanguageCount> kQuest{
        "QUEST", "MISIÓN", "AUFGABE", "MISIUNE", "ЗАДАНИЕ", "任务", "MISSIONE", "QUÊTE"};
    const std::string_view* word = byLanguage(kQuest, language);
    return std::string(word ? *word : kQuest[0]) + ": " + std::to_string(consecutive) + "/10";
}

const std::string_view* modeHint(int32_t language) {
    const auto* m = byLanguage(kMessages, language);
    return m ? &m->hint : nullptr;
}

// Null means there is nothing to say, either because the language has no row or because the
// category has no refusal text, as with cargo. setInfo accepts that null.
const std::string_view* modeRefusal(int32_t category, int32_t language) {
    const auto* m = byLanguage(kMessages, language);
    if (!m) return nullptr;
    switch (category) {
        case category::Tanker: return &m->tankerRefused;
        case category::Cruise: return &m->cruiseRefused;
        default: return nullptr;
    }
}

// Null for English or an unknown language, in which case Start leaves the scene's captions in
// place. The subtraction matches the table without English: language 2 reads row 0 and language 8
// reads row 6.
const ModeCaptions* modeCaptions(int32_t language) {
    if (language < lang::Spanish || language > lang::French) return nullptr;
    return &kCaptions[static_cast<size_t>(language - 2)];
}

// Calls that pass startRoutine a string depend on these names, so a renamed routine needs its
// string changed here and at each such call.
StartGame::StartGame() {
    registerRoutine("AnimatieStart", &StartGame::AnimatieStart);
    registerRoutine("AnimatieStart2", &StartGame::AnimatieStart2);
    registerRoutine("BackAnim", &StartGame::BackAnim);
    registerRoutine("SelectBoat", &StartGame::SelectBoat);
    registerRoutine("ResetApasat", &StartGame::ResetApasat);
    registerRoutine("resetstats", &StartGame::resetstats);
}

void StartGame::Start() {
    auto& store = world().store;
    // A 1 left in the store would make every button handler below return at once, so the key is
    // cleared before anything else.
    keys::set(store, keys::apasat, 0);
    const int32_t consecutive = keys::get(store, keys::consecutive);
    if (QBar) {
        // The maximum matches the "/10" in questProgressText, so the bar and the text show the
        // same fraction.
        QBar->SetMaxValue(10);
        QBar->SetLevel(consecutive);
    }
    source = object().get<platform::AudioSource>();

    const int32_t level = keys::get(store, keys::level);
    // The three tests are independent and add up: level 5 opens cargo and tanker, and level 10
    // opens all three.
    if (modeOpen(category::Cargo, level)) {
        tint(paneltext2);
        setActive(play2, true);
        setActive(cargoi, false);
        setActive(cargoa, true);
    }
    if (modeOpen(category::Tanker, level)) {
        tint(paneltext3);
        setActive(play3, true);
        setActive(oili, false);
        setActive(oila, true);
    }
    if (modeOpen(category::Cruise, level)) {
        tint(paneltext4);
        setActive(levelinfo, false);  // nothing left to unlock
        setActive(play4, true);
        setActive(cruisei, false);
        setActive(cruisea, true);
    }
    const int32_t language = keys::get(store, keys::language);
    setText(qprog, questProgressText(consecutive, language));

    if (const ModeCaptions* c = modeCaptions(language)) {
        setText(qinfo, c->qinfo);
        setText(pleaselect, c->pleaselect);
        setText(cargotext, *categoryCaption(language, 0));
        setText(oiltext, *categoryCaption(language, 1));
        setText(cruisetext, *categoryCaption(language, 2));
        // modeHint can be dereferenced without a test because modeCaptions lets through only
        // languages that also have a row in kMessages.
        setText(labelOf(levelinfo), *modeHint(language));
        setText(modetext, c->modetext);
        for (auto* button : {play2, play3, play4}) setText(labelOf(button), c->play);
    }
}

// Goes from the side menus to the mode menu. Both locks must be free, and both are taken before
// the routines start, so a second press cannot toggle the menus back.
void StartGame::StartMenu() {
    auto& store = world().store;
    if (keys::get(store, keys::apasat) != 0 || apasat != 0) return;
    apasat = 1;
    keys::set(store, keys::apasat, 1);
    startRoutine(AnimatieStart());
    startRoutine(ResetApasat());
    play(click);
    // Writes the hint afresh, because a refusal from an earlier visit may still be on the line.
    setInfo(modeHint(keys::get(store, keys::language)));
    // The side menus leave at once; the mode menu arrives half a second later.
    platform::toggleOpen(menuleft);
    platform::toggleOpen(menuright);
}

// The reverse of StartMenu: the mode menu leaves at once and AnimatieStart2 brings the side menus
// back after 0.75 s.
void StartGame::BackToMenu() {
    auto& store = world().store;
    if (keys::get(store, keys::apasat) != 0 || apasat != 0) return;
    keys::set(store, keys::boatmenu, 2);
    keys::set(store, keys::apasat, 1);
    apasat = 1;
    startRoutine(AnimatieStart2());
    startRoutine(ResetApasat());
    play(click);
    platform::toggleOpen(startmenu);
}

// Makes no level test, in line with modeRefused, and leaves taking the shared key to Pick.
void StartGame::PlayCargo() {
    auto& store = world().store;
    if (keys::get(store, keys::apasat) != 0 || apasat2 != 0) return;
    Pick(category::Cargo);
}

void StartGame::PlayOil() {
    auto& store = world().store;
    if (keys::get(store, keys::apasat) != 0) return;
    // The key is taken before the level test so that a refusal is debounced too. At level 4 the
    // wrong sound plays and the refusal text appears, and further presses are ignored until
    // ResetApasat clears the key.
    keys::set(store, keys::apasat, 1);
    startRoutine("ResetApasat");
    if (modeRefused(category::Tanker, keys::get(store, keys::level))) {
        play(wrong);
        setInfo(modeRefusal(category::Tanker, keys::get(store, keys::language)));
        return;
    }
    if (apasat2 != 0) return;
    Pick(category::Tanker);
}

// Follows the same order as PlayOil with the cruise limit: level 9 is refused, while level 10 goes
// on to Pick.
void StartGame::PlayCruise() {
    auto& store = world().store;
    if (keys::get(store, keys::apasat) != 0) return;
    keys::set(store, keys::apasat, 1);
    startRoutine("ResetApasat");
    if (modeRefused(category::Cruise, keys::get(store, keys::level))) {
        play(wrong);
        setInfo(modeRefusal(category::Cruise, keys::get(store, keys::language)));
        return;
    }
    if (apasat2 != 0) return;
    Pick(category::Cruise);
}

// The common end of the three Play handlers, which have already checked the locks and the level.
// The mode must be 1 to 3, because mode - 1 indexes the containers unchecked: tanker, mode 2,
// becomes section 1.
void StartGame::Pick(int32_t mode) {
    auto& store = world().store;
    const int32_t section = mode - 1;
    // The key is 1 while a boat panel is in use; BackToMenu and BackToMode set it to 2 on the way
    // out.
    keys::set(store, keys::boatmenu, 1);
    setActive(statsplay, true);
    setActive(statsboatlist, false);
    startRoutine("resetstats");
    if (mode == category::Cargo) {
        // The other picks took the shared key before their level test.
        keys::set(store, keys::apasat, 1);
        startRoutine("ResetApasat");
    }
    keys::set(store, keys::gamemode, mode);
    // Blocks a second pick until ResetApasat clears it, which keeps the start menu from being
    // toggled twice.
    apasat2 = 1;
    startRoutine("ResetApasat");
    platform::toggleOpen(startmenu);
    play(click);
    // The start menu has just been sent out; the boat-select panel follows 0.6 s later.
    startRoutine(SelectBoat());

    platform::Object* const containers[] = {cargo, tanker, passenger};
    // Exactly one container stays active, the one whose index equals the section.
    for (int k = 0; k < 3; ++k) setActive(containers[k], k == section);
    keys::set(store, keys::menusection, section);
    // The stored boat id, the boat on show and BSelectFunctions::i are reset together, so the new
    // section does not inherit a position from the previous one.
    keys::set(store, keys::boatid, 0);
    showFirstBoat(containers[section]);
    BSelectFunctions::i = 0;
}

// Goes from the boat-select panel back to the mode menu, which BackAnim toggles in after 0.5 s.
// Only the shared key guards this step.
void StartGame::BackToMode() {
    auto& store = world().store;
    if (keys::get(store, keys::apasat) != 0) return;
    keys::set(store, keys::boatmenu, 2);
    keys::set(store, keys::apasat, 1);
    startRoutine("ResetApasat");
    platform::toggleOpen(selectboat);
    setInfo(modeHint(keys::get(store, keys::language)));
    startRoutine(BackAnim());
}

platform::Routine StartGame::AnimatieStart() {
    co_await wait(0.5);
    platform::toggleOpen(startmenu);
}

platform::Routine StartGame::AnimatieStart2() {
    co_await wait(0.75);
    platform::toggleOpen(menuleft);
    platform::toggleOpen(menuright);
}

platform::Routine StartGame::BackAnim() {
    co_await wait(0.5);
    platform::toggleOpen(startmenu);
}

platform::Routine StartGame::SelectBoat() {
    co_await wait(0.6);
    platform::toggleOpen(selectboat);
}

// Releases the shared key and both member locks together, whichever handler took them, so handlers
// start this routine and do not clear locks themselves.
platform::Routine StartGame::ResetApasat() {
    co_await wait(0.5);
    apasat = 0;
    apasat2 = 0;
    keys::set(world().store, keys::apasat, 0);
}

// Sets the restart marks of all the stat bars, so that they refill when Pick brings up the
// boat-select panel.
platform::Routine StartGame::resetstats() {
    co_await wait(0.00001);
    for (int k = 1; k <= kStatBarCount; ++k) keys::set(world().store, keys::schimbat(k), 1);
}

void StartGame::play(const std::shared_ptr<platform::AudioClip>& clip) {
    if (source) source->playOneShot(clip, 1.0f);
}

// A null text leaves the line as it is, so callers can pass the result of modeHint or modeRefusal
// straight in.
void StartGame::setInfo(const std::string_view* text) {
    if (text) setText(labelOf(levelinfo), *text);
}

}  // namespace game
