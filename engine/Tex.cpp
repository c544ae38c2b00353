/*
 * Each method passes the held texture pointer to one engine call. Load adopts the reference
 * LoadTex hands out. Draw sends srcW and srcH again as the destination size, so nothing is scaled,
 * while DrawScale and DrawRot send their own destination size. Width and Height return the
 * engine's sizes as double.
 */
#include "engine/Tex.h"

#include "engine/EngineText.h"

Tex Tex::Load(const String &path)
{
    return Tex(engine.LoadTex(ToVostrelStr(path)));
}

void Tex::Draw(double srcX, double srcY, double srcW, double srcH, double dstX, double dstY,
               double r, double g, double b, double a) const
{
    engine.DrawTex(Get(), srcX, srcY, srcW, srcH, dstX, dstY, srcW, srcH, r, g, b, a);
}

void Tex::DrawScale(double srcX, double srcY, double srcW, double srcH, double dstX, double dstY,
                    double dstW, double dstH, double r, double g, double b, double a) const
{
    engine.DrawTex(Get(), srcX, srcY, srcW, srcH, dstX, dstY, dstW, dstH, r, g, b, a);
}

void Tex::DrawRot(double srcX, double srcY, double srcW, double srcH, double dstX, double dstY,
                  double dstW, double dstH, double pivotX, double pivotY, double angle, double r,
                  double g, double b, double a) const
{
    engine.DrawTexRot(Get(), srcX, srcY, srcW, srcH, dstX, dstY, dstW, dstH, pivotX, pivotY,
                      angle, r, g, b, a);
}

double Tex::Width() const
{
    return static_cast<double>(engine.GetTexW(Get()));
}

double Tex::Height() const
{
    return static_cast<double>(engine.GetTexH(Get()));
}
