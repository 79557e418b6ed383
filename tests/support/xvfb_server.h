// An Xvfb server of the test's own on a free display number, for tests
// that open windows; stopped at destruction. `display` stays empty when
// there is no server to start or it did not come up. It also ends when
// the process that started it ends.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#if defined(KZ_HAVE_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace xvfb_server {

struct XVFB_SERVER {
  pid_t pid = -1;
  std::string display;  // ":N" once the server listens

  // 1 when the server listens; the screen is 24-bit. The server picks a
  // free display itself and writes its number once it listens: a number
  // chosen here could be taken by a parallel test between the check and
  // the server's start, and that test would then talk to this server.
  int Start(const char* screen = "1920x1080x24") {
    const char* server = "/usr/bin/Xvfb";
    if (!std::filesystem::exists(server)) return 0;
    int ready[2];
    if (pipe(ready) != 0) return 0;
    const pid_t parent = getpid();
    pid = fork();
    if (pid == 0) {
      // The server ends with the test process, however that ends.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(127);
      close(ready[0]);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      const std::string fd = std::to_string(ready[1]);
      execl(server, server, "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", screen, nullptr);
      _exit(127);
    }
    close(ready[1]);
    std::string number;
    if (pid > 0) {
      // A loaded machine starts the server slowly: up to a minute.
      pollfd p = {ready[0], POLLIN, 0};
      char c = 0;
      while (poll(&p, 1, 60000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
      if (c != '\n') number.clear();
    }
    close(ready[0]);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
      Stop();
    else
      display = ":" + number;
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
