/*
 * Names std::function types, so that callers and receivers agree on arguments and results. An
 * empty one throws std::bad_function_call when called, so test it first if it may be unset.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

// The declaration is enough for naming the pointer types here; code that uses a Response's members
// needs its full definition.
class Response;
namespace engine {
class GameObject;
}

// The callback shapes that the clients and payment screens pass around.
namespace CallbackDef {
using OnCallBackParams0 = std::function<void()>;
using OnCallBackParams1 = std::function<void(int status)>;
using OnCallBackParams1_F = std::function<void(float status)>;
using OnCallBackParams2 = std::function<void(engine::GameObject& obj)>;
using OnCallBack1String = std::function<void(const std::string& p1)>;
using OnCallBackResp = std::function<std::shared_ptr<Response>(const std::string& p1)>;
using OnCallBackResp2 = std::function<std::shared_ptr<Response>(const std::string& p1, const std::string& p2)>;
using OnCallBackParamResp = std::function<void(const std::shared_ptr<Response>& _resp_)>;
}  // namespace CallbackDef
