// One slot's filter chain.
//
// Only the part the volume frames use is declared here. The chain holds no
// filters yet, so it has no processing steps, its status never changes and
// processing passes the voxels through (blended with the second source when
// asked).
#pragma once

#include <wx/string.h>

class DF3Sequence_cls;
class FilterBase_cls;

class FilterCtrl_cls {
public:
    explicit FilterCtrl_cls(DF3Sequence_cls* owner) : mpOwner(owner) {}
    FilterCtrl_cls(const FilterCtrl_cls&) = delete;
    FilterCtrl_cls& operator=(const FilterCtrl_cls&) = delete;

    DF3Sequence_cls* GetPOwner() const { return mpOwner; }
    // Number of processing steps of the chain.
    int CountDataFilterNumber() const { return 0; }
    // Whether the chain's status for that frame changed since it last ran.
    bool IsReprocessRequired(int dataIndex, double remappedIndex, FilterBase_cls* filter) const;
    // Runs the chain over one frame of 8-bit voxels from src (blended with
    // src2 by factor when blend is set) into dst.
    void ProcessXYZData(unsigned char* dst, const unsigned char* src, const unsigned int sizes[3], bool blend,
                        float factor, const unsigned char* src2);

    FilterBase_cls* GetPFilterBase(int) const { return nullptr; }
    wxString SerializeConf() { return wxString(); }
    int GetVolumeValidity() const { return 0; }
    int GetVolumeColorType() const { return -1; }
    int GetVolumeDataType() const { return 0; }
    double GetVolumeParameter(int) const { return 0.0; }
    float GetVolumeColor(int) const { return 1.0f; }

private:
    DF3Sequence_cls* mpOwner;
};
