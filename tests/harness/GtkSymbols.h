// The GTK, GDK and GLib functions the harness calls, taken from the
// libraries the toolkit has loaded already, so that the tests build without
// GTK's headers. One table serves every helper that looks into GTK.
#pragma once

struct GList_t {
    void* data;
    GList_t* next;
    GList_t* prev;
};

// GdkRectangle, as GTK lays it out.
struct GtkAllocation_t {
    int x, y, width, height;
};

struct GtkSymbols {
    // Widget sizes.
    void (*preferredWidth)(void*, int*, int*) = nullptr;
    void (*preferredHeight)(void*, int*, int*) = nullptr;
    void (*allocation)(void*, GtkAllocation_t*) = nullptr;
    int (*allocWidth)(void*) = nullptr;
    int (*allocHeight)(void*) = nullptr;
    int (*mapped)(void*) = nullptr;
    // Top-level windows and message boxes.
    GList_t* (*listToplevels)() = nullptr;
    void (*listFree)(GList_t*) = nullptr;
    void (*gfree)(void*) = nullptr;
    unsigned long (*messageDialogType)() = nullptr;
    int (*isA)(void*, unsigned long) = nullptr;
    void (*objectGet)(void*, const char*, ...) = nullptr;
    void* (*window)(void*) = nullptr;
    int (*origin)(void*, int*, int*) = nullptr;
    int (*width)(void*) = nullptr;
    int (*height)(void*) = nullptr;
    void* (*forResponse)(void*, int) = nullptr;
    void (*respond)(void*, int) = nullptr;
    int (*translate)(void*, void*, int, int, int*, int*) = nullptr;
    // Drawing: a top-level's frame clock and the display's round trip.
    void* (*frameClock)(void*) = nullptr;
    unsigned long (*signalConnect)(void*, const char*, void (*)(), void*, void*, int) = nullptr;
    void (*signalDisconnect)(void*, unsigned long) = nullptr;
    void* (*defaultDisplay)() = nullptr;
    void (*displaySync)(void*) = nullptr;
    // The file chooser: select a file by its bytes, and the file it holds.
    int (*chooserSelect)(void*, const char*) = nullptr;
    char* (*chooserFilename)(void*) = nullptr;

    // Whether the size functions, the drawing functions, and all of them,
    // were found.
    bool sizesOk = false;
    bool drawingOk = false;
    bool allOk = false;
};

const GtkSymbols& Gtk();
