// Spare 3D textures: the textures of frames that were let go, kept with
// their storage so that the next frame of the same size and format refills
// one in place. Making new texture storage is the costly part of a 3D
// upload where the GL driver clears it page by page on fresh memory
// (llvmpipe: hundreds of ms for a 256^3 frame on a virtual machine, against
// a few ms for the copy). The slot controller owns the one pool and bounds
// it by the texture memory limit.
#pragma once

#include <cstdint>
#include <vector>

// The size and internal format a 3D texture's storage was made with. All
// zero: no storage that could be refilled (none yet, or compressed).
struct Storage3D_cls {
    int mX = 0, mY = 0, mZ = 0;
    unsigned int mInternal = 0;
    int64_t mBytes = 0;
    bool IsValid() const { return mInternal != 0 && mBytes > 0; }
    bool operator==(const Storage3D_cls& o) const
    {
        return mX == o.mX && mY == o.mY && mZ == o.mZ && mInternal == o.mInternal;
    }
    bool operator!=(const Storage3D_cls& o) const { return !(*this == o); }
};

class Texture3DPool_cls {
public:
    Texture3DPool_cls() = default;
    // Deletes the spares: needs the GL context the textures were made in.
    ~Texture3DPool_cls();
    Texture3DPool_cls(const Texture3DPool_cls&) = delete;
    Texture3DPool_cls& operator=(const Texture3DPool_cls&) = delete;

    // Whether a spare of that size and format is kept.
    bool Has(const Storage3D_cls& storage) const;
    // A spare name with storage of that size and format, or 0 when none.
    unsigned int Take(const Storage3D_cls& storage);
    // Takes the name over: kept as a spare while the spares stay within the
    // capacity (the oldest make room), deleted otherwise.
    void Give(unsigned int name, const Storage3D_cls& storage);
    // The bytes later gifts may keep.
    void SetCapacity(uint64_t bytes) { mCapacity = bytes; }
    uint64_t GetCapacity() const { return mCapacity; }
    // Deletes the oldest spares until at most that many bytes are kept.
    void Trim(uint64_t bytes);
    // Deletes every spare whose size and format none of the wanted has.
    void KeepOnly(const std::vector<Storage3D_cls>& wanted);
    void Clear() { Trim(0); }

    // New storage: whether GL may make storage of that many bytes now
    // without faulting it in page by page. Each unforced call readies one
    // more piece of heap memory of that size (the driver takes its storage
    // from the heap, which keeps what is freed); a forced call readies all
    // of it. The readied memory is handed back to the heap when this
    // returns true, for the storage that the caller makes next.
    bool PrepareStorage(uint64_t bytes, bool force);
    // Bytes readied per unforced call: about 10 ms on a busy virtual
    // machine.
    static constexpr size_t kPrepareStep = size_t(4) << 20;

    uint64_t GetBytes() const { return mBytes; }
    size_t GetCount() const { return mVSpares.size(); }

private:
    struct Spare_cls {
        unsigned int mName;
        Storage3D_cls mStorage;
    };
    void Drop(size_t index);
    void FreeWarmBlock();

    std::vector<Spare_cls> mVSpares; // oldest first
    uint64_t mBytes = 0;
    uint64_t mCapacity = 0;
    // Heap memory being readied for new storage, and how much of it is.
    unsigned char* mpWarm = nullptr;
    size_t mWarmSize = 0, mWarmDone = 0;
};
