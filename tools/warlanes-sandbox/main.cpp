// warlanes-sandbox: a local game server and pay center for development and tests.
#include <signal.h>
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "Sandbox.h"
#include "config/SceneSettings.h"

namespace {

// Turns the command line into one running Sandbox and ends the process when that server stops.
// Options, keys, faults, signal mask and port are settled in that order, and a failure on the way
// returns before anything is served. Then two threads share the server and the ran flag: the main
// thread blocks in Run, while the stopper thread waits for a signal, calls Stop and forces the
// exit if Run does not return in time. The text below becomes the program's help.
constexpr const char* kDescription = R"(warlanes-sandbox: a local game server (under /api) and pay center (under
/api/v1) for development and tests. It listens on 127.0.0.1 only and prints
"warlanes-sandbox listening on http://127.0.0.1:PORT" once it accepts calls.

It checks every signature exactly as the game makes them (a bad game-server
signature is answered with code 1099, a bad pay-center one with a failure
envelope), reads "gz_compress" and the encrypted envelope, keeps orders, and
serves a checkout page at /checkout/<order> whose Pay and Cancel buttons (forms
that POST; a GET of their addresses changes nothing) lead to addresses ending in
sandbox_pay_done or sandbox_pay_cancel (the end markers it hands out). Order states: 0 created, 1 paying (page opened), 2 failed, 3 paid,
4 refunding, 5 refunded, 9 cancelled. Orders move only 0 -> 1 -> 2, 3 or 9, and
3 -> 4 -> 5; any other move is refused (409), so a paid order cannot be
cancelled. A call whose signature is given twice (also once in the address and
once in the body), or whose JSON body repeats a member, is rejected like a bad
signature. JSON bodies nest at most 64 levels and hold at most 100000 values.
Every connection is served on its own (at most 256 at once), so a slow client
holds up nobody else; a request must arrive whole within 10 seconds (else 408),
its head within 64 KiB (else 431) and its body within 1 MiB, chunked or not
(else 413, answered as the body passes the bound). The request log keeps the
latest 500 calls. SIGINT or SIGTERM stops it within a
second, also in the middle of a delayed answer.

The keys come from the game's settings file (section "FunctionDefine").

Fault switches, per API path (e.g. charge/mall, payments/paypal) or "*":
  --fault 'API:key=value,...' on the command line, or at run time
  POST /_sandbox/faults {"api":"API", key: value, ...}; DELETE /_sandbox/faults.
  Keys: delay_ms=N    hold the answer N ms (0 to 60000); the call's work (a new
                      order, say) is done before the wait
        status=N      answer HTTP status N (200 to 599)
        garbage=true  answer 200 with a body that is neither JSON nor compressed
        drop=true     close the connection in the middle of the answer (the
                      call's work is done)
        code=N        game server: answer result code N; pay center: status 0
                      with error code N
        step=NAME     launch APIs: answer this step (complete, risk_control, ...)
        order_no=ID   pay-center launches: give the new order this number, in
                      place of any order that had it (a number given twice)
        body=TEXT     answer TEXT in place of the answer's JSON (compressed when
                      the call asks for it; no commas on the command line)
        truncate=N    cut the answer's JSON text to its first N bytes
        times=N       apply to the next N answers only (1 to 1000000; default
                      -1: until cleared)
Other controls: GET/DELETE /_sandbox/requests (the calls received, card data
masked), GET /_sandbox/orders, POST /_sandbox/orders/<id>/state {"state":N},
GET /_sandbox/health.)";

}  // namespace

int main(int argc, char** argv) {
  CLI::App app(kDescription, "warlanes-sandbox");
  int port = -1;
  // The default path is fixed at compile time, so a binary used without that asset directory needs
  // --settings.
  std::string settingsFile = std::string(WARLANES_SOURCE_ASSETS) + "/settings.json";
  std::vector<std::string> faults;
  app.add_option("--port", port, "loopback port to listen on; 0 picks a free one")->required();
  app.add_option("--settings", settingsFile, "the game's settings file, for the keys")->capture_default_str();
  app.add_option("--fault", faults, "a fault switch 'API:key=value,...' (see above); may repeat");
  // Left empty, this becomes the empty path that the constructor also has as its default, and no
  // SQLite file is named.
  std::string ordersFile;
  app.add_option("--orders", ordersFile, "keep the orders in this SQLite file, so that they outlive a restart");
  // The macro returns from main on a parse error and also after --help, so nothing below runs in
  // either case.
  CLI11_PARSE(app, argc, argv);

  SettingsLoadResult loaded = LoadSceneSettings(settingsFile);
  if (!loaded.settings) {
    std::cerr << "warlanes-sandbox: " << loaded.error << "\n";
    return 2;
  }
  const FunctionDefineSettings& s = loaded.settings->functionDefine;
  // The four values fill Keys by position. All are strings, so a changed order would still compile
  // and make signatures fail.
  sandbox::Sandbox server({s.authKey, s.messageEncryptKey, s.payCenterAppKey, s.payCenterAppSecret}, ordersFile);
  // Faults are set before the port is bound, so they already hold for the first call. For example,
  // 'charge/mall:status=503,times=2' makes the next two charge/mall answers HTTP 503.
  for (const std::string& flag : faults) {
    try {
      auto [api, fault] = sandbox::ParseFaultFlag(flag);
      server.SetFault(api, fault);
    } catch (const std::exception& e) {
      std::cerr << "warlanes-sandbox: --fault: " << e.what() << "\n";
      return 2;
    }
  }

  // Termination signals are taken by one thread that stops the server cleanly.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // A new thread inherits its creator's mask, so this must precede the stopper and Run. Unblocked,
  // a signal could kill the process by its default action instead of reaching sigwait.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  int bound = server.Bind(port);
  if (bound <= 0) {
    std::cerr << "warlanes-sandbox: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  std::atomic<bool> ran{false};
  std::thread stopper([&] {
    int signal = 0;
    // A signal that arrived after the mask was set stays pending and is taken here at once.
    sigwait(&signals, &signal);
    server.Stop();
    // A client that holds a kept-alive connection open keeps a worker waiting for its next
    // call; a stop that was asked for does not wait for it.
    for (int waited = 0; waited < 900 && !ran; waited += 10) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above makes at most 90 sleeps of 10 ms, about 0.9 s, which keeps the stop within
    // the second the help text promises.
    if (!ran) {
      std::cerr << "warlanes-sandbox: stopped with connections still open" << std::endl;
      // Ends the process without running destructors or waiting for the main thread, which is
      // still inside Run.
      std::_Exit(0);
    }
  });
  // Prints the bound port, which differs from the requested one when that was 0; endl flushes it
  // for a script reading through a pipe.
  std::cout << "warlanes-sandbox listening on http://127.0.0.1:" << bound << std::endl;
  server.Run();
  ran = true;
  // Run also ends when the server fails; wake the signal thread so it can be joined.
  kill(getpid(), SIGTERM);
  // The thread uses locals of main by reference and must end before they do. After a signalled
  // stop the extra SIGTERM just stays blocked.
  stopper.join();
  return 0;
}
