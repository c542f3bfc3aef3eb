// What the views ask of the slots' scene objects. The filter chains hold no
// fog filters, scene primitives or cut-out objects yet, so there is no fog
// and nothing of theirs to draw; the views call these at the right places so
// the objects draw there once they exist.
#include "volume/clsDF3SeqCtrl.h"

double DF3SeqCtrl_cls::GetFogInfoAll(float*, const wxString&) const
{
    return -1.0;
}

void DF3SeqCtrl_cls::DrawObject(double, bool, bool, int, int) {}
