// The program's one undo history: steps of a do command and an undo command,
// grouped into user actions by block markers.
#pragma once

#include <cstddef>
#include <vector>

// Base of every command kept in the history.
class CommandItem_cls {
public:
    virtual ~CommandItem_cls() = default;

    // Performs the command; undo is true when it runs as an undo command.
    // Returns true to ask the history to run the neighbouring step in the
    // same direction as part of the same action.
    virtual bool Execute(bool undo) = 0;

    // 0 plain, 1 block open, 2 block close; otherwise bit flags read by the
    // main window after undo or redo (4: rebuild the textures, 8: refresh
    // the custom-colour dialog).
    int mCommandType = 0;
};

// Block markers. They act on GCUndoList whatever list runs them.
class ComBlockOpen : public CommandItem_cls {
public:
    ComBlockOpen();
    bool Execute(bool undo) override;
};

class ComBlockClose : public CommandItem_cls {
public:
    ComBlockClose();
    bool Execute(bool undo) override;
};

class UndoManager_cls {
public:
    UndoManager_cls() = default;
    ~UndoManager_cls();
    UndoManager_cls(const UndoManager_cls&) = delete;
    UndoManager_cls& operator=(const UndoManager_cls&) = delete;

    // Records a new step at the cursor and drops the redo tail. Nothing runs
    // and the cursor stays. The history owns both commands from now on.
    void SetNewCommand(CommandItem_cls* doCommand, CommandItem_cls* undoCommand);
    // Appends a step at the end without dropping or running anything.
    void PushNewCommand(CommandItem_cls* doCommand, CommandItem_cls* undoCommand);
    // Runs the step at the cursor and every step of the same action.
    void ExecCurrent();
    // Passes the step at the cursor without running it (inside an open block:
    // every step up to the end).
    void SkipCurrent();
    // Undoes the step before the cursor and every step of the same action;
    // false when there is nothing to undo.
    bool UndoCurrent();
    // A block that records no step leaves the history as it was, the redo
    // tail included: the tail is set aside when the outermost block opens
    // and dropped only when the block's first step is recorded.
    void OpenBlock();
    void CloseBlock();
    // Deletes every command; the block depth is left as it is.
    void Clear();
    // Deletes the two commands of one step and leaves empty entries; the
    // step keeps its index. Undo and redo pass over empty steps as if they
    // were not there. An index outside the history is ignored.
    void RemoveItem(unsigned int index);
    // Type word of the undo (redo: do) command of step cursor - n, n from 1;
    // 0 for n outside 1 .. cursor and for an empty step.
    int GetUndoCommandType(int n) const;
    int GetRedoCommandType(int n) const;

    size_t GetSize() const { return mVpDo.size(); }
    size_t GetCurrent() const { return mCurrent; }
    int GetBlockDepth() const { return mBlockDepth; }
    // Changes the number of open blocks; the block markers use it, and a
    // caller may set 0 to recover from a block that was never closed.
    void AddBlockDepth(int delta) { mBlockDepth += delta; }
    void ResetBlockDepth() { mBlockDepth = 0; }

private:
    void DropFrom(size_t index);
    // Deletes the redo tail set aside by an open block.
    void DropHeldTail();
    static int TypeAt(const std::vector<CommandItem_cls*>& list, size_t current, int n);

    std::vector<CommandItem_cls*> mVpDo;
    std::vector<CommandItem_cls*> mVpUndo;
    size_t mCurrent = 0;
    int mBlockDepth = 0;
    // The redo tail set aside while a block that has recorded no step yet is
    // open, and the index of that block's open marker.
    std::vector<CommandItem_cls*> mVpHeldDo;
    std::vector<CommandItem_cls*> mVpHeldUndo;
    size_t mHeldAt = 0;
    bool mbHolding = false;
};

extern UndoManager_cls GCUndoList;
