/*
 * Drives a chain of tutorial panels in which button handlers close a panel and timed routines open
 * a later one. Start opens the first panel; from there handlers and routines start one another by
 * name, ending with the boat moved to its parking pose and time nearly stopped until HideArea.
 * Progress lives partly in the saved keys (tutorial, stopfinish, cursa) and partly in the flags
 * aratat and aratat2. The steps also share the world's time scale, the audio volume and the HUD's
 * visibility, so whatever a step changes on opening has to be put back by the handler that closes
 * its panel.
 */
#include "sailing/voyage/InitTutorial.h"

#include "common/keys.h"
#include "common/numbers.h"
#include "common/objects.h"
#include "common/ports.h"
#include "platform/sim/physics.h"
#include "platform/core/world.h"
#include "sailing/boat/playerBoat.h"

namespace game {

namespace {

// Parking poses by destination port: position, then Euler angles (pitch, heading, roll).
// clang-format off
constexpr std::array<DockPose, 15> kParking{{
    {{-1546.118f, 1.121259f, 1420.132f}, {1.779f, 54.564f, -0.091f}},
    {{-2392.159f, 1.122073f, 1039.572f}, {1.778f, -46.149f, -0.085f}},
    {{-2794.384f, 1.122282f, 303.6753f}, {2.016f, -163.765f, -0.092f}},
    {{-1001.764f, 1.122846f, -272.7075f}, {1.783f, -58.544f, -0.087f}},
    {{-94.41705f, 1.122417f, -724.2681f}, {1.796f, 169.686f, -0.086f}},
    {{-927.0286f, 1.122133f, -1429.715f}, {1.795f, 13.686f, -0.085f}},
    {{-1514.553f, 1.122015f, -1724.43f}, {1.788f, -115.655f, -0.09f}},
    {{3254.708f, 1.122381f, -1456.166f}, {1.799f, 62.384f, -0.085f}},
    {{1216.551f, 1.121897f, -48.78459f}, {1.785f, -3.369f, -0.09f}},
    {{3125.701f, 1.12288f, -669.1956f}, {1.771f, 127.726f, -0.086f}},
    {{2166.197f, 1.122465f, -454.2455f}, {1.811f, -90.118f, -0.084f}},
    {{1834.017f, 1.122054f, 852.6535f}, {1.762f, 103.873f, -0.086f}},
    {{1963.203f, 1.122139f, 1233.281f}, {1.763f, -169.814f, -0.081f}},
    {{2076.513f, 1.120453f, 1447.837f}, {1.753f, 27.295f, -0.091f}},
    {{1024.823f, 1.121639f, 1864.794f}, {1.781f, -75.879f, -0.085f}},
}};
// clang-format on

constexpr std::array<TutorialTexts, kLanguageCount> kTexts{{
    {"Choose type of control\n\nYou can change it from settings",
     "Tutorial\n Slide the throttle lever up to go forward and down to reverse",
     "welcome!",
     "Head to the mission control checkpoint to take your first job!\nYou will load&unload to this checkpoint:",
     "navigation",
     "follow the path to your destination. you can see the full map by tapping the radar.",
     "direction", "your position",
     "lets navigate faster to complete the tutorial!\nUse speed-boost from boat menu.",
     "park area",
     "lets skip this job! \n park the ship in the designated area."},
    {"Elige el tipo de control\n\nPuedes cambiarlo en los ajustes",
     "Tutorial\n Desliza la palanca del acelerador hacia arriba para avanzar y hacia abajo para retroceder",
     "¡bienvenido!",
     "¡Dirígete al punto de control de misiones para tomar tu primer trabajo!\nCargarás y descargarás en este punto:",
     "navegación",
     "sigue la ruta hasta tu destino. puedes ver el mapa completo tocando el radar.",
     "dirección", "tu posición",
     "¡naveguemos más rápido para terminar el tutorial!\n Pulsa este botón para una velocidad doble:",
     "descarga",
     "¡saltemos este trabajo! \n estaciona el barco en la zona indicada."},
    {"Wähle die Steuerung\n\nDu kannst sie in den Einstellungen ändern",
     "Tutorial\n Schiebe den Gashebel nach oben, um vorwärts zu fahren, und nach unten für rückwärts",
     "herzlich willkommen!",
     "Fahre zum Missionskontrollpunkt, um deinen ersten Auftrag anzunehmen!\nHier wirst du be- und entladen:",
     "navigation",
     "folge dem weg zu deinem ziel. tippe auf das radar, um die ganze karte zu sehen.",
     "richtung", "deine position",
     "lass uns schneller fahren, um das Tutorial abzuschließen!\n Drücke diese Taste für doppelte Geschwindigkeit:",
     "parkfläche",
     "überspringen wir diesen Auftrag! \n parke das Schiff im markierten Bereich."},
    {"Alege tipul de control\n\nIl poti schimba din setari",
     "Tutorial\n Trage maneta de acceleratie in sus pentru a merge inainte si in jos pentru marsarier",
     "bun venit!",
     "Mergi la punctul de control pentru a lua prima ta cursa!\nVei incarca si descarca la acest punct:",
     "radar",
     "urmeaza traseul pana la destinatie. poti vedea harta completa apasand pe radar.",
     "directie", "pozitia ta",
     "navigheaza mai rapid pentru a finaliza tutorialul!\n foloseste speed-boost din meniul barcii.",
     "zona descarcare",
     "hai sa sarim peste aceasta cursa! \n parcheaza vaporul in zona marcata."},
    {"Выберите тип управления\n\nЕго можно изменить в настройках",
     "Обучение\n Сдвиньте рычаг газа вверх, чтобы плыть вперёд, и вниз, чтобы дать задний ход",
     "добро пожаловать!",
     "Направляйтесь к контрольной точке, чтобы взять первую работу!\nЗдесь вы будете грузиться и разгружаться:",
     "навигация",
     "следуйте по маршруту к месту назначения. нажмите на радар, чтобы увидеть всю карту.",
     "направление", "твоя позиция",
     "поплывём быстрее, чтобы завершить обучение!\n Нажмите эту кнопку для двойной скорости:",
     "зона разгрузки",
     "пропустим эту работу! \n поставьте корабль в отмеченной зоне."},
    {"选择控制方式\n\n你可以在设置中更改",
     "教程\n 向上推油门杆前进，向下拉倒退",
     "欢迎！",
     "前往任务检查点接受你的第一份工作！\n你将在此检查点装卸货物：",
     "导航",
     "沿着路线前往目的地。点击雷达可查看完整地图。",
     "方向", "你的职位",
     "让我们航行得更快来完成教程！\n 按下此按钮获得双倍速度：",
     "卸货区",
     "让我们跳过这份工作！\n 把船停在指定区域。"},
    {"Scegli il tipo di controllo\n\nPuoi cambiarlo dalle impostazioni",
     "Tutorial\n Fai scorrere la leva dell'acceleratore in alto per avanzare e in basso per la retromarcia",
     "benvenuto!",
     "Dirigiti al punto di controllo per prendere il tuo primo lavoro!\nCaricherai e scaricherai a questo punto:",
     "navigazione",
     "segui il percorso fino alla destinazione. puoi vedere la mappa completa toccando il radar.",
     "direzione", "tua posizione",
     "navighiamo più veloci per completare il tutorial!\n Premi questo pulsante per una velocità doppia:",
     "zona di scarico",
     "saltiamo questo lavoro! \n parcheggia la nave nell'area indicata."},
    {"Choisissez le type de contrôle\n\nVous pouvez le changer dans les paramètres",
     "Tutoriel\n Faites glisser la manette des gaz vers le haut pour avancer et vers le bas pour reculer",
     "bienvenue!",
     "Rendez-vous au point de contrôle pour prendre votre premier travail!\nVous chargerez et déchargerez à ce point:",
     "la navigation",
     "suivez le chemin jusqu'à votre destination. touchez le radar pour voir la carte complète.",
     "direction", "ta position",
     "naviguons plus vite pour terminer le tutoriel!\n Appuyez sur ce bouton pour une vitesse double:",
     "déchargement",
     "passons ce travail! \n garez le navire dans la zone indiquée."},
}};


}  // namespace

// Ports are numbered from 1 and kParking from 0, so cursa 3 reads kParking[2], near x -2794.4, z
// 303.7 with heading -163.8. The table's pose is a preference: it is returned if it lies within
// reach of the port's load point, else the load point itself is used with the dock's angles.
std::optional<DockPose> parkingPose(int32_t cursa) {
    const PortInfo* port = portInfo(cursa);
    // This has to come before the table lookup: a cursa of 0 would give -1, which as a size_t is a
    // huge index far outside the array.
    if (!port) return std::nullopt;
    const DockPose& table = kParking[static_cast<size_t>(cursa - 1)];
    // Parked must mean arrived: a pose off the load point's reach would leave the first trip
    // unfinishable, so such a port parks the boat on its load point, facing out of the berth.
    const platform::Vec3 load = loadPointPosition(*port);
    if (withinReach(table.position, load)) return table;
    return DockPose{load, port->dock.euler};
}

// The rows of kTexts must stand in the order of the language numbers, since the number alone
// selects the row. The fields within a row are positional too, so a new text needs the same place
// in all the rows and in TutorialTexts.
const TutorialTexts* tutorialTexts(int32_t language) { return byLanguage(kTexts, language); }

// These strings are the names that startRoutine and stopRoutine use below, so a renamed routine
// has to change in both places.
InitTutorial::InitTutorial() {
    registerRoutine("ShowInfo", &InitTutorial::ShowInfo);
    registerRoutine("CheckCursaLuata", &InitTutorial::CheckCursaLuata);
    registerRoutine("doublespeed", &InitTutorial::doublespeed);
    registerRoutine("DesignArea", &InitTutorial::DesignArea);
    registerRoutine("Freeze", &InitTutorial::Freeze);
}

// The boat and the audio source are looked up before the early return, so both fields are set even
// in a game whose tutorial is done. After that check the method opens the control choice and fills
// in the texts for the saved language.
void InitTutorial::Start() {
    auto& w = world();
    barcamea = playerBoat(w);
    source = object().get<platform::AudioSource>();
    if (keys::get(w.store, keys::tutorial) != 0) return;
    // The job board waits until the welcome panel has sent the player to it, so the first
    // panels never open under a frozen board.
    keys::set(w.store, keys::stopfinish, 1);
    setActive(choosecontrol, true);
    // The volume stays 0 through the control choice and the throttle hint; HideHand brings it
    // back.
    w.audio.volume = 0;
    platform::toggleOpen(choosecontrol);
    toggleHud();
    if (const TutorialTexts* t = tutorialTexts(keys::get(w.store, keys::language))) {
        setText(control, t->control);
        setText(throtle, t->throtle);
        setText(cursewelcome, t->cursewelcome);
        setText(cursainfo, t->cursainfo);
        setText(navtext, t->navtext);
        setText(navinfo, t->navinfo);
        setText(dirtext, t->dirtext);
        setText(postext, t->postext);
        setText(doubletext, t->doubletext);
        setText(parktext, t->parktext);
        setText(parkinfo, t->parkinfo);
    }
}

// The three buttons differ in the stored controltype and in what appears on screen: 0 shows the
// arrows, 1 the wheel, and 2, tilting, shows neither.
void InitTutorial::Touch() { chooseControl(0, true, false); }
void InitTutorial::Rudder() { chooseControl(1, false, true); }
void InitTutorial::Clatinare() { chooseControl(2, false, false); }

// Shared end of the three choices: it stores the type, shows the matching controls, and swaps the
// choice panel for the throttle hint. The panel is closed here, so a second press fails the first
// check and can't flip the HUD again.
void InitTutorial::chooseControl(int32_t controltype, bool arrows, bool wheel) {
    if (!up(choosecontrol)) return;
    auto& w = world();
    play();
    keys::set(w.store, keys::controltype, controltype);
    w.time.timeScale = 1;
    setActive(rightarrow, arrows);
    setActive(leftarrow, arrows);
    setActive(rudder, wheel);
    setActive(choosecontrol, false);
    toggleHud();
    setActive(throtletut, true);
    platform::toggleOpen(hand);
}

// Closes the throttle hint and starts the wait for the welcome panel. The HUD is left alone
// because it stays visible during the hint, and the second toggleOpen on the hand undoes the one
// in chooseControl.
void InitTutorial::HideHand() {
    if (!up(throtletut)) return;
    // Raised before the click is played, as the volume has been 0 since Start.
    world().audio.volume = 1;
    play();
    setActive(throtletut, false);
    platform::toggleOpen(hand);
    startRoutine("ShowInfo");
}

// Gives the player four seconds with the controls, then hides the HUD, opens the welcome panel and
// halts time and sound. HideCursaInfo reverses all of this.
platform::Routine InitTutorial::ShowInfo() {
    co_await wait(4);
    toggleHud();
    setActive(info2, true);
    world().time.timeScale = 0;
    world().audio.volume = 0;
}

void InitTutorial::HideCursaInfo() {
    if (!up(info2)) return;
    auto& w = world();
    w.audio.volume = 1;
    play();
    w.time.timeScale = 1;
    // Lifts the hold that Start placed on the job board; without this no trip could be taken and
    // the polling below would never end.
    keys::set(w.store, keys::stopfinish, 0);
    startRoutine("CheckCursaLuata");
    setActive(info2, false);
    toggleHud();
}

// A poll that relaunches itself: each run waits a second, then either starts another run or, once
// cursa is above 0, opens the navigation panel and lets the chain move on.
platform::Routine InitTutorial::CheckCursaLuata() {
    co_await wait(1);
    // Set once the panel has been shown, so a further run ends here and can't open it twice or
    // start a second doublespeed.
    if (aratat2 == 1) co_return;
    auto& w = world();
    if (keys::get(w.store, keys::cursa) > 0) {
        play();
        w.audio.volume = 0;
        aratat2 = 1;
        toggleHud();
        setActive(navpanel, true);
        // Almost stopped but not zero: one real second moves game time on by a microsecond until
        // HideNavigation restores 1.
        w.time.timeScale = 0.000001;
        startRoutine("doublespeed");
    } else {
        startRoutine("CheckCursaLuata");
    }
}

// Only closes the panel and restores sound, HUD and time. It starts no routine, because
// CheckCursaLuata has already launched doublespeed.
void InitTutorial::HideNavigation() {
    if (!up(navpanel)) return;
    auto& w = world();
    w.audio.volume = 1;
    play();
    toggleHud();
    setActive(navpanel, false);
    w.time.timeScale = 1;
}

// Offers the boost once, and only while a trip is under way. If cursa is 0 or less after the wait,
// the routine relaunches itself and looks again after another 15 seconds.
platform::Routine InitTutorial::doublespeed() {
    co_await wait(15);
    if (aratat == 1) co_return;
    auto& w = world();
    if (keys::get(w.store, keys::cursa) <= 0) {
        startRoutine("doublespeed");
        co_return;
    }
    aratat = 1;
    w.audio.volume = 0;
    toggleHud();
    setActive(doublepanel, true);
    keys::set(w.store, keys::tutorialtry, 1);
    // The boost is granted as the panel opens, so HideSpeed has nothing to store.
    keys::set(w.store, keys::speedboost, 1);
    startRoutine("DesignArea");
    // Full white at full alpha; a missing button, or one with no image, is passed over.
    if (auto* image = buttonspeed ? buttonspeed->get<platform::Image>() : nullptr) image->color = {1, 1, 1, 1};
    w.time.timeScale = 0;
}

// Puts back what doublespeed changed. The next step, DesignArea, is already started by then.
void InitTutorial::HideSpeed() {
    if (!up(doublepanel)) return;
    auto& w = world();
    w.audio.volume = 1;
    play();
    toggleHud();
    setActive(doublepanel, false);
    w.time.timeScale = 1;
}

// Opens the parking panel and moves the boat to its destination. cursa is read after the wait, so
// the pose belongs to the trip held at that moment; if it is no valid port or there is no boat,
// the panel still opens and nothing is moved.
platform::Routine InitTutorial::DesignArea() {
    co_await wait(20);
    auto& w = world();
    play();
    // Lowered after the click and kept above 0, unlike the earlier panels, which mute the sound
    // entirely.
    w.audio.volume = 0.1f;
    toggleHud();
    setActive(areapanel, true);
    if (const auto pose = parkingPose(keys::get(w.store, keys::cursa)); pose && barcamea) {
        // Parked means at rest: the hull keeps none of its way.
        if (auto* body = barcamea->get<platform::Rigidbody>()) {
            body->teleport(pose->position, platform::Quat::euler(pose->euler), false);
        } else {
            // With no rigid body there is no motion to clear, so setting the transform is enough.
            barcamea->transform.setPosition(pose->position);
            barcamea->transform.setEulerAngles(pose->euler);
        }
    }
    // Time is left running for now, so the world goes on for a while around the parked boat before
    // it halts.
    startRoutine("Freeze");
}

// Kept as a routine of its own so that HideArea can cancel it by name while it is still waiting.
platform::Routine InitTutorial::Freeze() {
    co_await wait(3);
    world().time.timeScale = 0.0000001;
}

void InitTutorial::HideArea() {
    if (!up(areapanel)) return;
    auto& w = world();
    // If the player closes the panel within the three seconds, a pending Freeze would otherwise
    // halt time after it was set back to 1, with no panel left whose button restores it.
    stopRoutine("Freeze");
    w.audio.volume = 1;
    play();
    toggleHud();
    w.time.timeScale = 1;
    setActive(areapanel, false);
}

// Does nothing if the component has no audio source or no clip, so callers needn't check.
void InitTutorial::play() {
    if (source && click) source->playOneShot(click, 1.0f);
}

// Flips the canvas instead of setting a state, so calls must come in pairs: Start hides a visible
// HUD and chooseControl shows it again. One unpaired call would leave it inverted for all later
// panels.
void InitTutorial::toggleHud() {
    if (CanvasObject) CanvasObject->setEnabled(!CanvasObject->enabled());
}

// An unbound panel counts as closed. The button handlers test this first, which makes a repeated
// or late press harmless to the HUD's pairing and to the order of the steps.
bool InitTutorial::up(const platform::Object* panel) const { return panel && panel->activeSelf(); }

}  // namespace game
