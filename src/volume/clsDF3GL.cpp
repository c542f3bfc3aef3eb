/*
 * Turns a frame's voxels into GL textures and takes them down again, in turns short enough for
 * idle time or forced to the end in one call. A frame passes through generation, upload and
 * deletion in that order, and each stage keeps three jobs, one per axis, whose mDone carries the
 * place from one call to the next. The choice between one 3D texture and stacks of 2D layers is
 * made when a generation starts and steers the later stages too. Storage for 3D textures is
 * exchanged with a pool owned by the slot controller. Generation, upload and deletion need a
 * current GL context.
 */
#include "volume/clsDF3GL.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include <wx/intl.h>

#include "widgets/clsPreference.h"
#include "base/clsFatal.h"
#include "base/clsMsgBox.h"
#include "preview/clsPreviewProperty.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

Preference_cls* DF3GL_cls::mspCPreferenceLink = nullptr;
DF3SeqCtrl_cls* DF3GL_cls::mspCDF3SeqCtrlLink = nullptr;
double DF3GL_cls::msBoxScaleX = 1.0;
double DF3GL_cls::msBoxScaleY = 1.0;
double DF3GL_cls::msBoxScaleZ = 1.0;
std::vector<DF3GL_cls*> DF3GL_cls::msVpDF3GL;
std::vector<double> DF3GL_cls::msVAlpha;

namespace {
// Brackets the GL state an upload or deletion changes.
class GLStateGuard {
public:
    // The server stack covers the texture bindings, but pixel store modes such as the unpack
    // alignment are client state and need the second push.
    GLStateGuard()
    {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    }
    ~GLStateGuard()
    {
        glPopClientAttrib();
        glPopAttrib();
    }
    // A copy would pop both attribute stacks a second time.
    GLStateGuard(const GLStateGuard&) = delete;
    GLStateGuard& operator=(const GLStateGuard&) = delete;
};

template <class Job> bool AllFinished(const Job (&jobs)[3])
{
    return jobs[0].IsFinished() && jobs[1].IsFinished() && jobs[2].IsFinished();
}
// The three jobs of a kind are initialized, finalized and cleared together, so a kind counts as
// running when all of its jobs are.
template <class Job> bool AllInProgress(const Job (&jobs)[3])
{
    return jobs[0].IsInProgress() && jobs[1].IsInProgress() && jobs[2].IsInProgress();
}
template <class Job> bool AllFinishCondition(Job (&jobs)[3])
{
    return jobs[0].IsFinishConditionSatisfied() && jobs[1].IsFinishConditionSatisfied() &&
           jobs[2].IsFinishConditionSatisfied();
}
} // namespace

DF3GL_cls::DF3GL_cls(DF3Sequence_cls* slot) : DF3_cls(slot)
{
    LinkJobs();
}

// The copy takes over no texture names or job progress from the other frame; shared names would be
// deleted twice. The jobs must point at the new frame, hence the fresh links.
DF3GL_cls::DF3GL_cls(const DF3GL_cls& other) : DF3_cls(other)
{
    LinkJobs();
}

DF3GL_cls::~DF3GL_cls()
{
    // A forced deletion with keep clears the generation jobs but leaves the 3D name in place. This
    // test then fails, and the test below is what returns that name.
    if (IsTexObjectGenFinished())
        DeleteTexObjects(true, false);
    if (mbKept3DName && m3DName != 0)
        GiveBack3DName();
}

void DF3GL_cls::LinkJobs()
{
    for (int a = 0; a < 3; ++a) {
        mCTexGen[a].mpC = this;
        mCTexBind[a].mpC = this;
        mCTexDelete[a].mpC = this;
    }
}

void DF3GL_cls::InitializeStaticMembers(wxWindow* parent, DF3SeqCtrl_cls* ctrl, Preference_cls* preferences)
{
    // The preview settings are created on the first call, while the two links are replaced on
    // every call.
    if (DF3_cls::mspCProperty == nullptr)
        DF3_cls::mspCProperty = new PreviewProperty_cls(parent, ctrl);
    mspCDF3SeqCtrlLink = ctrl;
    mspCPreferenceLink = preferences;
}

