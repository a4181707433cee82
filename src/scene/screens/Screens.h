#pragma once

struct GameAssets;
struct SceneSettings;
class CreditCardUI;
class DepositInfoUI;
class HelperFuncs;
class HouseAdView;
class LoadingView;
struct SceneContext;
class WaittingUI;
class WebViewCanvas;

namespace engine {
class RectTransform;
}

// Builders of the game's screens, each laying out one screen's elements on the canvas and
// handing its view the elements it drives. They run inside the scene's build, in the order
// the screens stack up (later ones on top).
namespace screens {

void BuildHome(engine::RectTransform& canvas, SceneContext& context);
// `helperFuncs` writes the shop's prices.
void BuildTabPages(engine::RectTransform& canvas, SceneContext& context, const SceneSettings& settings,
                   HelperFuncs& helperFuncs);
// The Upgrade and Card tabs, built by BuildTabPages.
void BuildUpgrade(engine::RectTransform& canvas, SceneContext& context);
void BuildCardCollection(engine::RectTransform& canvas, SceneContext& context);
void BuildShop(engine::RectTransform& canvas, SceneContext& context, const SceneSettings& settings,
               HelperFuncs& helperFuncs);
void BuildBattle(engine::RectTransform& canvas, SceneContext& context, const GameAssets& assets);
void BuildDailyTask(engine::RectTransform& canvas, SceneContext& context);
void BuildTopBar(engine::RectTransform& canvas, SceneContext& context);
void BuildBottomBar(engine::RectTransform& canvas, SceneContext& context);
void BuildDialogs(engine::RectTransform& canvas, SceneContext& context);
// The card details popup and the draw result screen, built by BuildDialogs.
void BuildCardDialogs(engine::RectTransform& canvas, SceneContext& context);
// The question before evolving, built by BuildDialogs.
void BuildEvolveConfirm(engine::RectTransform& canvas, SceneContext& context);
// The deposit dialog; `testPayments` adds the tag that says the game's sandbox takes the payments.
DepositInfoUI& BuildDeposit(engine::RectTransform& canvas, bool testPayments);
// The card payment dialog with its six fields.
CreditCardUI& BuildCreditCard(engine::RectTransform& canvas);
// The checkout screen: the device face with its browser when `embedded`, else the developer
// panel; a phone's toolbar offers only Close.
WebViewCanvas& BuildCheckout(engine::RectTransform& canvas, bool embedded, bool isMobilePlatform);
// The notice that progress cannot be saved, shown over every screen while writes fail.
void BuildSaveWarning(engine::RectTransform& canvas);
LoadingView& BuildLoading(engine::RectTransform& canvas, const SceneSettings& settings);

}  // namespace screens

namespace screens {

// The face of the house ads, above every screen but the waiting overlay.
HouseAdView& BuildHouseAd(engine::RectTransform& canvas);

// The waiting overlay, last on the canvas so that its cells cover every screen.
WaittingUI& BuildWaitingOverlay(engine::RectTransform& canvas);

}  // namespace screens
