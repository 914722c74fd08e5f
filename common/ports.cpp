/*
 * Holds the constant table of fifteen ports and the small geometry built on it. A caller turns a
 * stored number into a row with portInfo() and passes that row to the other functions. The row's
 * heading gives dockForward(), from which both the load point and the seaward direction follow.
 * Nothing here changes at run time, so the functions can be called in whatever order suits the
 * caller.
 */
#include "common/ports.h"

#include <cmath>

namespace game {

namespace {
constexpr Side W = Side::West;
constexpr Side E = Side::East;
}  // namespace

// clang-format off
const std::array<PortInfo, 15> kPorts{{
    {1, "Quebec", "Quebec", W, "quebec", "quebecd", "quebecsh", "quebec", "loadquebec", "marfatype", "CursaQuebec",
     {{-1546.118f, 1.121259f, 1420.132f}, {1.779f, 54.564f, -0.09100001f}}},
    {2, "New York", "New York", W, "newyork", "nyd", "newyorksh", "newyork", "loadny", "marfatype1", "CursaNY",
     {{-2392.159f, 1.122073f, 1039.572f}, {1.778f, -46.149f, -0.085f}}},
    {3, "Miami", "Miami", W, "miami", "miamid", "miamish", "miami", "loadmiami", "marfatype2", "CursaMiami",
     {{-2783.048f, 1.121922f, 339.313f}, {1.798f, -152.765f, -0.09200001f}}},
    {4, "Belem", "Belem", W, "belem", "belemd", "belemsh", "belem", "loadbelem", "marfatype3", "CursaBelem",
     {{-981.1829f, 1.122193f, -274.3662f}, {1.772f, -85.991f, -0.086f}}},
    {5, "Salvador", "Salvador", W, "salvador", "salvadord", "salvadorsh", "salvador", "loadsalvador", "marfatype4",
     "CursaSalvador", {{-160.9513f, 1.122249f, -680.2682f}, {1.802f, 134.615f, -0.09f}}},
    {6, "Rio De Janeiro", "RioDeJaneiro", W, "rio", "riod", "riosh", "rio", "loadrio", "marfatype5", "CursaRio",
     {{-888.6296f, 1.122125f, -1431.799f}, {1.771f, -41.602f, -0.087f}}},
    {7, "Buenos Aires", "Buenos Aires", W, "buenos", "buenosd", "buenossh", "buenos", "loadbuenos", "marfatype6",
     "CursaBuenos", {{-1463.61f, 1.121548f, -1765.84f}, {1.798f, -59.34f, -0.09200001f}}},
    {8, "Cape Town", "Cape Town", E, "cape", "caped", "capesh", "capetown", "loadcape", "marfatype8", "CursaCapeTown",
     {{3228.339f, 1.122159f, -1432.885f}, {1.811f, 108.223f, -0.08400001f}}},
    {9, "Dakar", "Dakar", E, "dakar", "dakard", "dakarsh", "dakar", "loaddakar", "marfatype9", "CursaDakar",
     {{1216.551f, 1.121897f, -48.78459f}, {1.785f, -3.369f, -0.09f}}},
    {10, "Walvis Bay", "Walvis Bay", E, "walvis", "walvisd", "walvissh", "walvis", "loadwalvis", "marfatype10",
     "CursaWalvis", {{3095.113f, 1.121735f, -653.3889f}, {1.773f, 119.378f, -0.087f}}},
    {11, "Abidjan", "Abidjan", E, "abidjan", "abidjand", "abidjansh", "abidjan", "loadabidjan", "marfatype11",
     "CursaAbidjan", {{2214.699f, 1.122032f, -469.6189f}, {1.792f, -67.581f, -0.083f}}},
    {12, "Barcelona", "Barcelona", E, "barca", "barcad", "barcash", "barca", "loadbarcelona", "marfatype12",
     "CursaBarca", {{1863.488f, 1.122604f, 924.6962f}, {1.762f, 175.873f, -0.086f}}},
    {13, "Porto", "Porto", E, "porto", "portod", "portosh", "porto", "loadporto", "marfatype13", "CursaPorto",
     {{1927.041f, 1.122143f, 1288.522f}, {1.797f, 167.103f, -0.087f}}},
    {14, "Liverpool", "Liverpool", E, "liverpool", "liverpoold", "liverpoolsh", "liverpool", "loadliverpool",
     "marfatype14", "CursaLiverpool", {{2013.225f, 1.122145f, 1527.678f}, {1.801f, 114.562f, -0.082f}}},
    {15, "Reykjavik", "Reykjavik", E, "reyk", "reykd", "reyksh", "reykjavik", "loadreykjavik", "marfatype15",
     "CursaReyk", {{1024.823f, 1.121639f, 1864.794f}, {1.781f, -75.87901f, -0.085f}}},
}};
// clang-format on

const PortInfo* portInfo(int32_t portid) {
    // The row is found by position, not by searching: portid 1 reads row 0 and portid 15 reads row
    // 14. Rows must therefore stay in portid order without gaps, or a lookup would return the
    // wrong port with no error.
    return isPort(portid) ? &kPorts[static_cast<size_t>(portid - 1)] : nullptr;
}

platform::Vec3 dockForward(const PortInfo& port) {
    constexpr float kDeg = 3.14159265358979323846f / 180.0f;
    // Heading turns from +z toward +x, hence sine on x and cosine on z: 0 degrees gives (0, 0, 1),
    // 90 gives (1, 0, 0), and Miami's -152.765 gives about (-0.458, 0, -0.889).
    float h = port.dock.euler.y * kDeg;
    return {std::sin(h), 0.0f, std::cos(h)};
}

platform::Vec3 loadPointPosition(const PortInfo& port) {
    // The forward vector has no y part, so the load point keeps the dock's height. Dakar, heading
    // -3.369, moves by about (-0.47, 0, 7.99) to roughly (1216.08, 1.12, -40.80).
    return port.dock.position + dockForward(port) * kLoadReach;
}

Shore berthShore(const PortInfo& port) {
    // A port added to the table counts as Astern until it gets a case here, and seaward() then
    // takes its bow direction as the way out.
    switch (port.portid) {
        case 8:   // Cape Town and Walvis Bay face the eastern coast across a narrow channel
        case 10:
            return Shore::PortSide;
        case 14:  // Liverpool: its land runs on to Porto's coast off its starboard side
            return Shore::Starboard;
        default:
            return Shore::Astern;
    }
}

platform::Vec3 seaward(const PortInfo& port) {
    const platform::Vec3 f = dockForward(port);
    // With land alongside, the way out is behind the boat, so the vector is reversed. Cape Town's
    // forward of about (0.950, 0, -0.313) becomes (-0.950, 0, 0.313).
    return berthShore(port) == Shore::Astern ? f : f * -1.0f;
}

bool withinReach(const platform::Vec3& boat, const platform::Vec3& loadPoint) {
    return platform::Vec3::distance(boat, loadPoint) < kWithinReach;
}

}  // namespace game