void DF3GL_cls::SetBoxScale(double x, double y, double z)
{
    msBoxScaleX = x;
    msBoxScaleY = y;
    msBoxScaleZ = z;
}

// GL takes each source row to start at a multiple of the alignment, so the value must divide the
// row length or the rows would be read skewed. 12 voxels give 4, 6 give 2 and 7 give 1. A divisor
// of x also divides x times the bytes per voxel, so the result holds for wider texels too.
int DF3GL_cls::GetUnpackAlignment(unsigned int x)
{
    if (x % 8 == 0)
        return 8;
    if (x % 4 == 0)
        return 4;
    if (x % 2 == 0)
        return 2;
    return 1;
}

unsigned char DF3GL_cls::GetLuminance(unsigned char v, double factor)
{
    // A factor above 1 would carry the product past a byte.
    const double l = (255 - v) * factor;
    // Written as a negated comparison so that a NaN product also ends here, before the cast. The
    // scale is inverted: with factor 0.5 a voxel of 55 gives 100 and one of 255 gives 0; with
    // factor 2 the 55 gives 400, held at 255.
    if (!(l > 0.0))
        return 0;
    return l >= 255.0 ? 255 : static_cast<unsigned char>(l);
}

// ------------------------------------------------------------- states

bool DF3GL_cls::IsTexObjectGenFinished() const { return AllFinished(mCTexGen); }
bool DF3GL_cls::IsTexObjectGenInProcess() const { return AllInProgress(mCTexGen); }
bool DF3GL_cls::IsTexObjectGenFinishConditionSatisfied() { return AllFinishCondition(mCTexGen); }
bool DF3GL_cls::IsTexObjectBindFinished() const { return AllFinished(mCTexBind); }
bool DF3GL_cls::IsTexObjectBindInProgress() const { return AllInProgress(mCTexBind); }
bool DF3GL_cls::IsTexObjectBindFinishConditionSatisfied() { return AllFinishCondition(mCTexBind); }
bool DF3GL_cls::IsTexObjectDeleteFinished() const { return AllFinished(mCTexDelete); }
bool DF3GL_cls::IsTexObjectDeleteInProgress() const { return AllInProgress(mCTexDelete); }
bool DF3GL_cls::IsTexObjectDeleteFinishConditionSatisfied() { return AllFinishCondition(mCTexDelete); }

// Generation weighs 18 per axis and upload 15, together 99, so 100 is reached through the finished
// test alone. With the generation jobs at 100 and the upload jobs at 50 the sum is 54 + 21 = 75. A
// running deletion counts down from 100 towards 1.
int DF3GL_cls::GetTextureBindPercent() const
{
    int sum = 0;
    if (IsTexObjectDeleteInProgress()) {
        for (const TexObjectDelete_cls& job : mCTexDelete)
            sum += 33 * job.GetPercent() / 100;
        return 100 - sum;
    }
    if (IsTexObjectBindFinished())
        return 100;
    for (const TexObjectGen_cls& job : mCTexGen)
        sum += 18 * job.GetPercent() / 100;
    for (const TexObjectBind_cls& job : mCTexBind)
        sum += 15 * job.GetPercent() / 100;
    return sum;
}

uint64_t DF3GL_cls::GetAllocatedTextureKB() const
{
    if (!IsTexObjectGenFinished() && !IsTexObjectGenInProcess())
        return 0;
    if (mbBuilt3D)
        return static_cast<uint64_t>(mTextureBytes) / 1024;
    // Layers are reckoned as three stacks of one byte per voxel: 256 x 256 x 256 voxels give 49152
    // KB.
    return GetCurrentTotalSize() * 3 / 1024;
}

// --------------------------------------------------------- settings

TextureSettings_cls DF3GL_cls::GetTextureSettings()
{
    // Before the static links are set the defaults stand: 2D layers, alpha type, factor 1, no
    // compression.
    TextureSettings_cls s;
    if (const PreviewProperty_cls* p = DF3_cls::mspCProperty) {
        s.mbUse3D = p->IsUse3DTexture();
        s.mType = static_cast<int>(p->GetTextureType());
        s.mLuminanceFactor = p->GetLuminanceFactor();
    }
    if (mspCPreferenceLink)
        s.mbCompress = mspCPreferenceLink->mCCompressTexture.mValue == 1;
    return s;
}

