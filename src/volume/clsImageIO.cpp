#include "volume/clsImageIO.h"

#include <cstdlib>
#include <cstring>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <GL/gl.h>

#include "base/clsAtomicFile.h"
#include "base/clsByteOutputStream.h"
#include "base/clsFilename.h"
#include "base/clsMsgBox.h"
#include "widgets/clswxFileDialogEX.h"

ImageIO_cls GCImgIO;

const char* const ImageIO_cls::kImageWildcard =
    "image(*.png;*.jpg;*.tiff)|*.png;*.jpg;*.tiff|png (*.png)|*.png|jpg (*.jpg)|*.jpg|tiff (*.tiff)|*.tiff";

// ---------------------------------------------------------------------------
// ThreadSave_cls

ThreadSave_cls::ThreadSave_cls() : MultiThreadThread_cls(wxTHREAD_JOINABLE) {}

ThreadSave_cls::~ThreadSave_cls()
{
    // A save that never ran still owns its buffer.
    if (mbOwned)
        std::free(mpData);
}

void ThreadSave_cls::SetParameters(ImageIO_cls* owner, int w, int h, const wxString& path, unsigned char* data,
                                   bool owned)
{
    mpOwner = owner;
    mWidth = w;
    mHeight = h;
    mStrPath = path;
    mQuality = owner != nullptr ? owner->mJpegQuality : ImageIO_cls::kDefaultJpegQuality;
    if (data == nullptr) {
        mpData = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * static_cast<size_t>(h) * 3));
        mbOwned = true;
    } else {
        mpData = data;
        mbOwned = owned;
    }
    CreateOrExit();
}

wxString ThreadSave_cls::WithExtension(const wxString& path)
{
    // A dot in a folder's name is no extension of the picture's.
    if (FilenameWX_cls::ExtensionLower(path).empty())
        return path + ".png";
    return path;
}

bool ThreadSave_cls::SaveRGB(const unsigned char* data, int w, int h, const wxString& path, int quality,
                             wxString* error)
{
    wxString why;
    const bool ok = [&] {
        if (data == nullptr || w <= 0 || h <= 0) {
            why = wxString::Format(_("There is no picture to save (%d x %d pixels)."), w, h);
            return false;
        }
        // Logging from a save thread would reach the GUI out of turn: the
        // result is reported instead.
        wxLogNull quiet;
        const wxString target = WithExtension(path);
        const wxString name = target.AfterLast('/');
        const wxString extension = name.Find('.', true) == wxNOT_FOUND ? wxString() : name.AfterLast('.');
        // The extension picks the format, whatever its case; a name such as
        // a data file's is no picture type, and that file is left as it is.
        wxImageHandler* handler = FilenameWX_cls::GetImageHandlerOfPath(target);
        if (handler == nullptr) {
            why = wxString::Format(_("\".%s\" is no picture type that can be written; use .png, .jpg or .tiff."),
                                   extension);
            return false;
        }
        wxImage image(w, h, const_cast<unsigned char*>(data), true);
        image = image.Mirror(false);
        image.SetOption(wxIMAGE_OPTION_QUALITY, quality);
        ByteOutputStream_cls stream;
        if (!image.SaveFile(stream, handler->GetType())) {
            why = wxString::Format(_("The picture could not be encoded as %s."), extension);
            return false;
        }
        const std::string& bytes = stream.GetBytes();
        wxString written;
        if (AtomicFile_cls::Replace(target, bytes.data(), bytes.size(), written))
            return true;
        // The path is in the message already: the system's reason is what
        // the user needs from here.
        written.Replace("\n" + target + "\n", " ");
        why = written;
        return false;
    }();
    if (!ok && error != nullptr)
        *error = why;
    return ok;
}

wxThread::ExitCode ThreadSave_cls::Entry()
{
    const bool ok = SaveRGB(mpData, mWidth, mHeight, mStrPath, mQuality, &mStrError);
    if (mbOwned) {
        std::free(mpData);
        mpData = nullptr;
        mbOwned = false;
    }
    mResult.store(ok ? 1 : 2, std::memory_order_release);
    // The GUI thread learns of the end at its next event: it joins the
    // thread and reports a failure there.
    if (wxTheApp != nullptr)
        wxTheApp->CallAfter([] { GCImgIO.CollectFinished(); });
    return nullptr;
}

// ---------------------------------------------------------------------------
// ImageIO_cls

ImageIO_cls::ImageIO_cls() = default;

ImageIO_cls::~ImageIO_cls()
{
    // The application joins the savers on its way out; this only catches a
    // writer that never had an application.
    for (int i = 0; i < kSlotNum; ++i) {
        if (mpThread[i] == nullptr)
            continue;
        mpThread[i]->Wait();
        delete mpThread[i];
        mpThread[i] = nullptr;
    }
}

wxString ImageIO_cls::FailureText(const wxString& path, const wxString& reason)
{
    wxString text = wxString::Format(_("The image could not be saved:\n%s"), path);
    if (!reason.empty())
        text += "\n" + reason;
    return text;
}

void ImageIO_cls::ReportFailure(const wxString& path, const wxString& reason)
{
    MsgBox(nullptr, FailureText(path, reason), _("Error!"));
}

void ImageIO_cls::Finish(int slot)
{
    ThreadSave_cls* thread = mpThread[slot];
    if (thread == nullptr)
        return;
    mpThread[slot] = nullptr;
    thread->Wait();
    const bool failed = thread->mResult.load(std::memory_order_acquire) != 1;
    const wxString path = ThreadSave_cls::WithExtension(thread->mStrPath);
    const wxString reason = thread->mStrError;
    std::function<void(const wxString&, const wxString&)> handler = thread->mFuncFailed;
    delete thread;
    if (!failed)
        return;
    ++mFailureCount;
    if (handler)
        handler(path, reason);
    else
        ReportFailure(path, reason);
}

