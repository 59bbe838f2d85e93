#pragma once

// Graphics contexts, colour spaces, layers, images and image sources.

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGWindowServer.h"
#include "Platform/CoreGraphics/CairoQuartz.h"
#include "Platform/CoreGraphics/ImageIO.h"
