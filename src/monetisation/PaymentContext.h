#pragma once

class CreditCardUI;
class DepositInfoUI;
class DepositOrders;
class FunctionDefine;
class HelperFuncs;
class WebViewCanvas;
namespace NetWork {
class HttpManager;
}
namespace NetWorkPayC {
class PayCenterHttpManager;
}

// What the payment objects of one scene reach each other and the two servers through: the
// result hub with its settings, the clients, the order book, the dialogs and the checkout.
// The scene fills it as it builds them and keeps it beyond its last object; each of them holds
// a pointer to it (an empty one until the scene hands it over) and never looks a neighbour up.
struct PaymentContext {
  FunctionDefine* hub = nullptr;
  NetWork::HttpManager* gameServer = nullptr;
  NetWorkPayC::PayCenterHttpManager* payCenter = nullptr;
  DepositOrders* orders = nullptr;
  // The scene's order ids and amount texts.
  HelperFuncs* helperFuncs = nullptr;
  DepositInfoUI* deposit = nullptr;
  CreditCardUI* card = nullptr;
  WebViewCanvas* checkout = nullptr;
};

// The context of an object no scene has wired: nothing to reach.
inline constexpr PaymentContext kNoPayments{};
