// Reads what a window shows on the X screen.
#include "harness/ScreenGrab.h"

#include <algorithm>

#include <dlfcn.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "harness/GtkSymbols.h"
#include "harness/GuiTest.h"

namespace {
// The toolkit keeps its own X connection; the test reads the screen through
// a second one, with the X library the toolkit has loaded already.
struct XLib {
    // The types come from Xlib.h, so the compiler checks each call although the functions are
    // looked up at run time.
    decltype(&XOpenDisplay) open = nullptr;
    decltype(&XCloseDisplay) close = nullptr;
    decltype(&XDefaultRootWindow) root = nullptr;
    decltype(&XGetImage) getImage = nullptr;
    decltype(&XSync) sync = nullptr;
    bool ok = false;

    XLib()
    {
        void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
        if (lib == nullptr)
            lib = dlopen("libX11.so.6", RTLD_NOW);
        if (lib == nullptr)
            return;
        open = reinterpret_cast<decltype(open)>(dlsym(lib, "XOpenDisplay"));
        close = reinterpret_cast<decltype(close)>(dlsym(lib, "XCloseDisplay"));
        root = reinterpret_cast<decltype(root)>(dlsym(lib, "XDefaultRootWindow"));
        getImage = reinterpret_cast<decltype(getImage)>(dlsym(lib, "XGetImage"));
        sync = reinterpret_cast<decltype(sync)>(dlsym(lib, "XSync"));
        ok = open && close && root && getImage && sync;
    }
};
} // namespace

bool WaitUntilDrawn(wxWindow* window)
{
    const GtkSymbols& gtk = Gtk();
    void* widget = window->GetHandle();
    // The order matters: GTK is asked nothing before its functions and the widget are known to be
    // there, and a widget has a frame clock only once it is realized.
    const char* problem = !gtk.drawingOk || widget == nullptr ? "the toolkit's drawing functions cannot be reached"
                          : !WaitFor([&] { return gtk.mapped(widget) != 0; }, 10000)
                              ? "the window never came on the screen"
                          : gtk.frameClock(widget) == nullptr ? "the window has no frame clock"
                                                              : nullptr;
    if (problem != nullptr) {
        ADD_FAILURE() << problem;
        return false;
    }
    void* clock = gtk.frameClock(widget);
    int painted = 0;
    // Without captures the lambda converts to the plain function pointer GTK calls; the counter
    // travels as user data.
    void (*afterPaint)(void*, int*) = [](void*, int* count) { ++*count; };
    const unsigned long handler =
        gtk.signalConnect(clock, "after-paint", reinterpret_cast<void (*)()>(afterPaint), &painted, nullptr, 0);
    // Invalidated only after the handler is connected, so the resulting frame cannot be missed.
    window->Refresh(false);
    window->Update();
    const bool drawn = WaitFor([&] { return painted > 0; }, 10000);
    // The handler points at a local counter, so it must go before either return.
    gtk.signalDisconnect(clock, handler);
    if (!drawn) {
        ADD_FAILURE() << "the window was never repainted";
        return false;
    }
    gtk.displaySync(gtk.defaultDisplay());
    return true;
}

wxImage GrabWindow(wxWindow* window)
{
    WaitUntilDrawn(window);
    // Only the client area is taken, without the window's frame.
    return GrabScreenRect(wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize()));
}

wxImage GrabScreenRect(const wxRect& rect)
{
    static XLib x;
    const wxSize size = rect.GetSize();
    // At least 1x1, and black until filled: on a failure the caller gets a valid picture of one
    // colour.
    wxImage result(std::max(size.x, 1), std::max(size.y, 1));
    if (!x.ok) {
        ADD_FAILURE() << "the X library cannot be reached";
        return result;
    }
    Display* display = x.open(nullptr);
    if (display == nullptr) {
        ADD_FAILURE() << "no X display";
        return result;
    }
    const wxPoint at = rect.GetPosition();
    x.sync(display, False);
    // Reads the root window, so whatever covers the rectangle is in the picture too. The rectangle
    // must lie within the screen, or the X server refuses the request.
    XImage* image = x.getImage(display, x.root(display), at.x, at.y, size.x, size.y, AllPlanes, ZPixmap);
    if (image != nullptr) {
        for (int py = 0; py < size.y; ++py)
            for (int px = 0; px < size.x; ++px) {
                const unsigned long pixel = XGetPixel(image, px, py);
                // Takes the pixel as 0xRRGGBB: 0x3366CC gives 51, 102 and 204.
                result.SetRGB(px, py, (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
            }
        // The image is ours to free, its pixel data included.
        XDestroyImage(image);
    } else {
        ADD_FAILURE() << "XGetImage failed";
    }
    x.close(display);
    return result;
}
