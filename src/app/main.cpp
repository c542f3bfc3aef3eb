#include "app/clsMyApp.h"

wxIMPLEMENT_APP(MyApp);