bool DF3GL_cls::CheckSizeLimit(bool use3D)
{
    GLint limit = 0;
    glGetIntegerv(use3D ? GL_MAX_3D_TEXTURE_SIZE : GL_MAX_TEXTURE_SIZE, &limit);
    const unsigned int x = GetCurrSize(0), y = GetCurrSize(1), z = GetCurrSize(2);
    // Every side of the box is also a side of some layer, so the largest one decides in 2D mode as
    // well. A limit of 0 means the query gave nothing, and the frame is let through.
    const unsigned int largest = std::max(x, std::max(y, z));
    if (limit <= 0 || largest <= static_cast<unsigned int>(limit))
        return true;
    // Every frame of a sequence has the same size: one message per size.
    static unsigned int reported[4] = {0, 0, 0, 0};
    // The limit belongs to the key because the 2D and 3D limits can differ for the same box.
    const unsigned int key[4] = {x, y, z, static_cast<unsigned int>(limit)};
    if (!std::equal(key, key + 4, reported)) {
        std::copy(key, key + 4, reported);
        MsgBox(GetMessageParent(),
               wxString::Format(_("%s\nThe frame of %u x %u x %u voxels is larger than this GL's %s texture "
                                  "limit of %d per side; it is not drawn."),
                                GetFilePathWXStr(), x, y, z, use3D ? "3D" : "2D", static_cast<int>(limit)),
               _("Texture Error"));
    }
    return false;
}

// ------------------------------------------------------------ generate

bool DF3GL_cls::GenerateTexObjects(bool force, bool keep)
{
    // Cleared jobs mark a new generation. Later turns skip this block, so a setting changed
    // halfway cannot mix the two modes in one frame.
    if (mCTexGen[0].IsCleared() && mCTexGen[1].IsCleared() && mCTexGen[2].IsCleared()) {
        // A fresh generation takes the current mode; the frame keeps it
        // until its textures are deleted.
        mbBuilt3D = GetTextureSettings().mbUse3D;
        mbTooLarge = !CheckSizeLimit(mbBuilt3D);
        mTextureBytes = 0;
        mCompressed = 0;
    }
    // Without its stacks a frame of layers has its z layers alone.
    const bool zOnly = !mbBuilt3D && IsXYUnavailable();
    if (!mbBuilt3D && !mbTooLarge && !zOnly)
        BTH_ASSERT(IsAllocatedXY() && IsXYConstructFinished(), "IsAllocatedXY() && IsXYConstructFinished()");
    // Ending the open deletion clears the generation jobs, which the assertion below demands.
    if (IsTexObjectDeleteInProgress())
        DeleteTexObjects(true, false);
    BTH_ASSERT(!IsTexObjectGenFinished(), "IsTexObjectGenFinished() == 0");
    mTexAge = 0;
    // A job with total 0 has no names to make. That is how a frame too large for GL, or the x and
    // y axes of a frame without stacks, gets through the stages without textures.
    for (int a = 0; a < 3; ++a)
        mCTexGen[a].Initialize(mbTooLarge || (zOnly && a < 2) ? 0 : GetCurrSize(a));
    bool stop = false;
    for (int a = 0; a < 3 && !stop; ++a) {
        TexObjectGen_cls& job = mCTexGen[a];
        std::vector<unsigned int>& names = mVSliceNames[a];
        if (job.mDone == 0)
            names.resize(job.GetTotal(), 0);
        // The time test comes after the step, so each turn makes progress however little time is
        // left. In 3D mode the entries are merely counted; the single name is made further down.
        for (size_t i = job.mDone; i < names.size();) {
            if (!mbBuilt3D)
                glGenTextures(1, &names[i]);
            job.mDone = static_cast<unsigned int>(++i);
            if (job.IsResumeConditionSatisfied(force)) {
                stop = true;
                break;
            }
        }
    }
    if (!IsTexObjectGenFinishConditionSatisfied())
        return false;
    const bool make3D = mbBuilt3D && !mbTooLarge;
    // A forced redraw of the current frame refills the very texture kept by the deletion before
    // it, without a trip through the pool.
    const bool takeOver = make3D && force && keep && mbKept3DName;
    if (make3D && !takeOver) {
        // New storage is readied over the idle calls before GL makes it in
        // one piece.
        const Storage3D_cls wanted = GetWanted3DStorage(GetTextureSettings());
        Texture3DPool_cls* pool = GetTexturePool();
        // A kept name with the right storage counts as reuse because it is given to the pool
        // below, just before the pool is asked for one.
        const bool reuse = (pool && pool->Has(wanted)) || (mbKept3DName && m3DStorage == wanted);
        // Returning here leaves the generation jobs unfinalized with all their steps counted, so
        // the next call passes the loops and asks the pool again.
        if (wanted.IsValid() && !reuse && pool && !pool->PrepareStorage(static_cast<uint64_t>(wanted.mBytes), force))
            return false;
    }
    // The deletion jobs are still finalized from the last round and must be cleared for the next
    // deletion.
    for (int a = 0; a < 3; ++a) {
        mCTexDelete[a].Clear();
        mCTexGen[a].Finalize();
    }
    // A name kept for the current frame that this generation does not take
    // over would otherwise be lost with its memory.
    if (mbKept3DName && !takeOver && m3DName != 0)
        GiveBack3DName();
    mbKept3DName = false;
    if (make3D) {
        const Storage3D_cls wanted = GetWanted3DStorage(GetTextureSettings());
        if (!takeOver) {
            Texture3DPool_cls* pool = GetTexturePool();
            m3DName = pool ? pool->Take(wanted) : 0;
            if (m3DName != 0) {
                m3DStorage = wanted;
            } else {
                glGenTextures(1, &m3DName);
                // An empty description differs from any valid wanted storage, so the test below
                // makes storage for the new name.
                m3DStorage = Storage3D_cls{};
            }
        }
        // The storage is made with the name, so that the upload steps only
        // copy layers into it.
        if (wanted.IsValid() && m3DStorage != wanted) {
            GLStateGuard guard;
            glBindTexture(GL_TEXTURE_3D, m3DName);
            MakeStorage3D(wanted);
        }
        if (m3DStorage.IsValid())
            mTextureBytes = m3DStorage.mBytes;
    }
    mTexAge = 1;
    return true;
}

