#pragma once

// Graphics contexts, colour spaces, layers, images, image sources and the window server.

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGWindowServer.h"
#include "Platform/CoreGraphics/CairoQuartz.h"
#include "Platform/CoreGraphics/ImageIO.h"
