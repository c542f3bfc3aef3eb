#include "app/clsMain.h"

#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"

Main_cls::~Main_cls()
{
    DeleteCustomColor();
}

void Main_cls::CreateCustomColor(wxWindow* frame)
{
    if (mpCCustomColor != nullptr)
        return;
    mpCCustomColor = new CustomColor_cls(frame, &GCColoring);
    GCColoring.SetCustomColorLink(mpCCustomColor);
}

void Main_cls::DeleteCustomColor()
{
    if (GCColoring.GetCustomColorLink() == mpCCustomColor)
        GCColoring.SetCustomColorLink(nullptr);
    delete mpCCustomColor;
    mpCCustomColor = nullptr;
}