// -------------------------------------------------------------- upload

bool DF3GL_cls::BindTexObjects(bool force)
{
    // A frame drawn from its z layers alone has no x or y names and needs no stacks; any other
    // frame of layers would read from missing or half-built ones.
    if (!mbBuilt3D && !mbTooLarge && mVSliceNames[0].size() + mVSliceNames[1].size() > 0)
        BTH_ASSERT(IsAllocatedXY() && IsXYConstructFinished(), "IsAllocatedXY() && IsXYConstructFinished()");
    BTH_ASSERT(IsTexObjectGenFinished(), "IsTexObjectGenFinished() == 1");
    // The totals come from the names made, not from the box, so the upload matches what generation
    // decided.
    for (int a = 0; a < 3; ++a)
        mCTexBind[a].Initialize(static_cast<unsigned int>(mVSliceNames[a].size()));
    GLStateGuard guard;
    // Layer rows are as long as the layer is wide, whatever that is.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const unsigned char* sources[3] = {GetPXAxis(), GetPYAxis(), GetPRaw()};
    const bool make3D = mbBuilt3D && !mbTooLarge;
    bool stop = false;
    for (int a = 0; a < 3 && !stop; ++a) {
        TexObjectBind_cls& job = mCTexBind[a];
        if (make3D && a == 2) {
            // The z job loads the 3D texture; the x and y jobs only count.
            int result = 0;
            // Leaving here skips Finalize, so the upload stays unfinished even when true is
            // returned to let the caller go on.
            if (!Upload3D(GetTextureSettings(), force, &result))
                return result != 0;
            break;
        }
        const size_t s = GetCurrSizeS(a), t = GetCurrSizeT(a);
        for (size_t i = job.mDone; i < mVSliceNames[a].size();) {
            if (!mbBuilt3D) {
                glBindTexture(GL_TEXTURE_2D, mVSliceNames[a][i]);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
                // Layer i starts i * s * t bytes into its buffer: with layers of 100 x 80, layer 3
                // starts at 24000. The texture holds opacity alone, one byte per voxel. GL copies
                // the data during the call.
                glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, static_cast<GLsizei>(s), static_cast<GLsizei>(t), 0,
                             GL_ALPHA, GL_UNSIGNED_BYTE, sources[a] + i * s * t);
            }
            job.mDone = static_cast<unsigned int>(++i);
            if (job.IsResumeConditionSatisfied(force)) {
                stop = true;
                break;
            }
        }
    }
    if (!IsTexObjectBindFinishConditionSatisfied())
        return false;
    for (TexObjectBind_cls& job : mCTexBind)
        job.Finalize();
    return true;
}

