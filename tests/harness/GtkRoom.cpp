#include "harness/GtkRoom.h"

#include <cstdio>
#include <sstream>

#include <unistd.h>

#include <algorithm>

#include <wx/control.h>
#include <wx/scrolwin.h>
#include <wx/slider.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include "harness/GtkSymbols.h"

namespace {
void Collect(wxWindow* window, std::vector<std::string>* lines)
{
    GtkRoom room;
    if (!GtkRoomOf(window, &room) || !room.mapped)
        return;
    int minHeight = room.minHeight;
    // wxGTK sizes one-line text fields and sliders to their text and track,
    // below the 34-pixel minimum height the default theme requests for them;
    // GTK draws them whole there and does not complain. Their measure is the
    // toolkit's own best height (a field squashed below it is still caught).
    auto* text = dynamic_cast<wxTextCtrl*>(window);
    if ((text != nullptr && text->IsSingleLine()) || dynamic_cast<wxSlider*>(window) != nullptr) {
        window->InvalidateBestSize();
        minHeight = std::min(minHeight, window->GetBestSize().GetHeight());
    }
    // A scrolled window shows as much of its content as its pane allows:
    // the time line's rows below the ruler get what the 120-pixel pane
    // leaves them and scroll.
    if (dynamic_cast<wxScrolledWindow*>(window) != nullptr)
        minHeight = 0;
    // A window the program draws itself (a colour band, a strip) is an
    // empty container to GTK, which asks nothing for it: its own minimum
    // is what it asks (a band's caption, a strip's fixed size).
    int minWidth = room.minWidth;
    if (window->GetChildren().empty() && dynamic_cast<wxControl*>(window) == nullptr) {
        const wxSize own = window->GetMinSize();
        minWidth = std::max(minWidth, own.x);
        minHeight = std::max(minHeight, own.y);
    }
    if (room.width < minWidth || room.height < minHeight) {
        wxString line;
        if (auto* name = window->GetClassInfo())
            line = name->GetClassName();
        line += wxString::Format(" \"%s\" (%s) given %dx%d, needs %dx%d", window->GetLabel(),
                                 window->GetName(), room.width, room.height, minWidth, minHeight);
        if (wxWindow* parent = window->GetParent())
            line += wxString::Format(" in %s \"%s\"", parent->GetClassInfo()->GetClassName(), parent->GetLabel());
        lines->push_back(line.utf8_string());
    }
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            Collect(child, lines);
}

} // namespace

bool GtkRoomOf(wxWindow* window, GtkRoom* room)
{
    const GtkSymbols& gtk = Gtk();
    void* widget = window != nullptr ? static_cast<void*>(window->GetHandle()) : nullptr;
    if (!gtk.sizesOk || widget == nullptr)
        return false;
    int natural = 0;
    gtk.preferredWidth(widget, &room->minWidth, &natural);
    gtk.preferredHeight(widget, &room->minHeight, &natural);
    GtkAllocation_t given{};
    gtk.allocation(widget, &given);
    room->width = given.width;
    room->height = given.height;
    room->mapped = gtk.mapped(widget) != 0;
    return true;
}

std::vector<std::string> ControlsShortOfRoom(wxWindow* root)
{
    std::vector<std::string> lines;
    if (root != nullptr)
        Collect(root, &lines);
    return lines;
}

GtkWarningCatcher::GtkWarningCatcher()
{
    // GTK logs through GLib's structured writer, which a program may set
    // only once; what reaches stderr is what counts, so stderr itself is
    // read.
    std::fflush(stderr);
    mpFile = std::tmpfile();
    mSavedStderr = mpFile != nullptr ? dup(2) : -1;
    if (mSavedStderr >= 0)
        dup2(fileno(mpFile), 2);
}

GtkWarningCatcher::~GtkWarningCatcher()
{
    const std::string text = Text();
    if (mSavedStderr >= 0) {
        dup2(mSavedStderr, 2);
        close(mSavedStderr);
    }
    // What was written while it lived still reaches the real stderr.
    std::fwrite(text.data(), 1, text.size(), stderr);
    if (mpFile != nullptr)
        std::fclose(mpFile);
}

std::string GtkWarningCatcher::Text() const
{
    std::string text;
    if (mpFile == nullptr)
        return text;
    std::fflush(stderr);
    std::rewind(mpFile);
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, mpFile)) > 0)
        text.append(buffer, n);
    std::fseek(mpFile, 0, SEEK_END);
    return text;
}

std::vector<std::string> GtkWarningCatcher::Messages() const
{
    std::vector<std::string> lines;
    std::istringstream in(Text());
    std::string line;
    while (std::getline(in, line))
        for (const char* domain : {"Gtk-", "Gdk-", "GLib-", "GLib-GObject-", "Pango-", "GdkPixbuf-", "Atk-"})
            if (line.find(domain) != std::string::npos &&
                (line.find("WARNING **") != std::string::npos || line.find("CRITICAL **") != std::string::npos)) {
                lines.push_back(line);
                break;
            }
    return lines;
}
