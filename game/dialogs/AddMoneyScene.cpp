/*
 * Runs the diamond shop as one shared scene whose rows are copies of the products in
 * Engine::Store::Products. LayOutButtons makes the fixed buttons and calls AddItemButtons, and
 * Update calls it again while the store holds more products than there are rows, so a product list
 * that arrives late still fills an open dialog. The request message and the refresh button appear
 * only while the store's list is empty. OnButton matches a click to a row by button pointer,
 * records the purchase context and hands the product to the store's provider. ForgetButtons drops
 * the rows, so the next opening starts from an empty list.
 */
#include "game/dialogs/AddMoneyScene.h"

#include "Engine/Fonts/Font.h"
#include "Engine/Services/Network.h"
#include "Engine/Services/Store.h"
#include "Engine/Strings/StringTable.h"
#include "game/dialogs/DialogNames.h"
#include "game/dialogs/StoreDialogNames.h"
#include "game/profile/Analytics.h"
#include "game/profile/GameVXCardsHost.h"
#include "game/profile/PurchaseContext.h"
#include "game/profile/RfmData.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GUIControl.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRects.h"
#include "game/values/ControlId.h"
#include "game/values/GameplaySettings.h"
#include "game/values/SceneId.h"

#include <algorithm>
#include <cmath>

namespace N = ShopNames;

namespace
{

// Row controls are numbered from 1 while Rows is indexed from 0, so the row at index 0 uses the
// stem followed by "1".
std::string Numbered(const char* stem, size_t number)
{
    return stem + std::to_string(number);
}

} // namespace

AddMoneyScene::AddMoneyScene() : DialogScene(SceneId::AddMoney, Placement::BelowDiamondsBar)
{
    // The resource bar's button opens this dialog.
    ShopDialog = this;
    DescNames.push_back("common2");
    DescNames.push_back("shop");
    DescNames.push_back("resources");
    LayoutName = N::Skeleton;
    WantsDiamondsBar = true;
}

// The scene is built on the first call, and the constructor's ShopDialog assignment happens only
// then.
AddMoneyScene& TheAddMoneyScene()
{
    static AddMoneyScene scene;
    return scene;
}

void AddMoneyScene::ConnectCardHost()
{
    // The hook captures nothing: the shop and the map scene are looked up when the card is used,
    // not when it is connected.
    TheGameVXCardsHost().OpenShop = []
    { SceneManager::OpenDialog(&TheAddMoneyScene(), SceneManager::Scene(SceneId::Map)); };
}

std::array<std::string, 4> AddMoneyScene::ItemControlNames(size_t c)
{
    const std::string buy = Numbered(N::RowBuy, c + 1);
    const std::string price = Numbered(N::RowPrice, c + 1);
    return {buy, buy + "_hl", price, price + "_hl"};
}

bool AddMoneyScene::HasItem(const std::string& productId) const
{
    return std::any_of(Rows.begin(), Rows.end(),
                       [&](const ShopRow& row) { return row.ProductId == productId; });
}

// With create false, the close and refresh buttons are only placed and labelled again. The item
// rows take the same path either way, because AddItemButtons makes the buttons it finds missing.
void AddMoneyScene::LayOutButtons(bool create)
{
    const Engine::Point none;
    if (create)
    {
        CloseButton =
            CreateButton(ControlId::Close, DialogNames::Close, DialogNames::CloseHl, "", none);
        RefreshButton =
            CreateButtonWithText(ControlId::Request, N::Refresh, N::RefreshHl, "", none);
    }
    PlaceButton(CloseButton, DialogNames::Close, DialogNames::CloseHl, none);
    PlaceButton(RefreshButton, N::Refresh, N::RefreshHl, none);
    SetButtonTextures(RefreshButton, DialogNames::Green, DialogNames::GreenHl);
    SetButtonLabelFromKey(RefreshButton, "shop_refresh", N::RefreshText, N::RefreshHlText, 0, none);
    AddItemButtons();
    CreateResourceButtons();
}

void AddMoneyScene::AddItemButtons()
{
    const std::vector<Engine::ProductInfo>& products = Engine::Store::Products;
    const size_t n = products.size();
    const size_t m = Rows.size();
    const Engine::Point none;
    for (size_t c = 0; c < std::min(n, kMaxRows); ++c)
    {
        const Engine::ProductInfo& product = products[c];
        // Equal counts are taken to mean that everything is listed, which spares the id search. m
        // is the count from before the loop: with 3 products and no rows, all 3 passes search and
        // add.
        if (m != n && !HasItem(product.id))
        {
            Rows.push_back({product.id, product.title, product.price, nullptr});
        }
        // A product whose id is already listed adds no row. With two products of the same id, pass
        // c = 1 finds one row and has nothing to place.
        if (c >= Rows.size())
        {
            continue;
        }
        // Taken after push_back, which may move the rows in memory. The controls go by the row's
        // position, and the label uses the row's stored price.
        ShopRow& row = Rows[c];
        const std::array<std::string, 4> names = ItemControlNames(c);
        // Made here whenever missing: the rows come after the controls were first created.
        if (row.BuyButton == nullptr)
        {
            row.BuyButton = CreateButtonWithText(ControlId::Buy, names[0], names[1], "", none);
        }
        PlaceButton(row.BuyButton, names[0], names[1], none);
        SetButtonTextures(row.BuyButton, DialogNames::Green, DialogNames::GreenHl);
        SetButtonLabel(row.BuyButton, row.Price, names[2], names[3], 0, none);
    }
}

