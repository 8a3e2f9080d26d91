#pragma once

#include "game/scenes/DialogScene.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class ButtonWithNonUniformText;

// One listed product: a copy of the store's product as it was when the row was added, and the
// row's buy button (owned by the GUI registry; none until made).
struct ShopRow
{
    std::string ProductId;
    std::u16string Title;
    std::u16string Price;
    ButtonWithNonUniformText* BuyButton = nullptr;
};

// The shop: the store's diamond packs, at most five rows with a picture, the title, a buy button
// labelled with the store's price and, from the second row on, the discount against the first
// pack; while the store has no products, the request message and a refresh button. Opened by the
// resource bar's add-diamonds button, by a purchase the purses cannot cover and by the shop card.
class AddMoneyScene : public DialogScene
{
public:
    static constexpr size_t kMaxRows = 5;

    AddMoneyScene();

    void Update() override;
    void Draw(const float* tint) override;
    void Layout(bool skipBind) override;

    // Rows for the store's products not listed yet, up to five, and every row's button made and
    // placed, also after the controls were first created.
    void AddItemButtons();
    // Whether a row has this product id (exact comparison).
    bool HasItem(const std::string& productId) const;
    // The buy button's two controls and the price label's two rects of the row at index c.
    static std::array<std::string, 4> ItemControlNames(size_t c);
    void DrawItems();
    void DrawRequestMessage();
    void DrawDiscounts();
    // The discount in percent shown for row `row` (from 2), against the price per diamond of pack
    // 0; none where the lists give no finite positive reference (a missing entry, a value or a
    // reference price not above 0).
    static std::optional<int> Discount(const std::vector<float>& prices,
                                       const std::vector<int32_t>& values, size_t row);
    // The shop card's hook: the shop over the map. Given to the card host once at start-up.
    static void ConnectCardHost();

    ButtonWithNonUniformText* RefreshButton = nullptr;
    std::vector<ShopRow> Rows;

protected:
    void LayOutButtons(bool create) override;
    bool OnButton(GUIElement* clicked) override;
    void ForgetButtons() override;
};

AddMoneyScene& TheAddMoneyScene();
