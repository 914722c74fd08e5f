#pragma once

// What the two kinds of port share: every few seconds the distance from the player's boat to the
// port's check point switches the port's scenery, moored boats and HUD name on when the boat comes
// strictly inside the radius and off when it is strictly outside; arriving also wakes the
// dolphins and arranges the moored boats afresh. The HUD name is the nearest port the boat is inside
// the radius of (ports near one another share the label).

#include <string>

#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

class PortApproach : public platform::Component {
 public:
    PortApproach();

    platform::Object* Player = nullptr;
    float availableDistance = 100;
    int spawnat = 0;  // "spawned": 1 while the scenery is shown
    platform::Text* portname = nullptr;
    float Distance = 0;
    platform::Object* delfini = nullptr;      // "dolphins"
    platform::Object* portulmeu = nullptr;    // "my port": the scenery
    platform::Object* barcilemele = nullptr;  // "my boats": the moored boats' group
    platform::Object* cp = nullptr;           // the check point

    void Start() override;
    // One pass; what it did: 1 arrived, -1 left, 0 nothing.
    int approach();
    platform::Routine CheckPort();
    platform::Routine InitBoatPositions();

 protected:
    virtual double period() const = 0;
    // Shows every moored boat, then hides some by a draw (and places boat 1).
    virtual void arrange() = 0;

 private:
    std::string nearestPortName() const;
};

}  // namespace game
