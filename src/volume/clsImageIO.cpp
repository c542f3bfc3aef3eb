#include "volume/clsImageIO.h"

ImageIO_cls GCImgIO;
