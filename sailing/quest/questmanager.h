#pragma once

// The ball quest's controller in the scene "quest". A second after the scene starts it places the
// five balls, each at one of its three slots, and freezes play behind the info panel; confirming
// starts the hunt: the boat must touch the balls one after the other while an arrow and a distance
// point to the one sought and a clock counts the seconds. After the fifth ball the reward panel
// offers six boxes; two are opened, each paying cash or coins. Then the delivery streak is cleared,
// "questcompleted" counts the quest, and the hub loads.
//
// Bound by the scene: the labels dist, qtext, tballs, tballsnr, timp, timpnr, not1, not2,
// qcompleted, rtext; the objects questinfo, ballquest, arroww, minge1..minge5 (the balls),
// cash1, coins1, cash2, coins2, rewardpanel, but1..but6, co1..co6, ca1..ca6, loading, rudder;
// the transforms arrow and m1..m5 (the points the arrow aims at: the balls' own); the clips click
// and takeprize. The component's own object carries an AudioSource. Buttons:
// "questmanager.ConfirmQuest", "questmanager.ChooseReward1" .. "questmanager.ChooseReward6".

#include <array>
#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

class questmanager : public platform::Component {
 public:
    questmanager();

    platform::AudioSource* source = nullptr;
    int questactive = 0;  // 1 during the hunt
    float Distance = 0;   // to the ball sought, world units
    std::shared_ptr<platform::AudioClip> click;
    int timpscurs = 0;  // "time elapsed": seconds of the hunt
    platform::Text* dist = nullptr;
    platform::Text* qtext = nullptr;
    platform::Object* questinfo = nullptr;
    platform::Object* ballquest = nullptr;
    platform::Text* tballs = nullptr;
    platform::Text* tballsnr = nullptr;
    platform::Text* timp = nullptr;  // "time"
    platform::Text* timpnr = nullptr;
    platform::Transform* arrow = nullptr;
    platform::Transform* playerTransform = nullptr;
    platform::Object* minge1 = nullptr;  // "ball"
    platform::Object* minge2 = nullptr;
    platform::Object* minge3 = nullptr;
    platform::Object* minge4 = nullptr;
    platform::Object* minge5 = nullptr;
    platform::Transform* m1 = nullptr;
    platform::Transform* m2 = nullptr;
    platform::Transform* m3 = nullptr;
    platform::Transform* m4 = nullptr;
    platform::Transform* m5 = nullptr;
    platform::Object* player = nullptr;
    platform::Object* arroww = nullptr;
    int mingi = 0;  // "balls": the ball sought, 1..5; 6 after the fifth
    platform::Text* not1 = nullptr;
    platform::Text* not2 = nullptr;
    platform::Text* qcompleted = nullptr;
    platform::Object* cash1 = nullptr;
    platform::Object* coins1 = nullptr;
    platform::Object* cash2 = nullptr;
    platform::Object* coins2 = nullptr;
    platform::Object* rewardpanel = nullptr;
    platform::Text* rtext = nullptr;
    int gift = 0;  // picks made
    std::shared_ptr<platform::AudioClip> takeprize;
    int apasat = 0;  // "pressed": the boxes' debounce
    std::array<platform::Object*, 6> but{};  // but1..but6
    std::array<platform::Object*, 6> co{};   // co1..co6: a box's coin icon
    std::array<platform::Object*, 6> ca{};   // ca1..ca6: a box's cash icon
    platform::Object* loading = nullptr;
    platform::Object* rudder = nullptr;

    void Start() override;
    void Update() override;

    void ConfirmQuest();
    void ChooseReward1() { ChooseReward(1); }
    void ChooseReward2() { ChooseReward(2); }
    void ChooseReward3() { ChooseReward(3); }
    void ChooseReward4() { ChooseReward(4); }
    void ChooseReward5() { ChooseReward(5); }
    void ChooseReward6() { ChooseReward(6); }
    void ChooseReward(int box);

    platform::Routine loadquest1();
    platform::Routine questupdate();
    platform::Routine finishquest1();
    platform::Routine reward();
    platform::Routine resetapasat();
    platform::Routine finishreward();
    platform::Routine loadquest();

    platform::Object* ball(int k) const;           // minge1..minge5, null outside 1..5
    platform::Transform* aimPoint(int k) const;    // m1..m5

 private:
    void play(const std::shared_ptr<platform::AudioClip>& clip);
    bool leaving_ = false;
};

}  // namespace game