// -------------------------------------------------------------- delete

void DF3GL_cls::DeleteNames(bool keep3D)
{
    // The kept name stays in m3DName together with its storage description until the next
    // generation takes it over or gives it back.
    if (keep3D) {
        mbKept3DName = true;
    } else if (m3DName != 0) {
        GiveBack3DName();
        mbKept3DName = false;
    }
}

void DF3GL_cls::GiveBack3DName()
{
    if (Texture3DPool_cls* pool = GetTexturePool())
        pool->Give(m3DName, m3DStorage);
    else
        glDeleteTextures(1, &m3DName);
    // Name and description are reset so that a later call cannot hand out or delete the same
    // texture again.
    m3DName = 0;
    m3DStorage = Storage3D_cls{};
}

Texture3DPool_cls* DF3GL_cls::GetTexturePool()
{
    DF3SeqCtrl_cls* ctrl = DF3Sequence_cls::mspCParentCtrlLink;
    return ctrl ? ctrl->GetPTexturePool() : nullptr;
}

bool DF3GL_cls::DeleteTexObjects(bool force, bool keep)
{
    // A half-made generation is first run to its end, so that deletion deals with a complete set
    // of names. The two functions do not call each other in a circle, because a deletion starts
    // only after generation has finished.
    if (IsTexObjectGenInProcess()) {
        GenerateTexObjects(true, false);
        force = true;
    }
    // With nothing generated there is nothing to delete. The dirty mark can go too, since the next
    // generation builds from the voxels anyway.
    if (!IsTexObjectGenFinished()) {
        mTexAge = 0;
        Clean();
        return true;
    }
    for (int a = 0; a < 3; ++a)
        mCTexDelete[a].Initialize(static_cast<unsigned int>(mVSliceNames[a].size()));
    {
        GLStateGuard guard;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        bool stop = false;
        for (int a = 0; a < 3 && !stop; ++a) {
            TexObjectDelete_cls& job = mCTexDelete[a];
            for (size_t i = job.mDone; i < mVSliceNames[a].size();) {
                // In 3D mode the entries are counted without touching GL, as slice names left from
                // an earlier round of layers may still stand in the vector.
                if (!mbBuilt3D && mVSliceNames[a][i] != 0)
                    glDeleteTextures(1, &mVSliceNames[a][i]);
                job.mDone = static_cast<unsigned int>(++i);
                if (job.IsResumeConditionSatisfied(force)) {
                    stop = true;
                    break;
                }
            }
        }
    }
    if (!IsTexObjectDeleteFinishConditionSatisfied())
        return false;
    // The 3D name is kept only for a forced deletion of the current frame, where a rebuild can
    // take it over; otherwise it is given back for other frames to use.
    if (mbBuilt3D)
        DeleteNames(force && keep && m3DName != 0);
    // Clearing the generation jobs is what makes the next generation read the settings and the
    // size limit afresh. This waits until all names are gone, because the mode chosen then also
    // steers the deletion.
    for (int a = 0; a < 3; ++a) {
        mCTexGen[a].Clear();
        mCTexBind[a].Clear();
        mCTexDelete[a].Finalize();
    }
    mbTooLarge = false;
    Clean();
    return true;
}
