#pragma once
// An output stream into memory that grows by doubling and can seek past
// its end. Image writers that seek ahead (TIFF places its directory after
// the strips) otherwise pad a memory stream one byte at a time, each byte
// moving the whole buffer: minutes for one snapshot.
#include <cstring>
#include <string>

#include <wx/stream.h>

class ByteOutputStream_cls : public wxOutputStream {
public:
    const std::string& GetBytes() const { return mBytes; }
    wxFileOffset GetLength() const override { return static_cast<wxFileOffset>(mBytes.size()); }
    bool IsSeekable() const override { return true; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        if (mPos + size > mBytes.size())
            mBytes.resize(mPos + size);
        if (size > 0)
            std::memcpy(&mBytes[mPos], buffer, size);
        mPos += size;
        return size;
    }
    wxFileOffset OnSysSeek(wxFileOffset pos, wxSeekMode mode) override
    {
        wxFileOffset to = pos;
        if (mode == wxFromCurrent)
            to += static_cast<wxFileOffset>(mPos);
        else if (mode == wxFromEnd)
            to += static_cast<wxFileOffset>(mBytes.size());
        if (to < 0)
            return wxInvalidOffset;
        mPos = static_cast<size_t>(to);
        if (mPos > mBytes.size())
            mBytes.resize(mPos);
        return to;
    }
    wxFileOffset OnSysTell() const override { return static_cast<wxFileOffset>(mPos); }

private:
    std::string mBytes;
    size_t mPos = 0;
};
