#include "base/clsUndoManager.h"

UndoManager_cls GCUndoList;

ComBlockOpen::ComBlockOpen()
{
    mCommandType = 1;
}

bool ComBlockOpen::Execute(bool)
{
    GCUndoList.AddBlockDepth(1);
    return false;
}

ComBlockClose::ComBlockClose()
{
    mCommandType = 2;
}

bool ComBlockClose::Execute(bool)
{
    GCUndoList.AddBlockDepth(-1);
    return false;
}

UndoManager_cls::~UndoManager_cls()
{
    Clear();
}

void UndoManager_cls::DropFrom(size_t index)
{
    // Detach the tail first, so a command's destructor never sees a
    // half-cut history.
    std::vector<CommandItem_cls*> doTail(mVpDo.begin() + index, mVpDo.end());
    std::vector<CommandItem_cls*> undoTail(mVpUndo.begin() + index, mVpUndo.end());
    mVpDo.resize(index);
    mVpUndo.resize(index);
    if (mCurrent > index)
        mCurrent = index;
    for (size_t i = 0; i < doTail.size(); ++i) {
        delete doTail[i];
        delete undoTail[i];
    }
}

void UndoManager_cls::DropHeldTail()
{
    std::vector<CommandItem_cls*> doTail;
    std::vector<CommandItem_cls*> undoTail;
    doTail.swap(mVpHeldDo);
    undoTail.swap(mVpHeldUndo);
    mbHolding = false;
    for (size_t i = 0; i < doTail.size(); ++i) {
        delete doTail[i];
        delete undoTail[i];
    }
}

// The first step recorded inside a block that set the redo tail aside ends
// that tail for good: the block now changes something.
void UndoManager_cls::SetNewCommand(CommandItem_cls* doCommand, CommandItem_cls* undoCommand)
{
    DropHeldTail();
    DropFrom(mCurrent);
    mVpDo.push_back(doCommand);
    mVpUndo.push_back(undoCommand);
}

void UndoManager_cls::PushNewCommand(CommandItem_cls* doCommand, CommandItem_cls* undoCommand)
{
    DropHeldTail();
    mVpDo.push_back(doCommand);
    mVpUndo.push_back(undoCommand);
}

// A command's result asks for the next step; an open block keeps the run
// going whatever the result. The run is a loop so that blocks of any length
// cannot exhaust the stack.
void UndoManager_cls::ExecCurrent()
{
    const size_t start = mCurrent;
    bool ran = false;
    while (mCurrent < mVpDo.size()) {
        CommandItem_cls* command = mVpDo[mCurrent];
        ++mCurrent;
        if (command == nullptr)
            continue;
        ran = true;
        const bool repeat = command->Execute(false);
        if (!repeat && mBlockDepth <= 0)
            return;
    }
    if (!ran)
        mCurrent = start; // only empty steps were left: nothing to redo
}

bool UndoManager_cls::UndoCurrent()
{
    const size_t start = mCurrent;
    bool ran = false;
    while (mCurrent > 0) {
        --mCurrent;
        CommandItem_cls* command = mVpUndo[mCurrent];
        if (command == nullptr)
            continue;
        ran = true;
        const bool repeat = command->Execute(true);
        if (!repeat && mBlockDepth <= 0)
            break;
    }
    if (!ran)
        mCurrent = start; // only empty steps were left: nothing to undo
    return ran;
}

void UndoManager_cls::SkipCurrent()
{
    while (mCurrent < mVpDo.size()) {
        ++mCurrent;
        if (mBlockDepth <= 0)
            return;
    }
}

// The markers are recorded without dropping what an enclosing block set
// aside: only a real step does that.
void UndoManager_cls::OpenBlock()
{
    if (!mbHolding && mCurrent < mVpDo.size()) {
        // Set the redo tail aside until the block records its first step;
        // a block that records none gives it back.
        mVpHeldDo.assign(mVpDo.begin() + static_cast<std::ptrdiff_t>(mCurrent), mVpDo.end());
        mVpHeldUndo.assign(mVpUndo.begin() + static_cast<std::ptrdiff_t>(mCurrent), mVpUndo.end());
        mVpDo.resize(mCurrent);
        mVpUndo.resize(mCurrent);
        mHeldAt = mCurrent;
        mbHolding = true;
    } else {
        DropFrom(mCurrent);
    }
    mVpDo.push_back(new ComBlockOpen);
    mVpUndo.push_back(new ComBlockClose);
    ExecCurrent();
}

void UndoManager_cls::CloseBlock()
{
    const bool afterOpen = mCurrent >= 1 && mVpDo[mCurrent - 1] != nullptr && mVpDo[mCurrent - 1]->mCommandType == 1;
    const bool heldHere = mbHolding && mHeldAt + 1 == mCurrent;
    // An open marker right before the cursor: the block holds no step. It
    // leaves the history as it was, the tail it set aside given back. Only
    // a block opened as the very first step of a history with nothing to
    // give back stays, and one undo passes over it.
    if (afterOpen && (mCurrent >= 2 || heldHere)) {
        DropFrom(mCurrent - 1);
        --mBlockDepth;
        if (heldHere) {
            mVpDo.insert(mVpDo.end(), mVpHeldDo.begin(), mVpHeldDo.end());
            mVpUndo.insert(mVpUndo.end(), mVpHeldUndo.begin(), mVpHeldUndo.end());
            mVpHeldDo.clear();
            mVpHeldUndo.clear();
            mbHolding = false;
        }
        return;
    }
    // A block that records a step has already let go of the tail it set
    // aside; whatever is still held cannot come back after this step.
    DropHeldTail();
    DropFrom(mCurrent);
    mVpDo.push_back(new ComBlockClose);
    mVpUndo.push_back(new ComBlockOpen);
    ExecCurrent();
}

void UndoManager_cls::Clear()
{
    DropHeldTail();
    DropFrom(0);
    mCurrent = 0;
}

void UndoManager_cls::RemoveItem(unsigned int index)
{
    if (index >= mVpDo.size())
        return;
    CommandItem_cls* doCommand = mVpDo[index];
    CommandItem_cls* undoCommand = mVpUndo[index];
    mVpDo[index] = nullptr;
    mVpUndo[index] = nullptr;
    delete doCommand;
    delete undoCommand;
}

int UndoManager_cls::TypeAt(const std::vector<CommandItem_cls*>& list, size_t current, int n)
{
    // n = current names step 0, the first of the history: undoing it needs
    // its refresh as much as any other step.
    if (n < 1 || static_cast<size_t>(n) > current)
        return 0;
    const CommandItem_cls* command = list[current - static_cast<size_t>(n)];
    return command ? command->mCommandType : 0;
}

int UndoManager_cls::GetUndoCommandType(int n) const
{
    return TypeAt(mVpUndo, mCurrent, n);
}

int UndoManager_cls::GetRedoCommandType(int n) const
{
    return TypeAt(mVpDo, mCurrent, n);
}
