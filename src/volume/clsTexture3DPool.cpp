/*
 * Keeps released 3D textures for reuse by a request with equal storage, and readies heap memory
 * ahead of a texture upload. Give hands a texture to the pool and Take hands it back out; mBytes
 * follows each change so that the spares stay within mCapacity. Spares are stored oldest first,
 * which decides what Trim deletes. Deleting textures needs the OpenGL context to be current,
 * including when the pool is destroyed.
 */
#include "volume/clsTexture3DPool.h"

#include <GL/gl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "volume/clsDF3.h"

Texture3DPool_cls::~Texture3DPool_cls()
{
    Clear();
    FreeWarmBlock();
}

bool Texture3DPool_cls::Has(const Storage3D_cls& storage) const
{
    return std::any_of(mVSpares.begin(), mVSpares.end(),
                       [&](const Spare_cls& spare) { return spare.mStorage == storage; });
}

// The caller owns the returned texture, which the pool forgets. A result of 0 means that no spare
// fits and a texture must be created.
unsigned int Texture3DPool_cls::Take(const Storage3D_cls& storage)
{
    if (!storage.IsValid())
        return 0;
    // The newest spare first: its memory is the most likely still cached.
    for (size_t i = mVSpares.size(); i-- > 0;) {
        if (mVSpares[i].mStorage != storage)
            continue;
        const unsigned int name = mVSpares[i].mName;
        mBytes -= static_cast<uint64_t>(mVSpares[i].mStorage.mBytes);
        mVSpares.erase(mVSpares.begin() + static_cast<std::ptrdiff_t>(i));
        return name;
    }
    return 0;
}

void Texture3DPool_cls::Give(unsigned int name, const Storage3D_cls& storage)
{
    if (name == 0)
        return;
    const uint64_t bytes = storage.IsValid() ? static_cast<uint64_t>(storage.mBytes) : 0;
    // A texture of unknown size or larger than the whole pool is deleted at once. This also keeps
    // the subtraction below from wrapping around.
    if (bytes == 0 || bytes > mCapacity) {
        glDeleteTextures(1, &name);
        return;
    }
    // Room is made before the texture is added: with a capacity of 100 and 30 incoming, the spares
    // are cut to 70 or less.
    Trim(mCapacity - bytes);
    mVSpares.push_back({name, storage});
    mBytes += bytes;
}

void Texture3DPool_cls::Trim(uint64_t bytes)
{
    while (mBytes > bytes && !mVSpares.empty())
        Drop(0);
}

void Texture3DPool_cls::KeepOnly(const std::vector<Storage3D_cls>& wanted)
{
    // Runs backwards because Drop erases the entry, which shifts only the ones already visited.
    for (size_t i = mVSpares.size(); i-- > 0;)
        if (std::find(wanted.begin(), wanted.end(), mVSpares[i].mStorage) == wanted.end())
            Drop(i);
}

void Texture3DPool_cls::Drop(size_t index)
{
    glDeleteTextures(1, &mVSpares[index].mName);
    mBytes -= static_cast<uint64_t>(mVSpares[index].mStorage.mBytes);
    mVSpares.erase(mVSpares.begin() + static_cast<std::ptrdiff_t>(index));
}

// Returns true when there is nothing left to prepare, and false when it should be called again for
// the next step. With force set, all steps run in one call.
bool Texture3DPool_cls::PrepareStorage(uint64_t bytes, bool force)
{
    // Larger blocks are mapped anew for the driver whatever was readied.
    if (bytes == 0 || bytes >= DF3_cls::kLargestHeapBlock) {
        FreeWarmBlock();
        return true;
    }
    // Room for the driver's own alignment and bookkeeping.
    const size_t size = static_cast<size_t>(bytes) + (size_t(64) << 10);
    // Another size starts over with a new block; the same size continues at mWarmDone.
    if (mpWarm == nullptr || mWarmSize != size) {
        FreeWarmBlock();
        mpWarm = static_cast<unsigned char*>(std::malloc(size));
        // Preparation only saves time later, so a failed allocation counts as done.
        if (mpWarm == nullptr)
            return true;
        mWarmSize = size;
        mWarmDone = 0;
    }
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // madvise needs page-aligned addresses, so the start is rounded up and the end down. With
    // pages of 4096 bytes, a block from 10000 to 30000 is prepared from 12288 to 28672.
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(mpWarm) + page - 1) / page * page;
    const uintptr_t end = (reinterpret_cast<uintptr_t>(mpWarm) + mWarmSize) / page * page;
    const size_t total = end > begin ? static_cast<size_t>(end - begin) : 0;
    while (mWarmDone < total) {
        const size_t n = std::min(kPrepareStep, total - mWarmDone);
        unsigned char* p = reinterpret_cast<unsigned char*>(begin) + mWarmDone;
        // The kernel fills the pages in one call, far cheaper than a fault
        // per page; where it cannot, every page is touched.
        if (madvise(p, n, MADV_POPULATE_WRITE) != 0)
            for (size_t i = 0; i < n; i += page)
                static_cast<volatile unsigned char*>(p)[i] = 0;
        mWarmDone += n;
        if (!force && mWarmDone < total)
            return false;
    }
    // The block goes back to the heap with its pages already filled, where a following allocation
    // of similar size can pick them up.
    FreeWarmBlock();
    return true;
}

void Texture3DPool_cls::FreeWarmBlock()
{
    std::free(mpWarm);
    mpWarm = nullptr;
    mWarmSize = 0;
    mWarmDone = 0;
}
