// An animated parameter: an N-dimensional vector of doubles that varies over
// the normalised scene time t in [0, 1], given by a time-ordered list of key
// frames and the interpolation type of each interval.
//
// Every edit of the keys through the undoable operations is recorded on
// GCUndoList; a parameter with a slave repeats each edit on the slave, and
// one undo or redo step covers both. The ExecCommand operations apply the
// same changes without recording them.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include <wx/string.h>

#include "animation/clsKeyFrame.h"
#include "animation/clsParamGL.h"
#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"

class GLGuides_cls;
class PositionAndDirection_cls;

class Parameters_cls : public ParamGL_cls {
public:
    Parameters_cls(unsigned int n, const std::wstring& name);
    // Copies everything and takes over the source's place: the source's
    // master and slave link to the copy from now on, and every registry
    // entry that pointed to the source points to the copy.
    Parameters_cls(const Parameters_cls& other);
    // Moving would have to re-point the partners and the registry just like
    // copying; containers copy instead.
    Parameters_cls(Parameters_cls&&) = delete;
    // Assignment is CopyFromP.
    Parameters_cls& operator=(const Parameters_cls&) = delete;
    Parameters_cls& operator=(Parameters_cls&&) = delete;
    ~Parameters_cls();

    // Assignment from another parameter: name, settings, colours, camera
    // flag, master and slave pointers (as they are), value buffer and keys.
    // Labels and the registry are left alone.
    void CopyFromP(const Parameters_cls* other);
    // Registers the five settings again, each with its current value.
    void DefineConfList();
    void SetSlaveParam(Parameters_cls* p);
    void SetMasterParam(Parameters_cls* p) { mpCMaster = p; }

    unsigned int GetDimension() const { return mDimension; }
    bool IsTimeDependent() const { return mCTimeDepend.mValue; }

    // ---- statics ----
    static void SetFrameNumber(int n, unsigned int step);
    static void SetCurrentDoubleIndex(double t) { msCurrentDoubleIndex = t; }
    // Snaps t to the nearest frame of n frames (0: msFrameNumber).
    static double Quantize(double t, unsigned int n);
    // Multiplies the key times of every registered parameter by a / b.
    static void RemapKeyFrameAll(int a, int b);
    void RemapKeyFrame(int a, int b);

    // ---- evaluation ----
    // Writes the value at t into the current value buffer and returns it.
    // A tolerance of 0 means msResolution.
    double* GetPInterpolatedValue(double t, double tolerance = 0.0);
    void CalcInterpolateLinear(double x, unsigned int i);
    void CalcInterpolateHermite(double x, unsigned int i);
    void CalcInterpolateStep(double x, unsigned int i);
    // Recomputes the tangents of HERMITE (AUTO) and (SEMIAUTO) keys.
    void AdjustAutoControl();
    // Sorts the slave's keys, then this parameter's, stably by time.
    void SortKey();
    void CalcVelocity(int i, int j, double* out) const;
    // Fills key as the key the curve would have at t.
    void SetKeyToValueAt(KeyFrame_cls* key, double t);
    // A key that will overwrite the one at t keeps that key's selection and
    // the tangent data the user gave it: the scale of a HERMITE (SEMIAUTO)
    // key, both tangents of a HERMITE key, when the types agree.
    void KeepOverwrittenKeyData(KeyFrame_cls* key, double t) const;

    // ---- key queries ----
    unsigned int GetKeyNumber() const { return static_cast<unsigned int>(mVCKeyFrame.size()); }
    bool IsKeyFrame(double t, double tolerance) const;
    int GetKeyFrameIndexFromDouble(double t, double tolerance, bool nearest) const;
    int GetKeyFrameIndexToInsert(double t, double tolerance) const;
    int CheckOverWrite(double t, double tolerance) const;
    // Whether SetKey with key (and the same tolerance) would change nothing
    // the curve or the key dialog shows: the key it overwrites has key's
    // time, type and values, the tangents the curve does not derive again
    // and, for HERMITE (SEMIAUTO), the scale. The selection is not compared.
    bool HoldsKey(const KeyFrame_cls& key, double tolerance = 0.0) const;
    double GetNextKeyPosDoubleIndex(double t, double tolerance) const;
    double GetPrevKeyPosDoubleIndex(double t, double tolerance) const;
    int GetAdjacentKey(double t, int direction) const;
    unsigned int GetInterpTypeFromDouble(double t) const;
    int OnWhichKeyFrame(double t, double tolerance);
    int GetSelectedKeyNum() const;
    int GetSelectedKeyIndex() const;
    double GetKeyFrameDoubleIndex(unsigned int i) const;
    double* GetPKeyFrameValue(unsigned int i);
    double* GetPKeyFrameValueD1(unsigned int i);
    double* GetPKeyFrameValueD2(unsigned int i);
    void SetSnippingTag(std::vector<bool>& tags, int n) const;

    // ---- undoable edits ----
    void SetKey(const KeyFrame_cls& key, const KeyFrame_cls& slaveKey, double tolerance = 0.0);
    void InsertKey(double t, const double* values);
    bool SetKeyIfChanged(double t, bool force = false);
    bool DeleteKey(double t, double tolerance);
    bool DeleteSelectedKey();
    // 0 nothing moved, 1 moved, 3 moved onto another key (one key fewer).
    int MoveKey(int i, double dt, unsigned int frames, bool nested);
    bool MoveTimeSelectedKey(double dt);
    void RemapKeys(double factor);
    // RemapKeys over a set of parameters that may name one twice, or a
    // partner besides the parameter it moves with: nothing when this
    // parameter's keys were moved already; the partners' keys move with
    // the first of them. moved collects what was moved.
    void RemapKeysOnce(double factor, std::vector<const Parameters_cls*>& moved);
    void SetKeyType(unsigned int i, unsigned int type);
    void SetKeyTypeMulti(unsigned int type);
    void InitSet(const double* values);
    void SetTimeDependent(bool on, bool nested);
    void CopyParameterFromP(const Parameters_cls* source, bool nested);

