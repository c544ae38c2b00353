// Functions the game looks up but never calls, for subsystems this engine
// does not have (sound, 3D, save data, streams, movies, pad configuration).
// Each says so once on stderr and gives a neutral result.
#include "Vostrel.h"

#include <cstdio>
#include <type_traits>

namespace {

template <class Result>
Result Unsupported(bool &told, const char *name)
{
    if (!told) {
        told = true;
        std::fprintf(stderr, "%s: not supported by this engine\n", name);
    }
    if constexpr (!std::is_void_v<Result>) {
        return Result{};
    }
}

} // namespace

// The signatures are those of Vostrel.h; the parameters go unused.
#define VOSTREL_UNSUPPORTED(ret, name, params)                                                     \
    extern "C" ret name params                                                                     \
    {                                                                                              \
        static bool told = false;                                                                  \
        return Unsupported<ret>(told, #name);                                                      \
    }

VOSTREL_UNSUPPORTED(int64_t, Stop, (void))
VOSTREL_UNSUPPORTED(void *, ReadPackAll, (VostrelStr path))
VOSTREL_UNSUPPORTED(void *, ReadFileAll, (VostrelStr path))
VOSTREL_UNSUPPORTED(int64_t, WriteFileAll, (VostrelStr path, const void *data, int64_t size))
VOSTREL_UNSUPPORTED(void *, LoadPackStream, (VostrelStr path))
VOSTREL_UNSUPPORTED(void *, LoadFileStream, (VostrelStr path))
VOSTREL_UNSUPPORTED(int64_t, ReadStream, (void *stream, void *buffer, int64_t size))
VOSTREL_UNSUPPORTED(int64_t, WriteStream, (void *stream, const void *buffer, int64_t size))
VOSTREL_UNSUPPORTED(int64_t, SeekStream, (void *stream, int64_t offset, int64_t origin))
VOSTREL_UNSUPPORTED(int64_t, TellStream, (void *stream))
VOSTREL_UNSUPPORTED(int64_t, ChkEndStream, (void *stream))
VOSTREL_UNSUPPORTED(void, SetSplitChars, (void *stream, VostrelStr chars))
VOSTREL_UNSUPPORTED(VostrelText *, ReadStreamStr, (void *stream))
VOSTREL_UNSUPPORTED(int64_t, ReadStreamInt, (void *stream))
VOSTREL_UNSUPPORTED(int64_t, ReadStreamChar, (void *stream))
VOSTREL_UNSUPPORTED(double, ReadStreamFloat, (void *stream))
VOSTREL_UNSUPPORTED(void, WriteStreamStr, (void *stream, VostrelStr text))
VOSTREL_UNSUPPORTED(void, WriteStreamInt, (void *stream, int64_t value))
VOSTREL_UNSUPPORTED(void, WriteStreamChar, (void *stream, int64_t value))
VOSTREL_UNSUPPORTED(void, WriteStreamFloat, (void *stream, double value))
VOSTREL_UNSUPPORTED(int64_t, SaveSaveData, (const void *data, int64_t size))
VOSTREL_UNSUPPORTED(void *, LoadSaveData, (void))
VOSTREL_UNSUPPORTED(void, SetZBuf, (int64_t on))
VOSTREL_UNSUPPORTED(void *, LoadObj, (VostrelStr path))
VOSTREL_UNSUPPORTED(void, DrawObj, (void *obj, int64_t element))
VOSTREL_UNSUPPORTED(void, MoveObjReset, (void *obj))
VOSTREL_UNSUPPORTED(void, MoveObjScale, (void *obj, double x, double y, double z))
VOSTREL_UNSUPPORTED(void, MoveObjRotX, (void *obj, double angle))
VOSTREL_UNSUPPORTED(void, MoveObjRotY, (void *obj, double angle))
VOSTREL_UNSUPPORTED(void, MoveObjRotZ, (void *obj, double angle))
VOSTREL_UNSUPPORTED(void, MoveObjTrans, (void *obj, double x, double y, double z))
VOSTREL_UNSUPPORTED(void, MoveObjSRT, (void *obj, double sx, double sy, double sz, double rx, double ry, double rz, double tx, double ty, double tz))
VOSTREL_UNSUPPORTED(void, MoveObjTransLook, (void *obj, double x, double y, double z, double lookX, double lookY, double lookZ))
VOSTREL_UNSUPPORTED(void, MoveObjTransLookFix, (void *obj, double x, double y, double z, double lookX, double lookY, double lookZ))
VOSTREL_UNSUPPORTED(void, MoveObjTransLookCamera, (void *obj, double x, double y, double z))
VOSTREL_UNSUPPORTED(void, MoveObjTransLookCameraFix, (void *obj, double x, double y, double z))
VOSTREL_UNSUPPORTED(void, SetCamera, (double eyeX, double eyeY, double eyeZ, double atX, double atY, double atZ))
VOSTREL_UNSUPPORTED(void, SetProj, (double fovy, double nearZ, double farZ))
VOSTREL_UNSUPPORTED(void, SetAmbLight, (double r, double g, double b))
VOSTREL_UNSUPPORTED(void, SetDirLight, (double x, double y, double z, double r, double g, double b))
VOSTREL_UNSUPPORTED(void, SetLight, (int64_t index, double x, double y, double z, double r, double g, double b, double radius))
VOSTREL_UNSUPPORTED(void, UnsetLight, (int64_t index))
VOSTREL_UNSUPPORTED(void *, LoadSnd, (VostrelStr path))
VOSTREL_UNSUPPORTED(void, PlaySnd, (void *snd, int64_t loop))
VOSTREL_UNSUPPORTED(void, StopSnd, (void *snd))
VOSTREL_UNSUPPORTED(int64_t, ChkPlayingSnd, (void *snd))
VOSTREL_UNSUPPORTED(void, VolumeSnd, (void *snd, double volume))
VOSTREL_UNSUPPORTED(void, PanSnd, (void *snd, double pan))
VOSTREL_UNSUPPORTED(void, FreqSnd, (void *snd, double factor))
VOSTREL_UNSUPPORTED(void, PosSnd, (void *snd, double x, double y, double z))
VOSTREL_UNSUPPORTED(double, LenSnd, (void *snd))
VOSTREL_UNSUPPORTED(double, GetMasterVolume, (void))
VOSTREL_UNSUPPORTED(void, SetMasterVolume, (double volume))
VOSTREL_UNSUPPORTED(void, SetPadCfg, (int64_t pad, int64_t button, int64_t key))
VOSTREL_UNSUPPORTED(int64_t, GetPadCfg, (int64_t pad, int64_t button))
VOSTREL_UNSUPPORTED(void, LockPadCfg, (int64_t lock))
VOSTREL_UNSUPPORTED(void, SetPadKey, (int64_t pad, int64_t button, int64_t key))
VOSTREL_UNSUPPORTED(void, PlayMovie, (VostrelStr path))
VOSTREL_UNSUPPORTED(void, PlayBGM, (VostrelStr path))
VOSTREL_UNSUPPORTED(void, PlayBGMFade, (VostrelStr path, int64_t frames))
VOSTREL_UNSUPPORTED(void, PlayBGMCross, (VostrelStr path, int64_t frames))
VOSTREL_UNSUPPORTED(void, StopBGM, (void))
VOSTREL_UNSUPPORTED(void, StopBGMFade, (int64_t frames))
