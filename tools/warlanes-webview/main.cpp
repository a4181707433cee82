// warlanes-webview: the game's embedded browser on Linux, a WebKitGTK window of its own. The
// game starts it and drives it over the socket named by --fd (see
// src/platform/webview/HelperProtocol.h); it ends when the game says "quit" or goes away.
#include <gtk/gtk.h>
#include <sys/socket.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/webview/HelperProtocol.h"

namespace {

using Json = nlohmann::json;

// One instance is shared by the GTK callbacks and the command handler, which run on the main
// loop's thread, so nothing here is locked. The widget pointers are null until BuildWindow has
// run.
struct Browser {
  int fd = -1;
  GtkWidget* window = nullptr;
  GtkWidget* spinner = nullptr;
  WebKitWebView* view = nullptr;
  bool spinnerWhileLoading = false;
  int nextCloseRequest = 1;
  // Bytes received but not yet handled. Between OnSocket calls it holds at most the start of one
  // unfinished line.
  std::string inbox;
};

Browser browser;

// One message is one line: dump without indentation escapes newlines inside strings, so the final
// "\n" is the only one. The replace handler swaps invalid UTF-8 from a page for U+FFFD, where the
// default would throw.
void Send(const Json& message) {
  const std::string line = message.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  size_t sent = 0;
  while (sent < line.size()) {
    // The socket may take only part of a line: if 60 of 100 bytes go out, the next call offers the
    // 40 from offset 60. MSG_NOSIGNAL makes a closed peer an error return; otherwise SIGPIPE would
    // kill the process.
    const ssize_t n = send(browser.fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      gtk_main_quit();  // the game has gone
      return;
    }
  }
}

std::string Uri(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  return uri ? uri : "";
}

// Asking for the spinner has effect only while the game has enabled it. With the option off, even
// true lands in the hiding branch, so switching it off mid-load removes a visible spinner.
void ShowSpinner(bool on) {
  if (on && browser.spinnerWhileLoading) {
    gtk_widget_show(browser.spinner);
    gtk_spinner_start(GTK_SPINNER(browser.spinner));
  } else {
    gtk_spinner_stop(GTK_SPINNER(browser.spinner));
    gtk_widget_hide(browser.spinner);
  }
}

void AskToClose() { Send({{"ev", "shouldClose"}, {"id", browser.nextCloseRequest++}}); }

// Page events.

void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event == WEBKIT_LOAD_STARTED) {
    ShowSpinner(true);
    Send({{"ev", "started"}, {"url", Uri(view)}});
  } else if (event == WEBKIT_LOAD_FINISHED) {
    // WebKit reports the finished state after a failed load too, so the spinner stops then as well
    // and "finished" follows "error".
    ShowSpinner(false);
    // Stays 0 when there is no main resource or no response to read a status from.
    int status = 0;
    if (WebKitWebResource* resource = webkit_web_view_get_main_resource(view)) {
      if (WebKitURIResponse* response = webkit_web_resource_get_response(resource)) {
        status = static_cast<int>(webkit_uri_response_get_status_code(response));
      }
    }
    Send({{"ev", "finished"}, {"status", status}, {"url", Uri(view)}});
  }
}

gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, char* uri, GError* error, gpointer) {
  Send({{"ev", "error"},
        {"code", error ? error->code : -1},
        {"message", error ? error->message : ""},
        {"url", uri ? uri : ""}});
  // FALSE lets WebKit's default handling go on, which shows its own error page.
  return FALSE;
}

void OnUri(WebKitWebView* view, GParamSpec*, gpointer) { Send({{"ev", "url"}, {"url", Uri(view)}}); }

void OnProgress(WebKitWebView* view, GParamSpec*, gpointer) {
  Send({{"ev", "progress"}, {"value", webkit_web_view_get_estimated_load_progress(view)}});
}

void OnPageClose(WebKitWebView*, gpointer) { AskToClose(); }

// Returning TRUE stops GTK's default handler, which would destroy the window and leave the
// pointers in browser dangling.
gboolean OnWindowDelete(GtkWidget*, GdkEvent*, gpointer) {
  AskToClose();
  return TRUE;  // the game answers; the window stays until it does
}

G_GNUC_BEGIN_IGNORE_DEPRECATIONS
void OnScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  // The value is borrowed from result and must not be unreferenced; the string made from it is
  // owned here and needs g_free.
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  char* text = jsc_value_to_string(value);
  Send({{"ev", "message"}, {"text", text ? text : ""}});
  g_free(text);
}
G_GNUC_END_IGNORE_DEPRECATIONS

