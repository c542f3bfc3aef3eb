// The upload of a frame as one 3D texture in the three texture formats,
// layer by layer into storage that is made once and refilled.
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <memory>

#include <wx/intl.h>

#include "base/clsMsgBox.h"
#include "filters/clsFilterCtrl.h"
#include "filters/kernels/VoxelWork.h"
#include "preview/clsColoring.h"
#include "volume/clsDF3GL.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

namespace {

// Slots whose user was told that the colouring slot's frame has another
// size; told again once the slot was coloured as asked in between.
bool sbToldColouringSize[DF3SeqCtrl_cls::kSlotCount] = {};

void TellColouringSizeDiffers(int slot)
{
    if (slot < 0 || slot >= DF3SeqCtrl_cls::kSlotCount || sbToldColouringSize[slot])
        return;
    sbToldColouringSize[slot] = true;
    MsgBox(DF3_cls::GetMessageParent(), _("Size of target slot is not the same."), wxString(wxT("warning")));
}

void ForgetColouringSizeTold(int slot)
{
    if (slot >= 0 && slot < DF3SeqCtrl_cls::kSlotCount)
        sbToldColouringSize[slot] = false;
}

} // namespace

bool DF3GL_cls::Upload3D(const TextureSettings_cls& settings, bool force, int* result)
{
    *result = 0;
    TexObjectBind_cls& job = mCTexBind[2];
    const GLsizei nx = static_cast<GLsizei>(GetCurrSize(0));
    const GLsizei ny = static_cast<GLsizei>(GetCurrSize(1));
    const GLsizei nz = static_cast<GLsizei>(GetCurrSize(2));
    const size_t layer = static_cast<size_t>(nx) * static_cast<size_t>(ny);
    glBindTexture(GL_TEXTURE_3D, m3DName);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, GL_CLAMP);
    glPixelStorei(GL_UNPACK_ALIGNMENT, GetUnpackAlignment(static_cast<unsigned int>(nx)));
    const int type = settings.mType;
    const bool c = settings.mbCompress;
    const int64_t bytesPerVoxel = type == 1 ? 2 : type == 2 ? 4 : 1;
    GLenum internal = GL_ALPHA;
    GLenum format = GL_ALPHA;
    unsigned char lum[256];
    unsigned char table[256][4];
    const unsigned char* coloring = nullptr;
    bool mapped = false;
    const DF3_cls* colouredBefore = mpColouredBy;
    const unsigned int versionBefore = mColouredByVersion;
    mpColouredBy = nullptr;
    switch (type) {
    case 0:
        internal = c ? GL_COMPRESSED_ALPHA : GL_ALPHA;
        break;
    case 1:
        internal = c ? GL_COMPRESSED_LUMINANCE_ALPHA : GL_LUMINANCE_ALPHA;
        format = GL_LUMINANCE_ALPHA;
        for (int v = 0; v < 256; ++v)
            lum[v] = GetLuminance(static_cast<unsigned char>(v), settings.mLuminanceFactor);
        break;
    case 2: {
        BuildColorTable(table);
        internal = c ? GL_COMPRESSED_RGBA_S3TC_DXT5_EXT : GL_RGBA;
        format = GL_RGBA;
        const int k = GetPSlot()->GetPFilterCtrl()->GetVolumeDataType();
        bool ownColours = k <= 0;
        if (!ownColours) {
            // Another slot's voxels choose the colour, this frame's the
            // opacity. Asked at every turn: that slot may have moved on in
            // between.
            bool colouringSlotEmpty = true;
            DF3SeqCtrl_cls* ctrl = DF3Sequence_cls::mspCParentCtrlLink;
            if (ctrl != nullptr && k - 1 < DF3SeqCtrl_cls::kSlotCount) {
                DF3Sequence_cls* other = ctrl->GetPDF3Seq(static_cast<unsigned int>(k - 1));
                colouringSlotEmpty = other->GetFileSequenceCount() == 0;
                DF3GL_cls* frame = other->GetPDF3();
                // A frame that could not be read (its reader told the user)
                // gets no voxels until it is read again.
                const bool unreadable = !frame->GetReadStatus() && !frame->GetFilePathWXStr().empty();
                if (!unreadable && frame->GetCurrentTotalSize() == GetCurrentTotalSize()) {
                    coloring = frame->GetPTextureVoxels();
                    // Layers coloured by other voxels are loaded again, so
                    // that the texture never mixes two colourings.
                    if (coloring != nullptr && job.GetDone() != 0 &&
                        (frame != colouredBefore || frame->GetVoxelsVersion() != versionBefore))
                        job.mDone = 0;
                    mpColouredBy = frame;
                    mColouredByVersion = frame->GetVoxelsVersion();
                } else if (unreadable || frame->GetPTextureVoxels() != nullptr) {
                    // Voxels of another size have no voxel to give each of
                    // ours, and an unreadable frame has none: the frame
                    // keeps its own colours (so that the views draw rather
                    // than wait), and the user is told once why a size
                    // differs. The frame is remembered, so that the texture
                    // is made again when that slot moves on or its voxels
                    // come.
                    ownColours = true;
                    if (job.GetDone() != 0 &&
                        (frame != colouredBefore || frame->GetVoxelsVersion() != versionBefore))
                        job.mDone = 0;
                    mpColouredBy = frame;
                    mColouredByVersion = frame->GetVoxelsVersion();
                    if (!unreadable)
                        TellColouringSizeDiffers(GetPSlot()->GetPFilterCtrl()->GetSlotIndex());
                }
            }
            if (coloring == nullptr && !ownColours) {
                *result = colouringSlotEmpty ? 1 : 0;
                return false;
            }
        }
        if (coloring != nullptr || k <= 0)
            ForgetColouringSizeTold(GetPSlot()->GetPFilterCtrl()->GetSlotIndex());
        if (ownColours) {
            // Layers coloured by another slot before are loaded again.
            if (k <= 0 && colouredBefore != nullptr)
                job.mDone = 0;
            // The table becomes the pixel maps, so that GL looks every voxel
            // up while it loads the colour indices.
            GLfloat maps[4][256];
            for (int i = 0; i < 256; ++i)
                for (int ch = 0; ch < 4; ++ch)
                    maps[ch][i] = table[i][ch] / 255.0f;
            glPixelMapfv(GL_PIXEL_MAP_I_TO_R, 256, maps[0]);
            glPixelMapfv(GL_PIXEL_MAP_I_TO_G, 256, maps[1]);
            glPixelMapfv(GL_PIXEL_MAP_I_TO_B, 256, maps[2]);
            glPixelMapfv(GL_PIXEL_MAP_I_TO_A, 256, maps[3]);
            mapped = true;
        }
        break;
    }
    default:
        // Nothing is loaded; the layers are only counted.
        job.mDone = static_cast<unsigned int>(nz);
        mCompressed = 0;
        mTextureBytes = static_cast<int64_t>(GetCurrentTotalSize());
        return true;
    }
    // The filter chain runs once, before the first layer, so that every
    // layer comes from the same voxels.
    const unsigned char* src = nullptr;
    auto voxels = [&]() {
        if (src == nullptr) {
            if (job.GetDone() == 0)
                ProcessXYZData();
            src = GetPTextureVoxels();
        }
        return src;
    };
    // Voxels of layers [z0, z0 + count) as texels of the type.
    // One buffer serves every layer of the turn.
    std::unique_ptr<unsigned char[]> texels;
    size_t texelsCount = 0;
    auto layers = [&](size_t z0, size_t count) -> const void* {
        const unsigned char* v = voxels() + z0 * layer;
        const size_t n = count * layer;
        if (type == 0 || mapped)
            return v;
        if (texelsCount < n) {
            texels = TryAllocateVoxels<unsigned char>(n * static_cast<size_t>(bytesPerVoxel));
            texelsCount = texels ? n : 0;
        }
        if (!texels)
            return nullptr;
        unsigned char* t = texels.get();
        if (type == 1) {
            for (size_t i = 0; i < n; ++i) {
                t[2 * i] = lum[v[i]];
                t[2 * i + 1] = v[i];
            }
        } else {
            const unsigned char* col = coloring + z0 * layer;
            for (size_t i = 0; i < n; ++i) {
                const unsigned char* entry = table[col[i]];
                t[4 * i] = entry[0];
                t[4 * i + 1] = entry[1];
                t[4 * i + 2] = entry[2];
                t[4 * i + 3] = v[i];
            }
        }
        return t;
    };
    // Texels that cannot be made leave the texture unfinished: the next
    // step tries again, and the user is told once.
    static bool sbReportedNoMemory = false;
    auto noTexels = [&]() {
        if (mapped)
            glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
        if (!sbReportedNoMemory) {
            sbReportedNoMemory = true;
            MsgBox(GetMessageParent(),
                   wxString::Format(_("%s\nThere is not enough memory for the texture of %d x %d x %d voxels; "
                                      "it is uploaded when memory is free."),
                                    GetFilePathWXStr(), static_cast<int>(nx), static_cast<int>(ny),
                                    static_cast<int>(nz)),
                   _("Texture Error"));
        }
        return false;
    };
    const GLenum pixels = mapped ? GL_COLOR_INDEX : format;
    if (mapped)
        glPixelTransferi(GL_MAP_COLOR, GL_TRUE);
    if (c) {
        // A compressed texture is built in one piece: GL compresses whole
        // blocks, which single layers do not fill.
        const void* data = layers(0, static_cast<size_t>(nz));
        if (data == nullptr)
            return noTexels();
        glTexImage3D(GL_TEXTURE_3D, 0, internal, nx, ny, nz, 0, pixels, GL_UNSIGNED_BYTE, data);
        m3DStorage = Storage3D_cls{};
        job.mDone = static_cast<unsigned int>(nz);
    } else {
        // The layers are copied one by one within the step's time into the
        // storage made with the name; settings that changed since then
        // need storage of their own first.
        const Storage3D_cls wanted = GetWanted3DStorage(settings);
        if (m3DStorage != wanted)
            MakeStorage3D(wanted);
        for (size_t z = job.GetDone(); z < static_cast<size_t>(nz);) {
            const void* data = layers(z, 1);
            if (data == nullptr)
                return noTexels();
            glTexSubImage3D(GL_TEXTURE_3D, 0, 0, 0, static_cast<GLint>(z), nx, ny, 1, pixels, GL_UNSIGNED_BYTE, data);
            job.mDone = static_cast<unsigned int>(++z);
            if (job.IsResumeConditionSatisfied(force))
                break;
        }
    }
    if (mapped)
        glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
    sbReportedNoMemory = false;
    if (!job.IsFinishConditionSatisfied())
        return true;
    GLint compressed = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_COMPRESSED, &compressed);
    mCompressed = compressed;
    if (compressed == 1) {
        GLint size = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE, &size);
        mTextureBytes = size;
    } else {
        mTextureBytes = static_cast<int64_t>(GetCurrentTotalSize()) * bytesPerVoxel;
    }
    return true;
}

