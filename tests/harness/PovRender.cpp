/*
 * Runs povray as a child process in the scene's folder and loads the PNG it writes. The result's
 * ok turns true only once that picture has loaded; before that, the exit status and log tell how
 * far the run came.
 */
#include "harness/PovRender.h"

#include <filesystem>

#include "base/clsProcess.h"

PovRenderResult RenderPovScene(const std::string& scenePath, int width, int height,
                               const std::vector<std::string>& extraArgs)
{
    PovRenderResult result;
    std::filesystem::path scene = std::filesystem::absolute(scenePath);
    std::filesystem::path dir = scene.parent_path();
    std::filesystem::path out = dir / (scene.stem().string() + "_render.png");
    std::error_code ec;
    // A picture left by an earlier run would pass for this one's. The error code keeps a failed
    // removal from throwing.
    std::filesystem::remove(out, ec);

    std::vector<std::string> argv = {
        "povray",
        "+I" + scene.filename().string(),
        "+O" + out.filename().string(),
        "+W" + std::to_string(width),
        "+H" + std::to_string(height),
        "-D",     // no display window
        "+FN",    // PNG output
        "-P",     // no pause
        "+WT1",   // one worker thread: small scenes, predictable run time
    };
    argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
    Process_cls::Result_cls run = Process_cls::Run(argv, dir.string(), true);
    result.exitStatus = run.mExitStatus;
    result.log = run.mStrOutput;
    if (!run.mbStarted) {
        result.log = "povray could not be started";
        return result;
    }
    if (run.mExitStatus == 0 && std::filesystem::exists(out)) {
        result.ok = result.image.LoadFile(wxString::FromUTF8(out.string()), wxBITMAP_TYPE_PNG);
    }
    return result;
}

Rgb PixelOf(const wxImage& image, int x, int y)
{
    // The point must lie inside a loaded picture, so check the result's ok first.
    return Rgb{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}
