#pragma once

// The orbit camera: a finger held for ten frames or more turns it round its target (the player's
// boat outside the garage), two fingers pinch it nearer or spread it away. Still while a
// customise editor is open or the finger is on the HUD.
//
// The own object carries the Camera. Bound by the scene: `target` (garage), `pinchSpeed`,
// `canDrag`, `isGarage`, `yOffset`. A zoom slider's change handler: "CameraMovee1.OnValueChanged".

#include "platform/core/input.h"
#include "platform/core/object.h"

namespace game {

class CameraMovee1 : public platform::Component {
 public:
    // The orbit radius stays within these, whatever the pinches and the slider ask.
    static constexpr float kMinDistance = 2, kMaxDistance = 60;

    platform::Object* target = nullptr;
    float distance = 13;
    int cameraSpeed = 4;
    float xSpeed = 175, ySpeed = 75;
    float pinchSpeed = 1;
    float lastDist = 0, curDist = 0;
    int yMinLimit = 10, yMaxLimit = 80;
    int xLimMin = -90, xLimMax = 140;
    float minDistance = 0.5f, maxDistance = 1.5f;  // kept as the rig has them; the radius uses kMin/kMax
    float x = 0, y = 0;
    platform::Touch touch;
    bool canDrag = true;
    bool isGarage = false;
    float newXValue = -15;
    float yOffset = 0;
    int tinut = 0;  // "held": frames of the current touch

    void Start() override;
    void Update() override;
    void OnValueChanged(float newValue);
    platform::Routine StartDelay();

 private:
    bool pinching_ = false;
};

}  // namespace game