Storage3D_cls DF3GL_cls::GetWanted3DStorage(const TextureSettings_cls& settings) const
{
    Storage3D_cls s;
    if (settings.mbCompress)
        return s;
    switch (settings.mType) {
    case 0:
        s.mInternal = GL_ALPHA;
        s.mBytes = 1;
        break;
    case 1:
        s.mInternal = GL_LUMINANCE_ALPHA;
        s.mBytes = 2;
        break;
    case 2:
        s.mInternal = GL_RGBA;
        s.mBytes = 4;
        break;
    default:
        return s;
    }
    s.mX = static_cast<int>(GetCurrSize(0));
    s.mY = static_cast<int>(GetCurrSize(1));
    s.mZ = static_cast<int>(GetCurrSize(2));
    s.mBytes *= static_cast<int64_t>(GetCurrentTotalSize());
    return s;
}

void DF3GL_cls::MakeStorage3D(const Storage3D_cls& storage)
{
    // A filter without mipmaps first: GL would otherwise make room for all
    // levels.
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The uncompressed formats are their own pixel formats.
    const GLenum format = storage.mInternal;
    glTexImage3D(GL_TEXTURE_3D, 0, static_cast<GLint>(storage.mInternal), storage.mX, storage.mY, storage.mZ, 0, format,
                 GL_UNSIGNED_BYTE, nullptr);
    m3DStorage = storage;
}

