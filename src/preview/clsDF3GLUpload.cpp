// The upload of a frame as one 3D texture in the three texture formats.
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <memory>
#include <new>

#include "filters/clsFilterCtrl.h"
#include "preview/clsColoring.h"
#include "preview/clsDF3GL.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

// Returns false in one case: type 2 is to be coloured by another slot and that slot's voxels can't
// be used. *result is then 1 when the slot is missing or has no files, 0 when it has files but
// doesn't fit. On that path the texture image, mCompressed and mTextureBytes keep their old
// values. The texture stays bound on return.
bool DF3GL_cls::Upload3D(const TextureSettings_cls& settings, int* result)
{
    *result = 0;
    const GLsizei nx = static_cast<GLsizei>(GetCurrSize(0));
    const GLsizei ny = static_cast<GLsizei>(GetCurrSize(1));
    const GLsizei nz = static_cast<GLsizei>(GetCurrSize(2));
    const size_t n = static_cast<size_t>(GetCurrentTotalSize());
    glBindTexture(GL_TEXTURE_3D, m3DName);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, GL_CLAMP);
    // The arrays below hold rows without padding. With GL's default alignment of 4, a row of 6
    // bytes would be read as 8 and the picture would shear. An alignment that divides nx also
    // divides the 2 * nx and 4 * nx byte rows of the other formats.
    glPixelStorei(GL_UNPACK_ALIGNMENT, GetUnpackAlignment(static_cast<unsigned int>(nx)));
    // Comes before the voxel pointer is fetched, so that src is never a pointer from before this
    // call.
    ProcessXYZData();
    const unsigned char* src = GetPTextureVoxels();
    const bool c = settings.mbCompress;
    int64_t bytesPerVoxel = 1;
    switch (settings.mType) {
    case 0:
        glTexImage3D(GL_TEXTURE_3D, 0, c ? GL_COMPRESSED_ALPHA : GL_ALPHA, nx, ny, nz, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                     src);
        break;
    case 1: {
        bytesPerVoxel = 2;
        std::unique_ptr<unsigned char[]> texels(new (std::nothrow) unsigned char[2 * n]);
        if (!texels)
            break;
        // Luminance depends on the byte value alone, so it is worked out 256 times here instead of
        // once per voxel.
        unsigned char lum[256];
        for (int v = 0; v < 256; ++v)
            lum[v] = GetLuminance(static_cast<unsigned char>(v), settings.mLuminanceFactor);
        for (size_t i = 0; i < n; ++i) {
            texels[2 * i] = lum[src[i]];
            texels[2 * i + 1] = src[i];
        }
        glTexImage3D(GL_TEXTURE_3D, 0, c ? GL_COMPRESSED_LUMINANCE_ALPHA : GL_LUMINANCE_ALPHA, nx, ny, nz, 0,
                     GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, texels.get());
        break;
    }
    case 2: {
        bytesPerVoxel = 4;
        unsigned char table[256][4];
        BuildColorTable(table);
        const GLenum internal = c ? GL_COMPRESSED_RGBA_S3TC_DXT5_EXT : GL_RGBA;
        // 0 or less colours the frame by its own voxels; a positive k names slot k - 1, so 3 reads
        // slot 2.
        const int k = GetPSlot()->GetPFilterCtrl()->GetVolumeDataType();
        if (k <= 0) {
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
            glPixelTransferi(GL_MAP_COLOR, GL_TRUE);
            glTexImage3D(GL_TEXTURE_3D, 0, internal, nx, ny, nz, 0, GL_COLOR_INDEX, GL_UNSIGNED_BYTE, src);
            // Mapping is global GL state: left on, later RGBA uploads would also go through pixel
            // maps.
            glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
            break;
        }
        // Another slot's voxels choose the colour, this frame's the opacity.
        const unsigned char* coloring = nullptr;
        // Stays true when there is no controller or k - 1 is out of range, so both are reported
        // like a slot without files.
        bool colouringSlotEmpty = true;
        DF3SeqCtrl_cls* ctrl = DF3Sequence_cls::mspCParentCtrlLink;
        if (ctrl != nullptr && k - 1 < DF3SeqCtrl_cls::kSlotCount) {
            DF3Sequence_cls* other = ctrl->GetPDF3Seq(static_cast<unsigned int>(k - 1));
            colouringSlotEmpty = other->GetFileSequenceCount() == 0;
            DF3GL_cls* frame = other->GetPDF3();
            // One index walks both voxel arrays in the loop below, so their counts must match.
            if (frame->GetCurrentTotalSize() == GetCurrentTotalSize())
                coloring = frame->GetPTextureVoxels();
        }
        if (coloring == nullptr) {
            *result = colouringSlotEmpty ? 1 : 0;
            return false;
        }
        std::unique_ptr<unsigned char[]> texels(new (std::nothrow) unsigned char[4 * n]);
        if (!texels)
            break;
        for (size_t i = 0; i < n; ++i) {
            const unsigned char* entry = table[coloring[i]];
            texels[4 * i] = entry[0];
            texels[4 * i + 1] = entry[1];
            texels[4 * i + 2] = entry[2];
            texels[4 * i + 3] = src[i];
        }
        glTexImage3D(GL_TEXTURE_3D, 0, internal, nx, ny, nz, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.get());
        break;
    }
    default:
        break;
    }
    // GL is asked because a compressed internal format is only a request. The size query below is
    // valid only for an image that really is compressed.
    GLint compressed = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_COMPRESSED, &compressed);
    mCompressed = compressed;
    if (compressed == 1) {
        GLint size = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE, &size);
        mTextureBytes = size;
    } else {
        // Widened before multiplying: 1024 * 1024 * 1024 voxels of 4 bytes make 4294967296, just
        // too many for 32 bits.
        mTextureBytes = static_cast<int64_t>(GetCurrentTotalSize()) * bytesPerVoxel;
    }
    return true;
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
            // The clamp above keeps the result within a byte. For example, 0.25 gives 63.75, cut
            // to 63 and stored as 192, while 1.0 is stored as 0.
            table[i][c] = static_cast<unsigned char>(255 - static_cast<int>(v * 255.0f));
        }
        // Opacity is the voxel value itself and is not complemented, which matches the path that
        // takes alpha straight from src.
        table[i][3] = static_cast<unsigned char>(i);
    }
}
