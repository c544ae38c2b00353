// A texture made by the engine, shared by counted reference.
#pragma once

#include "engine/EngineAllocator.h"
#include "engine/EngineRef.h"
#include "vostrel/Vostrel.h"

class Tex : public EngineRef<VostrelTex> {
public:
    using EngineRef::EngineRef;

    // LoadTex with a bare file name from the Data folder.
    static Tex Load(const String &path);

    // Unscaled: the destination is as large as the source.
    void Draw(double srcX, double srcY, double srcW, double srcH, double dstX, double dstY,
              double r, double g, double b, double a) const;
    void DrawScale(double srcX, double srcY, double srcW, double srcH, double dstX, double dstY,
                   double dstW, double dstH, double r, double g, double b, double a) const;
    // Turned by `angle` about (pivotX, pivotY), relative to the destination's
    // top-left corner.
    void DrawRot(double srcX, double srcY, double srcW, double srcH, double dstX, double dstY,
                 double dstW, double dstH, double pivotX, double pivotY, double angle, double r,
                 double g, double b, double a) const;
    double Width() const;
    double Height() const;
};
