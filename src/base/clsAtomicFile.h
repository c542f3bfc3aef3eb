// Replaces a file's content as one step: the new content goes to a
// temporary file in the same folder, is flushed to the disk and renamed
// over the old file. Whatever fails on the way, the old file stays whole
// and no temporary file is left behind.
#pragma once

#include <cstddef>
#include <string>

#include <wx/string.h>

class AtomicFile_cls {
public:
    // False, with the reason in error, when the content could not be put in
    // place. A replaced file keeps its permissions. A file the program makes
    // anew whenever it is wanted (a scene, its settings) need not wait for
    // the disk: without durable it is replaced just as whole, but may be
    // lost with the power.
    static bool Replace(const wxString& path, const char* data, size_t size, wxString& error, bool durable = true);
};
