// Functions the game looks up but never calls, for subsystems this engine
// does not have (sound, 3D, save data, streams, movies, pad configuration).
// Each says so once on stderr and gives a neutral result.
#include "Vostrel.h"

#include <cstdio>

namespace {

void Unsupported(bool &told, const char *name)
{
    if (!told) {
        told = true;
        std::fprintf(stderr, "%s: not supported by this engine\n", name);
    }
}

} // namespace

extern "C" {

int64_t Stop(void)
{
    static bool told = false;
    Unsupported(told, "Stop");
    return 0;
}

void *ReadPackAll(VostrelStr)
{
    static bool told = false;
    Unsupported(told, "ReadPackAll");
    return nullptr;
}

void *ReadFileAll(VostrelStr)
{
    static bool told = false;
    Unsupported(told, "ReadFileAll");
    return nullptr;
}

int64_t WriteFileAll(VostrelStr, const void*, int64_t)
{
    static bool told = false;
    Unsupported(told, "WriteFileAll");
    return 0;
}

void *LoadPackStream(VostrelStr)
{
    static bool told = false;
    Unsupported(told, "LoadPackStream");
    return nullptr;
}

void *LoadFileStream(VostrelStr)
{
    static bool told = false;
    Unsupported(told, "LoadFileStream");
    return nullptr;
}

int64_t ReadStream(void*, void*, int64_t)
{
    static bool told = false;
    Unsupported(told, "ReadStream");
    return 0;
}

int64_t WriteStream(void*, const void*, int64_t)
{
    static bool told = false;
    Unsupported(told, "WriteStream");
    return 0;
}

int64_t SeekStream(void*, int64_t, int64_t)
{
    static bool told = false;
    Unsupported(told, "SeekStream");
    return 0;
}

int64_t TellStream(void*)
{
    static bool told = false;
    Unsupported(told, "TellStream");
    return 0;
}

int64_t ChkEndStream(void*)
{
    static bool told = false;
    Unsupported(told, "ChkEndStream");
    return 0;
}

void SetSplitChars(void*, VostrelStr)
{
    static bool told = false;
    Unsupported(told, "SetSplitChars");
}

VostrelText *ReadStreamStr(void*)
{
    static bool told = false;
    Unsupported(told, "ReadStreamStr");
    return nullptr;
}

int64_t ReadStreamInt(void*)
{
    static bool told = false;
    Unsupported(told, "ReadStreamInt");
    return 0;
}

int64_t ReadStreamChar(void*)
{
    static bool told = false;
    Unsupported(told, "ReadStreamChar");
    return 0;
}

double ReadStreamFloat(void*)
{
    static bool told = false;
    Unsupported(told, "ReadStreamFloat");
    return 0.0;
}

void WriteStreamStr(void*, VostrelStr)
{
    static bool told = false;
    Unsupported(told, "WriteStreamStr");
}

void WriteStreamInt(void*, int64_t)
{
    static bool told = false;
    Unsupported(told, "WriteStreamInt");
}

void WriteStreamChar(void*, int64_t)
{
    static bool told = false;
    Unsupported(told, "WriteStreamChar");
}

void WriteStreamFloat(void*, double)
{
    static bool told = false;
    Unsupported(told, "WriteStreamFloat");
}

int64_t SaveSaveData(const void*, int64_t)
{
    static bool told = false;
    Unsupported(told, "SaveSaveData");
    return 0;
}

void *LoadSaveData(void)
{
    static bool told = false;
    Unsupported(told, "LoadSaveData");
    return nullptr;
}

void SetZBuf(int64_t)
{
    static bool told = false;
    Unsupported(told, "SetZBuf");
}

void *LoadObj(VostrelStr)
{
    static bool told = false;
    Unsupported(told, "LoadObj");
    return nullptr;
}

void DrawObj(void*, int64_t)
{
    static bool told = false;
    Unsupported(told, "DrawObj");
}

void MoveObjReset(void*)
{
    static bool told = false;
    Unsupported(told, "MoveObjReset");
}

void MoveObjScale(void*, double, double, double)
{
    static bool told = false;
    Unsupported(told, "MoveObjScale");
}

void MoveObjRotX(void*, double)
{
    static bool told = false;
    Unsupported(told, "MoveObjRotX");
}

void MoveObjRotY(void*, double)
{
    static bool told = false;
    Unsupported(told, "MoveObjRotY");
}

void MoveObjRotZ(void*, double)
{
    static bool told = false;
    Unsupported(told, "MoveObjRotZ");
}

void MoveObjTrans(void*, double, double, double)
{
    static bool told = false;
    Unsupported(told, "MoveObjTrans");
}

void MoveObjSRT(void*, double, double, double, double, double, double, double, double, double)
{
    static bool told = false;
    Unsupported(told, "MoveObjSRT");
}

void MoveObjTransLook(void*, double, double, double, double, double, double)
{
    static bool told = false;
    Unsupported(told, "MoveObjTransLook");
}

void MoveObjTransLookFix(void*, double, double, double, double, double, double)
{
    static bool told = false;
    Unsupported(told, "MoveObjTransLookFix");
}

void MoveObjTransLookCamera(void*, double, double, double)
{
    static bool told = false;
    Unsupported(told, "MoveObjTransLookCamera");
}

void MoveObjTransLookCameraFix(void*, double, double, double)
{
    static bool told = false;
    Unsupported(told, "MoveObjTransLookCameraFix");
}

void SetCamera(double, double, double, double, double, double)
{
    static bool told = false;
    Unsupported(told, "SetCamera");
}

void SetProj(double, double, double)
{
    static bool told = false;
    Unsupported(told, "SetProj");
}

void SetAmbLight(double, double, double)
{
    static bool told = false;
    Unsupported(told, "SetAmbLight");
}

void SetDirLight(double, double, double, double, double, double)
{
    static bool told = false;
    Unsupported(told, "SetDirLight");
}

void SetLight(int64_t, double, double, double, double, double, double, double)
{
    static bool told = false;
    Unsupported(told, "SetLight");
}

void UnsetLight(int64_t)
{
    static bool told = false;
    Unsupported(told, "UnsetLight");
}

void *LoadSnd(VostrelStr)
{
    static bool told = false;
    Unsupported(told, "LoadSnd");
    return nullptr;
}

void PlaySnd(void*, int64_t)
{
    static bool told = false;
    Unsupported(told, "PlaySnd");
}

void StopSnd(void*)
{
    static bool told = false;
    Unsupported(told, "StopSnd");
}

int64_t ChkPlayingSnd(void*)
{
    static bool told = false;
    Unsupported(told, "ChkPlayingSnd");
    return 0;
}

void VolumeSnd(void*, double)
{
    static bool told = false;
    Unsupported(told, "VolumeSnd");
}

void PanSnd(void*, double)
{
    static bool told = false;
    Unsupported(told, "PanSnd");
}

void FreqSnd(void*, double)
{
    static bool told = false;
    Unsupported(told, "FreqSnd");
}

void PosSnd(void*, double, double, double)
{
    static bool told = false;
    Unsupported(told, "PosSnd");
}

double LenSnd(void*)
{
    static bool told = false;
    Unsupported(told, "LenSnd");
    return 0.0;
}

double GetMasterVolume(void)
{
    static bool told = false;
    Unsupported(told, "GetMasterVolume");
    return 0.0;
}

void SetMasterVolume(double)
{
    static bool told = false;
    Unsupported(told, "SetMasterVolume");
}

void SetPadCfg(int64_t, int64_t, int64_t)
{
    static bool told = false;
    Unsupported(told, "SetPadCfg");
}

int64_t GetPadCfg(int64_t, int64_t)
{
    static bool told = false;
    Unsupported(told, "GetPadCfg");
    return 0;
}

void LockPadCfg(int64_t)
{
    static bool told = false;
    Unsupported(told, "LockPadCfg");
}

void SetPadKey(int64_t, int64_t, int64_t)
{
    static bool told = false;
    Unsupported(told, "SetPadKey");
}

void PlayMovie(VostrelStr)
{
    static bool told = false;
    Unsupported(told, "PlayMovie");
}

void PlayBGM(VostrelStr)
{
    static bool told = false;
    Unsupported(told, "PlayBGM");
}

void PlayBGMFade(VostrelStr, int64_t)
{
    static bool told = false;
    Unsupported(told, "PlayBGMFade");
}

void PlayBGMCross(VostrelStr, int64_t)
{
    static bool told = false;
    Unsupported(told, "PlayBGMCross");
}

void StopBGM(void)
{
    static bool told = false;
    Unsupported(told, "StopBGM");
}

void StopBGMFade(int64_t)
{
    static bool told = false;
    Unsupported(told, "StopBGMFade");
}

} // extern "C"