void DF3GL_cls::BuildColorTable(unsigned char table[256][4]) const
{
    // The colour is stored complemented: the slices blend it in with the
    // GL_BLEND texture environment.
    const int map = std::max(0, GetPSlot()->GetPFilterCtrl()->GetVolumeColorType());
    for (int i = 0; i < 256; ++i) {
        float rgb[3] = {0.0f, 0.0f, 0.0f};
        GCColoring.GetColor(rgb, static_cast<float>(i) / 255.0f, map, true);
        for (int c = 0; c < 3; ++c) {
            const float v = std::min(1.0f, std::max(0.0f, rgb[c]));
            table[i][c] = static_cast<unsigned char>(255 - static_cast<int>(v * 255.0f));
        }
        table[i][3] = static_cast<unsigned char>(i);
    }
}

bool DF3GL_cls::IsColouringBehind() const
{
    if (mpColouredBy == nullptr || !mbBuilt3D)
        return false;
    const int k = GetPSlot()->GetPFilterCtrl()->GetVolumeDataType();
    DF3SeqCtrl_cls* ctrl = DF3Sequence_cls::mspCParentCtrlLink;
    if (ctrl == nullptr || k <= 0 || k - 1 >= DF3SeqCtrl_cls::kSlotCount)
        return false;
    const DF3GL_cls* frame = ctrl->GetPDF3Seq(static_cast<unsigned int>(k - 1))->GetPDF3();
    return frame != mpColouredBy || frame->GetVoxelsVersion() != mColouredByVersion;
}
