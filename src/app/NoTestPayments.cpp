#include "app/TestPayments.h"

namespace app {

// A player build pays only through the real pay center: settings that ask for the sandbox are a
// development file given to the wrong program, and the run stops before anything is paid.
std::unique_ptr<LocalPayCenter> StartTestPayments(const FunctionDefineSettings&, const std::filesystem::path&,
                                                  std::string& error) {
  error =
      "these settings ask for test payments (\"testPayments\": true), but this is a player build, which holds "
      "no test pay center; use settings with the real pay center, or a development build "
      "(cmake -DWARLANES_TEST_PAYMENTS=ON)";
  return nullptr;
}

}  // namespace app