void AddMoneyScene::Update()
{
    DialogScene::Update();
    // Rows stop at five, so with seven products this holds on each frame; the id check keeps the
    // repeated calls from listing a product twice.
    if (Rows.size() < Engine::Store::Products.size())
    {
        AddItemButtons();
    }
    for (ShopRow& row : Rows)
    {
        if (row.BuyButton != nullptr)
        {
            row.BuyButton->Visible = true;
        }
    }
    if (RefreshButton != nullptr)
    {
        RefreshButton->Visible = Engine::Store::Products.empty();
    }
    UpdateResourceButtons();
}

void AddMoneyScene::Layout(bool skipBind)
{
    DialogScene::Layout(skipBind);
    AlignResourceControls();
}

void AddMoneyScene::Draw(const float*)
{
    DrawControl(N::Mount);
    DrawControl(DialogNames::MountRibbon);
    DrawTextFitted(Engine::StringTable::Get("shop_header"), DialogNames::Header, true, false);
    const bool noProducts = Engine::Store::Products.empty();
    if (noProducts)
    {
        DrawRequestMessage();
    }
    else
    {
        DrawItems();
    }
    DrawResourceBar();
    GUIButtonManager::DrawSceneControls(this, 0);
    // The badges are drawn after the buttons, and the refresh sign after the refresh button, so
    // that they lie on top.
    DrawDiscounts();
    if (noProducts)
    {
        DrawControl(N::RefreshSign);
    }
}

void AddMoneyScene::DrawRequestMessage()
{
    DrawTextFitted(Engine::StringTable::Get("shop_request"), N::RequestMessage, true, false);
}

void AddMoneyScene::DrawItems()
{
    for (size_t i = 1; i <= Rows.size(); ++i)
    {
        // The picture follows the row's position, not its product id, so the order of the store's
        // list decides which picture a pack gets.
        DrawControl(Numbered(N::RowPicture, i));
        const std::string place = Numbered(N::RowTitle, i);
        Engine::Font* font = ApplyControlTextStyle(1.0f, place, false);
        const Engine::Rect rect = GetControlRect(place);
        const std::u16string& title = Rows[i - 1].Title;
        const float scale = FitTextScale(title, rect);
        if (font != nullptr && scale > 0.0f)
        {
            font->DrawText(title, SceneRects::Centre(rect), scale, scale, true, true, false);
        }
    }
}

// Works out what the pack would cost at pack 0's rate and compares that with its real price.
// Prices {1, 4} and values {100, 500} give x = 500 * 1 / 100 = 5 for row 2, so the discount is (5
// - 4) / 5 = 20 percent. The cast drops the fraction, and a pack dearer than the reference gives a
// negative number: a price of 6 gives -20.
std::optional<int> AddMoneyScene::Discount(const std::vector<float>& prices,
                                           const std::vector<int32_t>& values, size_t row)
{
    const size_t k = row - 1;
    if (row < 2 || prices.empty() || values.empty() || k >= prices.size() || k >= values.size())
    {
        return std::nullopt;
    }
    const float p0 = prices[0];
    const float v0 = static_cast<float>(values[0]);
    const float x = static_cast<float>(values[k]) * p0 / v0;
    // Checked after the division because a float division by zero yields infinity or NaN instead
    // of stopping. The negated comparisons reject NaN too, as it compares false with everything.
    if (!(v0 > 0.0f) || !(x > 0.0f) || !std::isfinite(x))
    {
        return std::nullopt;
    }
    return static_cast<int>((x - prices[k]) / x * 100.0f);
}

void AddMoneyScene::DrawDiscounts()
{
    const std::u16string format = Engine::StringTable::Get("shop_discount");
    for (size_t i = 2; i <= Rows.size(); ++i)
    {
        const std::optional<int> discount =
            Discount(GameplaySettings::InAppPrice, GameplaySettings::InAppValue, i);
        if (!discount)
        {
            continue;
        }
        std::u16string text = format;
        // Only the first "%i" is replaced, and a text without one is drawn as it is. The number
        // consists of ASCII characters, so each char converts directly to one UTF-16 unit.
        if (const size_t at = text.find(u"%i"); at != std::u16string::npos)
        {
            const std::string number = std::to_string(*discount);
            text.replace(at, 2, std::u16string(number.begin(), number.end()));
        }
        const std::string badge = Numbered(N::RowDiscount, i);
        DrawControlColored(N::DiscountPicture, badge);
        DrawTextFitted(text, badge + "_text", true, false);
    }
}

bool AddMoneyScene::OnButton(GUIElement* clicked)
{
    if (clicked == nullptr)
    {
        return false;
    }
    if (clicked == RefreshButton)
    {
        Engine::Store::RefreshProducts();
        return false;
    }
    const auto row = std::find_if(Rows.begin(), Rows.end(),
                                  [&](const ShopRow& r)
                                  { return r.BuyButton != nullptr && r.BuyButton == clicked; });
    if (row == Rows.end() || !Engine::Network::CheckAvailable())
    {
        return false;
    }
    // The context is filled in before the provider is called. The purchase number counts the one
    // being started: after 2 payments it is 3.
    ThePurchaseContext.Level = GetCurrentLevelId();
    ThePurchaseContext.Source = 0;
    ThePurchaseContext.PurchaseNumber = static_cast<int32_t>(RfmData::PaymentCount()) + 1;
    Analytics::OnPurchaseStarted(row->ProductId);
    if (Engine::Store::Provider != nullptr)
    {
        // Built from the row, so the provider gets the title and price that were on display, even
        // if the store's list has changed since.
        Engine::ProductInfo product;
        product.id = row->ProductId;
        product.title = row->Title;
        product.price = row->Price;
        Engine::Store::Provider->Purchase(product);
    }
    return false;
}

void AddMoneyScene::ForgetButtons()
{
    RefreshButton = nullptr;
    // The next opening lists the products again, with their titles and prices then.
    Rows.clear();
}
