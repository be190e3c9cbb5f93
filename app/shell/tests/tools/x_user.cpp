// What a user does to a program's windows from outside them, on the X
// display: "close PID" asks each shown top-level window of the process to
// close, as a click on the title bar's close button does (WM_DELETE_WINDOW),
// and prints how many it asked; "shown PID" prints how many the process
// shows, asking nothing; "press KEY..." presses the keys together and
// lets them go, through the X server as a keyboard does (XTest), so a global
// shortcut's grab takes them. Keys are X key names: Control_L, space.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

long pid_of(Display* display, Window window, Atom pid_atom) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

}  // namespace

int press(Display* display, int count, char** names) {
    std::vector<KeyCode> codes;
    for (int i = 0; i < count; ++i) {
        const KeySym sym = XStringToKeysym(names[i]);
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
        if (!code) {
            std::fprintf(stderr, "no key %s\n", names[i]);
            return 2;
        }
        codes.push_back(code);
    }
    for (KeyCode code : codes) XTestFakeKeyEvent(display, code, True, CurrentTime);
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) XTestFakeKeyEvent(display, *it, False, CurrentTime);
    XSync(display, False);
    return 0;
}

int main(int argc, char** argv) {
    const std::string verb = argc > 1 ? argv[1] : "";
    if (!(((verb == "close" || verb == "shown") && argc == 3) || (verb == "press" && argc > 2))) {
        std::fprintf(stderr, "usage: %s close PID | shown PID | press KEY...\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    if (verb == "press") {
        const int done = press(display, argc - 2, argv + 2);
        XCloseDisplay(display);
        return done;
    }
    const long wanted = std::strtol(argv[2], nullptr, 10);
    const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    int asked = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        if (pid_of(display, children[i], pid_atom) != wanted) continue;
        ++asked;
        if (verb == "shown") continue;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = children[i];
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(delete_window);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, children[i], False, NoEventMask, &event);
    }
    if (children) XFree(children);
    XCloseDisplay(display);
    std::printf("%d\n", asked);
    return 0;
}
