/* Asks the X window WINDOW to close as its title bar's close button does: the window
   manager's WM_DELETE_WINDOW message. Usage: close-window WINDOW */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s WINDOW\n", argv[0]);
    return 2;
  }
  Display* D = XOpenDisplay(NULL);
  if (D == NULL) {
    fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  XEvent E = {0};
  E.xclient.type = ClientMessage;
  E.xclient.window = (Window)strtoul(argv[1], NULL, 0);
  E.xclient.message_type = XInternAtom(D, "WM_PROTOCOLS", False);
  E.xclient.format = 32;
  E.xclient.data.l[0] = (long)XInternAtom(D, "WM_DELETE_WINDOW", False);
  E.xclient.data.l[1] = CurrentTime;
  Status Sent = XSendEvent(D, E.xclient.window, False, NoEventMask, &E);
  XCloseDisplay(D);
  return Sent != 0 ? 0 : 1;
}
