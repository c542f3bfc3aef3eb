// The two construction steps of the main window: the shared colour and file
// dialogs, then the menu bar and the window's own settings. GTK may only be
// used from the GUI thread, so each step runs on the constructing thread,
// in order.
#pragma once

class FrameMain_cls;

class FrameMainInitializer01_cls {
public:
    explicit FrameMainInitializer01_cls(FrameMain_cls* frame) : mpCFrame(frame) {}
    void Run();
    bool mbDone = false;
    // Whether this step made the shared dialogs (and the window owns them).
    bool mbCreated = false;

private:
    FrameMain_cls* mpCFrame;
};

class FrameMainInitializer02_cls {
public:
    explicit FrameMainInitializer02_cls(FrameMain_cls* frame) : mpCFrame(frame) {}
    void Run();
    bool mbDone = false;

private:
    FrameMain_cls* mpCFrame;
};
