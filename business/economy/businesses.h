#pragma once

// The 15 businesses the hub sells for cash: names, prices, the info texts of the business panel
// and the money-error sentence, by bizid 1..15 and language number 1..8. Every lookup is
// bounds-checked: a bizid or language out of range gives std::nullopt, and the caller leaves the
// label as it is.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The price in cash: a purchase needs at least this much and takes exactly it.
std::optional<int32_t> businessPrice(int32_t bizid);

// The name, the same in every language ("Home Dock" .. "Petrol Company").
std::optional<std::string_view> businessName(int32_t bizid);

// The info panel's text: the English name, "\n\n" and the description in the language.
std::optional<std::string> businessInfoText(int32_t bizid, int32_t language);

// The sentence shown when cash is short, with the price grouped by commas
// ("You must have at least 300,000$.").
std::optional<std::string> moneyErrorText(int32_t bizid, int32_t language);

// The sprite a tile takes once its business is owned: "Images/ScrollMenu/biz<N>owned".
std::string ownedTileSprite(int32_t bizid);
// The tile's picture before that: "Images/ScrollMenu/biz<N>".
std::string tileSprite(int32_t bizid);

}  // namespace game