    // ---- raw edits (not recorded) ----
    void ExecCommandInitSet(const double* values);
    void ExecCommandSetKey(const KeyFrame_cls& key);
    void ExecCommandSetKey(double t, const double* values, unsigned int type, const double* d1,
                           const double* d2);
    void ExecCommandOvwtKey(unsigned int i, const KeyFrame_cls& key);
    void ExecCommandDeleteKey(int i);
    void ExecCommandMoveKey(double from, double to, double tolerance);
    void ExecCommandSetKeyType(unsigned int i, unsigned int type);
    void ExecCommandSetKeyTypeMulti(unsigned int count, const unsigned int* indices,
                                    const unsigned int* types);
    void ExecCommandTimeDependent(bool on);
    // Gives key i the tangent arrays of key (same dimension); no tangent
    // recomputation.
    void RestoreTangents(unsigned int i, const KeyFrame_cls& key);

    // ---- text and clipboard (clsParametersText.cpp) ----
    // The parameter block: header, the five settings, key count, key lines.
    wxString Serialize();
    // Reads the rest of the block from the stream when the line holds this
    // parameter's header; otherwise nothing happens.
    void ReadStrLine(std::wistream& stream, const std::wstring& line);
    // The line is this parameter's block header.
    bool OpensBlock(const std::wstring& line) const;
    // Reads this parameter's block when the next line that is not blank is
    // its header; otherwise that line is left in the stream and false is
    // returned (a block of fixed order that lost this parameter's block).
    bool ReadOwnBlock(std::wistream& stream);
    // The clipboard text of the selected keys; empty when none is selected.
    wxString SerializeSelectedKeys();
    // Inserts the keys of clipboard text of a parameter of the same name at
    // the current scene time, as one undo step.
    void PasteKeyFrameFromText(const wxString& text);
    void CopyKeyFrameToClipBoard();
    void PasteKeyFrameFromClipBoard();

    // ---- selection (not undoable) ----
    int SelectKeyFrame(double t, double tolerance, bool keepOnMiss, bool exclusive);
    bool SelectKeyFrameRegion(double t0, double t1, bool select);

    // ---- the 3D views ----
    // Value `axis` at t (evaluates into the current value buffer); for the
    // box parameters the box centre on that axis. 0 for an axis the
    // parameter does not have.
    double GetPos(double t, int axis);
    // Multiplies the GL matrix by a translation to the first three current
    // values.
    void SetMatrixCurrentPos();
    // Multiplies the GL matrix by the uniform scale 3 log10(1 + v) + 1, v the
    // current value i.
    void SetMatrixCurrentScale(unsigned int i);
    // The sampled path as GL points (every step / frames of the normalised
    // time) and, with drawKeys, a marker at every key. Samples and keys
    // inside [from, to] take the in-range colours. The current value buffer
    // is left as it was. Parameters of fewer than three values draw nothing.
    void DrawGLPath3dv(unsigned int frames, double from, double to, float keySize, int step, bool active,
                       bool drawKeys);
    // The two manipulators of a two-point parameter (names 1 and 2) at its
    // current value, and the line between the points.
    void DrawGLTwoGuides(GLGuides_cls* guides, double size, double* scale, PositionAndDirection_cls pose);
    // A drag step on the current value buffer; no key is set.
    void MoveInterpolatedPos(double* move, double* scale, double* rot, int part);
    // Moves one face or the whole of a six-value box (part 1 whole box, 2..7
    // min x, max x, min y, max y, min z, max z), then scales it about its
    // centre.
    static void MovePosForBox(double* box, double* move, double* scale, int part);
    // Part 1 moves the first point, part 2 the second; scale is not read.
    static void MovePosForTwoPoints(double* points, double* move, double* scale, int part);
    // A drag applied to every selected key, as one undo step.
    void MovePosSelectedKey(double* move, double* scale, int part);

    // ---- statics ----
    static int msFrameNumber;
    static double msResolution;
    static double msCurrentDoubleIndex;
    static std::vector<Parameters_cls*>* mspVPInstancePrim;

    // ---- data ----
    ConfItemList_cls mCConfItemList;
    ConfItemINT_cls mCDimension;
    ConfItemBOOL_cls mCTimeDepend;
    ConfItemBOOL_cls mCVisible;
    ConfItemBOOL_cls mCShow;
    ConfItemBOOL_cls mCSelectable;
    wxString mStrName;
    std::vector<wxString> mVStrLabel;
    std::vector<wxString> mVStrDerivLabel;
    bool mbCameraParam = false;
    Parameters_cls* mpCMaster = nullptr;
    Parameters_cls* mpCSlave = nullptr;
    // Result of every evaluation; editors write new values here before
    // SetKeyIfChanged. N doubles, owned.
    double* mpCurrentValue = nullptr;
    std::vector<KeyFrame_cls> mVCKeyFrame;

private:
    // Tolerance of 0 (or anything not positive) replaced by msResolution.
    static double Tolerance(double tolerance);
    // First key whose time lies in [t - h, t + h), or -1.
    int KeyAt(double t, double h) const;
    void SetLabelsByName();
    void CopyValuesToCurrent(const double* values);

    // The number of values; the arrays of the buffer and of every key have
    // this size whatever the dimension setting is made to hold.
    unsigned int mDimension = 0;
};
