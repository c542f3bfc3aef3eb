// What GTK itself asks for a control, and what it complains about.
//
// The toolkit measures and allocates every control through GTK; a control
// that gets less room than GTK's minimum shows cut or squashed, and GTK says
// so on stderr. These helpers read GTK's own numbers (from the GTK library
// the toolkit has loaded) and collect its warnings, so a test can hold the
// windows to them.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class wxWindow;

struct GtkRoom {
    int minWidth = 0;
    int minHeight = 0;
    int width = 0;
    int height = 0;
    bool mapped = false;
};

// GTK's minimum size of the window's widget and the size it was given.
// False when GTK is not at hand.
bool GtkRoomOf(wxWindow* window, GtkRoom* room);

// Every control under root (root included) that is on screen and was given
// less than GTK's minimum width or height (for a window the program draws
// itself, less than its own minimum size), one line each; empty when all
// have their room.
std::vector<std::string> ControlsShortOfRoom(wxWindow* root);

// Collects the warnings and critical messages that GLib, GTK, GDK and Pango
// write to stderr while it lives; everything written there still reaches
// stderr when it ends.
class GtkWarningCatcher {
public:
    GtkWarningCatcher();
    ~GtkWarningCatcher();
    GtkWarningCatcher(const GtkWarningCatcher&) = delete;
    GtkWarningCatcher& operator=(const GtkWarningCatcher&) = delete;

    // The warning lines so far.
    std::vector<std::string> Messages() const;

private:
    std::string Text() const;

    std::FILE* mpFile = nullptr;
    int mSavedStderr = -1;
};
