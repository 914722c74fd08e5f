/*
 * Keeps one process-wide Config, created on first use.
 */
#include "scenes/config.h"

namespace scenes {

Config& config() {
    static Config c;
    return c;
}

// Assigns in place, so references from config() stay valid.
void resetConfig() { config() = Config{}; }

}  // namespace scenes