void OnDownloadFinished(WebKitDownload* download, gpointer) {
  WebKitURIRequest* request = webkit_download_get_request(download);
  const char* destination = webkit_download_get_destination(download);
  // WebKit emits "finished" after a failed or cancelled download too, so this event alone does not
  // prove success.
  Send({{"ev", "downloadFinished"},
        {"url", request ? webkit_uri_request_get_uri(request) : ""},
        {"path", destination ? destination : ""}});
}

void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
  WebKitURIRequest* request = webkit_download_get_request(download);
  Send({{"ev", "downloadStarted"}, {"url", request ? webkit_uri_request_get_uri(request) : ""}});
  g_signal_connect(download, "finished", G_CALLBACK(OnDownloadFinished), nullptr);
}

// Scripts.

struct ScriptCall {
  // Chosen by the game and echoed in the answer, so that replies can be matched to calls; 0 if the
  // command had none.
  int id;
  bool wantsValue;
};

// Runs from the main loop once the script has ended, and sends one "script" event per call. It
// owns the ScriptCall that RunScript allocated and frees it here.
void OnScriptDone(GObject* source, GAsyncResult* result, gpointer data) {
  auto* call = static_cast<ScriptCall*>(data);
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
  Json answer = {{"ev", "script"}, {"id", call->id}};
  if (error) {
    // The result is a string in which "0" means success. An error whose code is 0 is sent as "-1",
    // so it cannot be mistaken for that.
    answer["result"] = std::to_string(error->code == 0 ? -1 : error->code);
    answer["data"] = error->message ? error->message : "";
    g_error_free(error);
  } else {
    answer["result"] = "0";
    std::string text;
    if (call->wantsValue && value) {
      char* s = jsc_value_to_string(value);
      text = s ? s : "";
      g_free(s);
    }
    answer["data"] = text;
  }
  if (value) g_object_unref(value);
  Send(answer);
  delete call;
}

void RunScript(const Json& command, bool wantsValue) {
  // A missing key gives the default, but a value of the wrong type throws a Json exception, which
  // OnSocket catches.
  const std::string script = command.value("script", "");
  auto* call = new ScriptCall{command.value("id", 0), wantsValue};
  webkit_web_view_evaluate_javascript(browser.view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                      nullptr, nullptr, OnScriptDone, call);
}

// Commands.

void Handle(const Json& command) {
  const std::string op = command.value("op", "");
  if (op == "load") {
    webkit_web_view_load_uri(browser.view, command.value("url", "").c_str());
  } else if (op == "back") {
    webkit_web_view_go_back(browser.view);
  } else if (op == "stop") {
    webkit_web_view_stop_loading(browser.view);
  } else if (op == "cleanCache") {
    // Clears just the two caches, so cookies and site storage survive. The time span of 0 means
    // entries of any age.
    webkit_website_data_manager_clear(
        webkit_web_view_get_website_data_manager(browser.view),
        static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE), 0,
        nullptr, nullptr, nullptr);
  } else if (op == "show") {
    gtk_widget_show_all(browser.window);
    // A load may have begun while the window was hidden, so the spinner is matched to the current
    // state.
    ShowSpinner(webkit_web_view_is_loading(browser.view));
  } else if (op == "hide") {
    gtk_widget_hide(browser.window);
  } else if (op == "spinner") {
    browser.spinnerWhileLoading = command.value("on", false);
    ShowSpinner(webkit_web_view_is_loading(browser.view));
  } else if (op == "background") {
    // A missing colour means opaque white. The checks below ignore an array of the wrong length or
    // with non-numbers.
    const Json rgba = command.value("rgba", Json::array({1, 1, 1, 1}));
    if (rgba.is_array() && rgba.size() == 4 && rgba[0].is_number() && rgba[1].is_number() && rgba[2].is_number() &&
        rgba[3].is_number()) {
      GdkRGBA color{rgba[0].get<double>(), rgba[1].get<double>(), rgba[2].get<double>(), rgba[3].get<double>()};
      webkit_web_view_set_background_color(browser.view, &color);
    }
  } else if (op == "frame") {
    const int width = command.value("width", 0), height = command.value("height", 0);
    // GTK accepts only positive sizes. A frame with just x 40 and y 20 therefore moves the window
    // and keeps its size.
    if (width > 0 && height > 0) gtk_window_resize(GTK_WINDOW(browser.window), width, height);
    gtk_window_move(GTK_WINDOW(browser.window), command.value("x", 0), command.value("y", 0));
  } else if (op == "addScript") {
    RunScript(command, false);
  } else if (op == "evaluate") {
    RunScript(command, true);
  } else if (op == "closeAnswer") {
    // A refusal needs no action, as the window was never hidden. Hiding keeps the page alive for a
    // later "show".
    if (command.value("allow", false)) gtk_widget_hide(browser.window);
  } else if (op == "quit") {
    gtk_main_quit();
  }
}

