#pragma once

// The bobbing of sea props: the height follows rest + amount x sin(game time x speed), stepped
// every 0.01 s of play from the start (or after a first second), still while play is frozen.

#include "platform/core/object.h"

namespace game {

class Bobbing : public platform::Component {
 public:
    float speed;
    float amount;
    float x = 0;  // the rest height, taken at start

    void Start() override;
    void OnEnable() override;  // and each time the prop is shown again, the bobbing starts anew
    // Height n, keeping the object's x and z as they are now.
    void SetTransformX(float n);
    platform::Routine ShakeIt();
    platform::Routine ShakeIt1();

 protected:
    Bobbing(float s, float a, bool delayed) : speed(s), amount(a), delayed_(delayed) {}

 private:
    bool delayed_;
};

}  // namespace game
