#pragma once

// The conversation between the game and its browser helper (warlanes-webview): one JSON
// object per line over a stream socket, in both directions. The helper gets the socket as
// the file descriptor named by its "--fd" flag.
//
// Game to helper, member "op":
//   load {url}  back  stop  cleanCache  show  hide  spinner {on}  background {rgba: [r,g,b,a]}
//   frame {x, y, width, height}  addScript {id, script}  evaluate {id, script}
//   closeAnswer {id, allow}  quit
// Helper to game, member "ev":
//   ready  url {url}  started {url}  finished {status, url}  error {code, message}
//   progress {value}  message {text}  shouldClose {id}
//   downloadStarted {url}  downloadFinished {url, path}
//   script {id, result, data}     result "0" when the script ran; data its value as text or
//                                 the error message
// The helper ends when it reads "quit" or when the game's end of the socket closes.
namespace engine::webview::protocol {

// A longer line is a broken peer: the reader drops the connection.
inline constexpr size_t kMaxLineBytes = 8u << 20;

}  // namespace engine::webview::protocol