// Returning TRUE keeps the watch and FALSE removes it. Pending input is read before a hang-up
// counts, so commands sent just before the game closes its end are still handled.
gboolean OnSocket(GIOChannel*, GIOCondition condition, gpointer) {
  if (condition & G_IO_IN) {
    char buffer[65536];
    const ssize_t n = recv(browser.fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      browser.inbox.append(buffer, static_cast<size_t>(n));
      size_t start = 0;
      // Handles each complete line. With "A\nB\nC", end is 1 and then 3, start finishes at 4, and
      // the erase below leaves "C" for the next call.
      for (size_t end; (end = browser.inbox.find('\n', start)) != std::string::npos; start = end + 1) {
        // Malformed commands are skipped; the game is the only peer and a bad line is its bug.
        Json command = Json::parse(browser.inbox.begin() + static_cast<long>(start),
                                   browser.inbox.begin() + static_cast<long>(end), nullptr, false);
        // Handle throws on wrongly typed fields, and an exception must not unwind through GLib's C
        // code.
        try {
          if (command.is_object()) Handle(command);
        } catch (const Json::exception& e) {
          std::fprintf(stderr, "warlanes-webview: bad command: %s\n", e.what());
        }
      }
      browser.inbox.erase(0, start);
      // Measured after complete lines are removed, so the limit applies to the unfinished line
      // alone.
      if (browser.inbox.size() <= engine::webview::protocol::kMaxLineBytes) return TRUE;
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      return TRUE;
    }
  }
  gtk_main_quit();  // the game closed its end, or sent garbage without end
  return FALSE;
}

// Creates everything but shows nothing; the window appears with the "show" command.
void BuildWindow() {
  browser.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(browser.window), "Warlanes checkout");
  gtk_window_set_default_size(GTK_WINDOW(browser.window), 1280, 720);
  g_signal_connect(browser.window, "delete-event", G_CALLBACK(OnWindowDelete), nullptr);

  GtkWidget* overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(browser.window), overlay);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // Connected before the handler is registered so that no message is missed. The signal detail
  // must equal the registered name, which pages reach as window.webkit.messageHandlers.warlanes.
  g_signal_connect(content, "script-message-received::warlanes", G_CALLBACK(OnScriptMessage), nullptr);
  webkit_user_content_manager_register_script_message_handler(content, "warlanes");
  browser.view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_user_content_manager(content));
  gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(browser.view));

  browser.spinner = gtk_spinner_new();
  gtk_widget_set_halign(browser.spinner, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(browser.spinner, GTK_ALIGN_CENTER);
  gtk_widget_set_size_request(browser.spinner, 64, 64);
  // Keeps the show_all call in "show" from revealing the spinner, leaving that to ShowSpinner.
  gtk_widget_set_no_show_all(browser.spinner, TRUE);
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay), browser.spinner);

  g_signal_connect(browser.view, "load-changed", G_CALLBACK(OnLoadChanged), nullptr);
  g_signal_connect(browser.view, "load-failed", G_CALLBACK(OnLoadFailed), nullptr);
  g_signal_connect(browser.view, "notify::uri", G_CALLBACK(OnUri), nullptr);
  g_signal_connect(browser.view, "notify::estimated-load-progress", G_CALLBACK(OnProgress), nullptr);
  g_signal_connect(browser.view, "close", G_CALLBACK(OnPageClose), nullptr);
  // Downloads are announced by the web context, not by the view.
  g_signal_connect(webkit_web_view_get_context(browser.view), "download-started", G_CALLBACK(OnDownloadStarted),
                   nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fd") == 0 && i + 1 < argc) {
      browser.fd = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr,
                   "usage: warlanes-webview --fd N\n"
                   "The game's browser window, driven over the socket N by the game.\n");
      // Asking for help exits with 0; an unknown argument, or --fd without a number after it,
      // exits with 2.
      return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
    }
  }
  if (browser.fd < 0) {
    std::fprintf(stderr, "warlanes-webview: --fd is missing\n");
    return 2;
  }
  // WebKit's process sandbox refuses to run as root (CI containers run everything as root);
  // there the pages run unsandboxed, as the browser engine itself asks.
  if (geteuid() == 0) setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 0);
  // Unlike gtk_init, this returns FALSE without a display, so the program can report it and exit
  // with 1.
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "warlanes-webview: no display to open a window on\n");
    return 1;
  }
  BuildWindow();
  GIOChannel* channel = g_io_channel_unix_new(browser.fd);
  g_io_add_watch(channel, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), OnSocket, nullptr);
  // Sent once the view and the socket watch exist, so the game can issue commands as soon as it
  // reads this.
  Send({{"ev", "ready"}});
  gtk_main();
  g_io_channel_unref(channel);
  // Dropping the channel does not close the descriptor by default, so it is closed here.
  close(browser.fd);
  return 0;
}
