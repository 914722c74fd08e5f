#pragma once

// The sea clock across visits: restored from the store when the sea starts (a stored time out of
// range starts at 0), saved every 5 s of play; the moon goes down by day and comes up in the
// evening. Also letters two of the sea's button captions.
//
// Bound by the scene: `moon`, `buy`, `watchad`.

#include <cstdint>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

struct LastTimeTexts {
    std::string_view buy;
    std::string_view watchad;
};
const LastTimeTexts* lastTimeTexts(int32_t language);

class LastTime : public platform::Component {
 public:
    platform::Object* moon = nullptr;
    platform::Text* buy = nullptr;
    platform::Text* watchad = nullptr;
    int activate = 0;  // 1 after the moon went down by day

    void Start() override;
    void Update() override;
    platform::Routine SavePosition();
};

}  // namespace game
