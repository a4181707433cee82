#include "app/StopSignal.h"

#include <csignal>

namespace app {
namespace {

volatile std::sig_atomic_t received = 0;

void OnSignal(int signal) { received = signal; }

}  // namespace

void StopSignal::Install() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // A system call the signal interrupts carries on rather than failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopSignal::Received() { return received; }

}  // namespace app
