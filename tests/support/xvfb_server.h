// An Xvfb server of the test's own on a free display number, for tests
// that open windows; stopped at destruction. `display` stays empty when
// there is no server to start or it did not come up.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#if defined(KZ_HAVE_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace xvfb_server {

struct XVFB_SERVER {
  pid_t pid = -1;
  std::string display;  // ":N" once the server listens

  // 1 when the server listens; the screen is 24-bit.
  int Start(const char* screen = "1920x1080x24") {
    const char* server = "/usr/bin/Xvfb";
    if (!std::filesystem::exists(server)) return 0;
    for (int attempt = 0; attempt < 8 && display.empty(); ++attempt) {
      const int number = 100 + (getpid() * 7 + attempt * 31) % 800;
      const std::string name = ":" + std::to_string(number);
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
      if (std::filesystem::exists(socket) || std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
        continue;
      pid = fork();
      if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(server, server, name.c_str(), "-nolisten", "tcp", "-screen", "0", screen, nullptr);
        _exit(127);
      }
      for (int i = 0; i < 1000; ++i) {
        if (std::filesystem::exists(socket)) {
          display = name;
          break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
          pid = -1;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (display.empty()) Stop();
    }
    return display.empty() ? 0 : 1;
  }
  void Stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    pid = -1;
  }
  ~XVFB_SERVER() { Stop(); }
};

#if defined(KZ_HAVE_X11)
// The first window under `under` whose class is `name`, or 0.
inline Window FindWindowByClass(Display* display, Window under, const char* name) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XClassHint hint = {};
    if (XGetClassHint(display, children[i], &hint)) {
      if (hint.res_class && std::string(hint.res_class) == name) found = children[i];
      XFree(hint.res_name);
      XFree(hint.res_class);
    }
    if (!found) found = FindWindowByClass(display, children[i], name);
  }
  XFree(children);
  return found;
}

// Asks the window to close, as a window manager's close button does.
inline void SendWindowClose(Display* display, Window window) {
  XEvent close = {};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &close);
  XFlush(display);
}
#endif

}  // namespace xvfb_server
