// The Shop tab: a row of coin packages, the free gem reward and NoAds; a row of the deposit
// products; and, in development builds only, the gem packs that grant without payment.

#include <string>

#include "battle/GameManager.h"
#include "config/SceneSettings.h"
#include "monetisation/FreeAdsTimer.h"
#include "monetisation/ProductData.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "scene/screens/ScreenParts.h"
#include "scene/screens/Screens.h"
#include "ui/common/UIManager.h"
#include "ui/shop/ShopView.h"
#include "util/HelperFuncs.h"

namespace screens {
namespace {

using namespace widgets;
using engine::RectTransform;
using engine::TextAlign;
using ID = Config::IAPPackageID;

// Five top tiles need 5 * 320 + 4 * 24 = 1696 of the 1720 wide row. Seven products take 1678, but
// eight would need 1920 and run over. Downwards, 20 + 330 + 20 + 270 = 640 of the 760 high page
// are used, and the development strip starts at 660.
constexpr float kTopRowHeight = 330;
constexpr float kTileWidth = 320, kTileGap = 24;
constexpr float kProductRowHeight = 270;
constexpr float kProductWidth = 226, kProductGap = 16;
constexpr float kRowGap = 20;

// The x of tile `index` of `count` tiles centred in a row.
float TileX(int index, int count, float width, float gap) {
  // Index 0 of 5 tiles, 320 wide and 24 apart, gives (0 - 2) * 344 = -688, and index 2 gives 0.
  // The division is done in floats so that an even count gets its half step: of 4 tiles the first
  // is at -1.5 steps.
  return (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * (width + gap);
}

// The back panel is added first, so what the caller puts on the returned tile lies above it.
RectTransform& Tile(RectTransform& row, const std::string& name, float x, Vec2 size) {
  RectTransform& tile = Node(row, name.c_str(), {kCenter, {x, 0}, size});
  Panel(tile, "Back", "ui/panel/dark", {kCenter, {0, 0}, size});
  return tile;
}

// The three lists of the view are filled by appending, so packages must be built in the order 0,
// 1, 2 for a list position to equal the package index. The index must also lie within
// `kCoinPackageCost`.
void BuildCoinPackage(RectTransform& row, ShopView& shop, int index, float x) {
  RectTransform& tile = Tile(row, "Coins" + std::to_string(index), x, {kTileWidth, kTopRowHeight});
  Picture(tile, "Icon", "ui/icon/coin", {kTop, {0, -30}, {110, 110}, {0.5f, 1}});
  engine::Text& amount = Label(tile, "Amount", "", 52, {kTop, {0, -150}, {kTileWidth - 40, 70}, {0.5f, 1}},
                               TextAlign::MiddleCenter, kWhite, true);
  shop.coinValueTxt.push_back(&amount);
  // `PriceButton` writes the label's address here, and the price can be set only after that call.
  // The handler returns the result of `PurchaseCoins`, on which the button either pops the amount
  // or shakes.
  engine::Text* price = nullptr;
  engine::Image& button = PriceButton(tile, "Buy", "ui/icon/gem", {kBottom, {0, 22}, {240, 100}, {0.5f, 0}}, &price,
                                      &amount.rectTransform(), [&shop, index] { return shop.PurchaseCoins(index); });
  price->SetText(std::to_string(ShopView::kCoinPackageCost[index]));
  shop.coinPackageBtn.push_back(&button);
  // The amount starts at zero and its label empty; the gem price, in contrast, is a constant and
  // is written once here.
  shop.coinValue.push_back(0);
}

void BuildFreeGems(RectTransform& row, ShopView& shop, float x) {
  RectTransform& tile = Tile(row, "FreeGems", x, {kTileWidth, kTopRowHeight});
  Label(tile, "Caption", "Free gems", 38, {kTop, {0, -22}, {kTileWidth - 40, 54}, {0.5f, 1}}, TextAlign::MiddleCenter,
        kGold, true);
  Picture(tile, "Icon", "ui/icon/gem", {kTop, {-50, -82}, {64, 64}, {0.5f, 1}});
  Label(tile, "Amount", "+" + std::to_string(ShopView::kFreeGems), 48, {kTop, {40, -82}, {130, 64}, {0.5f, 1}},
        TextAlign::MiddleLeft, kWhite, true);
  // How many are left, then the time until the next one comes back ("FREE" when full).
  Label(tile, "LeftCaption", "Left:", 32, {kTop, {-10, -152}, {120, 40}, {1, 1}}, TextAlign::MiddleRight, kWhite);
  // The caption ends 10 left of the tile's middle and the number starts at the middle. The two
  // read as one line, however many digits follow.
  shop.freeAdsValueTxt =
      &Label(tile, "Left", "", 32, {kTop, {0, -152}, {120, 40}, {0, 1}}, TextAlign::MiddleLeft, kWhite, true);
  // The timer line ends 234 below the tile's top and the claim button starts at 330 - 14 - 76 =
  // 240, so there is no room for another line.
  shop.freeAdsTimerTxt = &Label(tile, "Timer", "", 32, {kTop, {0, -194}, {kTileWidth - 40, 40}, {0.5f, 1}},
                                TextAlign::MiddleCenter, kGold, true);
  // The view keeps the button's picture here, not the button itself.
  shop.freeAdsClaimBtn = TextButton(tile, "Claim", "ui/button/primary", "Claim", 40,
                                    {kBottom, {0, 14}, {240, 76}, {0.5f, 0}}, [&shop] { shop.FreeCoin(); })
                             .gameObject()
                             .GetComponent<engine::Image>();
}

// The buy button and the owned sign share one place of 260 by 90. The view holds both objects, and
// choosing which one shows is left to it.
void BuildNoAds(RectTransform& row, ShopView& shop, float x) {
  RectTransform& tile = Tile(row, "NoAds", x, {kTileWidth, kTopRowHeight});
  Label(tile, "Caption", "No ads", 38, {kTop, {0, -22}, {kTileWidth - 40, 54}, {0.5f, 1}}, TextAlign::MiddleCenter,
        kGold, true);
  engine::Text& note = Label(tile, "Note", "No interstitial or banner, for good", 30,
                             {kTop, {0, -86}, {kTileWidth - 50, 100}, {0.5f, 1}}, TextAlign::MiddleCenter, kWhite);
  note.SetWrap(true);
  shop.noAdsBuyObj = &TextButton(tile, "Buy", "ui/button/primary", "Remove ads", 36,
                                 {kBottom, {0, 22}, {260, 90}, {0.5f, 0}}, [&shop] { shop.BuyIAPPackage(ID::NoAds); })
                          .gameObject();
  RectTransform& owned = Node(tile, "Owned", {kBottom, {0, 22}, {260, 90}, {0.5f, 0}});
  Picture(owned, "Check", "ui/icon/check", {kLeft, {40, 0}, {64, 64}, kCenter});
  Label(owned, "Caption", "Owned", 40, {kLeft, {84, 0}, {170, 80}, {0, 0.5f}}, TextAlign::MiddleLeft, kGold, true);
  shop.noAdsOwnedObj = &owned.gameObject();
}

// The price is turned into text once, at build time, by the helper passed in.
void BuildProduct(RectTransform& row, ShopView& shop, const ProductData& product, float x, HelperFuncs& helperFuncs) {
  RectTransform& tile = Tile(row, "Product" + std::to_string(product.index), x, {kProductWidth, kProductRowHeight});
  Picture(tile, "Icon", "ui/icon/gem", {kTop, {0, -22}, {90, 90}, {0.5f, 1}});
  Label(tile, "Gems", std::to_string(product.gem), 44, {kTop, {0, -118}, {kProductWidth - 20, 60}, {0.5f, 1}},
        TextAlign::MiddleCenter, kWhite, true);
  // The handler keeps a copy of the product's own index, not a reference to the product. This
  // index, and not the tile's place in the row, is what the purchase is made with.
  const int index = product.index;
  TextButton(tile, "Buy", "ui/button/warning", "$" + helperFuncs.AutoDoubleCash(product.amount), 36,
             {kBottom, {0, 18}, {kProductWidth - 30, 80}, {0.5f, 0}}, [&shop, index] { shop.PurchaseItem(index); });
}

// Gem packs granted on a press, with no payment: a development shortcut only.
void BuildDevelopmentPacks(RectTransform& page, ShopView& shop) {
  RectTransform& strip = Node(page, "DevelopmentPacks", {kBottom, {0, 16}, {1700, 84}, {0.5f, 0}});
  Panel(strip, "Back", "ui/rounded", {kCenter, {0, 0}, {1700, 84}}, {0.9f, 0.3f, 0.2f, 0.25f});
  Label(strip, "Caption", "Development shortcut, no payment:", 28, {kLeft, {24, 0}, {640, 70}, {0, 0.5f}},
        TextAlign::MiddleLeft, kInk, true);
  struct Pack {
    ID id;
    const char* caption;
  };
  // The caption ends at 664. The packs start at 690, 1020 and 1350, and the last ends at 1650 of
  // 1700, so a fourth does not fit.
  float x = 690;
  for (const Pack& pack :
       {Pack{ID::gems_pack1, "+500 gems"}, Pack{ID::gems_pack2, "+100 gems"}, Pack{ID::gems_pack3, "+2000 gems"}}) {
    // Copied out because the list of packs is a temporary that ends with the loop. The caption is
    // plain text: what a press grants is decided by `BuyIAPPackage`, and the two must be kept in
    // step.
    const ID id = pack.id;
    const std::string name = "Pack" + std::to_string(static_cast<int>(id));
    TextButton(strip, name.c_str(), "ui/button/secondary", pack.caption, 30, {kLeft, {x, 0}, {300, 70}, {0, 0.5f}},
               [&shop, id] { shop.BuyIAPPackage(id); });
    x += 330;
  }
}

}  // namespace

void BuildShop(RectTransform& canvas, SceneContext& context, const SceneSettings& settings, HelperFuncs& helperFuncs) {
  ShopView& shop = AddView<ShopView>(canvas, "ShopView", context);
  RectTransform& page = PageArea(shop);
  const float width = kPageSize.x - 40;

  RectTransform& top = Node(page, "Packages", {kTop, {0, -kRowGap}, {width, kTopRowHeight}, {0.5f, 1}});
  // Three coin packages and the two tiles after them. The indices 3 and 4 below rely on this
  // count.
  constexpr int kTopTiles = 5;
  for (int i = 0; i < 3; ++i) BuildCoinPackage(top, shop, i, TileX(i, kTopTiles, kTileWidth, kTileGap));
  BuildFreeGems(top, shop, TileX(3, kTopTiles, kTileWidth, kTileGap));
  BuildNoAds(top, shop, TileX(4, kTopTiles, kTileWidth, kTileGap));

  RectTransform& products =
      Node(page, "Products", {kTop, {0, -(2 * kRowGap + kTopRowHeight)}, {width, kProductRowHeight}, {0.5f, 1}});
  const auto& table = ProductDataDict();
  // Counts places in the row apart from the product's index, so a gap in the indices leaves no
  // hole. The tiles follow the table's own order.
  int i = 0;
  for (const auto& [index, product] : table) {
    BuildProduct(products, shop, product, TileX(i++, static_cast<int>(table.size()), kProductWidth, kProductGap),
                 helperFuncs);
  }
  // Without `devKeys` the strip is not created at all, rather than created and hidden.
  if (settings.devKeys) BuildDevelopmentPacks(page, shop);

  // The timer may be absent. The tile is then still built, but these two signals do not update its
  // count and its countdown.
  if (FreeAdsTimer* counter = context.game->freeAdsTimer) {
    counter->OnLivesChanged.Subscribe(&shop, &ShopView::UpdateFreeAdsTxt);
    counter->OnRecoveryTimeChanged.Subscribe(&shop, &ShopView::UpdateFreeAdsTimerTxt);
  }
  // Both gem signals lead to the same refresh, so the packages follow the balance whichever of
  // them is raised.
  context.data->gemsGained.Subscribe(&shop, &ShopView::RefreshPackages);
  context.data->gemsChanged.Subscribe(&shop, &ShopView::RefreshPackages);
  context.screens.shopView = &shop;
}

}  // namespace screens