void ImageIO_cls::CollectFinished()
{
    for (int i = 0; i < kSlotNum; ++i)
        if (mpThread[i] != nullptr && mpThread[i]->mResult.load(std::memory_order_acquire) != 0)
            Finish(i);
}

void ImageIO_cls::JoinAll()
{
    // Oldest first, so that reports come in the order of the saves.
    for (int k = 0; k < kSlotNum; ++k)
        Finish((mRingIndex + k) % kSlotNum);
}

bool ImageIO_cls::StartSave(ThreadSave_cls* thread, int w, int h, const wxString& path, unsigned char* data, bool gl,
                            int x, int y)
{
    const int s = mRingIndex;
    // The fifth save waits for the oldest of the four.
    Finish(s);
    thread->mFuncFailed = mFuncFailed;
    mFuncFailed = nullptr;
    thread->SetParameters(this, w, h, path, data, true);
    if (gl) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, thread->GetBuffer());
    }
    mStrLastSaved = ThreadSave_cls::WithExtension(path);
    mpThread[s] = thread;
    if (thread->Run() != wxTHREAD_NO_ERROR)
        MsgBoxExit(nullptr, std::string("Error!"), std::string("Can't create thread"));
    mRingIndex = s + 1 >= kSlotNum ? 0 : s + 1;
    return true;
}

bool ImageIO_cls::SaveImageFromData(int w, int h, const wxString& path, unsigned char* data)
{
    if (data == nullptr || w <= 0 || h <= 0) {
        std::free(data);
        // The caller's handler is for this save only, refused or not.
        std::function<void(const wxString&, const wxString&)> handler = std::move(mFuncFailed);
        mFuncFailed = nullptr;
        const wxString reason = wxString::Format(_("There is no picture to save (%d x %d pixels)."), w, h);
        if (handler)
            handler(path, reason);
        else
            ReportFailure(path, reason);
        return false;
    }
    return StartSave(new ThreadSave_cls(), w, h, path, data, false, 0, 0);
}

bool ImageIO_cls::SaveImageFromGL(int w, int h)
{
    return SaveImageFromGL(w, h, mStrChosen, 0, 0);
}

bool ImageIO_cls::SaveImageFromGL(int w, int h, const wxString& path, int x, int y)
{
    w = SavedWidth(w);
    if (w < 8 || h <= 0) {
        MsgBox(nullptr, wxString::Format(_("The view is too small to save (%d x %d pixels):\n%s"), w, h, path),
               _("Error!"));
        mFuncFailed = nullptr;
        return false;
    }
    return StartSave(new ThreadSave_cls(), w, h, path, nullptr, true, x, y);
}

bool ImageIO_cls::CopyImageFromGLToClipboard(int w, int h, int x, int y)
{
    w = SavedWidth(w);
    if (w < 8 || h <= 0) {
        MsgBox(nullptr, wxString::Format(_("The view is too small to copy (%d x %d pixels)."), w, h), _("Error!"));
        return false;
    }
    auto* data = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * static_cast<size_t>(h) * 3));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, data);
    wxImage image(w, h, data, false);
    image = image.Mirror(false);
    bool ok = false;
    if (wxTheClipboard->Open()) {
        ok = wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
        wxTheClipboard->Close();
    }
    if (!ok)
        MsgBox(nullptr, wxString(_("The image could not be copied to the clipboard.")), _("Error!"));
    return ok;
}

bool ImageIO_cls::SelectFile(const wxString& initialPath, wxWindow*)
{
    static bool guard = false;
    if (guard) {
        guard = false;
        return false;
    }
    guard = true;
    wxFileDialogEX* dialog = GpCFileDialog;
    bool chosen = false;
    if (dialog != nullptr) {
        dialog->SetMessage(_("Select a image file to save"));
        dialog->SetWildcard(kImageWildcard);
        dialog->SetStyle(wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        // The last image's folder, else the folder of the last use (the
        // data's); never a file name to replace.
        dialog->SetInitDirectoryOnly(initialPath.empty() ? wxString() : SplitPathWX_cls(initialPath).GetPathWXStr(3));
        if (dialog->ShowModal() == wxID_OK) {
            mStrChosen = dialog->GetPath();
            chosen = true;
        }
    }
    guard = false;
    return chosen;
}

wxString ImageIO_cls::StereoName(const wxString& path, int eye)
{
    // The folder, the name without its extension and the extension; a dot
    // in a folder's name belongs to the folder.
    const int slash = path.Find('/', true);
    const wxString directory = slash == wxNOT_FOUND ? wxString() : path.Left(static_cast<size_t>(slash));
    const wxString name = slash == wxNOT_FOUND ? path : path.Mid(static_cast<size_t>(slash) + 1);
    const int dot = name.Find('.', true);
    wxString base = dot == wxNOT_FOUND ? name : name.Left(static_cast<size_t>(dot));
    const wxString extension = dot == wxNOT_FOUND ? wxString() : name.Mid(static_cast<size_t>(dot));
    if (base.EndsWith("L") || base.EndsWith("R"))
        base.RemoveLast();
    if (eye == 1)
        base += "L";
    else if (eye == 2)
        base += "R";
    return (slash == wxNOT_FOUND ? wxString() : directory + "/") + base + extension;
}

void ImageIO_cls::SetFilenameStereo(int eye)
{
    mStrChosen = StereoName(mStrChosen, eye);
}
