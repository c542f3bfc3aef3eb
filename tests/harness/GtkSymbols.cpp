/*
 * Looks up GTK, GDK, GLib and GObject functions at run time and keeps them in one table. The first
 * call of Gtk() runs LoadAll, which fills the pointers through Load and then sets flags for groups
 * of them. Later calls return the same table, so the first must come after the toolkit has loaded
 * GTK. A function that is not found stays null, so callers test the flag of their group before
 * calling through it.
 */
#include "harness/GtkSymbols.h"

#include <dlfcn.h>

namespace {

template <typename F>
void Load(const char* library, const char* name, F* to)
{
    // RTLD_NOLOAD gives a handle only for a library already in the process, so the pointers belong
    // to the GTK the toolkit itself uses. The handle is not closed, which keeps the library in
    // place.
    void* lib = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    *to = lib != nullptr ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
}

GtkSymbols LoadAll()
{
    GtkSymbols s;
    const char* gtk = "libgtk-3.so.0";
    const char* gdk = "libgdk-3.so.0";
    const char* glib = "libglib-2.0.so.0";
    const char* gobject = "libgobject-2.0.so.0";
    Load(gtk, "gtk_widget_get_preferred_width", &s.preferredWidth);
    Load(gtk, "gtk_widget_get_preferred_height", &s.preferredHeight);
    Load(gtk, "gtk_widget_get_allocation", &s.allocation);
    Load(gtk, "gtk_widget_get_allocated_width", &s.allocWidth);
    Load(gtk, "gtk_widget_get_allocated_height", &s.allocHeight);
    Load(gtk, "gtk_widget_get_mapped", &s.mapped);
    Load(gtk, "gtk_window_list_toplevels", &s.listToplevels);
    Load(glib, "g_list_free", &s.listFree);
    Load(glib, "g_free", &s.gfree);
    Load(gtk, "gtk_message_dialog_get_type", &s.messageDialogType);
    Load(gobject, "g_type_check_instance_is_a", &s.isA);
    Load(gobject, "g_object_get", &s.objectGet);
    Load(gtk, "gtk_widget_get_window", &s.window);
    Load(gdk, "gdk_window_get_origin", &s.origin);
    Load(gdk, "gdk_window_get_width", &s.width);
    Load(gdk, "gdk_window_get_height", &s.height);
    Load(gtk, "gtk_dialog_get_widget_for_response", &s.forResponse);
    Load(gtk, "gtk_dialog_response", &s.respond);
    Load(gtk, "gtk_widget_translate_coordinates", &s.translate);
    Load(gtk, "gtk_widget_get_frame_clock", &s.frameClock);
    Load(gobject, "g_signal_connect_data", &s.signalConnect);
    Load(gobject, "g_signal_handler_disconnect", &s.signalDisconnect);
    Load(gdk, "gdk_display_get_default", &s.defaultDisplay);
    Load(gdk, "gdk_display_sync", &s.displaySync);
    Load(gtk, "gtk_file_chooser_select_filename", &s.chooserSelect);
    Load(gtk, "gtk_file_chooser_get_filename", &s.chooserFilename);
    // The flags read the pointers, so they come after the last Load. One null pointer clears its
    // group's flag.
    s.drawingOk = s.mapped && s.frameClock && s.signalConnect && s.signalDisconnect && s.defaultDisplay && s.displaySync;
    s.sizesOk = s.preferredWidth && s.preferredHeight && s.allocation && s.mapped;
    s.allOk = s.sizesOk && s.allocWidth && s.allocHeight && s.listToplevels && s.listFree && s.gfree &&
              s.messageDialogType && s.isA && s.objectGet && s.window && s.origin && s.width && s.height &&
              s.forResponse && s.respond && s.translate;
    return s;
}

} // namespace

const GtkSymbols& Gtk()
{
    static const GtkSymbols symbols = LoadAll();
    return symbols;
}
